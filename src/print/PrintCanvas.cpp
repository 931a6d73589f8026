/*
 * Draws text, lines, rectangles and pie wedges through a QPainter in device pixels. PrintDocument
 * starts the target's printer, begins the painter on it and hands out the canvas; finish() then
 * delivers the document, while destruction without it discards what was drawn. Text is cut into
 * runs of letters and emoji pictures, and measuring and drawing share that split, so laid-out
 * widths match the print. Closed shapes all end in fillAndOutline(), which uses the fill and pen
 * width set beforehand; the font lives in the painter itself and must be set before anything is
 * measured.
 */
#include "print/PrintCanvas.h"

#include "core/chart/SectorColours.h"
#include "core/text/Fonts.h"
#include "core/text/PrintTexts.h"

#include <QImage>
#include <QPainterPath>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

using PageGeometry::Point;

// In black and white, two sectors are plain white and plain black and the other three differ by
// hatch pattern, so legend and pie can still be matched without colour.
Fill sectorFill(PageGeometry::Sector sector, bool colour) {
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

// Dots per inch divided by 25.4 gives dots per millimetre: 600 dpi gives 23.6, so 24 pixels. The
// minimum of 3 keeps lines apart at low resolutions and the step of the hatch loops above zero.
int hatchSpacing(int resolution) {
    return std::max(3, static_cast<int>(std::lround(resolution / 25.4)));
}

// A tenth of a millimetre: 600 dpi gives 2 pixels. At 72 dpi the rounding gives 0, which the
// minimum raises to 1.
int hatchLineWidth(int resolution) {
    return std::max(1, static_cast<int>(std::lround(resolution / 254.0)));
}

namespace {
QRawFont installed(const QString& family) {
    QFont font(family);
    // The size has no effect on layout: these raw fonts are only asked which characters they
    // contain.
    font.setPixelSize(64);
    const QRawFont raw = QRawFont::fromFont(font);
    // Any family asked for resolves to some font; only the one named counts.
    return raw.familyName() == family ? raw : QRawFont();
}

// Marks that join or modify the emoji before them; no outline font composes them.
bool emojiMark(char32_t c) {
    // In order: the zero-width joiner, the skin tones, the tag characters and the enclosing
    // keycap.
    return c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) || c == 0x20E3;
}
// Variation selectors only choose between forms of the character before them, so unlike the marks
// above they do not make a cluster a sequence.
bool selector(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}
bool regionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Drawn piece by piece, a text of right-to-left letters only must take its pieces from the right.
bool rightToLeftOnly(const QString& text) {
    // Digits, spaces and emoji have no strong direction and decide nothing; a single left-to-right
    // letter settles it as false, and so does a text without any letters.
    bool right = false;
    for (char32_t c : text.toUcs4()) {
        const QChar::Direction d = QChar::direction(c);
        if (d == QChar::DirL) return false;
        right = right || d == QChar::DirR || d == QChar::DirAL;
    }
    return right;
}
} // namespace

// The painter and printer are held by reference and must outlive the canvas. The painter must
// already be active, since its pen is set here.
PrintCanvas::PrintCanvas(QPainter& p, QPrinter& device, int resolution)
    : m_painter(p)
    , m_printer(device)
    , m_dpi(resolution)
    , m_colourFont(installed(Fonts::colourEmojiFamily())) {
    m_painter.setPen(QPen(Qt::black, m_penWidth));
    m_painter.setBrush(Qt::NoBrush);
    for (const QString& family : Fonts::printFamilies())
        if (const QRawFont raw = installed(family); raw.isValid()) m_outlineFonts.push_back(raw);
}

// Only the installed print families count, so a character that some other system font could supply
// is still reported as having no outline.
bool PrintCanvas::hasOutline(char32_t c) const {
    return std::any_of(m_outlineFonts.begin(), m_outlineFonts.end(),
                       [c](const QRawFont& f) { return f.supportsCharacter(c); });
}

