#include "print/PrintCanvas.h"

#include "core/chart/SectorColours.h"
#include "core/text/Fonts.h"

#include <QImage>
#include <QPainterPath>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

using PageGeometry::Point;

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

int HatchSpacing(int resolution) {
    return std::max(3, static_cast<int>(std::lround(resolution / 25.4)));
}

int HatchLineWidth(int resolution) {
    return std::max(1, static_cast<int>(std::lround(resolution / 254.0)));
}

namespace {
QRawFont Installed(const QString& family) {
    QFont font(family);
    font.setPixelSize(64);
    const QRawFont raw = QRawFont::fromFont(font);
    // Any family asked for resolves to some font; only the one named counts.
    return raw.familyName() == family ? raw : QRawFont();
}

// Marks that join or modify the emoji before them; no outline font composes them.
bool EmojiMark(char32_t c) {
    return c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || c == 0x20E3;
}
bool Selector(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}
bool RegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Drawn piece by piece, a text of right-to-left letters only must take its pieces from the right.
bool RightToLeftOnly(const QString& text) {
    bool right = false;
    for (char32_t c : text.toUcs4()) {
        const QChar::Direction d = QChar::direction(c);
        if (d == QChar::DirL) return false;
        right = right || d == QChar::DirR || d == QChar::DirAL;
    }
    return right;
}
} // namespace

PrintCanvas::PrintCanvas(QPainter& p, QPrinter& device, int resolution)
    : painter(p)
    , printer(device)
    , dpi(resolution)
    , colourFont(Installed(Fonts::ColourEmojiFamily())) {
    painter.setPen(QPen(Qt::black, penWidth));
    painter.setBrush(Qt::NoBrush);
    for (const QString& family : Fonts::PrintFamilies())
        if (const QRawFont raw = Installed(family); raw.isValid()) outlineFonts.push_back(raw);
}

bool PrintCanvas::Outlined(char32_t c) const {
    return std::any_of(outlineFonts.begin(), outlineFonts.end(),
                       [c](const QRawFont& f) { return f.supportsCharacter(c); });
}

// A grapheme cluster becomes a picture when the colour font has all of it and either some character of
// it is in no outline font, or it is an emoji sequence (joined, skin-toned, a flag, a keycap, a tag
// sequence) that outline fonts could only print as loose pieces. Selectors and marks need no glyph of
// their own. Anything else stays text, so it can be searched and copied.
bool PrintCanvas::NeedsPicture(const QString& cluster) const {
    if (!colourFont.isValid()) return false;
    bool sequence = false, outlined = true;
    for (char32_t c : cluster.toUcs4()) {
        sequence = sequence || EmojiMark(c) || RegionalIndicator(c);
        if (EmojiMark(c) || Selector(c)) continue;
        if (!colourFont.supportsCharacter(c)) return false;
        outlined = outlined && Outlined(c);
    }
    return sequence || !outlined;
}

std::vector<PrintCanvas::Run> PrintCanvas::Runs(const QString& text) const {
    std::vector<Run> runs;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype from = 0, to = clusters.toNextBoundary(); to > from;
         from = to, to = clusters.toNextBoundary()) {
        const QString cluster = text.mid(from, to - from);
        const bool picture = NeedsPicture(cluster);
        if (runs.empty() || runs.back().picture != picture)
            runs.push_back({cluster, picture});
        else
            runs.back().text += cluster;
    }
    return runs;
}

QFont PrintCanvas::PictureFont() const {
    const QFontMetricsF line(painter.font(), painter.device());
    QFont font(Fonts::ColourEmojiFamily());
    const double points = painter.font().pointSizeF();
    font.setPointSizeF(points);
    const QFontMetricsF own(font, painter.device());
    font.setPointSizeF(points * (line.ascent() + line.descent()) / (own.ascent() + own.descent()));
    return font;
}

double PrintCanvas::RunWidth(const Run& run) const {
    return QFontMetricsF(run.picture ? PictureFont() : painter.font(), painter.device())
        .horizontalAdvance(run.text);
}

bool PrintCanvas::InDeviceRange(Point p) {
    const auto fits = [](std::int64_t v) { return v >= -32768 && v <= 32767; };
    return fits(p.x) && fits(p.y);
}

