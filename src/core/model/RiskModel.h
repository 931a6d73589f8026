#pragma once
// The caries-risk model: ten factor scores and two settings in, five sector shares out.
// One program-wide state, driven from the user-interface thread only.

#include "core/model/Factors.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace RiskModel {

using Factors::BlankMarker;
using Factors::FactorCount;

// w1..w12; index 0 is w1.
using WorkingValues = std::array<double, 12>;

struct SectorShares {
    double Chance = 0.0;
    double Diet = 0.0;
    double Bacteria = 0.0;
    double Susceptibility = 0.0;
    double Circumstances = 0.0;
};

// Every named intermediate value of one computation, for inspection by tests.
struct Intermediates {
    double LevelTwoSum, LevelThreeSum, PairSum, TripleSum, InteractionSum, FluorideCredit;
    double ScaledSum, SalivaExtra, FluorideExtra;
    double RawDiet, RawBacteria, RawSusceptibility, RawCircumstances, RawRiskSum, NetRisk;
    double ChanceBase, ChanceDivisor, ChanceEstimate, JudgedChance, RawChance, RawTotal;
};

// Model slot (0-based) of each factor (1-based, index 0 unused).
inline constexpr std::array<std::uint8_t, 11> SlotOfFactor = {0, 0, 1, 3, 4, 5, 6, 7, 8, 9, 2};
// Score a blank factor takes, by model slot (0-based).
inline constexpr std::array<double, 10> SlotDefault = {2, 1, 1, 2, 2, 2, 2, 2, 1, 1};
// Largest score of each factor (1-based, index 0 unused).
inline constexpr std::array<std::uint8_t, 11> FactorMaximum = {0, 3, 2, 3, 3, 3, 3, 3, 3, 2, 3};

double AreaModifier(std::uint8_t setting);
double GroupModifier(std::uint8_t setting);

// The sector computation on w1..w10 (w11, w12 are derived and written back).
SectorShares ComputeShares(WorkingValues& w, double settingFactor, Intermediates* detail = nullptr);

void Initialise();
std::uint8_t UpdateFactor(std::uint8_t factor, std::string_view text);
void SetAreaSetting(std::uint8_t value);
void SetGroupSetting(std::uint8_t value);
std::uint8_t GetAreaSetting();
std::uint8_t GetGroupSetting();
double ChanceShare();
double DietShare();
double BacteriaShare();
double SusceptibilityShare();
double CircumstancesShare();

// Read-only views of the unit state, for tests and invariant checks.
std::uint8_t BlankCount();
double SettingFactor();
const std::string& FactorInput(std::uint8_t factor);
const WorkingValues& CurrentWorkingValues();

} // namespace RiskModel
