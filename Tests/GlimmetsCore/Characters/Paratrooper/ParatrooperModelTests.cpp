/*
 * Tests the Paratrooper model's flight physics, landing hop, idle-to-stowed clock, hand-over
 * between interaction control and free flight, and the rule for boarding a parked C130. The model
 * is driven through step(dt), which returns that step's displacement, and through event calls such
 * as release, land, grab, take-over and boundary hits. The tests then read state, velocity and
 * presentation. Helpers step in fixed 0.05 s frames, either while a state lasts or for a span of
 * idle time.
 */
#include "Characters/Paratrooper/ParatrooperC130Drop.h"
#include "Characters/Paratrooper/ParatrooperModel.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

using namespace glimmets;
using State = ParatrooperState;

namespace {

// A full frame. Host steps longer than this count as exactly one 0.05 s frame.
constexpr double frame = 0.05;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Steps at full frames until the state leaves `from` (or a generous limit passes); returns the states
// seen after each step.
std::vector<State> stepWhile(ParatrooperModel& model, State from, int limit = 2000) {
    std::vector<State> seen;
    while (model.state() == from && limit-- > 0) {
        model.step(frame);
        seen.push_back(model.state());
    }
    return seen;
}

// A grounded model that has just finished a landing hop.
void settle(ParatrooperModel& model) {
    // land() starts the hop, and stepping until the landing state ends leaves the model idle at
    // rest.
    model.land();
    stepWhile(model, State::landing);
}

void idleFor(ParatrooperModel& model, double seconds) {
    // The 1e-9 margin keeps float drift from adding a step, so idleFor(m, 60) takes 1200 steps.
    for (double t = 0; t < seconds - 1e-9; t += frame) model.step(frame);
}

}  // namespace

TEST(ParatrooperModel, UpwardThrowOfAtLeast850OpensTheChuteOnceRisingSlowsTo80) {
    ParatrooperModel eligible;
    eligible.release({0, 850});
    // 850 − 85 per frame: 85 after nine frames (still thrown), 0 after ten.
    for (int i = 0; i < 9; ++i) eligible.step(frame);
    EXPECT_EQ(eligible.state(), State::thrown);
    // At exactly 850 the tenth frame gives 850 − 10 × 85 = 0, at or below 80, so the chute opens.
    eligible.step(frame);
    EXPECT_EQ(eligible.state(), State::parachuting);

    ParatrooperModel rising;  // opens while still going up, just before the top of the arc
    // 900 − 10 × 85 = 50 is the first value at or below 80 (the ninth frame gives 135), so the
    // chute opens with 50 still upward.
    rising.release({0, 900});
    stepWhile(rising, State::thrown);
    EXPECT_EQ(rising.state(), State::parachuting);
    EXPECT_NEAR(rising.velocity().y, 50, 1e-9);

    ParatrooperModel weak;
    // Just under 850 the throw never becomes eligible and turns into a free fall when the rise
    // ends.
    weak.release({0, 849.9});
    stepWhile(weak, State::thrown);
    EXPECT_EQ(weak.state(), State::falling);
    EXPECT_LE(weak.velocity().y, 0);
    stepWhile(weak, State::falling, 200);
    EXPECT_EQ(weak.state(), State::falling) << "falling has no parachute and no speed limit";
    EXPECT_LT(weak.velocity().y, -3000);
}

TEST(ParatrooperModel, PushesAndLostSupportFallWithoutAChute) {
    ParatrooperModel pushed;
    pushed.applyContactImpulse({300, 200});
    EXPECT_EQ(pushed.state(), State::thrown);
    stepWhile(pushed, State::thrown);
    EXPECT_EQ(pushed.state(), State::falling);

    ParatrooperModel dropped;
    dropped.leaveSupport();
    EXPECT_EQ(dropped.state(), State::thrown);
    EXPECT_EQ(dropped.velocity(), (DesktopPoint{0, 0}));
    dropped.step(frame);
    EXPECT_EQ(dropped.state(), State::falling);
}

