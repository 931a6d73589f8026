/*
 * Walks around the pie sector by sector and derives boxes, arcs, label places and hits from the
 * two rays that bound each sector. The steps must be taken in order, since nextStep needs the
 * previous step's end and to as its start and from. sectorShape turns a step into a box and two
 * ray points, and toWedge turns those into Qt's rectangle and angles. hitLine repeats the walk, so
 * it needs the values, total and size used for painting. No state is kept between calls.
 */
#include "core/chart/PieGeometry.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PieGeometry {
namespace {
constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * std::numbers::pi;

// Direction of `point`'s pixel centre seen from `centre`, as the parameter of the ellipse with half-axes
// a and b; for a circle this is the plain angle.
double ellipseDegrees(QPointF centre, double a, double b, QPoint point) {
    // Dividing by the half-axes first gives the ellipse's parameter: with a = 100 and b = 50, a
    // ray at 45 degrees comes out as about 63.4.
    const double dx = (point.x() + 0.5 - centre.x()) / a;
    const double dy = (centre.y() - (point.y() + 0.5)) / b;
    return std::atan2(dy, dx) * 180.0 / Pi;
}

bool insideEllipse(const Box& box, QPoint point) {
    const double a = (box.right - box.left) / 2.0;
    const double b = (box.bottom - box.top) / 2.0;
    // An empty box holds no point, and leaving here avoids a division by zero below.
    if (!(a > 0.0 && b > 0.0)) return false;
    const double dx = (point.x() + 0.5 - (box.left + box.right) / 2.0) / a;
    const double dy = (point.y() + 0.5 - (box.top + box.bottom) / 2.0) / b;
    return dx * dx + dy * dy <= 1.0;
}
} // namespace

QPoint rayPoint(QPoint centre, double angle) {
    // Screen y grows downward, so the sine is subtracted: a quarter turn from (50, 50) gives (50,
    // -950).
    return {centre.x() + roundHalfEven(std::cos(angle) * RayLength),
            centre.y() - roundHalfEven(std::sin(angle) * RayLength)};
}

Step nextStep(QPoint centre, QPoint from, double start, double value, double total) {
    Step step;
    step.start = start;
    // The total must not be 0. A value of 25 in a total of 100 sweeps pi / 2.
    step.sweep = TwoPi * value / total;
    // A value near the largest double overflows the product although its share is finite.
    if (std::isinf(step.sweep)) step.sweep = TwoPi * (value / total);
    step.end = start + step.sweep;
    step.from = from;
    step.to = rayPoint(centre, step.end);
    return step;
}

bool isDegenerate(const Step& step) {
    // A single line holding the whole total also ends where it began; its sweep of 2 pi keeps it
    // from being dropped.
    return step.from == step.to && !(step.sweep > DegenerateSweep);
}

int margin(int width) {
    return roundHalfEven(width * 0.1);
}

QPoint pullOut(int width, double firstValue) {
    // With a total of 100 this is half the first sector's sweep, so the sector moves along its
    // bisector. Width 200 and value 50 give the offset (0, -10).
    const double a = firstValue / 100.0 * Pi;
    const double r = width * 0.1 / 2.0;
    return {roundHalfEven(std::cos(a) * r), -roundHalfEven(std::sin(a) * r)};
}

Shape sectorShape(QSize size, const Step& step, bool pulledOut, double firstValue) {
    // The width sets the margin on all four sides: a 200 by 100 control has a margin of 20 and a
    // box of 160 by 60.
    const int m = margin(size.width());
    Shape shape;
    if (!pulledOut) {
        shape.box = {m, m, size.width() - m, size.height() - m};
        shape.first = step.from;
        shape.second = step.to;
        return shape;
    }
    const QPoint offset = pullOut(size.width(), firstValue);
    shape.box = {m + offset.x(), m + offset.y(), size.width() + offset.x() - m,
                 size.height() + offset.y() - m};
    // With a positive total, a negative first value sweeps clockwise; swapping the points keeps
    // the wedge counterclockwise.
    shape.first = (firstValue >= 0.0 ? step.from : step.to) + offset;
    shape.second = (firstValue >= 0.0 ? step.to : step.from) + offset;
    return shape;
}

