// The pictures must look right on a bare machine (no icon theme), prefer the desktop's theme when it has one,
// and show the five sector colours in the chart's order.
#include "gui/widgets/Glyphs.h"

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// Draws the toolbar glyphs, the deferred icon, the splash, the About picture and the program's
// icon into ARGB images and judges them by their pixels. The helpers count visible pixels and
// exact colours, look for anything that is not grey, and find in which direction each sector of
// the pie lies. The toolbar tests run on a fixture that empties QIcon's theme settings first and
// restores them afterwards; two of them then switch on a small theme written to a temporary
// directory.
const std::array<const char*, 7> kToolbarNames{"application-exit", "document-new",  "help-about",
                                               "help-contents",    "document-edit", "dialog-information",
                                               "document-print"};

// Green, yellow, light blue, red, blue: counterclockwise from three o'clock as the chart runs.
const std::array<QRgb, 5> kSectorColours{qRgb(100, 169, 50), qRgb(255, 255, 0), qRgb(117, 219, 249),
                                         qRgb(255, 102, 102), qRgb(102, 102, 255)};

// QIcon's theme name and search paths belong to the whole process, so without the restore one
// test's settings would reach those run after it.
class IconThemeGuard : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before anything is changed; the other way round TearDown would put back the
        // emptied values.
        m_savedName = QIcon::themeName();
        m_savedPaths = QIcon::themeSearchPaths();
        m_savedFallback = QIcon::fallbackSearchPaths();
        useTheme(QString(), {});
        QIcon::setFallbackSearchPaths({});
    }
    void TearDown() override {
        useTheme(m_savedName, m_savedPaths);
        QIcon::setFallbackSearchPaths(m_savedFallback);
    }
    static void useTheme(const QString& name, const QStringList& paths) {
        QIcon::setThemeSearchPaths(paths);
        QIcon::setThemeName(name);
    }

private:
    QString m_savedName;
    QStringList m_savedPaths;
    QStringList m_savedFallback;
};

// QIcon may hand back a smaller pixmap than asked for, so tests that rely on the size check it.
// The conversion gives pixel reads and image comparisons one plain, unpremultiplied format.
QImage imageOf(const QIcon& icon, int side, QIcon::Mode mode = QIcon::Normal) {
    return icon.pixmap(QSize(side, side), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

int opaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) ++count;
    return count;
}

// Exact matches only: blended edge pixels, whether off-colour or translucent, are left out, so a
// count can be below the area the eye sees.
int pixelsOf(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xff000000u) == colour && qAlpha(image.pixel(x, y)) == 255) ++count;
    return count;
}

// Fails with the first visible pixel that is not a light, neutral grey.
::testing::AssertionResult isLightGrey(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) < 8) continue; // premultiplied round-off makes near-transparent pixels meaningless
            const int spread =
                std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
            // A spread of 0 is pure grey; 2 leaves room for rounding. So (150, 151, 152) passes,
            // (90, 90, 90) is too dark, and magenta fails with a spread of 255.
            if (spread > 2 || qGray(p) < 100)
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is rgb(" << qRed(p)
                                                     << ", " << qGreen(p) << ", " << qBlue(p) << ")";
        }
    // Also reached when nothing is visible, so the shape has to be checked separately.
    return ::testing::AssertionSuccess();
}