TEST(ParatrooperModel, ChuteDescentNeverExceeds120AndDriftKeeps75PercentPerSecond) {
    ParatrooperModel model;
    // Under the chute, gravity adds −11 per 0.05 s frame with a cap at −120. Starting from −54,
    // the cap is reached after six frames, since −54 − 66 = −120.
    model.jumpFromPlane();
    ASSERT_EQ(model.velocity(), (DesktopPoint{0, -54}));
    std::vector<double> vys;
    for (int i = 0; i < 40; ++i) {
        const DesktopPoint moved = model.step(frame);
        vys.push_back(model.velocity().y);
        EXPECT_NEAR(moved.y, model.velocity().y * frame, 1e-12) << "displacement uses the new velocity";
        EXPECT_GE(model.velocity().y, -120);
    }
    EXPECT_NEAR(vys[0], -65, 1e-9);  // −54 − 220 × 0.05
    EXPECT_EQ(vys.back(), -120);
    EXPECT_EQ(model.state(), State::parachuting);

    // The parachute opens with the throw's sideways speed; one second later 75 % of it is left.
    ParatrooperModel drifting;
    // Released at vx 200 and high enough to open. Once open, vx keeps 75 % per second: 200 becomes
    // 150 after 20 frames.
    drifting.release({200, 900});
    stepWhile(drifting, State::thrown);
    ASSERT_EQ(drifting.state(), State::parachuting);
    EXPECT_EQ(drifting.velocity().x, 200) << "vx is unchanged until the chute is open";
    for (int i = 0; i < 20; ++i) drifting.step(frame);
    EXPECT_NEAR(drifting.velocity().x, 150, 1e-9);
}

TEST(ParatrooperModel, StartingVelocitiesOfPlaneJumpAndMagnetDrop) {
    ParatrooperModel plane;
    // A plane jump turns a grab straight into a chute descent starting at −54.
    plane.grab();
    plane.jumpFromPlane();
    EXPECT_EQ(plane.state(), State::parachuting);
    EXPECT_EQ(plane.velocity(), (DesktopPoint{0, -54}));

    ParatrooperModel magnet;
    magnet.dropFromMagnet();
    EXPECT_EQ(magnet.state(), State::parachuting);
    EXPECT_EQ(magnet.velocity(), (DesktopPoint{0, -60}));

    ParatrooperModel thrown;
    thrown.release({-120, 400});
    EXPECT_EQ(thrown.state(), State::thrown);
    EXPECT_EQ(thrown.velocity(), (DesktopPoint{-120, 400}));
}

TEST(ParatrooperModel, LongStepsCountAsOneFrameAndEmptyStepsChangeNothing) {
    ParatrooperModel longStep, fullFrame;
    longStep.release({100, 500});
    fullFrame.release({100, 500});
    // A 0.2 s step counts as one 0.05 s frame, so both give identical displacement and velocity.
    EXPECT_EQ(longStep.step(0.2), fullFrame.step(frame));
    EXPECT_EQ(longStep.velocity(), fullFrame.velocity());

    // Zero, negative and non-finite steps return no displacement. They leave velocity, hop
    // progress and the idle clock untouched.
    for (const double bad : {0.0, -0.5, notANumber, std::numeric_limits<double>::infinity()}) {
        ParatrooperModel flying;
        flying.release({100, 500});
        EXPECT_EQ(flying.step(bad), (DesktopPoint{0, 0})) << bad;
        EXPECT_EQ(flying.velocity(), (DesktopPoint{100, 500})) << bad;

        ParatrooperModel hopping;
        hopping.land();
        hopping.step(frame);
        const double progress = hopping.landingProgress();
        EXPECT_EQ(hopping.step(bad), (DesktopPoint{0, 0})) << bad;
        EXPECT_EQ(hopping.landingProgress(), progress) << bad;

        // The idle clock: three of four exact quarter steps, the bad step, then the last one stows.
        ParatrooperModel idle({.idleStowDuration = 0.125});
        for (int i = 0; i < 3; ++i) idle.step(0.03125);
        idle.step(bad);
        EXPECT_EQ(idle.state(), State::idle) << bad;
        idle.step(0.03125);
        EXPECT_EQ(idle.state(), State::stowed) << bad;
    }
}

