// Who wins an encounter, which species pair up, the losers' timed aftermath and the activity log.

#include "Characters/SurvivorZombie/SurvivorZombieActivityLog.h"
#include "Characters/SurvivorZombie/SurvivorZombieOutcome.h"

#include <gtest/gtest.h>

#include <string>

namespace glimmets {
namespace {

using Phase = SurvivorZombieOutcomeSession::Phase;
using Event = SurvivorZombieOutcomeSession::Event;
using Winner = SurvivorZombieEncounterWinner;

// Each case pairs a survivor and zombie profile with its threshold. For scout against shambler, a
// draw of 0.519 must give the survivor the win and a draw of exactly 0.52 must give the zombie the
// win, so the survivor wins only when the draw is strictly below the threshold.
TEST(SurvivorZombieOutcome, TheSurvivorWinsBelowItsThresholdAndADrawEqualToItIsTheZombies) {
    const struct {
        SurvivorProfile survivor;
        ZombieProfile zombie;
        double threshold;
    } cases[] = {
        {SurvivorProfile::scout, ZombieProfile::shambler, 0.52},
        {SurvivorProfile::scout, ZombieProfile::rusher, 0.42},
        {SurvivorProfile::scrapper, ZombieProfile::shambler, 0.58},
        {SurvivorProfile::scrapper, ZombieProfile::rusher, 0.48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.survivor)) + " vs " + std::string(rawValue(c.zombie)));
        int drawsTaken = 0;
        // at(unit) builds a random source that always returns unit and counts each call in
        // drawsTaken. The count of 2 after the two winner calls shows that winner draws exactly
        // once per call.
        const auto at = [&drawsTaken](double unit) {
            return [&drawsTaken, unit] {
                ++drawsTaken;
                return unit;
            };
        };
        EXPECT_EQ(SurvivorZombieOutcome::winner(c.survivor, c.zombie, at(c.threshold - 0.001)), Winner::survivor);
        EXPECT_EQ(SurvivorZombieOutcome::winner(c.survivor, c.zombie, at(c.threshold)), Winner::zombie);
        EXPECT_EQ(drawsTaken, 2);
    }
}

TEST(SurvivorZombieOutcome, SpeciesPairBothWaysAndOthersHaveNone) {
    // The pairing works both ways: scout goes with rusher and scrapper goes with shambler. The
    // match is exact and case-sensitive, so "Survivor-Scout" finds nothing, and an id from the
    // wrong side, such as a zombie id given to zombieSpeciesId, also finds nothing.
    EXPECT_EQ(SurvivorZombieOutcome::zombieSpeciesId("survivor-scout"), "zombie-rusher");
    EXPECT_EQ(SurvivorZombieOutcome::zombieSpeciesId("survivor-scrapper"), "zombie-shambler");
    EXPECT_EQ(SurvivorZombieOutcome::survivorSpeciesId("zombie-rusher"), "survivor-scout");
    EXPECT_EQ(SurvivorZombieOutcome::survivorSpeciesId("zombie-shambler"), "survivor-scrapper");
    for (const char* other : {"", "zombie-rusher", "hopper", "Survivor-Scout"}) {
        EXPECT_FALSE(SurvivorZombieOutcome::zombieSpeciesId(other)) << other;
    }
    for (const char* other : {"", "survivor-scout", "zombie"}) {
        EXPECT_FALSE(SurvivorZombieOutcome::survivorSpeciesId(other)) << other;
    }
}

// The default lengths: fall 0.9, buried 120, rising 1; downed 0.9, turning 120.
Event advance(SurvivorZombieOutcomeSession& session, double dt) {
    // Zombie sessions get the fall, buried and rising lengths, and survivor sessions get the
    // downed and turning lengths. The unused slots are passed as zeros in each case.
    return session.isZombieActor() ? session.advance(dt, 0.9, 120, 1.0, 0, 0) : session.advance(dt, 0, 0, 0, 0.9, 120);
}

TEST(SurvivorZombieOutcome, ABeatenZombieIsBuriedOnceFallsAsleepAndRisesRecoveringOnEveryLaterCall) {
    auto session = SurvivorZombieOutcomeSession::zombieDefeat();
    EXPECT_TRUE(session.isZombieActor());
    EXPECT_FALSE(session.canRescueFromInfection());
    // A negative dt is ignored rather than running time backwards, so elapsed stays at 0.
    EXPECT_EQ(advance(session, -5), Event::none);
    EXPECT_EQ(session.elapsed, 0);
    EXPECT_EQ(advance(session, 0.5), Event::none);
    // 0.5 + 0.45 = 0.95 passes the 0.9 fall. Bury fires on that call, and the session enters
    // zombieBuried with elapsed reset to 0 instead of carrying the extra 0.05.
    EXPECT_EQ(advance(session, 0.45), Event::bury) << "on the call reaching 0.9";
    EXPECT_EQ(session, (SurvivorZombieOutcomeSession{Phase::zombieBuried, 0})) << "the excess is dropped";
    EXPECT_EQ(advance(session, 0.05), Event::none);
    EXPECT_EQ(session.phase, Phase::zombieBuried);

    // One 120 s call reaches the buried length and gives rise. The 1.0 s of rising then gives
    // recovered.
    EXPECT_EQ(advance(session, 120), Event::rise);
    EXPECT_EQ(advance(session, 1.0), Event::recovered);
    // Once rising has completed, every later call gives recovered again, even one with dt 0, and
    // the phase stays zombieRising.
    EXPECT_EQ(advance(session, 0), Event::recovered);
    EXPECT_EQ(advance(session, 0.05), Event::recovered);
    EXPECT_EQ(session.phase, Phase::zombieRising);
}

