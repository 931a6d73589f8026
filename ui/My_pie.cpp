/*
 * Runs the main window: ten factor edits and two settings feed RiskModel, whose shares PaintPie
 * shows as a pie, or as a placeholder while too much is blank. The constructor looks up the
 * controls by name, connects them and calls FormCreate last, which brings model and controls in
 * line. After that a changed edit text drives everything: the arrows and the reset command only
 * set texts, and the edit's signal runs the row's handler. ApplyFactorEntry is the gate that keeps
 * bad texts out of the model.
 */
#include "My_pie.h"

#include "About.h"
#include "Advicedl.h"
#include "ChartLines.h"
#include "Fonts.h"
#include "FormGeometry.h"
#include "Helpbox.h"
#include "InputId.h"
#include "MBHint.h"
#include "MainForm.h"
#include "MessageBox.h"
#include "Pieflytt.h"
#include "PrintCommand.h"
#include "RiskModel.h"
#include "SectorColours.h"
#include "Shape.h"
#include "SpinButton.h"
#include "Texts.h"
#include "WidgetAccessible.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>

#include <charconv>
#include <optional>
#include <string>
#include <utility>

// The destructor clears this if it still names the dying window; the constructor does not set it.
TForm1* Form1 = nullptr;
// Shared by the notes dialog, the reset command and printing; it belongs to the program, not to a
// window.
TPatientNotes PatientNotes;

namespace G = FormGeometry;

