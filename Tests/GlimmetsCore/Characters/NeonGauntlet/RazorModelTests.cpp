// Razor's model with scripted draws: the tuning's sanitising, the combat pose's end, the click, the caught
// and the drunk bottle, free and fight hits, flying bottles and bins, contact impulses, fight control,
// prop beats and the stem each state shows.

#include "Characters/NeonGauntlet/RazorModel.h"

#include "WorldObjects/GlimmetWorldObjectKind.h"

#include "ScriptedFighter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace glimmets {
namespace {

// NaN marks tuning fields, bin chances and directions that have no usable value.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
using S = RazorState;
using Scripted = testsupport::ScriptedFighter<RazorModel, RazorTuning>;

// The beer beats in the order they are shown, and the time until he is idle again.
struct BeerRun {
    // Each beat is recorded once, in the order it appears, with no repeats for consecutive steps.
    std::vector<RazorBeerBeat> beats;
    double seconds = 0;
};
// Steps in 0.002 s increments while the beer state holds, with a 5 s cap, so the measured time is
// accurate to one increment.
BeerRun runBeer(Scripted& r) {
    BeerRun run;
    while (r->state() == S::beer && run.seconds < 5) {
        if (run.beats.empty() || run.beats.back() != r->beerBeat()) run.beats.push_back(r->beerBeat());
        r->step(0.002);
        run.seconds += 0.002;
    }
    return run;
}

// The first eight arguments are kept even when NaN. In the later positions, NaN gives way to a
// fixed value, and out-of-range numbers are pulled into range: chances above 1 become 1, and
// negative delays, cooldowns and thresholds become 0. For example, a NaN combatPoseChance reads
// 0.28 and the 2 given last reads 1.
TEST(RazorTuning, SanitisesWhatFollowsTheBlinkAndKeepsTheRest) {
    const RazorTuning t(nan, 44, 2, 3.2, 0.16, 0.4, 0.02, {2.8, 6.5, 0.14}, nan, 1.7, -3, 1, -1, nan, nan, -5, nan,
                        2);
    EXPECT_TRUE(std::isnan(t.gravity));  // the first eight are kept as given
    EXPECT_EQ(t.ambientPoseCooldown, 10);
    EXPECT_EQ(t.ambientPoseChance, 1);
    EXPECT_EQ(t.standStillAmbientMinDelay, 0);
    EXPECT_EQ(t.standStillAmbientMaxDelay, 1);
    EXPECT_EQ(t.combatPoseCooldown, 0);
    EXPECT_EQ(t.combatPoseChance, 0.28);
    EXPECT_EQ(t.kickFromCombatChance, 0.4);
    EXPECT_EQ(t.knockdownImpulseThreshold, 0);
    EXPECT_EQ(t.knockdownFromHeavyImpulseChance, 0.35);
    EXPECT_EQ(t.fightKnockdownAfterHeavyHitChance, 1);
    EXPECT_EQ(RazorTuning::standard().walkSpeed, 44);
    EXPECT_EQ(RazorTuning::standard().standStillAmbientMaxDelay, 9);
    EXPECT_EQ(RazorTuning::standard(), RazorTuning::standard());
}

// The pose is held for its own length, within one 0.05 s step, and then one draw decides. A draw
// of 0.39 is below 0.4 and kicks, 0.4 returns to idle. The kick runs for about 0.52 s.
TEST(RazorModel, ACombatPoseEndsInAKickBelowTheChanceAndInIdleOtherwise) {
    struct Case {
        double draw;
        S expected;
    };
    for (const Case c : {Case{0.39, S::kick}, Case{0.4, S::idle}}) {
        Scripted r;
        r.enterCombat();
        const double hold = RazorPoses::combat.seconds(r->combatPose());
        r.script({c.draw});
        const double held = r.until(S::combat, 0.05);
        EXPECT_NEAR(held, hold, 0.051) << c.draw;
        EXPECT_EQ(r->state(), c.expected) << c.draw;
        if (c.expected == S::kick) {
            EXPECT_EQ(r->kickBeat(), RazorKickBeat::chamber);
            EXPECT_NEAR(r.until(S::kick, 0.002), 0.52, 0.01);
            EXPECT_EQ(r->state(), S::idle);
        }
    }
}

// In a combat pose a click starts a kick without a blink, and the kick refuses further clicks.
// Once idle, the same click closes his eyes. Under fight control the click is refused and he stays
// in combat.
TEST(RazorModel, AClickKicksInACombatPoseAndBlinksElsewhere) {
    Scripted r;
    r.enterCombat();
    ASSERT_TRUE(r->beginClickBlink());
    EXPECT_EQ(r->state(), S::kick);
    EXPECT_FALSE(r->eyesClosed());
    EXPECT_EQ(r->clickBlinkRemaining(), 0);
    EXPECT_FALSE(r->beginClickBlink()) << "a kick takes no click";
    r.until(S::kick);

    ASSERT_TRUE(r->beginClickBlink());
    EXPECT_EQ(r->state(), S::idle);
    EXPECT_TRUE(r->eyesClosed());
    EXPECT_EQ(r->displayedPoseStem(), "razor-idle-blink");

    Scripted held;
    ASSERT_TRUE(held->beginFightControl(RazorCombatPose::handsGuard, 1));
    EXPECT_FALSE(held->beginClickBlink());
    EXPECT_EQ(held->state(), S::combat);
}

TEST(RazorModel, ACaughtBottleIsInspectedDrunkAndDoneIn0Point9SecondsAPickedUpOneIn1Point68) {
    Scripted caught;
    ASSERT_TRUE(caught->beginBeerBottleCatchSequence(-3));
    EXPECT_EQ(caught->facing(), -1);
    EXPECT_TRUE(caught->isBeerCatchSequence());
    EXPECT_EQ(caught->displayedPoseStem(), "razor-beer-04-inspect");
    const BeerRun catchRun = runBeer(caught);
    EXPECT_EQ(catchRun.beats, (std::vector<RazorBeerBeat>{RazorBeerBeat::inspect, RazorBeerBeat::drink,
                                                          RazorBeerBeat::ready}));
    EXPECT_NEAR(catchRun.seconds, 0.9, 0.01);
    EXPECT_EQ(caught->state(), S::idle);
    EXPECT_FALSE(caught->isBeerCatchSequence());

    Scripted drinking;
    ASSERT_TRUE(drinking->beginBeerBottleSequence());
    EXPECT_FALSE(drinking->isBeerCatchSequence());
    const BeerRun run = runBeer(drinking);
    EXPECT_EQ(run.beats.size(), 6u);
    EXPECT_EQ(run.beats.front(), RazorBeerBeat::ready);
    EXPECT_EQ(run.beats.back(), RazorBeerBeat::recover);
    EXPECT_NEAR(run.seconds, 1.68, 0.015);

    // The catch is a world-object beat: refused where one may not begin.
    Scripted still;
    still->setStandStillEnabled(true);
    EXPECT_FALSE(still->beginBeerBottleCatchSequence(1));
    Scripted busy;
    ASSERT_TRUE(busy->beginTrashSearchSequence());
    EXPECT_FALSE(busy->beginBeerBottleCatchSequence(1));
    EXPECT_EQ(busy->state(), S::trashSearch);
}

// Each free bottle hit takes the opposite pose to the previous free hit, whatever the draw, so
// poses 0 and 2 match and pose 1 differs.
TEST(RazorModel, FreeHitsAlternateHurtAndStaggerAndAFightHitLeavesTheAlternationAlone) {
    Scripted r;
    std::vector<RazorHitPose> poses;
    for (int i = 0; i < 3; ++i) {
        r.script({0.99});  // whatever the draw
        ASSERT_TRUE(r->applyBeerBottleHit(1));
        poses.push_back(r->hitPose());
        r.until(S::hit);
    }
    EXPECT_EQ(poses.front() == RazorHitPose::hurt ? RazorHitPose::stagger : RazorHitPose::hurt, poses[1]);
    EXPECT_EQ(poses[0], poses[2]);
    const auto last = r->lastHitPose();
    ASSERT_TRUE(last.has_value());

    // The fight hit repeats the last free pose without updating it, so the next free hit still
    // alternates from that last free pose.
    const RazorHitPose other = *last == RazorHitPose::hurt ? RazorHitPose::stagger : RazorHitPose::hurt;
    ASSERT_TRUE(r->beginFightControl(RazorCombatPose::handsGuard, 1));
    r.script({0.99});
    ASSERT_TRUE(r->fightHit(*last));
    EXPECT_EQ(r->hitPose(), *last);
    EXPECT_EQ(r->lastHitPose(), last) << "a fight hit does not count as the last free one";
    r->endFightControl();
    ASSERT_TRUE(r->applyBeerBottleHit(-1));
    EXPECT_EQ(r->hitPose(), other);
}

TEST(RazorModel, ABinTurnsHimTowardWhereItCameFromAndKnocksHimDownBelowTheChance) {
    struct Case {
        const char* what;
        double facing;
        double direction;
        double chance;
        double draw;
        double facingAfter;
        S state;
    };
    // A bin moving in a positive direction came from the left, so he turns to face -1, and a
    // negative direction turns him to +1. A direction of 0 keeps his facing, and NaN left him
    // facing -1. A NaN chance behaves like 0.55 (0.54 knocks down, 0.55 does not), and a chance of
    // 7 acts as 1.
    for (const Case& c : {Case{"from the left", 1, 2, 0.1, 0.5, -1, S::hit},
                          Case{"from the right", -1, -3, 0.1, 0.5, 1, S::hit},
                          Case{"no direction, unknown chance, 0.54", -1, 0, nan, 0.54, -1, S::knockdown},
                          Case{"no direction, unknown chance, 0.55", 1, 0, nan, 0.55, 1, S::hit},
                          Case{"chance above 1", 1, 2, 7, 0.99, -1, S::knockdown},
                          Case{"direction not a number", 1, nan, 0, 0.5, -1, S::hit}}) {
        Scripted r;
        r->setFacing(c.facing);
        r.script({c.draw, 0.5});
        EXPECT_TRUE(r->applyTrashBinHit(c.direction, c.chance)) << c.what;
        EXPECT_EQ(r->facing(), c.facingAfter) << c.what;
        EXPECT_EQ(r->state(), c.state) << c.what;
        // The knockdown opens with its stagger beat and lasts about 1.34 s before idle.
        if (c.state == S::knockdown) {
            EXPECT_EQ(r->knockdownBeat(), RazorKnockdownBeat::stagger);
            EXPECT_NEAR(r.until(S::knockdown, 0.002), 1.34, 0.015) << c.what;
            EXPECT_EQ(r->state(), S::idle);
        }
    }
    // A bin hit during flight is refused before any draw, so only the construction's draw is
    // counted.
    Scripted flying;
    flying->release({0, 50});
    EXPECT_FALSE(flying->applyTrashBinHit(1, 1));
    EXPECT_EQ(*flying.drawCount, 1) << "a refused hit draws nothing";
}

// Under fight control the first draw is checked against 0.5: a draw of 0.49 knocks him down at
// once. Otherwise a second draw is checked against 0.4: 0.39 knocks him down, 0.4 gives a stagger
// hit. Either way he then returns to combat.
TEST(RazorModel, AFightControlledBinHitKnocksDownOnEitherDraw) {
    struct Case {
        std::initializer_list<double> draws;
        S state;
        int drawsTaken;
    };
    for (const Case& c : {Case{{0.49}, S::knockdown, 1}, Case{{0.5, 0.39}, S::knockdown, 2},
                          Case{{0.5, 0.4}, S::hit, 2}}) {
        Scripted r;
        ASSERT_TRUE(r->beginFightControl(RazorCombatPose::handsGuard, 1));
        r.script(c.draws);
        const int before = *r.drawCount;
        EXPECT_TRUE(r->applyTrashBinHit(1, 0.5));
        EXPECT_EQ(r->state(), c.state);
        EXPECT_EQ(*r.drawCount - before, c.drawsTaken);
        EXPECT_EQ(r->facing(), -1);
        if (c.state == S::hit) { EXPECT_EQ(r->hitPose(), RazorHitPose::stagger); }
        r.until(c.state);
        EXPECT_EQ(r->state(), S::combat) << "back to the guard";
    }
}

// Each prop sequence refuses a bottle hit without changing the state, the stem or the draw count,
// and also refuses fight control.
TEST(RazorModel, ABottleHitIsRefusedDuringTheBatonTheBinAndTheSearchAndInterruptsABeer) {
    const std::vector<std::pair<const char*, std::function<bool(RazorModel&)>>> busy{
        {"baton", [](RazorModel& m) { return m.beginPoliceBatonSequence(); }},
        {"trash bin", [](RazorModel& m) { return m.beginTrashBinSequence(); }},
        {"trash search", [](RazorModel& m) { return m.beginTrashSearchSequence(); }},
    };
    for (const auto& [what, begin] : busy) {
        Scripted r;
        ASSERT_TRUE(begin(*r)) << what;
        const S state = r->state();
        r->step(0.05);
        const std::string stem(r->displayedPoseStem());
        const int draws = *r.drawCount;
        EXPECT_FALSE(r->applyBeerBottleHit(-1)) << what;
        EXPECT_EQ(r->state(), state) << what;
        EXPECT_EQ(r->displayedPoseStem(), stem) << what;
        EXPECT_EQ(*r.drawCount, draws) << what;
        EXPECT_FALSE(r->beginFightControl(RazorCombatPose::handsGuard, 1)) << what;
    }
    // A hit during a catch interrupts it: the catch flag clears and the beer beat reads ready.
    Scripted drinking;
    ASSERT_TRUE(drinking->beginBeerBottleCatchSequence(1));
    EXPECT_TRUE(drinking->applyBeerBottleHit(0));
    EXPECT_EQ(drinking->state(), S::hit);
    EXPECT_FALSE(drinking->isBeerCatchSequence());
    EXPECT_EQ(drinking->beerBeat(), RazorBeerBeat::ready);

    // Under fight control a draw of 0 still gives a hurt with no knockdown, and a hit from -1 does
    // not turn him away from the facing he was given.
    Scripted held;
    ASSERT_TRUE(held->beginFightControl(RazorCombatPose::highBlock, 1));
    held.script({0.0});
    EXPECT_TRUE(held->applyBeerBottleHit(-1));
    EXPECT_EQ(held->hitPose(), RazorHitPose::hurt) << "a hurt never knocks down";
    EXPECT_EQ(held->facing(), 1) << "the guard keeps facing Vovad";
}

// The impulse's length decides: {3, 16} is about 16.3 and makes him reel, while {12, 9} is exactly
// 15 and does not. A draw of 0.35 sits at the heavy-impulse chance and does not knock him down,
// but 0.34 does.
TEST(RazorModel, AContactImpulseOf16PointsASecondOrMoreMakesHimReel) {
    struct Case {
        DesktopPoint impulse;
        S state;
    };
    for (const Case& c : {Case{{3, 16}, S::hit}, Case{{12, 9}, S::idle}, Case{{-400, 0}, S::hit}}) {
        Scripted r;
        r.script({0.35, 0.5});  // at the heavy impulse's chance: no knockdown
        r->applyContactImpulse(c.impulse);
        EXPECT_EQ(r->state(), c.state) << c.impulse.x;
        if (c.state == S::hit) { EXPECT_EQ(r->facing(), c.impulse.x < 0 ? -1 : 1); }
    }
    Scripted heavy;
    heavy.script({0.34});
    heavy->applyContactImpulse({380, 0});
    EXPECT_EQ(heavy->state(), S::knockdown);

    // Both a trash search and fight control ignore even a 500 impulse.
    Scripted searching;
    ASSERT_TRUE(searching->beginTrashSearchSequence());
    searching->applyContactImpulse({500, 0});
    EXPECT_EQ(searching->state(), S::trashSearch);
    Scripted held;
    ASSERT_TRUE(held->beginFightControl(RazorCombatPose::ready, 1));
    held->applyContactImpulse({500, 0});
    EXPECT_EQ(held->state(), S::combat);
}

// Every fight call is refused without fight control, and none of them draws. A guard given with
// -0.5 faces him left and holds for 10 s. A kick plays chamber, contact and recovery, then returns
// to the guard.
TEST(RazorModel, FightControlHoldsTheGuardPlaysItsBeatsAndEndsWithAGrab) {
    Scripted r;
    EXPECT_FALSE(r->fightKick());
    EXPECT_FALSE(r->fightKnockdown());
    EXPECT_FALSE(r->fightHit(RazorHitPose::hurt));
    EXPECT_FALSE(r->fightGuard(RazorCombatPose::highBlock));
    EXPECT_EQ(*r.drawCount, 1) << "the construction's draw only";

    ASSERT_TRUE(r->beginFightControl(RazorCombatPose::handsGuard, -0.5));
    EXPECT_EQ(r->facing(), -1);
    for (int i = 0; i < 200; ++i) r->step(0.05);
    EXPECT_EQ(r->state(), S::combat);
    EXPECT_EQ(r->displayedPoseStem(), "razor-combat-guard");
    ASSERT_TRUE(r->fightGuard(RazorCombatPose::highBlock));
    ASSERT_TRUE(r->fightKick());
    std::vector<RazorKickBeat> beats;
    while (r->state() == S::kick) {
        if (beats.empty() || beats.back() != r->kickBeat()) beats.push_back(r->kickBeat());
        r->step(0.01);
    }
    EXPECT_EQ(beats, (std::vector<RazorKickBeat>{RazorKickBeat::chamber, RazorKickBeat::contact,
                                                 RazorKickBeat::recovery}));
    EXPECT_EQ(r->combatPose(), RazorCombatPose::highBlock) << "back to the guard he was given";
    EXPECT_FALSE(r->beginBeerBottleSequence());
    EXPECT_FALSE(r->canBeginWorldObjectInteraction());

    // A grab ends fight control. Stand Still ends it too, leaves him idle and refuses a new start.
    r->grab();
    EXPECT_FALSE(r->isFightControlled());
    Scripted s;
    ASSERT_TRUE(s->beginFightControl(RazorCombatPose::ready, 0));
    s->setStandStillEnabled(true);
    EXPECT_FALSE(s->isFightControlled());
    EXPECT_EQ(s->state(), S::idle);
    EXPECT_FALSE(s->beginFightControl(RazorCombatPose::ready, 0));
}

TEST(RazorModel, PropBeatsRunTheirSequencesAndEndInIdle) {
    struct Case {
        std::function<bool(RazorModel&)> begin;
        S state;
        double seconds;
        const char* firstStem;
    };
    // Each sequence starts at its ready stem and blocks the beer bottle. They run 1.24, 1.28 and
    // 1.6 s and end in idle.
    for (const Case& c : {Case{[](RazorModel& m) { return m.beginPoliceBatonSequence(); }, S::baton, 1.24,
                               "razor-baton-01-ready"},
                          Case{[](RazorModel& m) { return m.beginTrashBinSequence(); }, S::trashBin, 1.28,
                               "razor-trashbin-01-ready"},
                          Case{[](RazorModel& m) { return m.beginTrashSearchSequence(); }, S::trashSearch, 1.6,
                               "razor-trash-01-ready"}}) {
        Scripted r;
        ASSERT_TRUE(c.begin(*r));
        EXPECT_EQ(r->displayedPoseStem(), c.firstStem);
        EXPECT_TRUE(r->isNeonPropSequenceBusy());
        EXPECT_FALSE(r->beginBeerBottleSequence());
        EXPECT_NEAR(r.until(c.state, 0.002), c.seconds, 0.015) << c.firstStem;
        EXPECT_EQ(r->state(), S::idle);
    }
    Scripted r;
    EXPECT_EQ(r->worldObjectResponseCapabilities(),
              (GlimmetWorldObjectCapabilities{GlimmetWorldObjectCapability::improvisedBottle,
                                              GlimmetWorldObjectCapability::improvisedBaton,
                                              GlimmetWorldObjectCapability::improvisedHeavy}));
    // The approach walks at 44 pt/s toward the given side: -44 × 0.05 = -2.2 pt in one step.
    EXPECT_EQ(r->worldObjectApproachSpeed(), 44);
    ASSERT_TRUE(r->beginOrContinueWorldObjectApproach(-1));
    EXPECT_EQ(r->state(), S::walking);
    EXPECT_EQ(r->facing(), -1);
    const DesktopPoint moved = r->step(0.05);
    EXPECT_NEAR(moved.x, -44 * 0.05, 1e-9);
    r->setStandStillEnabled(true);
    EXPECT_FALSE(r->beginTrashBinSequence());
}

// 12 steps of 0.03 s (0.36 s) show walk frame 2. A release with x = -10 faces him left. Landing
// refuses fight control until it ends. A trash search shows its open stem at 0.5 s.
TEST(RazorModel, DisplayedPoseStemFollowsTheState) {
    Scripted r;
    EXPECT_EQ(r->displayedPoseStem(), "razor-idle");
    ASSERT_TRUE(r->beginOrContinueWorldObjectApproach(1));
    for (int i = 0; i < 12; ++i) r->step(0.03);  // 0.36 s: frame 2
    EXPECT_EQ(r->displayedPoseStem(), "razor-walk-02");
    r->grab();
    EXPECT_EQ(r->displayedPoseStem(), "razor-grabbed");
    EXPECT_TRUE(r->isHeld());
    r->release({-10, 0});
    EXPECT_EQ(r->displayedPoseStem(), "razor-flying");
    EXPECT_EQ(r->facing(), -1);
    r->land();
    EXPECT_EQ(r->displayedPoseStem(), "razor-landing");
    EXPECT_FALSE(r->beginFightControl(RazorCombatPose::ready, 1)) << "landing refuses";
    r.until(S::landing, 0.05);
    ASSERT_TRUE(r->beginFightControl(RazorCombatPose::lowBlock, 1));
    EXPECT_EQ(r->displayedPoseStem(), "razor-combat-low-block");
    ASSERT_TRUE(r->fightKnockdown());
    EXPECT_EQ(r->displayedPoseStem(), "razor-knock-01-stagger");
    ASSERT_TRUE(r->fightHit(RazorHitPose::hurt));
    EXPECT_EQ(r->displayedPoseStem(), "razor-hit-hurt");
    r->endFightControl();
    ASSERT_TRUE(r->beginTrashSearchSequence());
    for (int i = 0; i < 10; ++i) r->step(0.05);  // 0.5 s: open
    EXPECT_EQ(r->displayedPoseStem(), "razor-trash-03-open");
}

}  // namespace
}  // namespace glimmets
