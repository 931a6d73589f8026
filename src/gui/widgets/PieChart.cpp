/*
 * Turns text lines into numbers and labels, paints them as a pie and finds the line behind a
 * double-click. loadValues() keeps the accepted lines in m_values and their sum in m_total, then
 * schedules a repaint and informs screen readers. Painting walks the lines twice, wedges first and
 * labels second, with advanceSector() carrying the position from line to line in m_paint, which is
 * filled for one paint only. drawnLines() repeats that walk without a painter, so that sector
 * numbers and colour slots agree with the picture.
 */
#include "gui/widgets/PieChart.h"

#include "core/chart/SectorColours.h"
#include "core/text/DialogTexts.h"
#include "core/text/Texts.h"
#include "gui/widgets/PieAccessible.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QListWidget>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace {

constexpr int DefaultSide = 65;

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Decimal order of magnitude of a validated number text without its sign, for telling an overflow from
// an underflow once the conversion has reported one of them. Saturates long before it could overflow.
long long magnitude(QStringView digits) {
    qsizetype i = 0;
    long long integerDigits = 0;
    long long leadingZeros = 0;
    bool nonZeroSeen = false;
    for (; i < digits.size() && isDigit(digits[i]); ++i) {
        if (nonZeroSeen || digits[i] != u'0') {
            nonZeroSeen = true;
            ++integerDigits;
        }
    }
    if (i < digits.size() && digits[i] == u'.') {
        for (++i; i < digits.size() && isDigit(digits[i]); ++i) {
            // Once a nonzero digit has been seen, further fraction digits cannot change the order
            // of magnitude.
            if (nonZeroSeen) continue;
            if (digits[i] != u'0')
                nonZeroSeen = true;
            else
                ++leadingZeros;
        }
    }
    long long exponent = 0;
    if (i < digits.size()) { // the exponent mark
        ++i;
        bool negative = false;
        if (digits[i] == u'+' || digits[i] == u'-') negative = digits[i++] == u'-';
        // The cap is applied after every digit, so the product stays near ten times the cap at
        // most and fits a long long, however long the exponent is.
        for (; i < digits.size(); ++i)
            exponent = std::min(exponent * 10 + (digits[i].unicode() - u'0'), 1'000'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    // "123.4e5" has three integer digits and gives 2 + 5 = 7; "0.005" has two zeros after the
    // point and gives -3.
    return (integerDigits > 0 ? integerDigits - 1 : -(leadingZeros + 1)) + exponent;
}

} // namespace

QString trimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

// Trimming first keeps a leading space from being taken for the separator: " 40  Low fat " gives
// "Low fat", and "40" alone gives an empty label.
QString labelOf(const QString& line) {
    const QString trimmed = trimSpaces(line);
    const qsizetype blank = trimmed.indexOf(u' ');
    return blank < 0 ? QString() : trimSpaces(trimmed.mid(blank));
}

std::optional<double> parseNumber(QStringView text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Advances the shared position i over digits and reports whether there was at least one, which
    // is why ".5", "5." and "1e" are all refused.
    const auto digitRun = [&] {
        const qsizetype from = i;
        while (i < n && isDigit(text[i]))
            ++i;
        return i > from;
    };
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    const qsizetype unsignedFrom = i;
    if (!digitRun()) return std::nullopt;
    if (i < n && text[i] == u'.') {
        ++i;
        if (!digitRun()) return std::nullopt;
    }
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-')) ++i;
        if (!digitRun()) return std::nullopt;
    }
    if (i != n) return std::nullopt;

    // Only ASCII is left, and a form std::from_chars reads the same in every locale and mode.
    const QStringView unsignedText = text.sliced(unsignedFrom);
    const std::string ascii = unsignedText.toLatin1().toStdString();
    double value = 0.0;
    const auto result =
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::general);
    // The same error code stands for too large and too small, so the order of magnitude decides:
    // "1e400" gives 400 and no number, "1e-400" gives -400 and becomes zero.
    if (result.ec == std::errc::result_out_of_range) {
        if (magnitude(unsignedText) >= 0) return std::nullopt;
        value = 0.0;
    } else if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

