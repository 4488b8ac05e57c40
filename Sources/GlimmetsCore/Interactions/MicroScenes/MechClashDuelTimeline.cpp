#include "MechClashDuelTimeline.h"

#include "Foundation/RawValueTable.h"
#include "MicroSceneProgress.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace glimmets {

namespace {

using Phase = MechClashDuelPhase;
using Pose = MechClashDuelPose;
using Projectile = MechClashDuelProjectile;
using MechClashDuelTimeline::tickCount;

constexpr RawValueTable<Phase, 11> phaseNames{{
    {Phase::enter, "enter"},
    {Phase::probe, "probe"},
    {Phase::evade, "evade"},
    {Phase::close, "close"},
    {Phase::clash, "clash"},
    {Phase::counter, "counter"},
    {Phase::rangedExchange, "rangedExchange"},
    {Phase::reenter, "reenter"},
    {Phase::stagger, "stagger"},
    {Phase::final, "final"},
    {Phase::resolve, "resolve"},
}};

constexpr RawValueTable<Pose, 16> poseNames{{
    {Pose::idle, "idle"},
    {Pose::walk, "walk"},
    {Pose::dash, "dash"},
    {Pose::rangedFire, "rangedFire"},
    {Pose::bladeSlash, "bladeSlash"},
    {Pose::hitHeavy, "hitHeavy"},
    {Pose::finalStrike, "finalStrike"},
    {Pose::recovery, "recovery"},
    {Pose::step, "step"},
    {Pose::cannonFire, "cannonFire"},
    {Pose::shieldBlock, "shieldBlock"},
    {Pose::shove, "shove"},
    {Pose::clashBrace, "clashBrace"},
    {Pose::stagger, "stagger"},
    {Pose::knockback, "knockback"},
    {Pose::settle, "settle"},
}};

constexpr RawValueTable<Projectile, 3> projectileNames{{
    {Projectile::none, "none"},
    {Projectile::pulse, "pulse"},
    {Projectile::cannonShot, "cannonShot"},
}};

// An x that moves from `from` to `to` over `span` ticks from the start of its phase and then holds;
// a span of 0 holds `from`.
struct Ramp {
    double from;
    double to;
    int span = 0;

    double at(int ticksIntoPhase) const {
        if (span == 0) return from;
        const double u = std::clamp(static_cast<double>(ticksIntoPhase) / span, 0.0, 1.0);
        return from + (to - from) * u;
    }
};

constexpr Ramp hold(double x) { return {x, x, 0}; }

struct PhaseScript {
    Phase phase;
    int firstTick;
    Pose vanguardPose;
    Pose bulwarkPose;
    Projectile projectile;
    Ramp vanguardX, bulwarkX;
    // With reduced motion the vanguard stops short and the bulwark is pushed back less.
    Ramp reducedVanguardX, reducedBulwarkX;
    // The vanguard may change its pose once within a phase.
    Pose vanguardLatePose = vanguardPose;
    int vanguardLateFromTick = tickCount;
};

// The whole script, one row per phase in order.
constexpr std::array<PhaseScript, 11> script{{
    {Phase::enter, 0, Pose::idle, Pose::idle, Projectile::none, hold(44), hold(212), hold(44), hold(212)},
    {Phase::probe, 8, Pose::rangedFire, Pose::shieldBlock, Projectile::pulse, hold(44), hold(212), hold(44),
     hold(212)},
    {Phase::evade, 16, Pose::dash, Pose::cannonFire, Projectile::cannonShot, hold(44), hold(212), hold(44),
     hold(212)},
    {Phase::close, 24, Pose::walk, Pose::step, Projectile::none, {44, 90, 9}, {212, 188, 9}, {44, 90, 9},
     {212, 188, 9}},
    {Phase::clash, 34, Pose::bladeSlash, Pose::clashBrace, Projectile::none, hold(90), hold(188), hold(90),
     hold(188)},
    {Phase::counter, 44, Pose::hitHeavy, Pose::shove, Projectile::none, {90, 78, 7}, {188, 176, 7}, {90, 78, 7},
     {188, 176, 7}},
    {Phase::rangedExchange, 52, Pose::rangedFire, Pose::cannonFire, Projectile::pulse, hold(78), hold(176),
     hold(78), hold(176)},
    {Phase::reenter, 62, Pose::dash, Pose::shieldBlock, Projectile::none, {78, 108, 4}, hold(176), {78, 90, 4},
     hold(176), Pose::bladeSlash, 67},
    {Phase::stagger, 72, Pose::idle, Pose::stagger, Projectile::none, hold(108), {176, 190, 9}, hold(90),
     {176, 190, 9}},
    {Phase::final, 82, Pose::finalStrike, Pose::knockback, Projectile::none, hold(108), {190, 244, 9}, hold(90),
     {190, 208, 9}},
    {Phase::resolve, 92, Pose::recovery, Pose::settle, Projectile::none, hold(108), hold(244), hold(90), hold(208)},
}};

const PhaseScript& rowFor(int tick) {
    std::size_t index = 0;
    while (index + 1 < script.size() && tick >= script[index + 1].firstTick) ++index;
    return script[index];
}

// A frame index while `local` lies in [first, last], counted from `first`.
std::optional<int> framesWithin(int local, int first, int last) {
    if (local < first || local > last) return std::nullopt;
    return local - first;
}

}  // namespace

