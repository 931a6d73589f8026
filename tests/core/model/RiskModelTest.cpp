#include "core/model/RiskModel.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace RiskModel;

// Scores in factor order 1..10; 'b' is a blank.
void Enter(const std::string& scores, std::uint8_t area, std::uint8_t group) {
    Initialise();
    SetAreaSetting(area);
    SetGroupSetting(group);
    for (std::uint8_t f = 1; f <= FactorCount; ++f) {
        const char c = scores[2 * (f - 1)];
        UpdateFactor(f, c == 'b' ? std::string(" ") : std::string(1, c));
    }
}

struct Case {
    const char* name;
    const char* scores;
    std::uint8_t area, group;
    std::array<double, 5> shares; // Chance, Diet, Bacteria, Susceptibility, Circumstances
};

class WorkedCases : public ::testing::TestWithParam<Case> {};

TEST_P(WorkedCases, SharesToFourDecimals) {
    const Case& c = GetParam();
    Enter(c.scores, c.area, c.group);
    EXPECT_NEAR(ChanceShare(), c.shares[0], 5e-5);
    EXPECT_NEAR(DietShare(), c.shares[1], 5e-5);
    EXPECT_NEAR(BacteriaShare(), c.shares[2], 5e-5);
    EXPECT_NEAR(SusceptibilityShare(), c.shares[3], 5e-5);
    EXPECT_NEAR(CircumstancesShare(), c.shares[4], 5e-5);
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
    ComputeShares(a, 10.0, &d);
    EXPECT_DOUBLE_EQ(d.TripleSum, -10);
    EXPECT_DOUBLE_EQ(d.InteractionSum, 1);
    EXPECT_NEAR(d.FluorideCredit, 0.8823, 1e-12);
    EXPECT_DOUBLE_EQ(d.RawDiet, 0.3);
    EXPECT_DOUBLE_EQ(d.RawBacteria, 0.5);
    EXPECT_DOUBLE_EQ(d.RawSusceptibility, 1.0);
    EXPECT_DOUBLE_EQ(d.RawCircumstances, 0.5);
    EXPECT_NEAR(d.RawChance, 765.59076, 1e-9);

    WorkingValues b;
    b.fill(1.0);
    ComputeShares(b, 10.0, &d);
    EXPECT_NEAR(b[10], 1.2987012987013, 1e-12);
    EXPECT_DOUBLE_EQ(b[11], 7);
    EXPECT_DOUBLE_EQ(d.LevelTwoSum, 8);
    EXPECT_NEAR(d.ScaledSum, 11.41, 1e-12);
    EXPECT_DOUBLE_EQ(d.ChanceDivisor, 9);
    EXPECT_NEAR(d.ChanceEstimate, 30.890332, 1e-6);
}

TEST(RiskModel, StartUpStateAndBlankCounting) {
    Initialise();
    EXPECT_EQ(GetAreaSetting(), 0);
    EXPECT_EQ(SettingFactor(), 0.0);
    SetAreaSetting(1);
    SetGroupSetting(1);
    EXPECT_EQ(UpdateFactor(10, "1"), 9);
    EXPECT_EQ(ChanceShare(), 0.0);
    EXPECT_EQ(DietShare(), 0.0);

    // Scoring one by one counts down; the seventh score is the first computation.
    for (std::uint8_t f = 1; f <= 5; ++f)
        EXPECT_EQ(UpdateFactor(f, "1"), 9 - f);
    EXPECT_EQ(ChanceShare(), 0.0);
    EXPECT_EQ(UpdateFactor(6, "1"), 3);
    EXPECT_GT(ChanceShare(), 0.0);

    // Blanking again at three blanks returns 4 and freezes all five shares.
    UpdateFactor(7, "1");
    EXPECT_EQ(UpdateFactor(7, " "), 3);
    const double frozen[5] = {ChanceShare(), DietShare(), BacteriaShare(), SusceptibilityShare(),
                              CircumstancesShare()};
    EXPECT_EQ(UpdateFactor(1, "3"), 3);
    EXPECT_NE(ChanceShare(), frozen[0]);
    UpdateFactor(1, "1");
    EXPECT_EQ(UpdateFactor(2, " "), 4);
    UpdateFactor(3, "3");
    EXPECT_EQ(ChanceShare(), frozen[0]);
    EXPECT_EQ(DietShare(), frozen[1]);
    EXPECT_EQ(BacteriaShare(), frozen[2]);
    EXPECT_EQ(SusceptibilityShare(), frozen[3]);
    EXPECT_EQ(CircumstancesShare(), frozen[4]);
}