PieChart::PieChart(QWidget* owner)
    : QWidget(owner)
    , m_colours{QColor(255, 224, 224), QColor(255, 255, 224), QColor(224, 255, 224),
                QColor(224, 255, 255), QColor(224, 224, 255), QColor(255, 224, 255)} {
    resize(DefaultSide, DefaultSide);
    PieAccessible::installFactory();
}

PieChart::~PieChart() = default;

void PieChart::loadValues(std::span<const SourceLine> lines) {
    // The old texts have to be read before m_values is cleared, since they are computed from it;
    // without an active reader the walk is spared.
    const QStringList before = QAccessible::isActive() ? PieAccessible::sectorTexts(*this) : QStringList();
    m_values.clear();
    if (m_listBox) m_listBox->clear();
    m_total = 0.0;
    for (const SourceLine& line : lines) {
        QString s = trimSpaces(line.text);
        const qsizetype blank = s.indexOf(u' ');
        // The view points into s, so s may be moved away only after the number has been parsed.
        const std::optional<double> value =
            parseNumber(blank < 0 ? QStringView(s) : QStringView(s).first(blank));
        if (!value) continue;
        m_total += *value;
        m_values.add(std::move(s), {line.object, *value});
    }
    // Constructing an item with the list box as its parent also appends it, so no separate add
    // call is needed.
    if (m_listBox) {
        for (std::size_t i = 0; i < m_values.count(); ++i) {
            auto* item = new QListWidgetItem(m_values.strings(i), m_listBox);
            item->setData(Qt::UserRole, QVariant::fromValue(m_values.records(i).object.data()));
        }
    }
    update();
    // This has to come after m_values and m_total are complete, because the new texts are computed
    // from them.
    PieAccessible::announceChanges(*this, before);
}

void PieChart::setColourNames(const QStringList& names) {
    m_colourNames = names;
}

// Gives indexes into m_values; a sector's number is its position in the result. Nothing is cached,
// so each call follows the current size and values. A total of zero or less draws nothing, as in
// paint().
std::vector<std::size_t> PieChart::drawnLines() const {
    std::vector<std::size_t> drawn;
    if (m_total <= 0.0) return drawn;
    // The same walk as the paint, keeping the steps that draw a wedge.
    const QPoint centre(width() / 2, height() / 2);
    QPoint p = centre + QPoint(PieGeometry::RayLength, 0);
    double c = 0.0;
    for (std::size_t i = 0; i < m_values.count(); ++i) {
        const PieGeometry::Step step =
            PieGeometry::nextStep(centre, p, c, m_values.records(i).value, m_total);
        if (!PieGeometry::isDegenerate(step)) drawn.push_back(i);
        // The position moves on even after a step that draws nothing, just as advanceSector()
        // does; otherwise later sectors would start elsewhere than in the picture.
        c = step.end;
        p = step.to;
    }
    return drawn;
}

QString PieChart::sectorText(int sector) const {
    const std::vector<std::size_t> drawn = drawnLines();
    if (sector < 0 || static_cast<std::size_t>(sector) >= drawn.size()) return {};
    // Slots repeat after ColourCount sectors, in step with colourIndex in drawSector(), which also
    // advances only for steps that are not degenerate.
    const std::size_t slot = static_cast<std::size_t>(sector) % PieGeometry::ColourCount;
    const QString name = static_cast<qsizetype>(slot) < m_colourNames.size() &&
                                 !m_colourNames[static_cast<qsizetype>(slot)].isEmpty()
                             ? m_colourNames[static_cast<qsizetype>(slot)]
                             : m_colours[slot].name();
    const double value = m_values.records(drawn[static_cast<std::size_t>(sector)]).value;
    // The line's own number is read, not its share of m_total: two lines of 40 both read "40 %"
    // though each fills half the pie. In the default rounding mode halves go to the even
    // neighbour, so 12.5 reads as 12.
    return name + QLatin1Char(' ') + QString::number(static_cast<long long>(std::nearbyint(value))) +
           Texts::PercentSuffix;
}

void PieChart::loadValues(const QStringList& lines) {
    std::vector<SourceLine> source;
    source.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        source.push_back({line, nullptr});
    loadValues(source);
}

