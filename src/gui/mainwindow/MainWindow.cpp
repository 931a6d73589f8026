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
std::optional<int> ToInt(const QString& text) {
    const std::string s = text.toStdString();
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

const QString Blank = QStringLiteral(" ");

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
    void (MainWindow::*up)();
    void (MainWindow::*down)();
    void (MainWindow::*changeExit)();
};
constexpr std::array<RowHandlers, 10> Rows = {{
    {&MainWindow::SpinButton1UpClick, &MainWindow::SpinButton1DownClick, &MainWindow::MaskEdit1Change_Exit},
    {&MainWindow::SpinButton2UpClick, &MainWindow::SpinButton2DownClick, &MainWindow::MaskEdit2Change_Exit},
    {&MainWindow::SpinButton3UpClick, &MainWindow::SpinButton3DownClick, &MainWindow::MaskEdit3Change_Exit},
    {&MainWindow::SpinButton4UpClick, &MainWindow::SpinButton4DownClick, &MainWindow::MaskEdit4Change_Exit},
    {&MainWindow::SpinButton5UpClick, &MainWindow::SpinButton5DownClick, &MainWindow::MaskEdit5Change_Exit},
    {&MainWindow::SpinButton6UpClick, &MainWindow::SpinButton6DownClick, &MainWindow::MaskEdit6Change_Exit},
    {&MainWindow::SpinButton7UpClick, &MainWindow::SpinButton7DownClick, &MainWindow::MaskEdit7Change_Exit},
    {&MainWindow::SpinButton8UpClick, &MainWindow::SpinButton8DownClick, &MainWindow::MaskEdit8Change_Exit},
    {&MainWindow::SpinButton9UpClick, &MainWindow::SpinButton9DownClick, &MainWindow::MaskEdit9Change_Exit},
    {&MainWindow::SpinButton10UpClick, &MainWindow::SpinButton10DownClick,
     &MainWindow::MaskEdit10Change_Exit},
}};

const std::array<std::pair<const char*, void (MainWindow::*)()>, 7> Commands = {{
    {"SpeedButton1", &MainWindow::SpeedButton1Click},
    {"SpeedButton4", &MainWindow::SpeedButton4Click},
    {"SpeedButton2", &MainWindow::SpeedButton2Click},
    {"SpeedButton3", &MainWindow::SpeedButton3Click},
    {"SpeedButton8", &MainWindow::SpeedButton8Click},
    {"SpeedButton5", &MainWindow::SpeedButton5Click},
    {"SpeedButton7", &MainWindow::SpeedButton7Click},
}};

std::uint8_t Maximum(int factor) {
    return RiskModel::FactorMaximum[static_cast<std::size_t>(factor)];
}

template <class T> T* Find(const MainWindowTable::Widgets& controls, const QString& name) {
    T* control = qobject_cast<T*>(controls.value(name));
    Q_ASSERT_X(control != nullptr, "MainWindow", qPrintable(name));
    return control;
}

template <class T, std::size_t N>
void FindNumbered(std::array<T*, N>& into, const MainWindowTable::Widgets& controls, const char* stem,
                  int first) {
    for (std::size_t i = 0; i < N; ++i)
        into[i] = Find<T>(controls, QLatin1String(stem) + QString::number(first + static_cast<int>(i)));
}

} // namespace

// --- construction ---

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(Texts::MainCaption);
    setFont(Fonts::SansPixels(16));
    WidgetAccessible::InstallFactory();
    auto* client = new QWidget(this);
    setCentralWidget(client);
    const MainWindowTable::Widgets controls = MainWindowTable::Build(client);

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
    PieFlytt1 = Find<PieChart>(controls, QStringLiteral("PieFlytt1"));
    Memo1 = Find<QPlainTextEdit>(controls, QStringLiteral("Memo1"));
    Memo2 = Find<QPlainTextEdit>(controls, QStringLiteral("Memo2"));

    for (const auto& [name, handler] : Commands)
        connect(Find<QToolButton>(controls, QLatin1String(name)), &QToolButton::clicked, this, handler);
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        MaskEdits[i]->installEventFilter(this);
        connect(MaskEdits[i], &QLineEdit::textChanged, this, Rows[i].changeExit);
        auto* spin = Find<SpinButton>(controls, QStringLiteral("SpinButton%1").arg(i + 1));
        connect(spin, &SpinButton::UpClick, this, Rows[i].up);
        connect(spin, &SpinButton::DownClick, this, Rows[i].down);
    }
    Panel4->installEventFilter(this);
    connect(new QShortcut(MainWindowTable::ChartKey(), this), &QShortcut::activated, this,
            &MainWindow::FocusChart);

    MBHint1 = new HintManager(this);
    MBHint1->setObjectName(QStringLiteral("MBHint1"));
    MainWindowTable::GiveHints(controls);
    MainWindowTable::DescribeForScreenReaders(controls);
    resize(G::DesignWidth, G::DesignHeight);
    layout()->activate();
    client->layout()->activate();
    FormCreate();
}

