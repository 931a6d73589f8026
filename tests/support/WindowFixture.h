#pragma once
// The whole window set, built as at start-up and shown, with every message box and modal window answered
// by the test.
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
#include "support/FindControl.h"

#include "gui/widgets/PieChart.h"
#include <QApplication>

#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <vector>

// The windows nobody sees at start, in the order the window set makes them; nullptr before it has.
inline std::vector<QWidget*> hiddenWindows() {
    return {AboutBox,
            HelpBox1,
            PatientIdent,
            adviceStore(AdviceText::Band::Band0020),
            Advice,
            adviceStore(AdviceText::Band::Band2040),
            adviceStore(AdviceText::Band::Band4060),
            adviceStore(AdviceText::Band::Band6080),
            adviceStore(AdviceText::Band::Band80100),
            PrintDlg};
}

class WindowSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::setHeadless(true);
        MessageBox::clearHistory();
        WindowSet::create(WindowSet::showSplash());
        WindowSet::ensureWindows();
        ASSERT_NE(Form1, nullptr);
        Form1->show();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
    void TearDown() override {
        EXPECT_EQ(MessageBox::unansweredCount(), 0);
        WindowSet::release();
        MessageBox::setHeadless(false);
    }

    static MainWindow& form() { return *Form1; }
    static QString text(int n) { return maskEdit(n)->text(); }
    static bool pieVisible() { return control<PieChart>("PieFlytt1")->isVisible(); }
    static bool placeholderVisible() { return control<QFrame>("Panel7")->isVisible(); }
    static bool pieShown() { return pieVisible() && !placeholderVisible(); }
    static bool placeholderShown() { return !pieVisible() && placeholderVisible(); }
    static bool enabled(const char* button) { return control<QToolButton>(button)->isEnabled(); }
    static bool commandsEnabled() { return enabled("SpeedButton5") && enabled("SpeedButton7"); }
    static bool commandsDisabled() { return !enabled("SpeedButton5") && !enabled("SpeedButton7"); }
    // Sets factor texts as a score list: one character per factor, 'b' for a blank.
    static void score(const char* scores) {
        for (int n = 1; n <= 10; ++n) {
            const char c = scores[n - 1];
            maskEdit(n)->setText(c == 'b' ? QStringLiteral(" ") : QString(QLatin1Char(c)));
        }
    }
};
