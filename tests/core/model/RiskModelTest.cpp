/*
 * Checks the risk model in two ways: through its stateful calls, where scores go in as text one
 * factor at a time and the shares are read back, and through computeShares(), which works on a
 * plain array and reports its intermediates. The stateful tests share one state, so they begin
 * with initialise(), directly or through enter(). Settings have to be in place before the last
 * score, because the shares are recomputed by updateFactor() and not by the setters.
 */
#include "core/model/RiskModel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace RiskModel;

// Scores in factor order 1..10; 'b' is a blank.
void enter(const std::string& scores, std::uint8_t area, std::uint8_t group) {
    // The model keeps its state between tests, so it is cleared first. The settings come next, so
    // that the computations started by the scores already use them.
    initialise();
    setAreaSetting(area);
    setGroupSetting(group);
    for (std::uint8_t f = 1; f <= FactorCount; ++f) {
        // Scores are one character each with a space between, so factor f stands at index 2 * (f -
        // 1): factor 3 is read from index 4.
        const char c = scores[2 * (f - 1)];
        updateFactor(f, c == 'b' ? std::string(" ") : std::string(1, c));
    }
}

struct Case {
    const char* name;
    const char* scores;
    std::uint8_t area, group;
    std::array<double, 5> shares; // Chance, Diet, Bacteria, Susceptibility, Circumstances
};

class WorkedCases : public ::testing::TestWithParam<Case> {};

