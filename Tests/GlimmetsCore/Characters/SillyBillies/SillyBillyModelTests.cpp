/*
 * Exercises the five goat models in one typed suite, plus tests of each model's own timings. The
 * models are driven only by step, grab, release, land, clicks, impulses and the Stand Still and
 * clip-start-hold switches. The Goat helper builds each model with scripted choosers, so walk
 * direction and beat waits are fixed, and the tests read back phase, frames, velocity and summed
 * displacement. The clip-start gate and the default random choosers are also checked on their own.
 */
#include "Characters/SillyBillies/SillyBillyGoats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace glimmets;

namespace {

// Every goat made with scripted choosers: walks face `facing`, every beat wait is `wait`.
template <class GoatModel>
struct Goat;

// Each specialization makes the facing chooser return facing and every wait chooser return wait,
// whatever range it is asked for.
template <>
struct Goat<EarlModel> {
    static EarlModel make(double wait, double facing = 1) {
        return EarlModel(EarlTuning::standard(), [facing] { return facing; }, [wait](SillyBillyWaitRange) { return wait; });
    }
};
template <>
struct Goat<NibblesModel> {
    static NibblesModel make(double wait, double facing = 1) {
        return NibblesModel(NibblesTuning::standard(), [facing] { return facing; },
                            [wait](SillyBillyWaitRange) { return wait; });
    }
};
template <>
struct Goat<PlonkModel> {
    // Plonk's waits are fixed: a long wait comes from his tuning.
    static PlonkModel make(double wait, double facing = 1) {
        PlonkTuning tuning = PlonkTuning::standard();
        // The first and the repeat scratch interval both take wait, so never delays Plonk's beat
        // the way the wait chooser does for the others.
        tuning.firstScratchInterval = tuning.scratchInterval = wait;
        return PlonkModel(tuning, [facing] { return facing; });
    }
};
template <>
struct Goat<StumpsModel> {
    static StumpsModel make(double wait, double facing = 1) {
        // Stumps' beat chooser always picks sleep here.
        return StumpsModel(StumpsTuning::standard(), [facing] { return facing; },
                           [] { return StumpsStandingBeat::sleep; }, [wait](SillyBillyWaitRange) { return wait; });
    }
};
template <>
struct Goat<TippyModel> {
    static TippyModel make(double wait, double facing = 1) {
        return TippyModel(TippyTuning::standard(), [facing] { return facing; },
                          [wait](SillyBillyWaitRange) { return wait; });
    }
};

// A wait of 1e9 s keeps every beat from starting within any test.
constexpr double never = 1e9;

template <class Model>
int phaseOf(const Model& model) {
    // Casts each model's own state enum to int. The typed tests compare that int with
    // SillyBillyPhase values, so one assertion serves all five models.
    return static_cast<int>(model.state());
}

// Steps of 0.05 s for `seconds`; the displacement summed.
template <class Model>
DesktopPoint run(Model& model, double seconds) {
    DesktopPoint moved;
    // lround makes the step count exact despite floating division: 0.45 s gives 9 steps.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / 0.05)); i < n; ++i) {
        const DesktopPoint step = model.step(0.05);
        moved.x += step.x;
        moved.y += step.y;
    }
    return moved;
}

template <class Model>
double total(const std::vector<double>& durations) {
    // Adds up a list of durations; it is used here to turn the faint frame lengths into the
    // faint's total length.
    double sum = 0;
    for (double d : durations) sum += d;
    return sum;
}

template <class Model>
class SillyBillyModelFamily : public testing::Test {};
using GoatModels = testing::Types<EarlModel, NibblesModel, PlonkModel, StumpsModel, TippyModel>;
TYPED_TEST_SUITE(SillyBillyModelFamily, GoatModels);

