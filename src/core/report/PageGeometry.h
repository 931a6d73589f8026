#pragma once
// Where everything of the report and of the interpretation lands on paper, in device pixels of a given
// printable area. Plain arithmetic, so that any printable area can be checked without a printer.
#include <QString>
#include <QStringList>

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <vector>

namespace PageGeometry {

constexpr double PageWidthUnits = 12000;
constexpr double PageHeightUnits = 17220;
// Where the comments' headings and lines start across the page.
constexpr double CommentLeftUnits = 1280;

// Device pixels per page unit: the page's 12000 x 17220 units cover the printable area.
struct Scales {
    double x = 0; // across
    double y = 0; // down
};
Scales scalesFor(int printableWidth, int printableHeight);

// Round to the nearest whole number, halves to the even neighbour.
std::int64_t rounded(double v);
inline std::int64_t deviceX(const Scales& s, double u) {
    return rounded(s.x * u);
}
inline std::int64_t deviceY(const Scales& s, double u) {
    return rounded(s.y * u);
}

struct Point {
    std::int64_t x = 0;
    std::int64_t y = 0;
    friend auto operator<=>(const Point&, const Point&) = default;
};
struct Box {
    std::int64_t left = 0, top = 0, right = 0, bottom = 0;
    friend auto operator<=>(const Box&, const Box&) = default;
};
struct Line {
    Point from, to;
    friend auto operator<=>(const Line&, const Line&) = default;
};
struct PlacedText {
    Point at; // top left corner of the text
    QString text;
    friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

// Sectors in the order of the shares and the legend.
enum Sector { Green, Blue, Red, LightBlue, Yellow };

Point titlePlace(const Scales& s);

struct LegendLayout {
    Box frame;
    Line divider;
    std::array<Box, 5> swatches;        // green, blue, red, light blue, yellow
    std::array<PlacedText, 7> names;    // the three lines of the green name, then one line each
    std::array<Point, 5> percentPlaces; // legend order
};
// percentTexts in legend order; a one-character text moves right by the one-digit shift.
LegendLayout legend(const Scales& s, const std::array<QString, 5>& percentTexts);

// "País/Area:", area text, "Grupo:", group text.
std::array<PlacedText, 4> settingsTexts(const Scales& s, const QString& areaText, const QString& groupText);

// The printed pie: centre and radius, and the four angles where green, yellow, light blue and red end in
// turn; blue runs from the last to the full turn.
struct PieGeometry {
    std::int32_t cx = 6939, cy = 4670, r = 1510; // page units
    double a1 = 0, a2 = 0, a3 = 0, a4 = 0;       // radians, counterclockwise from three o'clock
};
// The green share below 0.5 counts as 0.5, as on screen, so a negative share cannot wrap the wedge round.
constexpr double GreenFloor = 0.5;
PieGeometry makePieGeometry(const std::array<double, 5>& shares);
Point pulledGreenCentre(const PieGeometry& g); // page units

// One wedge: the box of its ellipse and a point on each of its two bounding rays.
struct Wedge {
    Sector sector;
    Box box;
    Point start, end;
    double sweep = 0; // the unrounded angle it should cover, radians
};
// Drawing order: green, yellow, light blue, red, blue.
std::array<Wedge, 5> pieWedges(const Scales& s, const PieGeometry& g);

// The wedge as start and sweep angles in degrees of the ellipse's parameter, counterclockwise.
struct WedgeArc {
    enum Kind { Nothing, FullDisc, Sector } kind = Nothing;
    double startDegrees = 0;
    double sweepDegrees = 0;
};
WedgeArc arcOf(const Wedge& w);

// Label places in the drawing order green, yellow, light blue, red, blue.
std::array<Point, 5> pieLabelPlaces(const Scales& s, const PieGeometry& g);

struct FactorTableLayout {
    Box frame;
    Line divider;
    std::vector<PlacedText> captions; // every caption line
    std::array<Point, 10> scores;     // factor order
};
FactorTableLayout factorTable(const Scales& s);
extern const std::array<double, 10> FactorRows; // row position k of each factor

struct IdentificationLayout {
    std::array<PlacedText, 5> captions;
    std::array<Point, 4> values; // name, identification number, date, examiner
};
IdentificationLayout identification(const Scales& s);

// A comment line counts when its last character is above the space.
bool isFilledLine(const QString& line);
struct CommentPage {
    PlacedText heading;
    std::vector<PlacedText> lines;
};
// Empty when no line is filled; otherwise page 1 and any continuation pages.
std::vector<CommentPage> commentPages(const Scales& s, const QStringList& comments);
// Below the last place of a continuation page, one free line further down.
std::int64_t furtherPageFoot(const Scales& s);

struct InterpretationLayout {
    std::array<Point, 4> identification; // name, identification number, date, examiner
    Point title;
};
InterpretationLayout interpretation(const Scales& s);
Point interpretationLine(const Scales& s, int j);

// Where a text that may be wider than its place goes: a column, a first line, and whatever is already
// on the page. Device pixels.
struct Column {
    std::int64_t left = 0, right = 0;
    std::int64_t top = 0;
    std::int64_t lineHeight = 0;
    std::int64_t gap = 0; // kept free around everything else
    std::vector<Box> taken;
};
using TextWidth = std::function<double(const QString&)>;
// The text as lines in the column, each as wide as the room beside what is taken at its height, broken
// between words, or inside a word only when it alone is too wide. The lines together are the text.
std::vector<PlacedText> flowText(const QString& text, const Column& column, const TextWidth& width);
// The box one placed line covers.
Box boxOf(const PlacedText& line, std::int64_t lineHeight, const TextWidth& width);

} // namespace PageGeometry
