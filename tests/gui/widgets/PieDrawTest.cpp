/*
 * Paints the chart into an image and compares single pixels, or whole images, with what the
 * geometry predicts. Sample points are given as an angle and a distance from the centre, with
 * angles running counterclockwise from three o'clock. The first sector is pulled out along its
 * bisector, so points in it are measured from a shifted centre. The display depth is a static of
 * the chart and decides the colours, so it has to be set after styling and before rendering.
 */
#include "PieTestSupport.h"

#include <QFontMetrics>
#include <QPalette>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

using PieTest::along;
using PieTest::isTransparent;
using PieTest::render;

constexpr double Pi = std::numbers::pi;

struct Rgb {
    int r, g, b;
};

::testing::AssertionResult hasColour(const QImage& image, QPoint p, Rgb want) {
    const QRgb got = image.pixel(p);
    // The pixel must be fully opaque and match exactly, so a blended edge pixel fails. Sample
    // points therefore have to keep a few pixels away from borders and labels.
    if (qAlpha(got) == 255 && qRed(got) == want.r && qGreen(got) == want.g && qBlue(got) == want.b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << p.x() << "," << p.y() << ") is rgba(" << qRed(got)
                                         << "," << qGreen(got) << "," << qBlue(got) << "," << qAlpha(got)
                                         << "), want rgb(" << want.r << "," << want.g << "," << want.b << ")";
}

bool isDark(QRgb c) {
    // The alpha test matters because an unpainted transparent pixel also reads as black. The main
    // green (100, 169, 50) is not dark, since 100 is not below the limit.
    return qAlpha(c) == 255 && qRed(c) < 100 && qGreen(c) < 100 && qBlue(c) < 100;
}

// Bisectors of the main window's five sectors, counterclockwise from three o'clock.
std::array<double, 5> mainBisectors() {
    const double shares[] = {78.82, 3.31, 7.66, 5.10, 5.10};
    const double total = 78.82 + 3.31 + 7.66 + 5.10 + 5.10; // 99.99: each share is rounded
    std::array<double, 5> out{};
    double start = 0.0;
    for (std::size_t i = 0; i < 5; ++i) {
        const double sweep = 2 * Pi * shares[i] / total;
        // The first sweep is 360 * 78.82 / 99.99, about 283.8 degrees, so its bisector is at
        // 141.9. The second sector starts at 283.8, sweeps 11.9 and has its bisector at 289.7.
        out[i] = start + sweep / 2;
        start += sweep;
    }
    return out;
}

// The parameter is the side of a square chart. A TEST_F on this class runs without one and must
// not call GetParam().
class PieDraw : public PieTest::DisplayDepth, public ::testing::WithParamInterface<int> {
protected:
    void makeMainChart(int side) {
        m_pie.resize(side, side);
        PieTest::styleAsMainWindow(m_pie);
        m_pie.loadValues(PieTest::mainLines());
    }
    // The middle of the central pixel: 262.5 for a side of 525 and 100.5 for 200, because the
    // division drops the half.
    QPointF chartCentre() const { return QPointF(m_pie.width() / 2 + 0.5, m_pie.height() / 2 + 0.5); }

    PieChart m_pie;
};

} // namespace