TEST(ParatrooperModel, LandFiresOnceAndEachLandingHasAFreshOccurrenceID) {
    std::vector<std::string> ids;
    // The third constructor argument receives each landing's id when the hop begins.
    ParatrooperModel model({}, {}, [&](const std::string& id) { ids.push_back(id); });
    model.release({0, 300});
    model.land();
    EXPECT_EQ(model.state(), State::landing);
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, 0}));
    model.step(frame);
    const double progress = model.landingProgress();
    model.land();  // a second touch-down during the hop neither restarts it nor fires again
    EXPECT_EQ(ids.size(), 1u);
    EXPECT_EQ(model.landingProgress(), progress);

    // Once a hop has finished, a new throw and landing fire again with a different id.
    settle(model);
    model.release({0, 300});
    model.land();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(ids[0].size(), 36u) << "default ids are UUID strings";

    int counter = 0;
    // The second constructor argument replaces the default id source, and setOnLandingBegan
    // installs the callback after construction.
    ParatrooperModel injected({}, [&] { return "landing-" + std::to_string(++counter); });
    std::string seen;
    injected.setOnLandingBegan([&](const std::string& id) { seen = id; });
    injected.land();
    EXPECT_EQ(seen, "landing-1");
}

TEST(ParatrooperModel, LandingHopRisesTwelvePointsAndEndsWhereItTouchedDown) {
    for (const double dt : {0.05, 0.03, 0.017, 0.2}) {
        ParatrooperModel model;
        model.land();
        double height = 0, peak = 0;
        int steps = 0;
        // The step cap bounds the loop. Summing the y displacements tracks the hop's height above
        // touchdown.
        while (model.state() == State::landing && steps++ < 100) {
            EXPECT_EQ(model.presentation().landing, true);
            height += model.step(dt).y;
            peak = std::max(peak, height);
        }
        EXPECT_EQ(model.state(), State::idle) << dt;
        // The hop returns to its touchdown height, peaks above 9 but no higher than 12, and resets
        // its progress to 0 once idle.
        EXPECT_NEAR(height, 0, 1e-9) << dt;
        EXPECT_GT(peak, 9) << dt;
        EXPECT_LE(peak, 12 + 1e-9) << dt;
        EXPECT_EQ(model.landingProgress(), 0);
    }

    // A zero-length hop is complete on land(), and the next step only returns it to idle without
    // moving.
    ParatrooperModel instant({.landingDuration = 0});
    instant.land();
    EXPECT_EQ(instant.landingProgress(), 1);
    EXPECT_EQ(instant.step(frame), (DesktopPoint{0, 0}));
    EXPECT_EQ(instant.state(), State::idle);
}

TEST(ParatrooperModel, StowsAfterSixtySecondsOfIdleModelTime) {
    ParatrooperModel model;
    // 59.9 s of idle frames leave it idle; 0.15 s more passes 60 s and stows it.
    idleFor(model, 59.9);
    EXPECT_EQ(model.state(), State::idle);
    idleFor(model, 0.15);
    EXPECT_EQ(model.state(), State::stowed);
    EXPECT_EQ(model.step(frame), (DesktopPoint{0, 0}));

    // Host steps longer than a frame count as one frame: 300 steps of 0.2 s are 15 s of model time.
    ParatrooperModel slow;
    // The 15 s of model time are far short of the 60 s stow time.
    for (int i = 0; i < 300; ++i) slow.step(0.2);
    EXPECT_EQ(slow.state(), State::idle);

    // A zero or negative stow duration disables stowing, so ten minutes idle stay idle.
    for (const double never : {0.0, -1.0}) {
        ParatrooperModel model2({.idleStowDuration = never});
        idleFor(model2, 600);
        EXPECT_EQ(model2.state(), State::idle) << never;
    }
}

