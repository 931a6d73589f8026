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

namespace MainWindowTable {
namespace {

namespace G = MainWindowGeometry;

const QColor NoteColour(255, 255, 128);

// As on the platform the window was designed for, the wheel acts on the control with the keyboard focus:
// a combo that merely lies under the pointer keeps its setting.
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

QFrame* makePanel(QWidget* owner, Bevel bevel) {
    auto* panel = new QFrame(owner);
    switch (bevel) {
    case Bevel::None:
        panel->setFrameStyle(QFrame::NoFrame);
        break;
    case Bevel::Raised:
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case Bevel::Lowered:
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
    return panel;
}

QLabel* makeLabel(QWidget* owner, const Control& c) {
    auto* label = new QLabel(c.text, owner);
    if (c.options & Wrap) label->setWordWrap(true);
    if (c.options & TopAlign) label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (c.options & Centred) label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (c.options & PlainText) label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* makeEdit(QWidget* owner, const Control& c) {
    auto* edit = new QLineEdit(c.text, owner);
    edit->setMaxLength(1);
    edit->setReadOnly(true);
    return edit;
}

QToolButton* makeSpeedButton(QWidget* owner, const Control& c) {
    auto* button = new QToolButton(owner);
    button->setFocusPolicy(Qt::NoFocus);
    button->setIcon(Glyphs::toolbar(c.text));
    button->setIconSize(QSize(G::ToolButtonIcon, G::ToolButtonIcon));
    // The button's own shortcut: it clicks the button, only while the button is enabled, and readers
    // announce it as the button's key.
    button->setShortcut(c.shortcut);
    return button;
}

QComboBox* makeSettingCombo(QWidget* owner) {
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

Swatch* makeShape(QWidget* owner, const Control& c) {
    auto* shape = new Swatch(owner, c.brush);
    if (c.pen.isValid()) shape->setPen(c.pen, 1);
    return shape;
}

PieChart* makePie(QWidget* owner) {
    auto* pie = new PieChart(owner);
    pie->setColour1(QColor(SectorColours::Green));
    pie->setColour2(QColor(SectorColours::Yellow));
    pie->setColour3(QColor(SectorColours::LightBlue));
    pie->setColour4(QColor(SectorColours::Red));
    pie->setColour5(QColor(SectorColours::Blue));
    pie->setColour6(QColor(255, 224, 255));
    return pie;
}

QPlainTextEdit* makeNote(QWidget* owner) {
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

QWidget* make(QWidget* owner, const Control& c) {
    switch (c.kind) {
    case Kind::Panel:
        return makePanel(owner, c.bevel);
    case Kind::Bevel: {
        auto* bevel = new QFrame(owner);
        bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);
        bevel->setAttribute(Qt::WA_TransparentForMouseEvents);
        return bevel;
    }
    case Kind::Label:
        return makeLabel(owner, c);
    case Kind::Edit:
        return makeEdit(owner, c);
    case Kind::SpinButton:
        return new SpinButton(owner);
    case Kind::SpeedButton:
        return makeSpeedButton(owner, c);
    case Kind::Combo:
        return makeSettingCombo(owner);
    case Kind::Shape:
        return makeShape(owner, c);
    case Kind::Pie:
        return makePie(owner);
    case Kind::Memo:
        return makeNote(owner);
    }
    return nullptr;
}

template <class T> T* get(const Widgets& controls, const char* name) {
    return static_cast<T*>(controls.value(QLatin1String(name)));
}

// The toolbar along the top; below it the chart area beside the factor panel.
void arrange(QWidget* client, const Widgets& controls) {
    auto* toolbar = get<QFrame>(controls, "Panel3");
    auto* settings = get<QFrame>(controls, "Panel5");
    auto* factors = get<QFrame>(controls, "Panel2");
    auto* chart = get<QFrame>(controls, "Panel4");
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
    below->addWidget(chart, 1);
    below->addWidget(factors);
    rows->addLayout(below, 1);
    get<QWidget>(controls, "Memo1")->raise();
    get<QWidget>(controls, "Memo2")->raise();
}

// Edit 1, spin button 1, edit 2, spin button 2 ... spin button 10.
void setTabOrder(const Widgets& controls) {
    QWidget* previous = nullptr;
    for (int n = 1; n <= 10; ++n) {
        QWidget* edit = controls.value(QStringLiteral("MaskEdit%1").arg(n));
        QWidget* spin = controls.value(QStringLiteral("SpinButton%1").arg(n));
        if (previous) QWidget::setTabOrder(previous, edit);
        QWidget::setTabOrder(edit, spin);
        previous = spin;
    }
}

// A hint as one line of text, for names that a screen reader reads in one go.
QString oneLine(const QString& hint) {
    return QString(hint).replace(QLatin1Char('@'), QLatin1Char(' ')).simplified();
}

} // namespace

Widgets build(QWidget* client) {
    Widgets controls;
    controls.reserve(static_cast<qsizetype>(controlTable().size()));
    for (const Control& c : controlTable()) {
        QWidget* owner = c.parent.isEmpty() ? client : controls.value(c.parent);
        QWidget* w = make(owner, c);
        w->setObjectName(c.name);
        if (c.fontPixels != 0) w->setFont(Fonts::sansPixels(c.fontPixels));
        if (c.kind == Kind::Memo) {
            fitNote(static_cast<QPlainTextEdit*>(w), c);
        } else if (sized(c.place)) {
            w->setGeometry(c.place.left, c.place.top, c.place.width, c.place.height);
        } else if (c.kind == Kind::Label) {
            w->adjustSize();
            w->move(c.place.left, c.place.top);
        }
        if (c.options & Disabled) w->setEnabled(false);
        controls.insert(c.name, w);
    }
    for (std::size_t n = 1; n <= G::FactorRows.size(); ++n)
        WidgetAccessible::makeSpinBox(
            static_cast<QLineEdit*>(controls.value(QStringLiteral("MaskEdit%1").arg(n))),
            controls.value(QStringLiteral("SpinButton%1").arg(n)), RiskModel::FactorMaximum[n]);
    arrange(client, controls);
    setTabOrder(controls);
    return controls;
}

void giveHints(const Widgets& controls) {
    for (const Control& c : controlTable())
        if (c.hintDisplay != Hint::None)
            HintManager::setHint(controls.value(c.name), c.hint, c.hintDisplay == Hint::Shown);
}

void describeForScreenReaders(const Widgets& controls) {
    auto named = [&controls](const QString& name) { return controls.value(name); };
    for (int n = 1; n <= 10; ++n) {
        const Texts::FactorRow& row = Texts::Factors[static_cast<std::size_t>(n - 1)];
        QWidget* edit = named(QStringLiteral("MaskEdit%1").arg(n));
        QWidget* spin = named(QStringLiteral("SpinButton%1").arg(n));
        edit->setAccessibleName(row.caption);
        edit->setAccessibleDescription(HintManager::windowText(row.captionHint));
        spin->setAccessibleName(row.caption);
        spin->setAccessibleDescription(HintManager::windowText(row.rangeHint));
    }
    const std::array<int, 7> buttons = {1, 4, 2, 3, 8, 5, 7};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QWidget* button = named(QStringLiteral("SpeedButton%1").arg(buttons[i]));
        button->setAccessibleName(oneLine(Texts::ToolbarHints[i]));
        button->setAccessibleDescription(HintManager::windowText(HintManager::hintOf(button)));
    }
    // Qt reads a combo by its current text; the buddy relation ties it to the caption that names it.
    const std::array<std::tuple<const char*, const char*, const QString*>, 2> settings = {
        {{"Label22", "ComboBox2", &Texts::AreaHint}, {"Label21", "ComboBox1", &Texts::GroupHint}}};
    for (const auto& [captionName, comboName, hint] : settings) {
        auto* caption = get<QLabel>(controls, captionName);
        QWidget* combo = get<QWidget>(controls, comboName);
        caption->setBuddy(combo);
        combo->setAccessibleName(caption->text());
        combo->setAccessibleDescription(HintManager::windowText(*hint));
    }
    const std::array<const char*, 5> entries = {"Panel1", "Panel8", "Panel9", "Panel10", "Panel11"};
    for (std::size_t i = 0; i < entries.size(); ++i)
        get<QWidget>(controls, entries[i])->setAccessibleName(Texts::Legend[i].caption);
    QWidget* memo1 = get<QWidget>(controls, "Memo1");
    QWidget* memo2 = get<QWidget>(controls, "Memo2");
    memo1->setAccessibleName(Texts::Legend[0].caption);
    memo1->setAccessibleDescription(oneLine(Texts::Memo1Lines.join(QLatin1Char(' '))));
    memo2->setAccessibleName(Texts::Legend[4].caption);
    memo2->setAccessibleDescription(oneLine(Texts::Memo2Lines.join(QLatin1Char(' '))));
    // The pie's colours, Colour1 to Colour5, are the legend's green, yellow, light blue, red and blue.
    auto* pie = get<PieChart>(controls, "PieFlytt1");
    pie->setColourNames({Texts::Legend[0].caption, Texts::Legend[4].caption, Texts::Legend[3].caption,
                         Texts::Legend[2].caption, Texts::Legend[1].caption});
    QStringList placeholder;
    for (const QString& line : Texts::Placeholder)
        placeholder << line;
    pie->setHiddenText(placeholder.join(QLatin1Char(' ')));
    pie->setAccessibleName(Texts::AboutProduct.trimmed());
    get<QWidget>(controls, "Panel12")->setAccessibleName(oneLine(Texts::IdentHint));
}

} // namespace MainWindowTable