TEST_P(PieDraw, MainWindowSectorColoursOnDeepAndPaletteDisplays) {
    const int side = GetParam();
    // Depths 16, 24 and 32 show the colours as set, while 8 and 0 show a plain substitute for
    // each.
    const struct {
        std::int16_t depth;
        std::array<Rgb, 5> colours;
    } displays[] = {
        {24, {{{100, 169, 50}, {255, 255, 0}, {117, 219, 249}, {255, 102, 102}, {102, 102, 255}}}},
        {32, {{{100, 169, 50}, {255, 255, 0}, {117, 219, 249}, {255, 102, 102}, {102, 102, 255}}}},
        {16, {{{100, 169, 50}, {255, 255, 0}, {117, 219, 249}, {255, 102, 102}, {102, 102, 255}}}},
        {8, {{{0, 128, 0}, {255, 255, 0}, {0, 128, 255}, {255, 0, 0}, {0, 0, 255}}}},
        {0, {{{0, 128, 0}, {255, 255, 0}, {0, 128, 255}, {255, 0, 0}, {0, 0, 255}}}},
    };
    makeMainChart(side);
    const std::array<double, 5> bisector = mainBisectors();
    // Only the first sector is drawn around this point; the other four keep the chart's centre.
    const QPointF pulledCentre = chartCentre() + QPointF(PieGeometry::pullOut(side, 78.82));
    for (const auto& display : displays) {
        PieChart::displayBitsPerPixel = display.depth;
        const QImage image = render(m_pie);
        // The green sector is wide and carries its label on its bisector; look beside it.
        EXPECT_TRUE(hasColour(image, along(pulledCentre, bisector[0] + 1.0, 0.25 * side), display.colours[0]))
            << "depth " << display.depth;
        // On the 200 chart this is 28 pixels from the centre, where the narrowest sector of 11.9
        // degrees is about 5.8 pixels wide. The bisector then runs nearly 3 pixels from either
        // edge.
        for (std::size_t i = 1; i < 5; ++i)
            EXPECT_TRUE(hasColour(image, along(chartCentre(), bisector[i], 0.14 * side), display.colours[i]))
                << "depth " << display.depth << " sector " << i;
        // The depth changed after the colours were set, so the getter must follow the current
        // depth and not the one at setting time.
        EXPECT_EQ(m_pie.colour1(), QColor(display.colours[0].r, display.colours[0].g, display.colours[0].b));
    }
}

TEST_P(PieDraw, FirstSectorMovesOutAlongItsBisector) {
    const int side = GetParam();
    makeMainChart(side);
    // Styling sets the third colour, and that setter samples the real display. Set any earlier,
    // this depth would be overwritten.
    PieChart::displayBitsPerPixel = 24;
    const QImage image = render(m_pie);
    const double radius = (side - 2 * PieGeometry::margin(side)) / 2.0;
    const QPoint off = PieGeometry::pullOut(side, 78.82);
    const double shift = std::hypot(off.x(), off.y());
    // The offset is in whole pixels, hence the tolerance of one: 5% of 525 is 26.25, and of 200 it
    // is 10.
    ASSERT_NEAR(shift, 0.05 * side, 1.0);
    const std::array<double, 5> bisector = mainBisectors();
    const Rgb green{100, 169, 50};

    // Three pixels inside the expected rim must be filled and three outside must be empty, which
    // pins the rim without testing its blended pixels.
    EXPECT_TRUE(hasColour(image, along(chartCentre(), bisector[0], radius + shift - 3), green));
    EXPECT_TRUE(isTransparent(image, along(chartCentre(), bisector[0], radius + shift + 3)));
    // The others stay in place.
    EXPECT_TRUE(hasColour(image, along(chartCentre(), bisector[2], radius - 3), {117, 219, 249}));
    EXPECT_TRUE(isTransparent(image, along(chartCentre(), bisector[2], radius + 3)));
    // Moving out opens a gap along the green sector's edges, where the parent shows through.
    EXPECT_TRUE(isTransparent(image, along(chartCentre(), 0.0, 0.2 * side) + QPoint(0, -3)));
}

TEST_P(PieDraw, ZeroValueSectorIsSkippedAndTheNextTakesItsColour) {
    const int side = GetParam();
    m_pie.resize(side, side);
    PieTest::styleAsMainWindow(m_pie);
    PieChart::displayBitsPerPixel = 24;
    m_pie.loadValues(QStringList{"50 A", "0 B", "50 C"});
    const QImage image = render(m_pie);
    // A covers 0 to 180 degrees, B nothing and C 180 to 360, so straight down is the middle of C.
    // Yellow is the second colour; if B used one up, C would get the third.
    EXPECT_TRUE(hasColour(image, along(chartCentre(), 3 * Pi / 2, 0.2 * side), {255, 255, 0}));
}