std::string_view toString(MechClashDuelPhase phase) { return rawValueOf(phaseNames, phase); }
std::string_view toString(MechClashDuelPose pose) { return rawValueOf(poseNames, pose); }
std::string_view toString(MechClashDuelProjectile projectile) { return rawValueOf(projectileNames, projectile); }

std::optional<MechClashDuelPhase> mechClashDuelPhaseFromString(std::string_view rawValue) {
    return caseForRawValue(phaseNames, rawValue);
}
std::optional<MechClashDuelPose> mechClashDuelPoseFromString(std::string_view rawValue) {
    return caseForRawValue(poseNames, rawValue);
}
std::optional<MechClashDuelProjectile> mechClashDuelProjectileFromString(std::string_view rawValue) {
    return caseForRawValue(projectileNames, rawValue);
}

MechClashDuelPhase MechClashDuelTimeline::phase(int tick) {
    if (tick < 0) return Phase::enter;
    if (tick >= tickCount - 1) return Phase::resolve;
    return rowFor(tick).phase;
}

MechClashDuelSample MechClashDuelTimeline::sampleAtTick(int tick, bool reducedMotion) {
    const int t = std::clamp(tick, 0, tickCount - 1);
    const PhaseScript& row = rowFor(t);
    const int local = t - row.firstTick;
    const bool late = t >= row.vanguardLateFromTick;

    MechClashDuelSample out;
    out.phase = row.phase;
    out.tick = t;
    out.vanguardPose = late ? row.vanguardLatePose : row.vanguardPose;
    out.bulwarkPose = row.bulwarkPose;
    // Every pose but the vanguard's late one lasts its whole phase.
    out.vanguardPoseTick = late ? t - row.vanguardLateFromTick : local;
    out.bulwarkPoseTick = local;
    out.vanguardX = (reducedMotion ? row.reducedVanguardX : row.vanguardX).at(local);
    out.bulwarkX = (reducedMotion ? row.reducedBulwarkX : row.bulwarkX).at(local);
    out.floorY = floorY;
    out.projectile = row.projectile;

    MechClashDuelVFXSample& vfx = out.vfx;
    const bool firing = row.phase == Phase::probe || row.phase == Phase::evade || row.phase == Phase::rangedExchange;
    const bool striking = row.phase == Phase::clash || row.phase == Phase::final;
    if (firing) vfx.muzzleFlashTick = framesWithin(local, 0, 2);
    if (striking) {
        vfx.impactFlashTick = framesWithin(local, 4, 6);
        vfx.sparkBurstTick = framesWithin(local, 4, 7);
    }
    if (out.vanguardPose == Pose::bladeSlash) vfx.bladeTrailTick = framesWithin(out.vanguardPoseTick, 1, 4);
    if (out.vanguardPose == Pose::dash) vfx.dashTrailTick = framesWithin(out.vanguardPoseTick, 0, 3);
    if (row.phase == Phase::final) vfx.dustPuffTick = framesWithin(local, 4, 7);
    vfx.smokePuffTick = t < 80 ? framesWithin(t, 19, 22) : framesWithin(t, 89, 92);
    out.showImpact = vfx.sparkBurstTick.has_value();
    return out;
}

MechClashDuelSample MechClashDuelTimeline::sampleAtProgress(double progress, bool reducedMotion) {
    return sampleAtTick(MicroSceneProgress::tickIndex(progress, tickCount), reducedMotion);
}

}  // namespace glimmets
