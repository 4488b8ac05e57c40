/*
 * Drives the mech duel from a 96-tick script. Each tick is matched to the row of the phase it has
 * reached. The poses, the x positions and the projectile come from that row, and the x positions
 * are linear Ramps counted from the phase's first tick. Effect frames come from the tick's offset
 * into its phase or into the vanguard's current pose, and the smoke puffs from the absolute tick.
 * Reduced motion swaps in each row's second pair of ramps. sampleAtProgress turns progress into a
 * tick and delegates. Rows are listed with rising firstTick, which rowFor's lookup works from.
 */
#include "MechClashDuelTimeline.h"

#include "Foundation/RawValueTable.h"
#include "MicroSceneProgress.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace glimmets {

namespace {

using DuelPhase = MechClashDuelPhase;
using DuelPose = MechClashDuelPose;
using Projectile = MechClashDuelProjectile;
using MechClashDuelTimeline::tickCount;

// One name per case, in the enum's order.
constexpr RawValueNames<DuelPhase, 11> duelPhaseNames{
    "enter", "probe", "evade", "close", "clash", "counter", "rangedExchange", "reenter", "stagger", "final", "resolve"
};

constexpr RawValueNames<DuelPose, 16> duelPoseNames{
    "idle", "walk", "dash", "rangedFire", "bladeSlash", "hitHeavy", "finalStrike", "recovery", "step", "cannonFire",
    "shieldBlock", "shove", "clashBrace", "stagger", "knockback", "settle"
};

constexpr RawValueNames<Projectile, 3> projectileNames{"none", "pulse", "cannonShot"};

// An x that moves from `from` to `to` over `span` ticks from the start of its phase and then holds;
// a span of 0 holds `from`.
struct Ramp {
    double from;
    double to;
    int span = 0;

    // The ratio is clamped, so the ramp holds `to` after `span` ticks. For example, the close
    // phase's {44, 90, 9} at tick 3 gives 44 + 46 × 3/9 ≈ 59.3.
    double at(int ticksIntoPhase) const {
        // Returning early also avoids dividing by zero.
        if (span == 0) return from;
        const double u = std::clamp(static_cast<double>(ticksIntoPhase) / span, 0.0, 1.0);
        return from + (to - from) * u;
    }
};

constexpr Ramp hold(double x) { return {x, x, 0}; }

struct DuelPhaseScript {
    DuelPhase phase;
    int firstTick;
    DuelPose vanguardPose;
    DuelPose bulwarkPose;
    Projectile projectile;
    Ramp vanguardX, bulwarkX;
    // With reduced motion the vanguard stops short and the bulwark is pushed back less.
    Ramp reducedVanguardX, reducedBulwarkX;
    // The vanguard may change its pose once within a phase.
    DuelPose vanguardLatePose = vanguardPose;
    // By default the late pose equals the early one, and tickCount (96) lies past the last tick,
    // 95. Rows that omit these two fields therefore never switch; only reenter does, turning dash
    // into bladeSlash at tick 67.
    int vanguardLateFromTick = tickCount;
};

// The whole duelScript, one row per phase in order.
constexpr std::array<DuelPhaseScript, 11> duelScript{{
    {DuelPhase::enter, 0, DuelPose::idle, DuelPose::idle, Projectile::none, hold(44), hold(212), hold(44), hold(212)},
    {DuelPhase::probe, 8, DuelPose::rangedFire, DuelPose::shieldBlock, Projectile::pulse, hold(44), hold(212), hold(44),
     hold(212)},
    {DuelPhase::evade, 16, DuelPose::dash, DuelPose::cannonFire, Projectile::cannonShot, hold(44), hold(212), hold(44),
     hold(212)},
    {DuelPhase::close, 24, DuelPose::walk, DuelPose::step, Projectile::none, {44, 90, 9}, {212, 188, 9}, {44, 90, 9},
     {212, 188, 9}},
    {DuelPhase::clash, 34, DuelPose::bladeSlash, DuelPose::clashBrace, Projectile::none, hold(90), hold(188), hold(90),
     hold(188)},
    {DuelPhase::counter, 44, DuelPose::hitHeavy, DuelPose::shove, Projectile::none, {90, 78, 7}, {188, 176, 7}, {90, 78, 7},
     {188, 176, 7}},
    {DuelPhase::rangedExchange, 52, DuelPose::rangedFire, DuelPose::cannonFire, Projectile::pulse, hold(78), hold(176),
     hold(78), hold(176)},
    {DuelPhase::reenter, 62, DuelPose::dash, DuelPose::shieldBlock, Projectile::none, {78, 108, 4}, hold(176), {78, 90, 4},
     hold(176), DuelPose::bladeSlash, 67},
    {DuelPhase::stagger, 72, DuelPose::idle, DuelPose::stagger, Projectile::none, hold(108), {176, 190, 9}, hold(90),
     {176, 190, 9}},
    {DuelPhase::final, 82, DuelPose::finalStrike, DuelPose::knockback, Projectile::none, hold(108), {190, 244, 9}, hold(90),
     {190, 208, 9}},
    {DuelPhase::resolve, 92, DuelPose::recovery, DuelPose::settle, Projectile::none, hold(108), hold(244), hold(90), hold(208)},
}};

// The tick must already lie within 0 … 95: phase filters it and sampleAtTick clamps it.
const DuelPhaseScript& rowFor(int tick) {
    const auto startOf = [](const DuelPhaseScript& row) { return row.firstTick; };
    return duelScript[MicroSceneProgress::rowIndexAt(duelScript, tick, startOf)];
}

// A frame index while `local` lies in [first, last], counted from `first`.
std::optional<int> framesWithin(int local, int first, int last) {
    // Both ends are included. For example, local 5 in [4, 6] gives frame 1.
    if (local < first || local > last) return std::nullopt;
    return local - first;
}

}  // namespace

