#pragma once

#include "Foundation/DesktopGeometry.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace glimmets {

enum class MopsonState : std::uint8_t { idle, walking, grabbed, flying, landing, duckGag, actionClip, incident };

enum class MopsonActionClip : std::uint8_t { inspect, deadpan, salute };

enum class MopsonIncidentKind : std::uint8_t { dustBunny, suspiciousPixel, wetFloor };

// Each incident phase has one art frame, at the phase's rank.
enum class MopsonIncidentPhase : std::uint8_t { notice, inspect, work, struggle, react, resolve, closeout };

enum class MopsonDuckGagPhase : std::uint8_t { notice, inspect, sweep, squeak, duckReturns, settle, stare };

// The art the view draws: a prefix plus a frame index.
namespace MopsonArt {
inline constexpr int actionClipFrameCount = 4;
inline constexpr int incidentFrameCount = 7;
inline constexpr std::array<MopsonActionClip, 3> allActionClips{MopsonActionClip::inspect, MopsonActionClip::deadpan,
                                                                MopsonActionClip::salute};
inline constexpr std::array<MopsonIncidentKind, 3> allIncidentKinds{
    MopsonIncidentKind::dustBunny, MopsonIncidentKind::suspiciousPixel, MopsonIncidentKind::wetFloor};

std::string_view stemPrefix(MopsonActionClip clip);
std::string_view stemPrefix(MopsonIncidentKind kind);
constexpr int frameIndex(MopsonIncidentPhase phase) { return static_cast<int>(phase); }
}  // namespace MopsonArt

// Mopson's constants. make() clamps the fields that a step or a draw depends on; the default
// members are the catalogue's values.
struct MopsonTuning {
    static constexpr int walkFrameCount = 6;

    double gravity = -1700;           // pt/s²
    double walkSpeed = 34;            // pt/s, walking and seeking the bait
    double idleDuration = 2.4;        // s before the idle decision
    double landingDuration = 0.22;    // s
    double airDragPerSecond = 0.02;   // share of the horizontal speed lost per second in flight
    double walkFrameDuration = 0.12;  // s, at least 0.01
    double duckGagNoticeDuration = 0.8;
    double duckGagInspectDuration = 1.0;
    double duckGagSweepDuration = 0.85;
    double duckGagSqueakDuration = 0.9;
    double duckGagReturnsDuration = 0.85;
    double duckGagSettleDuration = 0.75;
    double duckGagStareDuration = 1.4;
    double duckGagWalkCheckInterval = 3.0;  // s of walking between duck-gag rolls
    double duckGagChance = 0.08;            // [0, 1]
    double duckGagCooldown = 60;            // s, at least 0
    double actionClipFrameDuration = 0.3;   // s, at least 0.01
    double inspectIdleChance = 0.4;         // [0, 1]
    double inspectCooldown = 8.0;           // s, at least 0
    double incidentPhaseDuration = 0.55;    // s, at least 0.01
    double incidentIdleChance = 0.18;       // [0, 1]
    double incidentWalkCheckInterval = 4.0; // s of walking between incident rolls
    double incidentWalkChance = 0.06;       // [0, 1]
    double incidentCooldown = 45;           // s, at least 0
    DesktopSize dustBaitSize{28, 18};       // pt, each side at least 8 (also the assist prop)
    double dustBaitAheadDistance = 96;      // pt, at least 8
    double dustBaitReachPadding = 12;       // pt, at least 0
    DesktopSize wetFloorSignSize{22, 28};   // pt, each side at least 8
    double wetFloorSignDuration = 4.0;      // s, at least 0.05
    double assistWindowDuration = 2.8;      // s, at least 0.05

    // The same fields, clamped. A NaN in a clamped field becomes its lower bound.
    MopsonTuning clamped() const;
    // Length of one duck-gag phase.
    double duckGagPhaseDuration(MopsonDuckGagPhase phase) const;

    bool operator==(const MopsonTuning&) const = default;
};

}  // namespace glimmets
