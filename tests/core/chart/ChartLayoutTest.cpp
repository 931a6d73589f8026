#include "core/chart/ChartLayout.h"

#include <gtest/gtest.h>

namespace {

using ChartLayout::Measures;
using ChartLayout::Places;

Measures sized(int width, int height, int screenWidth, int windowHeight = 768, int chartLeft = 0) {
    Measures m;
    m.chartWidth = width;
    m.chartHeight = height;
    m.screenWidth = screenWidth;
    m.windowHeight = windowHeight;
    m.chartLeft = chartLeft;
    return m;
}

struct LayoutCase {
    const char* name;
    Measures measures;
    Places expected;
};

class ResizeRule : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ResizeRule, PlacesEveryControl) {
    EXPECT_EQ(ChartLayout::layoutChartArea(GetParam().measures), GetParam().expected);
}

// Places: legendTop, pieLeft, pieTop, pieSide, placeholderLeft, placeholderTop, greenNoteLeft, greenNoteTop,
// yellowNoteTop. The measures keep the window's own legend (185 x 183), placeholder (218 x 131) and yellow
// note (61 high), so each of those figures enters the expected places.
INSTANTIATE_TEST_SUITE_P(
    Chart, ResizeRule,
    ::testing::Values(
        // 280 - 185 + 5 = 100 gives 93.75, a 94-pixel pie; 184.5 rounds to the even 184.
        LayoutCase{"NinetyFour", sized(280, 500, 1024), {310, 185, 204, 94, 126, 185, 17, 603, 672}},
        // 820 * 0.9375 = 768.75, capped at 525 on a wide screen; 87.5 and 284.5 round to even.
        LayoutCase{"WideScreenCap", sized(1000, 700, 1024), {510, 330, 89, 525, 486, 285, 17, 603, 672}},
        // 520 * 0.9375 = 487.5 -> 488: above 400, so capped on an 800-pixel screen ...
        LayoutCase{"NarrowScreenCap", sized(700, 600, 800), {410, 242, 101, 400, 336, 235, 17, 603, 672}},
        // ... but not on an 801-pixel one, where only 525 caps.
        LayoutCase{"JustWider", sized(700, 600, 801), {410, 198, 57, 488, 336, 235, 17, 603, 672}},
        // The notes follow the window height and the chart area's left.
        LayoutCase{
            "NotesFollowWindow", sized(280, 500, 1024, 600, 4), {310, 185, 204, 94, 126, 185, 21, 435, 504}},
        // Narrower than the legend: no negative pie.
        LayoutCase{"TooNarrow", sized(100, 300, 1024), {110, 143, 151, 0, 36, 85, 17, 603, 672}}),
    [](const ::testing::TestParamInfo<LayoutCase>& c) { return std::string(c.param.name); });

TEST(ChartLayout, ResizeKeepsLegendBottomLeftAndPieCentredRightOfIt) {
    for (const auto& [width, height] : {std::pair{500, 400}, {900, 700}, {1300, 620}, {600, 1000}}) {
        const Places p = ChartLayout::layoutChartArea(sized(width, height, 1280));
        EXPECT_EQ(p.legendTop + 183 + 7, height) << width << "x" << height;
        const int rightPartCentre = 185 + (width - 185) / 2;
        EXPECT_LE(std::abs(p.pieLeft + p.pieSide / 2 - rightPartCentre), 1) << width << "x" << height;
        EXPECT_LE(std::abs(p.pieTop + p.pieSide / 2 - height / 2), 2) << width << "x" << height;
    }
}

TEST(ChartLayout, FirstPlacementHasNoCapAndSitsEightPixelsRight) {
    // (655 - 185) * 0.9375 = 440.625 -> 441; 237.5 rounds to the even 238.
    EXPECT_EQ(ChartLayout::firstPlacement(sized(655, 613, 1024)),
              (Places{423, 208, 87, 441, 314, 242, 17, 603, 672}));
    // Far beyond 525: the first placement does not cap.
    EXPECT_EQ(ChartLayout::firstPlacement(sized(1400, 900, 1024)).pieSide, 1139);
}

} // namespace
