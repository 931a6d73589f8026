/*
 * Checks the text lines made from the five sector shares, each a value with two decimals and a
 * whole percentage. compute resets the shared risk model, applies both settings and ten scores,
 * then reads the shares, which ChartLines::build turns into lines in the same order.
 */
#include "core/chart/ChartLines.h"
#include "core/model/RiskModel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Scores in factor order, blank-separated.
RiskModel::SectorShares compute(const std::string& scores) {
    RiskModel::initialise();
    RiskModel::setAreaSetting(1);
    RiskModel::setGroupSetting(1);
    // Factor f is the character at 2 * (f - 1), so factor 10 reads index 18; each score must be
    // one character wide.
    for (std::uint8_t f = 1; f <= Factors::FactorCount; ++f)
        RiskModel::updateFactor(f, std::string(1, scores[2 * (f - 1)]));
    return {RiskModel::chanceShare(), RiskModel::dietShare(), RiskModel::bacteriaShare(),
            RiskModel::susceptibilityShare(), RiskModel::circumstancesShare()};
}

TEST(ChartLines, WorkedExamplesInPieOrder) {
    EXPECT_EQ(ChartLines::build(compute("0 0 0 0 0 0 0 0 0 0")),
              (QStringList{"99.70 100%", "0.07 0%", "0.13 0%", "0.07 0%", "0.04 0%"}));
    EXPECT_EQ(ChartLines::build(compute("1 1 1 1 1 1 1 1 1 1")),
              (QStringList{"78.82 79%", "3.31 3%", "7.66 8%", "5.10 5%", "5.10 5%"}));
}

TEST(ChartLines, NegativeChanceIsRaisedOnTheLineOnly) {
    const RiskModel::SectorShares shares = compute("3 2 3 3 3 3 2 3 2 0");
    ASSERT_LT(shares.chance, 0.0);
    const QStringList lines = ChartLines::build(shares);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "0.50 0%");
    // The raised 0.50 exists in the text alone; the model's own share stays negative.
    EXPECT_LT(RiskModel::chanceShare(), 0.0);
    // Only the green line has the floor.
    EXPECT_EQ(ChartLines::build({0.2, 0.2, 0.2, 0.2, 0.2}),
              (QStringList{"0.50 0%", "0.20 0%", "0.20 0%", "0.20 0%", "0.20 0%"}));
}

// Exact halves go to the even neighbour in both figures: 0.125 prints 0.12 and 2.5 gives 2%. A
// result of zero loses its minus sign, while -1.0607 stays negative because line applies no floor.
TEST(ChartLines, LineFormat) {
    const std::pair<double, const char*> cases[] = {
        {0.5, "0.50 0%"},       {1.5, "1.50 2%"},       {2.5, "2.50 2%"},    {3.5, "3.50 4%"},
        {100.0, "100.00 100%"}, {78.8239, "78.82 79%"}, {0.0, "0.00 0%"},    {-0.001, "0.00 0%"},
        {0.125, "0.12 0%"},     {0.375, "0.38 0%"},     {49.5, "49.50 50%"}, {-1.0607, "-1.06 -1%"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(ChartLines::line(value), QString::fromLatin1(text)) << value;
}

} // namespace