TYPED_TEST(SillyBillyModelFamily, AClickDuringAWalkFaintsThenWalksAFullWalkTheSameWay) {
    auto goat = Goat<TypeParam>::make(never, -1);
    const auto& tuning = goat.tuning();
    // One 0.05 step past the idle spell enters the walk, and the never wait rules out a beat
    // first.
    run(goat, tuning.idleDuration + 0.05);
    ASSERT_EQ(phaseOf(goat), SillyBillyPhase::walking);
    EXPECT_EQ(goat.facing(), -1);
    run(goat, 0.5);
    EXPECT_TRUE(goat.reactToClick());
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::fainting);
    EXPECT_FALSE(goat.wantsGroundMotion());
    // beginClickFaint refuses while a faint is already running, so a second click cannot restart
    // it.
    EXPECT_FALSE(goat.beginClickFaint());  // already fainting

    // The faint ends on the step that reaches its length, then a whole walk follows.
    const double faint = total<TypeParam>(tuning.faintFrameDurations);
    double faintTime = 0;
    // Uses 0.01 steps with a 10 s guard. Every faint step must move nothing, and the total must
    // land within one step of the summed frame durations.
    while (phaseOf(goat) == SillyBillyPhase::fainting && faintTime < 10) {
        EXPECT_EQ(goat.step(0.01), (DesktopPoint{}));
        faintTime += 0.01;
    }
    EXPECT_NEAR(faintTime, faint, 0.011);
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::walking);
    EXPECT_EQ(goat.facing(), -1);
    double walked = 0;
    while (phaseOf(goat) == SillyBillyPhase::walking && walked < 10) walked += goat.step(0.01).x;
    // The expected distance is walkSpeed × (walkDuration - 0.01), with one step of slack. So the
    // walk after the faint runs its whole length and keeps facing -1, rather than resuming the
    // walk the click cut.
    EXPECT_NEAR(walked, -tuning.walkSpeed * (tuning.walkDuration - 0.01), tuning.walkSpeed * 0.011);

    // A click while idle leaves the goat idle after the faint.
    EXPECT_TRUE(goat.beginClickFaint());
    // After this faint the goat is idle, not walking, because it began from idle.
    run(goat, faint + 0.05);
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::idle);
}

TYPED_TEST(SillyBillyModelFamily, TheFaintIsRefusedInTheHandInFlightAndOnLanding) {
    auto goat = Goat<TypeParam>::make(never);
    // grab, release and land move the phase through grabbed, flying and landing. beginClickFaint
    // returns false in all three.
    goat.grab();
    EXPECT_FALSE(goat.beginClickFaint());
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::grabbed);
    goat.release({0, 0});
    EXPECT_FALSE(goat.beginClickFaint());
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::flying);
    goat.land();
    EXPECT_FALSE(goat.beginClickFaint());
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::landing);
    EXPECT_EQ(goat.presentation(), (GlimmetPresentation{false, true, 0}));
    // Landing gives way to idle within 0.45 s.
    run(goat, 0.45);
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::idle);
}

TYPED_TEST(SillyBillyModelFamily, AThrowFliesUnderGravityWithHorizontalDrag) {
    auto goat = Goat<TypeParam>::make(never, -1);
    goat.grab();
    goat.release({300, 200});
    // A release with positive x velocity turns the goat to face 1, though it was made facing -1.
    EXPECT_EQ(goat.facing(), 1);
    EXPECT_EQ(goat.simulationActivityClass(), GlimmetActivityClass::realtime);
    const DesktopPoint moved = goat.step(0.05);
    // One 0.05 step takes vertical speed from 200 to 115, a drop of 85, which means gravity of
    // 1700 per second squared. The position moves by the new speed, 0.05 × 115.
    EXPECT_NEAR(goat.velocity().y, 115, 1e-9);
    // Horizontal drag multiplies speed by 0.98 per second, raised to dt: 300 becomes 300 ×
    // 0.98^0.05.
    EXPECT_NEAR(goat.velocity().x, 300 * std::pow(0.98, 0.05), 1e-9);
    EXPECT_NEAR(moved.y, 0.05 * 115, 1e-9);
    goat.hitHorizontalBoundary();
    // A side boundary reverses the horizontal speed and keeps 0.3 of it.
    EXPECT_NEAR(goat.velocity().x, -0.3 * 300 * std::pow(0.98, 0.05), 1e-9);
    goat.hitCeiling();
    EXPECT_EQ(goat.velocity().y, 0);
}

