/*
 * Keeps ten one-character inputs and two settings, and turns them into five shares, each a
 * percentage of their common total. updateFactor stores one input, rebuilds the scores from all
 * stored texts, fills blanks with defaults and, with fewer than four blanks, calls computeShares.
 * The setters change only the setting factor, so the shares stay as they were until the next
 * updateFactor. Call initialise first: without it the inputs are empty texts, which score 0
 * instead of counting as blank. Everything shares one state object without locking.
 */
#include "core/model/RiskModel.h"

#include <charconv>

namespace RiskModel {
using namespace Factors;

namespace {

struct State {
    // A single space means blank; an empty text does not. Entry 0 is unused.
    std::array<std::string, FactorCount + 1> factorInputs; // 1-based
    std::uint8_t areaSetting = 0;
    std::uint8_t groupSetting = 0;
    // Sum of the two modifiers, but 0 until a setter has run, which makes the chance estimate 0 as
    // well.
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
    // The whole text must convert: "2x" gives 0.0, not 2, and so does a text of spaces.
    if (ec != std::errc() || end != text.data() + text.size()) return 0.0;
    return value;
}

void recomputeSettingFactor() {
    // Ranges from 3 + 2 = 5 to 10 + 10 = 20; two standard settings give 10.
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

// Derives four raw parts from the scores, estimates the chance from them, then scales all five to
// percentages. Blanks must be replaced beforehand, since a marker of 9 would be added up like a
// score. The exact comparisons rely on whole-number scores.
SectorShares computeShares(WorkingValues& w, double settingFactor, Intermediates* detail) {
    // The scores by slot; a blank factor already holds its default.
    const double caries = w[0], diseases = w[1], judgement = w[2], dietContents = w[3], dietFrequency = w[4],
                 plaque = w[5], mutans = w[6], fluoride = w[7], secretion = w[8], buffer = w[9];
    const double circumstances = (caries + diseases) / 1.54;
    const double scoreSum = dietContents + dietFrequency + plaque + mutans + fluoride + secretion + buffer;
    w[10] = circumstances;
    w[11] = scoreSum;

    double levelTwo = 0.0;
    levelTwo += dietContents == 2 ? 5 : 0;
    levelTwo += dietFrequency == 2 ? 6 : 0;
    levelTwo += plaque == 2 ? 5 : 0;
    levelTwo += mutans == 2 ? 7 : 0;
    levelTwo += fluoride == 2 ? 5 : 0;
    // Secretion and buffer count from 1 upward, so a value of 2 adds 3 here and 3 more to
    // levelThree.
    levelTwo += secretion > 0 ? 3 : 0;
    levelTwo += buffer > 0 ? 3 : 0;
    levelTwo += plaque == 1 ? 2 : 0;

    double levelThree = 0.0;
    levelThree += dietContents == 3 ? 8 : 0;
    levelThree += dietFrequency == 3 ? 10 : 0;
    levelThree += plaque == 3 ? 8 : 0;
    levelThree += mutans == 3 ? 12 : 0;
    levelThree += fluoride == 3 ? 30 : 0;
    levelThree += secretion == 2 ? 3 : 0;
    levelThree += buffer == 2 ? 3 : 0;

    // The sums 5 and 6 exclude each other, so each pair adds at most once.
    double pair = 0.0;
    pair += dietContents + dietFrequency == 6 ? 10 : 0;
    pair += dietContents + dietFrequency == 5 ? 5 : 0;
    pair += plaque + mutans == 6 ? 10 : 0;
    pair += plaque + mutans == 5 ? 5 : 0;
    pair += secretion + buffer == 4 ? 5 : 0;
    pair += secretion + buffer == 5 ? 10 : 0;

    // These conditions can add up: diet contents, diet frequency, plaque and mutans all at 3 give
    // 10 + 17 + 14 = 41.
    double triple = 0.0;
    triple += dietContents + dietFrequency + plaque > 7 ? 10 : 0;
    triple += dietContents + dietFrequency + mutans > 6 ? 17 : 0;
    triple += dietContents == 0 ? -10 : 0;
    triple += dietContents + dietFrequency + plaque + mutans + fluoride > 9 ? 14 : 0;

    // Anything below 8, negative sums included, becomes 1. The level sums are never negative, so
    // chanceDivisor stays at 1 or more.
    const double interaction = pair + triple >= 8 ? pair + triple : 1.0;

    double fluorideCredit = 0.0;
    // Only fluoride scores 0 and 1 earn a credit. It lowers netRisk and thereby raises the chance
    // estimate.
    fluorideCredit += fluoride == 0 ? (scoreSum + levelTwo + levelThree + 1.73) * 0.51 : 0;
    fluorideCredit += fluoride == 1 ? scoreSum * 0.67 : 0;

    const double dietAndBacteria = dietContents + dietFrequency + plaque + mutans;
    // For whole scores exactly one term applies: a sum of 6 weighs scoreSum by 1.63, a sum of 7 by
    // 1.
    const double scaled =
        (dietAndBacteria < 7 ? scoreSum * 1.63 : 0) + (dietAndBacteria > 6 ? scoreSum * 1.0 : 0);
    const double salivaExtra = secretion == 3 ? scaled : 0.0;
    const double fluorideExtra =
        fluoride == 3 ? 1.04 * dietContents + dietFrequency + plaque + mutans + fluoride + secretion : 0.0;

    double rawSusceptibility = fluoride + secretion + buffer + salivaExtra + fluorideExtra;
    if (rawSusceptibility == 0) rawSusceptibility = 1.0;
    double rawBacteria = plaque + mutans;
    if (rawBacteria == 0) rawBacteria = 0.5;
    double rawDiet = dietContents + dietFrequency;
    if (rawDiet == 0) rawDiet = 0.3;
    double rawCircumstances = circumstances;
    if (rawCircumstances == 0) rawCircumstances = 0.5;

    const double rawRiskSum = rawDiet + rawBacteria + rawSusceptibility + rawCircumstances;
    const double netRisk = rawRiskSum - fluorideCredit;

    const double chanceBase = 20 + scaled + fluorideExtra;
    const double chanceDivisor = levelTwo + levelThree + interaction;
    // With all slots at their defaults and a setting factor of 10, the base is 32, netRisk about
    // 13.95 and the divisor 34 + 0 + 14 = 48, giving about 3.76.
    const double chanceEstimate = (chanceBase - netRisk) * (settingFactor / chanceDivisor);

    double judged = 0.0;
    judged += judgement == 0 ? chanceEstimate * 2.37 : 0;
    judged += judgement == 1 ? chanceEstimate * 1.0 : 0;
    judged += judgement == 2 ? chanceEstimate * 0.29 : 0;
    // Comes on top of the judgement's weight: judgement 1 with caries 0 gives 2.75 times the
    // estimate.
    judged += caries == 0 ? chanceEstimate * 1.75 : 0;
    // Judgement 3 overrides the estimate entirely, the caries bonus included.
    const double rawChance = judgement == 3 ? 0.1 : judged;

    const double rawTotal = rawChance + rawDiet + rawBacteria + rawSusceptibility + rawCircumstances;

    // Filled by position, so the order must match the fields of Intermediates.
    if (detail)
        *detail = {levelTwo,         levelThree,  pair,          triple,     interaction,   fluorideCredit,
                   scaled,           salivaExtra, fluorideExtra, rawDiet,    rawBacteria,   rawSusceptibility,
                   rawCircumstances, rawRiskSum,  netRisk,       chanceBase, chanceDivisor, chanceEstimate,
                   judged,           rawChance,   rawTotal};

    // In the default example rawTotal is about 17.71, so the chance share is about 21.2.
    return {rawChance * 100 / rawTotal, rawDiet * 100 / rawTotal, rawBacteria * 100 / rawTotal,
            rawSusceptibility * 100 / rawTotal, rawCircumstances * 100 / rawTotal};
}

void initialise() {
    // Clears the settings and shares too. blankCount reads 0 until the first updateFactor,
    // although all ten inputs are blank.
    state = State{};
    for (std::size_t f = 1; f <= FactorCount; ++f)
        state.factorInputs[f] = " ";
}

std::uint8_t updateFactor(std::uint8_t factor, std::string_view text) {
    // An unknown factor number changes nothing and returns the previous count.
    if (factor < 1 || factor > FactorCount) return state.blankCount;
    // Only the first character is kept, so "12" is stored as "1".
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
    // Defaults go in after the blanks are counted, so a defaulted factor still counts as blank.
    for (std::size_t slot = 0; slot < FactorOfSlot.size(); ++slot)
        if (state.working[slot] == BlankMarker) state.working[slot] = SlotDefault[slot];

    state.blankCount = blanks;
    // With four or more blanks the previous shares stay in place, although the scores have already
    // been rebuilt.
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
// This and the other share getters return the last computed result, or 0 before at least seven
// factors are filled in.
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
    // A number above FactorCount throws std::out_of_range. The reference shows later updates of
    // the same factor.
    return state.factorInputs.at(factor);
}
const WorkingValues& currentWorkingValues() {
    // The last two entries come from the latest computeShares run and can be older than the ten
    // scores.
    return state.working;
}

} // namespace RiskModel
