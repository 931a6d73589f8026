#include "core/report/PageGeometry.h"

#include "core/model/Rounding.h"
#include "core/report/CommentLines.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace PageGeometry {
namespace {
constexpr double Pi = std::numbers::pi;

Point At(const Scales& s, double x, double y) {
    return {X(s, x), Y(s, y)};
}

// A point on the circle of radius r about (cx, cy), summed in page units and converted once.
Point OnCircle(const Scales& s, double cx, double cy, double a, double r) {
    return {N(s.x * (cx + std::cos(a) * r)), N(s.y * (cy - std::sin(a) * r))};
}

Wedge MakeWedge(const Scales& s, Sector sector, double cx, double cy, double r, double from, double to,
                bool fromZero, bool toFull) {
    Wedge w{sector, {N(s.x * (cx - r)), N(s.y * (cy - r)), N(s.x * (cx + r)), N(s.y * (cy + r))}, {}, {}, 0};
    const Point zero{N(s.x * (cx + r)), N(s.y * cy)};
    w.start = fromZero ? zero : OnCircle(s, cx, cy, from, r);
    w.end = toFull ? zero : OnCircle(s, cx, cy, to, r);
    w.sweep = to - from;
    return w;
}

double DegreesOf(const Point& p, double cx, double cy, double a, double b) {
    return std::atan2(-(static_cast<double>(p.y) - cy) / b, (static_cast<double>(p.x) - cx) / a) * 180 / Pi;
}
} // namespace

Scales ScalesFor(int printableWidth, int printableHeight) {
    return {printableWidth / PageWidthUnits, printableHeight / PageHeightUnits};
}

std::int64_t N(double v) {
    return Rounding::Round<std::int64_t>(v);
}

Point TitlePlace(const Scales& s) {
    return At(s, 5000, 200);
}

LegendLayout Legend(const Scales& s, const std::array<QString, 5>& percentTexts) {
    const std::int64_t left = X(s, 1420), top = Y(s, 4500);
    const std::int64_t W = X(s, 325), H = Y(s, 325), G = Y(s, 150), D = Y(s, 20);
    LegendLayout l;
    const std::int64_t frameLeft = left - X(s, 140), frameTop = top - Y(s, 180);
    l.frame = {frameLeft, frameTop, frameLeft + X(s, 2930), frameTop + Y(s, 2730)};
    l.divider = {{left + X(s, 2100), l.frame.top}, {left + X(s, 2100), l.frame.bottom}};
    const std::array<std::int64_t, 5> tops{top, top + 2 * H, top + 3 * H + G, top + 4 * H + 2 * G,
                                           top + 5 * H + 3 * G};
    for (std::size_t i = 0; i < 5; ++i)
        l.swatches[i] = {left, tops[i], left + W, tops[i] + H};
    const std::int64_t tx = X(s, 1420) + X(s, 465);
    l.names = {PlacedText{{tx, top - Y(s, 90)}, QStringLiteral("Posibilidad actual")},
               PlacedText{{tx, top + Y(s, 100)}, QStringLiteral("de evitar nuevas")},
               PlacedText{{tx, top + Y(s, 280)}, QStringLiteral("lesiones")},
               PlacedText{{tx, tops[1] + D}, QStringLiteral("Dieta")},
               PlacedText{{tx, tops[2] + D}, QStringLiteral("Bacterias")},
               PlacedText{{tx, tops[3] + D}, QStringLiteral("Susceptibilidad")},
               PlacedText{{tx, tops[4] + D}, QStringLiteral("Circunstancias")}};
    for (std::size_t i = 0; i < 5; ++i) {
        const std::int64_t x = tx + X(s, 1775) + (percentTexts[i].size() == 1 ? X(s, 104) : 0);
        l.percentPlaces[i] = {x, i == 0 ? top : tops[i] + D};
    }
    return l;
}

std::array<PlacedText, 4> Settings(const Scales& s, const QString& areaText, const QString& groupText) {
    const std::int64_t x = X(s, 8850), y = Y(s, 1620), y2 = y + Y(s, 300);
    return {PlacedText{{x, y}, QStringLiteral("País/Area:")}, PlacedText{{x + X(s, 1345), y}, areaText},
            PlacedText{{x, y2}, QStringLiteral("Grupo:")}, PlacedText{{x + X(s, 1339), y2}, groupText}};
}

PieGeometry MakePieGeometry(const std::array<double, 5>& shares) {
    PieGeometry g;
    const double green = shares[Green] < GreenFloor ? GreenFloor : shares[Green];
    const double turn = 2 * Pi / 100;
    g.A1 = green * turn;
    g.A2 = (green + shares[Yellow]) * turn;
    g.A3 = (green + shares[Yellow] + shares[LightBlue]) * turn;
    g.A4 = (green + shares[Yellow] + shares[LightBlue] + shares[Red]) * turn;
    return g;
}

Point PulledGreenCentre(const PieGeometry& g) {
    return {g.CX + N(std::cos(g.A1 / 2) * g.R * 0.2), g.CY - N(std::sin(g.A1 / 2) * g.R * 0.2)};
}