TYPED_TEST(SillyBillyModelFamily, OnlyAnImpulseOfSixteenKnocksAGoatOutOfTheHand) {
    auto goat = Goat<TypeParam>::make(never);
    goat.grab();
    // An impulse of 15.9 along x leaves the goat held. One of 16 along y frees it into flight,
    // with the impulse as its velocity.
    goat.applyContactImpulse({15.9, 0});
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::grabbed);
    goat.applyContactImpulse({0, 16});
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::flying);
    EXPECT_EQ(goat.velocity(), (DesktopPoint{0, 16}));
    goat.dropFromMagnet();  // not grabbed: nothing
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::flying);
}

// A goat made above the floor, or standing on a creature that walks off, must fall rather than hover.
TYPED_TEST(SillyBillyModelFamily, LosingItsSupportDropsAGoatFromEveryGroundState) {
    // Builds one model per ground state: idle, walking, fainting after a click, and held.
    // leaveSupport turns each into a flying goat whose first step moves it down.
    auto idle = Goat<TypeParam>::make(never);
    auto walking = Goat<TypeParam>::make(never);
    run(walking, walking.tuning().idleDuration + 0.1);
    ASSERT_EQ(phaseOf(walking), SillyBillyPhase::walking);
    auto fainting = Goat<TypeParam>::make(never);
    ASSERT_TRUE(fainting.beginClickFaint());
    auto held = Goat<TypeParam>::make(never);
    held.grab();
    for (auto* goat : {&idle, &walking, &fainting, &held}) {
        goat->leaveSupport();
        EXPECT_EQ(phaseOf(*goat), SillyBillyPhase::flying);
        EXPECT_TRUE(goat->isAirborne());
        EXPECT_LT(goat->step(0.05).y, 0) << "it falls straight down";
    }
    walking.land();
    run(walking, 0.5);
    EXPECT_EQ(phaseOf(walking), SillyBillyPhase::idle) << "a fall ends in idle, not the cut walk";
    idle.leaveSupport();  // already in the air: the fall goes on unchanged
    EXPECT_LT(idle.velocity().y, 0);
}

TYPED_TEST(SillyBillyModelFamily, StepsThatAreNotPositiveChangeNothing) {
    auto goat = Goat<TypeParam>::make(never);
    // Stops 0.1 s before the idle spell ends. This shows that zero, negative and NaN steps use
    // none of the time that is left.
    run(goat, goat.tuning().idleDuration - 0.1);
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        for (int i = 0; i < 10; ++i) EXPECT_EQ(goat.step(bad), (DesktopPoint{}));
    }
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::idle);
    run(goat, 0.15);  // what was left of the idle spell
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::walking);
    // A long step counts as 0.05.
    EXPECT_NEAR(goat.step(10).x, 0.05 * goat.tuning().walkSpeed, 1e-9);
}

TYPED_TEST(SillyBillyModelFamily, StandStillNeverWalksButStillPlaysTheBeat) {
    // A wait of 5 s puts the beat at 5 s of idle: at 4.9 s the goat is still idle, and at 5.05 s
    // it is in the beat. The >= check accepts any phase at or after beat in SillyBillyPhase.
    auto goat = Goat<TypeParam>::make(5.0);
    goat.setStandStillEnabled(true);
    run(goat, 4.9);
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::idle);
    run(goat, 0.15);
    EXPECT_GE(phaseOf(goat), SillyBillyPhase::beat);
    EXPECT_EQ(goat.simulationActivityClass(), GlimmetActivityClass::active);
    EXPECT_TRUE(goat.beginClickFaint());  // a faint abandons the beat
    EXPECT_EQ(goat.beatFrame(), 0);
    // After the faint, Stand Still keeps the goat idle rather than walking.
    run(goat, 5);
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::idle);

    // Turning Stand Still on during a walk stops it at once.
    auto walker = Goat<TypeParam>::make(never);
    run(walker, walker.tuning().idleDuration + 0.1);
    ASSERT_TRUE(walker.wantsGroundMotion());
    walker.setStandStillEnabled(true);
    // The walk is cut on the call itself, before any further step.
    EXPECT_EQ(phaseOf(walker), SillyBillyPhase::idle);
}

