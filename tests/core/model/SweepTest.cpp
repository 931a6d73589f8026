/*
 * Runs computeShares() over the full grid of scores and settings and checks properties that must
 * hold everywhere: finite shares that add up to 100, a raw total of at least 2.4 and fixed
 * proportions among the four risk sectors. A digit counter steps through the scores, and an inner
 * double loop applies the nine setting pairs to each combination.
 */
#include "core/model/RiskModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace RiskModel;

// Every in-range combination of scores with every pair of settings 1..3.
TEST(RiskModelSweep, EveryCombinationIsWellFormed) {
    // Maxima in model-slot order (w1..w10).
    constexpr std::array<int, 10> slotMax = {3, 2, 3, 3, 3, 3, 3, 3, 3, 2};
    std::array<int, 10> s{};
    long combos = 0;
    for (;;) {
        WorkingValues w{};
        for (int i = 0; i < 10; ++i)
            w[i] = s[i];
        double ratios[4] = {};
        for (std::uint8_t area = 1; area <= 3; ++area) {
            for (std::uint8_t group = 1; group <= 3; ++group) {
                Intermediates d{};
                const SectorShares r = computeShares(w, areaModifier(area) + groupModifier(group), &d);
                const double all[5] = {r.chance, r.diet, r.bacteria, r.susceptibility, r.circumstances};
                for (double v : all)
                    ASSERT_TRUE(std::isfinite(v));
                ASSERT_NEAR(all[0] + all[1] + all[2] + all[3] + all[4], 100.0, 1e-9);
                ASSERT_GE(d.rawTotal, 2.4 - 1e-12);
                ASSERT_TRUE(d.interactionSum == 1 || d.interactionSum >= 8);
                // The settings never change the proportions of the four risk sectors.
                const double rel[4] = {r.bacteria / r.diet, r.susceptibility / r.diet,
                                       r.circumstances / r.diet, r.diet};
                // Pair 1/1 comes first and sets the reference for the other eight.
                if (area == 1 && group == 1) {
                    std::copy(rel, rel + 3, ratios);
                } else {
                    for (int k = 0; k < 3; ++k)
                        ASSERT_NEAR(rel[k], ratios[k], 1e-9 * std::max(1.0, ratios[k]));
                }
                ++combos;
            }
        }
        // Counts like an odometer: stepping {3, 0, ...} overflows slot 0, resets it and carries,
        // giving {0, 1, ...}. i reaches 10 once the last slot has rolled over.
        int i = 0;
        while (i < 10 && ++s[i] > slotMax[i])
            s[i++] = 0;
        if (i == 10) break;
    }
    EXPECT_EQ(combos, 65536L * 9 * 9);
}

} // namespace
