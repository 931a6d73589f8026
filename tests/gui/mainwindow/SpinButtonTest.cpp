/*
 * Sends synthetic mouse and key events to a stand-alone SpinButton and counts its upClick and
 * downClick signals with QSignalSpy. The cases settle which inputs step, at what moment of a press
 * the step comes, how a held arrow repeats, and what is painted while the control has the focus.
 * Each case builds its own widget and waits until its window is exposed or active before it sends
 * input or reads pixels.
 */
#include "gui/widgets/SpinButton.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(SpinButton, ArrowsAndKeysRaiseTheirClicks) {
    SpinButton spin;
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    QSignalSpy up(&spin, &SpinButton::upClick);
    QSignalSpy down(&spin, &SpinButton::downClick);
    QTest::mouseClick(spin.upButton(), Qt::LeftButton);
    QTest::keyClick(&spin, Qt::Key_Up);
    QTest::mouseClick(spin.downButton(), Qt::LeftButton);
    QTest::keyClick(&spin, Qt::Key_Down);
    // Left must add to neither spy: each ends at two, one click from the mouse and one from the
    // key.
    QTest::keyClick(&spin, Qt::Key_Left);
    EXPECT_EQ(up.count(), 2);
    EXPECT_EQ(down.count(), 2);
    // The arrows split the control and never take the focus themselves.
    EXPECT_EQ(spin.upButton()->geometry().united(spin.downButton()->geometry()), spin.rect());
    EXPECT_EQ(spin.upButton()->focusPolicy(), Qt::NoFocus);
}

TEST(SpinButton, HoldingAnArrowRepeatsItsClickUntilReleased) {
    SpinButton spin;
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    QSignalSpy up(&spin, &SpinButton::upClick);
    QTest::mousePress(spin.upButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return up.count() >= 3; }, 10000));
    QTest::mouseRelease(spin.upButton(), Qt::LeftButton);
    const auto released = up.count();
    // 300 ms covers about three repeat intervals of 100 ms, so a repeat still running after the
    // release would raise the count.
    QTest::qWait(300);
    EXPECT_EQ(up.count(), released);
    EXPECT_EQ(spin.upButton()->autoRepeatDelay(), 400);
    EXPECT_EQ(spin.upButton()->autoRepeatInterval(), 100);
}

TEST(SpinButton, AnArrowStepsOnItsPressNotOnItsRelease) {
    SpinButton spin;
    spin.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&spin));
    QSignalSpy up(&spin, &SpinButton::upClick);
    QSignalSpy down(&spin, &SpinButton::downClick);
    QTest::mousePress(spin.downButton(), Qt::LeftButton);
    EXPECT_EQ(down.count(), 1);
    QTest::mouseRelease(spin.downButton(), Qt::LeftButton);
    EXPECT_EQ(down.count(), 1) << "the release stepped once more";
    QTest::mouseClick(spin.upButton(), Qt::LeftButton);
    EXPECT_EQ(up.count(), 1);
}

// How many pixels of the control's outer ring show the highlight colour.
int highlightedRim(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    const QColor highlight = widget.palette().color(QPalette::Highlight);
    int n = 0;
    // Corner pixels are counted by both loops, so a fully highlighted ring gives 2 * (width +
    // height): a 20 by 30 image gives 100, though its ring has 96 distinct pixels. The focus test
    // computes its perimeter the same way.
    for (int x = 0; x < image.width(); ++x)
        for (int y : {0, image.height() - 1})
            n += image.pixelColor(x, y) == highlight ? 1 : 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x : {0, image.width() - 1})
            n += image.pixelColor(x, y) == highlight ? 1 : 0;
    return n;
}

TEST(SpinButton, ShowsAFocusMarkExactlyWhileFocused) {
    QWidget window;
    auto* other = new QWidget(&window);
    // A second focusable widget gives the focus somewhere else to be, so the unmarked look can be
    // checked before and after.
    other->setFocusPolicy(Qt::StrongFocus);
    auto* spin = new SpinButton(&window);
    spin->move(10, 10);
    window.resize(60, 60);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    other->setFocus();
    EXPECT_EQ(highlightedRim(*spin), 0);
    spin->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(spin->hasFocus());
    const int perimeter = 2 * (spin->width() + spin->height());
    EXPECT_GE(highlightedRim(*spin), perimeter * 9 / 10);
    other->setFocus();
    EXPECT_EQ(highlightedRim(*spin), 0);
}

} // namespace
