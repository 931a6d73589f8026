#pragma once
// Where the legend, the pie and the placeholder go in the chart area, and where the two help notes go in
// the window, as a pure function of the sizes involved.
#include "core/chart/MainWindowGeometry.h"
#include "core/model/Rounding.h"

namespace ChartLayout {

struct Measures {
    int chartWidth = 0, chartHeight = 0; // W4, H4
    int legendWidth = MainWindowGeometry::LegendWidth,
        legendHeight = MainWindowGeometry::LegendHeight;           // W6, H6
    int placeholderWidth = MainWindowGeometry::PlaceholderWidth;   // W7
    int placeholderHeight = MainWindowGeometry::PlaceholderHeight; // H7
    int chartLeft = 0;                                             // the chart area's left in the window
    int windowHeight = 0; // FH: outer height, caption and borders included
    int memo2Height = MainWindowGeometry::Memo2Height;
    int screenWidth = 0; // SW
};

// Chart-area coordinates except the notes, which are window coordinates.
struct Places {
    int legendTop = 0;
    int pieLeft = 0, pieTop = 0, pieSide = 0;
    int placeholderLeft = 0, placeholderTop = 0;
    int memo1Left = 0, memo1Top = 0, memo2Top = 0;

    bool operator==(const Places&) const = default;
};

using Rounding::roundHalfEven;

// Every size change of the chart area: the pie is centred right of the legend and capped at 525 pixels
// on screens wider than 800, at 400 otherwise.
Places layoutChartArea(const Measures& m);

// The placement made once while the window is built, before it has its real size (no cap, no +5).
Places firstPlacement(const Measures& m);

} // namespace ChartLayout
