#include "Glyphs.h"

#include "Fonts.h"
#include "SectorColours.h"
#include "Texts.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>
#include <numbers>

// The resources are compiled into a static library, whose registration object the linker would drop;
// Q_INIT_RESOURCE has to name it from outside any namespace.
static void InitVelantroResources() {
    Q_INIT_RESOURCE(velantro);
}

namespace {

void EnsureResources() {
    static const bool registered = (InitVelantroResources(), true);
    (void)registered;
}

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

double GreenBisector() {
    return kMark[0].percent * kDegreesPerPercent / 2.0 * std::numbers::pi / 180.0;
}

// The green sector spans the right and the top extremes of the circle, so pulling it out widens the mark
// to the right and raises it; centre the whole mark in the box.
MarkPlacement FitMark(const QRectF& box, const MarkStyle& style) {
    const double beta = GreenBisector();
    const double dx = style.pullOut * std::cos(beta);
    const double dy = style.pullOut * std::sin(beta);
    const double radius =
        std::min((box.width() - style.outline) / (2.0 + dx), (box.height() - style.outline) / (2.0 + dy));
    const QPointF centre = box.center() + QPointF(-dx * radius / 2.0, dy * radius / 2.0);
    return {centre, radius};
}

void PaintMark(QPainter& painter, const MarkPlacement& place, const MarkStyle& style) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (style.outline > 0) {
        QPen pen{QColor(kMarkOutline), style.outline};
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
    } else {
        painter.setPen(Qt::NoPen);
    }
    const double beta = GreenBisector();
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

// The one glyph whose button never gets disabled, so it needs no greyed image.
const char* const kAlwaysEnabled = "help-about";
// Greyed images keep the glyph's shape but squeeze its shades into the lighter part of the grey scale.
constexpr int kGreyFloor = 118;

QImage Render(const QIcon& icon, int side) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (!icon.isNull()) {
        QPainter painter(&image);
        icon.paint(&painter, image.rect());
    }
    return image;
}

bool IsBlank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

QImage Greyed(const QImage& source) {
    QImage grey = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            const int shade = kGreyFloor + qGray(line[x]) * (255 - kGreyFloor) / 255;
            line[x] = qRgba(shade, shade, shade, qAlpha(line[x]));
        }
    }
    return grey;
}

// Draws a glyph from the theme, or from our own picture where the theme has none it can draw, and greys it
// for the disabled state. Images are made only for the sizes actually asked for, once each: rendering every
// size up front cost a noticeable part of start-up.
class GlyphEngine : public QIconEngine {
public:
    GlyphEngine(QIcon source, QIcon own, bool greyed)
        : Source(std::move(source))
        , Own(std::move(own))
        , Greys(greyed) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) return {};
        const bool grey = Greys && mode == QIcon::Disabled;
        const quint64 key = (static_cast<quint64>(side) << 1) | (grey ? 1u : 0u);
        if (const auto found = Cache.constFind(key); found != Cache.cend()) return *found;
        QImage image = Render(Source, side);
        // A theme may name an icon it cannot draw here (an SVG-only theme without the SVG engine).
        if (IsBlank(image)) image = Render(Own, side);
        QPixmap made = IsBlank(image) ? QPixmap() : QPixmap::fromImage(grey ? Greyed(image) : image);
        Cache.insert(key, made);
        return made;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const QPixmap image = pixmap(rect.size(), mode, state);
        if (!image.isNull()) painter->drawPixmap(rect.topLeft(), image);
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    bool isNull() override { return Source.isNull() && Own.isNull(); }
    QIconEngine* clone() const override { return new GlyphEngine(Source, Own, Greys); }
    QString key() const override { return QStringLiteral("velantro-glyph"); }

private:
    QIcon Source;
    QIcon Own;
    bool Greys;
    QHash<quint64, QPixmap> Cache;
};

} // namespace

namespace Glyphs {

QIcon Toolbar(const QString& themeName) {
    EnsureResources();
    const QString ownPath = QStringLiteral(":/icons/%1.svg").arg(themeName);
    const QIcon own = QFile::exists(ownPath) ? QIcon(ownPath) : QIcon();
    const QIcon source = QIcon::fromTheme(themeName, own);
    if (source.isNull() && own.isNull()) return {};
    return QIcon(new GlyphEngine(source, own, themeName != QLatin1String(kAlwaysEnabled)));
}

QPixmap AboutIcon() {
    QImage image(kAboutIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintMark(painter, FitMark(QRectF(QPointF(0, 0), QSizeF(kAboutIconSize)), kAboutIconMark),
              kAboutIconMark);
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap SplashPicture() {
    const SplashLayout layout;
    QImage image(layout.size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    const MarkPlacement pie = FitMark(layout.pieBox, layout.pie);
    QRadialGradient glow(pie.centre, layout.size.width() * 0.75);
    glow.setColorAt(0, QColor(layout.backgroundInner));
    glow.setColorAt(1, QColor(layout.backgroundOuter));
    painter.fillRect(image.rect(), glow);

    PaintMark(painter, pie, layout.pie);

    painter.setFont(Fonts::SerifPixels(layout.titlePixels, true));
    painter.setPen(QColor(layout.title));
    painter.drawText(layout.titleBox, Qt::AlignCenter, QStringLiteral("Velantro"));
    painter.setFont(Fonts::SerifPixels(layout.versionPixels));
    painter.setPen(QColor(layout.version));
    painter.drawText(layout.versionBox, Qt::AlignCenter, Texts::AboutVersion);
    painter.end();

    return QPixmap::fromImage(std::move(image));
}

QIcon AppIcon() {
    EnsureResources();
    // Asking the image plugins is cheaper at start-up than drawing the icon once to see that it draws.
    if (QImageReader::supportedImageFormats().contains("svg"))
        return QIcon(QStringLiteral(":/icons/velantro.svg"));
    // Without Qt's SVG engine, fall back to the fixed sizes the desktop theme gets too.
    QIcon fixed;
    for (const int side : {16, 32, 48, 64, 128, 256})
        fixed.addFile(QStringLiteral(":/icons/velantro-%1.png").arg(side), QSize(side, side));
    return fixed;
}

} // namespace Glyphs