// A grapheme cluster becomes a picture when the colour font has all of it and either some character of
// it is in no outline font, or it is an emoji sequence (joined, skin-toned, a flag, a keycap, a tag
// sequence) that outline fonts could only print as loose pieces. Selectors and marks need no glyph of
// their own. Anything else stays text, so it can be searched and copied.
bool PrintCanvas::needsPicture(const QString& cluster) const {
    if (!m_colourFont.isValid()) return false;
    bool sequence = false, outlined = true;
    for (char32_t c : cluster.toUcs4()) {
        // Marks are noted before they are skipped, so a thumb with a skin tone counts as a
        // sequence even if an outline font has the thumb. Regional indicators are noted too, but
        // the colour font must still contain them.
        sequence = sequence || emojiMark(c) || regionalIndicator(c);
        if (emojiMark(c) || selector(c)) continue;
        if (!m_colourFont.supportsCharacter(c)) return false;
        outlined = outlined && hasOutline(c);
    }
    return sequence || !outlined;
}

// Neighbouring clusters of the same kind are joined, so letters stay together for shaping and
// searching: "ab", an emoji needing a picture and "c" give three runs. Empty text gives no runs,
// because the finder has no next boundary.
std::vector<PrintCanvas::Run> PrintCanvas::splitIntoRuns(const QString& text) const {
    std::vector<Run> runs;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype from = 0, to = clusters.toNextBoundary(); to > from;
         from = to, to = clusters.toNextBoundary()) {
        const QString cluster = text.mid(from, to - from);
        const bool picture = needsPicture(cluster);
        if (runs.empty() || runs.back().picture != picture)
            runs.push_back({cluster, picture});
        else
            runs.back().text += cluster;
    }
    return runs;
}

QFont PrintCanvas::pictureFont() const {
    const QFontMetricsF line(m_painter.font(), m_painter.device());
    QFont font(Fonts::colourEmojiFamily());
    const double points = m_painter.font().pointSizeF();
    font.setPointSizeF(points);
    const QFontMetricsF own(font, m_painter.device());
    font.setPointSizeF(points * (line.ascent() + line.descent()) / (own.ascent() + own.descent()));
    return font;
}

// Used both for measuring and for advancing between runs in drawText(), so the two cannot drift
// apart.
double PrintCanvas::runWidth(const Run& run) const {
    return QFontMetricsF(run.picture ? pictureFont() : m_painter.font(), m_painter.device())
        .horizontalAdvance(run.text);
}

bool PrintCanvas::inDeviceRange(Point p) {
    const auto fits = [](std::int64_t v) { return v >= -32768 && v <= 32767; };
    return fits(p.x) && fits(p.y);
}

// The drawing methods call this before touching the painter, so a refused shape leaves no part of
// itself on the page.
QPointF PrintCanvas::checked(Point p) const {
    if (!inDeviceRange(p)) throw PrintFailure(Texts::PrintPageOutOfRange);
    return {static_cast<double>(p.x), static_cast<double>(p.y)};
}

void PrintCanvas::setFont(double points, bool bold) {
    m_painter.setFont(Fonts::serifPoints(points, bold));
}

double PrintCanvas::textWidth(const QString& text) const {
    const std::vector<Run> runs = splitIntoRuns(text);
    // Text without pictures is measured whole, just as drawText() prints it whole. Empty text has
    // no runs and falls through to a width of 0.
    if (runs.size() == 1 && !runs.front().picture)
        return QFontMetricsF(m_painter.font(), m_painter.device()).horizontalAdvance(text);
    double width = 0;
    for (const Run& run : runs)
        width += runWidth(run);
    return width;
}

std::int64_t PrintCanvas::lineHeight() const {
    // Rounded up so that lines stacked by this height do not overlap: 41.2 becomes 42.
    return static_cast<std::int64_t>(std::ceil(QFontMetricsF(m_painter.font(), m_painter.device()).height()));
}

// Only stored: lineTo() and fillAndOutline() build their pens from it, so a change affects what is
// drawn afterwards.
void PrintCanvas::setPenWidth(int pixels) {
    m_penWidth = pixels;
}