TEST_P(PieDraw, OneLineIsAFullDiscWithoutASeam) {
    const int side = GetParam();
    m_pie.resize(side, side);
    PieTest::styleAsMainWindow(m_pie);
    PieChart::displayBitsPerPixel = 24;
    m_pie.loadValues(QStringList{"100"});
    const QImage image = render(m_pie);
    const QPoint off = PieGeometry::pullOut(side, 100.0);
    // A full turn has its bisector at 180 degrees, so the disc moves left: by 26 pixels for 525,
    // where the division drops the fraction, and by 10 for 200.
    ASSERT_EQ(off, QPoint(-side / 20, 0));
    const QPointF centre = chartCentre() + QPointF(off);
    const double radius = (side - 2 * PieGeometry::margin(side)) / 2.0;
    // The line is a bare number without a label, so no text can cover these sixteen directions,
    // 22.5 degrees apart.
    for (int k = 0; k < 16; ++k)
        EXPECT_TRUE(hasColour(image, along(centre, k * Pi / 8, 0.6 * radius), {100, 169, 50})) << k;
    // A wedge closed at the centre would leave a black line along three o'clock.
    for (const double r : {0.1, 0.3, 0.5, 0.7, 0.9})
        EXPECT_TRUE(hasColour(image, along(centre, 0.0, r * radius), {100, 169, 50})) << r;
    EXPECT_TRUE(hasColour(image, along(centre, Pi, radius - 3), {100, 169, 50}));
    EXPECT_TRUE(isTransparent(image, along(centre, 0.0, radius + 3)));
}

