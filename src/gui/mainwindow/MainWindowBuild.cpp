#include "gui/mainwindow/MainWindowTable.h"

#include "core/chart/SectorColours.h"
#include "core/model/RiskModel.h"
#include "core/text/Fonts.h"
#include "core/text/Texts.h"
#include "gui/widgets/Glyphs.h"
#include "gui/widgets/HintManager.h"
#include "gui/widgets/PieChart.h"
#include "gui/widgets/SpinButton.h"
#include "gui/widgets/Swatch.h"
#include "gui/widgets/WidgetAccessible.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <type_traits>
#include <variant>

namespace MainWindowTable {
namespace {

namespace G = MainWindowGeometry;

const QColor NoteColour(255, 255, 128);

// The wheel acts on the control with the keyboard focus: a combo that merely lies under the pointer keeps
// its setting.
class WheelOnlyWithFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        return event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus();
    }
};

bool sized(const G::Rect& r) {
    return r.width != 0 || r.height != 0;
}

QFrame* make(QWidget* owner, const Control& c, std::type_identity<QFrame>) {
    auto* frame = new QFrame(owner);
    switch (c.bevel) {
    case Bevel::None:
        frame->setFrameStyle(QFrame::NoFrame);
        break;
    case Bevel::Raised:
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case Bevel::Lowered:
        frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    case Bevel::Box:
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        break;
    }
    return frame;
}

QLabel* make(QWidget* owner, const Control& c, std::type_identity<QLabel>) {
    auto* label = new QLabel(c.text, owner);
    if (c.options & Wrap) label->setWordWrap(true);
    if (c.options & TopAlign) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (c.options & Centred) label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (c.options & PlainText) label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* make(QWidget* owner, const Control& c, std::type_identity<QLineEdit>) {
    auto* edit = new QLineEdit(c.text, owner);
    edit->setMaxLength(1);
    edit->setReadOnly(true);
    return edit;
}

SpinButton* make(QWidget* owner, const Control& /*c*/, std::type_identity<SpinButton>) {
    return new SpinButton(owner);
}

QToolButton* make(QWidget* owner, const Control& c, std::type_identity<QToolButton>) {
    auto* button = new QToolButton(owner);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(Glyphs::toolbar(c.text));
    button->setIconSize(QSize(G::ToolButtonIcon, G::ToolButtonIcon));
    // The button's own shortcut: it clicks the button, only while the button is enabled, and readers
    // announce it as the button's key.
    button->setShortcut(c.shortcut);
    return button;
}

QComboBox* make(QWidget* owner, const Control& /*c*/, std::type_identity<QComboBox>) {
    auto* combo = new QComboBox(owner);
    combo->setEditable(true);
    combo->setFrame(false);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Completing a typed text would pick a setting the user did not choose.
    combo->setCompleter(nullptr);
    combo->setFocusPolicy(Qt::StrongFocus);
    combo->installEventFilter(new WheelOnlyWithFocus(combo));
    for (const QString& item : Texts::SettingItems)
        combo->addItem(item);
    for (int i = 0; i < combo->count(); ++i)
        combo->setItemData(i, QSize(0, G::ComboItemHeight), Qt::SizeHintRole);
    return combo;
}

Swatch* make(QWidget* owner, const Control& c, std::type_identity<Swatch>) {
    auto* shape = new Swatch(owner, c.brush);
    if (c.pen.isValid()) shape->setPen(c.pen, 1);
    return shape;
}

PieChart* make(QWidget* owner, const Control& /*c*/, std::type_identity<PieChart>) {
    auto* pie = new PieChart(owner);
    pie->setColour1(QColor(SectorColours::Green));
    pie->setColour2(QColor(SectorColours::Yellow));
    pie->setColour3(QColor(SectorColours::LightBlue));
    pie->setColour4(QColor(SectorColours::Red));
    pie->setColour5(QColor(SectorColours::Blue));
    pie->setColour6(QColor(255, 224, 255));
    return pie;
}

QPlainTextEdit* make(QWidget* owner, const Control& /*c*/, std::type_identity<QPlainTextEdit>) {
    auto* memo = new QPlainTextEdit(owner);
    memo->setReadOnly(true);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setFocusPolicy(Qt::NoFocus);
    // The note appears under the pointer's neighbourhood; it must not take the pointer away from the legend
    // entry whose hint shows it.
    memo->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The design font is narrower than Liberation Sans: a thin frame and no wrapping keep the note's lines
    // as written.
    memo->setFrameStyle(QFrame::Box | QFrame::Plain);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->document()->setDocumentMargin(1);
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, NoteColour);
    palette.setColor(QPalette::Text, Qt::black);
    memo->setPalette(palette);
    return memo;
}

