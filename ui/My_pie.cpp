#include "My_pie.h"

#include "About.h"
#include "Advicedl.h"
#include "ChartLines.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "Glyphs.h"
#include "Helpbox.h"
#include "InputId.h"
#include "MBHint.h"
#include "MessageBox.h"
#include "Pieflytt.h"
#include "PrintCommand.h"
#include "RiskModel.h"
#include "SectorColours.h"
#include "SpinButton.h"
#include "Texts.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <tuple>

TForm1* Form1 = nullptr;
TPatientNotes PatientNotes;

namespace G = FormGeometry;

namespace {

const QColor Green(SectorColours::Green);
const QColor Blue(SectorColours::Blue);
const QColor Red(SectorColours::Red);
const QColor LightBlue(SectorColours::LightBlue);
const QColor Yellow(SectorColours::Yellow);
const QColor NoteColour(255, 255, 128);

// What the identification labels show for a field left empty in the notes dialog.
const std::array<QString, 4> EmptyNoteWords = {QStringLiteral("Name"), QStringLiteral("Ident.No."),
                                               QStringLiteral("Date"), QStringLiteral("Examiner")};

// The whole text as a decimal whole number, or nothing.
std::optional<int> ToInt(const QString& text) {
    const std::string s = text.toStdString();
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

const QString Blank = QStringLiteral(" ");

QFrame* MakePanel(QWidget* owner, QFrame::Shadow bevel) {
    auto* panel = new QFrame(owner);
    if (bevel == QFrame::Plain)
        panel->setFrameStyle(QFrame::NoFrame);
    else
        panel->setFrameStyle(QFrame::Panel | bevel);
    return panel;
}

QLabel* MakeLabel(QWidget* owner, const QString& text, int pixels, int left, int top) {
    auto* label = new QLabel(text, owner);
    label->setFont(Fonts::SansPixels(pixels));
    label->adjustSize();
    label->move(left, top);
    return label;
}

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

QComboBox* MakeSettingCombo(QWidget* owner, const G::Rect& place) {
    auto* combo = new QComboBox(owner);
    combo->setEditable(true);
    combo->setFrame(false);
    combo->setFont(Fonts::SansPixels(16));
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Completing a typed text would pick a setting the user did not choose.
    combo->setCompleter(nullptr);
    combo->setFocusPolicy(Qt::StrongFocus);
    combo->installEventFilter(new WheelOnlyWithFocus(combo));
    for (const QString& item : Texts::SettingItems)
        combo->addItem(item);
    for (int i = 0; i < combo->count(); ++i)
        combo->setItemData(i, QSize(0, G::ComboItemHeight), Qt::SizeHintRole);
    combo->setGeometry(place.left, place.top, place.width, place.height);
    return combo;
}

// A typed text is no item: the combo shows it with no item selected, which the setting reads as 0.
void DeselectKeepingText(QComboBox* combo) {
    if (combo->currentIndex() < 0) return;
    QLineEdit* edit = combo->lineEdit();
    const QString text = edit->text();
    const int caret = edit->cursorPosition();
    combo->setCurrentIndex(-1); // also empties the text
    edit->setText(text);
    edit->setCursorPosition(caret);
}

// The three handlers of one factor row, in row order.
struct RowHandlers {
    void (TForm1::*up)();
    void (TForm1::*down)();
    void (TForm1::*changeExit)();
};
constexpr std::array<RowHandlers, 10> Rows = {{
    {&TForm1::SpinButton1UpClick, &TForm1::SpinButton1DownClick, &TForm1::MaskEdit1Change_Exit},
    {&TForm1::SpinButton2UpClick, &TForm1::SpinButton2DownClick, &TForm1::MaskEdit2Change_Exit},
    {&TForm1::SpinButton3UpClick, &TForm1::SpinButton3DownClick, &TForm1::MaskEdit3Change_Exit},
    {&TForm1::SpinButton4UpClick, &TForm1::SpinButton4DownClick, &TForm1::MaskEdit4Change_Exit},
    {&TForm1::SpinButton5UpClick, &TForm1::SpinButton5DownClick, &TForm1::MaskEdit5Change_Exit},
    {&TForm1::SpinButton6UpClick, &TForm1::SpinButton6DownClick, &TForm1::MaskEdit6Change_Exit},
    {&TForm1::SpinButton7UpClick, &TForm1::SpinButton7DownClick, &TForm1::MaskEdit7Change_Exit},
    {&TForm1::SpinButton8UpClick, &TForm1::SpinButton8DownClick, &TForm1::MaskEdit8Change_Exit},
    {&TForm1::SpinButton9UpClick, &TForm1::SpinButton9DownClick, &TForm1::MaskEdit9Change_Exit},
    {&TForm1::SpinButton10UpClick, &TForm1::SpinButton10DownClick, &TForm1::MaskEdit10Change_Exit},
}};

constexpr std::array<QLineEdit * TForm1::*, 10> EditMembers = {
    &TForm1::MaskEdit1, &TForm1::MaskEdit2, &TForm1::MaskEdit3, &TForm1::MaskEdit4, &TForm1::MaskEdit5,
    &TForm1::MaskEdit6, &TForm1::MaskEdit7, &TForm1::MaskEdit8, &TForm1::MaskEdit9, &TForm1::MaskEdit10};
constexpr std::array<TSpinButton * TForm1::*, 10> SpinMembers = {
    &TForm1::SpinButton1, &TForm1::SpinButton2, &TForm1::SpinButton3, &TForm1::SpinButton4,
    &TForm1::SpinButton5, &TForm1::SpinButton6, &TForm1::SpinButton7, &TForm1::SpinButton8,
    &TForm1::SpinButton9, &TForm1::SpinButton10};

std::uint8_t Maximum(int factor) {
    return RiskModel::FactorMaximum[static_cast<std::size_t>(factor)];
}

// A hint as one line of text, for names that a screen reader reads in one go.
QString OneLine(const QString& hint) {
    return QString(hint).replace(QLatin1Char('@'), QLatin1Char(' ')).simplified();
}

// Names and descriptions for screen readers where a control has no caption of its own to be read by.
void NameForScreenReaders(TForm1& f) {
    for (int n = 1; n <= 10; ++n) {
        const Texts::FactorRow& row = Texts::Factors[static_cast<std::size_t>(n - 1)];
        f.MaskEdit(n)->setAccessibleName(row.caption);
        f.MaskEdit(n)->setAccessibleDescription(TMBHint::WindowText(row.captionHint));
        f.SpinButton(n)->setAccessibleName(row.caption);
        f.SpinButton(n)->setAccessibleDescription(TMBHint::WindowText(row.rangeHint));
    }
    const std::array<QToolButton*, 7> buttons = {f.SpeedButton1, f.SpeedButton4, f.SpeedButton2,
                                                 f.SpeedButton3, f.SpeedButton8, f.SpeedButton5,
                                                 f.SpeedButton7};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setAccessibleName(OneLine(Texts::ToolbarHints[i]));
        buttons[i]->setAccessibleDescription(TMBHint::WindowText(Texts::ToolbarHints[i]));
    }
    // Qt reads a combo by its current text; the buddy relation ties it to the caption that names it.
    const std::array<std::tuple<QLabel*, QComboBox*, const QString*>, 2> settings = {
        {{f.Label22, f.ComboBox2, &Texts::AreaHint}, {f.Label21, f.ComboBox1, &Texts::GroupHint}}};
    for (const auto& [caption, combo, hint] : settings) {
        caption->setBuddy(combo);
        combo->setAccessibleName(caption->text());
        combo->setAccessibleDescription(TMBHint::WindowText(*hint));
    }
    const std::array<QFrame*, 5> entries = {f.Panel1, f.Panel8, f.Panel9, f.Panel10, f.Panel11};
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i]->setAccessibleName(Texts::Legend[i].caption);
    f.Memo1->setAccessibleName(Texts::Legend[0].caption);
    f.Memo1->setAccessibleDescription(OneLine(Texts::Memo1Lines.join(QLatin1Char(' '))));
    f.Memo2->setAccessibleName(Texts::Legend[4].caption);
    f.Memo2->setAccessibleDescription(OneLine(Texts::Memo2Lines.join(QLatin1Char(' '))));
    // The pie's colours, Colour1 to Colour5, are the legend's green, yellow, light blue, red and blue.
    f.PieFlytt1->SetColourNames({Texts::Legend[0].caption, Texts::Legend[4].caption, Texts::Legend[3].caption,
                                 Texts::Legend[2].caption, Texts::Legend[1].caption});
    QStringList placeholder;
    for (const QString& line : Texts::Placeholder)
        placeholder << line;
    f.PieFlytt1->SetHiddenText(placeholder.join(QLatin1Char(' ')));
    f.PieFlytt1->setAccessibleName(Texts::AboutProduct.trimmed());
    f.Panel12->setAccessibleName(OneLine(Texts::IdentHint));
}

} // namespace