// Angle, counterclockwise from three o'clock, of each colour's centre of mass seen from the centre of mass of
// all five together.
std::array<double, 5> sectorDirections(const QImage& image) {
    std::array<double, 5> sx{}, sy{}, n{};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            for (std::size_t i = 0; i < kSectorColours.size(); ++i)
                if ((image.pixel(x, y) | 0xff000000u) == kSectorColours[i] &&
                    qAlpha(image.pixel(x, y)) == 255) {
                    sx[i] += x;
                    sy[i] += y;
                    n[i] += 1;
                }
    // Centre of all matched pixels, not of the image, so the mark may sit anywhere in the picture.
    double cx = 0, cy = 0, total = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        cx += sx[i];
        cy += sy[i];
        total += n[i];
    }
    cx /= total;
    cy /= total;
    std::array<double, 5> angles{};
    for (std::size_t i = 0; i < 5; ++i) {
        // Image rows grow downwards, hence the minus sign. A centre 10 right and 10 above gives 45
        // degrees; 10 right and 10 below gives -45, which the next line turns into 315. A colour
        // with no pixels gives 0/0, a NaN, and the order checks in expectPieMark that meet it
        // fail.
        const double a = std::atan2(-(sy[i] / n[i] - cy), sx[i] / n[i] - cx) * 180.0 / std::numbers::pi;
        angles[i] = a < 0 ? a + 360.0 : a;
    }
    return angles;
}

void expectPieMark(const QImage& image, int minimumPerSector) {
    for (const QRgb colour : kSectorColours)
        EXPECT_GE(pixelsOf(image, colour), minimumPerSector) << "colour " << std::hex << colour;
    const auto angles = sectorDirections(image);
    // Angles must rise from the first sector on without passing 360: 40, 110, 180, 250, 320 is
    // accepted, while a run that starts 350, 60 is not.
    for (std::size_t i = 1; i < angles.size(); ++i)
        EXPECT_LT(angles[i - 1], angles[i]) << "sector " << i << " out of counterclockwise order";
}

void writePng(const QString& path, QRgb colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    ASSERT_TRUE(image.save(path, "PNG"));
}

void writeTheme(const QString& root) {
    QFile index(root + "/test-theme/index.theme");
    // QFile does not create folders, so the path is made before the index is opened. The
    // destructor closes the file on return, which writes the text out before the theme is used.
    ASSERT_TRUE(QDir().mkpath(root + "/test-theme/32x32/actions"));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Test\nDirectories=32x32/actions\n\n"
                "[32x32/actions]\nSize=32\nContext=Actions\nType=Fixed\n");
}

TEST_F(IconThemeGuard, EveryToolbarGlyphIsDrawnWithoutAnIconTheme) {
    for (const char* name : kToolbarNames) {
        SCOPED_TRACE(name);
        const QIcon glyph = Glyphs::toolbar(QString::fromLatin1(name));
        ASSERT_FALSE(glyph.isNull());
        for (const int side : {24, 32}) {
            const QImage normal = imageOf(glyph, side);
            ASSERT_EQ(normal.size(), QSize(side, side));
            EXPECT_GT(opaquePixels(normal), side * side / 4) << "glyph nearly empty at " << side;
        }
    }
}

TEST_F(IconThemeGuard, DisabledGlyphsAreGreyedAtToolbarSizes) {
    for (const char* name : kToolbarNames) {
        if (QLatin1String(name) == QLatin1String("help-about")) continue;
        SCOPED_TRACE(name);
        const QIcon glyph = Glyphs::toolbar(QString::fromLatin1(name));
        for (const int side : {24, 32}) {
            const QImage normal = imageOf(glyph, side);
            const QImage disabled = imageOf(glyph, side, QIcon::Disabled);
            EXPECT_NE(normal, disabled);
            EXPECT_TRUE(isLightGrey(disabled)) << "at " << side;
            EXPECT_FALSE(isLightGrey(normal)) << "the normal image should keep its colours";
            EXPECT_EQ(opaquePixels(disabled), opaquePixels(normal)) << "greying must keep the shape";
        }
    }
}

TEST_F(IconThemeGuard, ThemeIconIsPreferredAndGreyedToo) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    writeTheme(root.path());
    const QRgb magenta = qRgb(255, 0, 255);
    writePng(root.path() + "/test-theme/32x32/actions/document-print.png", magenta);
    useTheme(QStringLiteral("test-theme"), {root.path()});

    const QIcon glyph = Glyphs::toolbar(QStringLiteral("document-print"));
    // The theme's picture fills its whole square, so 1024 magenta pixels prove that it was drawn
    // and not our own glyph.
    EXPECT_EQ(pixelsOf(imageOf(glyph, 32), magenta), 32 * 32);
    EXPECT_TRUE(isLightGrey(imageOf(glyph, 32, QIcon::Disabled)));
}