namespace {

const QColor NoteColour(255, 255, 128);

// What the identification labels show for a field left empty in the notes dialog.
const std::array<QString, 4> EmptyNoteWords = {QStringLiteral("Name"), QStringLiteral("Ident.No."),
                                               QStringLiteral("Date"), QStringLiteral("Examiner")};

// The whole text as a decimal whole number, or nothing.
std::optional<int> ToInt(const QString& text) {
    // from_chars skips no spaces and takes no plus sign: "3" gives 3, while "", " 3" and "+3" give
    // nothing, as does a number too large for int. "-1" does parse, so callers check the range
    // themselves.
    const std::string s = text.toStdString();
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Success alone is not enough: "3x" reads as 3 and stops at the x.
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// One space marks a factor without a score. An empty text is not the same thing and fails ToInt.
const QString Blank = QStringLiteral(" ");

// A typed text is no item: the combo shows it with no item selected, which the setting reads as 0.
void DeselectKeepingText(QComboBox* combo) {
    // Once no item is selected, further typing has nothing to deselect.
    if (combo->currentIndex() < 0) return;
    QLineEdit* edit = combo->lineEdit();
    const QString text = edit->text();
    const int caret = edit->cursorPosition();
    combo->setCurrentIndex(-1); // also empties the text
    // setText raises textChanged but not textEdited, so the handler that called this is not
    // started again.
    edit->setText(text);
    edit->setCursorPosition(caret);
}

// The three handlers of one factor row, in row order.
struct RowHandlers {
    void (TForm1::*up)();
    void (TForm1::*down)();
    void (TForm1::*changeExit)();
};
// Entry 0 is row 1, the same order as MaskEdits, so one index serves both arrays.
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

// The constructor finds each button by this name, so the names must match those MainForm::Build
// gives.
const std::array<std::pair<const char*, void (TForm1::*)()>, 7> Commands = {{
    {"SpeedButton1", &TForm1::SpeedButton1Click},
    {"SpeedButton4", &TForm1::SpeedButton4Click},
    {"SpeedButton2", &TForm1::SpeedButton2Click},
    {"SpeedButton3", &TForm1::SpeedButton3Click},
    {"SpeedButton8", &TForm1::SpeedButton8Click},
    {"SpeedButton5", &TForm1::SpeedButton5Click},
    {"SpeedButton7", &TForm1::SpeedButton7Click},
}};

std::uint8_t Maximum(int factor) {
    // Indexed by the factor's own number, 1 to 10, whereas RowEdit subtracts 1.
    return RiskModel::FactorMaximum[static_cast<std::size_t>(factor)];
}

template <class T> T* Find(const MainForm::Widgets& controls, const QString& name) {
    // A missing name and a control of another class both end as null here, and the assertion names
    // the culprit in a debug build.
    T* control = qobject_cast<T*>(controls.value(name));
    Q_ASSERT_X(control != nullptr, "TForm1", qPrintable(name));
    return control;
}

// Element i gets the control called stem plus first + i: with "Label" and 28, element 0 is Label28
// and element 1 is Label29.
template <class T, std::size_t N>
void FindNumbered(std::array<T*, N>& into, const MainForm::Widgets& controls, const char* stem, int first) {
    for (std::size_t i = 0; i < N; ++i)
        into[i] = Find<T>(controls, QLatin1String(stem) + QString::number(first + static_cast<int>(i)));
}

} // namespace

// --- construction ---

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Texts::MainCaption);
    setFont(Fonts::SansPixels(16));
    WidgetAccessible::InstallFactory();
    auto* client = new QWidget(this);
    setCentralWidget(client);
    const MainForm::Widgets controls = MainForm::Build(client);

    FindNumbered(MaskEdits, controls, "MaskEdit", 1);
    FindNumbered(Placeholder, controls, "Label", 28);
    FindNumbered(IdentCaptions, controls, "Label", 33);
    FindNumbered(PennedSwatches, controls, "Shape", 1);
    ComboBox1 = Find<QComboBox>(controls, QStringLiteral("ComboBox1"));
    ComboBox2 = Find<QComboBox>(controls, QStringLiteral("ComboBox2"));
    SpeedButton5 = Find<QToolButton>(controls, QStringLiteral("SpeedButton5"));
    SpeedButton7 = Find<QToolButton>(controls, QStringLiteral("SpeedButton7"));
    Panel2 = Find<QFrame>(controls, QStringLiteral("Panel2"));
    Panel4 = Find<QFrame>(controls, QStringLiteral("Panel4"));
    Panel6 = Find<QFrame>(controls, QStringLiteral("Panel6"));
    Panel7 = Find<QFrame>(controls, QStringLiteral("Panel7"));
    PieFlytt1 = Find<TPieFlytt>(controls, QStringLiteral("PieFlytt1"));
    Memo1 = Find<QPlainTextEdit>(controls, QStringLiteral("Memo1"));
    Memo2 = Find<QPlainTextEdit>(controls, QStringLiteral("Memo2"));

    for (const auto& [name, handler] : Commands)
        connect(Find<QToolButton>(controls, QLatin1String(name)), &QToolButton::clicked, this, handler);
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        // The filter sees the edit's keys and focus changes before the edit does.
        MaskEdits[i]->installEventFilter(this);
        // textChanged comes from setText as well as from typing, which is how the arrows and the
        // reset command reach this handler.
        connect(MaskEdits[i], &QLineEdit::textChanged, this, Rows[i].changeExit);
        auto* spin = Find<TSpinButton>(controls, QStringLiteral("SpinButton%1").arg(i + 1));
        connect(spin, &TSpinButton::UpClick, this, Rows[i].up);
        connect(spin, &TSpinButton::DownClick, this, Rows[i].down);
    }
    Panel4->installEventFilter(this);
    connect(new QShortcut(MainForm::ChartKey(), this), &QShortcut::activated, this, &TForm1::FocusChart);

    MBHint1 = new TMBHint(this);
    MBHint1->setObjectName(QStringLiteral("MBHint1"));
    MainForm::GiveHints(controls);
    MainForm::DescribeForScreenReaders(controls);
    resize(G::DesignWidth, G::DesignHeight);
    // The window is not shown yet, so its layouts have not run. Activating them now, the outer one
    // first, gives FormCreate real sizes to measure.
    layout()->activate();
    client->layout()->activate();
    // Must stay last: it uses the controls, the hint object and the sizes set up above.
    FormCreate();
}

TForm1::~TForm1() {
    // The children go after this body has run: no hint change or focus change may reach a handler then.
    disconnect(MBHint1, nullptr, this, nullptr);
    for (QLineEdit* edit : MaskEdits)
        edit->removeEventFilter(this);
    Panel4->removeEventFilter(this);
    if (Form1 == this) Form1 = nullptr;
}

