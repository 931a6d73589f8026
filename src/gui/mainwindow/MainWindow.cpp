/*
 * Carries factor scores and the two settings from the controls to the risk model and shows the
 * result as a pie or a placeholder. An arrow or key step only rewrites the text of a factor edit;
 * the text change then runs through applyRow and applyFactorEntry into RiskModel, and the blank
 * count that comes back decides in refreshChart what is shown. A changed setting is stored first
 * and then re-applies row 1 to reach the same refresh. The controls must be built before they are
 * wired, and formCreate runs last because it needs them wired, hinted and laid out.
 */
#include "gui/mainwindow/MainWindow.h"

#include "core/chart/ChartLines.h"
#include "core/chart/MainWindowGeometry.h"
#include "core/chart/SectorColours.h"
#include "core/model/RiskModel.h"
#include "core/text/Fonts.h"
#include "core/text/MainWindowTexts.h"
#include "core/text/Texts.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/HelpDialog.h"
#include "gui/dialogs/InterpretationDialog.h"
#include "gui/dialogs/NotesDialog.h"
#include "gui/mainwindow/MainWindowTable.h"
#include "gui/printing/PrintCommand.h"
#include "gui/widgets/HintManager.h"
#include "gui/widgets/PieChart.h"
#include "gui/widgets/SpinButton.h"
#include "gui/widgets/Swatch.h"
#include "gui/widgets/WidgetAccessible.h"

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

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <utility>

MainWindow* Form1 = nullptr;
// Shared by the notes dialog, the identification captions and the printed case. formCreate clears
// only the comments; newPatient clears the identification fields as well.
PatientNotes CaseNotes;

namespace G = MainWindowGeometry;

namespace {

// The notes get the same yellow from a separate constant where the controls are built, so a new
// colour has to be set in both places.
const QColor NoteColour(255, 255, 128);

// The whole text as a decimal whole number, or nothing.
std::optional<int> toInt(const QString& text) {
    // from_chars takes a leading minus but no plus sign and no spaces, and the end check refuses
    // trailing characters. So "7" gives 7 and "-1" gives -1, while "", " ", "+1", "7a" and a
    // number too large for int give nothing.
    const std::string s = text.toStdString();
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// A blank factor is one space, not an empty text: applyFactorEntry lets the space through
// unchecked but reports an empty text as not numerical.
const QString Blank = QStringLiteral(" ");

// A typed text is no item: the combo shows it with no item selected, which the setting reads as 0.
void deselectKeepingText(QComboBox* combo) {
    // From the second typed character on nothing is selected any more, so the text and caret are
    // left alone.
    if (combo->currentIndex() < 0) return;
    QLineEdit* edit = combo->lineEdit();
    const QString text = edit->text();
    const int caret = edit->cursorPosition();
    combo->setCurrentIndex(-1); // also empties the text
    // setText does not emit textEdited, so restoring the text cannot call this function again.
    edit->setText(text);
    edit->setCursorPosition(caret);
}

// The toolbar's commands in the toolbar's order.
using C = MainWindowControls;
const std::array<std::pair<QToolButton * C::*, void (MainWindow::*)()>, 7> Commands = {{
    {&C::exitButton, &MainWindow::exitProgram},
    {&C::newButton, &MainWindow::newPatient},
    {&C::aboutButton, &MainWindow::showAbout},
    {&C::helpButton, &MainWindow::showHelp},
    {&C::notesButton, &MainWindow::showNotes},
    {&C::adviceButton, &MainWindow::showAdvice},
    {&C::printButton, &MainWindow::printCase},
}};

// The factor number is the index itself, so row 1 reads entry 1; the control arrays start at 0 and
// need row - 1. The index is not checked here.
std::uint8_t maximum(int factor) {
    return RiskModel::FactorMaximum[static_cast<std::size_t>(factor)];
}

// The factor row (1..10) whose edit is watched, or 0.
int rowOf(const MainWindowControls& controls, const QObject* watched) {
    // The same filter watches the chart area, which is not among the edits and so gives 0; callers
    // test for 0 before they use the row.
    const auto& edits = controls.factorEdits;
    const auto* found = std::find(edits.begin(), edits.end(), watched);
    return found == edits.end() ? 0 : static_cast<int>(found - edits.begin()) + 1;
}

} // namespace

// --- construction ---

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Texts::MainCaption);
    setFont(Fonts::sansPixels(16));
    WidgetAccessible::installFactory();
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // The edits receive their first texts in here, before textChanged is connected, so those texts
    // do not reach the model by themselves.
    m_controls = MainWindowTable::build(client);

    for (const auto& [button, handler] : Commands)
        connect(m_controls.*button, &QToolButton::clicked, this, handler);
    for (std::size_t i = 0; i < m_controls.factorEdits.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        QLineEdit* edit = m_controls.factorEdits[i];
        edit->installEventFilter(this);
        // textChanged, not textEdited: the edits are read-only and change through setText, which
        // textEdited does not report. An arrow step and the reset in newPatient both reach the
        // model through this connection.
        connect(edit, &QLineEdit::textChanged, this, [this, row] { applyRow(row); });
        connect(m_controls.spinButtons[i], &SpinButton::upClick, this, [this, row] { stepUp(row); });
        connect(m_controls.spinButtons[i], &SpinButton::downClick, this, [this, row] { stepDown(row); });
    }
    m_controls.chartArea->installEventFilter(this);
    connect(new QShortcut(MainWindowTable::chartKey(), this), &QShortcut::activated, this,
            &MainWindow::focusChart);

    m_hints = new HintManager(this);
    m_hints->setObjectName(QStringLiteral("MBHint1"));
    // The hints go in before the screen reader texts, because the toolbar buttons' descriptions
    // are read back from the hints stored here.
    MainWindowTable::giveHints(m_controls);
    MainWindowTable::describeForScreenReaders(m_controls);
    // The window is not shown yet, so the layouts are run by hand, outer before inner: the first
    // sizes the client, the second sizes the chart area in it. formCreate then measures real sizes
    // for the first placement.
    resize(G::DesignWidth, G::DesignHeight);
    layout()->activate();
    client->layout()->activate();
    formCreate();
}

