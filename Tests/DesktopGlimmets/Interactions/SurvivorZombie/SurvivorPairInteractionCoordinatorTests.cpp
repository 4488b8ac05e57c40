// The scout and scrapper beats: who pairs and for how long, when a beat may begin, which beat the draws
// choose, how each one ends, and what cuts it short.

#include "Interactions/SurvivorZombie/SurvivorPairInteractionCoordinator.h"

#include "SurvivorZombieTestCreatures.h"

#include <gtest/gtest.h>

#include <deque>

namespace glimmets {
namespace {

using namespace survivorzombietest;
using Beat = SurvivorPairInteractionCoordinator::Interaction;
using Reason = SurvivorPairTeardownReason;

// Each test starts with one scout centred at x 100 and one scrapper centred at x 350, 250 points
// apart. All passes run through `run` or `runPass`, so the models step before the coordinator sees
// them.
struct SurvivorPairFixture : testing::Test {
    // Queue of values that the coordinator's draw function hands out in order. `drawsTaken` counts
    // every call, including calls answered by `fallbackDraw` once the queue is empty.
    std::deque<double> draws;
    int drawsTaken = 0;
    double fallbackDraw = 0.0;
    GlimmetActivityMode mode = GlimmetActivityMode::normal;
    // The mode lambda reads the fixture's `mode` on each call, so a test can switch to quiet after
    // the coordinator is built.
    SurvivorPairInteractionCoordinator coordinator{
        [this] {
            ++drawsTaken;
            if (draws.empty()) return fallbackDraw;
            const double draw = draws.front();
            draws.pop_front();
            return draw;
        },
        [this](const GlimmetInteractionParticipant&) { return mode; }};
    std::unique_ptr<Creature> scout = survivorAt(SurvivorProfile::scout, 100);
    std::unique_ptr<Creature> scrapper = survivorAt(SurvivorProfile::scrapper, 350);
    std::vector<Creature*> both{scout.get(), scrapper.get()};

    bool playing() const { return coordinator.activeBeat() != Beat::none; }
    // Passes of 0.05 s, rounded to the nearest count. For example, run(1.9) makes 38 passes and
    // run(0.2) makes 4, so the beat in the next test starts between 1.9 s and 2.1 s.
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 20 + 0.5); ++i) runPass(coordinator, both, 0.05);
    }
};

// Centred at 300, the scrapper is 200 from the scout, while otherScrapper is 350 away, so the
// nearer one pairs. Later moves show the pair is kept up to 420 apart even when another scrapper
// is closer.
TEST_F(SurvivorPairFixture, TheFirstScoutPairsWithItsNearestScrapperKeptTo420Points) {
    auto farScout = survivorAt(SurvivorProfile::scout, 1200);
    auto otherScrapper = survivorAt(SurvivorProfile::scrapper, 450);
    centreAt(*scrapper, 300);
    std::vector<Creature*> all{scout.get(), farScout.get(), otherScrapper.get(), scrapper.get()};
    runPass(coordinator, all);
    EXPECT_EQ(coordinator.scout(), scout.get());
    EXPECT_EQ(coordinator.scrapper(), scrapper.get()) << "200 points beat 350";

    centreAt(*scrapper, 520);
    runPass(coordinator, all);
    EXPECT_EQ(coordinator.scrapper(), scrapper.get()) << "420 apart keeps the pair though another is nearer";
    centreAt(*scrapper, 521);
    runPass(coordinator, all);
    EXPECT_EQ(coordinator.scrapper(), otherScrapper.get()) << "421 apart forms the pair anew";

    // A scout held by a threat never pairs: the next eligible scout takes its place.
    survivorModel(*scout).focusOnThreat(1);
    runPass(coordinator, all);
    EXPECT_EQ(coordinator.scout(), farScout.get());

    // The first scout is still threat-locked, so dragging the far scout leaves no eligible scout,
    // and both slots empty.
    farScout->dragging = true;
    runPass(coordinator, all);
    EXPECT_EQ(coordinator.scout(), nullptr);
    EXPECT_EQ(coordinator.scrapper(), nullptr);
}

