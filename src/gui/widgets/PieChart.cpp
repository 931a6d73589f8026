#include "gui/widgets/PieChart.h"

#include "core/chart/SectorColours.h"
#include "gui/widgets/PieAccessible.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QListWidget>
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

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Decimal order of magnitude of a validated number text without its sign, for telling an overflow from
// an underflow once the conversion has reported one of them. Saturates long before it could overflow.
long long Magnitude(QStringView digits) {
    qsizetype i = 0;
    long long integerDigits = 0;
    long long leadingZeros = 0;
    bool nonZeroSeen = false;
    for (; i < digits.size() && IsDigit(digits[i]); ++i) {
        if (nonZeroSeen || digits[i] != u'0') {
            nonZeroSeen = true;
            ++integerDigits;
        }
    }
    if (i < digits.size() && digits[i] == u'.') {
        for (++i; i < digits.size() && IsDigit(digits[i]); ++i) {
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
        for (; i < digits.size(); ++i)
            exponent = std::min(exponent * 10 + (digits[i].unicode() - u'0'), 1'000'000'000'000LL);
        if (negative) exponent = -exponent;
    }
    return (integerDigits > 0 ? integerDigits - 1 : -(leadingZeros + 1)) + exponent;
}

} // namespace

QString TrimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

QString LabelOf(const QString& line) {
    const QString trimmed = TrimSpaces(line);
    const qsizetype blank = trimmed.indexOf(u' ');
    return blank < 0 ? QString() : TrimSpaces(trimmed.mid(blank));
}