void TForm1::FormCreate() {
    // Setting 1 stands for item 0 of each combo, since the change handlers pass the index plus 1.
    RiskModel::SetAreaSetting(1);
    RiskModel::SetGroupSetting(1);
    PatientNotes.Comments.clear();
    // The combos' change events are wired only now: the settings are already in the model.
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    // Slots run in the order they were connected, so this must come before the change handlers
    // below. On a keystroke the item is deselected first, and the handler then reads index -1 and
    // passes setting 0.
    for (QComboBox* combo : {ComboBox2, ComboBox1})
        connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo] { DeselectKeepingText(combo); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox2Change);
    // With no item selected, more typing changes no index; this second signal still brings each
    // edit to the handler.
    connect(ComboBox2->lineEdit(), &QLineEdit::textEdited, this, &TForm1::ComboBox2Change);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm1::ComboBox1Change);
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &TForm1::ComboBox1Change);
    // Factor 10 is the one edit that does not start blank; this brings the model in line.
    ApplyFactorEntry(RowEdit(10), Maximum(10), 10);
    // Replaced as soon as the maximized window gives the chart area its size.
    PlaceChartArea(ChartLayout::FirstPlacement(ChartMeasures()));
    Panel2->setFixedWidth(G::FactorPanelWidth);
    connect(MBHint1, &TMBHint::HintChanged, this, &TForm1::DisplayHint);
    TMBHint::SetHintColour(NoteColour);
    // Both notes stay hidden until DisplayHint sees the hint that belongs to them.
    Memo1->hide();
    Memo2->hide();
    // The pens cover the swatches' design brushes.
    for (std::size_t i = 0; i < PennedSwatches.size(); ++i)
        PennedSwatches[i]->SetPen(QColor(SectorColours::InShareOrder[i]), 12);
    // The keyboard starts where the tab order does, away from the settings.
    RowEdit(1)->setFocus(Qt::OtherFocusReason);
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
    // Without a screen the width is 0, which counts as a screen not wider than 800 when the pie is
    // capped.
    m.screenWidth = display ? display->geometry().width() : 0;
    return m;
}

void TForm1::PlaceChartArea(const ChartLayout::Places& places) {
    Panel6->move(G::LegendLeft, places.legendTop);
    // One side length for both directions keeps the pie's area square.
    PieFlytt1->setGeometry(places.pieLeft, places.pieTop, places.pieSide, places.pieSide);
    Panel7->move(places.placeholderLeft, places.placeholderTop);
    Memo1->move(places.memo1Left, places.memo1Top);
    Memo2->move(G::Memo2Left, places.memo2Top);
}

// Nothing in the placement resizes Panel4 itself, so one Resize event does not bring on the next.
void TForm1::Panel4Resize() {
    PlaceChartArea(ChartLayout::LayoutChartArea(ChartMeasures()));
}

void TForm1::DisplayHint(const QString& hint) {
    const QString& green = Texts::Legend[0].entryHint;
    const QString& yellow = Texts::Legend[4].entryHint;
    // The match is by text, not by control, so any control with the same hint shows the note. The
    // test for empty keeps "no hint" from matching an entry that has no text.
    Memo1->setVisible(!hint.isEmpty() && hint == green);
    Memo2->setVisible(!hint.isEmpty() && hint == yellow);
}

