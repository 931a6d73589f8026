#include "gui/mainwindow/MainWindow.h"

#include "core/chart/ChartLines.h"
#include "core/chart/MainWindowGeometry.h"
#include "core/chart/SectorColours.h"
#include "core/model/RiskModel.h"
#include "core/text/Fonts.h"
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

#include <charconv>
#include <optional>
#include <string>
#include <utility>

MainWindow* Form1 = nullptr;
PatientNotes CaseNotes;

namespace G = MainWindowGeometry;

namespace {

const QColor NoteColour(255, 255, 128);

// What the identification labels show for a field left empty in the notes dialog.
const std::array<QString, 4> EmptyNoteWords = {QStringLiteral("Name"), QStringLiteral("Ident.No."),
                                               QStringLiteral("Date"), QStringLiteral("Examiner")};

// The whole text as a decimal whole number, or nothing.
std::optional<int> toInt(const QString& text) {
    const std::string s = text.toStdString();
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

const QString Blank = QStringLiteral(" ");

// A typed text is no item: the combo shows it with no item selected, which the setting reads as 0.
void deselectKeepingText(QComboBox* combo) {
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
    void (MainWindow::*up)();
    void (MainWindow::*down)();
    void (MainWindow::*changeExit)();
};
constexpr std::array<RowHandlers, 10> Rows = {{
    {&MainWindow::spinButton1UpClick, &MainWindow::spinButton1DownClick, &MainWindow::maskEdit1ChangeExit},
    {&MainWindow::spinButton2UpClick, &MainWindow::spinButton2DownClick, &MainWindow::maskEdit2ChangeExit},
    {&MainWindow::spinButton3UpClick, &MainWindow::spinButton3DownClick, &MainWindow::maskEdit3ChangeExit},
    {&MainWindow::spinButton4UpClick, &MainWindow::spinButton4DownClick, &MainWindow::maskEdit4ChangeExit},
    {&MainWindow::spinButton5UpClick, &MainWindow::spinButton5DownClick, &MainWindow::maskEdit5ChangeExit},
    {&MainWindow::spinButton6UpClick, &MainWindow::spinButton6DownClick, &MainWindow::maskEdit6ChangeExit},
    {&MainWindow::spinButton7UpClick, &MainWindow::spinButton7DownClick, &MainWindow::maskEdit7ChangeExit},
    {&MainWindow::spinButton8UpClick, &MainWindow::spinButton8DownClick, &MainWindow::maskEdit8ChangeExit},
    {&MainWindow::spinButton9UpClick, &MainWindow::spinButton9DownClick, &MainWindow::maskEdit9ChangeExit},
    {&MainWindow::spinButton10UpClick, &MainWindow::spinButton10DownClick, &MainWindow::maskEdit10ChangeExit},
}};

const std::array<std::pair<const char*, void (MainWindow::*)()>, 7> Commands = {{
    {"SpeedButton1", &MainWindow::speedButton1Click},
    {"SpeedButton4", &MainWindow::speedButton4Click},
    {"SpeedButton2", &MainWindow::speedButton2Click},
    {"SpeedButton3", &MainWindow::speedButton3Click},
    {"SpeedButton8", &MainWindow::speedButton8Click},
    {"SpeedButton5", &MainWindow::speedButton5Click},
    {"SpeedButton7", &MainWindow::speedButton7Click},
}};

std::uint8_t maximum(int factor) {
    return RiskModel::FactorMaximum[static_cast<std::size_t>(factor)];
}

template <class T> T* findControl(const MainWindowTable::Widgets& controls, const QString& name) {
    T* control = qobject_cast<T*>(controls.value(name));
    Q_ASSERT_X(control != nullptr, "MainWindow", qPrintable(name));
    return control;
}

template <class T, std::size_t N>
void findNumbered(std::array<T*, N>& into, const MainWindowTable::Widgets& controls, const char* stem,
                  int first) {
    for (std::size_t i = 0; i < N; ++i)
        into[i] =
            findControl<T>(controls, QLatin1String(stem) + QString::number(first + static_cast<int>(i)));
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
    const MainWindowTable::Widgets controls = MainWindowTable::build(client);

    findNumbered(m_maskEdits, controls, "MaskEdit", 1);
    findNumbered(m_placeholder, controls, "Label", 28);
    findNumbered(m_identCaptions, controls, "Label", 33);
    findNumbered(m_pennedSwatches, controls, "Shape", 1);
    m_comboBox1 = findControl<QComboBox>(controls, QStringLiteral("ComboBox1"));
    m_comboBox2 = findControl<QComboBox>(controls, QStringLiteral("ComboBox2"));
    m_speedButton5 = findControl<QToolButton>(controls, QStringLiteral("SpeedButton5"));
    m_speedButton7 = findControl<QToolButton>(controls, QStringLiteral("SpeedButton7"));
    m_panel2 = findControl<QFrame>(controls, QStringLiteral("Panel2"));
    m_panel4 = findControl<QFrame>(controls, QStringLiteral("Panel4"));
    m_panel6 = findControl<QFrame>(controls, QStringLiteral("Panel6"));
    m_panel7 = findControl<QFrame>(controls, QStringLiteral("Panel7"));
    m_pieFlytt1 = findControl<PieChart>(controls, QStringLiteral("PieFlytt1"));
    m_memo1 = findControl<QPlainTextEdit>(controls, QStringLiteral("Memo1"));
    m_memo2 = findControl<QPlainTextEdit>(controls, QStringLiteral("Memo2"));

    for (const auto& [name, handler] : Commands)
        connect(findControl<QToolButton>(controls, QLatin1String(name)), &QToolButton::clicked, this,
                handler);
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        m_maskEdits[i]->installEventFilter(this);
        connect(m_maskEdits[i], &QLineEdit::textChanged, this, Rows[i].changeExit);
        auto* spin = findControl<SpinButton>(controls, QStringLiteral("SpinButton%1").arg(i + 1));
        connect(spin, &SpinButton::upClick, this, Rows[i].up);
        connect(spin, &SpinButton::downClick, this, Rows[i].down);
    }
    m_panel4->installEventFilter(this);
    connect(new QShortcut(MainWindowTable::chartKey(), this), &QShortcut::activated, this,
            &MainWindow::focusChart);

    m_mbHint1 = new HintManager(this);
    m_mbHint1->setObjectName(QStringLiteral("MBHint1"));
    MainWindowTable::giveHints(controls);
    MainWindowTable::describeForScreenReaders(controls);
    resize(G::DesignWidth, G::DesignHeight);
    layout()->activate();
    client->layout()->activate();
    formCreate();
}

MainWindow::~MainWindow() {
    // The children go after this body has run: no hint change or focus change may reach a handler then.
    disconnect(m_mbHint1, nullptr, this, nullptr);
    for (QLineEdit* edit : m_maskEdits)
        edit->removeEventFilter(this);
    m_panel4->removeEventFilter(this);
    if (Form1 == this) Form1 = nullptr;
}

void MainWindow::formCreate() {
    RiskModel::setAreaSetting(1);
    RiskModel::setGroupSetting(1);
    CaseNotes.comments.clear();
    // The combos' change events are wired only now: the settings are already in the model.
    m_comboBox1->setCurrentIndex(0);
    m_comboBox2->setCurrentIndex(0);
    for (QComboBox* combo : {m_comboBox2, m_comboBox1})
        connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo] { deselectKeepingText(combo); });
    connect(m_comboBox2, &QComboBox::currentIndexChanged, this, &MainWindow::comboBox2Change);
    connect(m_comboBox2->lineEdit(), &QLineEdit::textEdited, this, &MainWindow::comboBox2Change);
    connect(m_comboBox1, &QComboBox::currentIndexChanged, this, &MainWindow::comboBox1Change);
    connect(m_comboBox1->lineEdit(), &QLineEdit::textEdited, this, &MainWindow::comboBox1Change);
    // Factor 10 is the one edit that does not start blank; this brings the model in line.
    applyFactorEntry(rowEdit(10), maximum(10), 10);
    // Replaced as soon as the maximized window gives the chart area its size.
    placeChartArea(ChartLayout::firstPlacement(chartMeasures()));
    m_panel2->setFixedWidth(G::FactorPanelWidth);
    connect(m_mbHint1, &HintManager::hintChanged, this, &MainWindow::displayHint);
    HintManager::setHintColour(NoteColour);
    m_memo1->hide();
    m_memo2->hide();
    // The pens cover the swatches' design brushes.
    for (std::size_t i = 0; i < m_pennedSwatches.size(); ++i)
        m_pennedSwatches[i]->setPen(QColor(SectorColours::InShareOrder[i]), 12);
    // The keyboard starts where the tab order does, away from the settings.
    rowEdit(1)->setFocus(Qt::OtherFocusReason);
}

