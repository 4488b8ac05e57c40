/*
 * Tests drive a BiscuitModel with fixed time steps and check its state, frame indices, returned
 * motion and timings against the standard tuning. The helpers build a model whose walk facing
 * comes from a lambda and whose ambient blink is pushed far away. They can also step until a state
 * is left, run for a set time, or bring a fresh model to its first walk. Each test covers one
 * behaviour: the idle, snoot, idle, walk cycle; walk speed and frames; click faints; the
 * clip-start hold; the bale hop's phases; prop approach; drops and flight; and steps with no time.
 */
#include "Characters/SillyBillies/BiscuitModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace glimmets;

namespace {

// Tolerances of 1.5 * tick elsewhere allow a measured span to overshoot by one step, because
// timeIn only counts whole ticks.
constexpr double tick = 0.01;

// Biscuit with walks scripted to face `facing` and a blink that never closes the eyes.
BiscuitModel makeBiscuit(double facing = 1, BiscuitTuning tuning = BiscuitTuning::standard()) {
    // Both leading blink values are 1e9 seconds, far beyond any test's span, so no blink ever
    // closes the eyes.
    tuning.ambientBlink = {1e9, 1e9, 0.2};
    // The lambda captures `facing` by value and supplies it whenever the model scripts a walk.
    return BiscuitModel(tuning, [facing] { return facing; });
}

// Steps of `tick` until the state differs from `state` (at most `limit` seconds); the time it took.
double timeIn(BiscuitModel& model, BiscuitState state, double limit = 30) {
    double elapsed = 0;
    // The result is a whole number of ticks, so it can exceed the true duration by up to one tick.
    // If the state never changes, it stops near `limit`.
    while (model.state() == state && elapsed < limit) {
        model.step(tick);
        elapsed += tick;
    }
    return elapsed;
}

void run(BiscuitModel& model, double seconds, double dt = tick) {
    // The step count is seconds / dt rounded to the nearest integer, so run(model, 0.5) takes 50
    // steps of 0.01. Rounding keeps a float quotient such as 29.9999 from losing a step.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) model.step(dt);
}

BiscuitModel walking(double facing = 1) {
    BiscuitTuning tuning = BiscuitTuning::standard();
    // Both snoot waits are set to 1e9, so no snoot comes first and leaving idle lands the model in
    // its first walk.
    tuning.firstSnootInterval = tuning.snootInterval = 1e9;
    BiscuitModel model = makeBiscuit(facing, tuning);
    timeIn(model, BiscuitState::idle);
    return model;
}

// The standard tuning has 15 faint frames that sum to 2.33 s, with frame 12 held 1.05 s. It has 11
// snoot frames that sum to 1.1 s, a walk speed of 28, a 0.38 s landing and the species ID.
TEST(BiscuitModel, DefaultTuningIsTheCataloguesGoat) {
    const BiscuitTuning tuning = BiscuitTuning::standard();
    double faint = 0;
    for (double d : tuning.faintDurations()) faint += d;
    double snoot = 0;
    for (double d : tuning.snootDurations()) snoot += d;
    EXPECT_EQ(tuning.faintDurations().size(), 15u);
    EXPECT_NEAR(faint, 2.33, 1e-9);
    EXPECT_DOUBLE_EQ(tuning.faintDurations()[12], 1.05);
    EXPECT_EQ(tuning.snootDurations().size(), 11u);
    EXPECT_NEAR(snoot, 1.1, 1e-9);
    EXPECT_EQ(tuning.walkSpeed, 28);
    EXPECT_EQ(tuning.landingDuration, 0.38);
    EXPECT_EQ(BiscuitModel::speciesID, "sb-biscuit");
}

TEST(BiscuitModel, FirstSnootComesAfterOnePointTwoSecondsAndAFullIdleFollowsBeforeTheWalk) {
    BiscuitModel model = makeBiscuit();
    // The first snoot follows 1.2 s of idle.
    EXPECT_NEAR(timeIn(model, BiscuitState::idle), 1.2, 1.5 * tick);
    ASSERT_EQ(model.state(), BiscuitState::snooting);

    std::vector<int> frames;
    double snooting = 0;
    while (model.state() == BiscuitState::snooting && snooting < 5) {
        // Each distinct frame is recorded as it appears, so the check below proves the frames run
        // 0 to 10 with no skip or repeat.
        if (frames.empty() || frames.back() != model.snootFrame()) frames.push_back(model.snootFrame());
        // A snoot never moves the model.
        EXPECT_EQ(model.step(tick), DesktopPoint{});
        snooting += tick;
    }
    EXPECT_NEAR(snooting, 1.1, 1.5 * tick);
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    ASSERT_EQ(model.state(), BiscuitState::idle);
    // After the snoot, a full 2.2 s idle passes before the walk begins.
    EXPECT_NEAR(timeIn(model, BiscuitState::idle), 2.2, 1.5 * tick);
    EXPECT_EQ(model.state(), BiscuitState::walking);
}

TEST(BiscuitModel, WalksTwentyEightPointsASecondForTwoPointFourSecondsOnSevenFrames) {
    // The sign of each step's x follows the facing that the lambda scripted.
    for (double facing : {1.0, -1.0}) {
        BiscuitModel model = walking(facing);
        ASSERT_EQ(model.state(), BiscuitState::walking);
        EXPECT_EQ(model.facing(), facing);
        double moved = 0, elapsed = 0;
        int maxFrame = 0;
        while (model.state() == BiscuitState::walking && elapsed < 10) {
            const DesktopPoint step = model.step(0.02);
            elapsed += 0.02;
            moved += step.x;
            EXPECT_EQ(step.y, 0);
            if (model.state() == BiscuitState::walking) {
                // The walk frame is floor(elapsed / 0.08) mod 7. For example, 0.5 s gives 6.25, so
                // frame 6, and 0.6 s gives 7.5, so frame 7 mod 7 = 0.
                EXPECT_EQ(model.walkFrame(), static_cast<int>(elapsed / 0.08) % 7) << elapsed;
                maxFrame = std::max(maxFrame, model.walkFrame());
            }
        }
        EXPECT_NEAR(elapsed, 2.4, 0.03);
        // The step in which the walk ends moves nothing.
        EXPECT_NEAR(moved, facing * 28 * (elapsed - 0.02), 1e-6);
        EXPECT_EQ(maxFrame, 6);
    }
}

TEST(BiscuitModel, AFaintCutsAWalkForTwoPointThreeThreeSecondsAndWalksOnUnlessStandStillCameOn) {
    // The second pass turns stand-still on partway through the faint.
    for (bool standStillMeanwhile : {false, true}) {
        BiscuitModel model = walking(-1);
        run(model, 0.5);
        // A click can start a faint 0.5 s into a walk.
        ASSERT_TRUE(model.beginClickFaint());
        ASSERT_EQ(model.state(), BiscuitState::fainting);
        double elapsed = 0, frameTwelve = 0;
        while (model.state() == BiscuitState::fainting && elapsed < 10) {
            // Stand-still is enabled once, at the first step that is at least 1.0 s into the
            // faint.
            if (standStillMeanwhile && elapsed >= 1.0 && !model.isStandStillEnabled()) model.setStandStillEnabled(true);
            EXPECT_EQ(model.step(tick), DesktopPoint{});
            elapsed += tick;
            // This sums the time spent on frame 12, which the tuning holds for 1.05 s.
            if (model.state() == BiscuitState::fainting && model.faintFrame() == 12) frameTwelve += tick;
        }
        EXPECT_NEAR(elapsed, 2.33, 1.5 * tick);
        EXPECT_NEAR(frameTwelve, 1.05, 1.5 * tick);
        if (standStillMeanwhile) {
            EXPECT_EQ(model.state(), BiscuitState::idle);
        } else {
            EXPECT_EQ(model.state(), BiscuitState::walking);
            EXPECT_EQ(model.facing(), -1);
            // Once the faint ends, the walk restarts from the beginning and lasts its full 2.4 s,
            // not the remainder of the walk the faint cut.
            EXPECT_NEAR(timeIn(model, BiscuitState::walking), 2.4, 1.5 * tick) << "a whole new walk";
        }
    }
}

TEST(BiscuitModel, AClickFaintsFromIdleWalkSnootAndBaleButNotWhileHeldFlyingLandingOrFainting) {
    // Each case has a label, a function that puts a fresh model into one state, and whether a
    // click should start a faint from that state.
    struct Case {
        const char* name;
        void (*prepare)(BiscuitModel&);
        bool faints;
    };
    // "Flying" is a grab followed by a release with velocity. "Landing" adds land() after a
    // release with no velocity. "Fainting" is 0.3 s into a click faint.
    const Case cases[] = {
        {"idle", [](BiscuitModel&) {}, true},
        {"walking", [](BiscuitModel& m) { m = walking(); }, true},
        {"snooting", [](BiscuitModel& m) { timeIn(m, BiscuitState::idle); }, true},
        {"baling", [](BiscuitModel& m) { m.beginBaleHop(); }, true},
        {"grabbed", [](BiscuitModel& m) { m.grab(); }, false},
        {"flying", [](BiscuitModel& m) { m.grab(), m.release({10, 10}); }, false},
        {"landing", [](BiscuitModel& m) { m.grab(), m.release({}), m.land(); }, false},
        {"fainting", [](BiscuitModel& m) { m.beginClickFaint(), run(m, 0.3); }, false},
    };
    for (const Case& c : cases) {
        BiscuitModel model = makeBiscuit();
        c.prepare(model);
        const BiscuitState before = model.state();
        // The faint frame is saved first so a refused click can be shown to leave it untouched.
        const int frame = model.faintFrame();
        EXPECT_EQ(model.beginClickFaint(), c.faints) << c.name;
        EXPECT_EQ(model.state(), c.faints ? BiscuitState::fainting : before) << c.name;
        if (!c.faints) {
            EXPECT_EQ(model.faintFrame(), frame) << c.name;
        }
    }
}

// Setting the hold rewinds the current clip to frame 0 and then freezes both motion and state.
TEST(BiscuitModel, HoldingTheClipStartRewindsOnlyWhenTheHoldBeginsAndKeepsFrameZeroWithoutMotion) {
    BiscuitModel model = walking();
    run(model, 0.5);
    ASSERT_GT(model.walkFrame(), 0);
    // The rewind happens only when the hold goes from off to on.
    model.setClipStartHeld(true);
    EXPECT_EQ(model.walkFrame(), 0);
    // Twenty steps of 0.05 hold the model for 1 s. It stays walking, on frame 0 and without
    // motion.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(model.step(0.05), DesktopPoint{});
        EXPECT_EQ(model.walkFrame(), 0);
    }
    EXPECT_EQ(model.state(), BiscuitState::walking);
    model.setClipStartHeld(false);
    run(model, 0.5);
    const int frame = model.walkFrame();
    model.setClipStartHeld(false);  // released again: nothing rewinds
    EXPECT_EQ(model.walkFrame(), frame);
    // The 0.5 s after release plus the rest of the walk add up to 2.4 s, so the hold also
    // restarted the walk's timing. The held second did not count.
    EXPECT_NEAR(0.5 + timeIn(model, BiscuitState::walking), 2.4, 1.5 * tick) << "the walk ran from its start";

