#pragma once
// The whole window set, built as at start-up and shown, with every message box and modal window answered
// by the test.
#include "app/WindowSet.h"
#include "gui/desktop/MessageBox.h"
#include "gui/dialogs/SplashScreen.h"
#include "gui/mainwindow/MainWindow.h"
#include "support/FormControls.h"

#include "gui/widgets/PieChart.h"
#include <QApplication>

#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

class WindowSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::SetHeadless(true);
        MessageBox::ClearHistory();
        WindowSet::Create();
        ASSERT_NE(Form1, nullptr);
        Form1->show();
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }
    void TearDown() override {
        EXPECT_EQ(MessageBox::UnansweredCount(), 0);
        WindowSet::Release();
        MessageBox::SetHeadless(false);
    }

    static MainWindow& Form() { return *Form1; }
    static QString Text(int n) { return MaskEdit(n)->text(); }
    static bool PieVisible() { return Control<PieChart>("PieFlytt1")->isVisible(); }
    static bool PlaceholderVisible() { return Control<QFrame>("Panel7")->isVisible(); }
    static bool PieShown() { return PieVisible() && !PlaceholderVisible(); }
    static bool PlaceholderShown() { return !PieVisible() && PlaceholderVisible(); }
    static bool Enabled(const char* button) { return Control<QToolButton>(button)->isEnabled(); }
    static bool CommandsEnabled() { return Enabled("SpeedButton5") && Enabled("SpeedButton7"); }
    static bool CommandsDisabled() { return !Enabled("SpeedButton5") && !Enabled("SpeedButton7"); }
    // Sets factor texts as a score list: one character per factor, 'b' for a blank.
    static void Score(const char* scores) {
        for (int n = 1; n <= 10; ++n) {
            const char c = scores[n - 1];
            MaskEdit(n)->setText(c == 'b' ? QStringLiteral(" ") : QString(QLatin1Char(c)));
        }
    }
};