MainWindow::~MainWindow() {
    // The children go after this body has run: no hint change or focus change may reach a handler then.
    disconnect(m_hints, nullptr, this, nullptr);
    for (QLineEdit* edit : m_controls.factorEdits)
        edit->removeEventFilter(this);
    m_controls.chartArea->removeEventFilter(this);
    // Another MainWindow may be the one Form1 points at; destroying this one must not clear that
    // pointer.
    if (Form1 == this) Form1 = nullptr;
}

// Brings model, combos and chart to a common starting state; the constructor calls it last.
// Settings are stored as combo index plus 1, so index 0 matches the 1 set here, and 0 is left to
// mean that nothing is selected.
void MainWindow::formCreate() {
    RiskModel::setAreaSetting(1);
    RiskModel::setGroupSetting(1);
    CaseNotes.comments.clear();
    // The combos' change events are wired only now: the settings are already in the model.
    QComboBox* const group = m_controls.groupCombo;
    QComboBox* const area = m_controls.areaCombo;
    group->setCurrentIndex(0);
    area->setCurrentIndex(0);
    // Typing over a selected item drops the selection, which emits currentIndexChanged with -1;
    // areaChanged or groupChanged then stores 0 and the pie gives way to the placeholder.
    for (QComboBox* combo : {area, group})
        connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo] { deselectKeepingText(combo); });
    connect(area, &QComboBox::currentIndexChanged, this, &MainWindow::areaChanged);
    connect(area->lineEdit(), &QLineEdit::textEdited, this, &MainWindow::areaChanged);
    connect(group, &QComboBox::currentIndexChanged, this, &MainWindow::groupChanged);
    connect(group->lineEdit(), &QLineEdit::textEdited, this, &MainWindow::groupChanged);
    // Factor 10 is the one edit that does not start blank; this brings the model in line.
    applyFactorEntry(rowEdit(10), maximum(10), 10);
    // Replaced as soon as the maximized window gives the chart area its size.
    placeChartArea(ChartLayout::firstPlacement(chartMeasures()));
    // The build gave the panel its design width, and the first placement above was measured with
    // that; this width counts from the next layout on.
    m_controls.factorPanel->setFixedWidth(G::FactorPanelWidth);
    connect(m_hints, &HintManager::hintChanged, this, &MainWindow::displayHint);
    HintManager::setHintColour(NoteColour);
    m_controls.greenNote->hide();
    m_controls.yellowNote->hide();
    // The pens cover the design brushes of the first four swatches; the yellow one keeps its design pen.
    for (std::size_t i = 0; i < 4; ++i)
        m_controls.swatches[i]->setPen(QColor(SectorColours::InShareOrder[i]), 12);
    // The keyboard starts where the tab order does, away from the settings.
    rowEdit(1)->setFocus(Qt::OtherFocusReason);
}

