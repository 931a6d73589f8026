/*
 * Computes device pixel positions for the report and the interpretation from a pair of scales,
 * drawing nothing and keeping no state between calls. The pie passes through three stages: shares
 * become angles, angles become wedges with whole-pixel corners, and a wedge becomes start and
 * sweep degrees. Tables and text blocks mostly add distances that were rounded separately, while
 * points of the pie are summed in page units and rounded once, so moving a rounding can shift
 * things by a pixel. Long text is flowed around boxes already placed, with the caller supplying
 * the text measurement.
 */
#include "core/report/PageGeometry.h"

#include "core/model/Rounding.h"
#include "core/report/CommentLines.h"
#include "core/text/ReportTexts.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PageGeometry {
namespace {
constexpr double Pi = std::numbers::pi;

Point at(const Scales& s, double x, double y) {
    return {deviceX(s, x), deviceY(s, y)};
}

// A point on the circle of radius r about (cx, cy), summed in page units and converted once.
Point onCircle(const Scales& s, double cx, double cy, double a, double r) {
    // The sine is subtracted because y grows down the page while angles run counterclockwise: a
    // quarter turn lands at cy - r, above the centre.
    return {rounded(s.x * (cx + std::cos(a) * r)), rounded(s.y * (cy - std::sin(a) * r))};
}

// With fromZero or toFull the edge is the three o'clock point, taken without sine or cosine, so
// their tiny error at a full turn cannot tip a rounding. The sweep stays unrounded because arcOf
// needs it to judge the rounded points.
Wedge makeWedge(const Scales& s, Sector sector, double cx, double cy, double r, double from, double to,
                bool fromZero, bool toFull) {
    Wedge w{
        sector,
        {rounded(s.x * (cx - r)), rounded(s.y * (cy - r)), rounded(s.x * (cx + r)), rounded(s.y * (cy + r))},
        {},
        {},
        0};
    const Point zero{rounded(s.x * (cx + r)), rounded(s.y * cy)};
    w.start = fromZero ? zero : onCircle(s, cx, cy, from, r);
    w.end = toFull ? zero : onCircle(s, cx, cy, to, r);
    w.sweep = to - from;
    return w;
}

// Dividing by the half axes turns the ellipse into a unit circle, so the result is the ellipse's
// parameter, from -180 to 180, and not the angle seen on paper. Both half axes must be above zero.
double degreesOf(const Point& p, double cx, double cy, double a, double b) {
    return std::atan2(-(static_cast<double>(p.y) - cy) / b, (static_cast<double>(p.x) - cx) / a) * 180 / Pi;
}
} // namespace

// The two directions scale independently, so a circle in page units becomes an ellipse in pixels
// when the scales differ.
Scales scalesFor(int printableWidth, int printableHeight) {
    return {printableWidth / PageWidthUnits, printableHeight / PageHeightUnits};
}

std::int64_t rounded(double v) {
    return Rounding::roundHalfEven<std::int64_t>(v);
}

Point titlePlace(const Scales& s) {
    return at(s, 5000, 200);
}