// --- layout and hints ---

ChartLayout::Measures MainWindow::chartMeasures() const {
    ChartLayout::Measures m;
    m.chartWidth = m_panel4->width();
    m.chartHeight = m_panel4->height();
    m.legendWidth = m_panel6->width();
    m.legendHeight = m_panel6->height();
    m.placeholderWidth = m_panel7->width();
    m.placeholderHeight = m_panel7->height();
    m.chartLeft = m_panel4->x();
    m.windowHeight = frameGeometry().height();
    m.memo2Height = m_memo2->height();
    const QScreen* display = screen();
    m.screenWidth = display ? display->geometry().width() : 0;
    return m;
}

void MainWindow::placeChartArea(const ChartLayout::Places& places) {
    m_panel6->move(G::LegendLeft, places.legendTop);
    m_pieFlytt1->setGeometry(places.pieLeft, places.pieTop, places.pieSide, places.pieSide);
    m_panel7->move(places.placeholderLeft, places.placeholderTop);
    m_memo1->move(places.memo1Left, places.memo1Top);
    m_memo2->move(G::Memo2Left, places.memo2Top);
}

void MainWindow::panel4Resize() {
    placeChartArea(ChartLayout::layoutChartArea(chartMeasures()));
}

void MainWindow::displayHint(const QString& hint) {
    const QString& green = Texts::Legend[0].entryHint;
    const QString& yellow = Texts::Legend[4].entryHint;
    m_memo1->setVisible(!hint.isEmpty() && hint == green);
    m_memo2->setVisible(!hint.isEmpty() && hint == yellow);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_panel4 && event->type() == QEvent::Resize) {
        panel4Resize();
    } else if (event->type() == QEvent::KeyPress) {
        // A click on an arrow leaves the focus in the edit; Up and Down there step the row as the arrows do.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            for (std::size_t i = 0; i < m_maskEdits.size(); ++i) {
                if (watched != m_maskEdits[i]) continue;
                (this->*(key == Qt::Key_Up ? Rows[i].up : Rows[i].down))();
                return true;
            }
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the edit for another control; the window losing activation (a message box, another
        // window) is no exit, or a message about a bad text would raise itself again.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (std::size_t i = 0; i < m_maskEdits.size(); ++i)
                if (watched == m_maskEdits[i]) (this->*Rows[i].changeExit)();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- factor entry ---

std::array<QString, 10> MainWindow::factorTexts() const {
    std::array<QString, 10> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = m_maskEdits[i]->text();
    return texts;
}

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
            edit->setFocus();
            return;
        }
    }
    paintPie(RiskModel::updateFactor(factor, text.toStdString()));
}