std::string_view toString(MechClashDuelPhase phase) { return rawValueOf(duelPhaseNames, phase); }
std::string_view toString(MechClashDuelPose pose) { return rawValueOf(duelPoseNames, pose); }
std::string_view toString(MechClashDuelProjectile projectile) { return rawValueOf(projectileNames, projectile); }

std::optional<MechClashDuelPhase> mechClashDuelPhaseFromString(std::string_view rawValue) {
    return caseForRawValue(duelPhaseNames, rawValue);
}
std::optional<MechClashDuelPose> mechClashDuelPoseFromString(std::string_view rawValue) {
    return caseForRawValue(duelPoseNames, rawValue);
}
std::optional<MechClashDuelProjectile> mechClashDuelProjectileFromString(std::string_view rawValue) {
    return caseForRawValue(projectileNames, rawValue);
}

MechClashDuelPhase MechClashDuelTimeline::phase(int tick) {
    if (tick < 0) return DuelPhase::enter;
    // Ticks from 95 onward report resolve without a lookup.
    if (tick >= tickCount - 1) return DuelPhase::resolve;
    return rowFor(tick).phase;
}

MechClashDuelSample MechClashDuelTimeline::sampleAtTick(int tick, bool reducedMotion) {
    const int t = std::clamp(tick, 0, tickCount - 1);
    const DuelPhaseScript& row = rowFor(t);
    const int local = t - row.firstTick;
    // For example, tick 68 in reenter is late, so the vanguard shows bladeSlash with a pose tick
    // of 1 while the phase's local tick is 6.
    const bool late = t >= row.vanguardLateFromTick;

    MechClashDuelSample out;
    out.phase = row.phase;
    out.tick = t;
    out.vanguardPose = late ? row.vanguardLatePose : row.vanguardPose;
    out.bulwarkPose = row.bulwarkPose;
    // Every pose but the vanguard's late one lasts its whole phase.
    out.vanguardPoseTick = late ? t - row.vanguardLateFromTick : local;
    out.bulwarkPoseTick = local;
    // The reduced ramps shorten only the late moves. The vanguard's reenter ends at 90 instead of
    // 108, and the bulwark's knockback ends at 208 instead of 244.
    out.vanguardX = (reducedMotion ? row.reducedVanguardX : row.vanguardX).at(local);
    out.bulwarkX = (reducedMotion ? row.reducedBulwarkX : row.bulwarkX).at(local);
    out.floorY = floorY;
    out.projectile = row.projectile;

    MechClashDuelVFXSample& vfx = out.vfx;
    // The three firing phases flash the muzzle on their first three ticks.
    const bool firing = row.phase == DuelPhase::probe || row.phase == DuelPhase::evade || row.phase == DuelPhase::rangedExchange;
    const bool striking = row.phase == DuelPhase::clash || row.phase == DuelPhase::final;
    if (firing) vfx.muzzleFlashTick = framesWithin(local, 0, 2);
    // Clash starts at tick 34, so its impact flash covers ticks 38–40 and its sparks ticks 38–41.
    // Final gets the same offsets from tick 82.
    if (striking) {
        vfx.impactFlashTick = framesWithin(local, 4, 6);
        vfx.sparkBurstTick = framesWithin(local, 4, 7);
    }
    // The blade trail counts from the pose's own start. It covers ticks 35–38 in clash, and 68–71
    // once reenter switches to bladeSlash at 67.
    if (out.vanguardPose == DuelPose::bladeSlash) vfx.bladeTrailTick = framesWithin(out.vanguardPoseTick, 1, 4);
    // The dash trail shows on evade's ticks 16–19 and reenter's ticks 62–65. Reenter's dash ends
    // at 67, before the trail would.
    if (out.vanguardPose == DuelPose::dash) vfx.dashTrailTick = framesWithin(out.vanguardPoseTick, 0, 3);
    if (row.phase == DuelPhase::final) vfx.dustPuffTick = framesWithin(local, 4, 7);
    // The smoke uses absolute ticks: 19–22 during evade, after the cannon shot, and 89–92, running
    // from the end of final into resolve's first tick.
    vfx.smokePuffTick = t < 80 ? framesWithin(t, 19, 22) : framesWithin(t, 89, 92);
    // The impact marker shows exactly while the spark burst does, local ticks 4–7 of clash and
    // final.
    out.showImpact = vfx.sparkBurstTick.has_value();
    return out;
}

MechClashDuelSample MechClashDuelTimeline::sampleAtProgress(double progress, bool reducedMotion) {
    return sampleAtTick(MicroSceneProgress::tickIndex(progress, tickCount), reducedMotion);
}

}  // namespace glimmets
