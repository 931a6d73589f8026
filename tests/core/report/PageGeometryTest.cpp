// Page geometry at printable areas of different shapes: where every element of the report and the
// interpretation lands in device pixels.
#include "core/report/PageGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace PageGeometry {
// gtest finds PrintTo by argument-dependent lookup, so both overloads must live in the namespace
// of Point and Box. In the unnamed namespace below they would not be found, and failures would
// print raw bytes.
void PrintTo(const Point& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ")";
}
void PrintTo(const Box& b, std::ostream* os) {
    *os << "(" << b.left << ", " << b.top << ")-(" << b.right << ", " << b.bottom << ")";
}
} // namespace PageGeometry

namespace {
using namespace PageGeometry;

const std::array<double, 5> ExampleB{78.8239, 5.1035, 5.1035, 7.6552, 3.3139};
const std::array<QString, 5> TwoDigits{"79", "51", "15", "18", "13"};

// Expected device pixels for one printable area. greenBox is box moved by the pull of the green
// sector, up to a pixel of rounding. wedgeStarts[0] to [3] are the starts of wedges 1 to 4, and
// each of them except the first is also the end of the wedge before it; the fifth point lies at
// three o'clock on box.
struct Area {
    const char* name;
    int width, height;
    std::array<std::int64_t, 5> swatchTops;
    Box greenBox;
    Point greenEnd;
    Box box;
    std::array<Point, 5> wedgeStarts; // yellow, light blue, red, blue; green starts at its zero point
    std::array<Point, 5> labels;
    std::array<std::int64_t, 3> commentLines;        // lines 0, 1 and 24 of page 1
    std::array<std::int64_t, 2> furtherLines;        // lines 0 and 54 of a further page
    std::array<std::int64_t, 3> interpretationLines; // j = 0, 1, 54
};

const std::array<Area, 2> Areas{{
    {"portrait A4 at 1200 dpi",
     9921,
     14031,
     {3667, 4197, 4584, 4971, 5358},
     {4292, 2423, 6788, 4884},
     {5837, 4849},
     {4488, 2575, 6985, 5036},
     {Point{6034, 5000}, {6278, 4914}, {6737, 4541}, {6922, 4193}, {6985, 3805}},
     {Point{3999, 2578}, {5999, 5166}, {6465, 4905}, {6856, 4430}, {7013, 3964}},
     {7064, 7272, 12056},
     {583, 11815},
     {570, 814, 13770}},
    {"landscape",
     14031,
     9921,
     {2593, 2967, 3240, 3513, 3786},
     {6070, 1713, 9601, 3453},
     {8255, 3428},
     {6348, 1821, 9879, 3560},
     {Point{8534, 3536}, {8879, 3474}, {9528, 3211}, {9789, 2965}, {9879, 2691}},
     {Point{5655, 1823}, {8485, 3653}, {9143, 3469}, {9696, 3132}, {9918, 2803}},
     {4995, 5142, 8523},
     {412, 8350},
     {403, 576, 9736}},
}};

class AtArea : public ::testing::TestWithParam<Area> {
protected:
    Scales s() const { return scalesFor(GetParam().width, GetParam().height); }
};

// Halves round to even, so 2.5 goes down to 2 and 1887.5 goes up to 1888. std::lround would take
// 2.5 to 3, and places that fall on a half would be off by a pixel.
TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    EXPECT_EQ(rounded(0.5), 0);
    EXPECT_EQ(rounded(1.5), 2);
    EXPECT_EQ(rounded(2.5), 2);
    EXPECT_EQ(rounded(-0.5), 0);
    EXPECT_EQ(rounded(1887.5), 1888);
    EXPECT_EQ(rounded(2.4999), 2);
}

TEST_P(AtArea, ThePageCoversThePrintableAreaAndEachConstantIsConvertedOnItsOwn) {
    const Scales sc = s();
    EXPECT_EQ(deviceX(sc, 12000), GetParam().width);
    EXPECT_EQ(deviceY(sc, 17220), GetParam().height);
    // Settings: the two value columns are 6 units apart but converted separately.
    const auto settings = settingsTexts(sc, " Riesgo estandard", " Bajo riesgo ");
    EXPECT_EQ(settings[1].at.x, deviceX(sc, 8850) + deviceX(sc, 1345));
    // The sum is taken after rounding. In landscape the x scale is 14031 / 12000 = 1.16925, so
    // 8850 and 1339 become 10348 and 1566, together 11914, while 10189 converted at once would be
    // 11913.
    EXPECT_EQ(settings[3].at,
              (Point{deviceX(sc, 8850) + deviceX(sc, 1339), deviceY(sc, 1620) + deviceY(sc, 300)}));
    EXPECT_EQ(settings[1].text, " Riesgo estandard");
    EXPECT_EQ(titlePlace(sc), (Point{deviceX(sc, 5000), deviceY(sc, 200)}));
}

