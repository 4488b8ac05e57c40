/*
 * Exercises the rare-life director. On a decision window set by the activity mode, it picks one of
 * the submitted ambient-event candidates with a seeded generator and asks a start handler to begin
 * it. Candidates wait until advance() closes the window. The decision filters by mode policy,
 * resource admission, cooldowns, session-once blocks, one major at a time and one candidate per
 * owner, and prefers events and repeat groups absent from recent history. Outside quiet mode it
 * rolls any chance below 1. Ending a session stamps its cooldown and history; admitReactiveOffer
 * decides one candidate at once. Equal seeds and inputs give equal choices, so a probe generator
 * can predict draws.
 */
#include "World/RareLifeAmbientEventDirector.h"

#include "WorldTestValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace glimmets;
using namespace glimmets::WorldTestValues;

namespace {

using Kind = RareLifeDecisionOutcome::Kind;
using Director = RareLifeAmbientEventDirector;

// Records what the director asked to start and answers with `accept`.
struct Starter {
    std::vector<std::string> started;
    // Defaults to true; set to false to see how a refused start is handled.
    bool accept = true;

    // The lambda captures this, so the Starter must outlive every call the director makes through
    // the handler.
    Director::StartHandler handler() {
        return [this](const AmbientEventCandidate& candidate) {
            started.push_back(candidate.eventID);
            return accept;
        };
    }
};

// A synthetic minor solo candidate; the default chance of 1.0 means no roll is made.
AmbientEventCandidate minor(const std::string& eventID, const std::string& ownerID,
                            AmbientEventCooldownClass cooldown = AmbientEventCooldownClass::short_,
                            double chance = 1.0) {
    auto candidate = RareLifeSyntheticCandidates::minorSolo(eventID, ownerID);
    candidate.repeatGroup = eventID;  // a group of its own, so only the event id suppresses repeats
    candidate.cooldownClass = cooldown;
    candidate.authoredOfferChance = chance;
    return candidate;
}

// Advances by exactly the time left, so this call is the one that closes the window and decides.
RareLifeDecisionOutcome closeWindow(Director& director, const Director::StartHandler& handler) {
    return director.advance(director.remainingUntilDecision(), handler);
}

// Runs the session clock forward with no candidates on offer.
void passTime(Director& director, double seconds) {
    // Steps of at most 1 s with an empty handler, e.g. 31 s is 31 calls. Windows may close along
    // the way, and callers use this only when no candidate waits.
    while (seconds > 0) {
        const double step = std::min(seconds, 1.0);
        director.advance(step, {});
        seconds -= step;
    }
}

// Starts and completes one event through a decision.
std::uint64_t runToCompletion(Director& director, const AmbientEventCandidate& candidate) {
    // Submits the single candidate, decides it at the next window and completes it, which stamps
    // its cooldown and puts it in the history.
    Starter starter;
    director.submitCandidates({candidate});
    const auto outcome = closeWindow(director, starter.handler());
    EXPECT_EQ(outcome.kind, Kind::started) << candidate.eventID;
    EXPECT_TRUE(director.complete(outcome.sessionID));
    return outcome.sessionID;
}

}  // namespace

// Pins the raw outputs for seed 1 and the unit doubles for another seed, so any change to the
// generator breaks this test. The expected doubles have at most four decimals.
TEST(RareLifeSeededGenerator, SplitMixOutputsAndUnitDoubles) {
    RareLifeSeededGenerator one(1);
    EXPECT_EQ(one.next(), 0x910A2DEC89025CC1ULL);
    EXPECT_EQ(one.next(), 0xBEEB8DA1658EEC67ULL);
    EXPECT_EQ(one.next(), 0xF893A2EEFB32555EULL);

    RareLifeSeededGenerator host(0x0D10C10C);
    EXPECT_EQ(host.unitDouble(), 0.8756);
    EXPECT_EQ(host.unitDouble(), 0.2244);
    EXPECT_EQ(host.unitDouble(), 0.3126);
    EXPECT_EQ(host.unitDouble(), 0.054);

    // The state wraps past 2^64.
    RareLifeSeededGenerator high(0xFFFFFFFFFFFFFFFFULL);
    // 0xFFFFFFFFFFFFFFFF plus 0x9E3779B97F4A7C15 wraps modulo 2^64 to 0x9E3779B97F4A7C14, which is
    // the state seen after one next().
    high.next();
    EXPECT_EQ(high.state, 0x9E3779B97F4A7C14ULL);
}

