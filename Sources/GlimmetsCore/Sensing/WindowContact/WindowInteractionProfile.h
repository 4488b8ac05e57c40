#pragma once

#include <array>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <string_view>

namespace glimmets {

// The ways a creature can take part in contact with other applications' windows.
enum class WindowInteractionTraitID {
    standsOnWindowEdges,
    ridesMovingWindows,
    pushedByWindowEdges,
    scoopedByResizeEdges,
    clingsToWindowEdges,
    squishesBetweenSurfaces,
    inheritsReleaseVelocity,
};

inline constexpr std::array<WindowInteractionTraitID, 7> allWindowInteractionTraitIDs{
    WindowInteractionTraitID::standsOnWindowEdges,   WindowInteractionTraitID::ridesMovingWindows,
    WindowInteractionTraitID::pushedByWindowEdges,   WindowInteractionTraitID::scoopedByResizeEdges,
    WindowInteractionTraitID::clingsToWindowEdges,   WindowInteractionTraitID::squishesBetweenSurfaces,
    WindowInteractionTraitID::inheritsReleaseVelocity,
};

// Raw values are the case names; parsing is exact and case-sensitive.
std::string_view toString(WindowInteractionTraitID trait);
std::optional<WindowInteractionTraitID> windowInteractionTraitIDFromString(std::string_view rawValue);

using WindowInteractionTraitSet = std::set<WindowInteractionTraitID>;

// How strongly a creature holds on to and is flung by window edges.
struct WindowInteractionTuning {
    double gripStrength = 0;          // points an edge may move in one step before a cling lets go
    double releaseGripThreshold = 0;  // lower bound of the slop added to the grip strength
    double edgeFriction = 0;
    double windowBounce = 0;
    double inheritedVelocityScale = 0;  // share of the edge's velocity passed on at release, 0...1
    double maxInheritedSpeed = 0;       // points per second

    static const WindowInteractionTuning zero;

    // No value unless every number is finite and not negative (−0 is accepted) and the scale is at most 1.
    static constexpr std::optional<WindowInteractionTuning> make(double gripStrength, double releaseGripThreshold,
                                                                 double edgeFriction, double windowBounce,
                                                                 double inheritedVelocityScale,
                                                                 double maxInheritedSpeed);

    bool operator==(const WindowInteractionTuning&) const = default;
};

inline constexpr WindowInteractionTuning WindowInteractionTuning::zero{};

constexpr std::optional<WindowInteractionTuning> WindowInteractionTuning::make(
    double gripStrength, double releaseGripThreshold, double edgeFriction, double windowBounce,
    double inheritedVelocityScale, double maxInheritedSpeed) {
    // Comparisons with NaN fail, and the upper bound rules out infinity.
    constexpr auto finiteNotNegative = [](double v) { return v >= 0 && v <= std::numeric_limits<double>::max(); };
    for (double v : {gripStrength, releaseGripThreshold, edgeFriction, windowBounce, inheritedVelocityScale,
                     maxInheritedSpeed}) {
        if (!finiteNotNegative(v)) return std::nullopt;
    }
    if (inheritedVelocityScale > 1) return std::nullopt;
    return WindowInteractionTuning{gripStrength,           releaseGripThreshold, edgeFriction, windowBounce,
                                   inheritedVelocityScale, maxInheritedSpeed};
}

// Which window interactions one creature takes part in, and how.
struct WindowInteractionProfile {
    bool standsOnWindowEdges = false;
    bool ridesMovingWindows = false;
    bool pushedByWindowEdges = false;
    bool scoopedByResizeEdges = false;
    bool clingsToWindowEdges = false;
    bool squishesBetweenSurfaces = false;
    bool inheritsReleaseVelocity = false;
    WindowInteractionTuning tuning;

    static const WindowInteractionProfile disabled;

    bool supports(WindowInteractionTraitID trait) const;
    WindowInteractionTraitSet enabledTraits() const;

    bool operator==(const WindowInteractionProfile&) const = default;
};

inline constexpr WindowInteractionProfile WindowInteractionProfile::disabled{};

// A creature's own setting, on top of the global window-interactions switch.
enum class WindowInteractionOverride { inheritGlobal, enabled, disabled };

std::string_view toString(WindowInteractionOverride value);
std::optional<WindowInteractionOverride> windowInteractionOverrideFromString(std::string_view rawValue);

namespace WindowInteractionParticipation {

// The profile in effect: nothing while the global switch is off (an `enabled` override cannot beat it) or the
// creature is switched off; otherwise the authored profile.
WindowInteractionProfile profile(bool globalEnabled, WindowInteractionOverride override,
                                 const WindowInteractionProfile& authored);

}  // namespace WindowInteractionParticipation

namespace WindowInteractionProfileResolution {

// The profile with the given traits switched off; the tuning is kept.
WindowInteractionProfile suppressing(const WindowInteractionProfile& profile, const WindowInteractionTraitSet& traits);

}  // namespace WindowInteractionProfileResolution

}  // namespace glimmets