TEST_P(AtArea, LegendSwatchesNamesAndPercentages) {
    const Scales sc = s();
    const LegendLayout l = legend(sc, {"7", "51", "100", "18", "13"});
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(l.swatches[i].top, GetParam().swatchTops[i]) << i;
        EXPECT_EQ(l.swatches[i].bottom - l.swatches[i].top, deviceY(sc, 325));
        EXPECT_EQ(l.swatches[i].right - l.swatches[i].left, deviceX(sc, 325));
    }
    const std::int64_t tx = deviceX(sc, 1420) + deviceX(sc, 465), px = tx + deviceX(sc, 1775);
    EXPECT_EQ(l.names[0].at, (Point{tx, deviceY(sc, 4500) - deviceY(sc, 90)}));
    EXPECT_EQ(l.names[3].text, "Dieta");
    // From the second entry on, the names run two ahead of the swatches: names[3] stands beside
    // swatch 1, and names[6] is level with percentage 4.
    EXPECT_EQ(l.names[3].at.y, l.swatches[1].top + deviceY(sc, 20));
    // A one-character percentage moves right by the one-digit shift; "100" does not.
    EXPECT_EQ(l.percentPlaces[0], (Point{px + deviceX(sc, 104), deviceY(sc, 4500)}));
    EXPECT_EQ(l.percentPlaces[1], (Point{px, l.names[3].at.y}));
    EXPECT_EQ(l.percentPlaces[2].x, px);
    EXPECT_EQ(l.percentPlaces[4].y, l.names[6].at.y);
    EXPECT_EQ(l.frame, (Box{deviceX(sc, 1420) - deviceX(sc, 140), deviceY(sc, 4500) - deviceY(sc, 180),
                            deviceX(sc, 1420) - deviceX(sc, 140) + deviceX(sc, 2930),
                            deviceY(sc, 4500) - deviceY(sc, 180) + deviceY(sc, 2730)}));
    EXPECT_EQ(l.divider.from.x, deviceX(sc, 1420) + deviceX(sc, 2100));
}

TEST_P(AtArea, PieWedgesAndLabelsOfExampleB) {
    const Scales sc = s();
    const PieGeometry g = makePieGeometry(ExampleB);
    // The pull is 302 page units along the middle of the green sector. Half of 78.8239 % is about
    // 141.9 degrees, so the centre moves from (6939, 4670) by -238 and -186; y falls because page
    // y grows downwards.
    EXPECT_EQ(pulledGreenCentre(g), (Point{6701, 4484}));
    const auto wedges = pieWedges(sc, g);
    const Area& a = GetParam();
    EXPECT_EQ(wedges[0].sector, Green);
    EXPECT_EQ(wedges[0].box, a.greenBox);
    EXPECT_EQ(wedges[0].start, (Point{a.greenBox.right, rounded(sc.y * 4484)}));
    EXPECT_EQ(wedges[0].end, a.greenEnd);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(wedges[i].box, a.box) << i;
        EXPECT_EQ(wedges[i].start, a.wedgeStarts[i - 1]) << i;
        // Wedges 1 to 3 end exactly where the next one starts, and wedge 4 ends at three o'clock
        // on the shared box, whose centre height is 4670.
        const Point end = i < 4 ? a.wedgeStarts[i] : Point{a.box.right, rounded(sc.y * 4670)};
        EXPECT_EQ(wedges[i].end, end) << i;
    }
    EXPECT_EQ(pieLabelPlaces(sc, g), a.labels);
}

TEST_P(AtArea, CommentLinesAndPageBreaks) {
    const Scales sc = s();
    struct Case {
        int lines;
        std::vector<std::size_t> perPage;
    };
    // Page one takes 25 lines and each further page 55, so 25 and 80 fill their last page exactly,
    // while 26 and 81 spill one line onto a new one.
    for (const Case& c : {Case{25, {25}}, Case{26, {25, 1}}, Case{80, {25, 55}}, Case{81, {25, 55, 1}}}) {
        QStringList comments;
        for (int i = 0; i < c.lines; ++i)
            comments << QString("linea %1").arg(i + 1);
        const auto pages = commentPages(sc, comments);
        ASSERT_EQ(pages.size(), c.perPage.size()) << c.lines;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].lines.size(), c.perPage[p]) << c.lines << " page " << p;
            EXPECT_EQ(pages[p].heading.text, p == 0 ? "Comentarios" : "Comentarios (continuación)");
            EXPECT_EQ(pages[p].heading.at,
                      (Point{deviceX(sc, 1280), p == 0 ? deviceY(sc, 8245) : deviceY(sc, 300)}));
        }
        EXPECT_EQ(pages[0].lines[0].at.y, GetParam().commentLines[0]);
        EXPECT_EQ(pages[0].lines[1].at.y, GetParam().commentLines[1]);
        EXPECT_EQ(pages[0].lines[24].at.y, GetParam().commentLines[2]);
        if (pages.size() > 1) {
            EXPECT_EQ(pages[1].lines[0].text, "linea 26");
            EXPECT_EQ(pages[1].lines[0].at.y, GetParam().furtherLines[0]);
        }
        if (c.lines == 80) {
            EXPECT_EQ(pages[1].lines[54].at.y, GetParam().furtherLines[1]);
        }
        if (c.lines == 81) {
            EXPECT_EQ(pages[2].lines[0].text, "linea 81");
        }
    }
}