// The design size was measured in a narrower font; a note grows to its lines as this font draws them.
void fitNote(QPlainTextEdit* memo, const Control& c) {
    memo->setPlainText(c.text);
    const QStringList lines = c.text.split(QLatin1Char('\n'));
    const QFontMetrics metrics(memo->font());
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int chrome = 2 * (memo->frameWidth() + static_cast<int>(memo->document()->documentMargin()));
    const auto textLines = static_cast<int>(lines.size() - (lines.endsWith(QString()) ? 1 : 0));
    memo->setGeometry(c.place.left, c.place.top,
                      std::max(c.place.width, widest + chrome + metrics.averageCharWidth()),
                      std::max(c.place.height, textLines * metrics.lineSpacing() + chrome));
    memo->hide();
}

// Gives a built control the row's name, font and place.
template <class T> void place(T* w, const Control& c) {
    w->setObjectName(c.name);
    if (c.fontPixels != 0) w->setFont(Fonts::sansPixels(c.fontPixels));
    if constexpr (std::is_same_v<T, QPlainTextEdit>) {
        fitNote(w, c);
    } else if (sized(c.place)) {
        w->setGeometry(c.place.left, c.place.top, c.place.width, c.place.height);
    } else if constexpr (std::is_same_v<T, QLabel>) {
        w->adjustSize();
        w->move(c.place.left, c.place.top);
    }
    if (c.options & Disabled) w->setEnabled(false);
}

// The toolbar along the top; below it the chart area beside the factor panel.
void arrange(QWidget* client, const MainWindowControls& controls) {
    QFrame* toolbar = controls.toolbar;
    QFrame* settings = controls.settingsPanel;
    QFrame* factors = controls.factorPanel;
    toolbar->setFixedHeight(G::ToolbarHeight);
    settings->setFixedWidth(G::SettingsWidth);
    auto* bar = new QHBoxLayout(toolbar);
    bar->setContentsMargins(1, 1, 1, 1);
    bar->addStretch(1);
    bar->addWidget(settings);

    factors->setFixedWidth(G::FactorPanelDesignWidth);
    // Every row stays whole however low the window is made; below this the window stops shrinking.
    factors->setMinimumHeight(G::FactorRows.back().editTop + G::EditHeight + 2 * factors->frameWidth() + 2);

    auto* rows = new QVBoxLayout(client);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(toolbar);
    auto* below = new QHBoxLayout;
    below->setSpacing(0);
    below->addWidget(controls.chartArea, 1);
    below->addWidget(factors);
    rows->addLayout(below, 1);
    controls.greenNote->raise();
    controls.yellowNote->raise();
}

// Edit 1, spin button 1, edit 2, spin button 2 ... spin button 10.
void setTabOrder(const MainWindowControls& controls) {
    QWidget* previous = nullptr;
    for (std::size_t i = 0; i < controls.factorEdits.size(); ++i) {
        QWidget* edit = controls.factorEdits[i];
        QWidget* spin = controls.spinButtons[i];
        if (previous) QWidget::setTabOrder(previous, edit);
        QWidget::setTabOrder(edit, spin);
        previous = spin;
    }
}

// A new line edit lays out its text in the default font before it takes its own, and loading a font costs
// a start-up dearly. While the table is built the default font is one of the table's own, so the desktop's
// font is not loaded for controls none of which shows it; it is back before anything shows.
class TableFontWhileBuilding {
public:
    TableFontWhileBuilding()
        : m_desktop(QGuiApplication::font()) {
        const auto& table = controlTable();
        const auto named =
            std::find_if(table.begin(), table.end(), [](const Control& c) { return c.fontPixels != 0; });
        if (named != table.end()) QGuiApplication::setFont(Fonts::sansPixels(named->fontPixels));
    }
    ~TableFontWhileBuilding() {
        // QApplication's setter would also drop the fonts the desktop theme gives single widget classes;
        // this one leaves them, so the windows are told as QApplication would tell them.
        QGuiApplication::setFont(m_desktop);
        QEvent changed(QEvent::ApplicationFontChange);
        for (QWidget* window : QApplication::topLevelWidgets())
            QCoreApplication::sendEvent(window, &changed);
    }
    TableFontWhileBuilding(const TableFontWhileBuilding&) = delete;
    TableFontWhileBuilding& operator=(const TableFontWhileBuilding&) = delete;

private:
    QFont m_desktop;
};

