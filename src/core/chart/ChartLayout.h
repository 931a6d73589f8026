#pragma once
// Where the legend, the pie and the placeholder go in the chart area, and where the two help notes go in
// the window, as a pure function of the sizes involved.
#include "core/chart/MainWindowGeometry.h"
#include "core/model/Rounding.h"

namespace ChartLayout {

struct Measures {
    int chartWidth = 0, chartHeight = 0; // the chart area's inner size
    int legendWidth = MainWindowGeometry::LegendWidth, legendHeight = MainWindowGeometry::LegendHeight;
    int placeholderWidth = MainWindowGeometry::PlaceholderWidth;
    int placeholderHeight = MainWindowGeometry::PlaceholderHeight;
    int chartLeft = 0;                                           // the chart area's left in the window
    int windowHeight = 0;                                        // outer height, caption and borders included
    int yellowNoteHeight = MainWindowGeometry::YellowNoteHeight; // the yellow note, Memo2
    int screenWidth = 0;
};

// Chart-area coordinates except the notes (Memo1 the green one, Memo2 the yellow one), which are window
// coordinates.
struct Places {
    int legendTop = 0;
    int pieLeft = 0, pieTop = 0, pieSide = 0;
    int placeholderLeft = 0, placeholderTop = 0;
    int greenNoteLeft = 0, greenNoteTop = 0, yellowNoteTop = 0;

    bool operator==(const Places&) const = default;
};

using Rounding::roundHalfEven;

// Every size change of the chart area: the pie is centred right of the legend and capped at 525 pixels
// on screens wider than 800, at 400 otherwise.
Places layoutChartArea(const Measures& m);

// The placement made once while the window is built, before it has its real size: the pie's side comes
// from the room right of the legend alone (without the 5 extra pixels, uncapped), and the pie sits 8 pixels
// further right.
Places firstPlacement(const Measures& m);

} // namespace ChartLayout
