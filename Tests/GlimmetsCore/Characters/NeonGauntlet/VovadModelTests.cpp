// Vovad's model with scripted draws: the tuning's sanitising, the idle decision, the combat chain, the
// click, fight control, blows and the baton, props, the step clamp and the stem each state shows.

#include "Characters/NeonGauntlet/VovadModel.h"

#include "NeonGauntletTestValues.h"
#include "ScriptedFighter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace glimmets {
namespace {

using neongauntlettest::nan;
using S = VovadState;

using Scripted = testsupport::ScriptedFighter<VovadModel, VovadTuning>;

// Each argument after the eighth is sanitised on its own: chances are clamped into 0...1 (1.7, 2
// and 7 come back as 1, and -0.5 and -1 as 0), cooldowns and delays below zero become 0, and a nan
// falls back to the value the expectations show for that field.
TEST(VovadTuning, SanitisesWhatFollowsTheBlinkAndKeepsTheRest) {
    const VovadTuning t(nan, 42, 2, 3.2, 0.16, 0.4, 0.02, {2.8, 6.5, 0.14}, nan, 1.7, -3, 1, -1, nan, -0.5, nan,
                        2, nan, nan, nan, 7, -1);
    EXPECT_TRUE(std::isnan(t.gravity));  // the first eight are kept as given
    EXPECT_EQ(t.ambientPoseCooldown, 10);
    EXPECT_EQ(t.ambientPoseChance, 1);
    // The min delay of -3 becomes 0, so the max delay of 1 already lies above it and is kept as
    // given.
    EXPECT_EQ(t.standStillAmbientMinDelay, 0);
    EXPECT_EQ(t.standStillAmbientMaxDelay, 1);
    EXPECT_EQ(t.combatPoseCooldown, 0);
    EXPECT_EQ(t.combatPoseChance, 0.28);
    EXPECT_EQ(t.jabFromCombatChance, 0);
    EXPECT_EQ(t.kickFromCombatChance, 0.28);
    EXPECT_EQ(t.roundhouseFromKickChance, 1);
    EXPECT_EQ(t.lowKickFromKickChance, 0.3);
    EXPECT_EQ(t.blockFromCombatChance, 0.12);
    EXPECT_EQ(t.knockdownImpulseThreshold, 380);
    EXPECT_EQ(t.knockdownFromHeavyImpulseChance, 1);
    EXPECT_EQ(t.fightKnockdownAfterHeavyHitChance, 0);

    // A max delay of 2 under a min delay of 6 is raised to the min rather than swapped with it.
    const VovadTuning raised(-1700, 42, 2, 3.2, 0.16, 0.4, 0.02, {}, 10, 0.45, 6, 2, 10, 0.28, 0.4, 0.28, 0.35, 0.3,
                             0.12, 380, 0.35, 0.4);
    EXPECT_EQ(raised.standStillAmbientMaxDelay, 6);  // never below the shortest wait
    EXPECT_EQ(VovadTuning::standard().standStillAmbientMaxDelay, 9);
}

// The first draw is tested against the ambient chance (0.44 passes, 0.45 fails) and the second
// against the combat chance (0.2 passes, 0.28 falls through to walking); a third draw picks the
// pose. A walk takes the sign of the facing source, and 0 counts as forward.
TEST(VovadModel, TheIdleDecisionFollowsTheDraws) {
    struct Case {
        std::initializer_list<double> draws;
        double walkFacing;
        S expected;
        double facing;
    };
    for (const Case& c : {Case{{0.44, 0.5}, 1, S::ambient, 1}, Case{{0.45, 0.2, 0.5}, 1, S::combat, 1},
                          Case{{0.45, 0.28}, -0.3, S::walking, -1}, Case{{0.45, 0.28}, 0.0, S::walking, 1}}) {
        // Each case builds a new fighter, so the construction's draw is spent before the script is
        // set, and the script feeds only the idle decision.
        Scripted v(c.walkFacing);
        v.script(c.draws);
        // Exactly the idle duration: 40 steps of 0.05 s.
        for (int i = 0; i < 39; ++i) v->step(0.05);
        // 39 steps make 1.95 s, which is still inside the idle, so no decision has been made yet.
        EXPECT_EQ(v->state(), S::idle);
        v->step(0.05);
        EXPECT_EQ(v->state(), c.expected) << *c.draws.begin();
        // facing() reports only -1 or 1: a walk source of -0.3 turns into -1, and 0.0 turns into
        // 1.
        EXPECT_EQ(v->facing(), c.facing);
    }
}

// With idleDuration at 0.016, a single step of 0.016 ends the idle, and the ambient pose then
// starts its 0.01 s cooldown.
TEST(VovadModel, CooldownCountsDownInTheStepThatEndsTheIdle) {
    VovadTuning tuning = VovadTuning::standard();
    tuning.idleDuration = 0.016;
    tuning.ambientPoseCooldown = 0.01;
    Scripted v(1, tuning);
    v.script({0.44, 0.0});
    v->step(0.016);
    ASSERT_EQ(v->state(), S::ambient);
    // The cooldown is read in the same step that began the pose, so the full 0.01 is still left.
    EXPECT_EQ(v->ambientPoseCooldownRemaining(), 0.01);
    v.until(S::ambient, 0.05);
    ASSERT_EQ(v->state(), S::idle);
    // The one idle step takes the cooldown to 0 before the chance is tested.
    v.script({0.44, 0.5});
    // The 0.016 step is longer than the 0.01 left on the cooldown, so the cooldown reaches 0 and
    // the same 0.44 draw passes the ambient chance again.
    v->step(0.016);
    EXPECT_EQ(v->state(), S::ambient);
}

// From combat the draws walk a chain. Under 0.4 gives a jab. Otherwise, under 0.28 gives a kick,
// which turns into a roundhouse under 0.35, into a low kick under 0.3, or else stays a kick.
// Otherwise, under 0.12 gives a block whose pose the next draw picks, and any other draw returns
// to idle.
TEST(VovadModel, CombatEndsInTheAttackTheDrawsPick) {
    struct Case {
        std::initializer_list<double> draws;
        S expected;
    };
    for (const Case& c : {Case{{0.4, 0.27, 0.34}, S::roundhouse}, Case{{0.4, 0.27, 0.35, 0.29}, S::lowKick},
                          Case{{0.4, 0.27, 0.35, 0.3}, S::kick}, Case{{0.4, 0.28, 0.11, 0.5}, S::block},
                          Case{{0.4, 0.28, 0.12}, S::idle}, Case{{0.39}, S::jab}}) {
        // enterCombat spends its own three draws, so each case's script starts with the draws
        // taken when combat ends.
        Scripted v;
        v.enterCombat();
        v.script(c.draws);
        v.until(S::combat, 0.05);
        EXPECT_EQ(v->state(), c.expected) << *c.draws.begin() << " " << c.draws.size();
    }
}

// A click in combat starts a jab with the eyes open instead of a blink. At 0.01 s steps the jab
// ends within one step of 0.5 s.
TEST(VovadModel, AJabLastsHalfASecondAndEndsInIdleOrTheGuard) {
    Scripted v;
    v.enterCombat();
    ASSERT_TRUE(v->beginClickBlink());
    EXPECT_EQ(v->state(), S::jab);
    EXPECT_FALSE(v->eyesClosed());
    EXPECT_NEAR(v.until(S::jab, 0.01), 0.5, 0.011);
    EXPECT_EQ(v->state(), S::idle);

    // Under fight control the same jab returns to combat, not idle, and keeps the guard chosen
    // here.
    ASSERT_TRUE(v->beginFightControl(VovadCombatPose::highGuard, -1));
    ASSERT_TRUE(v->fightJab());
    EXPECT_NEAR(v.until(S::jab, 0.01), 0.5, 0.011);
    EXPECT_EQ(v->state(), S::combat);
    EXPECT_EQ(v->combatPose(), VovadCombatPose::highGuard);
}

// With all-zero draws, the same pose would come up every time if the last one stayed a candidate,
// so any repeat fails the test.
TEST(VovadModel, AmbientAndCombatPosesNeverComeTwiceInARow) {
    Scripted v;
    VovadModel& m = *v;
    std::optional<VovadAmbientPose> lastAmbient;
    std::optional<VovadCombatPose> lastCombat;
    for (int round = 0; round < 12; ++round) {
        v.script({0.0, 0.0});  // every draw picks the first candidate left
        v.until(S::idle, 0.05);
        if (m.state() == S::ambient) {
            if (lastAmbient) { EXPECT_NE(m.ambientPose(), *lastAmbient); }
            lastAmbient = m.ambientPose();
        }
        if (m.state() == S::combat) {
            if (lastCombat) { EXPECT_NE(m.combatPose(), *lastCombat); }
            lastCombat = m.combatPose();
        }
        // With an empty script every draw is 0.99, so no chance passes while the current state
        // runs out.
        v.script({});
        v.until(m.state(), 0.05);
        v.until(m.state(), 0.05);
    }
    // At least one ambient pose must have appeared, so the no-repeat check above really ran for
    // ambient poses.
    EXPECT_TRUE(lastAmbient.has_value());
}

// Draws of 0.45 and then 0.28 fail both the ambient and the combat chance, so the idle ends in a
// walk.
TEST(VovadModel, AClickWhileWalkingBlinksThenWalksOnUnlessStandingStill) {
    for (bool standStill : {false, true}) {
        Scripted v;
        v.script({0.45, 0.28});
        v.until(S::idle, 0.05);
        ASSERT_EQ(v->state(), S::walking);
        ASSERT_TRUE(v->beginClickBlink());
        // The click drops the walk to idle with the eyes closed; the walk is only resumed once the
        // blink ends.
        EXPECT_EQ(v->state(), S::idle);
        EXPECT_TRUE(v->eyesClosed());
        EXPECT_FALSE(v->beginClickBlink());  // one blink at a time
        if (standStill) {
            // Stand Still taken while the blink runs: the walk does not come back.
            v->setStandStillEnabled(true);
        }
        // At 0.15 s the blink is still running; 0.02 s more ends it, so it lasts between 0.15 and
        // 0.17 s.
        for (int i = 0; i < 3; ++i) v->step(0.05);
        EXPECT_TRUE(v->eyesClosed());
        v->step(0.02);
        EXPECT_FALSE(v->eyesClosed());
        EXPECT_EQ(v->state(), standStill ? S::idle : S::walking);
    }
}

// Fight control cannot begin under Stand Still, while grabbed, while flying after a release, while
// landing, or during the beer sequence.
TEST(VovadModel, FightControlIsRefusedWhereItCannotBegin) {
    Scripted stand;
    stand->setStandStillEnabled(true);
    EXPECT_FALSE(stand->beginFightControl(VovadCombatPose::point, 1));

    Scripted grabbed;
    grabbed->grab();
    EXPECT_FALSE(grabbed->beginFightControl(VovadCombatPose::point, 1));
    grabbed->release({0, 0});
    EXPECT_FALSE(grabbed->beginFightControl(VovadCombatPose::point, 1));
    grabbed->land();
    EXPECT_FALSE(grabbed->beginFightControl(VovadCombatPose::point, 1));

    Scripted drinking;
    ASSERT_TRUE(drinking->beginBeerBottleSequence());
    EXPECT_FALSE(drinking->beginFightControl(VovadCombatPose::point, 1));

    // Without fight control every fight command is refused, and none of them takes a draw.
    Scripted free;
    EXPECT_FALSE(free->fightJab());
    EXPECT_FALSE(free->fightKick());
    EXPECT_FALSE(free->fightBlock(VovadBlockPose::low));
    EXPECT_FALSE(free->fightHit(VovadHitPose::light));
    EXPECT_FALSE(free->fightGuard(VovadCombatPose::point));
    EXPECT_EQ(free->state(), S::idle);
    EXPECT_EQ(*free.drawCount, 1);  // the construction's draw only
}

TEST(VovadModel, TheGuardHoldsUntilGrabOrStandStillEndsIt) {
    Scripted v;
    // A facing of -5 is reduced to its sign.
    ASSERT_TRUE(v->beginFightControl(VovadCombatPose::sideStance, -5));
    EXPECT_EQ(v->facing(), -1);
    // 400 steps of 0.05 s make 20 s, and the guard never times out into the idle decision.
    for (int i = 0; i < 400; ++i) v->step(0.05);
    EXPECT_EQ(v->state(), S::combat);
    EXPECT_EQ(v->combatPose(), VovadCombatPose::sideStance);
    EXPECT_FALSE(v->beginClickBlink());

    // A release that carries a velocity leaves control in place; only the grab ends it.
    v->release({300, 0});
    EXPECT_TRUE(v->isFightControlled());  // a release does not end it
    v->grab();
    EXPECT_FALSE(v->isFightControlled());

    Scripted w;
    // A facing of 0 is accepted. Turning Stand Still on ends control and leaves the fighter idle.
    ASSERT_TRUE(w->beginFightControl(VovadCombatPose::point, 0));
    w->setStandStillEnabled(true);
    EXPECT_FALSE(w->isFightControlled());
    EXPECT_EQ(w->state(), S::idle);
}

// A heavy hit knocks the fighter down when the draw is under 0.4 (0.39 does, 0.4 does not). A
// stunned hit knocks down at a draw of 0.1, while a light hit stays a plain hit even at a draw of
// 0.
TEST(VovadModel, AHeavyFightHitKnocksDownBelowTheChance) {
    struct Case {
        VovadHitPose pose;
        double draw;
        S expected;
    };
    for (const Case& c : {Case{VovadHitPose::heavy, 0.39, S::knockdown}, Case{VovadHitPose::heavy, 0.4, S::hit},
                          Case{VovadHitPose::stunned, 0.1, S::knockdown}, Case{VovadHitPose::light, 0.0, S::hit}}) {
        Scripted v;
        ASSERT_TRUE(v->beginFightControl(VovadCombatPose::orthodoxGuard, 1));
        v.script({c.draw});
        EXPECT_TRUE(v->fightHit(c.pose));
        EXPECT_EQ(v->state(), c.expected);
    }
}

// An impulse of 15 along x changes nothing. An impulse of magnitude 16 (here -16) causes a hit. At
// the 380 threshold, a draw under 0.35 knocks the fighter down and 0.35 only hits.
TEST(VovadModel, ContactImpulsesHitKnockDownOrSteerAFlight) {
    struct Case {
        DesktopPoint impulse;
        std::initializer_list<double> draws;
        S expected;
    };
    for (const Case& c : {Case{{15, 0}, {}, S::idle}, Case{{-16, 0}, {0.5}, S::hit},
                          Case{{380, 0}, {0.34, 0.5}, S::knockdown}, Case{{380, 0}, {0.35, 0.5}, S::hit}}) {
        Scripted v;
        v.script(c.draws);
        v->applyContactImpulse(c.impulse);
        EXPECT_EQ(v->state(), c.expected) << c.impulse.x;
        // A reaction turns the fighter toward the sign of the impulse's x.
        if (c.expected != S::idle) { EXPECT_EQ(v->facing(), c.impulse.x < 0 ? -1 : 1); }
    }
    Scripted flying;
    flying->release({0, 100});
    // In flight the velocity afterwards reads exactly the impulse (3, -4).
    flying->applyContactImpulse({3, -4});
    EXPECT_EQ(flying->velocity().x, 3);
    EXPECT_EQ(flying->velocity().y, -4);
    EXPECT_EQ(flying->facing(), 1);  // dx 0 kept the facing

    Scripted held;
    ASSERT_TRUE(held->beginFightControl(VovadCombatPose::point, 1));
    // Fight control ignores even a 500 impulse, which is above the knockdown threshold.
    held->applyContactImpulse({500, 0});
    EXPECT_EQ(held->state(), S::combat);
}

// This case checks the baton's chance argument. A nan chance falls back to the default, and a
// chance of 5 acts as certain, so 0.99 still knocks down. With a chance of 0.2, a draw of 0.9 only
// reels the fighter into a hit facing the given side.
TEST(VovadModel, TheBatonUsesItsChanceAndIsRefusedWhileLanding) {
    Scripted unknown;
    unknown.script({0.44});
    EXPECT_TRUE(unknown->applyPoliceBatonHit(-1, nan));
    EXPECT_EQ(unknown->state(), S::knockdown);  // 0.44 is below the default 0.45

    Scripted sure;
    sure.script({0.99});
    EXPECT_TRUE(sure->applyPoliceBatonHit(1, 5));
    EXPECT_EQ(sure->state(), S::knockdown);

    Scripted reel;
    reel.script({0.9, 0.0});
    EXPECT_TRUE(reel->applyPoliceBatonHit(-1, 0.2));
    EXPECT_EQ(reel->state(), S::hit);
    EXPECT_EQ(reel->facing(), -1);

    Scripted landing;
    landing->release({0, 0});
    landing->land();
    // A landing refuses the baton and stays in its own state.
    EXPECT_FALSE(landing->applyPoliceBatonHit(1, 1));
    EXPECT_EQ(landing->state(), S::landing);
}

TEST(VovadModel, StepsAreClampedAndEmptyStepsChangeNothing) {
    Scripted v;
    v->release({0, 0});
    // The 0.2 s step is clamped to 0.05 s. Under the gravity of -1700 this expects, the fall is
    // -1700 × 0.05 × 0.05 = -4.25 and the velocity becomes -85.
    const DesktopPoint moved = v->step(0.2);
    EXPECT_NEAR(moved.y, -1700 * 0.05 * 0.05, 1e-9);
    EXPECT_NEAR(v->velocity().y, -1700 * 0.05, 1e-9);
    // Zero, negative and nan steps move nothing and leave the velocity at -85.
    for (double dt : {0.0, -1.0, nan}) {
        const DesktopPoint none = v->step(dt);
        EXPECT_EQ(none.x, 0);
        EXPECT_EQ(none.y, 0);
        EXPECT_NEAR(v->velocity().y, -1700 * 0.05, 1e-9);
    }
}

// The trash bin beat lasts about 1.28 s and blocks other prop beats while it runs; the baton beat
// lasts about 1.0 s. Under Stand Still both the beer beat and a world-object approach are refused.
TEST(VovadModel, PropBeatsRunTheirSequencesAndEndInIdle) {
    Scripted v;
    ASSERT_TRUE(v->beginTrashBinSequence());
    EXPECT_EQ(v->displayedPoseStem(), "vovad-trashbin-01-ready");
    EXPECT_FALSE(v->beginBeerBottleSequence());
    EXPECT_NEAR(v.until(S::trashBin, 0.01), 1.28, 0.07);
    EXPECT_EQ(v->state(), S::idle);
    ASSERT_TRUE(v->beginPoliceBatonSequence());
    EXPECT_NEAR(v.until(S::baton, 0.01), 1.0, 0.06);
    v->setStandStillEnabled(true);
    EXPECT_FALSE(v->beginBeerBottleSequence());
    EXPECT_FALSE(v->beginOrContinueWorldObjectApproach(1));
}

TEST(VovadModel, DisplayedPoseStemFollowsTheState) {
    Scripted v;
    EXPECT_EQ(v->displayedPoseStem(), "vovad-idle");
    ASSERT_TRUE(v->beginClickBlink());
    EXPECT_EQ(v->displayedPoseStem(), "vovad-idle-blink");
    // The state stays idle through the blink, so the wait is capped at 0.2 s, which is past the
    // blink's end.
    v.until(S::idle, 0.05, 0.2);
    ASSERT_TRUE(v->beginOrContinueWorldObjectApproach(-1));
    EXPECT_EQ(v->displayedPoseStem(), "vovad-walk-00");
    // Six frames wrap at 0.96 s, so each frame takes 0.16 s, and 0.36 s lands in frame 2 (0.36 /
    // 0.16 = 2.25).
    for (int i = 0; i < 12; ++i) v->step(0.03);  // 0.36 s: frame 2
    EXPECT_EQ(v->walkFrame(), 2);
    EXPECT_EQ(v->displayedPoseStem(), "vovad-walk-02");
    v->grab();
    EXPECT_EQ(v->displayedPoseStem(), "vovad-grabbed");
    v->release({10, 0});
    EXPECT_EQ(v->displayedPoseStem(), "vovad-flying");
    v->land();
    EXPECT_EQ(v->displayedPoseStem(), "vovad-landing");
    ASSERT_TRUE(v->beginFightControl(VovadCombatPose::point, 1) == false);  // landing refuses
    // Once the landing has been waited out, fight control can begin.
    v.until(S::landing, 0.05);
    ASSERT_TRUE(v->beginFightControl(VovadCombatPose::point, 1));
    EXPECT_EQ(v->displayedPoseStem(), "vovad-combat-point");
    // While controlled, a roundhouse shows the cross-knee kick stem, and a block or a knockdown
    // can follow it directly.
    ASSERT_TRUE(v->fightRoundhouse());
    EXPECT_EQ(v->displayedPoseStem(), "vovad-kick-cross-knee");
    ASSERT_TRUE(v->fightBlock(VovadBlockPose::mid));
    EXPECT_EQ(v->displayedPoseStem(), "vovad-block-mid");
    ASSERT_TRUE(v->fightKnockdown());
    EXPECT_EQ(v->displayedPoseStem(), "vovad-knockdown-01-stagger");
    // Ending control frees the fighter for the beer beat.
    v->endFightControl();
    ASSERT_TRUE(v->beginBeerBottleSequence());
    EXPECT_EQ(v->displayedPoseStem(), "vovad-beer-01-pickup");
}

TEST(VovadModel, WalkFrameWrapsAfterSixFrames) {
    Scripted v;
    ASSERT_TRUE(v->beginOrContinueWorldObjectApproach(1));
    // 24 steps of 0.04 s make exactly six frames of 0.16 s, so the walk is back at frame 0 and
    // still asks for ground motion.
    for (int i = 0; i < 24; ++i) v->step(0.04);  // 0.96 s
    EXPECT_EQ(v->walkFrame(), 0);
    EXPECT_TRUE(v->wantsGroundMotion());
}

}  // namespace
}  // namespace glimmets