MainWindow::~MainWindow() {
    // The children go after this body has run: no hint change or focus change may reach a handler then.
    disconnect(MBHint1, nullptr, this, nullptr);
    for (QLineEdit* edit : MaskEdits)
        edit->removeEventFilter(this);
    Panel4->removeEventFilter(this);
    if (Form1 == this) Form1 = nullptr;
}

void MainWindow::FormCreate() {
    RiskModel::SetAreaSetting(1);
    RiskModel::SetGroupSetting(1);
    CaseNotes.Comments.clear();
    // The combos' change events are wired only now: the settings are already in the model.
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    for (QComboBox* combo : {ComboBox2, ComboBox1})
        connect(combo->lineEdit(), &QLineEdit::textEdited, combo, [combo] { DeselectKeepingText(combo); });
    connect(ComboBox2, &QComboBox::currentIndexChanged, this, &MainWindow::ComboBox2Change);
    connect(ComboBox2->lineEdit(), &QLineEdit::textEdited, this, &MainWindow::ComboBox2Change);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &MainWindow::ComboBox1Change);
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, &MainWindow::ComboBox1Change);
    // Factor 10 is the one edit that does not start blank; this brings the model in line.
    ApplyFactorEntry(RowEdit(10), Maximum(10), 10);
    // Replaced as soon as the maximized window gives the chart area its size.
    PlaceChartArea(ChartLayout::FirstPlacement(ChartMeasures()));
    Panel2->setFixedWidth(G::FactorPanelWidth);
    connect(MBHint1, &HintManager::HintChanged, this, &MainWindow::DisplayHint);
    HintManager::SetHintColour(NoteColour);
    Memo1->hide();
    Memo2->hide();
    // The pens cover the swatches' design brushes.
    for (std::size_t i = 0; i < PennedSwatches.size(); ++i)
        PennedSwatches[i]->SetPen(QColor(SectorColours::InShareOrder[i]), 12);
    // The keyboard starts where the tab order does, away from the settings.
    RowEdit(1)->setFocus(Qt::OtherFocusReason);
}

// --- layout and hints ---

