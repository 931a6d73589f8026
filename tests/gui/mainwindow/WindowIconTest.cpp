// Start-up gives the program's icon to every window, the splash and those made before the icon included.
#include "support/WindowFixture.h"

#include "gui/dialogs/AboutDialog.h"
#include "gui/dialogs/PrintOptionsDialog.h"

#include <QImage>

namespace {

using Icon = WindowSetTest;

// Counts each pixel with some opacity, faint edges included, after drawing the icon at the given
// side.
int opaquePixels(const QIcon& icon, int side) {
    const QImage image = icon.pixmap(QSize(side, side)).toImage().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ++count;
    return count;
}

TEST_F(Icon, EveryWindowOfTheSetShowsTheProgramsIcon) {
    const QIcon program = QApplication::windowIcon();
    ASSERT_FALSE(program.isNull());
    // More than 512 of 1024 pixels: an icon can be non-null and still draw almost nothing.
    EXPECT_GT(opaquePixels(program, 32), 32 * 32 / 2);
    const std::pair<const char*, QWidget*> windows[] = {
        {"SplashForm", SplashForm}, {"Form1", Form1}, {"AboutBox", AboutBox}, {"PrintDlg", PrintDlg}};
    for (const auto& [name, window] : windows) {
        SCOPED_TRACE(name);
        // Stops at the first missing window, since the next line dereferences it.
        ASSERT_NE(window, nullptr);
        // Equal cache keys mean the window shares the program's icon; one built separately from
        // the same picture has another key.
        EXPECT_EQ(window->windowIcon().cacheKey(), program.cacheKey());
    }
}

} // namespace
