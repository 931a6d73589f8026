#pragma once
// Where the pie chart's sectors, their bounding boxes and their labels go. Painting and the double-click
// hit test both walk the sectors through these functions, so what is hit is exactly what is drawn.

#include "core/model/Rounding.h"

#include <QPoint>
#include <QRectF>
#include <QSize>

#include <cstddef>
#include <optional>
#include <span>

namespace PieGeometry {

// Sector boundary points lie this far from the centre, well outside any control, so that the rays keep
// their direction after rounding to whole pixels.
inline constexpr int RayLength = 1000;
// The sectors take the six colours in turn.
inline constexpr int ColourCount = 6;
// Sectors whose two boundary points coincide are not drawn unless they sweep more than this (a full turn).
inline constexpr double DegenerateSweep = 0.15;
// Sectors sweeping this little or less get no label.
inline constexpr double LabelSweep = 0.13;

using Rounding::roundHalfEven;

// The point on the ray at `angle` (radians, counterclockwise from three o'clock) RayLength from `centre`.
QPoint rayPoint(QPoint centre, double angle);

// One sector of the walk around the pie: from angle `start` and boundary point `from`, the share
// value / total of the full turn, ending at angle `end` and boundary point `to`.
struct Step {
    double start = 0.0;
    double sweep = 0.0;
    double end = 0.0;
    QPoint from;
    QPoint to;
};
Step nextStep(QPoint centre, QPoint from, double start, double value, double total);

// A sector too thin to show: its boundary points coincide and it is not a full turn. It takes no colour.
bool isDegenerate(const Step& step);

// The bounding box of a pie wedge; the right and bottom edges lie just outside the pixels it covers.
struct Box {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Box&, const Box&) = default;
};

// A wedge of the ellipse inscribed in `box`, counterclockwise from the ray through `first` to the ray
// through `second`; the whole ellipse when both rays coincide.
struct Shape {
    Box box;
    QPoint first;
    QPoint second;
};

// Gap between the control's edge and the pie.
int margin(int width);
// Screen offset of a pulled-out sector: along the angle firstValue / 100 * pi, by a twentieth of the width.
QPoint pullOut(int width, double firstValue);
// The wedge drawn for `step` in a control of `size`; `firstValue` is the first line's value, which sets
// how a pulled-out sector moves.
Shape sectorShape(QSize size, const Step& step, bool pulledOut, double firstValue);

// The same wedge in the terms of QPainterPath::arcTo (and QPainter::drawPie, which takes the angles in
// sixteenths): a rectangle through the pixel centres of the box's edges, and angles in degrees measured
// the way Qt measures them on an ellipse (parametrically, not along the ray).
struct Wedge {
    QRectF rect;
    double startDegrees = 0.0;
    double spanDegrees = 0.0; // in (0, 360]; 360 for a full ellipse
    bool full = false;
    bool isEmpty() const { return !(rect.width() > 0.0 && rect.height() > 0.0); }
};
Wedge toWedge(const Shape& shape);

// Labels ring the pie at three eighths of the control's side, or at its edge when `coloursUsed` (the
// number of drawn sectors modulo ColourCount) is 0.
int labelRadius(QSize size, int coloursUsed);
bool hasLabel(double sweep, bool labelEmpty);
// Top-left corner of a label of `textSize` for `step`: on the sector's bisector, pulled in so that the
// label's farthest corner lands about on the circle of `radius`.
QPoint labelTopLeft(QPoint centre, const Step& step, int radius, QSize textSize);

// Angle of `point` around `centre`, counterclockwise from three o'clock, in [0, 2 pi).
double pointAngle(QPoint centre, QPoint point);

// The line whose drawn sector contains `point` in a control of `size`; none outside every sector.
std::optional<std::size_t> hitLine(QSize size, std::span<const double> values, double total, QPoint point);

} // namespace PieGeometry