// --- TShape ---

TShape::TShape(QWidget* owner, QColor brush)
    : QWidget(owner)
    , Brush(brush) {}

void TShape::SetPen(QColor colour, int width) {
    Pen = colour;
    PenSize = width;
    update();
}

void TShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pen runs inside the shape's edge, so a pen half as wide as the shape fills it.
    const double inset = PenSize / 2.0;
    QPen pen(Pen, PenSize, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Brush);
    painter.drawRect(QRectF(inset, inset, width() - PenSize, height() - PenSize));
}

// --- construction ---

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent) {
    setWindowTitle(Texts::MainCaption);
    setFont(Fonts::SansPixels(16));
    auto* client = new QWidget(this);
    setCentralWidget(client);
    CreateToolbar(client);
    CreateFactorPanel(client);
    CreateChartArea(client);
    CreateNotes(client);

    auto* rows = new QVBoxLayout(client);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(Panel3);
    auto* below = new QHBoxLayout;
    below->setSpacing(0);
    below->addWidget(Panel4, 1);
    below->addWidget(Panel2);
    rows->addLayout(below, 1);
    Memo1->raise();
    Memo2->raise();

    MBHint1 = new TMBHint(this);
    GiveHints();
    NameForScreenReaders(*this);
    resize(G::DesignWidth, G::DesignHeight);
    layout()->activate();
    rows->activate();
    FormCreate();
}