    // A faint under a hold stays on frame 0; holding an already held gate rewinds nothing.
    BiscuitModel fainting = makeBiscuit();
    fainting.beginClickFaint();
    run(fainting, 0.3);
    ASSERT_GT(fainting.faintFrame(), 0);
    fainting.setClipStartHeld(true);
    EXPECT_EQ(fainting.faintFrame(), 0);
    // The faint is held for 3 s, longer than its 2.33 s total, yet it stays on frame 0 and does
    // not end.
    run(fainting, 3.0);
    EXPECT_EQ(fainting.state(), BiscuitState::fainting);
    EXPECT_EQ(fainting.faintFrame(), 0);
    fainting.setClipStartHeld(false);
    run(fainting, 0.3);
    const int faintFrame = fainting.faintFrame();
    ASSERT_GT(faintFrame, 0);
    fainting.setClipStartHeld(true);
    // A second call while the hold is already on is a no-op, so the clip is still rewound exactly
    // once.
    fainting.setClipStartHeld(true);
    EXPECT_EQ(fainting.faintFrame(), 0);
    fainting.setClipStartHeld(false);
    run(fainting, 0.3);
    // Releasing an already released hold leaves the running faint frame as it is.
    fainting.setClipStartHeld(false);
    EXPECT_GT(fainting.faintFrame(), 0);

