/*
 * Checks the 96-tick mech duel script: how progress maps to a tick, the phase and projectile of
 * each tick, pose ticks and effect frames that count from where each begins, that positions carry
 * across phase changes, and that reduced motion only shortens the movements from tick 62 on.
 * Effect spans are compared as sets of ticks built by the helpers below.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>

#include "Interactions/MicroScenes/MechClashDuelTimeline.h"
#include "MicroSceneTestValues.h"

using namespace glimmets;

namespace {

using DuelPhase = MechClashDuelPhase;
using DuelPose = MechClashDuelPose;
using Projectile = MechClashDuelProjectile;
namespace DuelTimeline = MechClashDuelTimeline;

using microscenetest::infinity;

// The ticks on which an effect of the sample shows.
template <class Field>
std::set<int> ticksShowing(Field field) {
    // field is a pointer to a member of the effect sample, so one helper serves every effect.
    std::set<int> ticks;
    for (int tick = 0; tick < DuelTimeline::tickCount; ++tick) {
        if ((DuelTimeline::sampleAtTick(tick).vfx.*field).has_value()) ticks.insert(tick);
    }
    return ticks;
}

// First and last are both included, so span(8, 10) holds three ticks.
std::set<int> span(int first, int last) {
    std::set<int> ticks;
    for (int tick = first; tick <= last; ++tick) ticks.insert(tick);
    return ticks;
}

// Takes a by value so the union is built in a copy and returned.
std::set<int> operator+(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

}  // namespace

TEST(MechClashDuelTimeline, ProgressToTick) {
    // Progress scales to 96 ticks rounded down (0.999 × 96 = 95.9 → 95); 1 and above pin to the
    // last tick, 95, and negatives, NaN and both infinities give tick 0.
    const std::pair<double, int> cases[] = {
        {0, 0},          {0.5, 48},   {1, 95},  {7.0, 95}, {-0.2, 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
        {infinity, 0},   {-infinity, 0}, {0.999, 95},
    };
    for (const auto& [progress, tick] : cases) {
        EXPECT_EQ(DuelTimeline::sampleAtProgress(progress).tick, tick) << progress;
    }

    // Every k ÷ 96 lands on k, also where the product with 96 falls a hair short of k.
    for (int k = 0; k < 96; ++k) {
        EXPECT_EQ(DuelTimeline::sampleAtProgress(k / 96.0).tick, k) << k;
        EXPECT_EQ(DuelTimeline::sampleAtProgress(k * (1.0 / 96)).tick, k) << k;
        // Tick k also comes out of k × 0.125 over duration, which holds only with a duration of 96
        // × 0.125 = 12.
        EXPECT_EQ(DuelTimeline::sampleAtProgress((k * 0.125) / DuelTimeline::duration).tick, k) << k;
    }
}

TEST(MechClashDuelTimeline, StartMiddleAndEnd) {
    const MechClashDuelSample start = DuelTimeline::sampleAtProgress(0);
    EXPECT_EQ(start.phase, DuelPhase::enter);
    EXPECT_EQ(start.vanguardPose, DuelPose::idle);
    EXPECT_EQ(start.bulwarkPose, DuelPose::idle);
    EXPECT_EQ(start.vanguardX, 44);
    EXPECT_EQ(start.bulwarkX, 212);
    EXPECT_EQ(start.floorY, 210);

    EXPECT_EQ(DuelTimeline::sampleAtProgress(0.5).phase, DuelPhase::counter);

    const MechClashDuelSample end = DuelTimeline::sampleAtProgress(1);
    EXPECT_EQ(end.phase, DuelPhase::resolve);
    EXPECT_EQ(end.vanguardPose, DuelPose::recovery);
    EXPECT_EQ(end.bulwarkPose, DuelPose::settle);
    EXPECT_EQ(end.bulwarkX, 244);
    // With reduced motion the bulwark ends at 208 instead of 244.
    EXPECT_EQ(DuelTimeline::sampleAtProgress(1, true).bulwarkX, 208);

    // Ticks outside 0 to 95 are pinned to the nearest end.
    EXPECT_EQ(DuelTimeline::sampleAtTick(-5), DuelTimeline::sampleAtTick(0));
    EXPECT_EQ(DuelTimeline::sampleAtTick(500), DuelTimeline::sampleAtTick(95));
}

TEST(MechClashDuelTimeline, PhasesFollowTheScript) {
    // Phases take ticks 0–7, 8–15, 16–23, 24–33, 34–43, 44–51, 52–61, 62–71, 72–81, 82–91 and
    // 92–95; phase itself also accepts ticks outside that range, as -1 and 300 show.
    const std::pair<int, DuelPhase> cases[] = {
        {-1, DuelPhase::enter},  {0, DuelPhase::enter},           {7, DuelPhase::enter},       {8, DuelPhase::probe},
        {16, DuelPhase::evade},  {24, DuelPhase::close},          {33, DuelPhase::close},      {34, DuelPhase::clash},
        {44, DuelPhase::counter}, {52, DuelPhase::rangedExchange}, {62, DuelPhase::reenter},   {72, DuelPhase::stagger},
        {82, DuelPhase::final},  {91, DuelPhase::final},          {92, DuelPhase::resolve},    {95, DuelPhase::resolve},
        {300, DuelPhase::resolve},
    };
    for (const auto& [tick, phase] : cases) {
        EXPECT_EQ(DuelTimeline::phase(tick), phase) << tick;
        if (tick >= 0 && tick < 96) {
            EXPECT_EQ(DuelTimeline::sampleAtTick(tick).phase, phase) << tick;
        }
    }
    EXPECT_EQ(DuelTimeline::sampleAtTick(10).projectile, Projectile::pulse);
    EXPECT_EQ(DuelTimeline::sampleAtTick(20).projectile, Projectile::cannonShot);
    EXPECT_EQ(DuelTimeline::sampleAtTick(30).projectile, Projectile::none);
    EXPECT_EQ(DuelTimeline::sampleAtTick(55).bulwarkPose, DuelPose::cannonFire);
}

TEST(MechClashDuelTimeline, VanguardRestartsItsPoseTickInsideReenter) {
    const MechClashDuelSample dashing = DuelTimeline::sampleAtTick(66);
    EXPECT_EQ(dashing.vanguardPose, DuelPose::dash);
    // Reenter starts at 62, so tick 66 is 4 into the dash; at 67 the slash restarts the vanguard's
    // count at 0 while the bulwark's stays at 67 − 62 = 5, and the blade trail begins one tick
    // later.
    EXPECT_EQ(dashing.vanguardPoseTick, 4);

    const MechClashDuelSample slash = DuelTimeline::sampleAtTick(67);
    EXPECT_EQ(slash.vanguardPose, DuelPose::bladeSlash);
    EXPECT_EQ(slash.vanguardPoseTick, 0);
    EXPECT_EQ(slash.bulwarkPoseTick, 5);
    EXPECT_FALSE(slash.vfx.bladeTrailTick);
    EXPECT_EQ(DuelTimeline::sampleAtTick(68).vfx.bladeTrailTick, 0);
    EXPECT_EQ(DuelTimeline::sampleAtTick(71).vfx.bladeTrailTick, 3);

    // Elsewhere both pose ticks count from the phase's first tick.
    EXPECT_EQ(DuelTimeline::sampleAtTick(34).vanguardPoseTick, 0);
    // 43 − 34 = 9 in the clash, and 95 − 92 = 3 in the resolve.
    EXPECT_EQ(DuelTimeline::sampleAtTick(43).bulwarkPoseTick, 9);
    EXPECT_EQ(DuelTimeline::sampleAtTick(95).vanguardPoseTick, 3);
}

TEST(MechClashDuelTimeline, EffectsShowOnTheirTicks) {
    using VFX = MechClashDuelVFXSample;
    // Each span is inclusive, so the muzzle flash shows for three ticks at each of three shots.
    EXPECT_EQ(ticksShowing(&VFX::muzzleFlashTick), span(8, 10) + span(16, 18) + span(52, 54));
    EXPECT_EQ(ticksShowing(&VFX::impactFlashTick), span(38, 40) + span(86, 88));
    EXPECT_EQ(ticksShowing(&VFX::sparkBurstTick), span(38, 41) + span(86, 89));
    EXPECT_EQ(ticksShowing(&VFX::bladeTrailTick), span(35, 38) + span(68, 71));
    EXPECT_EQ(ticksShowing(&VFX::dashTrailTick), span(16, 19) + span(62, 65));
    EXPECT_EQ(ticksShowing(&VFX::dustPuffTick), span(86, 89));
    EXPECT_EQ(ticksShowing(&VFX::smokePuffTick), span(19, 22) + span(89, 92));

    for (int tick = 0; tick < 96; ++tick) {
        const MechClashDuelSample s = DuelTimeline::sampleAtTick(tick);
        // The impact flag is set on exactly the ticks with a spark burst.
        EXPECT_EQ(s.showImpact, s.vfx.sparkBurstTick.has_value()) << tick;
    }
    // Frame indices count from the first tick of each showing.
    EXPECT_EQ(DuelTimeline::sampleAtTick(16).vfx.dashTrailTick, 0);
    // The dash trail from 62 reads 3 at 65, sparks from 38 read 3 at 41, smoke from 89 reads 3 at
    // 92, and the flash from 52 reads 2 at 54.
    EXPECT_EQ(DuelTimeline::sampleAtTick(65).vfx.dashTrailTick, 3);
    EXPECT_EQ(DuelTimeline::sampleAtTick(41).vfx.sparkBurstTick, 3);
    EXPECT_EQ(DuelTimeline::sampleAtTick(92).vfx.smokePuffTick, 3);
    EXPECT_EQ(DuelTimeline::sampleAtTick(54).vfx.muzzleFlashTick, 2);
}

TEST(MechClashDuelTimeline, PositionsAreContinuousAcrossPhases) {
    for (bool reducedMotion : {false, true}) {
        for (int tick = 1; tick < 96; ++tick) {
            const MechClashDuelSample before = DuelTimeline::sampleAtTick(tick - 1, reducedMotion);
            const MechClashDuelSample at = DuelTimeline::sampleAtTick(tick, reducedMotion);
            // Only ticks where the phase changes are checked; there both x positions must equal
            // those of the tick before.
            if (before.phase == at.phase) continue;
            EXPECT_EQ(before.vanguardX, at.vanguardX) << tick << (reducedMotion ? " reduced" : "");
            EXPECT_EQ(before.bulwarkX, at.bulwarkX) << tick << (reducedMotion ? " reduced" : "");
        }
    }
    EXPECT_EQ(DuelTimeline::sampleAtTick(33).vanguardX, 90);
    EXPECT_EQ(DuelTimeline::sampleAtTick(33).bulwarkX, 188);
    EXPECT_EQ(DuelTimeline::sampleAtTick(51).vanguardX, 78);
    EXPECT_EQ(DuelTimeline::sampleAtTick(51).bulwarkX, 176);
    EXPECT_EQ(DuelTimeline::sampleAtTick(81).bulwarkX, 190);
    // The close phase runs from 24 to 33, moving the vanguard linearly from 44 to 90: at 28 it is
    // 4/9 of the way, 44 + 46 × 4 / 9 ≈ 64.44.
    EXPECT_DOUBLE_EQ(DuelTimeline::sampleAtTick(28).vanguardX, 44 + 46 * 4 / 9.0);
    EXPECT_EQ(DuelTimeline::sampleAtTick(64).vanguardX, 93);
    EXPECT_EQ(DuelTimeline::sampleAtTick(64, true).vanguardX, 84);
}

TEST(MechClashDuelTimeline, ReducedMotionOnlyShortensTheLateMovements) {
    for (int tick = 0; tick < 96; ++tick) {
        const MechClashDuelSample full = DuelTimeline::sampleAtTick(tick);
        MechClashDuelSample reduced = DuelTimeline::sampleAtTick(tick, true);
        // Before reenter at 62 the two samples must be identical; from then on only the x
        // positions may differ, and only by being smaller or equal.
        if (tick < 62) {
            EXPECT_EQ(reduced, full) << tick;
            continue;
        }
        EXPECT_LE(reduced.vanguardX, full.vanguardX) << tick;
        EXPECT_LE(reduced.bulwarkX, full.bulwarkX) << tick;
        reduced.vanguardX = full.vanguardX;
        reduced.bulwarkX = full.bulwarkX;
        EXPECT_EQ(reduced, full) << tick;
    }
    // Reduced, the vanguard stands at 90 at tick 70 and the bulwark already at its end value of
    // 208 at tick 91.
    EXPECT_EQ(DuelTimeline::sampleAtTick(70, true).vanguardX, 90);
    EXPECT_EQ(DuelTimeline::sampleAtTick(91, true).bulwarkX, 208);
}

TEST(MechClashDuelTimeline, RawValuesAreTheCaseNames) {
    EXPECT_EQ(toString(DuelPhase::rangedExchange), "rangedExchange");
    EXPECT_EQ(toString(DuelPose::clashBrace), "clashBrace");
    EXPECT_EQ(toString(Projectile::cannonShot), "cannonShot");
    EXPECT_EQ(mechClashDuelPhaseFromString("final"), DuelPhase::final);
    EXPECT_EQ(mechClashDuelPoseFromString("shieldBlock"), DuelPose::shieldBlock);
    EXPECT_EQ(mechClashDuelProjectileFromString("pulse"), Projectile::pulse);
    // Lookups are case-sensitive.
    EXPECT_FALSE(mechClashDuelPoseFromString("ShieldBlock"));
}
