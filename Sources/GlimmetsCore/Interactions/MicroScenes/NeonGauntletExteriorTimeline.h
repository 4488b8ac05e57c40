#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

enum class NeonGauntletExteriorPhase : std::uint8_t { enter, challengeA, strikeA, challengeB, strikeB, exit, complete };

// The raw values of both pose enumerations also name the figures' sprites.
enum class NeonGauntletExteriorRunnerPose : std::uint8_t {
    walk,
    guard,
    parry,
    punchWindup,
    punch,
    recover,
    duck,
    roundhouse,
};

enum class NeonGauntletExteriorBrawlerPose : std::uint8_t { idle, walk, punch, recoil, heavy, down, kick };

std::string_view toString(NeonGauntletExteriorPhase phase);
std::string_view toString(NeonGauntletExteriorRunnerPose pose);
std::string_view toString(NeonGauntletExteriorBrawlerPose pose);
std::optional<NeonGauntletExteriorPhase> neonGauntletExteriorPhaseFromString(std::string_view rawValue);
std::optional<NeonGauntletExteriorRunnerPose> neonGauntletExteriorRunnerPoseFromString(std::string_view rawValue);
std::optional<NeonGauntletExteriorBrawlerPose> neonGauntletExteriorBrawlerPoseFromString(std::string_view rawValue);

// The three figures at one tick, in the 256 × 256 scene space (x right, y down).
struct NeonGauntletExteriorSample {
    NeonGauntletExteriorPhase phase = NeonGauntletExteriorPhase::enter;
    int tick = 0;
    NeonGauntletExteriorRunnerPose runnerPose = NeonGauntletExteriorRunnerPose::walk;
    double runnerX = 0;
    bool runnerFacesLeft = true;
    NeonGauntletExteriorBrawlerPose brawlerAPose = NeonGauntletExteriorBrawlerPose::idle;
    double brawlerAX = 0;
    NeonGauntletExteriorBrawlerPose brawlerBPose = NeonGauntletExteriorBrawlerPose::idle;
    double brawlerBX = 0;
    double floorY = 208;
    bool showImpact = false;
    double impactX = 0;  // 0 without an impact

    bool operator==(const NeonGauntletExteriorSample&) const = default;
};

// Eight seconds of street scene: a runner comes in from the right, parries brawler A and knocks him
// down, ducks brawler B's kick, drops him with a roundhouse and leaves to the left.
namespace NeonGauntletExteriorTimeline {

constexpr int tickCount = 64;
constexpr double duration = 8.0;
constexpr double floorBaselineY = 208;

// Ticks outside the script act as its first or last tick. Reduced motion halves every figure's
// movement from where it starts; the impact stays where the full movement puts it.
NeonGauntletExteriorSample sampleAtTick(int tick, bool reducedMotion);
// Never reduced; a progress of 1 or more reads the last tick as `complete`.
NeonGauntletExteriorSample sampleAtProgress(double progress);

}  // namespace NeonGauntletExteriorTimeline

}  // namespace glimmets
