// The small rules every subsystem shares: rounding, factor numbering and the comment page arithmetic.
#include "core/model/Factors.h"
#include "core/model/RiskModel.h"
#include "core/model/Rounding.h"
#include "core/report/CommentLines.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <cstdint>
#include <limits>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

TEST(Rounding, HalvesGoToTheEvenNeighbourAndExtremesSaturate) {
    // The expected halves assume the default floating-point rounding mode, so a changed mode is
    // reported here first.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    // 0.49999999999999994 defeats adding 0.5 and truncating, since that sum is already 1.0. Values
    // beyond int saturate because converting them directly is undefined behaviour, and NaN, which
    // has no nearest integer, becomes 0.
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 0},
                 {1.5, 2},
                 {2.5, 2},
                 {3.5, 4},
                 {-0.5, 0},
                 {-1.5, -2},
                 {-2.5, -2},
                 {93.75, 94},
                 {52.5, 52},
                 {393.75, 394},
                 {184.5, 184},
                 {0.49999999999999994, 0},
                 {-20.650257, -21},
                 {2147483646.5, 2147483646},
                 {2147483647.0, INT_MAX},
                 {2147483648.0, INT_MAX},
                 {-2147483648.0, INT_MIN},
                 {-2147483649.0, INT_MIN},
                 {1e300, INT_MAX},
                 {-1e300, INT_MIN},
                 {Inf, INT_MAX},
                 {-Inf, INT_MIN},
                 {NaN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Rounding::roundHalfEven(c.in), c.out) << c.in;
}

// 4294967296.5 does not fit 32 bits, so an intermediate int would show. 9.3e18 lies just above the
// 64-bit maximum of about 9.22e18 and must saturate.
TEST(Rounding, WideResultsForPageUnitsAndPercentages) {
    const struct {
        double in;
        std::int64_t out;
    } cases[] = {{4294967296.5, 4294967296},
                 {-4294967297.5, -4294967298},
                 {9.3e18, std::numeric_limits<std::int64_t>::max()},
                 {-9.3e18, std::numeric_limits<std::int64_t>::min()},
                 {NaN, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Rounding::roundHalfEven<std::int64_t>(c.in), c.out) << c.in;
    // Where std::int64_t is long, long long is a distinct type and needs its own instantiation.
    EXPECT_EQ(Rounding::roundHalfEven<long long>(78.5), 78);
    EXPECT_EQ(Rounding::roundHalfEven<long long>(79.5), 80);
}

// Numbers start at 1 and positions at 0. FactorMaximum is indexed by the number, so passing it
// indexOf would read the neighbouring factor's maximum.
TEST(Factors, NumbersPositionsAndScalesFollowTheRowOrder) {
    using namespace Factors;
    const struct {
        Factor factor;
        int number, maximum;
    } rows[] = {{CariesExperience, 1, 3},  {RelatedDiseases, 2, 2}, {DietContents, 3, 3},
                {DietFrequency, 4, 3},     {PlaqueAmount, 5, 3},    {MutansStreptococci, 6, 3},
                {FluorideProgram, 7, 3},   {SalivaSecretion, 8, 3}, {SalivaBufferCapacity, 9, 2},
                {ClinicalJudgement, 10, 3}};
    ASSERT_EQ(std::size(rows), std::size_t{FactorCount});
    for (const auto& r : rows) {
        EXPECT_EQ(static_cast<int>(r.factor), r.number);
        EXPECT_EQ(indexOf(r.factor), static_cast<std::size_t>(r.number - 1));
        EXPECT_EQ(RiskModel::FactorMaximum[r.factor], r.maximum) << r.number;
    }
}

TEST(Factors, EachFactorFeedsItsOwnModelSlot) {
    // A score reaches exactly the slot the table names for its factor, and no other.
    for (std::uint8_t f = 1; f <= Factors::FactorCount; ++f) {
        // The model keeps its state between calls; starting afresh stops the previous factor's 3
        // from hiding a wrong slot. The 3 is expected unchanged even for factors 2 and 9, whose
        // maximum is 2.
        RiskModel::initialise();
        for (std::uint8_t g = 1; g <= Factors::FactorCount; ++g)
            RiskModel::updateFactor(g, g == f ? "3" : "0");
        const RiskModel::WorkingValues& w = RiskModel::currentWorkingValues();
        for (std::size_t slot = 0; slot < Factors::FactorCount; ++slot)
            EXPECT_EQ(w[slot], slot == RiskModel::SlotOfFactor[f] ? 3.0 : 0.0)
                << "factor " << int(f) << " slot " << slot;
    }
}

// A marker above every maximum can be told from a score by its number alone.
TEST(Factors, BlankMarkerIsNoScoreOfAnyFactor) {
    // A blank must never be mistaken for a score, in the model or in the advice rules.
    for (std::uint8_t f = 1; f <= Factors::FactorCount; ++f)
        EXPECT_GT(Factors::BlankMarker, RiskModel::FactorMaximum[f]) << int(f);
}

TEST(CommentLines, TwentyFiveOnTheFirstPageThenFiftyFiveEach) {
    const struct {
        int line, page;
    } cases[] = {{0, 1}, {24, 1}, {25, 2}, {79, 2}, {80, 3}, {134, 3}, {135, 4}, {32767, 597}};
    for (const auto& c : cases)
        EXPECT_EQ(CommentLines::pageOfLine(c.line), c.page) << "line " << c.line;
}

} // namespace