// A hint as one line of text, for names that a screen reader reads in one go.
QString oneLine(const QString& hint) {
    return QString(hint).replace(QLatin1Char('@'), QLatin1Char(' ')).simplified();
}

} // namespace

QWidget* widgetOf(const Control& row, const MainWindowControls& controls) {
    // Reading a slot leaves the controls as they are.
    auto& readable = const_cast<MainWindowControls&>(controls);
    return std::visit([&readable](const auto& slot) -> QWidget* { return slot.at(readable); }, row.slot);
}

QWidget* parentOf(const Control& row, const MainWindowControls& controls) {
    return row.parent.at ? row.parent.at(const_cast<MainWindowControls&>(controls)) : nullptr;
}

MainWindowControls build(QWidget* client) {
    const TableFontWhileBuilding fonts;
    MainWindowControls controls;
    for (const Control& c : controlTable()) {
        QWidget* owner = c.parent.at ? c.parent.at(controls) : client;
        std::visit(
            [&](const auto& slot) {
                using T = typename std::remove_cvref_t<decltype(slot)>::Widget;
                T* w = make(owner, c, std::type_identity<T>{});
                place(w, c);
                slot.at(controls) = w;
            },
            c.slot);
    }
    for (std::size_t i = 0; i < controls.factorEdits.size(); ++i)
        WidgetAccessible::makeSpinBox(controls.factorEdits[i], controls.spinButtons[i],
                                      RiskModel::FactorMaximum[i + 1]);
    arrange(client, controls);
    setTabOrder(controls);
    return controls;
}

void giveHints(const MainWindowControls& controls) {
    for (const Control& c : controlTable())
        if (c.hintDisplay != Hint::None)
            HintManager::setHint(widgetOf(c, controls), c.hint, c.hintDisplay == Hint::Shown);
}

void describeForScreenReaders(const MainWindowControls& controls) {
    for (std::size_t i = 0; i < controls.factorEdits.size(); ++i) {
        const Texts::FactorRow& row = Texts::Factors[i];
        QLineEdit* edit = controls.factorEdits[i];
        SpinButton* spin = controls.spinButtons[i];
        edit->setAccessibleName(row.caption);
        edit->setAccessibleDescription(HintManager::windowText(row.captionHint));
        spin->setAccessibleName(row.caption);
        spin->setAccessibleDescription(HintManager::windowText(row.rangeHint));
    }
    for (std::size_t i = 0; i < ToolbarOrder.size(); ++i) {
        QToolButton* button = controls.*ToolbarOrder[i];
        button->setAccessibleName(oneLine(Texts::ToolbarHints[i]));
        button->setAccessibleDescription(HintManager::windowText(HintManager::hintOf(button)));
    }
    // Qt reads a combo by its current text; the buddy relation ties it to the caption that names it.
    const std::array<std::tuple<QLabel*, QComboBox*, const QString*>, 2> settings = {
        {{controls.areaCaption, controls.areaCombo, &Texts::AreaHint},
         {controls.groupCaption, controls.groupCombo, &Texts::GroupHint}}};
    for (const auto& [caption, combo, hint] : settings) {
        caption->setBuddy(combo);
        combo->setAccessibleName(caption->text());
        combo->setAccessibleDescription(HintManager::windowText(*hint));
    }
    for (std::size_t i = 0; i < controls.legendEntries.size(); ++i)
        controls.legendEntries[i]->setAccessibleName(Texts::Legend[i].caption);
    controls.greenNote->setAccessibleName(Texts::Legend[0].caption);
    controls.greenNote->setAccessibleDescription(oneLine(Texts::GreenNoteLines.join(QLatin1Char(' '))));
    controls.yellowNote->setAccessibleName(Texts::Legend[4].caption);
    controls.yellowNote->setAccessibleDescription(oneLine(Texts::YellowNoteLines.join(QLatin1Char(' '))));
    // The pie's colours, Colour1 to Colour5, are the legend's green, yellow, light blue, red and blue.
    PieChart* pie = controls.chart;
    pie->setColourNames({Texts::Legend[0].caption, Texts::Legend[4].caption, Texts::Legend[3].caption,
                         Texts::Legend[2].caption, Texts::Legend[1].caption});
    QStringList placeholder;
    for (const QString& line : Texts::Placeholder)
        placeholder << line;
    pie->setHiddenText(placeholder.join(QLatin1Char(' ')));
    pie->setAccessibleName(Texts::AboutProduct.trimmed());
    controls.identBlock->setAccessibleName(oneLine(Texts::IdentHint));
}

} // namespace MainWindowTable