Wedge toWedge(const Shape& shape) {
    const Box& box = shape.box;
    Wedge wedge;
    wedge.rect =
        QRectF(box.left + 0.5, box.top + 0.5, box.right - box.left - 1.0, box.bottom - box.top - 1.0);
    // Must come before the angles, which divide by the half-axes.
    if (wedge.isEmpty()) return wedge;
    const QPointF centre = wedge.rect.center();
    const double a = wedge.rect.width() / 2.0;
    const double b = wedge.rect.height() / 2.0;
    const double start = ellipseDegrees(centre, a, b, shape.first);
    const double end = ellipseDegrees(centre, a, b, shape.second);
    // The angles lie between -180 and 180, so a wedge across that seam comes out negative: from
    // 170 to -170 gives -340, and adding 360 makes it 20.
    double span = std::fmod(end - start, 360.0);
    if (span <= 0.0) span += 360.0;
    wedge.full = shape.first == shape.second || start == end || span >= 360.0;
    wedge.startDegrees = start;
    wedge.spanDegrees = wedge.full ? 360.0 : span;
    return wedge;
}

int labelRadius(QSize size, int coloursUsed) {
    const int side = std::min(size.width(), size.height());
    // A side of 200 gives 75, or 100 when no colours are counted.
    return coloursUsed == 0 ? side / 2 : roundHalfEven(side * 0.75) / 2;
}

bool hasLabel(double sweep, bool labelEmpty) {
    return sweep > LabelSweep && !labelEmpty;
}

QPoint labelTopLeft(QPoint centre, const Step& step, int radius, QSize textSize) {
    const int hw = textSize.width() / 2;
    const int hh = textSize.height() / 2;
    const double t = (step.start + step.end) / 2.0;
    const auto along = [&](int r) {
        return QPoint(centre.x() + roundHalfEven(std::cos(t) * r),
                      centre.y() - roundHalfEven(std::sin(t) * r));
    };
    // The label is first centred on the circle to measure how far its farthest corner sticks out.
    // With radius 75, a 40 by 20 text and angle 0, that corner is 96 away, so the label moves in
    // by 21 to 54.
    const QPoint trial = along(radius);
    int farthest = 0;
    for (const QPoint corner :
         {QPoint(trial.x() - hw, trial.y() - hh), QPoint(trial.x() + hw, trial.y() - hh),
          QPoint(trial.x() - hw, trial.y() + hh), QPoint(trial.x() + hw, trial.y() + hh)}) {
        const QPoint d = corner - centre;
        farthest = std::max(
            farthest, roundHalfEven(std::hypot(static_cast<double>(d.x()), static_cast<double>(d.y()))));
    }
    return along(2 * radius - farthest) - QPoint(hw, hh);
}

double pointAngle(QPoint centre, QPoint point) {
    const double angle =
        std::atan2(static_cast<double>(centre.y() - point.y()), static_cast<double>(point.x() - centre.x()));
    // Moves the lower half from (-pi, 0) to (pi, 2 pi), to match a walk that starts at 0 and
    // grows.
    return angle < 0.0 ? angle + TwoPi : angle;
}

std::optional<std::size_t> hitLine(QSize size, std::span<const double> values, double total, QPoint point) {
    // Also protects values.front() and the division by total in nextStep.
    if (values.empty() || !(total > 0.0)) return std::nullopt;
    const QPoint centre(size.width() / 2, size.height() / 2);
    QPoint from(centre.x() + RayLength, centre.y());
    double start = 0.0;
    int drawn = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Step step = nextStep(centre, from, start, values[i], total);
        if (!isDegenerate(step)) {
            // The first drawn sector and each sixth one after it are pulled out, all by the first
            // line's value. Degenerate sectors do not count.
            const bool pulledOut = drawn % ColourCount == 0;
            ++drawn;
            const QPoint offset = pulledOut ? pullOut(size.width(), values.front()) : QPoint();
            // A pulled-out sector has moved its tip, so the angle is taken around the moved
            // centre.
            const double angle = pointAngle(centre + offset, point);
            if (step.start < angle && angle < step.end &&
                insideEllipse(sectorShape(size, step, pulledOut, values.front()).box, point))
                return i;
        }
        // A skipped sector still advances the walk, or the following sectors would start too
        // early.
        start = step.end;
        from = step.to;
    }
    return std::nullopt;
}

} // namespace PieGeometry
