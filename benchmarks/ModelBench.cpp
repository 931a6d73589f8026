#include "core/model/RiskModel.h"

#include <benchmark/benchmark.h>

namespace {

void BM_UpdateFactor(benchmark::State& state) {
    RiskModel::initialise();
    RiskModel::setAreaSetting(1);
    RiskModel::setGroupSetting(1);
    for (std::uint8_t f = 1; f <= 10; ++f)
        RiskModel::updateFactor(f, "1");
    const char* texts[] = {"0", "1", "2", "3"};
    unsigned i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            RiskModel::updateFactor(static_cast<std::uint8_t>(1 + i % 10), texts[i % 4]));
        ++i;
    }
}
BENCHMARK(BM_UpdateFactor);

// All 4^8 * 3^2 score combinations under all nine pairs of settings.
void BM_FullSweep(benchmark::State& state) {
    constexpr int slotMax[10] = {3, 2, 3, 3, 3, 3, 3, 3, 3, 2};
    const double factors[9] = {10, 15, 8, 15, 20, 13, 7, 12, 5};
    for (auto _ : state) {
        int s[10] = {};
        double sink = 0;
        for (;;) {
            RiskModel::WorkingValues w{};
            for (int i = 0; i < 10; ++i)
                w[i] = s[i];
            for (double f : factors)
                sink += RiskModel::computeShares(w, f).chance;
            int i = 0;
            while (i < 10 && ++s[i] > slotMax[i])
                s[i++] = 0;
            if (i == 10) break;
        }
        benchmark::DoNotOptimize(sink);
    }
}
BENCHMARK(BM_FullSweep)->Unit(benchmark::kMillisecond);

} // namespace