TEST(RareLifeSeededGenerator, SeedZeroIsTheGoldenConstant) {
    RareLifeSeededGenerator zero(0);
    RareLifeSeededGenerator golden(0x9E3779B97F4A7C15ULL);
    // Seed 0 builds the same state as the other seed, so both generators produce the same first
    // output.
    EXPECT_EQ(zero, golden);
    EXPECT_EQ(zero.next(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(golden.next(), 0x6E789E6AA1B965F4ULL);
    // The director passes its seed to the generator, so the same equality holds for whole
    // directors.
    EXPECT_EQ(Director(GlimmetActivityMode::normal, 0), Director(GlimmetActivityMode::normal, 0x9E3779B97F4A7C15ULL));
}

TEST(RareLifeAmbientEventDirector, StartsAtItsInitialValues) {
    // Playful mode gives a 12 s interval with the whole window still to run; session ids start at
    // 1 and no major is active.
    const Director director(GlimmetActivityMode::playful, 7);
    EXPECT_EQ(director.activityMode(), GlimmetActivityMode::playful);
    EXPECT_TRUE(director.isSimulationActive());
    EXPECT_EQ(director.lastOutcome(), RareLifeDecisionOutcome::idle());
    EXPECT_EQ(director.nextSessionID(), 1u);
    EXPECT_EQ(director.generator(), RareLifeSeededGenerator(7));
    EXPECT_EQ(director.decisionInterval(), 12);
    EXPECT_EQ(director.remainingUntilDecision(), 12);
    EXPECT_EQ(director.policy(), GlimmetActivityPolicy::forMode(GlimmetActivityMode::playful));
    EXPECT_EQ(director.activeMajor(), nullptr);
}

TEST(RareLifeAmbientEventDirector, DecidesWhenTheWindowOfTheModeCloses) {
    struct Case {
        GlimmetActivityMode mode;
        double interval;
    };
    // Decision intervals per mode: normal 20 s, quiet 45 s, playful 12 s.
    for (const auto& c : {Case{GlimmetActivityMode::normal, 20}, Case{GlimmetActivityMode::quiet, 45},
                          Case{GlimmetActivityMode::playful, 12}}) {
        SCOPED_TRACE(toString(c.mode));
        Starter starter;
        Director early(c.mode, 1);
        // 0.0001 s short of the interval is still waiting and counts no decision.
        EXPECT_EQ(early.advance(c.interval - 0.0001, starter.handler()).kind, Kind::waitingForDecisionWindow);
        EXPECT_EQ(early.decisionCount(), 0u);

        Director almost(c.mode, 1);
        almost.submitCandidates({minor("a", "a")});
        // 0.0000001 s short already closes the window, so the decision is made within a small
        // tolerance below the interval.
        EXPECT_EQ(almost.advance(c.interval - 0.0000001, starter.handler()).kind, Kind::started);  // counts
        EXPECT_EQ(almost.decisionCount(), 1u);
        // A decision empties the window and the pending list but keeps the count of candidates
        // that were submitted.
        EXPECT_EQ(almost.accumulatedTowardDecision(), 0);
        EXPECT_TRUE(almost.pendingCandidates().empty());
        EXPECT_EQ(almost.lastSubmittedCandidateCount(), 1);

        // At 60 frames a second the decision falls on the frame that completes the interval.
        Director frames(c.mode, 1);
        // For normal mode this is 1200 frames: nothing is decided on frame 1199, and the decision
        // falls on frame 1200 despite any drift from summing 1/60.
        const int frameCount = static_cast<int>(c.interval * 60);
        for (int frame = 1; frame < frameCount; ++frame) frames.advance(1.0 / 60, starter.handler());
        EXPECT_EQ(frames.decisionCount(), 0u);
        // With nothing submitted the decision is noCandidates, and it counts as declined.
        EXPECT_EQ(frames.advance(1.0 / 60, starter.handler()).kind, Kind::noCandidates);
        EXPECT_EQ(frames.decisionCount(), 1u);
        EXPECT_EQ(frames.declinedCount(), 1u);
    }
}

TEST(RareLifeAmbientEventDirector, AModeChangeTakesEffectAtOnce) {
    Director director(GlimmetActivityMode::quiet, 1);
    // 15 s into a 45 s quiet window, with nothing decided yet.
    director.advance(15, {});
    EXPECT_EQ(director.decisionCount(), 0u);
    director.setActivityMode(GlimmetActivityMode::playful);
    // Playful's 12 s interval is shorter than the 15 s already banked, and the remaining time
    // reads 0 rather than going negative.
    EXPECT_EQ(director.remainingUntilDecision(), 0);
    director.advance(0, {});  // a zero step still closes an over-full window
    EXPECT_EQ(director.decisionCount(), 1u);
}

TEST(RareLifeAmbientEventDirector, InactiveFramesMoveNeitherTheWindowNorTheCooldowns) {
    Director director(GlimmetActivityMode::normal, 1);
    // One completed run of "a" starts its 30 s short cooldown on the session clock.
    runToCompletion(director, minor("a", "a"));
    const double clock = director.sessionClock();
    director.advance(5, {});
    // Going inactive empties the window and sets the outcome to waiting.
    director.setSimulationActive(false);
    EXPECT_EQ(director.accumulatedTowardDecision(), 0);  // the window is emptied
    EXPECT_EQ(director.lastOutcome().kind, Kind::waitingForDecisionWindow);
    director.submitCandidates({minor("b", "b")});
    // A hundred inactive seconds must move neither the session clock, the window nor the
    // cooldowns, and the candidate submitted meanwhile stays pending.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(director.advance(1, {}).kind, Kind::waitingForDecisionWindow);
    }
    EXPECT_EQ(director.sessionClock(), clock + 5);
    EXPECT_EQ(director.accumulatedTowardDecision(), 0);
    EXPECT_EQ(director.decisionCount(), 1u);
    EXPECT_EQ(director.pendingCandidates().size(), 1u);  // kept while inactive

    // "a" is still in its 30 s cooldown: a reactive offer is declined once active again.
    Starter starter;
    // While inactive, the reactive offer returns waiting without being judged; once active, it is
    // judged and refused.
    EXPECT_EQ(director.admitReactiveOffer(minor("a", "a"), starter.handler()).kind, Kind::waitingForDecisionWindow);
    director.setSimulationActive(true);
    EXPECT_EQ(director.admitReactiveOffer(minor("a", "a"), starter.handler()).kind, Kind::noCandidates);
    EXPECT_TRUE(starter.started.empty());
}

TEST(RareLifeAmbientEventDirector, BadFrameTimesChangeNothing) {
    Director director(GlimmetActivityMode::normal, 3);
    director.submitCandidates({minor("a", "a")});
    director.advance(3, {});
    // NaN, infinities and negative steps return the last outcome unchanged and leave the whole
    // director equal to its copy.
    for (const double bad : {kNaN, kInf, -kInf, -0.001}) {
        SCOPED_TRACE(bad);
        const Director before = director;
        EXPECT_EQ(director.advance(bad, {}), before.lastOutcome());
        EXPECT_EQ(director, before);
    }
    EXPECT_EQ(director.advance(-0.0, {}).kind, Kind::waitingForDecisionWindow);  // accepted
}

TEST(RareLifeAmbientEventDirector, OnlyTheFirstEligibleCandidateOfAnOwnerCanBePicked) {
    // Eight seeds give the same answer, so the choice does not rest on a draw.
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Director director(GlimmetActivityMode::normal, seed);
        Starter starter;
        director.submitCandidates({minor("first", "owner"), minor("second", "owner")});
        // Both candidates share one owner, and only the first eligible one of them is considered.
        EXPECT_EQ(closeWindow(director, starter.handler()).eventID, "first");
        ASSERT_TRUE(director.complete(director.activeEvents().front().sessionID));

        // "first" now cools down: "second" takes its place.
        director.submitCandidates({minor("first", "owner"), minor("second", "owner")});
        EXPECT_EQ(closeWindow(director, starter.handler()).eventID, "second");
    }
}