TEST(RiskModel, BlankTakesItsDefault) {
    // A blank factor computes exactly as its default score.
    const std::array<const char*, 11> defaults = {"", "2", "1", "2", "2", "2", "2", "2", "1", "1", "1"};
    for (std::uint8_t f = 1; f <= FactorCount; ++f) {
        std::string blank = "0 0 0 0 0 0 0 0 0 0", scored = blank;
        blank[2 * (f - 1)] = 'b';
        scored[2 * (f - 1)] = defaults[f][0];
        Enter(blank, 1, 1);
        const double chance = ChanceShare(), diet = DietShare(), circ = CircumstancesShare();
        Enter(scored, 1, 1);
        EXPECT_EQ(ChanceShare(), chance) << "factor " << int(f);
        EXPECT_EQ(DietShare(), diet) << "factor " << int(f);
        EXPECT_EQ(CircumstancesShare(), circ) << "factor " << int(f);
    }
}

TEST(RiskModel, SlotMappingAndTextHandling) {
    Initialise();
    UpdateFactor(3, "2");
    EXPECT_EQ(CurrentWorkingValues()[3], 2.0); // slot 4
    UpdateFactor(10, "3");
    EXPECT_EQ(CurrentWorkingValues()[2], 3.0); // slot 3
    UpdateFactor(4, "23");
    EXPECT_EQ(FactorInput(4), "2");
    EXPECT_EQ(CurrentWorkingValues()[4], 2.0);
    // Not a number counts as the score 0, not as blank.
    const auto blanks = BlankCount();
    EXPECT_EQ(UpdateFactor(5, "x"), blanks - 1);
    EXPECT_EQ(CurrentWorkingValues()[5], 0.0);
}

TEST(RiskModel, SettingFactorTable) {
    struct Row {
        std::uint8_t area, group;
        double factor;
    };
    for (const Row r : {Row{1, 1, 10.0}, Row{3, 1, 8.0}, Row{1, 3, 7.0}, Row{2, 2, 20.0}, Row{3, 3, 5.0},
                        Row{0, 1, 10.0}, Row{4, 4, 10.0}, Row{255, 2, 15.0}}) {
        Initialise();
        SetAreaSetting(r.area);
        SetGroupSetting(r.group);
        EXPECT_EQ(SettingFactor(), r.factor) << int(r.area) << "/" << int(r.group);
    }
}

TEST(RiskModel, SetterTakesEffectAtNextUpdate) {
    Enter("1 1 1 1 1 1 1 1 1 1", 1, 1);
    const double b = ChanceShare();
    SetAreaSetting(3);
    SetGroupSetting(2);
    EXPECT_EQ(ChanceShare(), b);
    UpdateFactor(1, "1");
    EXPECT_NEAR(ChanceShare(), 82.8738, 5e-5);
}

