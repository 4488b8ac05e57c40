/*
 * Checks the Zuva model and its glimmify helper. The model idles, walks a stretch, idles again and
 * turns smug on a click. When a shot is offered it either fires, or on a roll of 0.4 or more only
 * takes the 8-s cooldown. A shot reports its impact once and then cools down, and a grab or knock
 * mid-shot drops it. The helpers drive the model in 1/100-s steps: run sums the displacement over
 * a span, and secondsToImpact watches for the single impact report. The ZuvaGlimmifier tests cover
 * its static rules: frame stems, playlists, the connecting beam, the roll for each shot kind and
 * the balloon geometry.
 */
#include "Characters/Zuva/ZuvaGlimmifier.h"
#include "Characters/Zuva/ZuvaModel.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace glimmets;

namespace {

using S = ZuvaState;

// Every test starts from the catalogue tuning, facing right unless told otherwise.
ZuvaModel zuva(double facing = 1) { return ZuvaModel(ZuvaTuning::catalogue(), facing); }

// Steps of 1/100 s for `seconds`; the summed displacement.
DesktopPoint run(ZuvaModel& model, double seconds) {
    DesktopPoint moved;
    // The step count is rounded, so 1.49 s is exactly 149 steps.
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 100)); i < n; ++i) moved += model.step(0.01);
    return moved;
}

// Seconds of 1/100 s steps until the impact is reported; -1 when the shot ends without one.
double secondsToImpact(ZuvaModel& model) {
    // At most 2 s of steps; returns the time of the first impact report, or -1 as soon as the
    // model leaves glimmifying.
    for (int i = 1; i <= 200; ++i) {
        model.step(0.01);
        if (model.consumeGlimmifyImpact()) return i / 100.0;
        if (model.state() != S::glimmifying) return -1;
    }
    return -1;
}

TEST(ZuvaModel, TheTuningKeepsAWalkFrameOfAtLeastOneHundredthOfASecond) {
    // The seventh argument is the walk frame duration, and 0 is raised to 0.01.
    EXPECT_EQ(ZuvaTuning(-1700, 40, 1.5, 3.2, 0.28, 0.02, 0, 0.85).walkFrameDuration, 0.01);
    EXPECT_EQ(ZuvaTuning::catalogue().walkFrameDuration, 0.055);
    // Without a facing, the random draw picks it: 0.49 gives left and 0.5 gives right.
    EXPECT_EQ(ZuvaModel(ZuvaTuning::catalogue(), std::nullopt, [] { return 0.49; }).facing(), -1);
    EXPECT_EQ(ZuvaModel(ZuvaTuning::catalogue(), std::nullopt, [] { return 0.5; }).facing(), 1);
}

TEST(ZuvaModel, IdlesWalksItsStretchAndIdlesAgain) {
    ZuvaModel model = zuva(-1);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::idle);
    // Still idle at 1.49 s and walking by 1.51 s.
    run(model, 1.49);
    EXPECT_EQ(model.state(), S::idle);
    run(model, 0.02);
    ASSERT_EQ(model.state(), S::walking);
    EXPECT_TRUE(model.wantsGroundMotion());
    const DesktopPoint moved = run(model, 1);
    // Facing left, one second of walking covers -40 pt.
    EXPECT_NEAR(moved.x, -40, 1e-6);
    // After about a second of walking, floor(1 / 0.055) = 18 frames have passed in a cycle of 21;
    // the 1e-9 keeps rounding from lowering the floor.
    EXPECT_EQ(model.walkFrame(), static_cast<int>(std::floor(1 / 0.055 + 1e-9)) % 21);
    // Within 2.25 more seconds the walk ends, and the idle frame is 0.
    run(model, 2.25);
    EXPECT_EQ(model.state(), S::idle);
    EXPECT_EQ(model.walkFrame(), 0);
}

TEST(ZuvaModel, AClickMakesItSmugThenItWalksOn) {
    ZuvaModel model = zuva();
    run(model, 1.6);
    ASSERT_EQ(model.state(), S::walking);
    // The smug stops the walk, keeps the activity active and blocks a glimmify.
    ASSERT_TRUE(model.beginClickSmug());
    EXPECT_EQ(model.state(), S::idle);
    EXPECT_TRUE(model.isSmug());
    EXPECT_FALSE(model.wantsGroundMotion());
    EXPECT_FALSE(model.canBeginGlimmify());
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    EXPECT_FALSE(model.beginClickSmug()) << "smug already";
    // For 0.84 s the smug holds the model still; by 0.86 s it is over and the walk resumes.
    EXPECT_EQ(run(model, 0.84).x, 0);
    EXPECT_TRUE(model.isSmug());
    run(model, 0.02);
    EXPECT_FALSE(model.isSmug());
    EXPECT_EQ(model.state(), S::walking);
}

