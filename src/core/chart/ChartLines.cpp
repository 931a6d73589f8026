/*
 * Turns the five shares into the pie's text lines: build fixes their order and lifts a small
 * chance, and line writes each number twice, with two decimals and as a whole percentage.
 */
#include "core/chart/ChartLines.h"

#include "core/model/Rounding.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace ChartLines {
namespace {
constexpr double ChanceFloor = 0.5;
}

QString line(double value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    // In fixed notation a number of more than 61 digits before the point does not fit and gives an
    // empty line.
    if (ec != std::errc{}) return {};
    std::string_view number(buffer, static_cast<std::size_t>(end - buffer));
    // A tiny negative value would read "-0.00"; it is the same zero as on the label.
    if (number == "-0.00") number.remove_prefix(1);
    // Rounded from the value, not from the text: 79.499 reads "79.50 79%".
    const auto percent = Rounding::roundHalfEven<long long>(value);
    return QString::fromLatin1(number.data(), static_cast<qsizetype>(number.size())) + QLatin1Char(' ') +
           QString::number(percent) + QLatin1Char('%');
}

QStringList build(const RiskModel::SectorShares& shares) {
    const double chance = shares.chance < ChanceFloor ? ChanceFloor : shares.chance;
    return {line(chance), line(shares.circumstances), line(shares.susceptibility), line(shares.bacteria),
            line(shares.diet)};
}

} // namespace ChartLines