TEST(ParatrooperModel, IdleClockSurvivesPushesAndLandingsButNotGrabsWakesOrResets) {
    ParatrooperModel pushed;
    // 40 s + 20.1 s pass 60 s only if the push, the fall and the landing kept the clock running.
    idleFor(pushed, 40);
    pushed.applyContactImpulse({0, 100});
    stepWhile(pushed, State::thrown);
    settle(pushed);
    idleFor(pushed, 20.1);
    EXPECT_EQ(pushed.state(), State::stowed) << "the push and the landing kept the 40 s";

    // Returns true when the action restarted the clock, so that 20.1 s more after the first 40 s
    // still leaves the model idle.
    const auto resetsClock = [](auto&& action) {
        ParatrooperModel model;
        idleFor(model, 40);
        action(model);
        idleFor(model, 20.1);
        return model.state() == State::idle;
    };
    EXPECT_TRUE(resetsClock([](ParatrooperModel& m) {
        m.grab();
        m.release({});
        settle(m);
    }));
    EXPECT_TRUE(resetsClock([](ParatrooperModel& m) {
        m.jumpFromPlane();
        settle(m);
    }));
    EXPECT_TRUE(resetsClock([](ParatrooperModel& m) { m.resetIdleClock(); }));
    EXPECT_TRUE(resetsClock([](ParatrooperModel& m) {
        // resetForPutAway returns false here yet still restarts the idle clock.
        EXPECT_FALSE(m.resetForPutAway()) << "putting away changes nothing the view shows";
    }));

    ParatrooperModel stowed;
    idleFor(stowed, 60.1);
    ASSERT_EQ(stowed.state(), State::stowed);
    EXPECT_TRUE(stowed.isStowed());
    stowed.wakeFromStow();
    EXPECT_EQ(stowed.state(), State::idle);
    EXPECT_FALSE(stowed.isStowed());
    idleFor(stowed, 59);
    EXPECT_EQ(stowed.state(), State::idle) << "waking starts a fresh idle clock";

    // wakeFromStow has no effect on a model that is not stowed.
    ParatrooperModel grabbed;
    grabbed.grab();
    grabbed.wakeFromStow();
    EXPECT_EQ(grabbed.state(), State::grabbed) << "only a stowed Paratrooper wakes";
}