// The tolerance is half a unit in the fourth decimal. The raw values in WorkedExampleIntermediates
// lead to case A: 765.59076 out of a raw total of 767.89076 is 99.7005 %.
TEST_P(WorkedCases, SharesToFourDecimals) {
    const Case& c = GetParam();
    enter(c.scores, c.area, c.group);
    EXPECT_NEAR(chanceShare(), c.shares[0], 5e-5);
    EXPECT_NEAR(dietShare(), c.shares[1], 5e-5);
    EXPECT_NEAR(bacteriaShare(), c.shares[2], 5e-5);
    EXPECT_NEAR(susceptibilityShare(), c.shares[3], 5e-5);
    EXPECT_NEAR(circumstancesShare(), c.shares[4], 5e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Model, WorkedCases,
    ::testing::Values(Case{"A", "0 0 0 0 0 0 0 0 0 0", 1, 1, {99.7005, 0.0391, 0.0651, 0.1302, 0.0651}},
                      Case{"B", "1 1 1 1 1 1 1 1 1 1", 1, 1, {78.8239, 5.1035, 5.1035, 7.6552, 3.3139}},
                      Case{"C", "3 2 3 3 3 3 3 3 2 3", 1, 1, {0.1627, 9.7614, 9.7614, 75.0324, 5.2821}},
                      Case{"D", "b b 1 1 1 1 1 1 1 b", 1, 1, {77.1248, 5.1129, 5.1129, 7.6693, 4.9801}},
                      Case{"E", "1 0 1 1 1 1 3 3 1 1", 1, 1, {5.1273, 4.7892, 4.7892, 83.7393, 1.5549}},
                      Case{"F", "1 1 1 1 1 1 1 1 1 1", 3, 2, {82.8738, 4.1274, 4.1274, 6.1912, 2.6802}},
                      Case{"G", "3 2 3 3 3 3 2 3 2 0", 1, 1, {-1.0607, 14.7009, 14.7009, 63.7039, 7.9550}},
                      Case{"H", "0 1 1 1 1 1 1 1 1 0", 1, 1, {94.4526, 1.4504, 1.4504, 2.1756, 0.4709}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RiskModel, WorkedExampleIntermediates) {
    WorkingValues a{};
    Intermediates d{};
    computeShares(a, 10.0, &d);
    EXPECT_DOUBLE_EQ(d.tripleSum, -10);
    EXPECT_DOUBLE_EQ(d.interactionSum, 1);
    EXPECT_NEAR(d.fluorideCredit, 0.8823, 1e-12);
    EXPECT_DOUBLE_EQ(d.rawDiet, 0.3);
    EXPECT_DOUBLE_EQ(d.rawBacteria, 0.5);
    EXPECT_DOUBLE_EQ(d.rawSusceptibility, 1.0);
    EXPECT_DOUBLE_EQ(d.rawCircumstances, 0.5);
    EXPECT_NEAR(d.rawChance, 765.59076, 1e-9);

    WorkingValues b;
    b.fill(1.0);
    computeShares(b, 10.0, &d);
    // computeShares() writes into the array it is given: slots 0 to 9 hold the scores, while 10
    // and 11 receive derived values that replace the 1.0 put there by fill(). The scaled sum below
    // is 7 times 1.63, that is 11.41.
    EXPECT_NEAR(b[10], 1.2987012987013, 1e-12);
    EXPECT_DOUBLE_EQ(b[11], 7);
    EXPECT_DOUBLE_EQ(d.levelTwoSum, 8);
    EXPECT_NEAR(d.scaledSum, 11.41, 1e-12);
    EXPECT_DOUBLE_EQ(d.chanceDivisor, 9);
    EXPECT_NEAR(d.chanceEstimate, 30.890332, 1e-6);
}

TEST(RiskModel, StartUpStateAndBlankCounting) {
    initialise();
    EXPECT_EQ(getAreaSetting(), 0);
    // No setter has run yet, so the factor is 0. Setting area 0 explicitly is different: row 0/1
    // of SettingFactorTable gives 10.
    EXPECT_EQ(settingFactor(), 0.0);
    setAreaSetting(1);
    setGroupSetting(1);
    EXPECT_EQ(updateFactor(10, "1"), 9);
    EXPECT_EQ(chanceShare(), 0.0);
    EXPECT_EQ(dietShare(), 0.0);

    // Scoring one by one counts down; the seventh score is the first computation.
    for (std::uint8_t f = 1; f <= 5; ++f)
        EXPECT_EQ(updateFactor(f, "1"), 9 - f);
    EXPECT_EQ(chanceShare(), 0.0);
    // Four blanks leave the shares at 0, three are few enough to compute. The value returned is
    // the number of factors still blank after the call.
    EXPECT_EQ(updateFactor(6, "1"), 3);
    EXPECT_GT(chanceShare(), 0.0);

    // Blanking again at three blanks returns 4 and freezes all five shares.
    updateFactor(7, "1");
    EXPECT_EQ(updateFactor(7, " "), 3);
    const double frozen[5] = {chanceShare(), dietShare(), bacteriaShare(), susceptibilityShare(),
                              circumstancesShare()};
    EXPECT_EQ(updateFactor(1, "3"), 3);
    EXPECT_NE(chanceShare(), frozen[0]);
    // Restores the scores that belong to the frozen shares, so that the last computation before
    // the fourth blank yields the same values again.
    updateFactor(1, "1");
    EXPECT_EQ(updateFactor(2, " "), 4);
    updateFactor(3, "3");
    EXPECT_EQ(chanceShare(), frozen[0]);
    EXPECT_EQ(dietShare(), frozen[1]);
    EXPECT_EQ(bacteriaShare(), frozen[2]);
    EXPECT_EQ(susceptibilityShare(), frozen[3]);
    EXPECT_EQ(circumstancesShare(), frozen[4]);
}

TEST(RiskModel, BlankTakesItsDefault) {
    // A blank factor computes exactly as its default score.
    const std::array<const char*, 11> defaults = {"", "2", "1", "2", "2", "2", "2", "2", "1", "1", "1"};
    // The other nine factors are 0. For factor 1, "b 0 0 ..." must give exactly the shares of "2 0
    // 0 ...". Index 0 of the defaults is a filler, since factors count from 1.
    for (std::uint8_t f = 1; f <= FactorCount; ++f) {
        std::string blank = "0 0 0 0 0 0 0 0 0 0", scored = blank;
        blank[2 * (f - 1)] = 'b';
        scored[2 * (f - 1)] = defaults[f][0];
        enter(blank, 1, 1);
        const double chance = chanceShare(), diet = dietShare(), circ = circumstancesShare();
        enter(scored, 1, 1);
        EXPECT_EQ(chanceShare(), chance) << "factor " << int(f);
        EXPECT_EQ(dietShare(), diet) << "factor " << int(f);
        EXPECT_EQ(circumstancesShare(), circ) << "factor " << int(f);
    }
}

TEST(RiskModel, SlotMappingAndTextHandling) {
    initialise();
    updateFactor(3, "2");
    EXPECT_EQ(currentWorkingValues()[3], 2.0); // slot 4
    updateFactor(10, "3");
    EXPECT_EQ(currentWorkingValues()[2], 3.0); // slot 3
    // Only the first character counts, in the stored text as well as in the value.
    updateFactor(4, "23");
    EXPECT_EQ(factorInput(4), "2");
    EXPECT_EQ(currentWorkingValues()[4], 2.0);
    // Not a number counts as the score 0, not as blank.
    const auto blanks = blankCount();
    EXPECT_EQ(updateFactor(5, "x"), blanks - 1);
    EXPECT_EQ(currentWorkingValues()[5], 0.0);
}

TEST(RiskModel, SettingFactorTable) {
    struct Row {
        std::uint8_t area, group;
        double factor;
    };
    // The factor is the sum of an area part and a group part. Against 10 for 1/1, area 3 takes off
    // 2 and group 3 takes off 3, so 3/3 gives 5. Settings outside 1 to 3 count as 1: 255/2 gives
    // 15, as group 2 adds 5.
    for (const Row r : {Row{1, 1, 10.0}, Row{3, 1, 8.0}, Row{1, 3, 7.0}, Row{2, 2, 20.0}, Row{3, 3, 5.0},
                        Row{0, 1, 10.0}, Row{4, 4, 10.0}, Row{255, 2, 15.0}}) {
        initialise();
        setAreaSetting(r.area);
        setGroupSetting(r.group);
        EXPECT_EQ(settingFactor(), r.factor) << int(r.area) << "/" << int(r.group);
    }
}

TEST(RiskModel, SetterTakesEffectAtNextUpdate) {
    enter("1 1 1 1 1 1 1 1 1 1", 1, 1);
    const double b = chanceShare();
    setAreaSetting(3);
    setGroupSetting(2);
    EXPECT_EQ(chanceShare(), b);
    // Entering the same score again is enough to recompute; the result is the chance share of case
    // F, which has these scores and settings.
    updateFactor(1, "1");
    EXPECT_NEAR(chanceShare(), 82.8738, 5e-5);
}

TEST(RiskModel, JudgementThreeFixesRawChance) {
    WorkingValues w{};
    w[2] = 3;
    Intermediates d{};
    const auto s = computeShares(w, 10.0, &d);
    EXPECT_EQ(d.rawChance, 0.1);
    // 0.1 of the raw total 2.4: the green share is 4.17 %, and the five shares still make 100 %.
    EXPECT_NEAR(s.chance, 4.16667, 5e-6);
    EXPECT_NEAR(s.chance + s.diet + s.bacteria + s.susceptibility + s.circumstances, 100.0, 1e-9);
    // fill() overwrites slot 2 as well, so the 3 is set again after it. Other scores of 2 and a
    // doubled modifier leave the raw chance at 0.1.
    w.fill(2);
    w[2] = 3;
    computeShares(w, 20.0, &d);
    EXPECT_EQ(d.rawChance, 0.1);
}

TEST(RiskModel, SumBoundaries) {
    struct Row {
        const char* what;
        std::array<double, 10> w;
        double Intermediates::*field;
        double expected;
    };
    // w1 w2 w3 w4 w5 w6 w7 w8 w9 w10
    const Row rows[] = {
        {"d=6 scales by 1.63", {1, 1, 1, 3, 3, 0, 0, 2, 0, 0}, &Intermediates::scaledSum, 13.04},
        {"d=7 scales by 1.0", {1, 1, 1, 3, 3, 1, 0, 2, 0, 0}, &Intermediates::scaledSum, 9.0},
        {"w4+w5+w6=7 adds nothing", {1, 1, 1, 3, 2, 2, 0, 2, 0, 0}, &Intermediates::tripleSum, 0},
        {"w4+w5+w6=8 adds 10", {1, 1, 1, 3, 3, 2, 0, 0, 0, 0}, &Intermediates::tripleSum, 10},
        {"w4+w5+w7=6 adds nothing", {1, 1, 1, 3, 3, 0, 0, 2, 0, 0}, &Intermediates::tripleSum, 0},
        {"w4+w5+w7=7 adds 17", {1, 1, 1, 3, 3, 0, 1, 2, 0, 0}, &Intermediates::tripleSum, 17},
        {"w4..w8=9 adds nothing", {1, 1, 1, 1, 2, 2, 2, 2, 0, 0}, &Intermediates::tripleSum, 0},
        {"w4..w8=10 adds 14", {1, 1, 1, 2, 2, 2, 2, 2, 0, 0}, &Intermediates::tripleSum, 14},
        {"diet contents 0 subtracts 10", {1, 1, 1, 0, 1, 1, 1, 1, 0, 0}, &Intermediates::tripleSum, -10},
        // PairSum 5 (w9+w10=4) + TripleSum 0 ... 7 is impossible from whole tables; use 5 -> 1 and 10 -> 10.
        {"pair+triple below 8 gives 1", {1, 1, 1, 1, 1, 1, 1, 1, 2, 2}, &Intermediates::interactionSum, 1},
        {"pair+triple 10 counts", {1, 1, 1, 1, 1, 1, 1, 1, 3, 2}, &Intermediates::interactionSum, 10},
        {"fluoride 3 adds 30", {0, 0, 1, 0, 0, 0, 0, 3, 0, 0}, &Intermediates::levelThreeSum, 30},
        {"fluoride 3 extra", {0, 0, 1, 1, 2, 1, 1, 3, 2, 0}, &Intermediates::fluorideExtra, 10.04},
        {"saliva 3 extra", {0, 0, 1, 1, 1, 1, 1, 2, 3, 0}, &Intermediates::salivaExtra, 14.67},
    };
    for (const Row& r : rows) {
        WorkingValues w{};
        std::copy(r.w.begin(), r.w.end(), w.begin());
        Intermediates d{};
        computeShares(w, 10.0, &d);
        EXPECT_NEAR(d.*r.field, r.expected, 1e-12) << r.what;
    }
    // With whole scores PairSum + TripleSum never lands on 7 or 8; the nearest sums on either side of the
    // threshold are 4 (gives 1) and 9 (counts in full).
    WorkingValues w = {0, 0, 1, 0, 3, 3, 1, 3, 0, 0};
    Intermediates d{};
    computeShares(w, 10.0, &d);
    EXPECT_EQ(d.pairSum + d.tripleSum, 4);
    EXPECT_EQ(d.interactionSum, 1);
    w = {0, 0, 1, 0, 3, 3, 2, 2, 0, 0};
    computeShares(w, 10.0, &d);
    EXPECT_EQ(d.pairSum + d.tripleSum, 9);
    EXPECT_EQ(d.interactionSum, 9);
}

TEST(RiskModel, CaseGNegativeChance) {
    // The chance share is not cut off at 0: at -1.0607 the other four make 101.0607, and all five
    // still add up to 100.
    enter("3 2 3 3 3 3 2 3 2 0", 1, 1);
    EXPECT_LT(chanceShare(), 0);
    EXPECT_NEAR(dietShare() + bacteriaShare() + susceptibilityShare() + circumstancesShare(), 101.0607, 5e-5);
}

} // namespace