void PrintCanvas::setFill(const Fill& f) {
    m_fill = f;
}

void PrintCanvas::drawText(Point at, const QString& text) {
    const QPointF p = checked(at);
    // The given point is the top left corner of the text, while Qt places text by its baseline: y
    // 100 with an ascent of 30 draws at 130.
    const double baseline = p.y() + m_painter.fontMetrics().ascent();
    std::vector<Run> runs = splitIntoRuns(text);
    if (runs.size() == 1 && !runs.front().picture) {
        m_painter.drawText(QPointF(p.x(), baseline), text);
        return;
    }
    // Runs are in reading order but are placed from left to right, so the last one read must be
    // placed first. Within each run Qt orders the letters itself.
    if (rightToLeftOnly(text)) std::reverse(runs.begin(), runs.end());
    double x = p.x();
    for (const Run& run : runs) {
        if (!run.picture) {
            m_painter.drawText(QPointF(x, baseline), run.text);
        } else {
            drawPicture({x, baseline}, run.text);
        }
        x += runWidth(run);
    }
}

// The PDF writer drops colour-bitmap glyphs, so the colour font paints a picture at the printer's own
// resolution, on the text's baseline.
void PrintCanvas::drawPicture(QPointF baseline, const QString& text) {
    const QFont font = pictureFont();
    const QFontMetricsF m(font, m_painter.device());
    const QSize size(static_cast<int>(std::ceil(m.horizontalAdvance(text))),
                     static_cast<int>(std::ceil(m.ascent() + m.descent())));
    // An empty image could not be painted on.
    if (size.isEmpty()) return;
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    // The font is sized in points, so the image needs the printer's resolution to give the same
    // pixel size: 600 dpi is 23622 dots per metre.
    const int perMetre = static_cast<int>(std::lround(m_painter.device()->logicalDpiX() / 0.0254));
    picture.setDotsPerMeterX(perMetre);
    picture.setDotsPerMeterY(perMetre);
    // A new QImage holds uninitialised memory; transparency also lets the page show around the
    // emoji.
    picture.fill(Qt::transparent);
    QPainter onPicture(&picture);
    onPicture.setFont(font);
    onPicture.drawText(QPointF(0, m.ascent()), text);
    onPicture.end();
    m_painter.drawImage(QPointF(baseline.x(), baseline.y() - m.ascent()), picture);
}

void PrintCanvas::rectangle(const PageGeometry::Box& box) {
    const QPointF a = checked({box.left, box.top}), b = checked({box.right, box.bottom});
    QPainterPath path;
    path.addRect(QRectF(a, b));
    fillAndOutline(path);
}

// Draws nothing; it sets where the next lineTo() starts.
void PrintCanvas::moveTo(Point at) {
    m_pen = checked(at);
}