TForm1::~TForm1() {
    // The children go after this body has run: no hint change or focus change may reach a handler then.
    disconnect(MBHint1, nullptr, this, nullptr);
    for (QLineEdit* TForm1::*edit : EditMembers)
        (this->*edit)->removeEventFilter(this);
    Panel4->removeEventFilter(this);
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::CreateToolbar(QWidget* client) {
    Panel3 = MakePanel(client, QFrame::Raised);
    Panel3->setFixedHeight(G::ToolbarHeight);
    std::array<QToolButton**, 7> buttons = {&SpeedButton1, &SpeedButton4, &SpeedButton2, &SpeedButton3,
                                            &SpeedButton8, &SpeedButton5, &SpeedButton7};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        auto* button = new QToolButton(Panel3);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(Glyphs::Toolbar(QString::fromLatin1(G::ToolButtonIcons[i])));
        button->setIconSize(QSize(G::ToolButtonIcon, G::ToolButtonIcon));
        button->setGeometry(G::ToolButtonLefts[i], G::ToolButtonTop, G::ToolButtonSide, G::ToolButtonSide);
        *buttons[i] = button;
    }
    SpeedButton7->setEnabled(false);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TForm1::SpeedButton8Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TForm1::SpeedButton7Click);

    Panel5 = MakePanel(Panel3, QFrame::Plain);
    Panel5->setFixedWidth(G::SettingsWidth);
    auto* bar = new QHBoxLayout(Panel3);
    bar->setContentsMargins(1, 1, 1, 1);
    bar->addStretch(1);
    bar->addWidget(Panel5);
    Label22 = MakeLabel(Panel5, Texts::AreaCaption, 13, G::AreaCaption.left, G::AreaCaption.top);
    ComboBox2 = MakeSettingCombo(Panel5, G::AreaCombo);
    Label21 = MakeLabel(Panel5, Texts::GroupCaption, 13, G::GroupCaption.left, G::GroupCaption.top);
    ComboBox1 = MakeSettingCombo(Panel5, G::GroupCombo);
}