TEST(ParatrooperModel, TakeOverKeepsTheFlightAsideAndResumesIt) {
    // An eligible flight taken over and given back falling opens its chute on the first step.
    ParatrooperModel flight;
    // A 900 upward release is chute-eligible; one frame later its velocity, {30, 815}, is what
    // take-over sets aside.
    flight.release({30, 900});
    flight.step(frame);
    const DesktopPoint before = flight.velocity();
    // Take-over zeroes the live velocity and keeps the previous one in suspendedVelocity.
    flight.enterInteractionControlled();
    EXPECT_EQ(flight.state(), State::controlled);
    EXPECT_TRUE(flight.isInteractionControlled());
    EXPECT_EQ(flight.velocity(), (DesktopPoint{0, 0}));
    EXPECT_EQ(flight.suspendedVelocity(), before);
    flight.enterInteractionControlled();  // a second take-over keeps what was set aside
    EXPECT_EQ(flight.suspendedVelocity(), before);
    EXPECT_EQ(flight.step(frame), (DesktopPoint{0, 0}));
    // The hand-back velocity is used instead of the saved one, which is then cleared.
    flight.exitInteractionControlled(DesktopPoint{0, -300});
    EXPECT_EQ(flight.state(), State::thrown);
    EXPECT_EQ(flight.suspendedVelocity(), (DesktopPoint{0, 0}));
    flight.step(frame);
    EXPECT_EQ(flight.state(), State::parachuting);

    // Without a velocity the flight goes on with what was set aside.
    ParatrooperModel resumed;
    resumed.release({30, 400});
    resumed.enterInteractionControlled();
    // With no hand-back velocity, the flight resumes with the saved {30, 400}.
    resumed.exitInteractionControlled(std::nullopt);
    EXPECT_EQ(resumed.state(), State::thrown);
    EXPECT_EQ(resumed.velocity(), (DesktopPoint{30, 400}));

    // A strong upward hand-back makes any flight eligible.
    ParatrooperModel boosted;
    boosted.enterInteractionControlled();
    boosted.exitInteractionControlled(DesktopPoint{0, 850});
    stepWhile(boosted, State::thrown);
    EXPECT_EQ(boosted.state(), State::parachuting);

    // Taken from the user's hand and given back without a velocity: standing still.
    ParatrooperModel held;
    held.release({0, 900});
    // Grabbing already stopped the flight, so take-over saves zero and an empty hand-back leaves
    // the model idle.
    held.grab();
    held.enterInteractionControlled();
    EXPECT_EQ(held.suspendedVelocity(), (DesktopPoint{0, 0}));
    held.exitInteractionControlled(std::nullopt);
    EXPECT_EQ(held.state(), State::idle);
    EXPECT_EQ(held.velocity(), (DesktopPoint{0, 0}));

    ParatrooperModel slow;
    slow.enterInteractionControlled();
    // A speed of about 0.85 counts as none: the model stands idle with zero velocity.
    slow.exitInteractionControlled(DesktopPoint{0.6, 0.6});  // length under 1
    EXPECT_EQ(slow.state(), State::idle);
    EXPECT_EQ(slow.velocity(), (DesktopPoint{0, 0}));

    ParatrooperModel free;
    free.exitInteractionControlled(DesktopPoint{100, 100});  // not controlled: ignored
    EXPECT_EQ(free.state(), State::idle);
}

TEST(ParatrooperModel, ContactImpulseKnocksARestingParatrooperLooseFrom16) {
    ParatrooperModel weak;
    weak.grab();
    // A held Paratrooper needs an impulse of length at least 16. At 15.9 it stays grabbed; at 16
    // it is thrown with exactly that velocity.
    weak.applyContactImpulse({15.9, 0});
    EXPECT_EQ(weak.state(), State::grabbed);
    weak.applyContactImpulse({16, 0});
    EXPECT_EQ(weak.state(), State::thrown);
    EXPECT_EQ(weak.velocity(), (DesktopPoint{16, 0}));

    ParatrooperModel launched;
    launched.applyContactImpulse({0, 900});
    stepWhile(launched, State::thrown);
    EXPECT_EQ(launched.state(), State::parachuting) << "a strong upward push may open the chute";

    ParatrooperModel airborne;
    airborne.jumpFromPlane();
    airborne.applyContactImpulse({3, 4});  // in the air any push replaces the velocity
    EXPECT_EQ(airborne.state(), State::parachuting);
    EXPECT_EQ(airborne.velocity(), (DesktopPoint{3, 4}));
    // A non-finite impulse is ignored and the previous velocity is kept.
    airborne.applyContactImpulse({notANumber, 4});
    EXPECT_EQ(airborne.velocity(), (DesktopPoint{3, 4}));
}

TEST(ParatrooperModel, NonFiniteThrowsDoNotPoisonTheFlight) {
    ParatrooperModel model;
    // NaN and infinite components are replaced by zero, so the next step's displacement stays
    // finite.
    model.release({notANumber, std::numeric_limits<double>::infinity()});
    EXPECT_EQ(model.velocity(), (DesktopPoint{0, 0}));
    const DesktopPoint moved = model.step(frame);
    EXPECT_TRUE(std::isfinite(moved.x) && std::isfinite(moved.y));
}

