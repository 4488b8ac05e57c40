/*
 * Pins the neon-gauntlet exterior timeline, which turns a tick or a progress fraction into a
 * sample of phase, poses and horizontal positions for a runner and two brawlers. The tests walk
 * the beats tick by tick and check that positions interpolate linearly between keyframes. Impacts
 * show on only six ticks and sit at fixed offsets from the runner. Out-of-range or non-finite
 * input clamps to the ends. Reduced motion halves each figure's travel from its starting x and
 * leaves every other field as in full motion.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "Interactions/MicroScenes/NeonGauntletExteriorTimeline.h"
#include "MicroSceneTestValues.h"

using namespace glimmets;

namespace {

using Phase = NeonGauntletExteriorPhase;
using Runner = NeonGauntletExteriorRunnerPose;
using Brawler = NeonGauntletExteriorBrawlerPose;
namespace Timeline = NeonGauntletExteriorTimeline;

using microscenetest::infinity;

}  // namespace

TEST(NeonGauntletExteriorTimeline, EntersFromTheRight) {
    const NeonGauntletExteriorSample s = Timeline::sampleAtProgress(0);
    EXPECT_EQ(s.phase, Phase::enter);
    EXPECT_EQ(s.tick, 0);
    EXPECT_EQ(s.runnerPose, Runner::walk);
    EXPECT_EQ(s.runnerX, 268);
    EXPECT_EQ(s.brawlerAX, 142);
    EXPECT_EQ(s.brawlerBX, 82);
    EXPECT_FALSE(s.showImpact);
    EXPECT_EQ(s.impactX, 0);

    // NaN, both infinities and negative progress all give the same sample as progress 0.
    for (double odd : {std::numeric_limits<double>::quiet_NaN(), infinity, -infinity, -0.5}) {
        EXPECT_EQ(Timeline::sampleAtProgress(odd), s) << odd;
    }
}

TEST(NeonGauntletExteriorTimeline, HalfwayTheRunnerDucksBsKick) {
    // Progress 0.5 lands on tick 32, where brawler B is two sixths of the way from x 82 to 116 and
    // A is already down.
    const NeonGauntletExteriorSample s = Timeline::sampleAtProgress(0.5);
    EXPECT_EQ(s.tick, 32);
    EXPECT_EQ(s.phase, Phase::strikeB);
    EXPECT_EQ(s.runnerPose, Runner::duck);
    EXPECT_EQ(s.runnerX, 154);
    EXPECT_EQ(s.brawlerBPose, Brawler::walk);
    EXPECT_NEAR(s.brawlerBX, 82 + (116 - 82) * 2 / 6.0, 1e-9);
    EXPECT_EQ(s.brawlerAPose, Brawler::down);
}

TEST(NeonGauntletExteriorTimeline, CompletesOnTheLastTick) {
    // Progress 1, and here 7, reports the complete phase at tick 63 with the runner at x 3.
    const NeonGauntletExteriorSample end = Timeline::sampleAtProgress(1);
    EXPECT_EQ(end.phase, Phase::complete);
    EXPECT_EQ(end.tick, 63);
    EXPECT_EQ(end.runnerX, 3);
    EXPECT_EQ(end.runnerPose, Runner::walk);
    EXPECT_EQ(Timeline::sampleAtProgress(7), end);

    // Sampling tick 63 directly still reports exit; once the phase is overwritten, it equals the
    // progress-1 sample.
    NeonGauntletExteriorSample lastTick = Timeline::sampleAtTick(63, false);
    EXPECT_EQ(lastTick.phase, Phase::exit);
    lastTick.phase = Phase::complete;
    EXPECT_EQ(lastTick, end);
    // Progress just below 1 is still the exit phase.
    EXPECT_EQ(Timeline::sampleAtProgress(0.999).phase, Phase::exit);
}

TEST(NeonGauntletExteriorTimeline, OutOfRangeTicksActAsTheEnds) {
    // Ticks past 63 act as 63 and negative ticks act as 0, with or without reduced motion.
    EXPECT_EQ(Timeline::sampleAtTick(100, false), Timeline::sampleAtTick(63, false));
    EXPECT_EQ(Timeline::sampleAtTick(-3, false), Timeline::sampleAtTick(0, false));
    EXPECT_EQ(Timeline::sampleAtTick(-3, true), Timeline::sampleAtTick(0, true));
}

TEST(NeonGauntletExteriorTimeline, BeatsByTick) {
    struct Case {
        int tick;
        Phase phase;
        Runner runner;
        Brawler a;
        Brawler b;
    };
    // Ticks are chosen where a pose changes. For example, brawler A punches at 13 and is recoiling
    // by 15, and brawler B kicks at 35 while the runner ducks.
    const Case cases[] = {
        {7, Phase::enter, Runner::walk, Brawler::idle, Brawler::idle},
        {8, Phase::challengeA, Runner::guard, Brawler::walk, Brawler::idle},
        {13, Phase::strikeA, Runner::parry, Brawler::punch, Brawler::idle},
        {15, Phase::strikeA, Runner::parry, Brawler::recoil, Brawler::idle},
        {18, Phase::strikeA, Runner::guard, Brawler::recoil, Brawler::idle},
        {20, Phase::strikeA, Runner::punchWindup, Brawler::recoil, Brawler::idle},
        {23, Phase::strikeA, Runner::recover, Brawler::recoil, Brawler::idle},
        {25, Phase::challengeB, Runner::recover, Brawler::heavy, Brawler::idle},
        {26, Phase::challengeB, Runner::guard, Brawler::heavy, Brawler::idle},
        {29, Phase::challengeB, Runner::guard, Brawler::down, Brawler::idle},
        {35, Phase::strikeB, Runner::duck, Brawler::down, Brawler::kick},
        {38, Phase::strikeB, Runner::guard, Brawler::down, Brawler::idle},
        {39, Phase::strikeB, Runner::roundhouse, Brawler::down, Brawler::idle},
        {42, Phase::strikeB, Runner::roundhouse, Brawler::down, Brawler::recoil},
        {43, Phase::strikeB, Runner::recover, Brawler::down, Brawler::recoil},
        {45, Phase::strikeB, Runner::recover, Brawler::down, Brawler::down},
        {49, Phase::strikeB, Runner::guard, Brawler::down, Brawler::down},
        {50, Phase::exit, Runner::walk, Brawler::down, Brawler::down},
    };
    for (const Case& c : cases) {
        const NeonGauntletExteriorSample s = Timeline::sampleAtTick(c.tick, false);
        EXPECT_EQ(s.phase, c.phase) << c.tick;
        EXPECT_EQ(s.runnerPose, c.runner) << c.tick;
        EXPECT_EQ(s.brawlerAPose, c.a) << c.tick;
        EXPECT_EQ(s.brawlerBPose, c.b) << c.tick;
    }
}

TEST(NeonGauntletExteriorTimeline, ImpactsLandWhereTheBlowsReach) {
    // Every tick without an impact must report impactX 0, and exactly ticks 14, 15, 21, 22, 40 and
    // 41 show one.
    std::set<int> impactTicks;
    for (int tick = 0; tick < Timeline::tickCount; ++tick) {
        const NeonGauntletExteriorSample s = Timeline::sampleAtTick(tick, false);
        if (s.showImpact) {
            impactTicks.insert(tick);
        } else {
            EXPECT_EQ(s.impactX, 0) << tick;
        }
    }
    EXPECT_EQ(impactTicks, (std::set<int>{14, 15, 21, 22, 40, 41}));
    EXPECT_EQ(Timeline::sampleAtTick(14, false).impactX, 184);
    // At tick 21 the runner is at 176, halfway between 184 and 168, and the impact sits 16 to its
    // left.
    EXPECT_EQ(Timeline::sampleAtTick(21, false).impactX, 176 - 16);  // runner between 184 and 168
    // At tick 40 the runner has moved 4/14 of 16 left from 154, and the impact is a further 24 to
    // the left.
    EXPECT_NEAR(Timeline::sampleAtTick(40, false).impactX, 154 - 16 * 4 / 14.0 - 24, 1e-9);
}

TEST(NeonGauntletExteriorTimeline, ReducedMotionHalvesMovementButNotTheImpact) {
    const NeonGauntletExteriorSample full = Timeline::sampleAtTick(21, false);
    const NeonGauntletExteriorSample reduced = Timeline::sampleAtTick(21, true);
    EXPECT_EQ(full.runnerX, 176);
    // Reduced motion moves the runner half as far from 268: 268 + (176 - 268) / 2 = 222. The
    // impact stays where full motion puts it.
    EXPECT_EQ(reduced.runnerX, 268 + (176 - 268) / 2.0);
    EXPECT_EQ(reduced.impactX, full.impactX);

    for (int tick = 0; tick < Timeline::tickCount; ++tick) {
        const NeonGauntletExteriorSample f = Timeline::sampleAtTick(tick, false);
        NeonGauntletExteriorSample r = Timeline::sampleAtTick(tick, true);
        // Each figure's offset from its starting x (268, 142 and 82) is half its full-motion
        // offset.
        EXPECT_NEAR(r.runnerX - 268, (f.runnerX - 268) / 2, 1e-9) << tick;
        EXPECT_NEAR(r.brawlerAX - 142, (f.brawlerAX - 142) / 2, 1e-9) << tick;
        EXPECT_NEAR(r.brawlerBX - 82, (f.brawlerBX - 82) / 2, 1e-9) << tick;
        // With the positions copied over, the reduced sample must equal the full one, so reduced
        // motion changes nothing else.
        r.runnerX = f.runnerX;
        r.brawlerAX = f.brawlerAX;
        r.brawlerBX = f.brawlerBX;
        EXPECT_EQ(r, f) << tick;
    }
}

TEST(NeonGauntletExteriorTimeline, RunnerAlwaysFacesLeftOnTheFloor) {
    // Runs past both ends of the timeline, in both motion modes.
    for (int tick = -2; tick < 70; ++tick) {
        for (bool reducedMotion : {false, true}) {
            const NeonGauntletExteriorSample s = Timeline::sampleAtTick(tick, reducedMotion);
            EXPECT_TRUE(s.runnerFacesLeft) << tick;
            EXPECT_EQ(s.floorY, 208) << tick;
        }
    }
}

TEST(NeonGauntletExteriorTimeline, KeyframesInterpolateLinearly) {
    // Exact values between keyframes show straight-line interpolation.
    EXPECT_EQ(Timeline::sampleAtTick(4, false).runnerX, 241);
    EXPECT_EQ(Timeline::sampleAtTick(10, false).brawlerAX, 150);
    EXPECT_EQ(Timeline::sampleAtTick(40, false).brawlerBX, 100);
    EXPECT_EQ(Timeline::sampleAtTick(55, false).runnerX, 93);
    EXPECT_EQ(Timeline::sampleAtTick(50, false).brawlerAX, 124);
}

TEST(NeonGauntletExteriorTimeline, RawValuesAreTheCaseNames) {
    EXPECT_EQ(toString(Phase::challengeB), "challengeB");
    EXPECT_EQ(toString(Runner::punchWindup), "punchWindup");
    EXPECT_EQ(toString(Brawler::kick), "kick");
    EXPECT_EQ(neonGauntletExteriorPhaseFromString("complete"), Phase::complete);
    EXPECT_EQ(neonGauntletExteriorRunnerPoseFromString("roundhouse"), Runner::roundhouse);
    EXPECT_EQ(neonGauntletExteriorBrawlerPoseFromString("down"), Brawler::down);
    // Parsing is case sensitive, so a capitalised pose name is rejected.
    EXPECT_FALSE(neonGauntletExteriorBrawlerPoseFromString("Down"));
}
