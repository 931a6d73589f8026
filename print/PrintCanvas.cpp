/*
 * Draws text, lines, rectangles and pie wedges in device pixels on a QPainter, and ties that
 * painter to one document on a print target. Each coordinate handed in goes through Checked before
 * it reaches the painter. A PrintFailure thrown while drawing unwinds through PrintDocument, whose
 * destructor discards what was begun. Pen width and fill are only remembered when set and are
 * applied at the next shape or line.
 */
#include "PrintCanvas.h"

#include "Fonts.h"
#include "SectorColours.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

using PageGeometry::Point;

// In black and white the sectors must differ by pattern alone. Yellow leaves the second switch and
// takes the Cross at the end, as would a value outside the enumeration, even in colour.
Fill SectorFill(PageGeometry::Sector sector, bool colour) {
    using enum PageGeometry::Sector;
    if (colour) {
        switch (sector) {
        case Green:
            return {FillStyle::Solid, QColor(SectorColours::Green)};
        case Blue:
            return {FillStyle::Solid, QColor(SectorColours::Blue)};
        case Red:
            return {FillStyle::Solid, QColor(SectorColours::Red)};
        case LightBlue:
            return {FillStyle::Solid, QColor(SectorColours::LightBlue)};
        case Yellow:
            return {FillStyle::Solid, QColor(SectorColours::Yellow)};
        }
    }
    switch (sector) {
    case Green:
        return {FillStyle::Solid, Qt::white};
    case Blue:
        return {FillStyle::DiagonalCross, Qt::black};
    case Red:
        return {FillStyle::Solid, Qt::black};
    case LightBlue:
        return {FillStyle::Horizontal, Qt::black};
    case Yellow:
        break;
    }
    return {FillStyle::Cross, Qt::black};
}

// Dots per inch over 25.4 gives dots per millimetre: 600 dpi gives 23.6, rounded to 24. The
// minimum of 3 also keeps the step of the hatch loops above zero.
int HatchSpacing(int resolution) {
    return std::max(3, static_cast<int>(std::lround(resolution / 25.4)));
}

// A tenth of a millimetre: 600 dpi gives 2.36, so 2 pixels. At 72 dpi the result rounds to 0 and
// is raised to 1.
int HatchLineWidth(int resolution) {
    return std::max(1, static_cast<int>(std::lround(resolution / 254.0)));
}

PrintCanvas::PrintCanvas(QPainter& p, QPrinter& device, int resolution)
    : painter(p)
    , printer(device)
    , dpi(resolution) {
    painter.setPen(QPen(Qt::black, penWidth));
    painter.setBrush(Qt::NoBrush);
}

bool PrintCanvas::InDeviceRange(Point p) {
    const auto fits = [](std::int64_t v) { return v >= -32768 && v <= 32767; };
    return fits(p.x) && fits(p.y);
}

