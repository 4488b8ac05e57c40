#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

enum class MechClashDuelPhase : std::uint8_t {
    enter,
    probe,
    evade,
    close,
    clash,
    counter,
    rangedExchange,
    reenter,
    stagger,
    final,
    resolve,
};

// The raw value also names a mech's frames.
enum class MechClashDuelPose : std::uint8_t {
    idle,
    walk,
    dash,
    rangedFire,
    bladeSlash,
    hitHeavy,
    finalStrike,
    recovery,
    step,
    cannonFire,
    shieldBlock,
    shove,
    clashBrace,
    stagger,
    knockback,
    settle,
};

enum class MechClashDuelProjectile : std::uint8_t {
    none,
    pulse,       // the vanguard's energy shot
    cannonShot,  // the bulwark's shell
};

std::string_view toString(MechClashDuelPhase phase);
std::string_view toString(MechClashDuelPose pose);
std::string_view toString(MechClashDuelProjectile projectile);
std::optional<MechClashDuelPhase> mechClashDuelPhaseFromString(std::string_view rawValue);
std::optional<MechClashDuelPose> mechClashDuelPoseFromString(std::string_view rawValue);
std::optional<MechClashDuelProjectile> mechClashDuelProjectileFromString(std::string_view rawValue);

// The frame index of each effect; none while the effect is not shown.
struct MechClashDuelVFXSample {
    std::optional<int> muzzleFlashTick;
    std::optional<int> impactFlashTick;
    std::optional<int> sparkBurstTick;
    std::optional<int> bladeTrailTick;
    std::optional<int> dashTrailTick;
    std::optional<int> dustPuffTick;
    std::optional<int> smokePuffTick;

    bool operator==(const MechClashDuelVFXSample&) const = default;
};

// Everything drawn at one tick, in the 256 × 256 scene space (x right, y down).
struct MechClashDuelSample {
    MechClashDuelPhase phase = MechClashDuelPhase::enter;
    int tick = 0;
    MechClashDuelPose vanguardPose = MechClashDuelPose::idle;
    MechClashDuelPose bulwarkPose = MechClashDuelPose::idle;
    // Ticks the mech has already held its pose within the phase; 0 on the pose's first tick.
    int vanguardPoseTick = 0;
    int bulwarkPoseTick = 0;
    double vanguardX = 0;  // feet
    double bulwarkX = 0;
    double floorY = 210;
    MechClashDuelProjectile projectile = MechClashDuelProjectile::none;
    MechClashDuelVFXSample vfx;
    bool showImpact = false;

    bool operator==(const MechClashDuelSample&) const = default;
};

// The twelve-second duel of the nimble vanguard (left) and the heavy bulwark (right), authored in 96
// ticks of an eighth of a second.
namespace MechClashDuelTimeline {

constexpr double duration = 12.0;
constexpr int tickCount = 96;
constexpr double floorY = 210;

// A negative tick is `enter`, one past the script `resolve`.
MechClashDuelPhase phase(int tick);
// The tick is clamped to the script first. Reduced motion only shortens the late movements.
MechClashDuelSample sampleAtTick(int tick, bool reducedMotion = false);
// A non-finite progress is tick 0; 1 or more is the last tick.
MechClashDuelSample sampleAtProgress(double progress, bool reducedMotion = false);

}  // namespace MechClashDuelTimeline

}  // namespace glimmets
