// Dialogs of every kind land in the middle of the screen, frame included.
#include "gui/desktop/ScreenCentre.h"

#include <QDialog>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Sizes and centres dialogs of several shapes, some hidden and some already on screen, then
// measures how far the middle of the frame lies from the middle of the screen.
TEST(CentreOnScreen, FrameCentreIsScreenCentre) {
    const struct {
        const char* what;
        QSize client;
        Qt::WindowFlags flags;
        bool shown;
    } cases[] = {{"dialog before showing", {377, 218}, Qt::Dialog, false},
                 {"dialog while shown", {707, 493}, Qt::Dialog, true},
                 {"borderless window", {618, 595}, Qt::Window | Qt::FramelessWindowHint, false},
                 {"odd sizes", {201, 99}, Qt::Dialog, true},
                 {"larger than the screen", {5000, 4000}, Qt::Dialog, true}};
    for (const auto& c : cases) {
        QDialog window(nullptr, c.flags);
        window.resize(c.client);
        if (c.shown) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window)) << c.what;
        }
        centreOnScreen(&window);
        const QPoint off = window.frameGeometry().center() - window.screen()->geometry().center();
        // QRect::center() rounds to a whole pixel, so a small offset is allowed; manhattanLength()
        // adds both axes, which leaves one pixel in all, not one each way.
        EXPECT_LE(off.manhattanLength(), 1) << c.what;
        // Centring may move a window but not resize it, even at 5000 by 4000.
        EXPECT_EQ(window.size(), c.client) << c.what;
    }
}

} // namespace
