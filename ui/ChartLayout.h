#pragma once
// Where the legend, the pie and the placeholder go in the chart area, and where the two help notes go in
// the window, as a pure function of the sizes involved.

namespace ChartLayout {

struct Measures {
    int chartWidth = 0, chartHeight = 0;                 // W4, H4
    int legendWidth = 185, legendHeight = 183;           // W6, H6
    int placeholderWidth = 218, placeholderHeight = 131; // W7, H7
    int chartLeft = 0;                                   // the chart area's left in the window
    int windowHeight = 0;                                // FH: outer height, caption and borders included
    int memo2Height = 61;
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

// Nearest whole number, halves to the even neighbour.
int Round(double x);

// Every size change of the chart area: the pie is centred right of the legend and capped at 525 pixels
// on screens wider than 800, at 400 otherwise.
Places LayoutChartArea(const Measures& m);

// The placement made once while the window is built, before it has its real size (no cap, no +5).
Places FirstPlacement(const Measures& m);

} // namespace ChartLayout