TEST(ZuvaModel, AClickIsRefusedWhileBusy) {
    ZuvaModel landing = zuva();
    // A release with zero velocity followed by land() puts this one in the landing state.
    landing.release({});
    landing.land();
    ZuvaModel flying = zuva();
    flying.release({10, 10});
    ZuvaModel grabbed = zuva();
    grabbed.grab();
    ZuvaModel firing = zuva();
    // A roll of 0 fires the shot at once.
    ASSERT_TRUE(firing.beginGlimmify(1, false, 0));
    ZuvaModel smug = zuva();
    ASSERT_TRUE(smug.beginClickSmug());
    for (ZuvaModel* model : {&landing, &flying, &grabbed, &firing, &smug}) {
        EXPECT_FALSE(model->reactToClick()) << static_cast<int>(model->state());
    }
}

TEST(ZuvaModel, AnOpportunityIsTakenBelowFortyPercentElseItCostsTheCooldown) {
    ZuvaModel declined = zuva(1);
    // A roll of 0.4 declines: no turn, still idle, and the full 8-s cooldown starts, so the next
    // offer is refused even with roll 0.
    EXPECT_FALSE(declined.beginGlimmify(-5, false, 0.4));
    EXPECT_EQ(declined.state(), S::idle);
    EXPECT_EQ(declined.facing(), 1);
    EXPECT_EQ(declined.cooldownRemaining(), 8);
    EXPECT_FALSE(declined.canBeginGlimmify());
    EXPECT_FALSE(declined.beginGlimmify(-5, false, 0)) << "cooling down";

    ZuvaModel fired = zuva(1);
    // A roll of 0.39 fires and turns toward the negative target direction.
    ASSERT_TRUE(fired.beginGlimmify(-5, false, 0.39));
    EXPECT_EQ(fired.state(), S::glimmifying);
    EXPECT_EQ(fired.facing(), -1);
    EXPECT_EQ(fired.glimmifyFrame(), 0);
    EXPECT_FALSE(fired.consumeGlimmifyImpact());
    EXPECT_EQ(fired.simulationActivityClass(), GlimmetActivityClass::realtime);
}

TEST(ZuvaModel, TheShotHitsOnceAtItsImpactFrameAndThenCoolsDown) {
    struct Case {
        bool reducedMotion;
        double impact;
        double length;
    };
    // Both playlists show a frame every 0.12 s: the full eight frames last 0.96 s and reach frame
    // 5 at 0.6 s, and the reduced 0, 5, 7 lasts 0.36 s and reaches frame 5 at 0.12 s.
    for (const Case c : {Case{false, 0.6, 0.96}, Case{true, 0.12, 0.36}}) {
        ZuvaModel model = zuva();
        ASSERT_TRUE(model.beginGlimmify(1, c.reducedMotion, 0));
        EXPECT_NEAR(secondsToImpact(model), c.impact, 0.011) << c.reducedMotion;
        EXPECT_EQ(model.glimmifyFrame(), 5);
        EXPECT_FALSE(model.consumeGlimmifyImpact()) << "once";
        // The cooldown does not run during the shot.
        run(model, c.length - c.impact - 0.02);
        // Two hundredths before the end, the last frame, 7, is showing.
        EXPECT_EQ(model.state(), S::glimmifying);
        EXPECT_EQ(model.glimmifyFrame(), 7);
        run(model, 0.04);
        EXPECT_EQ(model.state(), S::idle);
        // The cooldown starts only when the shot ends, so about 8 s remain.
        EXPECT_NEAR(model.cooldownRemaining(), 8, 0.03);
        EXPECT_FALSE(model.canBeginGlimmify());
        // 7.95 s is short of 8; a further 0.1 s brings the cooldown to exactly 0, not below.
        run(model, 7.95);
        EXPECT_FALSE(model.canBeginGlimmify()) << "walking on, still cooling down";
        run(model, 0.1);
        EXPECT_EQ(model.cooldownRemaining(), 0);
    }
}

TEST(ZuvaModel, AGrabMidShotDropsItWithTheCooldownAGrabAtRestDoesNot) {
    ZuvaModel model = zuva();
    ASSERT_TRUE(model.beginGlimmify(1, false, 0));
    // 0.59 s is one hundredth before the full shot's impact, so the grab drops the shot before it
    // hits.
    run(model, 0.59);
    model.grab();
    EXPECT_EQ(model.state(), S::grabbed);
    EXPECT_TRUE(model.glimmifyPlaylist().empty());
    EXPECT_EQ(model.glimmifyFrame(), 0);
    // The dropped shot still costs the full cooldown, and no impact comes later.
    EXPECT_EQ(model.cooldownRemaining(), 8);
    run(model, 0.1);
    EXPECT_FALSE(model.consumeGlimmifyImpact());

    ZuvaModel resting = zuva();
    resting.grab();
    // A grab with no shot running starts no cooldown.
    EXPECT_EQ(resting.cooldownRemaining(), 0);

    // An impulse lifts a firing Zuva; it lands with the shot dropped.
    ZuvaModel pushed = zuva();
    ASSERT_TRUE(pushed.beginGlimmify(1, false, 0));
    // An upward impulse of 110 lifts the firing Zuva into flight.
    pushed.applyContactImpulse({0, 110});
    EXPECT_EQ(pushed.state(), S::flying);
    pushed.land();
    EXPECT_EQ(pushed.cooldownRemaining(), 8);
    EXPECT_FALSE(pushed.consumeGlimmifyImpact());
}