TEST(RareLifeAmbientEventDirector, RecentEventsAreAvoidedButBetterThanNothing) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Director director(GlimmetActivityMode::normal, seed);
        // The short cooldown is 30 s, so 31 s later "recent" can run again but is still in the
        // history.
        runToCompletion(director, minor("recent", "a"));
        passTime(director, 31);  // past its cooldown, still in the recent history
        ASSERT_EQ(director.recentEventIDs(), std::vector<std::string>{"recent"});

        Starter starter;
        director.submitCandidates({minor("recent", "a"), minor("fresh", "b")});
        // A fresh alternative wins over the recent event.
        EXPECT_EQ(closeWindow(director, starter.handler()).eventID, "fresh");

        director.submitCandidates({minor("recent", "a")});
        EXPECT_EQ(closeWindow(director, starter.handler()).eventID, "recent");  // the fallback
    }
}

TEST(RareLifeAmbientEventDirector, ARecentRepeatGroupIsAvoidedToo) {
    // Two different event ids share one repeat group, so after "one" runs, "two" counts as recent
    // too.
    auto first = minor("one", "a");
    first.repeatGroup = "shared";
    auto sameGroup = minor("two", "b");
    sameGroup.repeatGroup = "shared";
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Director director(GlimmetActivityMode::normal, seed);
        runToCompletion(director, first);
        passTime(director, 31);
        Starter starter;
        director.submitCandidates({sameGroup, minor("three", "c")});
        // The candidate from a fresh group is picked on every seed.
        EXPECT_EQ(closeWindow(director, starter.handler()).eventID, "three");
    }
}

TEST(RareLifeAmbientEventDirector, OneMajorEventAtATime) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        Director director(GlimmetActivityMode::normal, seed);
        Starter starter;
        // A major solo candidate starts and becomes the active major.
        director.submitCandidates({RareLifeSyntheticCandidates::majorSolo("big", "x")});
        const auto big = closeWindow(director, starter.handler());
        ASSERT_EQ(big.kind, Kind::started);
        ASSERT_NE(director.activeMajor(), nullptr);
        EXPECT_EQ(director.activeMajor()->eventID, "big");

        director.submitCandidates({RareLifeSyntheticCandidates::majorSolo("other", "y"),
                                   RareLifeSyntheticCandidates::minorSolo("small", "z")});
        // A second major is skipped while "big" runs, but a minor can start beside it.
        EXPECT_EQ(closeWindow(director, starter.handler()).eventID, "small");  // beside the major
        EXPECT_EQ(director.activeMinorCount(), 1);
        // The same limit applies to a reactive major offer.
        EXPECT_EQ(director.admitReactiveOffer(RareLifeSyntheticCandidates::majorSolo("other", "y"), starter.handler())
                      .kind,
                  Kind::noCandidates);

        // Once "big" is cancelled, the other major is eligible.
        director.cancel(big.sessionID);
        director.submitCandidates({RareLifeSyntheticCandidates::majorSolo("other", "y")});
        EXPECT_EQ(closeWindow(director, starter.handler()).eventID, "other");
    }
}