void TForm1::CreateFactorPanel(QWidget* client) {
    Panel2 = MakePanel(client, QFrame::Raised);
    Panel2->setFixedWidth(G::FactorPanelDesignWidth);
    // Every row stays whole however low the window is made; below this the window stops shrinking.
    Panel2->setMinimumHeight(G::FactorRows.back().editTop + G::EditHeight + 2 * Panel2->frameWidth() + 2);
    Panel2->setFont(Fonts::SansPixels(16));
    QWidget* previous = nullptr;
    for (int n = 1; n <= 10; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const G::FactorRowPlace& row = G::FactorRows[i];
        const Texts::FactorRow& texts = Texts::Factors[i];
        // Dieta, contenido is drawn a little larger than the other captions.
        Captions[i] = MakeLabel(Panel2, texts.caption, n == 3 ? 15 : 13, G::CaptionLeft, row.captionTop);
        // Liberation Sans runs wider than the design font; a long caption wraps rather than hide under
        // its edit.
        Captions[i]->setWordWrap(true);
        Captions[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        Captions[i]->resize(G::CaptionWidth, G::CaptionHeight);
        RangeLabels[i] = MakeLabel(Panel2, texts.range, 16, G::RangeLeft, row.rangeTop);

        auto* edit = new QLineEdit(n == 10 ? QStringLiteral("1") : Blank, Panel2);
        edit->setMaxLength(1);
        edit->setReadOnly(true);
        edit->setFont(Fonts::SansPixels(24));
        edit->setGeometry(G::EditLeft, row.editTop, G::EditWidth, G::EditHeight);
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this, Rows[i].changeExit);
        this->*EditMembers[i] = edit;

        auto* spin = new TSpinButton(Panel2);
        spin->setGeometry(G::SpinLeft, row.editTop, G::SpinWidth, G::SpinHeight);
        connect(spin, &TSpinButton::UpClick, this, Rows[i].up);
        connect(spin, &TSpinButton::DownClick, this, Rows[i].down);
        this->*SpinMembers[i] = spin;

        if (previous) setTabOrder(previous, edit);
        setTabOrder(edit, spin);
        previous = spin;
    }
}

void TForm1::CreateChartArea(QWidget* client) {
    Panel4 = MakePanel(client, QFrame::Raised);
    Panel4->installEventFilter(this);

    // Created first so that it lies below the identification block.
    Bevel1 = new QFrame(Panel4);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(G::Bevel1.left, G::Bevel1.top, G::Bevel1.width, G::Bevel1.height);
    Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Panel12 = MakePanel(Panel4, QFrame::Plain);
    Panel12->setGeometry(G::IdentBlock.left, G::IdentBlock.top, G::IdentBlock.width, G::IdentBlock.height);
    std::array<QLabel**, 4> ident = {&Label33, &Label34, &Label35, &Label36};
    for (std::size_t i = 0; i < ident.size(); ++i) {
        *ident[i] = MakeLabel(Panel12, Texts::IdentCaptions[i], 13, G::IdentLabelLeft, G::IdentLabelTops[i]);
        // They show what the user typed, which is never markup.
        (*ident[i])->setTextFormat(Qt::PlainText);
    }

    CreateLegend();

    PieFlytt1 = new TPieFlytt(Panel4);
    PieFlytt1->SetColour1(Green);
    PieFlytt1->SetColour2(Yellow);
    PieFlytt1->SetColour3(LightBlue);
    PieFlytt1->SetColour4(Red);
    PieFlytt1->SetColour5(Blue);
    PieFlytt1->SetColour6(QColor(255, 224, 255));
    PieFlytt1->setFont(Fonts::SansPixels(20));

    Panel7 = MakePanel(Panel4, QFrame::Plain);
    Panel7->resize(G::PlaceholderWidth, G::PlaceholderHeight);
    for (std::size_t i = 0; i < Placeholder.size(); ++i) {
        auto* line = new QLabel(Texts::Placeholder[i], Panel7);
        line->setFont(Fonts::SansPixels(16));
        line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
        line->setGeometry(0, G::PlaceholderLineTop + static_cast<int>(i) * G::PlaceholderLineStep,
                          G::PlaceholderWidth, G::PlaceholderLineHeight);
        Placeholder[i] = line;
    }
}

void TForm1::CreateLegend() {
    Panel6 = MakePanel(Panel4, QFrame::Sunken);
    Panel6->setGeometry(G::LegendLeft, 0, G::LegendWidth, G::LegendHeight);
    // The swatches' design brushes; the pens set at start-up cover the first four.
    const std::array<QColor, 5> brushes = {Qt::green, Qt::blue, Qt::red, QColor(0, 128, 255), Yellow};
    std::array<QFrame**, 5> panels = {&Panel1, &Panel8, &Panel9, &Panel10, &Panel11};
    std::array<TShape**, 5> shapes = {&Shape1, &Shape2, &Shape3, &Shape4, &Shape5};
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const G::LegendEntryPlace& place = G::LegendEntries[i];
        auto* entry = MakePanel(Panel6, QFrame::Plain);
        entry->setGeometry(place.panel.left, place.panel.top, place.panel.width, place.panel.height);
        auto* shape = new TShape(entry, brushes[i]);
        shape->setGeometry(G::SwatchLeft, place.swatchTop, G::SwatchSide, G::SwatchSide);
        auto* caption = new QLabel(Texts::Legend[i].caption, entry);
        caption->setFont(Fonts::SansPixels(13));
        caption->setWordWrap(true);
        caption->setGeometry(G::LegendCaptionLeft, place.captionTop,
                             place.panel.width - G::LegendCaptionLeft - G::LegendCaptionRight,
                             place.captionHeight);
        *panels[i] = entry;
        *shapes[i] = shape;
        LegendCaptions[i] = caption;
    }
    Shape5->SetPen(Yellow, 1);
}

