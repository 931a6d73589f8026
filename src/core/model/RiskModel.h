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

// The computation's values by model slot: the ten scores in the order caries experience, related diseases,
// clinical judgement, diet contents, diet frequency, plaque, mutans streptococci, fluoride program, saliva
// secretion, saliva buffer capacity (see SlotOfFactor); then the circumstances, (caries experience +
// related diseases) / 1.54, and the sum of the seven scores from diet contents on.
using WorkingValues = std::array<double, 12>;

struct SectorShares {
    double chance = 0.0;
    double diet = 0.0;
    double bacteria = 0.0;
    double susceptibility = 0.0;
    double circumstances = 0.0;
};

// Every named intermediate value of one computation, for inspection by tests.
struct Intermediates {
    double levelTwoSum, levelThreeSum, pairSum, tripleSum, interactionSum, fluorideCredit;
    double scaledSum, salivaExtra, fluorideExtra;
    double rawDiet, rawBacteria, rawSusceptibility, rawCircumstances, rawRiskSum, netRisk;
    double chanceBase, chanceDivisor, chanceEstimate, judgedChance, rawChance, rawTotal;
};

// Model slot (0-based) of each factor (1-based, index 0 unused).
inline constexpr std::array<std::uint8_t, 11> SlotOfFactor = {0, 0, 1, 3, 4, 5, 6, 7, 8, 9, 2};
// Score a blank factor takes, by model slot (0-based).
inline constexpr std::array<double, 10> SlotDefault = {2, 1, 1, 2, 2, 2, 2, 2, 1, 1};
// Largest score of each factor (1-based, index 0 unused).
inline constexpr std::array<std::uint8_t, 11> FactorMaximum = {0, 3, 2, 3, 3, 3, 3, 3, 3, 2, 3};

double areaModifier(std::uint8_t setting);
double groupModifier(std::uint8_t setting);

// The sector computation on the ten scores; the two derived values are written back.
SectorShares computeShares(WorkingValues& w, double settingFactor, Intermediates* detail = nullptr);

void initialise();
std::uint8_t updateFactor(std::uint8_t factor, std::string_view text);
void setAreaSetting(std::uint8_t value);
void setGroupSetting(std::uint8_t value);
std::uint8_t getAreaSetting();
std::uint8_t getGroupSetting();
double chanceShare();
double dietShare();
double bacteriaShare();
double susceptibilityShare();
double circumstancesShare();

// Read-only views of the model's state, for tests and invariant checks.
std::uint8_t blankCount();
double settingFactor();
const std::string& factorInput(std::uint8_t factor);
const WorkingValues& currentWorkingValues();

} // namespace RiskModel