// Serves Panel4 and the ten edits. Only Up and Down in an edit are swallowed; a resize or a loss
// of focus is acted on and then passed on, so the control still handles it as usual.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Panel4 && event->type() == QEvent::Resize) {
        Panel4Resize();
    } else if (event->type() == QEvent::KeyPress) {
        // A click on an arrow leaves the focus in the edit; Up and Down there step the row as the arrows do.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            for (std::size_t i = 0; i < MaskEdits.size(); ++i) {
                if (watched != MaskEdits[i]) continue;
                (this->*(key == Qt::Key_Up ? Rows[i].up : Rows[i].down))();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the edit for another control; the window losing activation (a message box, another
        // window) is no exit, or a message about a bad text would raise itself again.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A popup, such as the edit's own context menu, is no exit either.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (std::size_t i = 0; i < MaskEdits.size(); ++i)
                if (watched == MaskEdits[i]) (this->*Rows[i].changeExit)();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- factor entry ---

std::array<QString, 10> TForm1::FactorTexts() const {
    std::array<QString, 10> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = MaskEdits[i]->text();
    return texts;
}

// Takes one row's text into the model and repaints. Blank passes unchecked. With a maximum of 3,
// "3" is stored, "4" and "-1" are out of range and "x" is not numerical. A refused text stays in
// the edit with the focus on it, while the model and the pie keep their last accepted state.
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
            // Shown before setFocus, so that the focus ends up in the edit once the box has
            // closed.
            MessageBox::Show(this, *problem, QString(), MessageBox::Icon::Stop, QMessageBox::Ok);
            edit->setFocus();
            return;
        }
    }
    // The value UpdateFactor returns is the blank count by which PaintPie chooses between pie and
    // placeholder.
    PaintPie(RiskModel::UpdateFactor(factor, text.toStdString()));
}

