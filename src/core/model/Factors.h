#pragma once
// The ten factors in the main window's row order, and the number that stands for a blank one. The model,
// the advice rules and the windows all count factors this way.
#include <array>
#include <cstddef>
#include <cstdint>

namespace Factors {

// Factor numbers, 1 to FactorCount.
enum Factor : std::uint8_t {
    CariesExperience = 1,
    RelatedDiseases,
    DietContents,
    DietFrequency,
    PlaqueAmount,
    MutansStreptococci,
    FluorideProgram,
    SalivaSecretion,
    SalivaBufferCapacity,
    ClinicalJudgement,
};

inline constexpr std::uint8_t FactorCount = 10;

// Stands for a blank factor inside the model and in the values handed to the advice assembly.
inline constexpr int BlankMarker = 9;

// Position of a factor in an array of FactorCount values kept in row order.
constexpr std::size_t indexOf(Factor factor) {
    return static_cast<std::size_t>(factor) - 1;
}

} // namespace Factors