QPointF PrintCanvas::Checked(Point p) const {
    if (!InDeviceRange(p))
        throw PrintFailure(QStringLiteral("La página no cabe en el área de impresión de esta impresora: una "
                                          "posición queda fuera del margen de -32768 a 32767 puntos. No se "
                                          "ha impreso nada."));
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

void PrintCanvas::SetFont(double points, bool bold) {
    painter.setFont(Fonts::SerifPoints(points, bold));
}

double PrintCanvas::TextWidth(const QString& text) const {
    const std::vector<Run> runs = Runs(text);
    if (runs.size() == 1 && !runs.front().picture)
        return QFontMetricsF(painter.font(), painter.device()).horizontalAdvance(text);
    double width = 0;
    for (const Run& run : runs)
        width += RunWidth(run);
    return width;
}

std::int64_t PrintCanvas::LineHeight() const {
    return static_cast<std::int64_t>(std::ceil(QFontMetricsF(painter.font(), painter.device()).height()));
}

void PrintCanvas::SetPenWidth(int pixels) {
    penWidth = pixels;
}

void PrintCanvas::SetFill(const Fill& f) {
    fill = f;
}

void PrintCanvas::TextOut(Point at, const QString& text) {
    const QPointF p = Checked(at);
    const double baseline = p.y() + painter.fontMetrics().ascent();
    std::vector<Run> runs = Runs(text);
    if (runs.size() == 1 && !runs.front().picture) {
        painter.drawText(QPointF(p.x(), baseline), text);
        return;
    }
    if (RightToLeftOnly(text)) std::reverse(runs.begin(), runs.end());
    double x = p.x();
    for (const Run& run : runs) {
        if (!run.picture) {
            painter.drawText(QPointF(x, baseline), run.text);
        } else {
            DrawPicture({x, baseline}, run.text);
        }
        x += RunWidth(run);
    }
}

// The PDF writer drops colour-bitmap glyphs, so the colour font paints a picture at the printer's own
// resolution, on the text's baseline.
void PrintCanvas::DrawPicture(QPointF baseline, const QString& text) {
    const QFont font = PictureFont();
    const QFontMetricsF m(font, painter.device());
    const QSize size(static_cast<int>(std::ceil(m.horizontalAdvance(text))),
                     static_cast<int>(std::ceil(m.ascent() + m.descent())));
    if (size.isEmpty()) return;
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    const int perMetre = static_cast<int>(std::lround(painter.device()->logicalDpiX() / 0.0254));
    picture.setDotsPerMeterX(perMetre);
    picture.setDotsPerMeterY(perMetre);
    picture.fill(Qt::transparent);
    QPainter onPicture(&picture);
    onPicture.setFont(font);
    onPicture.drawText(QPointF(0, m.ascent()), text);
    onPicture.end();
    painter.drawImage(QPointF(baseline.x(), baseline.y() - m.ascent()), picture);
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

void PrintCanvas::LineTo(Point at) {
    const QPointF to = Checked(at);
    painter.setPen(QPen(Qt::black, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    painter.drawLine(pen, to);
    pen = to;
}

void PrintCanvas::Pie(const PageGeometry::Wedge& wedge) {
    const QPointF a = Checked({wedge.box.left, wedge.box.top});
    const QPointF b = Checked({wedge.box.right, wedge.box.bottom});
    Checked(wedge.start);
    Checked(wedge.end);
    const PageGeometry::WedgeArc arc = PageGeometry::ArcOf(wedge);
    const QRectF box(a, b);
    QPainterPath path;
    switch (arc.kind) {
    case PageGeometry::WedgeArc::Nothing:
        return;
    case PageGeometry::WedgeArc::FullDisc:
        path.addEllipse(box);
        break;
    case PageGeometry::WedgeArc::Sector:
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
        painter.save();
        painter.setClipPath(path, Qt::IntersectClip);
        painter.setPen(QPen(fill.colour, HatchLineWidth(dpi), Qt::SolidLine, Qt::FlatCap));
        const QRectF r = path.boundingRect();
        const double step = HatchSpacing(dpi);
        const double h = r.height();
        const double diagonal = step * std::numbers::sqrt2; // the same spacing across the slanted lines
        if (fill.style == FillStyle::Horizontal || fill.style == FillStyle::Cross)
            for (double y = std::ceil(r.top() / step) * step; y <= r.bottom(); y += step)
                painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        if (fill.style == FillStyle::Cross)
            for (double x = std::ceil(r.left() / step) * step; x <= r.right(); x += step)
                painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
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
        target.DiscardDocument();
        throw PrintFailure(QStringLiteral("No se ha podido empezar el documento en la impresora."));
    }
    canvas = std::make_unique<PrintCanvas>(painter, printer, target.Resolution());
}

PrintDocument::~PrintDocument() {
    if (done) return;
    // Ending may run out of memory again, as it did in Finish(); what was drawn is dropped all the same.
    try {
        painter.end();
    } catch (const std::bad_alloc&) {
    }
    target.DiscardDocument();
}

void PrintDocument::Finish() {
    painter.end();
    done = true;
    target.FinishDocument();
}
