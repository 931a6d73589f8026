#pragma once
// The text lines the pie control takes: a value with two decimals, a blank and its whole percentage.
#include "core/model/RiskModel.h"

#include <QString>
#include <QStringList>

namespace ChartLines {

// "78.82 79%": two decimals with a point whatever the locale, then the value rounded half to even.
QString line(double value);

// The five lines in pie order (green, yellow, light blue, red, blue). Only the green line is raised to
// 0.5 when smaller, so that the pulled-out sector never vanishes; the shares themselves are not changed.
QStringList build(const RiskModel::SectorShares& shares);

} // namespace ChartLines