// The end becomes the next start, so repeated calls draw a connected line. Each segment is drawn
// separately, and the round caps close the corners between them.
void PrintCanvas::lineTo(Point at) {
    const QPointF to = checked(at);
    m_painter.setPen(QPen(Qt::black, m_penWidth, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
    m_painter.drawLine(m_pen, to);
    m_pen = to;
}

void PrintCanvas::pie(const PageGeometry::Wedge& wedge) {
    const QPointF a = checked({wedge.box.left, wedge.box.top});
    const QPointF b = checked({wedge.box.right, wedge.box.bottom});
    // The wedge's two arc points are tested as well as its box, even if the arc then turns out to
    // be empty.
    checked(wedge.start);
    checked(wedge.end);
    const PageGeometry::WedgeArc arc = PageGeometry::arcOf(wedge);
    const QRectF box(a, b);
    QPainterPath path;
    switch (arc.kind) {
    case PageGeometry::WedgeArc::Nothing:
        return;
    // A full disc is an ellipse of its own, because a sector of 360 degrees would show a radius
    // line.
    case PageGeometry::WedgeArc::FullDisc:
        path.addEllipse(box);
        break;
    case PageGeometry::WedgeArc::Sector:
        path.moveTo(box.center());
        // arcTo() joins the centre to the start of the arc, and closing the path draws the second
        // radius.
        path.arcTo(box, arc.startDegrees, arc.sweepDegrees);
        path.closeSubpath();
        break;
    }
    fillAndOutline(path);
}

void PrintCanvas::newPage() {
    if (!m_printer.newPage()) throw PrintFailure(Texts::PrintNoNewPage);
}

// The fill comes first and the outline last, so the border covers the cut ends of the hatch lines.
// A Clear fill draws the outline alone.
void PrintCanvas::fillAndOutline(const QPainterPath& path) {
    if (m_fill.style == FillStyle::Solid) {
        m_painter.fillPath(path, m_fill.colour);
    } else if (m_fill.style != FillStyle::Clear) {
        // Qt's hatch brushes are device-pixel patterns, far too fine to see at printer resolution.
        m_painter.fillPath(path, Qt::white);
        // The clip and hatch pen must not outlast the hatching, or the outline and later drawing
        // would be cut to this shape.
        m_painter.save();
        m_painter.setClipPath(path, Qt::IntersectClip);
        m_painter.setPen(QPen(m_fill.colour, hatchLineWidth(m_dpi), Qt::SolidLine, Qt::FlatCap));
        const QRectF r = path.boundingRect();
        const double step = hatchSpacing(m_dpi);
        const double h = r.height();
        // Moving a 45 degree line sideways by d shifts it by only d/√2 across its direction: a
        // step of 24 needs about 33.9 sideways.
        const double diagonal = step * std::numbers::sqrt2; // the same spacing across the slanted lines
        // Lines lie on multiples of the step counted from the page origin, not from the shape, so
        // hatching in adjoining shapes lines up. With a top of 100 and a step of 24 the first is
        // at 120.
        if (m_fill.style == FillStyle::Horizontal || m_fill.style == FillStyle::Cross)
            for (double y = std::ceil(r.top() / step) * step; y <= r.bottom(); y += step)
                m_painter.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
        if (m_fill.style == FillStyle::Cross)
            for (double x = std::ceil(r.left() / step) * step; x <= r.right(); x += step)
                m_painter.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
        // Each slanted line reaches h to the right of c, so c must start h left of the shape for
        // its left corners to be covered; the clip removes the excess.
        if (m_fill.style == FillStyle::DiagonalCross)
            for (double c = std::floor((r.left() - h) / diagonal) * diagonal; c <= r.right(); c += diagonal) {
                m_painter.drawLine(QPointF(c, r.bottom()), QPointF(c + h, r.top()));
                m_painter.drawLine(QPointF(c, r.top()), QPointF(c + h, r.bottom()));
            }
        m_painter.restore();
    }
    // Square caps and mitred joins keep corners sharp. The brush is cleared so that drawPath()
    // does not paint over the fill.
    m_painter.setPen(QPen(Qt::black, m_penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawPath(path);
}

PrintDocument::PrintDocument(PrintTarget& t, const QString& title)
    : m_target(t) {
    QPrinter& printer = m_target.startDocument(title);
    // A constructor that throws gets no destructor call, so the started document is discarded
    // here.
    if (!m_painter.begin(&printer)) {
        m_target.discardDocument();
        throw PrintFailure(Texts::PrintNoDocumentStart);
    }
    m_canvas = std::make_unique<PrintCanvas>(m_painter, printer, m_target.resolution());
}

PrintDocument::~PrintDocument() {
    if (m_done) return;
    // Ending may run out of memory again, as it did in Finish(); what was drawn is dropped all the same.
    try {
        // The painter must let go of the printer before discardDocument() destroys it.
        m_painter.end();
    } catch (const std::bad_alloc&) {
    }
    m_target.discardDocument();
}

void PrintDocument::finish() {
    // Ending the painter completes the PDF, which the target then reads back. The flag is set
    // between the two calls: if end() throws, the destructor still discards, while CupsTarget and
    // PdfFileTarget drop their document themselves before finishDocument() throws.
    m_painter.end();
    m_done = true;
    m_target.finishDocument();
}
