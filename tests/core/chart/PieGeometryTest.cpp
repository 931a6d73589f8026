/*
 * Checks pie chart geometry from sector angles through drawing shapes and labels to hit testing.
 * walk chains nextStep calls, and the resulting steps feed sectorShape, toWedge and labelTopLeft,
 * while hitLine starts from the values and their total. Angles run counterclockwise from the right
 * in radians, with degrees only in the wedges, on a screen whose y axis points down. Sector ends
 * are whole-pixel points 1000 away from the centre, far outside the pie, so rounding them hardly
 * turns the ray.
 */
#include "core/chart/PieGeometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <numeric>
#include <vector>

using namespace PieGeometry;

namespace {
constexpr double Pi = std::numbers::pi;

// The five lines the main window loads for all factors scored 1.
const std::vector<double> MainLines{78.82, 3.31, 7.66, 5.10, 5.10};
// The lines add up to 99.99, not 100. Dividing by 100 would leave the last sector 0.036 degrees
// short of a full turn.
constexpr double MainTotal = 78.82 + 3.31 + 7.66 + 5.10 + 5.10;

// Each step takes over the end angle and the rounded end point of the one before, so neighbouring
// sectors share an edge exactly. The first starts at angle 0, on the ray pointing right.
std::vector<Step> walk(QPoint centre, const std::vector<double>& values, double total) {
    std::vector<Step> steps;
    QPoint from = centre + QPoint(RayLength, 0);
    double start = 0.0;
    for (const double v : values) {
        steps.push_back(nextStep(centre, from, start, v, total));
        start = steps.back().end;
        from = steps.back().to;
    }
    return steps;
}
} // namespace

TEST(PieWalk, SectorsFollowOneAnotherAndCloseTheTurn) {
    const QPoint centre(262, 262);
    const std::vector<Step> steps = walk(centre, MainLines, MainTotal);
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps.front().from, QPoint(1262, 262));
    // 78.82 of 99.99 is 283.78 degrees.
    EXPECT_NEAR(steps.front().sweep, 4.952902, 1e-6);
    for (std::size_t i = 1; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].from, steps[i - 1].to);
        EXPECT_DOUBLE_EQ(steps[i].start, steps[i - 1].end);
    }
    EXPECT_NEAR(steps.back().end, 2 * Pi, 1e-12);
    // The last point must equal the first to the pixel, or a thin gap or overlap would show at the
    // right-hand ray.
    EXPECT_EQ(steps.back().to, steps.front().from);
    // A quarter turn ends straight up, the screen's y axis pointing down.
    EXPECT_EQ(nextStep(centre, QPoint(1262, 262), 0.0, 25, 100).to, QPoint(262, -738));
}

// 1.5e308 times two pi overflows a double, so the value has to be divided by the total first. The
// full turn ends on its own starting point and must still count as a sector to draw.
TEST(PieWalk, HugeValueStillSweepsItsShare) {
    const Step step = nextStep(QPoint(50, 50), QPoint(1050, 50), 0.0, 1.5e308, 1.5e308);
    EXPECT_DOUBLE_EQ(step.sweep, 2 * Pi);
    EXPECT_EQ(step.to, step.from);
    EXPECT_FALSE(isDegenerate(step));
}

// A sector is degenerate only if both points coincide and the sweep is at most 0.15. The
// comparison is signed, so -0.2 qualifies too; a single pixel between the points is enough to keep
// a sweep of 0.001.
TEST(PieWalk, DegenerateSectors) {
    const QPoint p(1100, 100);
    const struct {
        QPoint to;
        double sweep;
        bool degenerate;
    } cases[] = {
        {p, 0.0, true},        {p, 0.15, true},    {p, -0.2, true},
        {p, 0.1500001, false}, {p, 2 * Pi, false}, {QPoint(1100, 99), 0.001, false},
    };
    for (const auto& c : cases) {
        Step step;
        step.from = p;
        step.to = c.to;
        step.sweep = c.sweep;
        EXPECT_EQ(isDegenerate(step), c.degenerate) << c.sweep;
    }
}