LegendLayout legend(const Scales& s, const std::array<QString, 5>& percentTexts) {
    const std::int64_t left = deviceX(s, 1420), top = deviceY(s, 4500);
    const std::int64_t w = deviceX(s, 325), h = deviceY(s, 325), g = deviceY(s, 150), d = deviceY(s, 20);
    LegendLayout l;
    // The frame hangs on the first swatch: in page units it runs from 4500 - 180 = 4320 to 7050,
    // which is 150 below the last swatch's bottom at 6900.
    const std::int64_t frameLeft = left - deviceX(s, 140), frameTop = top - deviceY(s, 180);
    l.frame = {frameLeft, frameTop, frameLeft + deviceX(s, 2930), frameTop + deviceY(s, 2730)};
    l.divider = {{left + deviceX(s, 2100), l.frame.top}, {left + deviceX(s, 2100), l.frame.bottom}};
    // Green's row is two swatch heights tall to hold its three name lines; the later rows are a
    // swatch plus a gap. In page units the tops are 4500, 5150, 5625, 6100 and 6575.
    const std::array<std::int64_t, 5> tops{top, top + 2 * h, top + 3 * h + g, top + 4 * h + 2 * g,
                                           top + 5 * h + 3 * g};
    for (std::size_t i = 0; i < 5; ++i)
        l.swatches[i] = {left, tops[i], left + w, tops[i] + h};
    const std::int64_t tx = deviceX(s, 1420) + deviceX(s, 465);
    l.names = {PlacedText{{tx, top - deviceY(s, 90)}, Texts::ReportLegendNames[0]},
               PlacedText{{tx, top + deviceY(s, 100)}, Texts::ReportLegendNames[1]},
               PlacedText{{tx, top + deviceY(s, 280)}, Texts::ReportLegendNames[2]},
               PlacedText{{tx, tops[1] + d}, Texts::ReportLegendNames[3]},
               PlacedText{{tx, tops[2] + d}, Texts::ReportLegendNames[4]},
               PlacedText{{tx, tops[3] + d}, Texts::ReportLegendNames[5]},
               PlacedText{{tx, tops[4] + d}, Texts::ReportLegendNames[6]}};
    for (std::size_t i = 0; i < 5; ++i) {
        const std::int64_t x = tx + deviceX(s, 1775) + (percentTexts[i].size() == 1 ? deviceX(s, 104) : 0);
        l.percentPlaces[i] = {x, i == 0 ? top : tops[i] + d};
    }
    return l;
}

std::array<PlacedText, 4> settingsTexts(const Scales& s, const QString& areaText, const QString& groupText) {
    const std::int64_t x = deviceX(s, 8850), y = deviceY(s, 1620), y2 = y + deviceY(s, 300);
    // Offsets are rounded on their own and then added. At a scale of 0.5 the area text starts at
    // 4425 + 672 = 5097, where rounding 10195 units in one go would give 5098.
    return {PlacedText{{x, y}, Texts::ReportAreaCaption}, PlacedText{{x + deviceX(s, 1345), y}, areaText},
            PlacedText{{x, y2}, Texts::ReportGroupCaption},
            PlacedText{{x + deviceX(s, 1339), y2}, groupText}};
}

// Shares come in legend order but are added up in drawing order. The blue share is not read; blue
// takes what remains. Shares 40, 20, 10, 15, 15 end green at 144 degrees, yellow at 198, light
// blue at 252 and red at 288, leaving blue 72. If the green floor pushes the sum past 100, blue's
// sweep turns negative and arcOf gives nothing for it.
PieGeometry makePieGeometry(const std::array<double, 5>& shares) {
    PieGeometry g;
    const double green = shares[Green] < GreenFloor ? GreenFloor : shares[Green];
    const double turn = 2 * Pi / 100;
    g.a1 = green * turn;
    g.a2 = (green + shares[Yellow]) * turn;
    g.a3 = (green + shares[Yellow] + shares[LightBlue]) * turn;
    g.a4 = (green + shares[Yellow] + shares[LightBlue] + shares[Red]) * turn;
    return g;
}

// Moves the centre a fifth of the radius, 302 units, along the middle of the green wedge. At 50 %
// green that is straight up, from 4670 to 4368.
Point pulledGreenCentre(const PieGeometry& g) {
    return {g.cx + rounded(std::cos(g.a1 / 2) * g.r * 0.2), g.cy - rounded(std::sin(g.a1 / 2) * g.r * 0.2)};
}

