// The Octopus robbing the Pirate over creatures without windows: when a gag may start, the rotation and
// length of the gags, and everything that ends one early.

#include "Interactions/PirateOctopus/PirateOctopusInteractionCoordinator.h"

#include "Characters/Octopus/OctopusModel.h"
#include "Characters/Pirate/PirateModel.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"

#include "../../Characters/Abuela/SandalThrowCreature.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace glimmets {
namespace {

using Creature = sandaltest::Creature;
using Gag = PirateOctopusInteractionCoordinator::Interaction;

// The cast is to a reference, so a creature whose behaviour is not a PirateModel throws
// std::bad_cast and fails the test instead of yielding null.
PirateModel& pirateModel(const Creature& c) { return dynamic_cast<PirateModel&>(c.behavior()); }
OctopusModel& octopusModel(const Creature& c) { return dynamic_cast<OctopusModel&>(c.behavior()); }
// Frame x is the left edge, so subtracting half the width puts the frame's middle at x. For
// example, a 104-wide frame centred at 500 starts at 448.
void centreAt(Creature& c, double x) { c.frame.x = x - c.frame.width / 2; }

// Members initialise in declaration order, so `mode` exists before the coordinator. The
// coordinator's lambda reads `mode` through `this` on every call, which lets a test switch to
// quiet mode in the middle of a run.
struct PirateOctopusStage {
    GlimmetActivityMode mode = GlimmetActivityMode::normal;
    // The lambda ignores which participant is asked and reports the stage's current mode for every
    // one.
    PirateOctopusInteractionCoordinator coordinator{[this](const GlimmetInteractionParticipant&) { return mode; }};
    std::unique_ptr<Creature> pirate = std::make_unique<Creature>(
        "pirate", std::make_unique<PirateModel>(PirateTuning{}, [] { return 1.0; }), DesktopRect{0, 0, 104, 80});
    std::unique_ptr<Creature> octopus = std::make_unique<Creature>(
        "octopus", std::make_unique<OctopusModel>(OctopusTuning{}, [] { return 1.0; }), DesktopRect{0, 0, 104, 80});
    // The octopus is listed ahead of the pirate, so the pass finds the pirate through handles()
    // and not by its position in the list.
    std::vector<Creature*> all{octopus.get(), pirate.get()};

    // The distance is measured between centres and defaults to 200 points, well inside the 330 a
    // gag needs to start.
    explicit PirateOctopusStage(double apart = 200) {
        centreAt(*pirate, 500);
        centreAt(*octopus, 500 + apart);
    }
    // The roster's pass: the coordinator ticks the creatures it handles, the Pirate here.
    bool pass(double deltaTime = 0.05) {
        std::vector<GlimmetInteractionParticipant*> participants(all.begin(), all.end());
        // The world pass begins with every participant before any tick, matching the roster's
        // order.
        coordinator.beginWorldInteractionPass(participants);
        bool driven = false;
        for (Creature* c : all) {
            // The call comes before `|| driven`, so tick still runs for each handled creature once
            // an earlier one has already reported being driven.
            if (coordinator.handles(*c)) driven = coordinator.tick(GlimmetInteractionContext{*c, participants}, deltaTime) || driven;
        }
        return driven;
    }
    void run(double seconds, double step = 0.05) {
        // Adding 0.5 rounds to the nearest pass count, so a quotient such as 1.4 / 0.05 that lands
        // just under 28 still gives 28 passes. run(0.15) gives 3 passes.
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5); ++i) pass(step);
    }
    // Seconds of passes (of `step`) until the running gag ends.
    double timeToEnd(double step = 0.05) {
        double t = 0;
        // The 30-second cap stops a gag that never ends from hanging the test; the returned value
        // of about 30 then fails the length check.
        while (coordinator.interaction() != Gag::none && t < 30) {
            pass(step);
            t += step;
        }
        return t;
    }
};

TEST(PirateOctopusInteractionCoordinator, OnlyThePirateIsHandled) {
    PirateOctopusStage stage;
    EXPECT_TRUE(stage.coordinator.handles(*stage.pirate));
    EXPECT_FALSE(stage.coordinator.handles(*stage.octopus));
}

