// The splash picture is drawn at build time and shipped as pixels; what the program shows must be exactly
// what its drawing code draws here, not a stale or damaged copy.
#include "core/art/Artwork.h"
#include "gui/widgets/Glyphs.h"

#include <QImage>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

TEST(ShippedSplash, IsPixelForPixelWhatTheDrawingCodeDraws) {
    const QImage drawn = Artwork::splashPicture();
    const QImage shown = Glyphs::splashPicture().toImage().convertToFormat(drawn.format());
    ASSERT_EQ(shown.size(), QSize(614, 591));
    ASSERT_EQ(drawn.size(), shown.size());
    int differing = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != shown.pixel(x, y) && differing++ == 0) first = QPoint(x, y);
    EXPECT_EQ(differing, 0) << "first differing pixel at (" << first.x() << ", " << first.y() << ")";
}

} // namespace