// The four wedges after green share one centre and their boundary angles, so one's end is the same
// pixel as the next one's start.
std::array<Wedge, 5> pieWedges(const Scales& s, const PieGeometry& g) {
    const Point gc = pulledGreenCentre(g);
    const double cx = g.cx, cy = g.cy, r = g.r;
    return {
        makeWedge(s, Green, static_cast<double>(gc.x), static_cast<double>(gc.y), r, 0, g.a1, true, false),
        makeWedge(s, Yellow, cx, cy, r, g.a1, g.a2, false, false),
        makeWedge(s, LightBlue, cx, cy, r, g.a2, g.a3, false, false),
        makeWedge(s, Red, cx, cy, r, g.a3, g.a4, false, false),
        makeWedge(s, Blue, cx, cy, r, g.a4, 2 * Pi, false, true)};
}

WedgeArc arcOf(const Wedge& w) {
    const double a = static_cast<double>(w.box.right - w.box.left) / 2;
    const double b = static_cast<double>(w.box.bottom - w.box.top) / 2;
    // The small tolerance is for a share of 100 whose angle, built by multiplication, falls a hair
    // short of the full turn.
    constexpr double fullTurn = 2 * Pi * (1 - 1e-12);
    if (a <= 0 || b <= 0 || w.sweep <= 0) return {};
    // This has to come before the points are compared, since a full turn also starts and ends on
    // one pixel.
    if (w.sweep >= fullTurn) return {WedgeArc::FullDisc, 0, 360};
    // Coinciding points after rounding mean an (almost) empty sector here, never the whole circle.
    if (w.start == w.end) return {};
    const double cx = static_cast<double>(w.box.left) + a, cy = static_cast<double>(w.box.top) + b;
    const double start = degreesOf(w.start, cx, cy, a, b);
    double sweep = degreesOf(w.end, cx, cy, a, b) - start;
    // The angles jump from 180 to -180 at nine o'clock: a start of 170 and an end of -170 give
    // -340, which becomes 20.
    while (sweep < 0)
        sweep += 360;
    while (sweep >= 360)
        sweep -= 360;
    // Rounding may have carried a point across the other; the unrounded sweep says which way it went.
    const double wanted = w.sweep * 180 / Pi;
    // A wanted 1 degree measured as 359 means the points crossed, so nothing is drawn; a wanted
    // 359 measured as 1 becomes the full disc.
    if (sweep - wanted > 180) return {};
    if (wanted - sweep > 180) return {WedgeArc::FullDisc, 0, 360};
    return {WedgeArc::Sector, start, sweep};
}

// Labels sit on a circle of 1888 units whose centre is 320 left of and 107 above the pie's, each
// at the middle angle of its wedge. Green's radius is 1.2 times longer because its wedge is pulled
// out.
std::array<Point, 5> pieLabelPlaces(const Scales& s, const PieGeometry& g) {
    const double lcx = static_cast<double>(g.cx - rounded(std::cos(Pi / 4) * g.r * 0.3));
    const double lcy = static_cast<double>(g.cy - rounded(std::sin(Pi / 4) * g.r * 0.1));
    const double l = static_cast<double>(rounded(g.r * 1.25));
    const std::array<double, 5> middles{g.a1 / 2, g.a1 + (g.a2 - g.a1) / 2, g.a2 + (g.a3 - g.a2) / 2,
                                        g.a3 + (g.a4 - g.a3) / 2, g.a4 + (2 * Pi - g.a4) / 2};
    std::array<Point, 5> places;
    for (std::size_t i = 0; i < 5; ++i)
        places[i] = onCircle(s, lcx, lcy, middles[i], i == 0 ? l * 1.2 : l);
    return places;
}

const std::array<double, 10> FactorRows{0, 1.5, 3, 4, 5, 6, 7.5, 8.5, 10, 11.5};