std::optional<double> ParseNumber(QStringView text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    const auto digitRun = [&] {
        const qsizetype from = i;
        while (i < n && IsDigit(text[i]))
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
    if (result.ec == std::errc::result_out_of_range) {
        if (Magnitude(unsignedText) >= 0) return std::nullopt;
        value = 0.0;
    } else if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

PieChart::PieChart(QWidget* owner)
    : QWidget(owner)
    , colours_{QColor(255, 224, 224), QColor(255, 255, 224), QColor(224, 255, 224),
               QColor(224, 255, 255), QColor(224, 224, 255), QColor(255, 224, 255)} {
    resize(DefaultSide, DefaultSide);
    PieAccessible::InstallFactory();
}

PieChart::~PieChart() = default;

void PieChart::LoadValues(std::span<const TTextLine> lines) {
    const QStringList before = QAccessible::isActive() ? PieAccessible::SectorTexts(*this) : QStringList();
    values_.Clear();
    if (listBox_) listBox_->clear();
    total_ = 0.0;
    for (const TTextLine& line : lines) {
        QString s = TrimSpaces(line.Text);
        const qsizetype blank = s.indexOf(u' ');
        const std::optional<double> value =
            ParseNumber(blank < 0 ? QStringView(s) : QStringView(s).first(blank));
        if (!value) continue;
        total_ += *value;
        values_.Add(std::move(s), {line.Obj, *value});
    }
    if (listBox_) {
        for (std::size_t i = 0; i < values_.Count(); ++i) {
            auto* item = new QListWidgetItem(values_.Strings(i), listBox_);
            item->setData(Qt::UserRole, QVariant::fromValue(values_.Records(i).Obj.data()));
        }
    }
    update();
    PieAccessible::AnnounceChanges(*this, before);
}

void PieChart::SetColourNames(const QStringList& names) {
    colourNames_ = names;
}

std::vector<std::size_t> PieChart::DrawnLines() const {
    std::vector<std::size_t> drawn;
    if (total_ <= 0.0) return drawn;
    // The same walk as the paint, keeping the steps that draw a wedge.
    const QPoint centre(width() / 2, height() / 2);
    QPoint p = centre + QPoint(PieGeometry::RayLength, 0);
    double c = 0.0;
    for (std::size_t i = 0; i < values_.Count(); ++i) {
        const PieGeometry::Step step = PieGeometry::NextStep(centre, p, c, values_.Records(i).Value, total_);
        if (!PieGeometry::IsDegenerate(step)) drawn.push_back(i);
        c = step.end;
        p = step.to;
    }
    return drawn;
}

QString PieChart::SectorText(int sector) const {
    const std::vector<std::size_t> drawn = DrawnLines();
    if (sector < 0 || static_cast<std::size_t>(sector) >= drawn.size()) return {};
    const std::size_t slot = static_cast<std::size_t>(sector) % PieGeometry::ColourCount;
    const QString name = static_cast<qsizetype>(slot) < colourNames_.size() &&
                                 !colourNames_[static_cast<qsizetype>(slot)].isEmpty()
                             ? colourNames_[static_cast<qsizetype>(slot)]
                             : colours_[slot].name();
    const double value = values_.Records(drawn[static_cast<std::size_t>(sector)]).Value;
    return name + QLatin1Char(' ') + QString::number(static_cast<long long>(std::nearbyint(value))) +
           QStringLiteral(" %");
}

void PieChart::LoadValues(const QStringList& lines) {
    std::vector<TTextLine> source;
    source.reserve(static_cast<std::size_t>(lines.size()));
    for (const QString& line : lines)
        source.push_back({line, nullptr});
    LoadValues(source);
}

QListWidget* PieChart::ListBox() const {
    return listBox_;
}

void PieChart::SetListBox(QListWidget* listBox) {
    listBox_ = listBox;
}

void PieChart::SetColour(std::size_t index, const QColor& colour) {
    colours_[index] = colour;
    update();
}

void PieChart::SetColour1(const QColor& colour) {
    SetColour(0, colour);
}
void PieChart::SetColour2(const QColor& colour) {
    SetColour(1, colour);
}
void PieChart::SetColour4(const QColor& colour) {
    SetColour(3, colour);
}
void PieChart::SetColour5(const QColor& colour) {
    SetColour(4, colour);
}
void PieChart::SetColour6(const QColor& colour) {
    SetColour(5, colour);
}

void PieChart::SetColour3(const QColor& colour) {
    // The parent's screen is the one the chart shows on; without a parent, the chart's own (or the primary).
    const QWidget* host = parentWidget() != nullptr ? parentWidget() : this;
    const QScreen* screen = host->screen();
    const int depth = screen != nullptr ? screen->depth() : 0;
    DisplayBitsPerPixel = static_cast<std::int16_t>(std::clamp(
        depth, int{std::numeric_limits<std::int16_t>::min()}, int{std::numeric_limits<std::int16_t>::max()}));
    SetColour(2, colour);
}

void PieChart::paintEvent(QPaintEvent* /*event*/) {
    QPainter canvas(this);
    Paint(canvas);
}

void PieChart::Paint(QPainter& canvas) {
    canvas.save();
    paint_ = PaintState{};
    paint_.canvas = &canvas;
    paint_.centre = QPoint(width() / 2, height() / 2);
    canvas.setPen(QPen(Qt::black, 1.0, Qt::SolidLine));
    if (total_ > 0.0) {
        canvas.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        paint_.ColourIndex = 0;
        DrawSectors();
        DrawLabels();
    }
    paint_.canvas = nullptr;
    canvas.restore();
}

void PieChart::DrawSectors() {
    paint_.P = paint_.centre + QPoint(PieGeometry::RayLength, 0);
    paint_.c = 0.0;
    for (std::size_t i = 0; i < values_.Count(); ++i)
        AdvanceSector(values_.Records(i).Value, QString(), Mode::Sector);
}

void PieChart::DrawLabels() {
    paint_.P = paint_.centre + QPoint(PieGeometry::RayLength, 0);
    paint_.c = 0.0;
    // The labels are black whatever colour the font was given.
    paint_.canvas->setFont(font());
    paint_.canvas->setPen(QPen(Qt::black, 1.0, Qt::SolidLine));
    for (std::size_t i = 0; i < values_.Count(); ++i)
        AdvanceSector(values_.Records(i).Value, LabelOf(values_.Strings(i)), Mode::Label);
}

void PieChart::AdvanceSector(double value, const QString& label, Mode mode) {
    paint_.step = PieGeometry::NextStep(paint_.centre, paint_.P, paint_.c, value, total_);
    if (mode == Mode::Sector)
        DrawSector();
    else
        DrawLabel(label);
    paint_.c = paint_.step.end;
    paint_.P = paint_.step.to;
}

void PieChart::DrawSector() {
    // Below 16 bits per pixel the palette has no room for the soft tones; take colours it surely holds.
    const bool deep = DisplayBitsPerPixel >= 16;
    colours_[0] = deep ? QColor(SectorColours::Green) : QColor(0, 128, 0);
    colours_[2] = deep ? QColor(SectorColours::LightBlue) : QColor(0, 128, 255);
    colours_[3] = deep ? QColor(SectorColours::Red) : QColor(255, 0, 0);
    colours_[4] = deep ? QColor(SectorColours::Blue) : QColor(0, 0, 255);

    if (PieGeometry::IsDegenerate(paint_.step)) return;
    QPainter& canvas = *paint_.canvas;
    canvas.setBrush(QBrush(colours_[static_cast<std::size_t>(paint_.ColourIndex)], Qt::SolidPattern));
    paint_.ColourIndex = (paint_.ColourIndex + 1) % PieGeometry::ColourCount;

    const bool pulledOut = paint_.ColourIndex == 1;
    const PieGeometry::Wedge wedge = PieGeometry::ToWedge(
        PieGeometry::SectorShape(size(), paint_.step, pulledOut, values_.Records(0).Value));
    if (wedge.IsEmpty()) return;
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

void PieChart::DrawLabel(const QString& label) {
    if (!PieGeometry::HasLabel(paint_.step.sweep, label.isEmpty())) return;
    QPainter& canvas = *paint_.canvas;
    const Qt::BGMode previous = canvas.backgroundMode();
    canvas.setBackgroundMode(Qt::TransparentMode);
    const QFontMetrics metrics = canvas.fontMetrics();
    const QSize textSize(metrics.horizontalAdvance(label), metrics.height());
    const int radius = PieGeometry::LabelRadius(size(), paint_.ColourIndex);
    const QPoint topLeft = PieGeometry::LabelTopLeft(paint_.centre, paint_.step, radius, textSize);
    canvas.drawText(topLeft + QPoint(0, metrics.ascent()), label);
    canvas.setBackgroundMode(previous);
}

void PieChart::RecordMouseDown(const QMouseEvent& event) {
    const QPoint at = event.position().toPoint();
    constexpr int low = std::numeric_limits<std::int16_t>::min();
    constexpr int high = std::numeric_limits<std::int16_t>::max();
    mouseDownX_ = static_cast<std::int16_t>(std::clamp(at.x(), low, high));
    mouseDownY_ = static_cast<std::int16_t>(std::clamp(at.y(), low, high));
}

void PieChart::mousePressEvent(QMouseEvent* event) {
    RecordMouseDown(*event);
    event->accept();
}

void PieChart::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double-click arrives as this event alone; it is a press all the same.
    RecordMouseDown(*event);
    event->accept();
    if (!OnDblClick || values_.IsEmpty()) return;
    std::vector<double> values(values_.Count());
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = values_.Records(i).Value;
    const std::optional<std::size_t> hit =
        PieGeometry::HitLine(size(), values, total_, QPoint(mouseDownX_, mouseDownY_));
    if (!hit) return;
    selectedObject_ = values_.Records(*hit).Obj;
    // The handler may reload or even delete this chart; copy it first and touch nothing afterwards.
    const TNotifyEvent handler = OnDblClick;
    handler(this);
}