void MainWindow::stepFactorUp(QLineEdit* edit, std::uint8_t maximum) {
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

void MainWindow::stepFactorDown(QLineEdit* edit) {
    edit->setFocus();
    const std::optional<int> value = toInt(edit->text());
    if (value && *value > 0)
        edit->setText(QString::number(*value - 1));
    else
        edit->setText(Blank);
}

QLineEdit* MainWindow::rowEdit(int n) const {
    return m_maskEdits[static_cast<std::size_t>(n - 1)];
}

void MainWindow::stepRowUp(int n) {
    stepFactorUp(rowEdit(n), maximum(n));
}

void MainWindow::stepRowDown(int n) {
    stepFactorDown(rowEdit(n));
}

void MainWindow::applyRow(int n) {
    applyFactorEntry(rowEdit(n), maximum(n), static_cast<std::uint8_t>(n));
}

// --- chart refresh ---

void MainWindow::paintPie(std::uint8_t blankCount) {
    const bool showPie =
        blankCount < 4 && RiskModel::getAreaSetting() != 0 && RiskModel::getGroupSetting() != 0;
    if (showPie) {
        for (QLabel* line : m_placeholder)
            line->hide();
        m_pieFlytt1->show();
        m_panel7->hide();
        m_speedButton7->setEnabled(true);
        m_speedButton5->setEnabled(true);
        const RiskModel::SectorShares shares{RiskModel::chanceShare(), RiskModel::dietShare(),
                                             RiskModel::bacteriaShare(), RiskModel::susceptibilityShare(),
                                             RiskModel::circumstancesShare()};
        m_pieFlytt1->loadValues(ChartLines::build(shares));
    } else {
        for (QLabel* line : m_placeholder)
            line->show();
        m_pieFlytt1->hide();
        m_panel7->show();
        m_speedButton7->setEnabled(false);
        m_speedButton5->setEnabled(false);
    }
}

void MainWindow::focusChart() {
    // Leaving a factor box re-applies its unchanged score, which changes nothing.
    if (m_pieFlytt1->isVisible()) m_pieFlytt1->setFocus(Qt::ShortcutFocusReason);
}

// --- toolbar and settings ---

void MainWindow::speedButton1Click() {
    close();
}

void MainWindow::speedButton2Click() {
    if (AboutBox) MessageBox::execModal(*AboutBox);
}

void MainWindow::speedButton3Click() {
    if (HelpBox1) MessageBox::execModal(*HelpBox1);
}

void MainWindow::showIdentCaptions(const std::array<QString, 4>& texts) {
    for (std::size_t i = 0; i < m_identCaptions.size(); ++i) {
        m_identCaptions[i]->setText(texts[i]);
        m_identCaptions[i]->adjustSize();
    }
}

void MainWindow::speedButton4Click() {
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
        const QSignalBlocker quiet(m_comboBox1);
        m_comboBox1->setCurrentIndex(0);
    }
    RiskModel::setGroupSetting(1);
    if (PatientIdent) PatientIdent->resetPageCounter();
}