FactorTableLayout factorTable(const Scales& s) {
    const std::int64_t left = deviceX(s, 9753), top = deviceY(s, 3044), rh = deviceY(s, 350),
                       c = deviceX(s, 1475);
    // Multiplies the already rounded row height, then rounds again: at a scale of 0.5 the height
    // is 175, and row 1.5 lies 262 below the top.
    const auto rowY = [&](double k) { return top + rounded(k * static_cast<double>(rh)); };
    FactorTableLayout t;
    const std::int64_t bottom = top + rounded(9.5 * static_cast<double>(rh)) + deviceY(s, 1000);
    t.frame = {left - deviceX(s, 110), top - deviceY(s, 110), left + c + deviceX(s, 520), bottom};
    t.divider = {{left + c + deviceX(s, 120), top - deviceY(s, 110)}, {left + c + deviceX(s, 120), bottom}};
    for (std::size_t i = 0; i < 10; ++i) {
        const double k = FactorRows[i];
        const Texts::ReportFactorCaption& caption = Texts::ReportFactorCaptions[i];
        t.captions.push_back({{left, rowY(k)}, caption.first});
        if (!caption.second.isEmpty()) t.captions.push_back({{left, rowY(k + 0.6)}, caption.second});
        t.scores[i] = {left + c + deviceX(s, 235), rowY(k)};
    }
    return t;
}

// There are five captions but four values: the second caption, at 2020 units, has none beside it.
// A value sits 45 units lower than its caption.
IdentificationLayout identification(const Scales& s) {
    const std::int64_t cx = deviceX(s, 1280), vx = deviceX(s, 1280 + 310 + 1434);
    IdentificationLayout l;
    l.captions = {PlacedText{{cx, deviceY(s, 1620)}, Texts::ReportIdentificationCaptions[0]},
                  PlacedText{{cx, deviceY(s, 1620 + 400)}, Texts::ReportIdentificationCaptions[1]},
                  PlacedText{{cx, deviceY(s, 1620 + 230 + 400)}, Texts::ReportIdentificationCaptions[2]},
                  PlacedText{{cx, deviceY(s, 1620 + 230 + 800)}, Texts::ReportIdentificationCaptions[3]},
                  PlacedText{{cx, deviceY(s, 1620 + 230 + 1200)}, Texts::ReportIdentificationCaptions[4]}};
    l.values = {Point{vx, deviceY(s, 1620 + 45)}, Point{vx, deviceY(s, 1620 + 230 + 400 + 45)},
                Point{vx, deviceY(s, 1620 + 230 + 800 + 45)}, Point{vx, deviceY(s, 1620 + 230 + 1200 + 45)}};
    return l;
}

// Only the last character decides, so words followed by a space do not count as filled.
bool isFilledLine(const QString& line) {
    return !line.isEmpty() && line.back().unicode() > 32;
}

std::vector<CommentPage> commentPages(const Scales& s, const QStringList& comments) {
    std::vector<CommentPage> pages;
    // One filled line is enough to print them all; blank lines keep their places, so the page
    // breaks agree with pageOfLine.
    if (std::none_of(comments.begin(), comments.end(), isFilledLine)) return pages;
    const std::int64_t x = deviceX(s, CommentLeftUnits), pitch = deviceY(s, 255);
    pages.push_back({{{x, deviceY(s, 8000 + 245)}, Texts::ReportCommentsHeading}, {}});
    const std::int64_t firstTop = deviceY(s, 8670), furtherTop = deviceY(s, 715);
    std::int64_t k = 0;
    for (qsizetype q = 0; q < comments.size(); ++q) {
        if (q < CommentLines::FirstPageLines) {
            pages.back().lines.push_back({{x, q * pitch + firstTop}, comments[q]});
            continue;
        }
        if ((q - CommentLines::FirstPageLines) % CommentLines::FurtherPageLines == 0) {
            pages.push_back({{{x, deviceY(s, 300)}, Texts::ReportCommentsContinuationHeading}, {}});
            k = 0;
        }
        pages.back().lines.push_back({{x, k * pitch + furtherTop}, comments[q]});
        ++k;
    }
    return pages;
}

// In page units the last line's top is 715 + 54 * 255 = 14485 and the foot is 14995, two line
// pitches lower.
std::int64_t furtherPageFoot(const Scales& s) {
    return (CommentLines::FurtherPageLines + 1) * deviceY(s, 255) + deviceY(s, 715);
}