TEST(ParatrooperModel, PresentationAndCadenceFollowTheState) {
    // Each case gives a label, a way to enter the state, and the expected airborne, chute and
    // landing flags plus the activity class.
    struct Case {
        const char* name;
        void (*enter)(ParatrooperModel&);
        State state;
        bool airborne, chute, landing;
        GlimmetActivityClass activity;
    };
    using A = GlimmetActivityClass;
    const Case cases[] = {
        {"idle", [](ParatrooperModel&) {}, State::idle, false, false, false, A::idle},
        {"grabbed", [](ParatrooperModel& m) { m.grab(); }, State::grabbed, false, false, false, A::idle},
        {"controlled", [](ParatrooperModel& m) { m.enterInteractionControlled(); }, State::controlled, false, false,
         false, A::idle},
        {"thrown", [](ParatrooperModel& m) { m.release({0, 10}); }, State::thrown, true, false, false, A::realtime},
        {"falling",
         [](ParatrooperModel& m) {
             // leaveSupport enters thrown with zero velocity, and one step turns it into falling.
             m.leaveSupport();
             m.step(frame);
         },
         State::falling, true, false, false, A::realtime},
        {"parachuting", [](ParatrooperModel& m) { m.jumpFromPlane(); }, State::parachuting, true, true, false,
         A::realtime},
        {"landing", [](ParatrooperModel& m) { m.land(); }, State::landing, false, false, true, A::realtime},
    };
    for (const Case& c : cases) {
        ParatrooperModel model;
        c.enter(model);
        ASSERT_EQ(model.state(), c.state) << c.name;
        EXPECT_EQ(model.isAirborne(), c.airborne) << c.name;
        EXPECT_EQ(model.isParachuteVisible(), c.chute) << c.name;
        EXPECT_EQ(model.presentation().isParachuteVisible, c.chute) << c.name;
        EXPECT_EQ(model.presentation().landing, c.landing) << c.name;
        EXPECT_EQ(model.simulationActivityClass(), c.activity) << c.name;
        // None of these states counts as held or asks for ground motion.
        EXPECT_FALSE(model.isHeld()) << c.name;
        EXPECT_FALSE(model.wantsGroundMotion()) << c.name;
    }

    ParatrooperModel hop;
    hop.land();
    hop.step(0.11);  // clamped to 0.05 of 0.22
    // 0.05 / 0.22 ≈ 0.227 of the hop.
    EXPECT_NEAR(hop.presentation().landingProgress, 0.05 / 0.22, 1e-12);
}

TEST(ParatrooperModel, SideWallsBounceAndTheCeilingStopsTheRise) {
    ParatrooperModel model;
    model.release({200, 300});
    // A side wall reverses vx and keeps 34 % of it: 200 becomes −68.
    model.hitHorizontalBoundary();
    EXPECT_NEAR(model.velocity().x, -68, 1e-12);
    // The ceiling zeroes an upward vy.
    model.hitCeiling();
    EXPECT_EQ(model.velocity().y, 0);

    ParatrooperModel falling;
    falling.release({0, -50});
    falling.hitCeiling();
    EXPECT_EQ(falling.velocity().y, -50) << "a downward velocity is left alone";
}

TEST(ParatrooperC130Drop, BoardsOnlyAVisibleParkedPlaneThatOverlaps) {
    // Rects are x, y, width, height. The trooper spans x 100 to 204, so a plane starting at 204
    // only touches it.
    const DesktopRect trooper{100, 100, 104, 80};
    const DesktopRect overlapping{150, 120, 200, 100};
    const DesktopRect apart{400, 400, 200, 100};
    const DesktopRect touching{204, 100, 200, 100};  // shares an edge only
    EXPECT_TRUE(ParatrooperC130Drop::shouldBeginAirdrop(trooper, overlapping, true, false));
    for (const bool visible : {true, false}) {
        for (const bool flying : {true, false}) {
            for (const DesktopRect& plane : {overlapping, apart, touching}) {
                // Boarding needs all three conditions: the plane is visible, it is not flying, and
                // it truly overlaps. The two flags across three planes give twelve cases.
                const bool expected = visible && !flying && plane == overlapping;
                EXPECT_EQ(ParatrooperC130Drop::shouldBeginAirdrop(trooper, plane, visible, flying), expected)
                    << visible << flying << plane.x;
            }
        }
    }
}