TEST(PirateOctopusInteractionCoordinator, TheFirstGagWaitsOneAndAHalfSecondsOfNearness) {
    PirateOctopusStage stage;
    // 28 passes total 1.4 s of nearness, which is short of 1.5 s. The 3 passes after them reach
    // 1.55 s and cross it.
    stage.run(1.4);
    EXPECT_EQ(stage.coordinator.interaction(), Gag::none);
    stage.run(0.15);
    EXPECT_EQ(stage.coordinator.interaction(), Gag::hatTheft);
    EXPECT_EQ(stage.coordinator.activePirate(), stage.pirate.get());
    EXPECT_EQ(stage.coordinator.activeOctopus(), stage.octopus.get());
    EXPECT_EQ(pirateModel(*stage.pirate).state(), PirateState::hatStolen);
    EXPECT_EQ(octopusModel(*stage.octopus).state(), OctopusState::tentacleReach);
    // The index is already 1 while the first gag runs, so it counts gags started, not gags
    // finished.
    EXPECT_EQ(stage.coordinator.sequenceIndex(), 1);
}

TEST(PirateOctopusInteractionCoordinator, AGagStartsAt330PointsAndTheCooldownRunsOnlyWithAnOctopusWithin430) {
    struct Case {
        double apart;
        bool starts;
        double cooldownAfter2s;
    };
    // The 331 and 430 cases expect the countdown to reach 0 within 2 s without a gag starting. At
    // 431 the octopus is out of range and the cooldown still reads 6.
    const Case cases[] = {{330, true, 0}, {331, false, 0}, {430, false, 0}, {431, false, 6}};
    for (const Case& c : cases) {
        PirateOctopusStage stage(c.apart);
        stage.run(2);
        EXPECT_EQ(stage.coordinator.interaction() != Gag::none, c.starts) << c.apart;
        if (!c.starts) {
            EXPECT_EQ(stage.coordinator.cooldownRemaining(), c.cooldownAfter2s) << c.apart;
        }
    }
    // Counted down at 331, the gag starts on the first tick at 330.
    PirateOctopusStage stage(331);
    stage.run(2);
    // 830 is exactly 330 from the pirate at 500. The cooldown was already spent at 331, so the
    // very next pass starts the gag.
    centreAt(*stage.octopus, 830);
    EXPECT_TRUE(stage.pass());
    EXPECT_EQ(stage.coordinator.interaction(), Gag::hatTheft);
}

TEST(PirateOctopusInteractionCoordinator, TheGagsRotateWithTheirLengthsInClampedTickTimeAndEndings) {
    struct Expected {
        Gag gag;
        double length;
        PirateState pirateAfter;
        OctopusState octopusAfter;
    };
    const Expected rotation[] = {
        {Gag::hatTheft, 4.8, PirateState::celebrating, OctopusState::idle},
        {Gag::mapTheft, 5.0, PirateState::celebrating, OctopusState::idle},
        {Gag::swordTug, 3.2, PirateState::frustrated, OctopusState::startled},
        {Gag::hatTheft, 4.8, PirateState::celebrating, OctopusState::idle},
    };
    PirateOctopusStage stage;
    // 1.5 / 0.2 + 0.5 rounds to 8 passes, which is 1.6 s counted in full against the 1.5 s wait,
    // so the first gag is running.
    stage.run(1.5, 0.2);  // steps of 0.2 s count in full against the cooldown
    for (const Expected& e : rotation) {
        ASSERT_EQ(stage.coordinator.interaction(), e.gag);
        // Ticks of 0.2 s count as 0.05 s each: the gag needs four times as many.
        const double ticks = stage.timeToEnd(0.2) / 0.2;
        // Hat theft lasts 4.8 s, or 96 ticks at 0.05 s each. The tolerance allows one tick either
        // way for when the gag starts and ends.
        EXPECT_NEAR(ticks, e.length / 0.05, 1.01) << static_cast<int>(e.gag);
        EXPECT_EQ(pirateModel(*stage.pirate).state(), e.pirateAfter) << static_cast<int>(e.gag);
        EXPECT_EQ(octopusModel(*stage.octopus).state(), e.octopusAfter) << static_cast<int>(e.gag);
        // Every gag, whatever its ending, leaves a 6-second cooldown and clears the active pair.
        EXPECT_EQ(stage.coordinator.cooldownRemaining(), 6);
        EXPECT_EQ(stage.coordinator.activePirate(), nullptr);
        // The models were told to rest; six seconds later the next gag begins.
        stage.run(6, 0.05);
        // 6 / 0.05 gives 120 passes. If the cooldown runs out on the last of them without a gag
        // starting, one more pass starts the next gag in the rotation.
        if (stage.coordinator.interaction() == Gag::none) stage.pass();
    }
}