ChartLayout::Measures MainWindow::ChartMeasures() const {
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

void MainWindow::PlaceChartArea(const ChartLayout::Places& places) {
    Panel6->move(G::LegendLeft, places.legendTop);
    PieFlytt1->setGeometry(places.pieLeft, places.pieTop, places.pieSide, places.pieSide);
    Panel7->move(places.placeholderLeft, places.placeholderTop);
    Memo1->move(places.memo1Left, places.memo1Top);
    Memo2->move(G::Memo2Left, places.memo2Top);
}

void MainWindow::Panel4Resize() {
    PlaceChartArea(ChartLayout::LayoutChartArea(ChartMeasures()));
}

void MainWindow::DisplayHint(const QString& hint) {
    const QString& green = Texts::Legend[0].entryHint;
    const QString& yellow = Texts::Legend[4].entryHint;
    Memo1->setVisible(!hint.isEmpty() && hint == green);
    Memo2->setVisible(!hint.isEmpty() && hint == yellow);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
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
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            for (std::size_t i = 0; i < MaskEdits.size(); ++i)
                if (watched == MaskEdits[i]) (this->*Rows[i].changeExit)();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// --- factor entry ---

std::array<QString, 10> MainWindow::FactorTexts() const {
    std::array<QString, 10> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = MaskEdits[i]->text();
    return texts;
}

void MainWindow::ApplyFactorEntry(QLineEdit* edit, std::uint8_t maximum, std::uint8_t factor) {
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

void MainWindow::StepFactorUp(QLineEdit* edit, std::uint8_t maximum) {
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

void MainWindow::StepFactorDown(QLineEdit* edit) {
    edit->setFocus();
    const std::optional<int> value = ToInt(edit->text());
    if (value && *value > 0)
        edit->setText(QString::number(*value - 1));
    else
        edit->setText(Blank);
}

QLineEdit* MainWindow::RowEdit(int n) const {
    return MaskEdits[static_cast<std::size_t>(n - 1)];
}

void MainWindow::StepRowUp(int n) {
    StepFactorUp(RowEdit(n), Maximum(n));
}

void MainWindow::StepRowDown(int n) {
    StepFactorDown(RowEdit(n));
}

void MainWindow::ApplyRow(int n) {
    ApplyFactorEntry(RowEdit(n), Maximum(n), static_cast<std::uint8_t>(n));
}

// --- chart refresh ---

void MainWindow::PaintPie(std::uint8_t blankCount) {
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

void MainWindow::FocusChart() {
    // Leaving a factor box re-applies its unchanged score, which changes nothing.
    if (PieFlytt1->isVisible()) PieFlytt1->setFocus(Qt::ShortcutFocusReason);
}

// --- toolbar and settings ---

void MainWindow::SpeedButton1Click() {
    close();
}

void MainWindow::SpeedButton2Click() {
    if (AboutBox) MessageBox::ExecModal(*AboutBox);
}

void MainWindow::SpeedButton3Click() {
    if (HelpBox1) MessageBox::ExecModal(*HelpBox1);
}

void MainWindow::ShowIdentCaptions(const std::array<QString, 4>& texts) {
    for (std::size_t i = 0; i < IdentCaptions.size(); ++i) {
        IdentCaptions[i]->setText(texts[i]);
        IdentCaptions[i]->adjustSize();
    }
}

void MainWindow::SpeedButton4Click() {
    CaseNotes.Comments.clear();
    ShowIdentCaptions(Texts::IdentCaptions);
    CaseNotes.Name.clear();
    CaseNotes.IdNumber.clear();
    CaseNotes.Date.clear();
    CaseNotes.Examiner.clear();
    for (int n = 1; n <= 9; ++n)
        RowEdit(n)->setText(Blank);
    RowEdit(10)->setText(QStringLiteral("1"));
    {
        // The reset group takes effect with the next recomputation, not now.
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->setCurrentIndex(0);
    }
    RiskModel::SetGroupSetting(1);
    if (PatientIdent) PatientIdent->ResetPageCounter();
}

void MainWindow::SpeedButton8Click() {
    if (!PatientIdent || !PatientIdent->Run(CaseNotes)) return;
    const std::array<const QString*, 4> fields = {&CaseNotes.Name, &CaseNotes.IdNumber, &CaseNotes.Date,
                                                  &CaseNotes.Examiner};
    std::array<QString, 4> shown;
    for (std::size_t i = 0; i < fields.size(); ++i)
        shown[i] = fields[i]->isEmpty() ? EmptyNoteWords[i] : *fields[i];
    ShowIdentCaptions(shown);
}

void MainWindow::SpeedButton5Click() {
    if (!Advice) return;
    Advice->Prepare(FactorTexts(), RiskModel::ChanceShare());
    MessageBox::ExecModal(*Advice);
}

void MainWindow::SpeedButton7Click() {
    PatientCase patientCase;
    patientCase.factorTexts = FactorTexts();
    patientCase.areaText = ComboBox2->currentText();
    patientCase.groupText = ComboBox1->currentText();
    patientCase.shares = {RiskModel::ChanceShare(), RiskModel::DietShare(), RiskModel::BacteriaShare(),
                          RiskModel::SusceptibilityShare(), RiskModel::CircumstancesShare()};
    patientCase.notes = CaseNotes;
    // The interpretation window holds the text for this case from here on, whether or not it is printed.
    if (Advice) {
        Advice->Prepare(patientCase.factorTexts, RiskModel::ChanceShare());
        patientCase.interpretationLines = Advice->DisplayedLines();
    }
    RunPrintCommand(this, patientCase);
}

void MainWindow::ComboBox2Change() {
    RiskModel::SetAreaSetting(static_cast<std::uint8_t>(ComboBox2->currentIndex() + 1));
    ApplyFactorEntry(RowEdit(1), Maximum(1), 1);
}

void MainWindow::ComboBox1Change() {
    RiskModel::SetGroupSetting(static_cast<std::uint8_t>(ComboBox1->currentIndex() + 1));
    ApplyFactorEntry(RowEdit(1), Maximum(1), 1);
}