std::array<Wedge, 5> PieWedges(const Scales& s, const PieGeometry& g) {
    const Point gc = PulledGreenCentre(g);
    const double cx = g.CX, cy = g.CY, r = g.R;
    return {
        MakeWedge(s, Green, static_cast<double>(gc.x), static_cast<double>(gc.y), r, 0, g.A1, true, false),
        MakeWedge(s, Yellow, cx, cy, r, g.A1, g.A2, false, false),
        MakeWedge(s, LightBlue, cx, cy, r, g.A2, g.A3, false, false),
        MakeWedge(s, Red, cx, cy, r, g.A3, g.A4, false, false),
        MakeWedge(s, Blue, cx, cy, r, g.A4, 2 * Pi, false, true)};
}

WedgeArc ArcOf(const Wedge& w) {
    const double a = static_cast<double>(w.box.right - w.box.left) / 2;
    const double b = static_cast<double>(w.box.bottom - w.box.top) / 2;
    constexpr double fullTurn = 2 * Pi * (1 - 1e-12);
    if (a <= 0 || b <= 0 || w.sweep <= 0) return {};
    if (w.sweep >= fullTurn) return {WedgeArc::FullDisc, 0, 360};
    // Coinciding points after rounding mean an (almost) empty sector here, never the whole circle.
    if (w.start == w.end) return {};
    const double cx = static_cast<double>(w.box.left) + a, cy = static_cast<double>(w.box.top) + b;
    const double start = DegreesOf(w.start, cx, cy, a, b);
    double sweep = DegreesOf(w.end, cx, cy, a, b) - start;
    while (sweep < 0)
        sweep += 360;
    while (sweep >= 360)
        sweep -= 360;
    // Rounding may have carried a point across the other; the unrounded sweep says which way it went.
    const double wanted = w.sweep * 180 / Pi;
    if (sweep - wanted > 180) return {};
    if (wanted - sweep > 180) return {WedgeArc::FullDisc, 0, 360};
    return {WedgeArc::Sector, start, sweep};
}

std::array<Point, 5> PieLabelPlaces(const Scales& s, const PieGeometry& g) {
    const double lcx = static_cast<double>(g.CX - N(std::cos(Pi / 4) * g.R * 0.3));
    const double lcy = static_cast<double>(g.CY - N(std::sin(Pi / 4) * g.R * 0.1));
    const double L = static_cast<double>(N(g.R * 1.25));
    const std::array<double, 5> middles{g.A1 / 2, g.A1 + (g.A2 - g.A1) / 2, g.A2 + (g.A3 - g.A2) / 2,
                                        g.A3 + (g.A4 - g.A3) / 2, g.A4 + (2 * Pi - g.A4) / 2};
    std::array<Point, 5> places;
    for (std::size_t i = 0; i < 5; ++i)
        places[i] = OnCircle(s, lcx, lcy, middles[i], i == 0 ? L * 1.2 : L);
    return places;
}

const std::array<double, 10> FactorRows{0, 1.5, 3, 4, 5, 6, 7.5, 8.5, 10, 11.5};

FactorTableLayout FactorTable(const Scales& s) {
    struct Caption {
        const char* first;
        const char* second;
    };
    static const std::array<Caption, 10> captions{{{"Experiencia de", "caries"},
                                                   {"Enfermedades", "relacionadas"},
                                                   {"Dieta, contenido", nullptr},
                                                   {"Dieta, frecuencia", nullptr},
                                                   {"Acúmulo de placa", nullptr},
                                                   {"Estreptococos", "mutans"},
                                                   {"Uso de flúor", nullptr},
                                                   {"Secreción de", "saliva"},
                                                   {"Capacidad", "tamponadora"},
                                                   {"Dictamen Clínico", nullptr}}};
    const std::int64_t left = X(s, 9753), top = Y(s, 3044), RH = Y(s, 350), C = X(s, 1475);
    const auto rowY = [&](double k) { return top + N(k * static_cast<double>(RH)); };
    FactorTableLayout t;
    const std::int64_t bottom = top + N(9.5 * static_cast<double>(RH)) + Y(s, 1000);
    t.frame = {left - X(s, 110), top - Y(s, 110), left + C + X(s, 520), bottom};
    t.divider = {{left + C + X(s, 120), top - Y(s, 110)}, {left + C + X(s, 120), bottom}};
    for (std::size_t i = 0; i < 10; ++i) {
        const double k = FactorRows[i];
        t.captions.push_back({{left, rowY(k)}, QString::fromUtf8(captions[i].first)});
        if (captions[i].second)
            t.captions.push_back({{left, rowY(k + 0.6)}, QString::fromUtf8(captions[i].second)});
        t.scores[i] = {left + C + X(s, 235), rowY(k)};
    }
    return t;
}