TEST(RareLifeAmbientEventDirector, ThePolicyDecidesWhichEventsAreEligible) {
    auto encounter = RareLifeSyntheticCandidates::majorSolo("joyride", "plane");
    encounter.eventClass = AmbientEventClass::encounter;
    auto unadmitted = minor("heavy", "h");
    unadmitted.resourceAdmitted = false;
    struct Case {
        GlimmetActivityMode mode;
        AmbientEventCandidate candidate;
        Kind expected;
    };
    // Quiet mode refuses a major and an encounter-class event but starts a minor. Normal and
    // playful accept the encounter, and resourceAdmitted false never starts.
    const Case cases[] = {
        {GlimmetActivityMode::quiet, RareLifeSyntheticCandidates::majorSolo("big", "x"), Kind::noCandidates},
        {GlimmetActivityMode::quiet, encounter, Kind::noCandidates},
        {GlimmetActivityMode::quiet, minor("small", "s"), Kind::started},
        {GlimmetActivityMode::normal, encounter, Kind::started},
        {GlimmetActivityMode::playful, encounter, Kind::started},
        {GlimmetActivityMode::normal, unadmitted, Kind::noCandidates},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << toString(c.mode) << " " << c.candidate.eventID);
        Director director(c.mode, 5);
        Starter starter;
        director.submitCandidates({c.candidate});
        EXPECT_EQ(closeWindow(director, starter.handler()).kind, c.expected);
    }
}

// The draw after the pick is 0.3833 for seed 6, 0.4545 for seed 11 and 0.2807 for seed 12.
TEST(RareLifeAmbientEventDirector, OfferChanceIsRolledByMode) {
    struct Case {
        std::uint64_t seed;
        GlimmetActivityMode mode;
        Kind expected;
    };
    const Case cases[] = {
        {6, GlimmetActivityMode::playful, Kind::started},         // below 0.45
        {6, GlimmetActivityMode::normal, Kind::chanceDeclined},   // not below 0.3
        {6, GlimmetActivityMode::quiet, Kind::started},           // a minor is not rolled
        {11, GlimmetActivityMode::playful, Kind::chanceDeclined},
        {11, GlimmetActivityMode::quiet, Kind::started},
        {12, GlimmetActivityMode::normal, Kind::started},
        {12, GlimmetActivityMode::playful, Kind::started},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seed << " " << toString(c.mode));
        Director director(c.mode, c.seed);
        // The probe mirrors the director's draws, so comparing the two generators afterwards shows
        // how many draws the decision took.
        RareLifeSeededGenerator probe(c.seed);
        probe.next();
        if (c.mode != GlimmetActivityMode::quiet) probe.next();  // one draw for the pick, one for the roll
        Starter starter;
        // A chance of 0.3 is compared with the draw after the pick; playful uses 0.45 instead, per
        // the comments in the table.
        director.submitCandidates({minor("maybe", "m", AmbientEventCooldownClass::short_, 0.3)});
        const auto outcome = closeWindow(director, starter.handler());
        EXPECT_EQ(outcome.kind, c.expected);
        EXPECT_EQ(director.generator(), probe);
        EXPECT_EQ(starter.started.size(), c.expected == Kind::started ? 1u : 0u);
        // A chance decline counts in declinedCount and never reaches the start handler.
        EXPECT_EQ(director.declinedCount(), c.expected == Kind::started ? 0u : 1u);
    }
}

TEST(RareLifeAmbientEventDirector, AlwaysOfferedCandidatesAreNeverRolled) {
    // Chances of 1.0, above 1 and NaN are all treated as always offered, so only the pick draw is
    // made.
    for (const double chance : {1.0, 2.5, kNaN}) {
        SCOPED_TRACE(chance);
        Director director(GlimmetActivityMode::normal, 6);
        RareLifeSeededGenerator probe(6);
        probe.next();  // the pick only
        Starter starter;
        director.submitCandidates({minor("sure", "s", AmbientEventCooldownClass::short_, chance)});
        EXPECT_EQ(closeWindow(director, starter.handler()).kind, Kind::started);
        EXPECT_EQ(director.generator(), probe);
    }
}

