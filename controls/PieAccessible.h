#pragma once
// How screen readers see a TPieFlytt: a chart with one child per drawn sector, read as its colour's name
// and its rounded percentage; while the chart is hidden, no children and the stand-in text as description.

namespace PieAccessible {

// Registers the interface with Qt's accessibility; TPieFlytt calls it on construction, once is enough.
void InstallFactory();

} // namespace PieAccessible