void TForm1::CreateNotes(QWidget* client) {
    auto makeNote = [client](const QStringList& lines, int width, int height) {
        auto* memo = new QPlainTextEdit(client);
        memo->setReadOnly(true);
        memo->setFont(Fonts::SansPixels(11));
        memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        memo->setFocusPolicy(Qt::NoFocus);
        // The note appears under the pointer's neighbourhood; it must not take the pointer away from
        // the legend entry whose hint shows it.
        memo->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The design font is narrower than Liberation Sans: a thin frame and no wrapping keep the note's
        // lines as written.
        memo->setFrameStyle(QFrame::Box | QFrame::Plain);
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->document()->setDocumentMargin(1);
        QPalette palette = memo->palette();
        palette.setColor(QPalette::Base, NoteColour);
        palette.setColor(QPalette::Text, Qt::black);
        memo->setPalette(palette);
        memo->setPlainText(lines.join(QLatin1Char('\n')));
        // The design size was measured in a narrower font; grow to the lines as this font draws them.
        const QFontMetrics metrics(memo->font());
        int widest = 0;
        for (const QString& line : lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        const int chrome = 2 * (memo->frameWidth() + static_cast<int>(memo->document()->documentMargin()));
        const auto textLines = static_cast<int>(lines.size() - (lines.endsWith(QString()) ? 1 : 0));
        memo->resize(std::max(width, widest + chrome + metrics.averageCharWidth()),
                     std::max(height, textLines * metrics.lineSpacing() + chrome));
        memo->hide();
        return memo;
    };
    Memo1 = makeNote(Texts::Memo1Lines, G::Memo1Width, G::Memo1Height);
    Memo2 = makeNote(Texts::Memo2Lines, G::Memo2Width, G::Memo2Height);
    Memo2->move(G::Memo2Left, 0);
}

void TForm1::GiveHints() {
    for (std::size_t i = 0; i < 10; ++i) {
        TMBHint::SetHint(Captions[i], Texts::Factors[i].captionHint, true);
        TMBHint::SetHint(RangeLabels[i], Texts::Factors[i].rangeHint, true);
    }
    const std::array<QToolButton*, 7> buttons = {SpeedButton1, SpeedButton4, SpeedButton2, SpeedButton3,
                                                 SpeedButton8, SpeedButton5, SpeedButton7};
    for (std::size_t i = 0; i < buttons.size(); ++i)
        TMBHint::SetHint(buttons[i], Texts::ToolbarHints[i], true);
    TMBHint::SetHint(Label22, Texts::AreaHint, true);
    TMBHint::SetHint(Label21, Texts::GroupHint, true);

    // Green and yellow entries carry the keys of the help notes and show no hint window; their swatches
    // and captions have no hint of their own, so the key holds over the whole entry.
    const std::array<QFrame*, 5> entries = {Panel1, Panel8, Panel9, Panel10, Panel11};
    const std::array<TShape*, 5> shapes = {Shape1, Shape2, Shape3, Shape4, Shape5};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Texts::LegendEntry& legend = Texts::Legend[i];
        const bool isKey = i == 0 || i == 4;
        TMBHint::SetHint(entries[i], legend.entryHint, !isKey);
        if (isKey) continue;
        TMBHint::SetHint(shapes[i], legend.swatchHint, false);
        TMBHint::SetHint(LegendCaptions[i], legend.swatchHint, false);
    }

    TMBHint::SetHint(Panel12, Texts::IdentHint, true);
    for (QLabel* caption : {Label33, Label34, Label35, Label36})
        TMBHint::SetHint(caption, QString(), false);
}

