/*
 * Drives a shown spin button with simulated mouse and key events and counts the click signals it
 * raises, first for single clicks and then for a held arrow.
 */
#include "SpinButton.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(SpinButton, ArrowsAndKeysRaiseTheirClicks) {
    TSpinButton spin;
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    QSignalSpy up(&spin, &TSpinButton::UpClick);
    QSignalSpy down(&spin, &TSpinButton::DownClick);
    QTest::mouseClick(spin.UpButton(), Qt::LeftButton);
    QTest::keyClick(&spin, Qt::Key_Up);
    QTest::mouseClick(spin.DownButton(), Qt::LeftButton);
    QTest::keyClick(&spin, Qt::Key_Down);
    // Left belongs to neither arrow, so each count stays at 2: one mouse click and one key.
    QTest::keyClick(&spin, Qt::Key_Left);
    EXPECT_EQ(up.count(), 2);
    EXPECT_EQ(down.count(), 2);
    // The arrows split the control and never take the focus themselves.
    EXPECT_EQ(spin.UpButton()->geometry().united(spin.DownButton()->geometry()), spin.rect());
    EXPECT_EQ(spin.UpButton()->focusPolicy(), Qt::NoFocus);
}

TEST(SpinButton, HoldingAnArrowRepeatsItsClickUntilReleased) {
    TSpinButton spin;
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    QSignalSpy up(&spin, &TSpinButton::UpClick);
    QTest::mousePress(spin.UpButton(), Qt::LeftButton);
    // The wait ends at the third click; ten seconds is only the limit for a slow machine.
    EXPECT_TRUE(QTest::qWaitFor([&] { return up.count() >= 3; }, 10000));
    QTest::mouseRelease(spin.UpButton(), Qt::LeftButton);
    const auto released = up.count();
    // Three repeat intervals of 100 ms, long enough for a timer still running to add a click.
    QTest::qWait(300);
    EXPECT_EQ(up.count(), released);
    EXPECT_EQ(spin.UpButton()->autoRepeatDelay(), 400);
    EXPECT_EQ(spin.UpButton()->autoRepeatInterval(), 100);
}

} // namespace