    // A snoot is never held.
    BiscuitModel snooting = makeBiscuit();
    timeIn(snooting, BiscuitState::idle);
    snooting.setClipStartHeld(true);
    run(snooting, 0.35);
    // After 0.35 s the snoot has reached frame 3, just as it would with no hold set.
    EXPECT_EQ(snooting.snootFrame(), 3);
}

TEST(BiscuitModel, TheBaleHopRunsItsFourPhasesOneChangeAtMostPerStep) {
    BiscuitModel model = makeBiscuit();
    ASSERT_TRUE(model.canBeginBaleHop());
    ASSERT_TRUE(model.beginBaleHop());
    EXPECT_EQ(model.state(), BiscuitState::baling);
    EXPECT_EQ(model.simulationActivityClass(), GlimmetActivityClass::active);
    // The list of recorded phases starts with prep at time 0. Each change is then appended with
    // the time it happened.
    std::vector<std::pair<BiscuitBalePhase, double>> phases{{BiscuitBalePhase::prep, 0}};
    double elapsed = 0;
    while (model.state() == BiscuitState::baling && elapsed < 10) {
        const BiscuitBalePhase before = model.balePhase();
        EXPECT_EQ(model.step(0.05), DesktopPoint{});
        elapsed += 0.05;
        // The loop stops before reading the phase once the hop is over, because the ended hop
        // reports prep again.
        if (model.state() != BiscuitState::baling) break;
        // Comparing the phase indices shows that no step skips a phase.
        EXPECT_LE(static_cast<int>(model.balePhase()) - static_cast<int>(before), 1);
        if (model.balePhase() != before) phases.emplace_back(model.balePhase(), elapsed);
    }
    ASSERT_EQ(phases.size(), 4u);
    EXPECT_EQ(phases[1].first, BiscuitBalePhase::airborne);
    EXPECT_EQ(phases[3].first, BiscuitBalePhase::descend);
    // The phase changes fall at 0.28, 0.68, 2.08 and 2.48 s. This gives prep 0.28 s, airborne 0.4
    // s, perch 1.4 s and descend 0.4 s, each within one 0.05 step.
    EXPECT_NEAR(phases[1].second, 0.28, 0.05);
    EXPECT_NEAR(phases[2].second, 0.68, 0.05);
    EXPECT_NEAR(phases[3].second, 2.08, 0.05);
    EXPECT_NEAR(elapsed, 2.48, 0.05);
    EXPECT_EQ(model.state(), BiscuitState::idle);
    EXPECT_EQ(model.balePhase(), BiscuitBalePhase::prep);

    // A phase shorter than a step still waits for the next step.
    BiscuitTuning quick = BiscuitTuning::standard();
    // Prep and airborne are both made much shorter than one step.
    quick.balePrepDuration = quick.baleAirborneDuration = 0.001;
    BiscuitModel hurried = makeBiscuit(1, quick);
    hurried.beginBaleHop();
    hurried.step(0.05);
    // The first step leaves prep only. The leftover 0.05 - 0.001 = 0.049 s carries into the
    // airborne phase.
    EXPECT_EQ(hurried.balePhase(), BiscuitBalePhase::airborne);
    EXPECT_NEAR(hurried.balePhaseElapsed(), 0.049, 1e-9);
    hurried.step(0.05);
    // Airborne's 0.001 s was already used up, so the next step moves on to perch. Each step makes
    // at most one change.
    EXPECT_EQ(hurried.balePhase(), BiscuitBalePhase::perch);

    // Standing still, held or fainting: no hop.
    BiscuitModel still = makeBiscuit();
    still.setStandStillEnabled(true);
    // With stand-still on, the hop is refused.
    EXPECT_FALSE(still.beginBaleHop());
    BiscuitModel held = makeBiscuit();
    held.grab();
    EXPECT_FALSE(held.beginBaleHop());
    EXPECT_EQ(held.state(), BiscuitState::grabbed);
}