QListWidget* PieChart::listBox() const {
    return m_listBox;
}

void PieChart::setListBox(QListWidget* listBox) {
    m_listBox = listBox;
}

// The index is zero-based, one less than the number in the public setter's name, and has to be
// below ColourCount.
void PieChart::setColour(std::size_t index, const QColor& colour) {
    m_colours[index] = colour;
    update();
}

void PieChart::setColour1(const QColor& colour) {
    setColour(0, colour);
}
void PieChart::setColour2(const QColor& colour) {
    setColour(1, colour);
}
void PieChart::setColour4(const QColor& colour) {
    setColour(3, colour);
}
void PieChart::setColour5(const QColor& colour) {
    setColour(4, colour);
}
void PieChart::setColour6(const QColor& colour) {
    setColour(5, colour);
}

void PieChart::setColour3(const QColor& colour) {
    // The parent's screen is the one the chart shows on; without a parent, the chart's own (or the primary).
    const QWidget* host = parentWidget() != nullptr ? parentWidget() : this;
    const QScreen* screen = host->screen();
    const int depth = screen != nullptr ? screen->depth() : 0;
    // Clamping keeps the narrowing cast from changing the value. Without a screen the depth is 0,
    // which selects the plain colours at the next paint, as does the initial value.
    displayBitsPerPixel = static_cast<std::int16_t>(std::clamp(
        depth, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()}));
    setColour(2, colour);
}

void PieChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter canvas(this);
    paint(canvas);
}

// The painter is the caller's, so its state is saved and restored around the drawing. Labels come
// after all the wedges, so that no wedge covers a label.
void PieChart::paint(QPainter& canvas) {
    canvas.save();
    m_paint = PaintState{};
    m_paint.canvas = &canvas;
    m_paint.centre = QPoint(width() / 2, height() / 2);
    canvas.setPen(QPen(Qt::black, 1.0, Qt::SolidLine));
    if (m_total > 0.0) {
        canvas.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        m_paint.colourIndex = 0;
        drawSectors();
        drawLabels();
    }
    m_paint.canvas = nullptr;
    canvas.restore();
}

void PieChart::drawSectors() {
    m_paint.p = m_paint.centre + QPoint(PieGeometry::RayLength, 0);
    m_paint.c = 0.0;
    for (std::size_t i = 0; i < m_values.count(); ++i)
        advanceSector(m_values.records(i).value, QString(), Mode::Sector);
}

// Restarts the walk at three o'clock but leaves colourIndex where drawSectors() ended. After three
// drawn sectors it is 3 for all the labels, and drawLabel() passes it on to labelRadius().
void PieChart::drawLabels() {
    m_paint.p = m_paint.centre + QPoint(PieGeometry::RayLength, 0);
    m_paint.c = 0.0;
    // The labels are black whatever colour the font was given.
    m_paint.canvas->setFont(font());
    m_paint.canvas->setPen(QPen(Qt::black, 1.0, Qt::SolidLine));
    for (std::size_t i = 0; i < m_values.count(); ++i)
        advanceSector(m_values.records(i).value, labelOf(m_values.strings(i)), Mode::Label);
}

// Has to run for every line in order, even one that draws nothing: the end of this step is the
// start of the next. The draw methods read m_paint.step, so it is set before them and the position
// moves only afterwards.
void PieChart::advanceSector(double value, const QString& label, Mode mode) {
    m_paint.step = PieGeometry::nextStep(m_paint.centre, m_paint.p, m_paint.c, value, m_total);
    if (mode == Mode::Sector)
        drawSector();
    else
        drawLabel(label);
    m_paint.c = m_paint.step.end;
    m_paint.p = m_paint.step.to;
}