TEST_F(SurvivorPairFixture, TheFirstBeatWaitsTwoSecondsThenTenOfIdleTimeAfterEachOne) {
    run(1.9);
    EXPECT_FALSE(playing());
    run(0.2);
    ASSERT_TRUE(playing());
    EXPECT_EQ(coordinator.activeBeat(), Beat::scoutReport) << "no greeting in the first 70 s, and 0 < 0.5";
    // With the fallback draw at 0.0, a single draw picks the scout report.
    EXPECT_EQ(drawsTaken, 1) << "no greeting draw while its cooldown runs";
    EXPECT_EQ(coordinator.session().phase, SurvivorPairSessionPhase::live);
    EXPECT_EQ(coordinator.interaction().activeReservationCount(), 1u);
    EXPECT_EQ(survivorModel(*scout).state(), SurvivorState::point);
    EXPECT_EQ(survivorModel(*scrapper).state(), SurvivorState::ready);

    // The report: the scrapper relaxes after the point, and the beat completes after both.
    const SurvivorTuning tuning = SurvivorTuning::scout();
    // The relax comes within one 0.05 s pass of pointDuration, which is why the tolerance is
    // 0.051.
    ASSERT_TRUE(runUntil(coordinator, both, 3, [&] { return survivorModel(*scrapper).state() == SurvivorState::relax; }));
    EXPECT_NEAR(coordinator.interactionElapsed(), tuning.pointDuration, 0.051);
    ASSERT_TRUE(runUntil(coordinator, both, 3, [&] { return !playing(); }));
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::completed);
    EXPECT_EQ(coordinator.interaction().activeReservationCount(), 0u);
    EXPECT_EQ(coordinator.session().phase, SurvivorPairSessionPhase::idle);
    EXPECT_EQ(coordinator.scout(), scout.get()) << "a completed beat keeps the pair";

    // The idle wait counts from the completed beat. Nothing plays for 9.9 s, and a beat has
    // started by 10.1 s.
    run(9.9);
    EXPECT_FALSE(playing());
    run(0.2);
    EXPECT_TRUE(playing());
}

// Each case says whether the greeting cooldown is spent, the queued draws, the expected beat, and
// how many draws were taken. A ready greeting takes a first draw: 0.11 picks it and 0.12 passes it
// over. A second draw then picks the report below 0.5 and back-to-back at 0.5.
TEST_F(SurvivorPairFixture, TheDrawsChooseTheBeatAGreetingOnlyOnceItsCooldownIsSpent) {
    struct Case {
        bool greetingReady;
        std::deque<double> draws;
        Beat beat;
        int taken;
    };
    const Case cases[] = {
        {false, {0.0}, Beat::scoutReport, 1},  {false, {0.5}, Beat::backToBack, 1},
        {true, {0.11}, Beat::greeting, 1},     {true, {0.12, 0.49}, Beat::scoutReport, 2},
        {true, {0.12, 0.5}, Beat::backToBack, 2},
    };
    for (const Case& c : cases) {
        // Each case gets a new coordinator with fresh cooldowns, drawing from the fixture's queue.
        // The fixture's creatures are shared across cases.
        SurvivorPairInteractionCoordinator fresh{[&] {
            ++drawsTaken;
            const double d = draws.front();
            draws.pop_front();
            return d;
        }};
        // 301 apart: paired, the cooldowns run down, but nothing plays.
        centreAt(*scrapper, 401);
        // 71 s passes the 70 s greeting wait. 5 s stays under it but passes the 2 s wait for the
        // first beat.
        const double idle = c.greetingReady ? 71 : 5;
        for (int i = 0; i < static_cast<int>(idle * 20); ++i) runPass(fresh, both, 0.05);
        ASSERT_EQ(fresh.scrapper(), scrapper.get());
        ASSERT_EQ(fresh.activeBeat(), Beat::none);
        EXPECT_EQ(fresh.greetingCooldownRemaining() == 0, c.greetingReady);

        // The draws are queued only after the idle passes, and the count is reset, so `taken`
        // counts only the pass that starts the beat.
        draws = c.draws;
        drawsTaken = 0;
        // 300 apart is close enough, so the next pass starts a beat.
        centreAt(*scrapper, 400);
        runPass(fresh, both, 0.05);
        EXPECT_EQ(fresh.activeBeat(), c.beat);
        EXPECT_EQ(drawsTaken, c.taken);
        if (c.beat == Beat::greeting) {
            // Playing a greeting restarts its cooldown at 90.
            EXPECT_EQ(fresh.greetingCooldownRemaining(), 90);
            EXPECT_EQ(survivorModel(*scout).state(), SurvivorState::wave);
            EXPECT_EQ(survivorModel(*scrapper).state(), SurvivorState::nod);
        }
        // Ends the case's beat before the next case reuses the creatures.
        fresh.dismiss();
    }
}

