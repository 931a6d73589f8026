/*
 * Checks the window set from its first paint to its release, then the toolbar that opens its
 * dialogs. Most tests start with the set already made and look at the global window pointers and
 * the controls found by name; the splash paint test builds its own set because it has to listen
 * before anything is created. StartUp and Toolbar are two names for one fixture, so they differ
 * only in how the tests are grouped. Dialogs opened by a click are answered through a handler
 * given to MessageBox beforehand, so that handler must be in place before the click.
 */
#include "support/WindowFixture.h"

#include "support/FindControl.h"

#include "core/model/RiskModel.h"
#include "core/text/Texts.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/AdviceStoreWindow.h"
#include "gui/dialogs/HelpDialog.h"
#include "gui/dialogs/InterpretationDialog.h"
#include "gui/dialogs/NotesDialog.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/widgets/PieChart.h"
#include "print/PrintTarget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <string>
#include <utility>
#include <vector>

namespace {

using StartUp = WindowSetTest;
using Toolbar = WindowSetTest;

// Nine of the ten factors start as a single space, not an empty string, and only factor 10 holds
// "1". That gives a blank count of 9, which goes with the placeholder in the chart's place and the
// disabled commands.
TEST_F(StartUp, ChartWaitsForScoresAndOnlyFactorTenIsSet) {
    EXPECT_TRUE(placeholderShown());
    EXPECT_TRUE(commandsDisabled());
    for (int n = 1; n <= 9; ++n)
        EXPECT_EQ(text(n), " ") << n;
    EXPECT_EQ(text(10), "1");
    EXPECT_EQ(RiskModel::blankCount(), 9);
    EXPECT_EQ(RiskModel::factorInput(10), "1");
    EXPECT_EQ(RiskModel::getAreaSetting(), 1);
    EXPECT_EQ(RiskModel::getGroupSetting(), 1);
    EXPECT_EQ(control<QComboBox>("ComboBox1")->currentText(), Texts::SettingItems[0]);
    EXPECT_EQ(control<QComboBox>("ComboBox2")->currentText(), Texts::SettingItems[0]);
    EXPECT_FALSE(control<QPlainTextEdit>("Memo1")->isVisible());
    EXPECT_FALSE(control<QPlainTextEdit>("Memo2")->isVisible());
    EXPECT_EQ(form().windowTitle(), Texts::MainCaption);
    EXPECT_EQ(control<QLabel>("Label33")->text(), Texts::IdentCaptions[0]);
    EXPECT_EQ(control<QFrame>("Panel2")->width(), 235);
}

TEST_F(StartUp, EveryWindowExistsOnceAndOnlyTheMainWindowAndSplashShow) {
    const std::vector<QWidget*> dialogs = hiddenWindows();
    for (const QWidget* dialog : dialogs) {
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->isVisible());
    }
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_TRUE(SplashForm->isVisible());
}

TEST_F(StartUp, ReleaseEndsEveryWindowLastCreatedFirstAndForgetsIt) {
    // The pointers are copied here in creation order, while the globals still hold them. After the
    // release they dangle, so from then on only the names are read.
    const std::vector<std::pair<const char*, QWidget*>> created = {
        {"SplashForm", SplashForm},
        {"Form1", Form1},
        {"AboutBox", AboutBox},
        {"HelpBox1", HelpBox1},
        {"PatientIdent", PatientIdent},
        {"Dlg0020", adviceStore(AdviceText::Band::Band0020)},
        {"Advice", Advice},
        {"Dlg2040", adviceStore(AdviceText::Band::Band2040)},
        {"Dlg4060", adviceStore(AdviceText::Band::Band4060)},
        {"Dlg6080", adviceStore(AdviceText::Band::Band6080)},
        {"Dlg80100", adviceStore(AdviceText::Band::Band80100)},
        {"PrintDlg", PrintDlg}};
    std::vector<std::string> gone;
    for (const auto& [name, window] : created) {
        ASSERT_NE(window, nullptr) << name;
        // The signal comes from each window's own destruction, so the order of the entries is the
        // order of deletion. The name is copied into the lambda because the loop's binding ends
        // with each pass, while the lambda runs later, during the release.
        QObject::connect(window, &QObject::destroyed, [&gone, name = name] { gone.emplace_back(name); });
    }
    WindowSet::release();
    std::vector<std::string> expected;
    // Walking the list backwards puts PrintDlg first and SplashForm last.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
        expected.emplace_back(it->first);
    EXPECT_EQ(gone, expected);
    // Filled only after the release, so it takes the globals' new values and not the old
    // addresses.
    const QWidget* after[] = {SplashForm,
                              Form1,
                              AboutBox,
                              HelpBox1,
                              PatientIdent,
                              adviceStore(AdviceText::Band::Band0020),
                              Advice,
                              adviceStore(AdviceText::Band::Band2040),
                              adviceStore(AdviceText::Band::Band4060),
                              adviceStore(AdviceText::Band::Band6080),
                              adviceStore(AdviceText::Band::Band80100),
                              PrintDlg};
    for (const QWidget* global : after)
        EXPECT_EQ(global, nullptr);
    // Nothing of the set outlives it, not even a hint window or a combo's list.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

TEST_F(StartUp, SplashIsBorderlessOnTopAndHidesItselfAfterItsTimer) {
    SplashScreen& splash = *SplashForm;
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(splash.size(), QSize(618, 595));
    EXPECT_EQ(findControl<QLabel>(splash, "Image1")->geometry(), QRect(2, 2, 614, 591));
    QTimer* timer = findControl<QTimer>(splash, "Timer1");
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 5000);

    timer->setInterval(20); // restarts it: no need to wait the full five seconds
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 5000));
    // Hidden, not gone; the main window stays.
    EXPECT_EQ(SplashForm, &splash);
    EXPECT_TRUE(Form1->isVisible());
}