// --- layout and hints ---

ChartLayout::Measures MainWindow::chartMeasures() const {
    ChartLayout::Measures m;
    m.chartWidth = m_controls.chartArea->width();
    m.chartHeight = m_controls.chartArea->height();
    m.legendWidth = m_controls.legend->width();
    m.legendHeight = m_controls.legend->height();
    m.placeholderWidth = m_controls.placeholder->width();
    m.placeholderHeight = m_controls.placeholder->height();
    m.chartLeft = m_controls.chartArea->x();
    // The height includes the window frame and title bar, unlike the chart area sizes above.
    m.windowHeight = frameGeometry().height();
    m.yellowNoteHeight = m_controls.yellowNote->height();
    const QScreen* display = screen();
    // Without a screen the width is passed on as 0, so the layout rule has to cope with that
    // value.
    m.screenWidth = display ? display->geometry().width() : 0;
    return m;
}

// Both the first placement and the later ones after a resize end here. It moves and sizes only
// what stands in the chart area, not the area itself, so it does not set off another resize event.
void MainWindow::placeChartArea(const ChartLayout::Places& places) {
    m_controls.legend->move(G::LegendLeft, places.legendTop);
    m_controls.chart->setGeometry(places.pieLeft, places.pieTop, places.pieSide, places.pieSide);
    m_controls.placeholder->move(places.placeholderLeft, places.placeholderTop);
    m_controls.greenNote->move(places.greenNoteLeft, places.greenNoteTop);
    m_controls.yellowNote->move(G::YellowNoteLeft, places.yellowNoteTop);
}

void MainWindow::chartAreaResized() {
    placeChartArea(ChartLayout::layoutChartArea(chartMeasures()));
}

void MainWindow::displayHint(const QString& hint) {
    const QString& green = Texts::Legend[0].entryHint;
    const QString& yellow = Texts::Legend[4].entryHint;
    // An empty hint hides both notes; the explicit test keeps it from matching a legend entry
    // whose own hint is empty.
    m_controls.greenNote->setVisible(!hint.isEmpty() && hint == green);
    m_controls.yellowNote->setVisible(!hint.isEmpty() && hint == yellow);
}

