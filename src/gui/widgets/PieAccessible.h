#pragma once
// How screen readers see a PieChart: a chart with one child per drawn sector, read as its colour's name
// and its rounded percentage, and all of them in its description; while the chart is hidden, no children
// and the stand-in text as description.
#include <QStringList>

class PieChart;

namespace PieAccessible {

// What the sectors read, in drawing order.
QStringList sectorTexts(const PieChart& pie);
// Tells readers which sectors read differently from before: a name change for each, and a description
// change of the chart. Qt's bridge mangles the children-changed signal, so the sectors are kept and renamed.
void announceChanges(PieChart& pie, const QStringList& before);

// Registers the interface with Qt's accessibility; PieChart calls it on construction, once is enough.
void installFactory();

} // namespace PieAccessible