TEST_F(SurvivorPairFixture, BackToBackEndsWithEachStepping18PointsAway) {
    // Every draw is 0.7, which is at least 0.5, so the first beat is back-to-back.
    fallbackDraw = 0.7;
    ASSERT_TRUE(runUntil(coordinator, both, 3, [&] { return playing(); }));
    ASSERT_EQ(coordinator.activeBeat(), Beat::backToBack);
    EXPECT_EQ(survivorModel(*scout).state(), SurvivorState::backWatch);
    EXPECT_LT(survivorModel(*scout).facing(), 0) << "the scout looks away from the scrapper on its right";
    EXPECT_GT(survivorModel(*scrapper).facing(), 0);
    const double scoutX = centreX(*scout);
    const double scrapperX = centreX(*scrapper);
    ASSERT_TRUE(runUntil(coordinator, both, 5, [&] { return !playing(); }));
    // On completion, each creature has moved 18 points outward from where it stood when the beat
    // began.
    EXPECT_DOUBLE_EQ(centreX(*scout), scoutX - 18);
    EXPECT_DOUBLE_EQ(centreX(*scrapper), scrapperX + 18);
    EXPECT_EQ(survivorModel(*scout).state(), SurvivorState::idle);
}

TEST_F(SurvivorPairFixture, QuietModePairsButPlaysNothing) {
    mode = GlimmetActivityMode::quiet;
    // 300 passes over 15 s. The pair forms, but quiet mode stops every beat before any draw is
    // taken.
    run(15);
    EXPECT_EQ(coordinator.scrapper(), scrapper.get());
    EXPECT_FALSE(playing());
    EXPECT_EQ(drawsTaken, 0);
}

// Only the scrapper is ticked. After 100 passes (5 s), the 2 s cooldown is untouched, so only the
// scout's tick counts it down.
TEST_F(SurvivorPairFixture, OnlyTheScoutsTickDrivesTheBeat) {
    std::vector<GlimmetInteractionParticipant*> participants{scout.get(), scrapper.get()};
    for (int i = 0; i < 100; ++i) {
        coordinator.beginWorldInteractionPass(participants);
        EXPECT_FALSE(coordinator.tick({*scrapper, participants}, 0.05));
    }
    EXPECT_FALSE(playing());
    EXPECT_EQ(coordinator.cooldownRemaining(), 2);
}

TEST_F(SurvivorPairFixture, WhatCutsABeatShort) {
    // Grabbing the scrapper: interrupted, the reservation freed, and the dragged scrapper no longer pairs.
    ASSERT_TRUE(runUntil(coordinator, both, 3, [&] { return playing(); }));
    // The drag flag is set before the notice, so the next pass's pairing sees a dragged scrapper.
    scrapper->dragging = true;
    coordinator.participantBeganDirectManipulation(*scrapper);
    EXPECT_FALSE(playing());
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::userInterrupted);
    EXPECT_EQ(coordinator.interaction().activeReservationCount(), 0u);
    runPass(coordinator, both);
    EXPECT_EQ(coordinator.scrapper(), nullptr);
    scrapper->dragging = false;
    // The next beat is still timed from the interrupted beat's start. It cannot begin until that
    // start plus 10 s, which falls within the following second.
    run(9.5);
    EXPECT_FALSE(playing()) << "10 s from the previous start";
    ASSERT_TRUE(runUntil(coordinator, both, 1, [&] { return playing(); }));

    // Moving apart beyond 420 points.
    centreAt(*scrapper, centreX(*scout) + 421);
    runPass(coordinator, both);
    EXPECT_EQ(coordinator.lastTeardownReason(), Reason::distanceReset);
    EXPECT_FALSE(playing());

    // A scout facing a zombie is threat-locked: the beat ends as ineligible on its next tick.
    SurvivorPairInteractionCoordinator second{[] { return 0.0; }};
    centreAt(*scrapper, 350);
    ASSERT_TRUE(runUntil(second, both, 3, [&] { return second.activeBeat() != Beat::none; }));
    survivorModel(*scout).focusOnThreat(1);
    runPass(second, both);
    EXPECT_EQ(second.lastTeardownReason(), Reason::ineligible);
    EXPECT_EQ(second.interaction().activeReservationCount(), 0u);

    // Removing a survivor ends the beat and forgets the pair.
    survivorModel(*scout).endThreatFocus();
    SurvivorPairInteractionCoordinator third{[] { return 0.0; }};
    ASSERT_TRUE(runUntil(third, both, 3, [&] { return third.activeBeat() != Beat::none; }));
    // The removal tears the beat down at once, with no pass needed.
    third.participantRemoved(*scout);
    EXPECT_EQ(third.lastTeardownReason(), Reason::participantRemoved);
    EXPECT_EQ(third.scout(), nullptr);
    EXPECT_EQ(third.scrapper(), nullptr);
}

}  // namespace
}  // namespace glimmets