TEST(BiscuitModel, APropApproachWalksFromAfarAndStopsAndHoldsBesideIt) {
    BiscuitModel model = makeBiscuit(-1);
    // The only response offered is inspectable, and the approach speed equals the walk speed of
    // 28.
    EXPECT_EQ(model.worldObjectResponseCapabilities(),
              GlimmetWorldObjectCapabilities{GlimmetWorldObjectCapability::inspectable});
    EXPECT_EQ(model.worldObjectApproachSpeed(), 28);
    ASSERT_TRUE(model.canBeginWorldObjectApproach());
    // The model was scripted to face -1, yet an approach toward 100 sets its facing to +1 and its
    // first step moves right.
    ASSERT_TRUE(model.beginOrContinueWorldObjectApproach(100));
    EXPECT_EQ(model.state(), BiscuitState::walking);
    EXPECT_EQ(model.facing(), 1);
    EXPECT_GT(model.step(0.05).x, 0);

    // A call with 63 ends the walk into idle while still reporting the approach as accepted.
    ASSERT_TRUE(model.beginOrContinueWorldObjectApproach(63));
    EXPECT_EQ(model.state(), BiscuitState::idle);
    // Held for the next step: no snoot even when it is due, no walk.
    BiscuitTuning due = BiscuitTuning::standard();
    // Snoot waits of 0.04 make a snoot due during the very first 0.05 step.
    due.firstSnootInterval = due.snootInterval = 0.04;
    BiscuitModel beside = makeBiscuit(1, due);
    // An argument of -10 leaves the model idle and holds it there.
    ASSERT_TRUE(beside.beginOrContinueWorldObjectApproach(-10));
    // The held step returns no motion and stays idle even though a snoot is due.
    EXPECT_EQ(beside.step(0.05), DesktopPoint{});
    EXPECT_EQ(beside.state(), BiscuitState::idle);
    beside.step(0.05);
    EXPECT_EQ(beside.state(), BiscuitState::snooting) << "the hold lasts one step";

    BiscuitModel still = makeBiscuit();
    still.setStandStillEnabled(true);
    EXPECT_FALSE(still.canBeginWorldObjectApproach());
    // Stand-still refuses the approach, and the model stays idle.
    EXPECT_FALSE(still.beginOrContinueWorldObjectApproach(100));
    EXPECT_EQ(still.state(), BiscuitState::idle);
    BiscuitModel snooting = makeBiscuit();
    timeIn(snooting, BiscuitState::idle);
    // An approach is refused mid-snoot.
    EXPECT_FALSE(snooting.beginOrContinueWorldObjectApproach(100));
}