TEST(RareLifeAmbientEventDirector, CooldownsRunOnTheSessionClock) {
    struct Case {
        AmbientEventCooldownClass cooldown;
        double seconds;
    };
    // Cooldown lengths: short 30 s, medium 120 s, long 300 s, all counted on the session clock.
    for (const auto& c : {Case{AmbientEventCooldownClass::short_, 30}, Case{AmbientEventCooldownClass::medium, 120},
                          Case{AmbientEventCooldownClass::long_, 300}}) {
        SCOPED_TRACE(toString(c.cooldown));
        Director director(GlimmetActivityMode::normal, 1);
        const auto candidate = minor("beat", "b", c.cooldown);
        runToCompletion(director, candidate);
        // Half a second before the cooldown ends, the reactive offer is refused; at exactly its
        // length, it starts.
        passTime(director, c.seconds - 0.5);
        Starter starter;
        EXPECT_EQ(director.admitReactiveOffer(candidate, starter.handler()).kind, Kind::noCandidates);
        passTime(director, 0.5);
        EXPECT_EQ(director.admitReactiveOffer(candidate, starter.handler()).kind, Kind::started);
    }
}

TEST(RareLifeAmbientEventDirector, SessionOnceEventsWaitForANewSession) {
    for (const bool completed : {true, false}) {
        SCOPED_TRACE(completed);
        Director director(GlimmetActivityMode::normal, 1);
        // A sessionOnce event cannot start again in the same session, however much time passes.
        const auto once = minor("once", "o", AmbientEventCooldownClass::sessionOnce);
        Starter starter;
        director.submitCandidates({once});
        const auto outcome = closeWindow(director, starter.handler());
        ASSERT_EQ(outcome.kind, Kind::started);
        if (completed) {
            director.complete(outcome.sessionID);
        } else {
            director.cancel(outcome.sessionID);
        }
        // Only completion puts the event into sessionBlockedEventIDs. After a cancel, it is still
        // refused below until the session history is reset.
        EXPECT_EQ(director.sessionBlockedEventIDs().contains("once"), completed);
        passTime(director, 10000);
        director.submitCandidates({once});
        EXPECT_EQ(closeWindow(director, starter.handler()).kind, Kind::noCandidates);

        // Resetting the session history lifts the block for both paths.
        director.resetSessionHistory();
        director.submitCandidates({once});
        EXPECT_EQ(closeWindow(director, starter.handler()).kind, Kind::started);
    }
}

TEST(RareLifeAmbientEventDirector, HistoryIsNewestFirstAndCappedAtEight) {
    Director director(GlimmetActivityMode::normal, 1);
    // Nine events, each with its own owner and repeat group, run to completion one after another.
    for (int i = 1; i <= 9; ++i) {
        auto candidate = minor("e" + std::to_string(i), "o" + std::to_string(i));
        candidate.repeatGroup = "g" + std::to_string(i);
        runToCompletion(director, candidate);
    }
    // History keeps the eight newest, newest first, so "e1" and "g1" drop out.
    EXPECT_EQ(director.recentEventIDs(), (std::vector<std::string>{"e9", "e8", "e7", "e6", "e5", "e4", "e3", "e2"}));
    EXPECT_EQ(director.recentRepeatGroups(),
              (std::vector<std::string>{"g9", "g8", "g7", "g6", "g5", "g4", "g3", "g2"}));
    // All nine last-run stamps remain, because cooldown stamps are not capped.
    EXPECT_EQ(director.lastRunByEventID().size(), 9u);  // cooldown stamps are not capped
    const std::string line = director.debugSnapshot().logLine();
    const std::string tail = " recent=e9,e8,e7,e6";
    ASSERT_GE(line.size(), tail.size());
    // The log line lists only the first four recent ids, so it must end with e9 to e6.
    EXPECT_EQ(line.substr(line.size() - tail.size()), tail);
}

TEST(RareLifeAmbientEventDirector, EndingAnEventRecordsItAndUnknownSessionsChangeNothing) {
    Director director(GlimmetActivityMode::normal, 1);
    Starter starter;
    director.submitCandidates({minor("a", "a")});
    const auto outcome = closeWindow(director, starter.handler());
    // The first start takes session id 1 and moves nextSessionID to 2.
    EXPECT_EQ(outcome, RareLifeDecisionOutcome::started(1, "a"));
    EXPECT_EQ(director.nextSessionID(), 2u);
    EXPECT_EQ(director.lastSelectedEventID(), "a");
    EXPECT_TRUE(director.recentEventIDs().empty());  // nothing enters the history on start

    // Ending unknown session 99 returns false and leaves the director equal to its copy.
    const Director before = director;
    EXPECT_FALSE(director.complete(99));
    EXPECT_FALSE(director.cancel(99));
    EXPECT_EQ(director, before);

    passTime(director, 3);
    const auto outcomeBefore = director.lastOutcome();
    const auto counts = [&] {
        return std::make_tuple(director.decisionCount(), director.startedCount(), director.declinedCount());
    };
    const auto countsBefore = counts();
    // Cancelling 3 s later stamps the current session clock as the last run and adds "a" to
    // history. The outcome and counters are left as they were.
    EXPECT_TRUE(director.cancel(1));
    EXPECT_TRUE(director.activeEvents().empty());
    EXPECT_EQ(director.lastRunByEventID().at("a"), director.sessionClock());
    EXPECT_EQ(director.recentEventIDs(), std::vector<std::string>{"a"});
    EXPECT_EQ(director.lastOutcome(), outcomeBefore);
    EXPECT_EQ(counts(), countsBefore);
    // The session has already ended, so completing it fails.
    EXPECT_FALSE(director.complete(1));  // already ended
}