TEST_P(PieDraw, TotalNotAboveZeroPaintsNothing) {
    m_pie.resize(GetParam(), GetParam());
    PieTest::styleAsMainWindow(m_pie);
    QImage blank(m_pie.size(), QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    // The totals are 0, 0, -3, 0 and 0. The second list has a positive value and still paints
    // nothing, because the sum decides. The last list has no line that starts with a number.
    for (const QStringList& lines : {QStringList{}, QStringList{"-5 A", "5 B"}, QStringList{"-3 X"},
                                     QStringList{"0 Z"}, QStringList{"x 1", "y 2"}}) {
        m_pie.loadValues(lines);
        EXPECT_EQ(render(m_pie), blank) << lines.join('|').toStdString();
    }
}

TEST_P(PieDraw, LabelsAreBlackAndTransparent) {
    const int side = GetParam();
    makeMainChart(side);
    PieChart::displayBitsPerPixel = 24;
    const QImage plain = render(m_pie);
    QPalette red = m_pie.palette();
    red.setColor(QPalette::WindowText, Qt::red);
    red.setColor(QPalette::Text, Qt::red);
    m_pie.setPalette(red);
    EXPECT_EQ(render(m_pie), plain) << "the font's colour is ignored";

    // Where the first label goes: the geometry the painting uses, with the font's measures.
    const QPoint centre(side / 2, side / 2);
    // The first sector starts from the three o'clock ray, given as a point RayLength to the right
    // of the centre.
    const PieGeometry::Step first =
        PieGeometry::nextStep(centre, centre + QPoint(PieGeometry::RayLength, 0), 0.0, 78.82, m_pie.total());
    const QFontMetrics metrics(m_pie.font());
    // The box is measured in the chart's own font, so the test does not depend on which font is
    // installed.
    const QSize text(metrics.horizontalAdvance("79%"), metrics.height());
    const QPoint topLeft =
        PieGeometry::labelTopLeft(centre, first, PieGeometry::labelRadius(m_pie.size(), 5), text);
    int dark = 0;
    for (int y = topLeft.y(); y < topLeft.y() + text.height(); ++y)
        for (int x = topLeft.x(); x < topLeft.x() + text.width(); ++x)
            dark += isDark(plain.pixel(x, y)) ? 1 : 0;
    // A low limit and not an exact count, since the glyph shapes vary with the font.
    EXPECT_GT(dark, 10) << "black glyphs inside the label's box";
    // Above the glyphs the sector shows through the label's box.
    for (int x = topLeft.x(); x < topLeft.x() + text.width(); ++x)
        EXPECT_TRUE(hasColour(plain, QPoint(x, topLeft.y()), {100, 169, 50}));
}

TEST_P(PieDraw, NarrowSectorsGetNoLabel) {
    const int side = GetParam();
    m_pie.resize(side, side);
    PieTest::styleAsMainWindow(m_pie);
    PieChart::displayBitsPerPixel = 24;
    const struct {
        const char* share;
        bool labelled;
    } cases[] = {{"2.00", false}, {"2.06", false}, {"2.10", true}, {"5.00", true}};
    // Each share is painted with and without its text. The label is the only difference, so equal
    // images mean that it was left out. The switch lies between 2.06% and 2.10%, or 7.42 and 7.56
    // degrees.
    for (const auto& c : cases) {
        // The other sector takes the remainder, such as 97.94 for 2.06, so the total stays 100 and
        // the share is a true percentage.
        const QString rest = QString::number(100.0 - QString(c.share).toDouble(), 'f', 2);
        m_pie.loadValues(QStringList{rest + " Big", QString(c.share) + " XX"});
        const QImage withLabel = render(m_pie);
        m_pie.loadValues(QStringList{rest + " Big", QString(c.share)});
        EXPECT_EQ(render(m_pie) != withLabel, c.labelled) << c.share;
    }
}

TEST_P(PieDraw, SixDrawnSectorsPutTheLabelsAtTheEdge) {
    const int side = GetParam();
    m_pie.resize(side, side);
    PieTest::styleAsMainWindow(m_pie);
    PieChart::displayBitsPerPixel = 24;
    // Counts dark pixels farther than 0.47 of the side from the centre, 94 pixels on the 200
    // chart. That is past the rim of the sectors in place, so what is dark out there is label
    // text.
    const auto darkOutside = [&](const QStringList& lines) {
        m_pie.loadValues(lines);
        const QImage image = render(m_pie);
        int dark = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                if (std::hypot(x + 0.5 - chartCentre().x(), y + 0.5 - chartCentre().y()) > 0.47 * side)
                    dark += isDark(image.pixel(x, y)) ? 1 : 0;
        return dark;
    };
    // Equal values give sectors of 72 or 60 degrees, far too wide to lose their labels, so only
    // the number of sectors changes the result.
    EXPECT_EQ(darkOutside({"1 L1", "1 L2", "1 L3", "1 L4", "1 L5"}), 0);
    EXPECT_GT(darkOutside({"1 L1", "1 L2", "1 L3", "1 L4", "1 L5", "1 L6"}), 20);
    // A skipped sector does not count: five drawn of six lines keep the labels inside.
    EXPECT_EQ(darkOutside({"1 L1", "1 L2", "0 L3", "1 L4", "1 L5", "1 L6"}), 0);
}

// An odd and an even side, so that both ways of halving the size are covered.
INSTANTIATE_TEST_SUITE_P(Sizes, PieDraw, ::testing::Values(525, 200));

TEST_F(PieDraw, WedgesOfAWideControlFollowTheRays) {
    // On an ellipse four times wider than high, a ray at 36 degrees meets the rim at the parameter 71
    // degrees; the sector must still run from the ray at 36 degrees to the ray at 90.
    m_pie.resize(300, 120);
    PieTest::styleAsMainWindow(m_pie);
    PieChart::displayBitsPerPixel = 24;
    // The sectors end at 36, 90 and 360 degrees, so the second, yellow one is the sector under
    // test.
    m_pie.loadValues(QStringList{"10", "15", "75"});
    const QImage image = render(m_pie);
    const QPointF centre(150.0, 60.0);
    const auto inside = [&](double degrees) {
        const double t = degrees * Pi / 180;
        // Distance from the centre to the rim of an ellipse with half-axes 120 and 30 in direction
        // t: 120 at 0 degrees, 30 at 90 and about 45 at 40. Taking 0.6 of it stays inside the
        // ellipse at each angle.
        const double rim = 120.0 * 30.0 / std::hypot(30.0 * std::cos(t), 120.0 * std::sin(t));
        return along(centre, t, 0.6 * rim);
    };
    for (const double degrees : {40.0, 50.0, 65.0, 85.0})
        EXPECT_TRUE(hasColour(image, inside(degrees), {255, 255, 0})) << degrees;
    // If 36 were taken as the ellipse's parameter, the yellow sector would begin at about 10
    // degrees and cover both of these points.
    for (const double degrees : {20.0, 30.0})
        EXPECT_FALSE(hasColour(image, inside(degrees), {255, 255, 0})) << degrees;
    EXPECT_TRUE(hasColour(image, along(centre, 100 * Pi / 180, 20), {117, 219, 249}));
}