InterpretationLayout interpretation(const Scales& s) {
    InterpretationLayout l;
    for (int k = 0; k < 4; ++k)
        l.identification[static_cast<std::size_t>(k)] = {deviceX(s, 9390), deviceY(s, 108 + 230 * k)};
    l.title = at(s, 1856, 130);
    return l;
}

Point interpretationLine(const Scales& s, int j) {
    return {deviceX(s, 1740), rounded(static_cast<double>(rounded(s.y * 300 * j)) + s.y * 700)};
}

namespace {
QString withoutTrailingSpaces(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace())
        --n;
    return text.left(n);
}

// The start of the text is not reported, its end is; the finder returns -1 when done, which stops
// the loop.
std::vector<qsizetype> boundaries(const QString& text, QTextBoundaryFinder::BoundaryType type) {
    std::vector<qsizetype> at;
    QTextBoundaryFinder finder(type, text);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
        at.push_back(p);
    return at;
}

// The free span at height y, or an empty one when what is taken leaves too little.
std::pair<std::int64_t, std::int64_t> room(const Column& c, std::int64_t y) {
    // A box starting right of the span's left edge cuts the span there, and the space beyond it is
    // given up: 100 to 1000 with a box from 400 to 600 and a gap of 10 leaves 100 to 390.
    // Otherwise the left edge moves past the box, possibly beyond the right one, which makes the
    // width negative.
    std::int64_t left = c.left, right = c.right;
    for (const Box& b : c.taken) {
        if (b.bottom + c.gap <= y || b.top - c.gap >= y + c.lineHeight) continue;
        if (b.right + c.gap <= left || b.left - c.gap >= right) continue;
        if (b.left - c.gap > left)
            right = std::min(right, b.left - c.gap);
        else
            left = std::max(left, b.right + c.gap);
    }
    return {left, right};
}
} // namespace

std::vector<PlacedText> flowText(const QString& text, const Column& c, const TextWidth& width) {
    std::vector<PlacedText> lines;
    if (text.isEmpty()) return lines;
    const std::vector<qsizetype> breaks = boundaries(text, QTextBoundaryFinder::Line);
    const std::vector<qsizetype> letters = boundaries(text, QTextBoundaryFinder::Grapheme);
    const double least = width(QStringLiteral("WW"));
    std::int64_t y = c.top;
    qsizetype start = 0;
    const auto fits = [&](qsizetype end, double room) {
        return width(withoutTrailingSpaces(text.mid(start, end - start))) <= room;
    };
    // Past the bottom of everything taken the column is free, so the loop ends.
    while (start < text.size()) {
        const auto [left, right] = room(c, y);
        const double room = static_cast<double>(right - left);
        // Spans narrower than two capital W are skipped. After 1000 line heights the text is
        // placed regardless, so a column that is itself too narrow cannot loop forever.
        if (room < least && y < c.top + 1000 * c.lineHeight) {
            y += c.lineHeight;
            continue;
        }
        qsizetype end = start;
        for (qsizetype b : breaks)
            if (b > start && fits(b, room)) end = b;
        // No word break fits, so the word is cut between graphemes. The first grapheme is taken
        // even when too wide, which guarantees progress.
        if (end == start)
            for (qsizetype g : letters)
                if (g > start && (end == start || fits(g, room))) end = g;
        // Trailing spaces stay in the line although fits ignores them, so no character is lost.
        lines.push_back({{left, y}, text.mid(start, end - start)});
        start = end;
        y += c.lineHeight;
    }
    return lines;
}

Box boxOf(const PlacedText& line, std::int64_t lineHeight, const TextWidth& width) {
    // Rounded up so that the box is never narrower than the measured text.
    const auto w = static_cast<std::int64_t>(std::ceil(width(withoutTrailingSpaces(line.text))));
    return {line.at.x, line.at.y, line.at.x + w, line.at.y + lineHeight};
}

} // namespace PageGeometry