TYPED_TEST(SillyBillyModelFamily, AHeldWalkStaysOnItsFirstFrameInPlace) {
    auto goat = Goat<TypeParam>::make(never);
    // 0.3 s into the walk, the walk frame has moved past 0.
    run(goat, goat.tuning().idleDuration + 0.3);
    ASSERT_EQ(goat.clipStartAction(), SillyBillyPresentedAction::walk);
    ASSERT_GT(goat.walkFrame(), 0);
    // Holding the clip start rewinds the walk to frame 0. While held, each step returns no
    // movement, though the phase stays walking.
    goat.setClipStartHeld(true);
    EXPECT_EQ(goat.walkFrame(), 0);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(goat.step(0.05), (DesktopPoint{}));
    EXPECT_EQ(goat.walkFrame(), 0);
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::walking);
    goat.setClipStartHeld(false);
    // Released, the whole walk plays from its first frame.
    double walked = 0;
    while (phaseOf(goat) == SillyBillyPhase::walking) walked += goat.step(0.01).x;
    // The same full-walk distance as after a faint, with one 0.01 step of slack.
    EXPECT_NEAR(walked, goat.tuning().walkSpeed * (goat.tuning().walkDuration - 0.01), goat.tuning().walkSpeed * 0.011);
}

TYPED_TEST(SillyBillyModelFamily, AHeldFaintNeverEndsAndHoldingTwiceRewindsOnce) {
    auto goat = Goat<TypeParam>::make(never);
    goat.beginClickFaint();
    run(goat, 0.3);
    ASSERT_GT(goat.faintFrame(), 0);
    // Holding rewinds the faint to frame 0 and freezes it there. 20 s of steps neither move the
    // frame nor end the faint.
    goat.setClipStartHeld(true);
    EXPECT_EQ(goat.faintFrame(), 0);
    run(goat, 20);
    EXPECT_EQ(phaseOf(goat), SillyBillyPhase::fainting);
    EXPECT_EQ(goat.faintFrame(), 0);
    goat.setClipStartHeld(false);
    run(goat, 0.3);
    const int frame = goat.faintFrame();
    ASSERT_GT(frame, 0);
    goat.setClipStartHeld(false);  // releasing again rewinds nothing
    EXPECT_EQ(goat.faintFrame(), frame);
    goat.setClipStartHeld(true);
    goat.step(0.05);
    goat.setClipStartHeld(true);  // still held: no second rewind
    EXPECT_TRUE(goat.clipStartGate().isHeld);
    // Beats and idle ignore the gate.
    goat.grab();
    // Once grabbed, the goat reports no clip action for the gate to hold.
    EXPECT_EQ(goat.clipStartAction(), std::nullopt);
}

TEST(SillyBillyClipStartGate, SetHeldReportsOnlyTheStartOfAHoldAndRewindTouchesOnlyItsClip) {
    SillyBillyClipStartGate gate;
    EXPECT_FALSE(gate.isHeld);
    // setHeld returns true only on the change from not held to held. Repeating true, or setting
    // false, returns false.
    EXPECT_TRUE(gate.setHeld(true));
    EXPECT_FALSE(gate.setHeld(true));
    EXPECT_FALSE(gate.setHeld(false));
    EXPECT_FALSE(gate.isHeld);
    struct Case {
        bool starting;
        std::optional<SillyBillyPresentedAction> action;
        double state, action_;
        int walk, faint;
    };
    // rewind changes nothing unless starting is set and an action is given. For walk it zeroes
    // state time and walk frame. For faint it zeroes action time and faint frame. The other values
    // keep 1, 2, 3 or 4.
    for (const Case& c : {Case{false, SillyBillyPresentedAction::walk, 1, 2, 3, 4},
                          Case{true, std::nullopt, 1, 2, 3, 4}, Case{true, SillyBillyPresentedAction::walk, 0, 2, 0, 4},
                          Case{true, SillyBillyPresentedAction::faint, 1, 0, 3, 0}}) {
        double state = 1, action = 2;
        int walk = 3, faint = 4;
        SillyBillyClipStartGate::rewind(c.starting, c.action, state, action, walk, faint);
        EXPECT_EQ(state, c.state);
        EXPECT_EQ(action, c.action_);
        EXPECT_EQ(walk, c.walk);
        EXPECT_EQ(faint, c.faint);
    }
}