TEST(BiscuitModel, ReleaseAndMagnetDropActOnlyWhileHeldButALostSupportDropsHerFromAnyState) {
    using Drop = void (*)(BiscuitModel&);
    // Each pair holds a drop action and whether it acts from any state or only while the model is
    // held.
    const std::pair<Drop, bool> drops[] = {
        {[](BiscuitModel& m) { m.release({120, 40}); }, false},
        {[](BiscuitModel& m) { m.dropFromMagnet(); }, false},
        // Whatever she stood on is gone (or she was made above the floor): she must not hover there.
        {[](BiscuitModel& m) { m.leaveSupport(); }, true},
    };
    // Each drop is tried on an idle model, a walking model and a grabbed model.
    for (const auto& [drop, fromAnyState] : drops) {
        BiscuitModel idle = makeBiscuit();
        drop(idle);
        EXPECT_EQ(idle.state(), fromAnyState ? BiscuitState::flying : BiscuitState::idle);
        BiscuitModel walker = walking();
        drop(walker);
        EXPECT_EQ(walker.state(), fromAnyState ? BiscuitState::flying : BiscuitState::walking);
        BiscuitModel held = makeBiscuit();
        held.grab();
        drop(held);
        EXPECT_EQ(held.state(), BiscuitState::flying);
        EXPECT_TRUE(held.isAirborne());
    }
    // A strong push throws a held Biscuit; a weak one does not.
    BiscuitModel held = makeBiscuit();
    held.grab();
    // An impulse of 10 leaves the model held. An impulse of -16 throws it and sets its facing to
    // the impulse's sign, -1.
    held.applyContactImpulse({10, 0});
    EXPECT_EQ(held.state(), BiscuitState::grabbed);
    held.applyContactImpulse({-16, 0});
    EXPECT_EQ(held.state(), BiscuitState::flying);
    EXPECT_EQ(held.facing(), -1);
}

TEST(BiscuitModel, FlightBouncesOffSidesKeepingItsFacingAndLandsIntoIdle) {
    BiscuitModel model = makeBiscuit();
    model.grab();
    model.release({200, 0});
    model.step(0.05);
    // The horizontal velocity is read after one step of flight.
    const double dx = model.velocity().x;
    model.hitHorizontalBoundary();
    // A side hit reverses the x velocity and scales it by 0.3, so a dx of 200 becomes -60. The
    // facing is unchanged.
    EXPECT_NEAR(model.velocity().x, -0.3 * dx, 1e-9);
    EXPECT_EQ(model.facing(), 1);
    model.land();
    EXPECT_EQ(model.state(), BiscuitState::landing);
    // Landing lasts 0.38 s and then gives way to idle.
    EXPECT_NEAR(timeIn(model, BiscuitState::landing), 0.38, 1.5 * tick);
    EXPECT_EQ(model.state(), BiscuitState::idle);
}

TEST(BiscuitModel, AStepOfNoTimeChangesNothing) {
    // The model is built directly, without the blink suppression that makeBiscuit applies.
    BiscuitModel model(BiscuitTuning::standard(), [] { return 1.0; });
    for (double dt : {0.0, -1.0, std::nan("")}) {
        // Zero, negative and NaN steps each return no motion and, as the next check shows, use up
        // none of the 1.2 s wait for the first snoot.
        EXPECT_EQ(model.step(dt), DesktopPoint{});
    }
    // Still the full first snoot wait ahead.
    EXPECT_NEAR(timeIn(model, BiscuitState::idle), 1.2, 1.5 * tick);
}

}  // namespace
