#pragma once

#include "Characters/OffDuty/OffDutyLoungerTuning.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Motion/GlimmetFacing.h"
#include "Motion/MotionMath.h"
#include "World/OffDutyAmbientAdmission.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <string_view>

namespace glimmets {

// What the off-duty loungers (Vizud, Zavo) share: their sources of chance and of the world, the rule
// that tames a random draw, the cleaning of their tunings and the frame arithmetic of their clocks.
struct OffDutyLoungerSources {
    std::function<double()> chooseFacing;         // negative: left; default a fair coin
    std::function<double()> randomBlinkInterval;  // default uniform in the blink tuning's range
    std::function<bool()> rollEdgeChill;          // default a system draw below the wall's edge-chill chance
    std::function<GlimmetActivityPolicy()> activityPolicy;  // default the normal mode's
    UnitRandom randomUnit;                                  // default the system generator
    // The off-duty token; without a request every ask is granted.
    std::function<bool()> requestPropAdmission;
    std::function<void()> releasePropAdmission;

    // The token closures of an admission made for the lounger (OffDutyPropAdmission::make(species)).
    void adopt(OffDutyPropAdmission admission);
    // Fills every empty source but the blink's and the token's with its default.
    void fillDefaults(double edgeChillChanceOnWall);

    // A draw mapped to [0, 0.999999999]: not finite or not positive is 0.
    double unitDraw() const;
    double drawBetween(double lower, double upper) const { return lower + (upper - lower) * unitDraw(); }
    GlimmetActivityPolicy policy() const;
    // The activity policy's share of the base chance, then one draw below it; no chance declines
    // without drawing.
    bool takesOffer(double baseChance) const;
    // Asks for the token (granted without a request).
    bool requestAdmission() const { return !requestPropAdmission || requestPropAdmission(); }
    void releaseAdmission() const {
        if (releasePropAdmission) releasePropAdmission();
    }
};

namespace OffDutyLounger {

// The largest unit a draw uses, so that a range's upper end is never quite reached.
inline constexpr double largestUnit = 0.999999999;

double unitFraction(double u);

// Tuning cleaners: a duration below 0.01 s is raised to it (not finite: the fallback); a range's
// maximum is raised to its minimum; a chance is clamped to [0, 1] (not finite: 0); a delay is floored
// at 0 (not finite: the fallback).
void cleanDuration(double& value, double fallback);
void cleanRange(double& minimum, double& maximum, double fallbackMinimum, double fallbackMaximum);
void cleanChance(double& value);
void cleanDelay(double& value, double fallback);

// Cleans the numbers every lounger's tuning has: idle, walk, edge chill, poke, chair, ambient delays
// and landing. `own` holds the lounger's own values, the fallbacks.
void cleanSharedTuning(OffDutyLoungerTuning& t, const OffDutyLoungerTuning& own);

inline double edgeDirection(GlimmetEdgeSide side) { return side == GlimmetEdgeSide::left ? -1.0 : 1.0; }
// The sign of a non-zero direction; the current facing for zero or NaN.
inline double facingSign(double current, double direction) {
    if (direction == 0 || std::isnan(direction)) return current;
    return direction < 0 ? -1 : 1;
}

// The name of a state in its table of names in declaration order; the first for a value past the table.
template <class State, std::size_t N>
std::string_view caseName(const std::string_view (&names)[N], State state) {
    const auto index = static_cast<std::size_t>(state);
    return index < N ? names[index] : names[0];
}

inline int wholeFrames(double elapsed, double frameDuration) {
    return elapsed > 0 ? static_cast<int>(std::floor(elapsed / frameDuration)) : 0;
}

// The frame of the first segment whose running end lies beyond `elapsed`; the last frame after them all.
template <std::size_t N>
int segmentFrame(double elapsed, const double (&lengths)[N], const int (&frames)[N]) {
    double end = 0;
    for (std::size_t i = 0; i < N; ++i) {
        end += lengths[i];
        if (end > elapsed) return frames[i];
    }
    return frames[N - 1];
}

}  // namespace OffDutyLounger

}  // namespace glimmets