void MainWindow::speedButton8Click() {
    if (!PatientIdent || !PatientIdent->run(CaseNotes)) return;
    const std::array<const QString*, 4> fields = {&CaseNotes.name, &CaseNotes.idNumber, &CaseNotes.date,
                                                  &CaseNotes.examiner};
    std::array<QString, 4> shown;
    for (std::size_t i = 0; i < fields.size(); ++i)
        shown[i] = fields[i]->isEmpty() ? EmptyNoteWords[i] : *fields[i];
    showIdentCaptions(shown);
}

void MainWindow::speedButton5Click() {
    if (!Advice) return;
    Advice->prepare(factorTexts(), RiskModel::chanceShare());
    MessageBox::execModal(*Advice);
}

void MainWindow::speedButton7Click() {
    PatientCase patientCase;
    patientCase.factorTexts = factorTexts();
    patientCase.areaText = m_comboBox2->currentText();
    patientCase.groupText = m_comboBox1->currentText();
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

void MainWindow::comboBox2Change() {
    RiskModel::setAreaSetting(static_cast<std::uint8_t>(m_comboBox2->currentIndex() + 1));
    applyFactorEntry(rowEdit(1), maximum(1), 1);
}

void MainWindow::comboBox1Change() {
    RiskModel::setGroupSetting(static_cast<std::uint8_t>(m_comboBox1->currentIndex() + 1));
    applyFactorEntry(rowEdit(1), maximum(1), 1);
}