// Seconds of 0.01 s steps until the goat is in `state` (at most a minute).
template <class Model>
double secondsUntil(Model& model, typename Model::State state) {
    // Counts in 0.01 steps, so callers allow about 0.011 s of slack. If the cap is reached it
    // returns 60 rather than failing.
    double t = 0;
    while (model.state() != state && t < 60) {
        model.step(0.01);
        t += 0.01;
    }
    return t;
}

TEST(SillyBillyModel, EarlScowlsBeforeHisFirstWalkOrWalksFirstAndKeepsCounting) {
    EarlModel early = Goat<EarlModel>::make(3.0);
    // With a wait of 3, grumpy starts at 3.0 idle seconds, before the 3.4 s idle spell would end,
    // and it lasts 2.94 s.
    EXPECT_NEAR(secondsUntil(early, EarlState::grumpy), 3.0, 0.011);
    EXPECT_NEAR(secondsUntil(early, EarlState::idle), 2.94, 0.011);

    // A wait of 10: he walks at 3.4 idle seconds, and the wait goes on in the next idle spells.
    EarlModel late = Goat<EarlModel>::make(10.0);
    EXPECT_NEAR(secondsUntil(late, EarlState::walking), 3.4, 0.011);
    // Each walk lasts 2.2 s and returns to a fresh 3.4 s idle spell.
    EXPECT_NEAR(secondsUntil(late, EarlState::idle), 2.2, 0.011);
    EXPECT_NEAR(secondsUntil(late, EarlState::walking), 3.4, 0.011);
    EXPECT_NEAR(secondsUntil(late, EarlState::idle), 2.2, 0.011);
    // The wait counts idle time across spells: 3.4 + 3.4 + 3.2 = 10. So grumpy comes 3.2 s into
    // the third spell.
    EXPECT_NEAR(secondsUntil(late, EarlState::grumpy), 3.2, 0.021);
}

TEST(SillyBillyModel, EarlsFaintFramesFollowTheClip) {
    EarlModel earl = Goat<EarlModel>::make(never);
    earl.beginClickFaint();
    run(earl, 0.5);
    // The faint is at frame 6 after 0.5 s and at frame 12 after 1 s. The time left until idle
    // makes the whole faint 3.5 s.
    EXPECT_EQ(earl.faintFrame(), 6);
    run(earl, 0.5);
    EXPECT_EQ(earl.faintFrame(), 12);
    EXPECT_NEAR(1.0 + secondsUntil(earl, EarlState::idle), 3.5, 0.011);
    EXPECT_EQ(EarlTuning::walkFrameCount, 7);
    // Earl's faint frame count must match the number of default frame durations.
    EXPECT_EQ(EarlTuning::faintFrameCount, static_cast<int>(EarlTuning::defaultFaintFrameDurations().size()));
    // Walk frames cycle 0 to 6 every 0.7 s.
    run(earl, 3.5);
    ASSERT_EQ(earl.state(), EarlState::walking);
    std::vector<int> frames;
    for (int i = 0; i < 16; ++i) {
        frames.push_back(earl.walkFrame());
        // Steps just under 0.1 s keep each sample inside one frame. Sixteen samples span more than
        // one 0.7 s cycle, so the highest frame seen is 6.
        earl.step(0.1 - 1e-9);
    }
    EXPECT_EQ(*std::max_element(frames.begin(), frames.end()), 6);
}

