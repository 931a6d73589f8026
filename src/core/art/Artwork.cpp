#include "core/art/Artwork.h"

#include "core/chart/SectorColours.h"
#include "core/text/Fonts.h"
#include "core/text/Texts.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// The pie mark: counterclockwise from three o'clock in the chart's own order, the first (green) sector
// pulled out along its bisector.
struct MarkSector {
    QRgb colour;
    int percent;
};
constexpr std::array<MarkSector, 5> kMark{{
    {SectorColours::Green, 40},
    {SectorColours::Yellow, 10},
    {SectorColours::LightBlue, 14},
    {SectorColours::Red, 20},
    {SectorColours::Blue, 16},
}};
constexpr double kDegreesPerPercent = 3.6;
constexpr QRgb kMarkOutline = qRgb(43, 43, 43);

struct MarkStyle {
    double pullOut; // distance of the green sector from the centre, as a fraction of the radius
    double outline; // pen width in pixels, 0 for none
};

struct MarkPlacement {
    QPointF centre;
    double radius;
};

double greenBisector() {
    return kMark[0].percent * kDegreesPerPercent / 2.0 * std::numbers::pi / 180.0;
}

// The green sector spans the right and the top extremes of the circle, so pulling it out widens the mark
// to the right and raises it; centre the whole mark in the box.
MarkPlacement fitMark(const QRectF& box, const MarkStyle& style) {
    const double beta = greenBisector();
    const double dx = style.pullOut * std::cos(beta);
    const double dy = style.pullOut * std::sin(beta);
    const double radius =
        std::min((box.width() - style.outline) / (2.0 + dx), (box.height() - style.outline) / (2.0 + dy));
    const QPointF centre = box.center() + QPointF(-dx * radius / 2.0, dy * radius / 2.0);
    return {centre, radius};
}

void paintMark(QPainter& painter, const MarkPlacement& place, const MarkStyle& style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (style.outline > 0) {
        QPen pen{QColor(kMarkOutline), style.outline};
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    const double beta = greenBisector();
    const QPointF pulled(style.pullOut * place.radius * std::cos(beta),
                         -style.pullOut * place.radius * std::sin(beta));

    std::array<double, kMark.size()> starts{};
    double start = 0;
    for (std::size_t i = 0; i < kMark.size(); ++i) {
        starts[i] = start;
        start += kMark[i].percent * kDegreesPerPercent;
    }
    // The pulled-out sector goes last so that no neighbour's outline cuts into it.
    for (std::size_t n = 1; n <= kMark.size(); ++n) {
        const std::size_t i = n % kMark.size();
        const QPointF centre = place.centre + (i == 0 ? pulled : QPointF());
        const QRectF circle(centre.x() - place.radius, centre.y() - place.radius, 2 * place.radius,
                            2 * place.radius);
        QPainterPath wedge(centre);
        wedge.arcTo(circle, starts[i], kMark[i].percent * kDegreesPerPercent);
        wedge.closeSubpath();
        painter.setBrush(QColor(kMark[i].colour));
        painter.drawPath(wedge);
    }
    painter.restore();
}

// Where the splash artwork's parts go.
struct SplashLayout {
    QSize size{614, 591};
    QRectF pieBox{117, 44, 380, 400};
    MarkStyle pie{0.14, 3.0};
    QRect titleBox{0, 452, 614, 86};
    int titlePixels = 78;
    QRect versionBox{0, 536, 614, 32};
    int versionPixels = 21;
    QRgb backgroundInner = qRgb(52, 92, 158);
    QRgb backgroundOuter = qRgb(12, 24, 54);
    QRgb title = qRgb(255, 255, 255);
    QRgb version = qRgb(214, 224, 242);
};
constexpr QSize kAboutIconSize{90, 79};
constexpr MarkStyle kAboutIconMark{0.14, 1.2};

} // namespace

namespace Artwork {

QImage aboutIcon() {
    QImage image(kAboutIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintMark(painter, fitMark(QRectF(QPointF(0, 0), QSizeF(kAboutIconSize)), kAboutIconMark),
              kAboutIconMark);
    painter.end();
    return image;
}

QImage splashPicture() {
    const SplashLayout layout;
    QImage image(layout.size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const MarkPlacement pie = fitMark(layout.pieBox, layout.pie);
    QRadialGradient glow(pie.centre, layout.size.width() * 0.75);
    glow.setColorAt(0, QColor(layout.backgroundInner));
    glow.setColorAt(1, QColor(layout.backgroundOuter));
    painter.fillRect(image.rect(), glow);

    paintMark(painter, pie, layout.pie);

    painter.setFont(Fonts::serifPixels(layout.titlePixels, true));
    painter.setPen(QColor(layout.title));
    painter.drawText(layout.titleBox, Qt::AlignCenter, Texts::ProgramName);
    painter.setFont(Fonts::serifPixels(layout.versionPixels));
    painter.setPen(QColor(layout.version));
    painter.drawText(layout.versionBox, Qt::AlignCenter, Texts::AboutVersion);
    painter.end();

    return image;
}

} // namespace Artwork
