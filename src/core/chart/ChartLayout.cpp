#include "core/chart/ChartLayout.h"

#include <algorithm>
#include <cmath>

namespace ChartLayout {
namespace {
constexpr int LegendGap = 7;        // legend bottom above the chart area's bottom
constexpr int GreenNoteDrop = 25;   // green note below the legend's top, counted from the window height
constexpr int GreenNoteIndent = 17; // green note right of the chart area's left
constexpr int YellowNoteLift = 35;  // yellow note's bottom above the window height
// The pie's side: three quarters of the room right of the legend, 5 pixels more, enlarged by a quarter, and
// capped by the screen's width.
constexpr int WideScreenCap = 525;
constexpr int NarrowScreenCap = 400;
constexpr int NarrowScreen = 800;
constexpr double PieShare = 0.75 * 1.25;

void placeNotes(const Measures& m, Places& p) {
    p.greenNoteTop = m.windowHeight - (m.legendHeight + LegendGap) + GreenNoteDrop;
    p.greenNoteLeft = m.chartLeft + GreenNoteIndent;
    p.yellowNoteTop = m.windowHeight - m.yellowNoteHeight - YellowNoteLift;
}

int centredTop(int chartHeight, int height) {
    return roundHalfEven(chartHeight / 2.0 - height / 2.0) + 1;
}
} // namespace

Places layoutChartArea(const Measures& m) {
    Places p;
    p.legendTop = m.chartHeight - m.legendHeight - LegendGap;
    const int w = m.chartWidth - m.legendWidth + 5;
    int side = roundHalfEven(w * PieShare);
    if (m.screenWidth > NarrowScreen && side > WideScreenCap) side = WideScreenCap;
    if (m.screenWidth <= NarrowScreen && side > NarrowScreenCap) side = NarrowScreenCap;
    // A chart area narrower than the legend would give a negative side; the pie then has no size at all.
    p.pieSide = std::max(side, 0);
    p.pieLeft = (m.chartWidth - m.legendWidth) / 2 + m.legendWidth - p.pieSide / 2;
    p.pieTop = centredTop(m.chartHeight, p.pieSide);
    p.placeholderLeft = m.legendWidth + roundHalfEven(w / 2.0) - roundHalfEven(m.placeholderWidth / 2.0);
    p.placeholderTop = centredTop(m.chartHeight, m.placeholderHeight);
    placeNotes(m, p);
    return p;
}

Places firstPlacement(const Measures& m) {
    Places p;
    p.legendTop = m.chartHeight - m.legendHeight - LegendGap;
    p.pieSide = std::max(roundHalfEven((m.chartWidth - m.legendWidth) * PieShare), 0);
    p.pieLeft = (m.chartWidth - m.legendWidth) / 2 + m.legendWidth - p.pieSide / 2 + 8;
    p.pieTop = centredTop(m.chartHeight, p.pieSide);
    p.placeholderLeft = m.legendWidth + roundHalfEven((m.chartWidth - m.legendWidth + 5) / 2.0) -
                        roundHalfEven(m.placeholderWidth / 2.0);
    p.placeholderTop = centredTop(m.chartHeight, m.placeholderHeight);
    placeNotes(m, p);
    return p;
}

} // namespace ChartLayout