TEST(PirateOctopusInteractionCoordinator, TheTheftsPassThroughReachSnatchAndChase) {
    PirateOctopusStage stage;
    // 31 passes make 1.55 s, so the gag starts on the pass that crosses 1.5 s. Later times in this
    // test are measured from about then.
    stage.run(1.55);
    ASSERT_EQ(stage.coordinator.interaction(), Gag::hatTheft);
    stage.run(1.0);  // 1 s in: the snatch
    EXPECT_EQ(pirateModel(*stage.pirate).state(), PirateState::hatStolen);
    EXPECT_EQ(octopusModel(*stage.octopus).state(), OctopusState::wearingHat);
    stage.run(2.0);  // 3 s in: the chase
    EXPECT_EQ(pirateModel(*stage.pirate).state(), PirateState::chasing);
    EXPECT_EQ(octopusModel(*stage.octopus).state(), OctopusState::teasing);
}

TEST(PirateOctopusInteractionCoordinator, AnythingThatBreaksThePairEndsTheGagAsAFailure) {
    // Four entries call the coordinator directly. The others change the octopus and then need a
    // pass for the coordinator to see the change: dragged, magnetised, hidden, thrown into flight,
    // or moved 431 points away.
    const std::function<void(PirateOctopusStage&)> breaks[] = {
        [](PirateOctopusStage& s) { s.coordinator.participantBeganDirectManipulation(*s.octopus); },
        [](PirateOctopusStage& s) { s.coordinator.participantBeganDirectManipulation(*s.pirate); },
        [](PirateOctopusStage& s) { s.coordinator.participantRemoved(*s.octopus); },
        [](PirateOctopusStage& s) { s.coordinator.dismiss(); },
        [](PirateOctopusStage& s) { s.octopus->dragging = true; s.pass(); },
        [](PirateOctopusStage& s) { s.octopus->magnet = true; s.pass(); },
        [](PirateOctopusStage& s) { s.octopus->visible = false; s.pass(); },
        [](PirateOctopusStage& s) {
            octopusModel(*s.octopus).grab();
            // Releasing with velocity (0, 400) throws the octopus. The assertion guards the
            // premise that it is really flying.
            octopusModel(*s.octopus).release({0, 400});
            ASSERT_EQ(octopusModel(*s.octopus).state(), OctopusState::flying);
            s.pass();
        },
        [](PirateOctopusStage& s) { centreAt(*s.octopus, 500 + 431); s.pass(); },
    };
    for (std::size_t i = 0; i < std::size(breaks); ++i) {
        PirateOctopusStage stage;
        // 50 passes: the gag has run for about a second when it is broken.
        stage.run(2.5);
        ASSERT_EQ(stage.coordinator.interaction(), Gag::hatTheft);
        breaks[i](stage);
        EXPECT_EQ(stage.coordinator.interaction(), Gag::none) << "case " << i;
        EXPECT_EQ(stage.coordinator.cooldownRemaining(), 6) << "case " << i;
        // An early end still costs the full cooldown and leaves the index at 1, so the rotation
        // does not rewind to repeat the broken gag.
        EXPECT_EQ(stage.coordinator.sequenceIndex(), 1) << "case " << i;
    }
    // Still at 430 points the gag goes on.
    PirateOctopusStage stage;
    stage.run(2.5);
    // 930 is exactly 430 from the pirate at 500. The running gag survives at this boundary, while
    // 431 ends it.
    centreAt(*stage.octopus, 930);
    EXPECT_TRUE(stage.pass());
    EXPECT_EQ(stage.coordinator.interaction(), Gag::hatTheft);
}

TEST(PirateOctopusInteractionCoordinator, QuietModeStartsNothingButLetsARunningGagFinish) {
    PirateOctopusStage stage;
    stage.mode = GlimmetActivityMode::quiet;
    stage.run(10);
    EXPECT_EQ(stage.coordinator.interaction(), Gag::none);
    // The nearness wait still counted down in quiet mode; only starting a gag was held back.
    EXPECT_EQ(stage.coordinator.cooldownRemaining(), 0);
    stage.mode = GlimmetActivityMode::normal;
    // Once normal mode returns, the spent wait lets a single pass start the gag at once.
    stage.pass();
    ASSERT_EQ(stage.coordinator.interaction(), Gag::hatTheft);
    stage.mode = GlimmetActivityMode::quiet;
    // In quiet mode the running gag still plays its full 4.8 s at 0.05 s passes; the tolerance is
    // one pass.
    EXPECT_NEAR(stage.timeToEnd(), 4.8, 0.051);
    EXPECT_EQ(pirateModel(*stage.pirate).state(), PirateState::celebrating);
}

}  // namespace
}  // namespace glimmets