void PieChart::drawSector() {
    // Below 16 bits per pixel the palette has no room for the soft tones; take colours it surely holds.
    const bool deep = displayBitsPerPixel >= 16;
    // These four slots are assigned again for every line walked, before the degenerate check, so a
    // paint decides their colours; slots 1 and 5 keep what their setters gave.
    m_colours[0] = deep ? QColor(SectorColours::Green) : QColor(0, 128, 0);
    m_colours[2] = deep ? QColor(SectorColours::LightBlue) : QColor(0, 128, 255);
    m_colours[3] = deep ? QColor(SectorColours::Red) : QColor(255, 0, 0);
    m_colours[4] = deep ? QColor(SectorColours::Blue) : QColor(0, 0, 255);

    if (PieGeometry::isDegenerate(m_paint.step)) return;
    QPainter& canvas = *m_paint.canvas;
    canvas.setBrush(QBrush(m_colours[static_cast<std::size_t>(m_paint.colourIndex)], Qt::SolidPattern));
    // The slot is used up before the empty-wedge return below, so the count stays equal to that of
    // drawnLines(), which does not look at wedges.
    m_paint.colourIndex = (m_paint.colourIndex + 1) % PieGeometry::ColourCount;

    // The index has already moved on, so 1 means that slot 0 was just used: the first drawn sector
    // goes from 0 to 1 and is pulled out, the second from 1 to 2 and is not.
    const bool pulledOut = m_paint.colourIndex == 1;
    const PieGeometry::Wedge wedge = PieGeometry::toWedge(
        PieGeometry::sectorShape(size(), m_paint.step, pulledOut, m_values.records(0).value));
    if (wedge.isEmpty()) return;
    // A full circle is drawn as an ellipse because a pie path would add a line from the centre to
    // the rim.
    if (wedge.full) {
        canvas.drawEllipse(wedge.rect);
        return;
    }
    // What QPainter::drawPie builds, without rounding the angles to sixteenths of a degree.
    QPainterPath path;
    path.moveTo(wedge.rect.center());
    path.arcTo(wedge.rect, wedge.startDegrees, wedge.spanDegrees);
    path.closeSubpath();
    canvas.drawPath(path);
}

void PieChart::drawLabel(const QString& label) {
    if (!PieGeometry::hasLabel(m_paint.step.sweep, label.isEmpty())) return;
    QPainter& canvas = *m_paint.canvas;
    const Qt::BGMode previous = canvas.backgroundMode();
    canvas.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics = canvas.fontMetrics();
    const QSize textSize(metrics.horizontalAdvance(label), metrics.height());
    const int radius = PieGeometry::labelRadius(size(), m_paint.colourIndex);
    const QPoint topLeft = PieGeometry::labelTopLeft(m_paint.centre, m_paint.step, radius, textSize);
    // drawText() takes the baseline, not the top edge: with the top at 20 and an ascent of 12 the
    // text is drawn at 32.
    canvas.drawText(topLeft + QPoint(0, metrics.ascent()), label);
    canvas.setBackgroundMode(previous);
}

// Positions are held in 16 bits and clamped rather than wrapped, so an x of 40000 is stored as
// 32767. The hit test of a double-click uses these stored values.
void PieChart::recordMouseDown(const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    constexpr int low = std::numeric_limits<std::int16_t>::min();
    constexpr int high = std::numeric_limits<std::int16_t>::max();
    m_mouseDownX = static_cast<std::int16_t>(std::clamp(at.x(), low, high));
    m_mouseDownY = static_cast<std::int16_t>(std::clamp(at.y(), low, high));
}

void PieChart::mousePressEvent(QMouseEvent* event) {
    recordMouseDown(*event);
    event->accept();
}

void PieChart::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click arrives as this event alone; it is a press all the same.
    recordMouseDown(*event);
    event->accept();
    // Nobody listening: no hit test, and the selection stays as it was.
    if (!isSignalConnected(QMetaMethod::fromSignal(&PieChart::doubleClicked)) || m_values.isEmpty()) return;
    // The values are copied in line order, so the index that hitLine() returns also fits m_values.
    std::vector<double> values(m_values.count());
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = m_values.records(i).value;
    const std::optional<std::size_t> hit =
        PieGeometry::hitLine(size(), values, m_total, QPoint(m_mouseDownX, m_mouseDownY));
    if (!hit) return;
    // Set before the signal so that a slot can read it. It is null when the line carried no object
    // or the object is gone, and the signal is sent all the same; a miss has already returned and
    // left the old selection.
    m_selectedObject = m_values.records(*hit).object;
    // A slot may reload or even delete this chart: nothing is touched after the signal.
    emit doubleClicked();
}
