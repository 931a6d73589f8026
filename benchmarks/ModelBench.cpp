/*
 * Times the risk model in two ways: single factor updates through its shared state, and a sweep of
 * the share calculation that passes its values in directly.
 */
#include "core/model/RiskModel.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace {

void BM_UpdateFactor(benchmark::State& state) {
    RiskModel::initialise();
    RiskModel::setAreaSetting(1);
    RiskModel::setGroupSetting(1);
    for (std::uint8_t f = 1; f <= RiskModel::FactorCount; ++f)
        RiskModel::updateFactor(f, "1");
    const char* texts[] = {"0", "1", "2", "3"};
    unsigned i = 0;
    // Factor and text advance together: factor 1 gets "0", factor 2 gets "1", and factor 5 starts
    // again at "0".
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            RiskModel::updateFactor(static_cast<std::uint8_t>(1 + i % RiskModel::FactorCount), texts[i % 4]));
        ++i;
    }
}
BENCHMARK(BM_UpdateFactor);

// All 4^8 * 3^2 score combinations under all nine pairs of settings.
void BM_FullSweep(benchmark::State& state) {
    // Maxima are listed by factor number, from 1, but the working values by slot, so they are
    // reordered first.
    std::array<int, RiskModel::FactorCount> slotMaximum{};
    for (std::uint8_t f = 1; f <= RiskModel::FactorCount; ++f)
        slotMaximum[RiskModel::SlotOfFactor[f]] = RiskModel::FactorMaximum[f];
    std::vector<double> settingFactors;
    for (std::uint8_t area = 1; area <= 3; ++area)
        for (std::uint8_t group = 1; group <= 3; ++group)
            settingFactors.push_back(RiskModel::areaModifier(area) + RiskModel::groupModifier(group));
    for (auto _ : state) {
        std::array<int, RiskModel::FactorCount> scores{};
        double sink = 0;
        for (;;) {
            RiskModel::WorkingValues w{};
            for (std::size_t i = 0; i < scores.size(); ++i)
                w[i] = scores[i];
            for (const double factor : settingFactors)
                sink += RiskModel::computeShares(w, factor).chance;
            std::size_t i = 0;
            // Counts like an odometer: a slot at 3 with maximum 3 wraps to 0 and the next steps
            // up. When the last slot wraps too, i reaches the size and the sweep ends.
            while (i < scores.size() && ++scores[i] > slotMaximum[i])
                scores[i++] = 0;
            if (i == scores.size()) break;
        }
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_FullSweep)->Unit(benchmark::kMillisecond);

} // namespace