// The theme does have a file of this name, so a lookup by name alone would accept it; the
// unreadable content shows only when it is drawn.
TEST_F(IconThemeGuard, ThemeIconThatCannotBeDrawnFallsBackToOurOwn) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    writeTheme(root.path());
    QFile broken(root.path() + "/test-theme/32x32/actions/document-new.png");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    useTheme(QStringLiteral("test-theme"), {root.path()});

    const QIcon glyph = Glyphs::toolbar(QStringLiteral("document-new"));
    EXPECT_GT(opaquePixels(imageOf(glyph, 32)), 32 * 32 / 4);
}

TEST_F(IconThemeGuard, UnknownNameGivesNoGlyph) {
    EXPECT_TRUE(Glyphs::toolbar(QStringLiteral("no-such-icon")).isNull());
}

TEST_F(IconThemeGuard, DeferredIconIsMadeOnceAtFirstUseAndDrawsAsTheIconItself) {
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    QImage blue(16, 16, QImage::Format_ARGB32);
    blue.fill(qRgb(0, 0, 255));
    QIcon made;
    made.addPixmap(QPixmap::fromImage(red), QIcon::Normal);
    made.addPixmap(QPixmap::fromImage(blue), QIcon::Disabled);

    int calls = 0;
    // The maker refers to calls and made in this scope; both are declared earlier and so outlive
    // the deferred icon.
    const QIcon deferred = Glyphs::deferred([&] {
        ++calls;
        return made;
    });
    EXPECT_EQ(calls, 0) << "made before anything asked for it";
    EXPECT_FALSE(deferred.isNull());
    // The made icon holds 16-pixel pictures: 8 needs scaling down, 16 fits, and 32 still gives 16,
    // as QIcon does not enlarge pixmaps. Red and blue tell the modes apart.
    for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
        for (const int side : {8, 16, 32}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", side " << side);
            EXPECT_EQ(deferred.actualSize(QSize(side, side), mode), made.actualSize(QSize(side, side), mode));
            EXPECT_EQ(imageOf(deferred, side, mode), imageOf(made, side, mode));
        }
    // One call has to serve isNull() and the twelve requests of the loop, two for each of six mode
    // and size pairs.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Glyphs::deferred([] { return QIcon(); }).isNull());
}

TEST(Pictures, SplashIsOpaqueArtworkOfItsSizeWithThePieMark) {
    const QPixmap splash = Glyphs::splashPicture();
    ASSERT_EQ(splash.size(), QSize(614, 591));
    EXPECT_FALSE(splash.hasAlphaChannel());
    expectPieMark(splash.toImage().convertToFormat(QImage::Format_ARGB32), 2000);
}

TEST(Pictures, AboutIconIsTheSmallPieMark) {
    const QPixmap icon = Glyphs::aboutIcon();
    ASSERT_EQ(icon.size(), QSize(90, 79));
    const QImage image = icon.toImage().convertToFormat(QImage::Format_ARGB32);
    expectPieMark(image, 40);
    // Row 78 is the last of 79, so this is the bottom left corner.
    EXPECT_EQ(qAlpha(image.pixel(0, 78)), 0) << "the corners show the box behind the mark";
}

TEST_F(IconThemeGuard, AppIconHasThePieMarkAtDesktopSizes) {
    const QIcon icon = Glyphs::appIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int side : {16, 32, 48, 256}) {
        const QImage image = imageOf(icon, side);
        EXPECT_EQ(image.size(), QSize(side, side));
        EXPECT_GT(opaquePixels(image), side * side / 2) << "at " << side;
    }
    // Only this size can hold the minimum: five sectors of 500 need 2500 pixels, and even 48 by 48
    // has just 2304.
    expectPieMark(imageOf(icon, 256), 500);
}

} // namespace