IdentificationLayout Identification(const Scales& s) {
    const std::int64_t cx = X(s, 1280), vx = X(s, 1280 + 310 + 1434);
    IdentificationLayout l;
    l.captions = {PlacedText{{cx, Y(s, 1620)}, QStringLiteral("Nombre:")},
                  PlacedText{{cx, Y(s, 1620 + 400)}, QStringLiteral("Número de")},
                  PlacedText{{cx, Y(s, 1620 + 230 + 400)}, QStringLiteral("identificación:")},
                  PlacedText{{cx, Y(s, 1620 + 230 + 800)}, QStringLiteral("Fecha:")},
                  PlacedText{{cx, Y(s, 1620 + 230 + 1200)}, QStringLiteral("Examinador:")}};
    l.values = {Point{vx, Y(s, 1620 + 45)}, Point{vx, Y(s, 1620 + 230 + 400 + 45)},
                Point{vx, Y(s, 1620 + 230 + 800 + 45)}, Point{vx, Y(s, 1620 + 230 + 1200 + 45)}};
    return l;
}

bool IsFilledLine(const QString& line) {
    return !line.isEmpty() && line.back().unicode() > 32;
}

std::vector<CommentPage> CommentPages(const Scales& s, const QStringList& comments) {
    std::vector<CommentPage> pages;
    if (std::none_of(comments.begin(), comments.end(), IsFilledLine)) return pages;
    const std::int64_t x = X(s, CommentLeftUnits), pitch = Y(s, 255);
    pages.push_back({{{x, Y(s, 8000 + 245)}, QStringLiteral("Comentarios")}, {}});
    const std::int64_t firstTop = Y(s, 8670), furtherTop = Y(s, 715);
    std::int64_t k = 0;
    for (qsizetype q = 0; q < comments.size(); ++q) {
        if (q < CommentLines::FirstPageLines) {
            pages.back().lines.push_back({{x, q * pitch + firstTop}, comments[q]});
            continue;
        }
        if ((q - CommentLines::FirstPageLines) % CommentLines::FurtherPageLines == 0) {
            pages.push_back({{{x, Y(s, 300)}, QStringLiteral("Comentarios (continuación)")}, {}});
            k = 0;
        }
        pages.back().lines.push_back({{x, k * pitch + furtherTop}, comments[q]});
        ++k;
    }
    return pages;
}

std::int64_t FurtherPageFoot(const Scales& s) {
    return (CommentLines::FurtherPageLines + 1) * Y(s, 255) + Y(s, 715);
}

InterpretationLayout Interpretation(const Scales& s) {
    InterpretationLayout l;
    for (int k = 0; k < 4; ++k)
        l.identification[static_cast<std::size_t>(k)] = {X(s, 9390), Y(s, 108 + 230 * k)};
    l.title = At(s, 1856, 130);
    return l;
}

Point InterpretationLine(const Scales& s, int j) {
    return {X(s, 1740), N(static_cast<double>(N(s.y * 300 * j)) + s.y * 700)};
}

namespace {
QString WithoutTrailingSpaces(const QString& text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace())
        --n;
    return text.left(n);
}

std::vector<qsizetype> Boundaries(const QString& text, QTextBoundaryFinder::BoundaryType type) {
    std::vector<qsizetype> at;
    QTextBoundaryFinder finder(type, text);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
        at.push_back(p);
    return at;
}

// The free span at height y, or an empty one when what is taken leaves too little.
std::pair<std::int64_t, std::int64_t> Room(const Column& c, std::int64_t y) {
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

std::vector<PlacedText> FlowText(const QString& text, const Column& c, const TextWidth& width) {
    std::vector<PlacedText> lines;
    if (text.isEmpty()) return lines;
    const std::vector<qsizetype> breaks = Boundaries(text, QTextBoundaryFinder::Line);
    const std::vector<qsizetype> letters = Boundaries(text, QTextBoundaryFinder::Grapheme);
    const double least = width(QStringLiteral("WW"));
    std::int64_t y = c.top;
    qsizetype start = 0;
    const auto fits = [&](qsizetype end, double room) {
        return width(WithoutTrailingSpaces(text.mid(start, end - start))) <= room;
    };
    // Past the bottom of everything taken the column is free, so the loop ends.
    while (start < text.size()) {
        const auto [left, right] = Room(c, y);
        const double room = static_cast<double>(right - left);
        if (room < least && y < c.top + 1000 * c.lineHeight) {
            y += c.lineHeight;
            continue;
        }
        qsizetype end = start;
        for (qsizetype b : breaks)
            if (b > start && fits(b, room)) end = b;
        if (end == start)
            for (qsizetype g : letters)
                if (g > start && (end == start || fits(g, room))) end = g;
        lines.push_back({{left, y}, text.mid(start, end - start)});
        start = end;
        y += c.lineHeight;
    }
    return lines;
}

Box BoxOf(const PlacedText& line, std::int64_t lineHeight, const TextWidth& width) {
    const auto w = static_cast<std::int64_t>(std::ceil(width(WithoutTrailingSpaces(line.text))));
    return {line.at.x, line.at.y, line.at.x + w, line.at.y + lineHeight};
}

} // namespace PageGeometry
