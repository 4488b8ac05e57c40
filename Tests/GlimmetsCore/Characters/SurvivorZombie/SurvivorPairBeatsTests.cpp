// The core rules of the two-survivor beats: the beat choice, the reservation book, the distances and
// cooldowns, the session and the teardown plans.

#include "Characters/SurvivorZombie/SurvivorPairInteraction.h"
#include "Characters/SurvivorZombie/SurvivorPairSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <limits>

namespace glimmets {
namespace {

using Reason = SurvivorPairTeardownReason;

TEST(SurvivorPairBeats, TheBookKeepsEachSurvivorInOnePair) {
    // A claim pairs a scout id with a scrapper id. Repeating the same pair succeeds, but a claim
    // that reuses either side of a held pair is refused, so the book keeps one reservation.
    SurvivorPairInteraction book;
    EXPECT_TRUE(book.tryClaim("a", "b"));
    EXPECT_TRUE(book.tryClaim("a", "b")) << "the same pair again";
    EXPECT_FALSE(book.tryClaim("a", "c"));
    EXPECT_FALSE(book.tryClaim("d", "b"));
    EXPECT_EQ(book.activeReservationCount(), 1u);
    // Reservations are looked up by scout and owners by scrapper, and an unclaimed scrapper has no
    // owner.
    EXPECT_EQ(book.reservation("a"), (SurvivorPairReservation{"a", "b"}));
    EXPECT_EQ(book.owner("b"), "a");
    EXPECT_FALSE(book.owner("c"));
}

TEST(SurvivorPairBeats, ReleasingEitherSideEmptiesBothMaps) {
    const struct {
        const char* name;
        std::optional<std::string> scout;
        std::optional<std::string> scrapper;
    } cases[] = {{"by scout", "a", std::nullopt}, {"by scrapper", std::nullopt, "b"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SurvivorPairInteraction book;
        book.tryClaim("a", "b");
        // Release needs only one side: either id removes the whole reservation from both maps,
        // which frees the scrapper for a new scout.
        book.release(c.scout, c.scrapper);
        EXPECT_TRUE(book.reservations().empty());
        EXPECT_TRUE(book.scrapperToScout().empty());
        EXPECT_FALSE(book.hasActiveOwnership());
        EXPECT_TRUE(book.tryClaim("d", "b")) << "free again";
    }
    SurvivorPairInteraction book;
    book.tryClaim("a", "b");
    book.tryClaim("x", "y");
    // An id that matches no reservation frees nothing, while reset clears every pair.
    book.release(std::string("zzz"), std::nullopt);
    EXPECT_EQ(book.activeReservationCount(), 2u) << "an unknown id frees nothing";
    book.reset();
    EXPECT_FALSE(book.hasActiveOwnership());
}

TEST(SurvivorPairBeats, ASessionBeginsWithTrimmedIdsOnlyFromIdleAndCountsItsStarts) {
    SurvivorPairSession session;
    // Ids that are blank after trimming are rejected and leave the session equal to a default one,
    // so the generation is untouched. Completing an idle session fails.
    EXPECT_FALSE(session.begin("   ", "b", SurvivorPairBeat::greeting));
    EXPECT_FALSE(session.begin("a", "\n\t", SurvivorPairBeat::greeting));
    EXPECT_EQ(session, SurvivorPairSession{}) << "generation unchanged";
    EXPECT_FALSE(session.complete());

    // Ids are stored trimmed, and each accepted begin adds 1 to the generation.
    ASSERT_TRUE(session.begin("  scout \n", "scrapper", SurvivorPairBeat::backToBack));
    EXPECT_TRUE(session.isLive());
    EXPECT_EQ(session.scoutId, "scout");
    EXPECT_EQ(session.generation, 1u);
    EXPECT_FALSE(session.begin("a", "b", SurvivorPairBeat::greeting)) << "while live";
    // A live session cannot be cancelled with the completed reason. Another reason makes it
    // terminal without success, after which completing fails.
    EXPECT_FALSE(session.cancel(Reason::completed));
    EXPECT_TRUE(session.cancel(Reason::distanceReset));
    EXPECT_TRUE(session.isTerminal());
    EXPECT_EQ(session.terminalReason, Reason::distanceReset);
    EXPECT_FALSE(session.successEmitted);
    EXPECT_FALSE(session.complete());

    // resetAfterTerminal clears the ids and beat but keeps the generation, so the next begin makes
    // it 2 and complete marks success.
    session.resetAfterTerminal();
    EXPECT_EQ(session.phase, SurvivorPairSessionPhase::idle);
    EXPECT_FALSE(session.scoutId);
    EXPECT_FALSE(session.beat);
    EXPECT_EQ(session.generation, 1u);
    ASSERT_TRUE(session.begin("a", "b", SurvivorPairBeat::scoutReport));
    EXPECT_TRUE(session.complete());
    EXPECT_TRUE(session.successEmitted);
    EXPECT_EQ(session.generation, 2u);
}

TEST(SurvivorPairBeats, StartsNeedAFiniteDistanceUpToThreeHundredAndAnExpiredCooldown) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    const struct {
        double distance;
        double cooldown;
        bool starts;
    } cases[] = {
        {300, 0, true},    {0, -1, true},   {300.5, 0, false}, {300, 0.01, false},
        {inf, 0, false},   {nan, 0, false}, {10, inf, false},  {10, nan, false},
    };
    // Distance 300 starts but 300.5 does not. Cooldowns of 0 and -1 start but 0.01 does not.
    // Infinity or NaN in either value refuses.
    for (const auto& c : cases) {
        EXPECT_EQ(SurvivorPairPolicy::canStart(c.distance, c.cooldown), c.starts) << c.distance << " " << c.cooldown;
    }
    // A reset needs a distance strictly above 420, and NaN never triggers one. At 420 the
    // assignment is still kept, but at infinity it is not.
    EXPECT_FALSE(SurvivorPairPolicy::shouldDistanceReset(420));
    EXPECT_TRUE(SurvivorPairPolicy::shouldDistanceReset(420.1));
    EXPECT_FALSE(SurvivorPairPolicy::shouldDistanceReset(nan));
    EXPECT_TRUE(SurvivorPairPolicy::shouldRetainAssignment(420));
    EXPECT_FALSE(SurvivorPairPolicy::shouldRetainAssignment(inf));
    // With the middle flags false, acquisition needs the first flag true and the last one false.
    EXPECT_TRUE(SurvivorPairPolicy::canAcquireParticipant(true, false, false, false, false, false, false));
    EXPECT_FALSE(SurvivorPairPolicy::canAcquireParticipant(true, false, false, false, false, false, true));
    EXPECT_FALSE(SurvivorPairPolicy::canAcquireParticipant(false, false, false, false, false, false, false));
}

TEST(SurvivorPairBeats, AGreetingOnlyWhenReadyAndTheFirstDrawIsBelowTheChance) {
    // replay copies the draws into a mutable lambda that hands them out in order and counts each
    // one through `taken`.
    const auto replay = [](std::deque<double> values, int& taken) {
        return [values, &taken]() mutable {
            ++taken;
            const double next = values.front();
            values.pop_front();
            return next;
        };
    };
    // A draw of 0.119 gives a greeting and 0.12 does not, so the chance lies above 0.119 and at
    // most 0.12. A greeting uses one draw and other beats take a second one. A survivor that is
    // not ready skips the greeting test and spends its single draw on the choice between the other
    // beats.
    const struct {
        bool ready;
        std::deque<double> draws;
        SurvivorPairBeat beat;
        int taken;
    } cases[] = {
        {true, {0.119, 0.9}, SurvivorPairBeat::greeting, 1},
        {true, {0.12, 0.3}, SurvivorPairBeat::scoutReport, 2},
        {true, {0.5, 0.5}, SurvivorPairBeat::backToBack, 2},
        {false, {0.0}, SurvivorPairBeat::scoutReport, 1},
    };
    for (const auto& c : cases) {
        int taken = 0;
        EXPECT_EQ(SurvivorPairBeats::next(c.ready, SurvivorPairBeats::greetingChance, replay(c.draws, taken)), c.beat);
        EXPECT_EQ(taken, c.taken);
    }
}

TEST(SurvivorPairBeats, TeardownPlansPerReason) {
    const struct {
        Reason reason;
        SurvivorPairTeardownPlan plan;
    } cases[] = {
        {Reason::completed, {true, true, false, true}},         {Reason::userInterrupted, {true, true, false, false}},
        {Reason::participantRemoved, {true, true, true, false}}, {Reason::distanceReset, {true, true, false, false}},
        {Reason::ineligible, {true, true, false, false}},       {Reason::dismissed, {true, true, true, false}},
    };
    // Every reason sets the first two flags. The third is set only for participantRemoved and
    // dismissed, and the fourth only for completed.
    for (const auto& c : cases) {
        EXPECT_EQ(SurvivorPairTeardownPlan::plan(c.reason), c.plan) << static_cast<int>(c.reason);
    }
}

}  // namespace
}  // namespace glimmets