TEST(SurvivorZombieOutcome, WakingWorksOnlyWhileBuried) {
    auto session = SurvivorZombieOutcomeSession::zombieDefeat();
    // Waking is refused during the fall. The next two steps finish the 0.9 s fall and spend 30 s
    // buried, and from there waking jumps straight to rising with elapsed 0.
    EXPECT_FALSE(session.wakeFromBurial());
    EXPECT_EQ(session.phase, Phase::zombieFall);
    advance(session, 0.9);
    advance(session, 30);
    EXPECT_TRUE(session.wakeFromBurial());
    EXPECT_EQ(session, (SurvivorZombieOutcomeSession{Phase::zombieRising, 0}));
    // A second wake fails because the session is no longer buried, and rescue is refused for a
    // zombie session.
    EXPECT_FALSE(session.wakeFromBurial());
    EXPECT_FALSE(session.rescueFromInfection());
}

TEST(SurvivorZombieOutcome, ABeatenSurvivorTurnsAndConvertsAndARescueRestartsTheTurning) {
    auto session = SurvivorZombieOutcomeSession::survivorDefeat();
    EXPECT_FALSE(session.isZombieActor());
    // The 0.9 s downed time ends in startTurning.
    EXPECT_EQ(advance(session, 0.9), Event::startTurning);
    EXPECT_EQ(session.phase, Phase::survivorTurning);
    EXPECT_EQ(advance(session, 100), Event::none);
    // A rescue at 100 s into turning keeps the turning phase but resets elapsed to 0. The 119.9 +
    // 0.1 that follows is therefore needed to reach 120 and convert.
    EXPECT_TRUE(session.rescueFromInfection());
    EXPECT_EQ(session, (SurvivorZombieOutcomeSession{Phase::survivorTurning, 0}));
    EXPECT_EQ(advance(session, 119.9), Event::none) << "a full 120 s again";
    EXPECT_EQ(advance(session, 0.1), Event::convert);
    // Convert repeats on later calls, and a converted session still reports that it can be
    // rescued.
    EXPECT_EQ(advance(session, 0.05), Event::convert);
    EXPECT_TRUE(session.canRescueFromInfection());
}

TEST(SurvivorZombieOutcome, TheActivityLogKeepsTheNewestEventsInOrder) {
    // The log is static state shared by every test, so it is reset before and after this test to
    // keep events from leaking between tests.
    SurvivorZombieActivityLog::reset();
    SurvivorZombieActivityLog::record(SurvivorZombieActivityEvent::encounterResolved(Winner::zombie));
    SurvivorZombieActivityLog::record(SurvivorZombieActivityEvent::survivorConverted("survivor-scout", "zombie-rusher"));
    const auto events = SurvivorZombieActivityLog::recordedEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], SurvivorZombieActivityEvent::encounterResolved(Winner::zombie));
    EXPECT_NE(events[0], SurvivorZombieActivityEvent::encounterResolved(Winner::survivor));
    EXPECT_EQ(events[1].toSpeciesId, "zombie-rusher");

    // Together with the two earlier events, capacity + 12 events are recorded. Only the newest
    // capacity events are kept, so the oldest surviving label is "10" and the newest is capacity +
    // 9.
    for (std::size_t i = 0; i < SurvivorZombieActivityLog::capacity + 10; ++i) {
        SurvivorZombieActivityLog::record(SurvivorZombieActivityEvent::survivorRestored(std::to_string(i), "x"));
    }
    const auto kept = SurvivorZombieActivityLog::recordedEvents();
    ASSERT_EQ(kept.size(), SurvivorZombieActivityLog::capacity);
    EXPECT_EQ(kept.front().fromSpeciesId, "10");
    EXPECT_EQ(kept.back().fromSpeciesId, std::to_string(SurvivorZombieActivityLog::capacity + 9));
    SurvivorZombieActivityLog::reset();
    EXPECT_TRUE(SurvivorZombieActivityLog::recordedEvents().empty());
}

}  // namespace
}  // namespace glimmets
