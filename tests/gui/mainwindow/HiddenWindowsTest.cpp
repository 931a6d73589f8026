// The windows nobody sees at start come after the main window's first frame, yet no command finds one
// missing, and they are made in the set's order.
#include "app/WindowSet.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/AdviceStoreWindow.h"
#include "gui/dialogs/HelpDialog.h"
#include "gui/dialogs/InterpretationDialog.h"
#include "gui/dialogs/NotesDialog.h"
#include "gui/dialogs/PrintOptionsDialog.h"
#include "gui/dialogs/SplashScreen.h"
#include "gui/mainwindow/MainWindow.h"
#include "print/PrintTarget.h"
#include "print/PrinterList.h"
#include "support/FindControl.h"
#include "support/WindowFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool noneExists() {
    for (const QWidget* window : hiddenWindows())
        if (window != nullptr) return false;
    return true;
}

bool allExist() {
    for (const QWidget* window : hiddenWindows())
        if (window == nullptr) return false;
    return true;
}

// Nothing but the set itself, never shown or painted unless the test does it.
class HiddenWindows : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::setHeadless(true);
        MessageBox::clearHistory();
    }
    void TearDown() override {
        WindowSet::release();
        setPrinterFactory({});
        setQueueStateLister({});
        MessageBox::setHeadless(false);
    }
};

// Records the top-level windows of the set in the order Qt first hears of them: every new widget posts
// itself a polish request from its constructor, and posted events keep their order.
class CreationOrder : public QObject {
public:
    std::vector<std::string> names;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PolishRequest && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow() && !watched->objectName().isEmpty())
            names.push_back(watched->objectName().toStdString());
        return false;
    }
};

class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted = true;
        return false;
    }
};

TEST_F(HiddenWindows, EveryCommandFindsItsWindowBeforeTheFirstPaint) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    setQueueStateLister([] { return readyQueues({QStringLiteral("Consulta")}); });
    setPrinterFactory([&] { return std::make_unique<PdfFileTarget>(folder.path(), QSize(4800, 6900), 600); });
    using Global = QWidget* (*)();
    struct Case {
        const char* button;
        Global opens; // the window the command shows; null for a command that only reads one
        Global reads;
    };
    const Global about = []() -> QWidget* { return AboutBox; };
    const Global help = []() -> QWidget* { return HelpBox1; };
    const Global notes = []() -> QWidget* { return PatientIdent; };
    const Global advice = []() -> QWidget* { return Advice; };
    const Global print = []() -> QWidget* { return PrintDlg; };
    const Case cases[] = {{"SpeedButton2", about, nullptr}, {"SpeedButton3", help, nullptr},
                          {"SpeedButton8", notes, nullptr}, {"SpeedButton5", advice, advice},
                          {"SpeedButton7", print, advice},  {"SpeedButton4", nullptr, notes}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        WindowSet::create(WindowSet::showSplash());
        ASSERT_TRUE(noneExists());
        // The pie, which Advice and Print need, from scores typed before anything was painted.
        for (int n = 1; n <= 10; ++n)
            findControl<QLineEdit>(*Form1, QStringLiteral("MaskEdit%1").arg(n))->setText(QStringLiteral("1"));
        QDialog* shown = nullptr;
        MessageBox::setNextModal([&](QDialog& d) {
            shown = &d;
            return int(QDialog::Rejected);
        });
        findControl<QToolButton>(*Form1, QString::fromLatin1(c.button))->click();
        if (c.opens != nullptr) {
            ASSERT_NE(c.opens(), nullptr);
            EXPECT_EQ(shown, c.opens());
        } else {
            EXPECT_EQ(shown, nullptr);
            MessageBox::setNextModal({});
        }
        ASSERT_TRUE(allExist());
        // The interpretation is put together from the advice stores, which must have been there.
        if (c.reads == advice) {
            EXPECT_FALSE(
                findControl<QPlainTextEdit>(*Advice, QStringLiteral("MemoAdvice"))->toPlainText().isEmpty());
        }
        WindowSet::release();
    }
}

TEST_F(HiddenWindows, FollowTheFirstPaintInTheSetsOrder) {
    CreationOrder order;
    qApp->installEventFilter(&order);
    WindowSet::create(WindowSet::showSplash());
    EXPECT_TRUE(noneExists());
    FirstPaint paint;
    Form1->installEventFilter(&paint);
    Form1->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return paint.painted; }, 20000));
    // The turn of the event loop after that frame.
    QCoreApplication::processEvents();
    EXPECT_TRUE(allExist());
    // Made once: a command later changes nothing.
    const std::vector<QWidget*> made = hiddenWindows();
    WindowSet::ensureWindows();
    EXPECT_EQ(hiddenWindows(), made);
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&order);
    const std::vector<std::string> expected = {"SplashForm",   "Form1",   "AboutBox", "HelpBox1",
                                               "PatientIdent", "Dlg0020", "Advice",   "Dlg2040",
                                               "Dlg4060",      "Dlg6080", "Dlg80100", "PrintDlg"};
    EXPECT_EQ(order.names, expected);
    Form1->removeEventFilter(&paint);
}

} // namespace