// Throws before the painter has seen the point. The values are compared as 64-bit integers, so an
// oversized coordinate is caught instead of wrapping.
QPointF PrintCanvas::Checked(Point p) const {
    if (!InDeviceRange(p))
        throw PrintFailure(QStringLiteral("La página no cabe en el área de impresión de esta impresora: una "
                                          "posición queda fuera del margen de -32768 a 32767 puntos. No se "
                                          "ha impreso nada."));
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

// TextWidth and LineHeight read the font from the painter, so it must be set before measuring.
void PrintCanvas::SetFont(double points, bool bold) {
    painter.setFont(Fonts::SerifPoints(points, bold));
}

double PrintCanvas::TextWidth(const QString& text) const {
    return QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
}

// Rounded up, so lines stacked by this height never close in on each other: 41.2 becomes 42.
std::int64_t PrintCanvas::LineHeight() const {
    return static_cast<std::int64_t>(std::ceil(QFontMetricsF(painter.font(), painter.device()).height()));
}

void PrintCanvas::SetPenWidth(int pixels) {
    penWidth = pixels;
}

void PrintCanvas::SetFill(const Fill& f) {
    fill = f;
}

// The point is the top left of the text, while drawText expects the baseline; hence the ascent.
// With y 100 and an ascent of 40 the baseline lies at 140.
void PrintCanvas::TextOut(Point at, const QString& text) {
    const QPointF p = Checked(at);
    painter.drawText(QPointF(p.x(), p.y() + painter.fontMetrics().ascent()), text);
}

void PrintCanvas::Rectangle(const PageGeometry::Box& box) {
    const QPointF a = Checked({box.left, box.top}), b = Checked({box.right, box.bottom});
    QPainterPath path;
    path.addRect(QRectF(a, b));
    FillAndOutline(path);
}

void PrintCanvas::MoveTo(Point at) {
    pen = Checked(at);
}

// The end becomes the next start, so successive calls draw a connected line. Each piece is drawn
// separately, and the round caps close the joints.
void PrintCanvas::LineTo(Point at) {
    const QPointF to = Checked(at);
    painter.setPen(QPen(Qt::black, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter.drawLine(pen, to);
    pen = to;
}

void PrintCanvas::Pie(const PageGeometry::Wedge& wedge) {
    const QPointF a = Checked({wedge.box.left, wedge.box.top});
    const QPointF b = Checked({wedge.box.right, wedge.box.bottom});
    // Called only for the exception: the end points are not drawn to directly, but must be in
    // range as well.
    Checked(wedge.start);
    Checked(wedge.end);
    const PageGeometry::WedgeArc arc = PageGeometry::ArcOf(wedge);
    const QRectF box(a, b);
    QPainterPath path;
    switch (arc.kind) {
    case PageGeometry::WedgeArc::Nothing:
        return;
    // An ellipse has no radius line, which a closed sector of 360 degrees would show.
    case PageGeometry::WedgeArc::FullDisc:
        path.addEllipse(box);
        break;
    case PageGeometry::WedgeArc::Sector:
        // arcTo joins the centre to the start of the arc, and closing the path adds the second
        // radius.
        path.moveTo(box.center());
        path.arcTo(box, arc.startDegrees, arc.sweepDegrees);
        path.closeSubpath();
        break;
    }
    FillAndOutline(path);
}

void PrintCanvas::NewPage() {
    if (!printer.newPage())
        throw PrintFailure(QStringLiteral("La impresora no ha podido empezar una página nueva."));
}

void PrintCanvas::FillAndOutline(const QPainterPath& path) {
    if (fill.style == FillStyle::Solid) {
        painter.fillPath(path, fill.colour);
    } else if (fill.style != FillStyle::Clear) {
        // Qt's hatch brushes are device-pixel patterns, far too fine to see at printer resolution.
        painter.fillPath(path, Qt::white);
        // The clip must end before the outline is drawn, or the outer half of the border would be
        // cut off.
        painter.save();
        painter.setClipPath(path, Qt::IntersectClip);
        painter.setPen(QPen(fill.colour, HatchLineWidth(dpi), Qt::SolidLine, Qt::FlatCap));
        const QRectF r = path.boundingRect();
        const double step = HatchSpacing(dpi);
        const double h = r.height();
        // Slanted lines at 45 degrees lie closer together than their horizontal offset, by the
        // root of two: for 24 pixels between them the offset is 33.9.
        const double diagonal = step * std::numbers::sqrt2; // the same spacing across the slanted lines
        // Lines start at a multiple of the step, not at the shape's edge, so neighbouring shapes
        // share one grid. With top 100 and step 24 the first line is at 120.
        if (fill.style == FillStyle::Horizontal || fill.style == FillStyle::Cross)
            for (double y = std::ceil(r.top() / step) * step; y <= r.bottom(); y += step)
                painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        if (fill.style == FillStyle::Cross)
            for (double x = std::ceil(r.left() / step) * step; x <= r.right(); x += step)
                painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        // Each line moves right by the height h while crossing the shape, so the first must start
        // at least h left of it to fill the corner.
        if (fill.style == FillStyle::DiagonalCross)
            for (double c = std::floor((r.left() - h) / diagonal) * diagonal; c <= r.right(); c += diagonal) {
                painter.drawLine(QPointF(c, r.bottom()), QPointF(c + h, r.top()));
                painter.drawLine(QPointF(c, r.top()), QPointF(c + h, r.bottom()));
            }
        painter.restore();
    }
    painter.setPen(QPen(Qt::black, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

PrintDocument::PrintDocument(PrintTarget& t, const QString& title)
    : target(t) {
    QPrinter& printer = target.StartDocument(title);
    if (!painter.begin(&printer)) {
        // The destructor does not run when the constructor throws, so the started document is
        // discarded here.
        target.DiscardDocument();
        throw PrintFailure(QStringLiteral("No se ha podido empezar el documento en la impresora."));
    }
    canvas = std::make_unique<PrintCanvas>(painter, printer, target.Resolution());
}

PrintDocument::~PrintDocument() {
    if (done) return;
    // The painter ends first, because the target may destroy the printer it paints on.
    painter.end();
    target.DiscardDocument();
}

void PrintDocument::Finish() {
    // Set before anything can throw: if FinishDocument fails, the destructor must not discard the
    // document a second time.
    done = true;
    painter.end();
    target.FinishDocument();
}