void TForm1::FormCreate() {
    RiskModel::SetAreaSetting(1);
    RiskModel::SetGroupSetting(1);
    PatientNotes.Comments.clear();
    // The combos' change events are wired only now: the settings are already in the model.
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    for (QComboBox* combo : {ComboBox2, ComboBox1})
        connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo] { DeselectKeepingText(combo); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox2Change);
    connect(ComboBox2->lineEdit(), &QLineEdit::textEdited, this, &TForm1::ComboBox2Change);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox1Change);
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TForm1::ComboBox1Change);
    // Factor 10 is the one edit that does not start blank; this brings the model in line.
    ApplyFactorEntry(MaskEdit10, Maximum(10), 10);
    // Replaced as soon as the maximized window gives the chart area its size.
    PlaceChartArea(ChartLayout::FirstPlacement(ChartMeasures()));
    Panel2->setFixedWidth(G::FactorPanelWidth);
    connect(MBHint1, &TMBHint::HintChanged, this, &TForm1::DisplayHint);
    TMBHint::SetHintColour(NoteColour);
    Memo1->hide();
    Memo2->hide();
    // The pens cover the swatches' design brushes.
    Shape1->SetPen(Green, 12);
    Shape2->SetPen(Blue, 12);
    Shape3->SetPen(Red, 12);
    Shape4->SetPen(LightBlue, 12);
    // The keyboard starts where the tab order does, away from the settings.
    MaskEdit1->setFocus(Qt::OtherFocusReason);
}

// --- layout and hints ---

ChartLayout::Measures TForm1::ChartMeasures() const {
    ChartLayout::Measures m;
    m.chartWidth = Panel4->width();
    m.chartHeight = Panel4->height();
    m.legendWidth = Panel6->width();
    m.legendHeight = Panel6->height();
    m.placeholderWidth = Panel7->width();
    m.placeholderHeight = Panel7->height();
    m.chartLeft = Panel4->x();
    m.windowHeight = frameGeometry().height();
    m.memo2Height = Memo2->height();
    const QScreen* display = screen();
    m.screenWidth = display ? display->geometry().width() : 0;
    return m;
}

void TForm1::PlaceChartArea(const ChartLayout::Places& places) {
    Panel6->move(G::LegendLeft, places.legendTop);
    PieFlytt1->setGeometry(places.pieLeft, places.pieTop, places.pieSide, places.pieSide);
    Panel7->move(places.placeholderLeft, places.placeholderTop);
    Memo1->move(places.memo1Left, places.memo1Top);
    Memo2->move(G::Memo2Left, places.memo2Top);
}

void TForm1::Panel4Resize() {
    PlaceChartArea(ChartLayout::LayoutChartArea(ChartMeasures()));
}

