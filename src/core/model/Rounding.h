#pragma once
// Round(x): the nearest whole number, halves going to the even neighbour. Every percentage shown or
// printed, the advice band, the screen layout and the printed coordinates go through this one function.
#include <cmath>
#include <concepts>
#include <limits>

namespace Rounding {

// Rounds in the default floating-point mode (to nearest, ties to even). Out-of-range values saturate to
// the limits of `Int` instead of overflowing, and NaN gives 0, so no input is undefined behaviour.
template <std::signed_integral Int = int> Int roundHalfEven(double x) {
    if (std::isnan(x)) return 0;
    const double r = std::nearbyint(x);
    // Both limits are exact powers of two (less one for the top), so the comparisons are exact.
    constexpr double top = -static_cast<double>(std::numeric_limits<Int>::min());
    if (r >= top) return std::numeric_limits<Int>::max();
    if (r < -top) return std::numeric_limits<Int>::min();
    return static_cast<Int>(r);
}

} // namespace Rounding