TEST(RareLifeAmbientEventDirector, ARefusedStartLeavesNoTrace) {
    Director director(GlimmetActivityMode::normal, 1);
    Starter refusing;
    refusing.accept = false;
    director.submitCandidates({minor("a", "a")});
    // A handler that returns false yields startRejected, counted as a decline. There is no active
    // event, no cooldown stamp, and the session id is not used up.
    EXPECT_EQ(closeWindow(director, refusing.handler()), RareLifeDecisionOutcome::startRejected("a"));
    EXPECT_TRUE(director.activeEvents().empty());
    EXPECT_TRUE(director.lastRunByEventID().empty());
    EXPECT_EQ(director.declinedCount(), 1u);
    EXPECT_EQ(director.nextSessionID(), 1u);

    Starter starter;
    director.submitCandidates({minor("a", "a")});
    // With no stamp left behind, the same event is eligible in the next window.
    EXPECT_EQ(closeWindow(director, starter.handler()).kind, Kind::started);  // the next window may pick it
}

TEST(RareLifeAmbientEventDirector, ReactiveOffersAreDecidedAtOnce) {
    Director director(GlimmetActivityMode::normal, 6);
    director.submitCandidates({minor("pending", "p")});
    director.advance(4, {});
    Starter starter;

    // A reactive major is decided at once. It becomes lastOutcome, counts as started and takes
    // session id 1.
    const auto started = director.admitReactiveOffer(RareLifeSyntheticCandidates::majorSolo("ride", "plane"),
                                                     starter.handler());
    EXPECT_EQ(started, RareLifeDecisionOutcome::started(1, "ride"));
    EXPECT_EQ(director.lastOutcome(), started);
    EXPECT_EQ(director.startedCount(), 1u);
    EXPECT_EQ(director.lastSelectedEventID(), "ride");
    // The window, the decision count and the frame's offer are left alone.
    EXPECT_EQ(director.accumulatedTowardDecision(), 4);
    EXPECT_EQ(director.decisionCount(), 0u);
    EXPECT_EQ(director.pendingCandidates().size(), 1u);

    director.complete(started.sessionID);
    // 120 s covers the medium cooldown that majorSolo candidates carry.
    passTime(director, 120);
    // Recent, but a reactive offer is not stopped by a repeat.
    ASSERT_EQ(director.recentEventIDs().front(), "ride");
    EXPECT_EQ(director.admitReactiveOffer(RareLifeSyntheticCandidates::majorSolo("ride", "plane"), starter.handler())
                  .kind,
              Kind::started);

    // Chance 0.3 with seed 6's next draw: declined and counted.
    const auto declinedBefore = director.declinedCount();
    // A copy of the generator predicts the roll, so the expectation follows the real draw rather
    // than a fixed value.
    RareLifeSeededGenerator probe = director.generator();
    const bool expectStart = probe.unitDouble() < 0.3;
    const auto rolled = director.admitReactiveOffer(minor("maybe", "m", AmbientEventCooldownClass::short_, 0.3),
                                                    starter.handler());
    EXPECT_EQ(rolled.kind, expectStart ? Kind::started : Kind::chanceDeclined);
    EXPECT_EQ(director.declinedCount(), declinedBefore + (expectStart ? 0u : 1u));

    Starter refusing;
    refusing.accept = false;
    // A refusing handler gives startRejected for reactive offers too.
    EXPECT_EQ(director.admitReactiveOffer(minor("no", "n"), refusing.handler()),
              RareLifeDecisionOutcome::startRejected("no"));
}

TEST(RareLifeAmbientEventDirector, PutAwayAllKeepsHistoryAndCounters) {
    Director director(GlimmetActivityMode::normal, 4);
    // "done" completes, then "running" starts and stays active, and "next" waits 3 s into the
    // following window.
    runToCompletion(director, minor("done", "d"));
    Starter starter;
    director.submitCandidates({minor("running", "r")});
    closeWindow(director, starter.handler());
    director.submitCandidates({minor("next", "n")});
    director.advance(3, {});

    const Director before = director;
    // putAwayAll clears active events, pending candidates, the window and the outcome. It keeps
    // the history, cooldown stamps, counters, clock, generator and session ids.
    director.putAwayAll();
    EXPECT_TRUE(director.activeEvents().empty());
    EXPECT_TRUE(director.pendingCandidates().empty());
    EXPECT_EQ(director.accumulatedTowardDecision(), 0);
    EXPECT_EQ(director.lastOutcome(), RareLifeDecisionOutcome::idle());
    EXPECT_EQ(director.recentEventIDs(), before.recentEventIDs());  // "running" enters no history
    EXPECT_EQ(director.lastRunByEventID(), before.lastRunByEventID());
    EXPECT_EQ(director.decisionCount(), before.decisionCount());
    // Both starts still count, although "running" was put away rather than completed.
    EXPECT_EQ(director.startedCount(), 2u);
    EXPECT_EQ(director.declinedCount(), before.declinedCount());
    EXPECT_EQ(director.sessionClock(), before.sessionClock());
    EXPECT_EQ(director.generator(), before.generator());
    EXPECT_EQ(director.nextSessionID(), before.nextSessionID());
}