// Climbs from blank to 0 and on to the maximum, where it stays: with a maximum of 3, 2 becomes 3
// and 3 remains. A text that is no number turns blank first.
void TForm1::StepFactorUp(QLineEdit* edit, std::uint8_t maximum) {
    // If another edit had the focus, its exit handler runs within this call, before this row's
    // text is read and changed.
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

// Goes down to 0 and then to blank. Stepping down from blank sets the same text again, which
// raises no textChanged, so nothing is recomputed.
void TForm1::StepFactorDown(QLineEdit* edit) {
    edit->setFocus();
    const std::optional<int> value = ToInt(edit->text());
    if (value && *value > 0)
        edit->setText(QString::number(*value - 1));
    else
        edit->setText(Blank);
}

QLineEdit* TForm1::RowEdit(int n) const {
    // Rows count from 1 and the array from 0; n must be 1 to 10, as nothing here checks it.
    return MaskEdits[static_cast<std::size_t>(n - 1)];
}

// The row number picks both the edit and its limit, so the two always belong together.
void TForm1::StepRowUp(int n) {
    StepFactorUp(RowEdit(n), Maximum(n));
}

void TForm1::StepRowDown(int n) {
    StepFactorDown(RowEdit(n));
}

void TForm1::ApplyRow(int n) {
    ApplyFactorEntry(RowEdit(n), Maximum(n), static_cast<std::uint8_t>(n));
}

// --- chart refresh ---

void TForm1::PaintPie(std::uint8_t blankCount) {
    // Three blank factors still give a pie and the fourth takes it away. So does a setting of 0,
    // which is what a text typed into a combo leads to.
    const bool showPie =
        blankCount < 4 && RiskModel::GetAreaSetting() != 0 && RiskModel::GetGroupSetting() != 0;
    if (showPie) {
        for (QLabel* line : Placeholder)
            line->hide();
        PieFlytt1->show();
        Panel7->hide();
        // The advice and print commands can be used only while a pie is showing.
        SpeedButton7->setEnabled(true);
        SpeedButton5->setEnabled(true);
        // The values go in by position, so their order must follow the fields of SectorShares;
        // SpeedButton7Click lists them in the same order.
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

// While the placeholder is showing, the key leaves the focus where it is.
void TForm1::FocusChart() {
    // Leaving a factor box re-applies its unchanged score, which changes nothing.
    if (PieFlytt1->isVisible()) PieFlytt1->setFocus(Qt::ShortcutFocusReason);
}

// --- toolbar and settings ---

void TForm1::SpeedButton1Click() {
    close();
}

// The about box is made outside this class; while its pointer is null the button does nothing.
void TForm1::SpeedButton2Click() {
    if (AboutBox) MessageBox::ExecModal(*AboutBox);
}

void TForm1::SpeedButton3Click() {
    if (HelpBox1) MessageBox::ExecModal(*HelpBox1);
}

void TForm1::ShowIdentCaptions(const std::array<QString, 4>& texts) {
    for (std::size_t i = 0; i < IdentCaptions.size(); ++i) {
        IdentCaptions[i]->setText(texts[i]);
        // Fits the label to its new text; at the old width a longer name could be cut off.
        IdentCaptions[i]->adjustSize();
    }
}

// Starts a new case: notes and captions are reset, factors 1 to 9 go blank and factor 10 returns
// to 1. Each text that really changes runs its row's handler, so the model follows edit by edit.
// The area setting in ComboBox2 is left alone.
void TForm1::SpeedButton4Click() {
    PatientNotes.Comments.clear();
    ShowIdentCaptions(Texts::IdentCaptions);
    PatientNotes.Name.clear();
    PatientNotes.IdNumber.clear();
    PatientNotes.Date.clear();
    PatientNotes.Examiner.clear();
    for (int n = 1; n <= 9; ++n)
        RowEdit(n)->setText(Blank);
    RowEdit(10)->setText(QStringLiteral("1"));
    {
        // The reset group takes effect with the next recomputation, not now.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    // The blocked signal told the model nothing, so the setting for item 0 is written here
    // directly.
    RiskModel::SetGroupSetting(1);
    if (PatientIdent) PatientIdent->ResetPageCounter();
}

void TForm1::SpeedButton8Click() {
    // When Run returns false, the captions stay as they were.
    if (!PatientIdent || !PatientIdent->Run(PatientNotes)) return;
    const std::array<const QString*, 4> fields = {&PatientNotes.Name, &PatientNotes.IdNumber,
                                                  &PatientNotes.Date, &PatientNotes.Examiner};
    std::array<QString, 4> shown;
    // The three arrays share one order: name, number, date, examiner. An empty date shows as
    // "Date" in its label, while the stored note stays empty.
    for (std::size_t i = 0; i < fields.size(); ++i)
        shown[i] = fields[i]->isEmpty() ? EmptyNoteWords[i] : *fields[i];
    ShowIdentCaptions(shown);
}

void TForm1::SpeedButton5Click() {
    if (!Advice) return;
    // Prepared before it opens, so the window shows the text for the scores as they are now.
    Advice->Prepare(FactorTexts(), RiskModel::ChanceShare());
    MessageBox::ExecModal(*Advice);
}

// Gathers the whole case from the controls and the model first, then hands it to the print
// command. Without an advice window the interpretation lines stay as PrintCase made them, and
// printing goes ahead.
void TForm1::SpeedButton7Click() {
    PrintCase printCase;
    printCase.factorTexts = FactorTexts();
    printCase.areaText = ComboBox2->currentText();
    printCase.groupText = ComboBox1->currentText();
    printCase.shares = {RiskModel::ChanceShare(), RiskModel::DietShare(), RiskModel::BacteriaShare(),
                        RiskModel::SusceptibilityShare(), RiskModel::CircumstancesShare()};
    printCase.notes = PatientNotes;
    // The interpretation window holds the text for this case from here on, whether or not it is printed.
    if (Advice) {
        Advice->Prepare(printCase.factorTexts, RiskModel::ChanceShare());
        // Read after Prepare, or the lines would be those of an earlier case.
        printCase.interpretationLines = Advice->DisplayedLines();
    }
    RunPrintCommand(this, printCase);
}

// Item 0 gives setting 1, and no selection, index -1, gives 0. Applying factor 1 again with its
// text unchanged is what makes the model recompute and the pie repaint.
void TForm1::ComboBox2Change() {
    RiskModel::SetAreaSetting(static_cast<std::uint8_t>(ComboBox2->currentIndex() + 1));
    ApplyFactorEntry(RowEdit(1), Maximum(1), 1);
}

// Takes the same route for the group; the reset command blocks the combo's signals to keep this
// from running.
void TForm1::ComboBox1Change() {
    RiskModel::SetGroupSetting(static_cast<std::uint8_t>(ComboBox1->currentIndex() + 1));
    ApplyFactorEntry(RowEdit(1), Maximum(1), 1);
}