// Counts the paints of the splash that come before the main window exists.
class SplashPaints : public QObject {
public:
    int beforeMainWindow = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && SplashForm != nullptr &&
            static_cast<QWidget*>(watched)->window() == SplashForm && Form1 == nullptr)
            ++beforeMainWindow;
        return false;
    }
};

TEST(StartUpSplash, IsPaintedBeforeTheMainWindowIsMade) {
    SplashPaints paints;
    // Must come before showSplash, which runs as the argument of create; installed later, the
    // filter could miss the early paint.
    qApp->installEventFilter(&paints);
    WindowSet::create(WindowSet::showSplash());
    qApp->removeEventFilter(&paints);
    EXPECT_GT(paints.beforeMainWindow, 0);
    WindowSet::release();
}

TEST_F(StartUp, ExitEndsTheProgramWhileTheSplashIsStillUp) {
    bool splashUpAtExit = false;
    // A zero timer fires only once the event loop runs, so the click lands inside exec. Quitting
    // before exec has started would have no effect, and the loop would run until the guard.
    QTimer::singleShot(0, Form1, [&] {
        splashUpAtExit = SplashForm->isVisible();
        QTest::mouseClick(control<QToolButton>("SpeedButton1"), Qt::LeftButton);
    });
    // Only a safety net against a hang; the loop is expected to end at once.
    QTimer guard;
    guard.setSingleShot(true);
    // Exit code 1 tells a timeout apart from the ordinary end, which returns 0.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(20000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(splashUpAtExit);
    EXPECT_FALSE(Form1->isVisible());
}

TEST_F(Toolbar, ButtonsOpenTheirWindows) {
    struct Case {
        QToolButton* button;
        QDialog* window;
    };
    score("111111111b"); // the Advice button needs the pie
    const Case cases[] = {{control<QToolButton>("SpeedButton2"), AboutBox},
                          {control<QToolButton>("SpeedButton3"), HelpBox1},
                          {control<QToolButton>("SpeedButton5"), Advice}};
    for (const Case& c : cases) {
        // Reset on every pass, so a button that opens nothing leaves null here and fails, rather
        // than matching the dialog of the pass before.
        QDialog* shown = nullptr;
        MessageBox::setNextModal([&](QDialog& d) {
            shown = &d;
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(c.button, Qt::LeftButton);
        EXPECT_EQ(shown, c.window);
    }
}

TEST_F(Toolbar, PrintHandsOverTheCaseAndPreparesTheInterpretationFirst) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    setPrinterFactory([&] { return std::make_unique<PdfFileTarget>(folder.path(), QSize(4800, 6900), 600); });
    score("1111111111");
    CaseNotes.name = "Zebedeo";
    QPlainTextEdit* memo = findControl<QPlainTextEdit>(*Advice, "MemoAdvice");
    // Emptied first, so any text found when the print dialog opens was put there by this click.
    memo->clear();
    bool prepared = false;
    // Runs in place of the user's answer, before anything is printed: it notes whether the
    // interpretation is ready, picks the documents and accepts. That choice should leave exactly
    // one PDF in the folder.
    MessageBox::setNextModal([&](QDialog& d) {
        EXPECT_EQ(&d, PrintDlg);
        prepared = !memo->toPlainText().isEmpty();
        PrintDlg->chooseDocuments(true, false);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(control<QToolButton>("SpeedButton7"), Qt::LeftButton);
    // The factory refers to the local folder, so it is taken out before the assertions below can
    // leave the test early.
    setPrinterFactory({});
    EXPECT_TRUE(prepared);
    const QStringList pdfs = QDir(folder.path()).entryList({"*.pdf"});
    ASSERT_EQ(pdfs.size(), 1);
    QProcess text;
    // The dash sends the extracted text to standard output. The pdftotext tool has to be on the
    // path; if it cannot start, the wait below fails.
    text.start("pdftotext", {QDir(folder.path()).filePath(pdfs[0]), "-"});
    ASSERT_TRUE(text.waitForFinished(20000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Zebedeo"));
}

} // namespace