TEST(RareLifeAmbientEventDirector, ResetSessionHistoryStartsOverButKeepsSessionIDs) {
    Director director(GlimmetActivityMode::playful, 4);
    runToCompletion(director, minor("done", "d"));
    Starter starter;
    director.submitCandidates({minor("running", "r")});
    closeWindow(director, starter.handler());
    director.setSimulationActive(false);

    const Director before = director;
    director.resetSessionHistory();
    // The comparison director is reset the same way, so its lastOutcome and active flag match.
    Director expected(GlimmetActivityMode::playful, 4);
    expected.setSimulationActive(false);
    expected.resetSessionHistory();  // lastOutcome idle, as after a reset
    // Everything but the session ids and the generator is as new.
    EXPECT_EQ(director.nextSessionID(), 3u);
    EXPECT_EQ(director.generator(), before.generator());
    EXPECT_FALSE(director.isSimulationActive());
    EXPECT_EQ(director.debugSnapshot(), expected.debugSnapshot());
    EXPECT_TRUE(director.lastRunByEventID().empty());
    EXPECT_TRUE(director.sessionBlockedEventIDs().empty());
    EXPECT_TRUE(director.recentRepeatGroups().empty());
    EXPECT_EQ(director.sessionClock(), 0);

    director.setSimulationActive(true);
    director.submitCandidates({minor("done", "d")});
    // The reset cleared "done"'s cooldown, so it starts again, taking session id 3.
    EXPECT_EQ(closeWindow(director, starter.handler()), RareLifeDecisionOutcome::started(3, "done"));
}

TEST(RareLifeAmbientEventDirector, SameSeedAndInputsGiveTheSameChoices) {
    const auto run = [](std::uint64_t seed) {
        Director director(GlimmetActivityMode::playful, seed);
        std::vector<std::string> picks;
        Starter starter;
        // Forty windows offer four candidates, two of them with chances 0.5 and 0.2, completing
        // each started event before the next window.
        for (int window = 0; window < 40; ++window) {
            director.submitCandidates({minor("a", "a", AmbientEventCooldownClass::short_, 0.5), minor("b", "b"),
                                       minor("c", "c", AmbientEventCooldownClass::short_, 0.2), minor("d", "d")});
            const auto outcome = closeWindow(director, starter.handler());
            picks.push_back(outcome.diagnosticLabel());
            if (outcome.isStarted()) director.complete(outcome.sessionID);
        }
        return std::make_pair(picks, director);
    };
    const auto first = run(0x0D10C10C);
    const auto second = run(0x0D10C10C);
    // Same seed, same submissions: identical label sequences and identical final director state.
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
    // Another seed takes another path, and every candidate gets its turn.
    EXPECT_NE(first.first, run(99).first);
    // Seed 0x0D10C10C must start each of the four candidates at least once in its forty windows.
    std::set<std::string> seen(first.first.begin(), first.first.end());
    for (const char* label : {"started:a", "started:b", "started:c", "started:d"}) {
        EXPECT_TRUE(seen.contains(label)) << label;
    }
}

TEST(RareLifeDecisionOutcome, DiagnosticLabels) {
    // Labels are the kind name, followed by ":eventID" for started and startRejected; the waiting
    // kind prints as "waiting".
    EXPECT_EQ(RareLifeDecisionOutcome::started(4, "duvived.ufoThought").diagnosticLabel(),
              "started:duvived.ufoThought");
    EXPECT_EQ(RareLifeDecisionOutcome::startRejected("x").diagnosticLabel(), "startRejected:x");
    EXPECT_EQ(RareLifeDecisionOutcome::idle().diagnosticLabel(), "idle");
    EXPECT_EQ(RareLifeDecisionOutcome::waitingForDecisionWindow().diagnosticLabel(), "waiting");
    EXPECT_EQ(RareLifeDecisionOutcome::noCandidates().diagnosticLabel(), "noCandidates");
    EXPECT_EQ(RareLifeDecisionOutcome::modeDeclined().diagnosticLabel(), "modeDeclined");
    EXPECT_EQ(RareLifeDecisionOutcome::chanceDeclined().diagnosticLabel(), "chanceDeclined");
}

