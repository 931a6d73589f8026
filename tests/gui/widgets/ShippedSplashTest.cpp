// The splash picture is drawn at build time and shipped as pixels; what the program shows must be exactly
// what its drawing code draws here, not a stale or damaged copy.
#include "core/art/Artwork.h"
#include "gui/widgets/Glyphs.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

void expectSameAsDrawn(const QPixmap& picture, const char* when) {
    const QImage drawn = Artwork::splashPicture();
    // Painted, as the splash draws it, rather than converted: a wrapped picture is read where it lies.
    QImage shown(drawn.size(), drawn.format());
    shown.fill(Qt::black);
    QPainter(&shown).drawPixmap(0, 0, picture);
    ASSERT_EQ(picture.size(), QSize(614, 591)) << when;
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != shown.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << when << ": first differing pixel at (" << first.x() << ", " << first.y()
                            << ")";
}

TEST(ShippedSplash, IsPixelForPixelWhatTheDrawingCodeDraws) {
    expectSameAsDrawn(Glyphs::splashPicture(), "as shipped");
}

// The splash lets the pages of its pixels go once it is on the screen; a redraw must find them whole.
TEST(ShippedSplash, StaysWholeAfterItsPagesAreReleased) {
    const QPixmap shownBefore = Glyphs::splashPicture();
    expectSameAsDrawn(shownBefore, "before the release");
    Glyphs::releaseSplashPages();
    expectSameAsDrawn(shownBefore, "a picture made before the release");
    expectSameAsDrawn(Glyphs::splashPicture(), "a picture made after it");
    Glyphs::releaseSplashPages();
    expectSameAsDrawn(shownBefore, "after a second release");
}

} // namespace