TEST(ZuvaModel, FliesUnderGravityAndLands) {
    ZuvaModel model = zuva(1);
    model.release({-100, 0});
    EXPECT_EQ(model.facing(), -1);
    EXPECT_TRUE(model.isAirborne());
    EXPECT_FALSE(model.presentation().landing);
    const DesktopPoint moved = model.step(0.05);
    // Gravity changes the velocity first: 0 − 1700 × 0.05 = -85 pt/s, so the move is -85 × 0.05 =
    // -4.25 pt.
    EXPECT_NEAR(model.velocity().y, -85, 1e-9);
    EXPECT_NEAR(moved.y, -85 * 0.05, 1e-9);
    EXPECT_LT(moved.x, 0);
    // In flight, a side turns the facing.
    model.hitHorizontalBoundary();
    EXPECT_EQ(model.facing(), 1);
    model.land();
    EXPECT_EQ(model.state(), S::landing);
    EXPECT_TRUE(model.presentation().landing);
    // The landing pose lasts less than 0.3 s.
    run(model, 0.3);
    EXPECT_EQ(model.state(), S::idle);
    // Idle right after the landing, a 0.5-s step does not move it.
    EXPECT_EQ(model.step(0.5).x, 0);
}

TEST(ZuvaModel, StandStillStopsTheWalkAndHoldsTheWalkAfterSmug) {
    ZuvaModel model = zuva();
    run(model, 1.6);
    ASSERT_TRUE(model.beginClickSmug());
    // Stand-still turned on during the smug keeps the model idle after the smug ends, with no
    // walk.
    model.setStandStillEnabled(true);
    run(model, 1);
    EXPECT_EQ(model.state(), S::idle);
    EXPECT_FALSE(model.wantsGroundMotion());
    run(model, 3);
    EXPECT_EQ(model.state(), S::idle);
}

TEST(ZuvaGlimmifier, RulesOfTheGag) {
    // Stems clamp the frame to 0 through 7 and pad it to two digits.
    EXPECT_EQ(ZuvaGlimmifier::stem(0), "zuva-ray-00");
    EXPECT_EQ(ZuvaGlimmifier::stem(7), "zuva-ray-07");
    EXPECT_EQ(ZuvaGlimmifier::stem(9), "zuva-ray-07");
    EXPECT_EQ(ZuvaGlimmifier::stem(-1), "zuva-ray-00");
    // The reduced playlist keeps three frames and the full one has eight.
    EXPECT_EQ(ZuvaGlimmifier::playlist(true), (std::vector<int>{0, 5, 7}));
    EXPECT_EQ(ZuvaGlimmifier::playlist(false).size(), 8u);
    for (int frame = 0; frame < 8; ++frame) {
        // Only frames 5 and 6 show the connecting beam.
        EXPECT_EQ(ZuvaGlimmifier::showsConnectingBeam(frame), frame == 5 || frame == 6) << frame;
    }
    using Shot = ZuvaGlimmifier::Shot;
    // Rolls below 0.5 give the top hat, rolls from 0.5 to below 0.67 the misfire, and rolls from
    // 0.67 the balloon lift.
    const std::pair<double, Shot> shots[] = {{0, Shot::topHat},        {0.499, Shot::topHat},
                                             {0.5, Shot::misfire},     {0.669, Shot::misfire},
                                             {0.67, Shot::balloonLift}, {0.999, Shot::balloonLift}};
    for (const auto& [roll, shot] : shots) EXPECT_EQ(ZuvaGlimmifier::resolveShot(roll), shot) << roll;
}

TEST(ZuvaGlimmifier, BalloonsFloatAboveTheCarrierAndClimbToTheCeiling) {
    // For a 104 × 80 carrier the balloon frame is 85.333 wide and centred on it: (104 − 85.333) /
    // 2 = 9.333.
    const DesktopRect frame = ZuvaGlimmifier::balloonFrame({0, 0, 104, 80});
    EXPECT_NEAR(frame.x, 9.333333, 1e-5);
    EXPECT_NEAR(frame.y, 39.65, 1e-9);
    EXPECT_NEAR(frame.width, 85.333333, 1e-5);
    EXPECT_EQ(frame.height, 128);
    // Below the ceiling the climb moves 110 up; from 798, 2 pt under 800, it reports the ceiling
    // and its vertical value turns to -40.
    EXPECT_EQ(ZuvaGlimmifier::balloonClimb(700, 800), (ZuvaGlimmifier::BalloonClimb{{0, 110}, false}));
    EXPECT_EQ(ZuvaGlimmifier::balloonClimb(797.9, 800), (ZuvaGlimmifier::BalloonClimb{{0, 110}, false}));
    EXPECT_EQ(ZuvaGlimmifier::balloonClimb(798, 800), (ZuvaGlimmifier::BalloonClimb{{0, -40}, true}));
}

}  // namespace