TEST(RareLifeDirectorDebugSnapshot, LogLineIsFilledInOrder) {
    RareLifeDirectorDebugSnapshot snapshot;
    snapshot.activityMode = GlimmetActivityMode::playful;
    snapshot.isSimulationActive = false;
    snapshot.decisionInterval = 12;
    snapshot.remainingUntilDecision = 7.26;
    snapshot.activeMajorEventID = "zeviriz.planeJoyride";
    snapshot.activeMinorCount = 2;
    snapshot.lastSubmittedCandidateCount = 3;
    snapshot.lastSelectedEventID = "mopson.duckGag";
    snapshot.lastOutcome = RareLifeDecisionOutcome::chanceDeclined();
    // The largest 64-bit count is printed in full, not in shortened form.
    snapshot.decisionCount = 18446744073709551615ULL;
    snapshot.startedCount = 5;
    snapshot.declinedCount = 6;
    snapshot.recentEventIDs = {"a", "b", "c", "d", "e"};
    // remain rounds to one decimal (7.26 becomes 7.3), active prints as 0 or 1, and recent lists
    // only the first four ids.
    EXPECT_EQ(snapshot.logLine(),
              "GlimmetRareLife: mode=playful active=0 remain=7.3s/12.0s major=zeviriz.planeJoyride minors=2 "
              "candidates=3 last=mopson.duckGag outcome=chanceDeclined decisions=18446744073709551615 started=5 "
              "declined=6 recent=a,b,c,d");

    const RareLifeDirectorDebugSnapshot empty;
    // Default snapshot: "-" for absent ids, zero times, active 1 and an empty recent list.
    EXPECT_EQ(empty.logLine(),
              "GlimmetRareLife: mode=normal active=1 remain=0.0s/0.0s major=- minors=0 candidates=0 last=- "
              "outcome=idle decisions=0 started=0 declined=0 recent=");
}

TEST(RareLifeDirectorDebugSnapshot, DirectorSnapshotReportsTheActiveMajor) {
    Director director(GlimmetActivityMode::normal, 1);
    Starter starter;
    director.submitCandidates({RareLifeSyntheticCandidates::majorSolo("big", "owner")});
    closeWindow(director, starter.handler());
    director.admitReactiveOffer(minor("small", "s"), starter.handler());
    director.submitCandidates({minor("x", "x"), minor("y", "y")});
    director.advance(5.3, {});
    // The reactive minor is both the last selection and the second start. decisions stays 1
    // because a reactive offer is not a window decision.
    const auto snapshot = director.debugSnapshot();
    EXPECT_EQ(snapshot.activeMajorSessionID, 1u);
    EXPECT_EQ(snapshot.activeMajorEventID, "big");
    EXPECT_EQ(snapshot.activeMajorOwnerID, "owner");
    EXPECT_EQ(snapshot.activeMinorCount, 1);
    EXPECT_EQ(snapshot.accumulatedTowardDecision, 5.3);
    // remain is 20 − 5.3 = 14.7 s in a normal 20 s window.
    EXPECT_EQ(snapshot.logLine(),
              "GlimmetRareLife: mode=normal active=1 remain=14.7s/20.0s major=big minors=1 candidates=2 last=small "
              "outcome=waiting decisions=1 started=2 declined=0 recent=");
}

TEST(AmbientEventCandidate, RawValuesAreTheCaseNames) {
    // Raw names drop the trailing underscore of short_ and long_, and parsing is exact, so
    // "short_" and "Solo" are rejected.
    EXPECT_EQ(toString(AmbientEventCooldownClass::short_), "short");
    EXPECT_EQ(toString(AmbientEventCooldownClass::long_), "long");
    EXPECT_EQ(ambientEventCooldownClassFromString("sessionOnce"), AmbientEventCooldownClass::sessionOnce);
    EXPECT_EQ(ambientEventCooldownClassFromString("short_"), std::nullopt);
    EXPECT_EQ(toString(AmbientEventClass::microScene), "microScene");
    EXPECT_EQ(ambientEventClassFromString("environment"), AmbientEventClass::environment);
    EXPECT_EQ(ambientEventClassFromString("Solo"), std::nullopt);
    EXPECT_EQ(toString(AmbientEventImportance::major), "major");
    EXPECT_EQ(ambientEventImportanceFromString("minor"), AmbientEventImportance::minor);
}

TEST(AmbientEventCandidate, SyntheticCandidates) {
    const AmbientEventCandidate expectedMinor{"m", "o", AmbientEventClass::solo, AmbientEventImportance::minor,
                                              AmbientEventCooldownClass::short_, "synthetic.minor", {}, 1.0, true};
    const AmbientEventCandidate expectedMajor{"M", "O", AmbientEventClass::solo, AmbientEventImportance::major,
                                              AmbientEventCooldownClass::medium, "synthetic.major", {}, 1.0, true};
    // The two builders differ in importance, in cooldown (short for minor, medium for major) and
    // in their fixed string. Both give chance 1.0 and true for the last field.
    EXPECT_EQ(RareLifeSyntheticCandidates::minorSolo("m", "o"), expectedMinor);
    EXPECT_EQ(RareLifeSyntheticCandidates::majorSolo("M", "O"), expectedMajor);
}