void TForm1::DisplayHint(const QString& hint) {
    const QString& green = Texts::Legend[0].entryHint;
    const QString& yellow = Texts::Legend[4].entryHint;
    Memo1->setVisible(!hint.isEmpty() && hint == green);
    Memo2->setVisible(!hint.isEmpty() && hint == yellow);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel4 && event->type() == QEvent::Resize) {
        Panel4Resize();
    } else if (event->type() == QEvent::KeyPress) {
        // A click on an arrow leaves the focus in the edit; Up and Down there step the row as the arrows do.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            for (std::size_t i = 0; i < EditMembers.size(); ++i) {
                if (watched != this->*EditMembers[i]) continue;
                (this->*(key == Qt::Key_Up ? Rows[i].up : Rows[i].down))();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the edit for another control; the window losing activation (a message box, another
        // window) is no exit, or a message about a bad text would raise itself again.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (std::size_t i = 0; i < EditMembers.size(); ++i)
                if (watched == this->*EditMembers[i]) (this->*Rows[i].changeExit)();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- factor entry ---

QLineEdit* TForm1::MaskEdit(int n) const {
    return this->*EditMembers[static_cast<std::size_t>(n - 1)];
}

TSpinButton* TForm1::SpinButton(int n) const {
    return this->*SpinMembers[static_cast<std::size_t>(n - 1)];
}

std::array<QString, 10> TForm1::FactorTexts() const {
    std::array<QString, 10> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = (this->*EditMembers[i])->text();
    return texts;
}

void TForm1::ApplyFactorEntry(QLineEdit* edit, std::uint8_t maximum, std::uint8_t factor) {
    const QString text = edit->text();
    if (text != Blank) {
        const std::optional<int> value = ToInt(text);
        const QString* problem = nullptr;
        if (!value)
            problem = &Texts::NotNumerical;
        else if (*value < 0 || *value > maximum)
            problem = &Texts::OutOfRange;
        if (problem) {
            MessageBox::Show(this, *problem, QString(), MessageBox::Icon::Stop, QMessageBox::Ok);
            edit->setFocus();
            return;
        }
    }
    PaintPie(RiskModel::UpdateFactor(factor, text.toStdString()));
}

void TForm1::StepFactorUp(QLineEdit* edit, std::uint8_t maximum) {
    edit->setFocus();
    const QString text = edit->text();
    if (text == Blank) {
        edit->setText(QStringLiteral("0"));
        return;
    }
    const std::optional<int> value = ToInt(text);
    if (!value)
        edit->setText(Blank);
    else if (*value < maximum)
        edit->setText(QString::number(*value + 1));
}

void TForm1::StepFactorDown(QLineEdit* edit) {
    edit->setFocus();
    const std::optional<int> value = ToInt(edit->text());
    if (value && *value > 0)
        edit->setText(QString::number(*value - 1));
    else
        edit->setText(Blank);
}

void TForm1::SpinButton1UpClick() {
    StepFactorUp(MaskEdit1, Maximum(1));
}
void TForm1::SpinButton2UpClick() {
    StepFactorUp(MaskEdit2, Maximum(2));
}
void TForm1::SpinButton3UpClick() {
    StepFactorUp(MaskEdit3, Maximum(3));
}
void TForm1::SpinButton4UpClick() {
    StepFactorUp(MaskEdit4, Maximum(4));
}
void TForm1::SpinButton5UpClick() {
    StepFactorUp(MaskEdit5, Maximum(5));
}
void TForm1::SpinButton6UpClick() {
    StepFactorUp(MaskEdit6, Maximum(6));
}
void TForm1::SpinButton7UpClick() {
    StepFactorUp(MaskEdit7, Maximum(7));
}
void TForm1::SpinButton8UpClick() {
    StepFactorUp(MaskEdit8, Maximum(8));
}
void TForm1::SpinButton9UpClick() {
    StepFactorUp(MaskEdit9, Maximum(9));
}
void TForm1::SpinButton10UpClick() {
    StepFactorUp(MaskEdit10, Maximum(10));
}
void TForm1::SpinButton1DownClick() {
    StepFactorDown(MaskEdit1);
}
void TForm1::SpinButton2DownClick() {
    StepFactorDown(MaskEdit2);
}
void TForm1::SpinButton3DownClick() {
    StepFactorDown(MaskEdit3);
}
void TForm1::SpinButton4DownClick() {
    StepFactorDown(MaskEdit4);
}
void TForm1::SpinButton5DownClick() {
    StepFactorDown(MaskEdit5);
}
void TForm1::SpinButton6DownClick() {
    StepFactorDown(MaskEdit6);
}
void TForm1::SpinButton7DownClick() {
    StepFactorDown(MaskEdit7);
}
void TForm1::SpinButton8DownClick() {
    StepFactorDown(MaskEdit8);
}
void TForm1::SpinButton9DownClick() {
    StepFactorDown(MaskEdit9);
}
void TForm1::SpinButton10DownClick() {
    StepFactorDown(MaskEdit10);
}
void TForm1::MaskEdit1Change_Exit() {
    ApplyFactorEntry(MaskEdit1, Maximum(1), 1);
}
void TForm1::MaskEdit2Change_Exit() {
    ApplyFactorEntry(MaskEdit2, Maximum(2), 2);
}
void TForm1::MaskEdit3Change_Exit() {
    ApplyFactorEntry(MaskEdit3, Maximum(3), 3);
}
void TForm1::MaskEdit4Change_Exit() {
    ApplyFactorEntry(MaskEdit4, Maximum(4), 4);
}
void TForm1::MaskEdit5Change_Exit() {
    ApplyFactorEntry(MaskEdit5, Maximum(5), 5);
}
void TForm1::MaskEdit6Change_Exit() {
    ApplyFactorEntry(MaskEdit6, Maximum(6), 6);
}
void TForm1::MaskEdit7Change_Exit() {
    ApplyFactorEntry(MaskEdit7, Maximum(7), 7);
}
void TForm1::MaskEdit8Change_Exit() {
    ApplyFactorEntry(MaskEdit8, Maximum(8), 8);
}
void TForm1::MaskEdit9Change_Exit() {
    ApplyFactorEntry(MaskEdit9, Maximum(9), 9);
}
void TForm1::MaskEdit10Change_Exit() {
    ApplyFactorEntry(MaskEdit10, Maximum(10), 10);
}

// --- chart refresh ---

void TForm1::PaintPie(std::uint8_t blankCount) {
    const bool showPie =
        blankCount < 4 && RiskModel::GetAreaSetting() != 0 && RiskModel::GetGroupSetting() != 0;
    if (showPie) {
        for (QLabel* line : Placeholder)
            line->hide();
        PieFlytt1->show();
        Panel7->hide();
        SpeedButton7->setEnabled(true);
        SpeedButton5->setEnabled(true);
        const RiskModel::SectorShares shares{RiskModel::ChanceShare(), RiskModel::DietShare(),
                                             RiskModel::BacteriaShare(), RiskModel::SusceptibilityShare(),
                                             RiskModel::CircumstancesShare()};
        PieFlytt1->LoadValues(ChartLines::Build(shares));
    } else {
        for (QLabel* line : Placeholder)
            line->show();
        PieFlytt1->hide();
        Panel7->show();
        SpeedButton7->setEnabled(false);
        SpeedButton5->setEnabled(false);
    }
}

// --- toolbar and settings ---

void TForm1::SpeedButton1Click() {
    close();
}

void TForm1::SpeedButton2Click() {
    if (AboutBox) MessageBox::ExecModal(*AboutBox);
}

void TForm1::SpeedButton3Click() {
    if (HelpBox1) MessageBox::ExecModal(*HelpBox1);
}

void TForm1::ShowIdentCaptions(const std::array<QString, 4>& texts) {
    Label33->setText(texts[0]);
    Label34->setText(texts[1]);
    Label35->setText(texts[2]);
    Label36->setText(texts[3]);
    for (QLabel* label : {Label33, Label34, Label35, Label36})
        label->adjustSize();
}

void TForm1::SpeedButton4Click() {
    PatientNotes.Comments.clear();
    ShowIdentCaptions(Texts::IdentCaptions);
    PatientNotes.Name.clear();
    PatientNotes.IdNumber.clear();
    PatientNotes.Date.clear();
    PatientNotes.Examiner.clear();
    for (int n = 1; n <= 9; ++n)
        MaskEdit(n)->setText(Blank);
    MaskEdit10->setText(QStringLiteral("1"));
    {
        // The reset group takes effect with the next recomputation, not now.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    RiskModel::SetGroupSetting(1);
    if (PatientIdent) PatientIdent->ResetPageCounter();
}

void TForm1::SpeedButton8Click() {
    if (!PatientIdent || !PatientIdent->Run(PatientNotes)) return;
    const std::array<const QString*, 4> fields = {&PatientNotes.Name, &PatientNotes.IdNumber,
                                                  &PatientNotes.Date, &PatientNotes.Examiner};
    std::array<QString, 4> shown;
    for (std::size_t i = 0; i < fields.size(); ++i)
        shown[i] = fields[i]->isEmpty() ? EmptyNoteWords[i] : *fields[i];
    ShowIdentCaptions(shown);
}

void TForm1::SpeedButton5Click() {
    if (!Advice) return;
    Advice->Prepare(FactorTexts(), RiskModel::ChanceShare());
    MessageBox::ExecModal(*Advice);
}

void TForm1::SpeedButton7Click() {
    PrintCase printCase;
    printCase.factorTexts = FactorTexts();
    printCase.areaText = ComboBox2->currentText();
    printCase.groupText = ComboBox1->currentText();
    printCase.shares = {RiskModel::ChanceShare(), RiskModel::DietShare(), RiskModel::BacteriaShare(),
                        RiskModel::SusceptibilityShare(), RiskModel::CircumstancesShare()};
    printCase.notes = PatientNotes;
    const std::array<QString, 10> texts = printCase.factorTexts;
    RunPrintCommand(
        this, printCase,
        [&texts] {
            if (Advice) Advice->Prepare(texts, RiskModel::ChanceShare());
        },
        [](const TPatientNotes& notes) {
            PrintInterpretation(notes.Name, notes.IdNumber, notes.Date, notes.Examiner);
        },
        [] { return Advice ? Advice->AdviceLines() : QStringList(); });
}

void TForm1::ComboBox2Change() {
    RiskModel::SetAreaSetting(static_cast<std::uint8_t>(ComboBox2->currentIndex() + 1));
    ApplyFactorEntry(MaskEdit1, Maximum(1), 1);
}

void TForm1::ComboBox1Change() {
    RiskModel::SetGroupSetting(static_cast<std::uint8_t>(ComboBox1->currentIndex() + 1));
    ApplyFactorEntry(MaskEdit1, Maximum(1), 1);
}
