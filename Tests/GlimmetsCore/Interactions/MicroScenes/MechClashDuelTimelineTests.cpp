#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <set>

#include "Interactions/MicroScenes/MechClashDuelTimeline.h"

using namespace glimmets;

namespace {

using Phase = MechClashDuelPhase;
using Pose = MechClashDuelPose;
using Projectile = MechClashDuelProjectile;
namespace Timeline = MechClashDuelTimeline;

constexpr double infinity = std::numeric_limits<double>::infinity();

// The ticks on which an effect of the sample shows.
template <class Field>
std::set<int> ticksShowing(Field field) {
    std::set<int> ticks;
    for (int tick = 0; tick < Timeline::tickCount; ++tick) {
        if ((Timeline::sampleAtTick(tick).vfx.*field).has_value()) ticks.insert(tick);
    }
    return ticks;
}

std::set<int> span(int first, int last) {
    std::set<int> ticks;
    for (int tick = first; tick <= last; ++tick) ticks.insert(tick);
    return ticks;
}

std::set<int> operator+(std::set<int> a, const std::set<int>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

}  // namespace

TEST(MechClashDuelTimeline, ProgressToTick) {
    const std::pair<double, int> cases[] = {
        {0, 0},          {0.5, 48},   {1, 95},  {7.0, 95}, {-0.2, 0}, {std::numeric_limits<double>::quiet_NaN(), 0},
        {infinity, 0},   {-infinity, 0}, {0.999, 95},
    };
    for (const auto& [progress, tick] : cases) EXPECT_EQ(Timeline::sampleAtProgress(progress).tick, tick) << progress;

    // Every k ÷ 96 lands on k, also where the product with 96 falls a hair short of k.
    for (int k = 0; k < 96; ++k) {
        EXPECT_EQ(Timeline::sampleAtProgress(k / 96.0).tick, k) << k;
        EXPECT_EQ(Timeline::sampleAtProgress(k * (1.0 / 96)).tick, k) << k;
        EXPECT_EQ(Timeline::sampleAtProgress((k * 0.125) / Timeline::duration).tick, k) << k;
    }
}

TEST(MechClashDuelTimeline, StartMiddleAndEnd) {
    const MechClashDuelSample start = Timeline::sampleAtProgress(0);
    EXPECT_EQ(start.phase, Phase::enter);
    EXPECT_EQ(start.vanguardPose, Pose::idle);
    EXPECT_EQ(start.bulwarkPose, Pose::idle);
    EXPECT_EQ(start.vanguardX, 44);
    EXPECT_EQ(start.bulwarkX, 212);
    EXPECT_EQ(start.floorY, 210);

    EXPECT_EQ(Timeline::sampleAtProgress(0.5).phase, Phase::counter);

    const MechClashDuelSample end = Timeline::sampleAtProgress(1);
    EXPECT_EQ(end.phase, Phase::resolve);
    EXPECT_EQ(end.vanguardPose, Pose::recovery);
    EXPECT_EQ(end.bulwarkPose, Pose::settle);
    EXPECT_EQ(end.bulwarkX, 244);
    EXPECT_EQ(Timeline::sampleAtProgress(1, true).bulwarkX, 208);

    EXPECT_EQ(Timeline::sampleAtTick(-5), Timeline::sampleAtTick(0));
    EXPECT_EQ(Timeline::sampleAtTick(500), Timeline::sampleAtTick(95));
}

TEST(MechClashDuelTimeline, PhasesFollowTheScript) {
    const std::pair<int, Phase> cases[] = {
        {-1, Phase::enter},  {0, Phase::enter},           {7, Phase::enter},       {8, Phase::probe},
        {16, Phase::evade},  {24, Phase::close},          {33, Phase::close},      {34, Phase::clash},
        {44, Phase::counter}, {52, Phase::rangedExchange}, {62, Phase::reenter},   {72, Phase::stagger},
        {82, Phase::final},  {91, Phase::final},          {92, Phase::resolve},    {95, Phase::resolve},
        {300, Phase::resolve},
    };
    for (const auto& [tick, phase] : cases) {
        EXPECT_EQ(Timeline::phase(tick), phase) << tick;
        if (tick >= 0 && tick < 96) {
            EXPECT_EQ(Timeline::sampleAtTick(tick).phase, phase) << tick;
        }
    }
    EXPECT_EQ(Timeline::sampleAtTick(10).projectile, Projectile::pulse);
    EXPECT_EQ(Timeline::sampleAtTick(20).projectile, Projectile::cannonShot);
    EXPECT_EQ(Timeline::sampleAtTick(30).projectile, Projectile::none);
    EXPECT_EQ(Timeline::sampleAtTick(55).bulwarkPose, Pose::cannonFire);
}

TEST(MechClashDuelTimeline, VanguardRestartsItsPoseTickInsideReenter) {
    const MechClashDuelSample dashing = Timeline::sampleAtTick(66);
    EXPECT_EQ(dashing.vanguardPose, Pose::dash);
    EXPECT_EQ(dashing.vanguardPoseTick, 4);

    const MechClashDuelSample slash = Timeline::sampleAtTick(67);
    EXPECT_EQ(slash.vanguardPose, Pose::bladeSlash);
    EXPECT_EQ(slash.vanguardPoseTick, 0);
    EXPECT_EQ(slash.bulwarkPoseTick, 5);
    EXPECT_FALSE(slash.vfx.bladeTrailTick);
    EXPECT_EQ(Timeline::sampleAtTick(68).vfx.bladeTrailTick, 0);
    EXPECT_EQ(Timeline::sampleAtTick(71).vfx.bladeTrailTick, 3);

    // Elsewhere both pose ticks count from the phase's first tick.
    EXPECT_EQ(Timeline::sampleAtTick(34).vanguardPoseTick, 0);
    EXPECT_EQ(Timeline::sampleAtTick(43).bulwarkPoseTick, 9);
    EXPECT_EQ(Timeline::sampleAtTick(95).vanguardPoseTick, 3);
}

TEST(MechClashDuelTimeline, EffectsShowOnTheirTicks) {
    using VFX = MechClashDuelVFXSample;
    EXPECT_EQ(ticksShowing(&VFX::muzzleFlashTick), span(8, 10) + span(16, 18) + span(52, 54));
    EXPECT_EQ(ticksShowing(&VFX::impactFlashTick), span(38, 40) + span(86, 88));
    EXPECT_EQ(ticksShowing(&VFX::sparkBurstTick), span(38, 41) + span(86, 89));
    EXPECT_EQ(ticksShowing(&VFX::bladeTrailTick), span(35, 38) + span(68, 71));
    EXPECT_EQ(ticksShowing(&VFX::dashTrailTick), span(16, 19) + span(62, 65));
    EXPECT_EQ(ticksShowing(&VFX::dustPuffTick), span(86, 89));
    EXPECT_EQ(ticksShowing(&VFX::smokePuffTick), span(19, 22) + span(89, 92));

    for (int tick = 0; tick < 96; ++tick) {
        const MechClashDuelSample s = Timeline::sampleAtTick(tick);
        EXPECT_EQ(s.showImpact, s.vfx.sparkBurstTick.has_value()) << tick;
    }
    // Frame indices count from the first tick of each showing.
    EXPECT_EQ(Timeline::sampleAtTick(16).vfx.dashTrailTick, 0);
    EXPECT_EQ(Timeline::sampleAtTick(65).vfx.dashTrailTick, 3);
    EXPECT_EQ(Timeline::sampleAtTick(41).vfx.sparkBurstTick, 3);
    EXPECT_EQ(Timeline::sampleAtTick(92).vfx.smokePuffTick, 3);
    EXPECT_EQ(Timeline::sampleAtTick(54).vfx.muzzleFlashTick, 2);
}

TEST(MechClashDuelTimeline, PositionsAreContinuousAcrossPhases) {
    for (bool reducedMotion : {false, true}) {
        for (int tick = 1; tick < 96; ++tick) {
            const MechClashDuelSample before = Timeline::sampleAtTick(tick - 1, reducedMotion);
            const MechClashDuelSample at = Timeline::sampleAtTick(tick, reducedMotion);
            if (before.phase == at.phase) continue;
            EXPECT_EQ(before.vanguardX, at.vanguardX) << tick << (reducedMotion ? " reduced" : "");
            EXPECT_EQ(before.bulwarkX, at.bulwarkX) << tick << (reducedMotion ? " reduced" : "");
        }
    }
    EXPECT_EQ(Timeline::sampleAtTick(33).vanguardX, 90);
    EXPECT_EQ(Timeline::sampleAtTick(33).bulwarkX, 188);
    EXPECT_EQ(Timeline::sampleAtTick(51).vanguardX, 78);
    EXPECT_EQ(Timeline::sampleAtTick(51).bulwarkX, 176);
    EXPECT_EQ(Timeline::sampleAtTick(81).bulwarkX, 190);
    EXPECT_DOUBLE_EQ(Timeline::sampleAtTick(28).vanguardX, 44 + 46 * 4 / 9.0);
    EXPECT_EQ(Timeline::sampleAtTick(64).vanguardX, 93);
    EXPECT_EQ(Timeline::sampleAtTick(64, true).vanguardX, 84);
}

TEST(MechClashDuelTimeline, ReducedMotionOnlyShortensTheLateMovements) {
    for (int tick = 0; tick < 96; ++tick) {
        const MechClashDuelSample full = Timeline::sampleAtTick(tick);
        MechClashDuelSample reduced = Timeline::sampleAtTick(tick, true);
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
    EXPECT_EQ(Timeline::sampleAtTick(70, true).vanguardX, 90);
    EXPECT_EQ(Timeline::sampleAtTick(91, true).bulwarkX, 208);
}

TEST(MechClashDuelTimeline, RawValuesAreTheCaseNames) {
    EXPECT_EQ(toString(Phase::rangedExchange), "rangedExchange");
    EXPECT_EQ(toString(Pose::clashBrace), "clashBrace");
    EXPECT_EQ(toString(Projectile::cannonShot), "cannonShot");
    EXPECT_EQ(mechClashDuelPhaseFromString("final"), Phase::final);
    EXPECT_EQ(mechClashDuelPoseFromString("shieldBlock"), Pose::shieldBlock);
    EXPECT_EQ(mechClashDuelProjectileFromString("pulse"), Projectile::pulse);
    EXPECT_FALSE(mechClashDuelPoseFromString("ShieldBlock"));
}