// The margin is about a tenth of the width. The pull-out is a twentieth of it along the first
// sector's bisector: for 525 and 78.82 percent that is 26.25 pixels at 141.9 degrees, so x is
// -20.65, rounded to -21, and y is -16.
TEST(PieShape, MarginAndPullOut) {
    EXPECT_EQ(margin(525), 52);
    EXPECT_EQ(margin(200), 20);
    EXPECT_EQ(margin(65), 6);
    const struct {
        int width;
        double first;
        QPoint offset;
    } cases[] = {
        {525, 78.82, {-21, -16}}, // along the first sector's bisector: up and to the left
        {200, 78.82, {-8, -6}},   {525, 100.0, {-26, 0}}, {525, 50.0, {0, -26}},
        {525, -50.0, {0, 26}},    {525, 0.0, {26, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pullOut(c.width, c.first), c.offset) << c.width << " " << c.first;
}

TEST(PieShape, BoxesAndPointsOfPlainAndPulledOutSectors) {
    const QSize size(525, 525);
    const std::vector<Step> steps = walk(QPoint(262, 262), MainLines, MainTotal);

    const Shape plain = sectorShape(size, steps[1], false, 78.82);
    EXPECT_EQ(plain.box, (Box{52, 52, 473, 473}));
    EXPECT_EQ(plain.first, steps[1].from);
    EXPECT_EQ(plain.second, steps[1].to);

    // The box and both ray points move by the same offset, which keeps the wedge's angles
    // unchanged: 52 - 21 = 31 and 52 - 16 = 36.
    const Shape pulled = sectorShape(size, steps[0], true, 78.82);
    EXPECT_EQ(pulled.box, (Box{31, 36, 452, 457}));
    EXPECT_EQ(pulled.first, steps[0].from + QPoint(-21, -16));
    EXPECT_EQ(pulled.second, steps[0].to + QPoint(-21, -16));

    // A negative first value turns the wedge round, so it is drawn from its end to its start.
    const Shape negative = sectorShape(size, steps[0], true, -50.0);
    EXPECT_EQ(negative.box, (Box{52, 78, 473, 499}));
    EXPECT_EQ(negative.first, steps[0].to + QPoint(0, 26));
    EXPECT_EQ(negative.second, steps[0].from + QPoint(0, 26));
}

// Spans run counterclockwise from first to second, so swapping the points turns 90 degrees into
// 270. Equal points mean a full circle, not an empty wedge; degenerate steps therefore have to be
// told apart beforehand. The start may be negative, as -90 for straight down.
TEST(PieWedge, ConvertsPointsToQtAngles) {
    const Box box{52, 52, 473, 473};
    const QPoint right(1262, 262), up(262, -738), left(-738, 262), down(262, 1262);
    const struct {
        QPoint first, second;
        double start, span;
        bool full;
    } cases[] = {
        {right, up, 0.0, 90.0, false},     {up, right, 90.0, 270.0, false},  {left, down, 180.0, 90.0, false},
        {down, right, -90.0, 90.0, false}, {right, right, 0.0, 360.0, true}, {up, up, 90.0, 360.0, true},
    };
    for (const auto& c : cases) {
        const Wedge w = toWedge({box, c.first, c.second});
        // The box's right and bottom edges are exclusive: 52 to 473 covers 421 pixels, and the
        // outline through the pixel centres runs from 52.5 over 420.
        EXPECT_EQ(w.rect, QRectF(52.5, 52.5, 420, 420));
        EXPECT_NEAR(w.startDegrees, c.start, 1e-9);
        EXPECT_NEAR(w.spanDegrees, c.span, 1e-9);
        EXPECT_EQ(w.full, c.full);
    }
    EXPECT_TRUE(toWedge({Box{3, 3, 3, 40}, right, up}).isEmpty());
}

TEST(PieWedge, SpansOfTheWalkAddUpToATurn) {
    const Box box{52, 52, 473, 473};
    double sum = 0.0;
    for (const Step& s : walk(QPoint(262, 262), MainLines, MainTotal)) {
        const Wedge w = toWedge({box, s.from, s.to});
        // Rounding moves each end of a ray by up to 0.71 pixels in 1000, about 0.04 degrees, so
        // both ends together stay within 0.1. The sum below is far stricter because shared points
        // cancel such errors.
        EXPECT_NEAR(w.spanDegrees, s.sweep * 180 / Pi, 0.1);
        sum += w.spanDegrees;
    }
    EXPECT_NEAR(sum, 360.0, 1e-9);
}

TEST(PieWedge, EllipseArcEndsOnTheRaysThroughThePoints) {
    // Qt measures angles on an ellipse by its parameter; the arc must still end on the given rays.
    const Box box{10, 20, 310, 120};
    const QPointF centre(160, 70);
    // The angles reach all four quadrants, so an arctangent that loses the quadrant fails.
    for (const double angle : {0.3, 1.2, 2.0, 3.5, 4.4, 5.9}) {
        const QPoint through(160 + roundHalfEven(std::cos(angle) * 1000),
                             70 - roundHalfEven(std::sin(angle) * 1000));
        const Wedge w = toWedge({box, through, QPoint(1160, 70)});
        const double a = w.rect.width() / 2, b = w.rect.height() / 2;
        const double phi = w.startDegrees * Pi / 180;
        const QPointF onArc(centre.x() + a * std::cos(phi), centre.y() - b * std::sin(phi));
        const QPointF ray = QPointF(through) + QPointF(0.5, 0.5) - centre;
        const QPointF arm = onArc - centre;
        // The cross product divided by the ray's length is the distance of the arc's end from the
        // ray's line. It is also zero on the opposite side of the centre, which the dot product
        // below rules out.
        EXPECT_NEAR((ray.x() * arm.y() - ray.y() * arm.x()) / std::hypot(ray.x(), ray.y()), 0.0, 1e-6)
            << angle;
        EXPECT_GT(ray.x() * arm.x() + ray.y() * arm.y(), 0.0) << angle;
    }
}

TEST(PieLabels, RadiusRingsThePieOrTheEdge) {
    EXPECT_EQ(labelRadius(QSize(525, 525), 5), 197);
    EXPECT_EQ(labelRadius(QSize(525, 525), 0), 262);
    EXPECT_EQ(labelRadius(QSize(94, 94), 0), 47);
    EXPECT_EQ(labelRadius(QSize(300, 100), 1), 37);
    EXPECT_FALSE(hasLabel(0.13, false));
    EXPECT_TRUE(hasLabel(0.1300001, false));
    EXPECT_FALSE(hasLabel(1.0, true));
    EXPECT_FALSE(hasLabel(-1.0, false));
}

TEST(PieLabels, FarthestCornerLandsOnTheRadius) {
    const QPoint centre(262, 262);
    Step east;
    east.start = -0.1;
    east.end = 0.1;
    // Trial centre (459, 262); the box's far corners lie 217 out, so the label moves in to 177.
    EXPECT_EQ(labelTopLeft(centre, east, 197, QSize(40, 20)), QPoint(419, 252));

    for (const Step& s : walk(centre, MainLines, MainTotal)) {
        const QSize text(37, 23);
        const QPoint tl = labelTopLeft(centre, s, 197, text);
        double farthest = 0;
        // A text 37 wide ends at pixel +36, hence the corner offsets one less than the size.
        for (const QPoint corner : {tl, tl + QPoint(36, 0), tl + QPoint(0, 22), tl + QPoint(36, 22)})
            farthest = std::max(farthest, std::hypot(corner.x() - 262.0, corner.y() - 262.0));
        // Whole-pixel placing and corners lying off the bisector account for the tolerance of
        // three pixels.
        EXPECT_NEAR(farthest, 197, 3.0);
        const QPoint middle = tl + QPoint(18, 11);
        EXPECT_NEAR(pointAngle(centre, middle), (s.start + s.end) / 2, 0.05);
    }
}

TEST(PieHit, PointAngle) {
    const QPoint c(100, 100);
    EXPECT_DOUBLE_EQ(pointAngle(c, QPoint(150, 100)), 0.0);
    EXPECT_DOUBLE_EQ(pointAngle(c, QPoint(100, 50)), Pi / 2);
    EXPECT_DOUBLE_EQ(pointAngle(c, QPoint(50, 100)), Pi);
    EXPECT_DOUBLE_EQ(pointAngle(c, QPoint(100, 150)), 3 * Pi / 2);
    // Just below the right-hand ray the angle is close to two pi, about 6.26, not slightly
    // negative, so it can be compared with the walk's start and end angles.
    EXPECT_GT(pointAngle(c, QPoint(150, 101)), 6.2);
}

TEST(PieHit, FindsTheDrawnSectorUnderThePoint) {
    const QSize size(200, 200);
    const std::vector<double> halves{50, 50};      // upper half pulled up by 10, lower half in place
    const std::vector<double> withZero{50, 0, 50}; // the empty sector is never hit
    const struct {
        const std::vector<double>* values;
        QPoint point;
        std::optional<std::size_t> line;
    } cases[] = {
        {&halves, {100, 60}, 0},
        {&halves, {100, 140}, 1},
        {&halves, {100, 15}, 0},
        {&halves, {100, 95}, std::nullopt}, // the gap left by the pulled-out sector
        {&halves, {2, 2}, std::nullopt},
        {&halves, {100, 185}, std::nullopt},
        {&withZero, {100, 140}, 2},
        {&withZero, {100, 60}, 0},
    };
    for (const auto& c : cases) {
        const double total = std::accumulate(c.values->begin(), c.values->end(), 0.0);
        EXPECT_EQ(hitLine(size, *c.values, total, c.point), c.line) << c.point.x() << "," << c.point.y();
    }
    EXPECT_EQ(hitLine(size, halves, 0.0, QPoint(100, 140)), std::nullopt);
    EXPECT_EQ(hitLine(size, halves, -100.0, QPoint(100, 140)), std::nullopt);
    EXPECT_EQ(hitLine(size, {}, 100.0, QPoint(100, 140)), std::nullopt);
}

TEST(PieHit, EverySixthDrawnSectorIsPulledOut) {
    // Seven equal sectors: the first and the seventh take the first colour and move out.
    const std::vector<double> values(7, 1.0);
    const QSize size(400, 400);
    const double t6 = 2 * Pi * 6.5 / 7; // bisector of the seventh sector
    // The first value counts as a percentage of 100, not as a share of the total 7: 1 percent
    // bisects at 1.8 degrees, which gives (20, -1).
    const QPoint off = pullOut(400, 1.0);
    const double outside = 160 + 3; // beyond the plain pie's radius, inside the moved one
    const QPoint p(200 + roundHalfEven(std::cos(t6) * outside), 200 - roundHalfEven(std::sin(t6) * outside));
    ASSERT_EQ(off, QPoint(20, -1));
    EXPECT_EQ(hitLine(size, values, 7.0, p), std::optional<std::size_t>(6));
    // The fourth sector's bisector points straight left, to (37, 200). That is 163 from the
    // centre, beyond the radius of 160, and this sector stays in place, so nothing is hit.
    const double t3 = 2 * Pi * 3.5 / 7;
    EXPECT_EQ(hitLine(size, values, 7.0,
                      QPoint(200 + roundHalfEven(std::cos(t3) * outside),
                             200 - roundHalfEven(std::sin(t3) * outside))),
              std::nullopt);
}