TEST_P(AtArea, InterpretationPlaces) {
    const Scales sc = s();
    const InterpretationLayout l = interpretation(sc);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(l.identification[static_cast<std::size_t>(k)],
                  (Point{deviceX(sc, 9390), deviceY(sc, 108 + 230 * k)}));
    EXPECT_EQ(l.title, (Point{deviceX(sc, 1856), deviceY(sc, 130)}));
    EXPECT_EQ(interpretationLine(sc, 0).y, GetParam().interpretationLines[0]);
    EXPECT_EQ(interpretationLine(sc, 1).y, GetParam().interpretationLines[1]);
    EXPECT_EQ(interpretationLine(sc, 54).y, GetParam().interpretationLines[2]);
    EXPECT_EQ(interpretationLine(sc, 54).x, deviceX(sc, 1740));
}

// gtest allows only letters, digits and underscores in test names, and Area::name can contain
// spaces, so the name comes from the shape. Names must also be unique: a second portrait area
// would clash with the first.
INSTANTIATE_TEST_SUITE_P(Areas, AtArea, ::testing::ValuesIn(Areas), [](const auto& param) {
    return std::string(param.param.width > param.param.height ? "Landscape" : "PortraitA4");
});

TEST(FactorTable, RowsMultiplyTheConvertedRowHeight) {
    const Scales sc{0.2, 0.2};
    const FactorTableLayout t = factorTable(sc);
    // The rows lie at whole multiples of one rounded height of 7 pixels: the gaps are 42, 63 or
    // 70, and from first to last they make 115 * 7 = 805.
    const std::vector<std::int64_t> rows{609,  651,  714,  756,  819,  889,  959, 1029,
                                         1071, 1134, 1204, 1246, 1309, 1351, 1414};
    ASSERT_EQ(t.captions.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(t.captions[i].at.y, rows[i]) << t.captions[i].text.toStdString();
    EXPECT_EQ(t.captions.back().text, "Dictamen Clínico");
    EXPECT_EQ(t.captions.back().at.y - t.captions.front().at.y, 805);
    EXPECT_EQ(t.captions[1].text, "caries");
    // Scores stand level with the first caption line of their factor.
    EXPECT_EQ(t.scores[1], (Point{deviceX(sc, 9753) + deviceX(sc, 1475) + deviceX(sc, 235), 714}));
    EXPECT_EQ(t.scores[9].y, 1414);
    EXPECT_EQ(t.frame, (Box{1929, 587, 2350, 1474}));
    EXPECT_EQ(t.divider,
              (Line{{deviceX(sc, 9753) + deviceX(sc, 1475) + deviceX(sc, 120), 587}, {2270, 1474}}));
}

TEST(Identification, SummedInPageUnitsAndConvertedOnce) {
    const Scales sc = scalesFor(9921, 14031);
    const IdentificationLayout l = identification(sc);
    const std::array<int, 5> captionY{1620, 2020, 2250, 2650, 3050};
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(l.captions[i].at, (Point{deviceX(sc, 1280), deviceY(sc, captionY[i])}));
    EXPECT_EQ(l.captions[2].text, "identificación:");
    // Each value stands 45 units below its caption. The caption at 2020 has no value of its own;
    // the next one, at 2250, has its value at 2295, so there are four values for five captions.
    const std::array<int, 4> valueY{1665, 2295, 2695, 3095};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(l.values[i], (Point{deviceX(sc, 3024), deviceY(sc, valueY[i])}));
}

TEST(Comments, OnlyFilledLinesMakeTheBlockPrint) {
    const Scales sc{1, 1};
    struct Case {
        QStringList lines;
        std::size_t printed; // 0: nothing at all
    };
    // One line whose last character is not white space makes the whole block print, empty lines
    // included: {"", "x", ""} prints 3. A line that ends in a space or tab does not count, so
    // {"palabra "} alone prints nothing.
    const std::vector<Case> cases{
        {{}, 0},          {{"", ""}, 0},     {{"caries ", "dieta "}, 0},   {{QString("tab\t")}, 0},
        {{"palabra"}, 1}, {{"palabra "}, 0}, {{"primera ", "segunda"}, 2}, {{"", "x", ""}, 3}};
    for (const Case& c : cases) {
        const auto pages = commentPages(sc, c.lines);
        EXPECT_EQ(pages.empty() ? 0 : pages[0].lines.size(), c.printed) << c.lines.join('|').toStdString();
    }
    const auto one = commentPages(sc, {"palabra"});
    EXPECT_EQ(one[0].lines[0].at, (Point{1280, 8670}));
    EXPECT_EQ(one[0].heading.at, (Point{1280, 8245}));
}

// The wedge given by box and points becomes start and sweep angles; degenerate sectors never turn into a
// disc covering the others.
TEST(Wedges, AnglesAndDegenerateSectors) {
    using std::numbers::pi;
    const Scales sc{0.5, 0.25}; // an ellipse twice as wide as high
    // The shares come in model order and the wedges in drawing order, which runs backwards after
    // green: share 1 becomes wedge 4 and share 4 becomes wedge 1.
    const auto wedgesFor = [&](std::array<double, 5> shares) {
        return pieWedges(sc, makePieGeometry(shares));
    };

    const auto b = wedgesFor(ExampleB);
    const WedgeArc green = arcOf(b[0]);
    ASSERT_EQ(green.kind, WedgeArc::Sector);
    EXPECT_NEAR(green.startDegrees, 0, 1e-9);
    EXPECT_NEAR(green.sweepDegrees, 78.8239 * 3.6, 0.3);
    const WedgeArc blue = arcOf(b[4]);
    ASSERT_EQ(blue.kind, WedgeArc::Sector);
    EXPECT_NEAR(std::remainder(blue.startDegrees + blue.sweepDegrees, 360), 0, 0.3); // ends at three o'clock

    // A 0 % sector and a 100 % green sector.
    const auto full = wedgesFor({100, 0, 0, 0, 0});
    EXPECT_EQ(arcOf(full[0]).kind, WedgeArc::FullDisc);
    for (std::size_t i = 1; i < 5; ++i)
        EXPECT_EQ(arcOf(full[i]).kind, WedgeArc::Nothing) << i;
    // A sliver that rounds to one point, or across its own start, draws nothing.
    const auto sliver = wedgesFor({60, 20, 19.9999, 20, 0.0001});
    EXPECT_EQ(arcOf(sliver[1]).kind, WedgeArc::Nothing);
    // The start lies just above three o'clock and the end just below it, so going counterclockwise
    // from one to the other is almost a full turn. The last member carries the true angle, here
    // 0.036 degrees, which reveals the sliver.
    Wedge crossed{Yellow, {0, 0, 200, 100}, {200, 49}, {200, 51}, 2 * pi / 1e4};
    EXPECT_EQ(arcOf(crossed).kind, WedgeArc::Nothing);
    // The blue sector alone, the whole circle.
    EXPECT_EQ(arcOf(wedgesFor({0, 100, 0, 0, 0})[4]).kind, WedgeArc::Sector); // green floors to 0.5
    // Start and end coincide as in an empty sector; only the angle of a full turn tells the two
    // apart.
    Wedge whole{Blue, {0, 0, 200, 100}, {200, 50}, {200, 50}, 2 * pi};
    EXPECT_EQ(arcOf(whole).kind, WedgeArc::FullDisc);
}

TEST(Wedges, NegativeGreenShareIsFlooredLikeTheScreen) {
    // Case G: the green share is negative and the others add up to more than 100.
    const PieGeometry g = makePieGeometry({-1.0607, 14.7009, 14.7009, 63.7039, 7.9550});
    // The green share is raised to at least 0.5 %, which is 1.8 degrees, so the limit of 5 below
    // leaves room for pixel rounding.
    EXPECT_DOUBLE_EQ(g.a1, 0.5 * 2 * std::numbers::pi / 100);
    const auto wedges = pieWedges(scalesFor(9921, 14031), g);
    const WedgeArc green = arcOf(wedges[0]);
    ASSERT_EQ(green.kind, WedgeArc::Sector);
    EXPECT_LT(green.sweepDegrees, 5);
    // The green pull follows the floored share: straight right, barely up.
    EXPECT_EQ(pulledGreenCentre(makePieGeometry({0, 20, 20, 30, 30})).x, 6939 + 302);
}
} // namespace
