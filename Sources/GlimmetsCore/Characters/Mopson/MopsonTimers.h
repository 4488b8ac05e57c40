#pragma once

#include <optional>

namespace glimmets::MopsonTimers {

// A timer reaches its length within a rounding error, so that steps which add up to a length on
// paper (say 24 × 0.05 s = 1.2 s) end it on that step.
inline constexpr double slack = 1e-9;
inline bool reached(double elapsed, double length) { return elapsed + slack >= length; }
inline double tolerant(double periods) { return periods + slack; }

// A one-shot override if set (and cleared), else a fresh draw.
template <class T, class Draw>
T take(std::optional<T>& override, Draw draw) {
    if (!override) return static_cast<T>(draw());
    const T value = *override;
    override.reset();
    return value;
}

}  // namespace glimmets::MopsonTimers
