#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>

namespace glimmets {

// The arithmetic every scene timeline shares: progress kept in [0, 1], smooth-step easing, the tick
// of an authored tick table and the row of a script a moment falls in.
namespace MicroSceneProgress {

// [0, 1]; not a number counts as 0.
constexpr double unitClamped(double value) { return value > 0 ? std::min(value, 1.0) : 0.0; }

// x·x·(3 − 2x) of the clamped value.
constexpr double smoothStep(double value) {
    const double x = unitClamped(value);
    return x * x * (3 - 2 * x);
}

// The tick of a timeline of `tickCount` ticks at a progress; the small bias lands k ÷ n on tick k even
// when the product falls a hair short. A non-finite progress is tick 0.
inline int tickIndex(double progress, int tickCount) {
    if (!std::isfinite(progress) || progress < 0) return 0;
    if (progress >= 1) return tickCount - 1;
    const double tick = std::floor(progress * tickCount + 0.000000001);
    return std::clamp(static_cast<int>(tick), 0, tickCount - 1);
}

// The row of a script whose rows start, in order, where `startOf` says that `moment` falls in: the
// last row started at or before it. Moments before the script read its first row, moments after it
// its last.
template <class Rows, class StartOf, class Moment>
std::size_t rowIndexAt(const Rows& rows, Moment moment, StartOf startOf) {
    std::size_t index = 0;
    while (index + 1 < std::size(rows) && moment >= startOf(rows[index + 1])) ++index;
    return index;
}

}  // namespace MicroSceneProgress

}  // namespace glimmets