// Watches the ten factor edits and the chart area. Only Up and Down in an edit are swallowed; the
// resize and the focus change are acted on and then passed along.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_controls.chartArea && event->type() == QEvent::Resize) {
        chartAreaResized();
    } else if (event->type() == QEvent::KeyPress) {
        // A click on an arrow leaves the focus in the edit; Up and Down there step the row as the arrows do.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const int row = rowOf(m_controls, watched);
        if (row != 0 && (key == Qt::Key_Up || key == Qt::Key_Down)) {
            if (key == Qt::Key_Up)
                stepUp(row);
            else
                stepDown(row);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the edit for another control; the window losing activation (a message box, another
        // window) is no exit, or a message about a bad text would raise itself again.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        const int row = rowOf(m_controls, watched);
        if (row != 0 && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            applyRow(row);
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- factor entry ---

std::array<QString, 10> MainWindow::factorTexts() const {
    std::array<QString, 10> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = m_controls.factorEdits[i]->text();
    return texts;
}

// A blank skips the checks and goes to the model as it is. With a maximum of 3, "3" is accepted,
// "4" is reported as out of range and "x" as not numerical; after a report the model keeps its
// previous score and the chart is not refreshed.
void MainWindow::applyFactorEntry(QLineEdit* edit, std::uint8_t maximum, std::uint8_t factor) {
    const QString text = edit->text();
    if (text != Blank) {
        const std::optional<int> value = toInt(text);
        const QString* problem = nullptr;
        if (!value)
            problem = &Texts::NotNumerical;
        else if (*value < 0 || *value > maximum)
            problem = &Texts::OutOfRange;
        if (problem) {
            MessageBox::show(this, *problem, QString(), MessageBox::Icon::Stop, QMessageBox::Ok);
            // The focus returns only after the message box has closed, since the box takes the
            // focus while it is open.
            edit->setFocus();
            return;
        }
    }
    // updateFactor returns how many factors are blank, which is the number refreshChart decides
    // by.
    refreshChart(RiskModel::updateFactor(factor, text.toStdString()));
}

// Changes only the text; the textChanged connection carries it to the model. With a maximum of 3
// the steps run blank, 0, 1, 2, 3 and stop there, and a text that is no number becomes blank.
void MainWindow::stepFactorUp(QLineEdit* edit, std::uint8_t maximum) {
    // Taking the focus before the text changes lets another edit that had it apply its own row
    // first, through the FocusOut branch of eventFilter.
    edit->setFocus();
    const QString text = edit->text();
    if (text == Blank) {
        edit->setText(QStringLiteral("0"));
        return;
    }
    const std::optional<int> value = toInt(text);
    if (!value)
        edit->setText(Blank);
    else if (*value < maximum)
        edit->setText(QString::number(*value + 1));
}

// The reverse of stepFactorUp: 2, 1, 0, then blank. A blank stays blank, and since its text does
// not change, no textChanged follows and the model is not called.
void MainWindow::stepFactorDown(QLineEdit* edit) {
    edit->setFocus();
    const std::optional<int> value = toInt(edit->text());
    if (value && *value > 0)
        edit->setText(QString::number(*value - 1));
    else
        edit->setText(Blank);
}

// Rows 1 to 10 map to entries 0 to 9. at() throws for a row outside that range; row 0 wraps to a
// huge index and is caught the same way.
QLineEdit* MainWindow::rowEdit(int row) const {
    return m_controls.factorEdits.at(static_cast<std::size_t>(row - 1));
}

void MainWindow::stepUp(int row) {
    stepFactorUp(rowEdit(row), maximum(row));
}

void MainWindow::stepDown(int row) {
    stepFactorDown(rowEdit(row));
}

void MainWindow::applyRow(int row) {
    applyFactorEntry(rowEdit(row), maximum(row), static_cast<std::uint8_t>(row));
}

// --- chart refresh ---

void MainWindow::refreshChart(std::uint8_t blankCount) {
    // Three blanks with both settings chosen still give a pie; a fourth blank, or a setting of 0
    // from a typed text, brings the placeholder.
    const bool showPie =
        blankCount < 4 && RiskModel::getAreaSetting() != 0 && RiskModel::getGroupSetting() != 0;
    if (showPie) {
        for (QLabel* line : m_controls.placeholderLines)
            line->hide();
        m_controls.chart->show();
        m_controls.placeholder->hide();
        m_controls.printButton->setEnabled(true);
        m_controls.adviceButton->setEnabled(true);
        // The shares are matched by position: chance, diet, bacteria, susceptibility,
        // circumstances. printCase fills its shares in the same order, so a change here belongs
        // there too.
        const RiskModel::SectorShares shares{RiskModel::chanceShare(), RiskModel::dietShare(),
                                             RiskModel::bacteriaShare(), RiskModel::susceptibilityShare(),
                                             RiskModel::circumstancesShare()};
        m_controls.chart->loadValues(ChartLines::build(shares));
    } else {
        for (QLabel* line : m_controls.placeholderLines)
            line->show();
        m_controls.chart->hide();
        m_controls.placeholder->show();
        // A disabled button also ignores its shortcut, so neither command can be started from the
        // toolbar while there is no pie.
        m_controls.printButton->setEnabled(false);
        m_controls.adviceButton->setEnabled(false);
    }
}

void MainWindow::focusChart() {
    // Leaving a factor box re-applies its unchanged score, which changes nothing.
    if (m_controls.chart->isVisible()) m_controls.chart->setFocus(Qt::ShortcutFocusReason);
}

// --- toolbar and settings ---

namespace {
void (*windowsEnsurer)() = nullptr;
} // namespace

void MainWindow::setWindowsEnsurer(void (*ensure)()) {
    windowsEnsurer = ensure;
}

// Does nothing until an ensurer has been set, so the commands still test their window pointer
// after this call.
void MainWindow::ensureWindows() {
    if (windowsEnsurer != nullptr) windowsEnsurer();
}

void MainWindow::exitProgram() {
    close();
}

void MainWindow::showAbout() {
    ensureWindows();
    if (AboutBox) MessageBox::execModal(*AboutBox);
}

void MainWindow::showHelp() {
    ensureWindows();
    if (HelpBox1) MessageBox::execModal(*HelpBox1);
}

void MainWindow::showIdentCaptions(const std::array<QString, 4>& texts) {
    for (std::size_t i = 0; i < m_controls.identCaptions.size(); ++i) {
        m_controls.identCaptions[i]->setText(texts[i]);
        // These captions stand in no layout, so they have to be resized by hand or a longer text
        // would be cut off.
        m_controls.identCaptions[i]->adjustSize();
    }
}

// Resets the notes, the ten factors and the group, but leaves the area setting as the user chose
// it. Each edit whose text really changes goes through applyRow, so the chart is refreshed step by
// step and ends on the placeholder with nine blanks.
void MainWindow::newPatient() {
    CaseNotes.comments.clear();
    showIdentCaptions(Texts::IdentCaptions);
    CaseNotes.name.clear();
    CaseNotes.idNumber.clear();
    CaseNotes.date.clear();
    CaseNotes.examiner.clear();
    for (int n = 1; n <= 9; ++n)
        rowEdit(n)->setText(Blank);
    rowEdit(10)->setText(QStringLiteral("1"));
    {
        // The reset group takes effect with the next recomputation, not now.
        const QSignalBlocker quiet(m_controls.groupCombo);
        m_controls.groupCombo->setCurrentIndex(0);
    }
    // The blocked signal keeps groupChanged from running, so the model's setting has to be written
    // here to match index 0.
    RiskModel::setGroupSetting(1);
    ensureWindows();
    if (PatientIdent) PatientIdent->resetPageCounter();
}

void MainWindow::showNotes() {
    ensureWindows();
    // When the dialog does not exist or run returns false, the captions stay as they were.
    if (!PatientIdent || !PatientIdent->run(CaseNotes)) return;
    const std::array<const QString*, 4> fields = {&CaseNotes.name, &CaseNotes.idNumber, &CaseNotes.date,
                                                  &CaseNotes.examiner};
    std::array<QString, 4> shown;
    for (std::size_t i = 0; i < fields.size(); ++i)
        shown[i] = fields[i]->isEmpty() ? MainWindowTexts::EmptyIdentWords[i] : *fields[i];
    showIdentCaptions(shown);
}

void MainWindow::showAdvice() {
    ensureWindows();
    if (!Advice) return;
    // Prepared again on each opening, so the text follows the present scores and not those of an
    // earlier call.
    Advice->prepare(factorTexts(), RiskModel::chanceShare());
    MessageBox::execModal(*Advice);
}

void MainWindow::printCase() {
    ensureWindows();
    PatientCase patientCase;
    patientCase.factorTexts = factorTexts();
    patientCase.areaText = m_controls.areaCombo->currentText();
    patientCase.groupText = m_controls.groupCombo->currentText();
    patientCase.shares = {RiskModel::chanceShare(), RiskModel::dietShare(), RiskModel::bacteriaShare(),
                          RiskModel::susceptibilityShare(), RiskModel::circumstancesShare()};
    patientCase.notes = CaseNotes;
    // The interpretation window holds the text for this case from here on, whether or not it is printed.
    if (Advice) {
        Advice->prepare(patientCase.factorTexts, RiskModel::chanceShare());
        patientCase.interpretationLines = Advice->displayedLines();
    }
    runPrintCommand(this, patientCase);
}

void MainWindow::areaChanged() {
    // Index 0 becomes 1, and -1, no item selected, becomes 0 without wrapping in the unsigned
    // type.
    RiskModel::setAreaSetting(static_cast<std::uint8_t>(m_controls.areaCombo->currentIndex() + 1));
    // Row 1 has not changed; applying it again is the way to get a fresh blank count from the
    // model and refresh the chart under the new setting.
    applyFactorEntry(rowEdit(1), maximum(1), 1);
}

// Works as areaChanged does. newPatient bypasses it on purpose and stores the group itself,
// without a refresh.
void MainWindow::groupChanged() {
    RiskModel::setGroupSetting(static_cast<std::uint8_t>(m_controls.groupCombo->currentIndex() + 1));
    applyFactorEntry(rowEdit(1), maximum(1), 1);
}