TEST(RiskModel, JudgementThreeFixesRawChance) {
    WorkingValues w{};
    w[2] = 3;
    Intermediates d{};
    const auto s = ComputeShares(w, 10.0, &d);
    EXPECT_EQ(d.RawChance, 0.1);
    // 0.1 of the raw total 2.4: the green share is 4.17 %, and the five shares still make 100 %.
    EXPECT_NEAR(s.Chance, 4.16667, 5e-6);
    EXPECT_NEAR(s.Chance + s.Diet + s.Bacteria + s.Susceptibility + s.Circumstances, 100.0, 1e-9);
    w.fill(2);
    w[2] = 3;
    ComputeShares(w, 20.0, &d);
    EXPECT_EQ(d.RawChance, 0.1);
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
        {"d=6 scales by 1.63", {1, 1, 1, 3, 3, 0, 0, 2, 0, 0}, &Intermediates::ScaledSum, 13.04},
        {"d=7 scales by 1.0", {1, 1, 1, 3, 3, 1, 0, 2, 0, 0}, &Intermediates::ScaledSum, 9.0},
        {"w4+w5+w6=7 adds nothing", {1, 1, 1, 3, 2, 2, 0, 2, 0, 0}, &Intermediates::TripleSum, 0},
        {"w4+w5+w6=8 adds 10", {1, 1, 1, 3, 3, 2, 0, 0, 0, 0}, &Intermediates::TripleSum, 10},
        {"w4+w5+w7=6 adds nothing", {1, 1, 1, 3, 3, 0, 0, 2, 0, 0}, &Intermediates::TripleSum, 0},
        {"w4+w5+w7=7 adds 17", {1, 1, 1, 3, 3, 0, 1, 2, 0, 0}, &Intermediates::TripleSum, 17},
        {"w4..w8=9 adds nothing", {1, 1, 1, 1, 2, 2, 2, 2, 0, 0}, &Intermediates::TripleSum, 0},
        {"w4..w8=10 adds 14", {1, 1, 1, 2, 2, 2, 2, 2, 0, 0}, &Intermediates::TripleSum, 14},
        {"diet contents 0 subtracts 10", {1, 1, 1, 0, 1, 1, 1, 1, 0, 0}, &Intermediates::TripleSum, -10},
        // PairSum 5 (w9+w10=4) + TripleSum 0 ... 7 is impossible from whole tables; use 5 -> 1 and 10 -> 10.
        {"pair+triple below 8 gives 1", {1, 1, 1, 1, 1, 1, 1, 1, 2, 2}, &Intermediates::InteractionSum, 1},
        {"pair+triple 10 counts", {1, 1, 1, 1, 1, 1, 1, 1, 3, 2}, &Intermediates::InteractionSum, 10},
        {"fluoride 3 adds 30", {0, 0, 1, 0, 0, 0, 0, 3, 0, 0}, &Intermediates::LevelThreeSum, 30},
        {"fluoride 3 extra", {0, 0, 1, 1, 2, 1, 1, 3, 2, 0}, &Intermediates::FluorideExtra, 10.04},
        {"saliva 3 extra", {0, 0, 1, 1, 1, 1, 1, 2, 3, 0}, &Intermediates::SalivaExtra, 14.67},
    };
    for (const Row& r : rows) {
        WorkingValues w{};
        std::copy(r.w.begin(), r.w.end(), w.begin());
        Intermediates d{};
        ComputeShares(w, 10.0, &d);
        EXPECT_NEAR(d.*r.field, r.expected, 1e-12) << r.what;
    }
    // With whole scores PairSum + TripleSum never lands on 7 or 8; the nearest sums on either side of the
    // threshold are 4 (gives 1) and 9 (counts in full).
    WorkingValues w = {0, 0, 1, 0, 3, 3, 1, 3, 0, 0};
    Intermediates d{};
    ComputeShares(w, 10.0, &d);
    EXPECT_EQ(d.PairSum + d.TripleSum, 4);
    EXPECT_EQ(d.InteractionSum, 1);
    w = {0, 0, 1, 0, 3, 3, 2, 2, 0, 0};
    ComputeShares(w, 10.0, &d);
    EXPECT_EQ(d.PairSum + d.TripleSum, 9);
    EXPECT_EQ(d.InteractionSum, 9);
}

TEST(RiskModel, CaseGNegativeChance) {
    Enter("3 2 3 3 3 3 2 3 2 0", 1, 1);
    EXPECT_LT(ChanceShare(), 0);
    EXPECT_NEAR(DietShare() + BacteriaShare() + SusceptibilityShare() + CircumstancesShare(), 101.0607, 5e-5);
}

} // namespace
