#include "core/model/RiskModel.h"

#include <charconv>

namespace RiskModel {
using namespace Factors;

namespace {

struct State {
    std::array<std::string, FactorCount + 1> factorInputs; // 1-based
    std::uint8_t areaSetting = 0;
    std::uint8_t groupSetting = 0;
    double settingFactor = 0.0;
    WorkingValues working{};
    SectorShares shares{};
    std::uint8_t blankCount = 0;
};

State state;

// Factor that feeds each model slot.
constexpr std::array<std::uint8_t, 10> FactorOfSlot = {
    CariesExperience, RelatedDiseases,    ClinicalJudgement, DietContents,    DietFrequency,
    PlaqueAmount,     MutansStreptococci, FluorideProgram,   SalivaSecretion, SalivaBufferCapacity};

// Decimal text to real with a point as separator whatever the locale; 0.0 when it does not convert.
double textToReal(std::string_view text) {
    // Factor texts are one digit almost always; skip the general parser for them.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return text[0] - '0';
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return 0.0;
    return value;
}

void recomputeSettingFactor() {
    state.settingFactor = areaModifier(state.areaSetting) + groupModifier(state.groupSetting);
}

} // namespace

// Values without a row in the setting table (0 while no item is chosen, 4 for the empty item) act as
// standard.
double areaModifier(std::uint8_t setting) {
    switch (setting) {
    case 2:
        return 10.0;
    case 3:
        return 3.0;
    default:
        return 5.0;
    }
}

double groupModifier(std::uint8_t setting) {
    switch (setting) {
    case 2:
        return 10.0;
    case 3:
        return 2.0;
    default:
        return 5.0;
    }
}

SectorShares computeShares(WorkingValues& w, double settingFactor, Intermediates* detail) {
    const double w1 = w[0], w2 = w[1], w3 = w[2], w4 = w[3], w5 = w[4], w6 = w[5], w7 = w[6], w8 = w[7],
                 w9 = w[8], w10 = w[9];
    const double w11 = (w1 + w2) / 1.54;
    const double w12 = w4 + w5 + w6 + w7 + w8 + w9 + w10;
    w[10] = w11;
    w[11] = w12;

    double levelTwo = 0.0;
    levelTwo += w4 == 2 ? 5 : 0;
    levelTwo += w5 == 2 ? 6 : 0;
    levelTwo += w6 == 2 ? 5 : 0;
    levelTwo += w7 == 2 ? 7 : 0;
    levelTwo += w8 == 2 ? 5 : 0;
    levelTwo += w9 > 0 ? 3 : 0;
    levelTwo += w10 > 0 ? 3 : 0;
    levelTwo += w6 == 1 ? 2 : 0;

    double levelThree = 0.0;
    levelThree += w4 == 3 ? 8 : 0;
    levelThree += w5 == 3 ? 10 : 0;
    levelThree += w6 == 3 ? 8 : 0;
    levelThree += w7 == 3 ? 12 : 0;
    levelThree += w8 == 3 ? 30 : 0;
    levelThree += w9 == 2 ? 3 : 0;
    levelThree += w10 == 2 ? 3 : 0;

    double pair = 0.0;
    pair += w4 + w5 == 6 ? 10 : 0;
    pair += w4 + w5 == 5 ? 5 : 0;
    pair += w6 + w7 == 6 ? 10 : 0;
    pair += w6 + w7 == 5 ? 5 : 0;
    pair += w9 + w10 == 4 ? 5 : 0;
    pair += w9 + w10 == 5 ? 10 : 0;

    double triple = 0.0;
    triple += w4 + w5 + w6 > 7 ? 10 : 0;
    triple += w4 + w5 + w7 > 6 ? 17 : 0;
    triple += w4 == 0 ? -10 : 0;
    triple += w4 + w5 + w6 + w7 + w8 > 9 ? 14 : 0;

    const double interaction = pair + triple >= 8 ? pair + triple : 1.0;

    double fluorideCredit = 0.0;
    fluorideCredit += w8 == 0 ? (w12 + levelTwo + levelThree + 1.73) * 0.51 : 0;
    fluorideCredit += w8 == 1 ? w12 * 0.67 : 0;

    const double d = w4 + w5 + w6 + w7;
    const double scaled = (d < 7 ? w12 * 1.63 : 0) + (d > 6 ? w12 * 1.0 : 0);
    const double salivaExtra = w9 == 3 ? scaled : 0.0;
    const double fluorideExtra = w8 == 3 ? 1.04 * w4 + w5 + w6 + w7 + w8 + w9 : 0.0;

    double rawSusceptibility = w8 + w9 + w10 + salivaExtra + fluorideExtra;
    if (rawSusceptibility == 0) rawSusceptibility = 1.0;
    double rawBacteria = w6 + w7;
    if (rawBacteria == 0) rawBacteria = 0.5;
    double rawDiet = w4 + w5;
    if (rawDiet == 0) rawDiet = 0.3;
    double rawCircumstances = w11;
    if (rawCircumstances == 0) rawCircumstances = 0.5;

    const double rawRiskSum = rawDiet + rawBacteria + rawSusceptibility + rawCircumstances;
    const double netRisk = rawRiskSum - fluorideCredit;

    const double chanceBase = 20 + scaled + fluorideExtra;
    const double chanceDivisor = levelTwo + levelThree + interaction;
    const double chanceEstimate = (chanceBase - netRisk) * (settingFactor / chanceDivisor);

    double judged = 0.0;
    judged += w3 == 0 ? chanceEstimate * 2.37 : 0;
    judged += w3 == 1 ? chanceEstimate * 1.0 : 0;
    judged += w3 == 2 ? chanceEstimate * 0.29 : 0;
    judged += w1 == 0 ? chanceEstimate * 1.75 : 0;
    const double rawChance = w3 == 3 ? 0.1 : judged;

    const double rawTotal = rawChance + rawDiet + rawBacteria + rawSusceptibility + rawCircumstances;

    if (detail)
        *detail = {levelTwo,         levelThree,  pair,          triple,     interaction,   fluorideCredit,
                   scaled,           salivaExtra, fluorideExtra, rawDiet,    rawBacteria,   rawSusceptibility,
                   rawCircumstances, rawRiskSum,  netRisk,       chanceBase, chanceDivisor, chanceEstimate,
                   judged,           rawChance,   rawTotal};

    return {rawChance * 100 / rawTotal, rawDiet * 100 / rawTotal, rawBacteria * 100 / rawTotal,
            rawSusceptibility * 100 / rawTotal, rawCircumstances * 100 / rawTotal};
}

void initialise() {
    state = State{};
    for (std::size_t f = 1; f <= FactorCount; ++f)
        state.factorInputs[f] = " ";
}

std::uint8_t updateFactor(std::uint8_t factor, std::string_view text) {
    if (factor < 1 || factor > FactorCount) return state.blankCount;
    state.factorInputs[factor] = text.empty() ? std::string() : std::string(1, text.front());

    std::uint8_t blanks = 0;
    for (std::size_t slot = 0; slot < FactorOfSlot.size(); ++slot) {
        const std::string& input = state.factorInputs[FactorOfSlot[slot]];
        double value = textToReal(input);
        if (input == " ") {
            value = BlankMarker;
            ++blanks;
        }
        state.working[slot] = value;
    }
    for (std::size_t slot = 0; slot < FactorOfSlot.size(); ++slot)
        if (state.working[slot] == BlankMarker) state.working[slot] = SlotDefault[slot];

    state.blankCount = blanks;
    if (blanks < 4) state.shares = computeShares(state.working, state.settingFactor);
    return blanks;
}

void setAreaSetting(std::uint8_t value) {
    state.areaSetting = value;
    recomputeSettingFactor();
}

void setGroupSetting(std::uint8_t value) {
    state.groupSetting = value;
    recomputeSettingFactor();
}

std::uint8_t getAreaSetting() {
    return state.areaSetting;
}
std::uint8_t getGroupSetting() {
    return state.groupSetting;
}
double chanceShare() {
    return state.shares.chance;
}
double dietShare() {
    return state.shares.diet;
}
double bacteriaShare() {
    return state.shares.bacteria;
}
double susceptibilityShare() {
    return state.shares.susceptibility;
}
double circumstancesShare() {
    return state.shares.circumstances;
}

std::uint8_t blankCount() {
    return state.blankCount;
}
double settingFactor() {
    return state.settingFactor;
}
const std::string& factorInput(std::uint8_t factor) {
    return state.factorInputs.at(factor);
}
const WorkingValues& currentWorkingValues() {
    return state.working;
}

} // namespace RiskModel