TEST(SillyBillyModel, PlonkScratchesAfterOnePointTwoSecondsThenEveryFive) {
    PlonkModel plonk(PlonkTuning::standard(), [] { return 1.0; });
    // Stand Still keeps Plonk from walking, so his idle time runs on unbroken between scratches.
    plonk.setStandStillEnabled(true);
    // The first scratch comes at 1.2 s and lasts 2.26 s; the next comes 5.0 s after it ends.
    EXPECT_NEAR(secondsUntil(plonk, PlonkState::scratching), 1.2, 0.011);
    EXPECT_NEAR(secondsUntil(plonk, PlonkState::idle), 2.26, 0.011);
    EXPECT_NEAR(secondsUntil(plonk, PlonkState::scratching), 5.0, 0.011);

    // A first wait longer than the repeat wait gives way to it.
    PlonkTuning slowFirst = PlonkTuning::standard();
    slowFirst.firstScratchInterval = 9;
    PlonkModel other(slowFirst, [] { return 1.0; });
    other.setStandStillEnabled(true);
    // 9 is larger than the standard repeat interval, so the first scratch comes at 5.0 s.
    EXPECT_NEAR(secondsUntil(other, PlonkState::scratching), 5.0, 0.011);
}

TEST(SillyBillyModel, StumpsSleepsOrFaceplants) {
    for (StumpsStandingBeat beat : {StumpsStandingBeat::sleep, StumpsStandingBeat::faceplant}) {
        StumpsModel stumps(StumpsTuning::standard(), [] { return 1.0; }, [beat] { return beat; },
                           [](SillyBillyWaitRange) { return 1.0; });
        stumps.setStandStillEnabled(true);
        const auto beatState = beat == StumpsStandingBeat::sleep ? StumpsState::sleeping : StumpsState::faceplanting;
        // A wait of 1 s puts the chosen beat at 1 s of idle.
        EXPECT_NEAR(secondsUntil(stumps, beatState), 1.0, 0.011);
        if (beat == StumpsStandingBeat::sleep) {
            run(stumps, 1.0);
            EXPECT_FALSE(stumps.eyesClosed());
            EXPECT_EQ(stumps.faceplantFrame(), 0);
            // Checked 1 s into the sleep, eyesClosed is false and the faceplant frame is 0. The
            // whole sleep lasts 2.8 s.
            EXPECT_NEAR(1.0 + secondsUntil(stumps, StumpsState::idle), 2.8, 0.011);
        } else {
            std::vector<int> frames;
            double t = 0;
            while (stumps.state() == StumpsState::faceplanting) {
                // Records each change of faceplant frame: three frames, 0 to 2, over 1.12 s.
                if (frames.empty() || frames.back() != stumps.faceplantFrame()) frames.push_back(stumps.faceplantFrame());
                stumps.step(0.01);
                t += 0.01;
            }
            EXPECT_EQ(frames, (std::vector<int>{0, 1, 2}));
            EXPECT_NEAR(t, 1.12, 0.011);
        }
    }
}

}  // namespace

TEST(SillyBillyClips, TheDefaultDrawsStayInTheirRangeAndAnEmptyOrInvertedRangeAnswersItsLowerEnd) {
    for (int draw = 0; draw < 200; ++draw) {
        // 200 draws check the uniform wait stays within [2.5, 4] and that the facing is exactly 1
        // or -1.
        const double wait = SillyBillyClips::uniformWait({2.5, 4});
        EXPECT_GE(wait, 2.5);
        EXPECT_LE(wait, 4);
        const double facing = SillyBillyClips::fairFacing();
        EXPECT_TRUE(facing == 1 || facing == -1) << facing;
    }
    EXPECT_EQ(SillyBillyClips::uniformWait({3, 3}), 3);
    EXPECT_EQ(SillyBillyClips::uniformWait({5, 1}), 5);
    // A NaN upper end also gives back the lower end.
    EXPECT_EQ(SillyBillyClips::uniformWait({2, std::numeric_limits<double>::quiet_NaN()}), 2);
}
