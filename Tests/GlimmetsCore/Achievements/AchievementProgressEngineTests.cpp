/*
 * Drives the progress engine's reduce, which takes a state, one semantic event and a list of
 * definitions, and returns a new state plus the unlocks that this event earned. The tests cover
 * the catalog's landing and cannon achievements, repeated, invalid and unknown events, stored
 * records, count targets with saturation, allOf and anyOf rules, and the bounded set of accepted
 * occurrence ids that lets reduce reject repeats.
 */
#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementProgressEngine.h"

#include <gtest/gtest.h>

#include <limits>

using namespace glimmets;
using Rule = AchievementProgressionRule;

namespace {

// Dates are offsets in seconds from one fixed instant, so at(1) comes before at(5).
AchievementDate at(int seconds) { return AchievementDate{} + std::chrono::seconds(1'700'000'000 + seconds); }

AchievementSemanticEvent landing(const std::string& id, int seconds) {
    return AchievementSemanticEvent::paratrooperLanded(AchievementEventID{id}, at(seconds));
}

AchievementSemanticEvent unspecified(const std::string& id, const std::string& type, int seconds = 0) {
    // The event has no primary species, no related species and a default payload.
    return AchievementSemanticEvent{AchievementEventID{id}, AchievementEventType{type}, at(seconds), std::nullopt, {}, {}};
}

AchievementDefinition defined(const std::string& id, Rule rule) {
    // Copies the first authored catalog definition and replaces only its id and rule, so every
    // other field stays valid.
    AchievementDefinition d = AchievementCatalog::authoredDefinitions().front();
    d.id = AchievementID{id};
    d.progression = std::move(rule);
    return d;
}

const AchievementProgressRecord& record(const AchievementProgressState& state, const AchievementID& id) {
    // at throws when the engine created no record, so a missing record fails the test instead of
    // reading garbage.
    return state.records.at(id);
}

AchievementProgressUpdate reduce(const AchievementProgressState& state, const AchievementSemanticEvent& event) {
    // Reduces against the full catalog's definitions.
    return AchievementProgressEngine::reduce(state, event, AchievementCatalog::definitions());
}

}  // namespace

TEST(AchievementProgressEngine, FiveLandingsUnlockFirstAndRepeatedLanding) {
    AchievementProgressState state;
    std::vector<std::vector<AchievementUnlock>> unlocksPerLanding;
    // Feeds six landings with distinct ids, passing each returned state into the next call.
    for (int i = 1; i <= 6; ++i) {
        auto update = reduce(state, landing("landing-" + std::to_string(i), i));
        state = update.state;
        unlocksPerLanding.push_back(update.newlyUnlocked);
    }
    // The first landing unlocks only the first-landing achievement, dated at that event.
    EXPECT_EQ(unlocksPerLanding[0], (std::vector<AchievementUnlock>{{AchievementCatalog::firstLandingID, at(1)}}));
    for (int i : {1, 2, 3, 5}) EXPECT_TRUE(unlocksPerLanding[i].empty()) << i;
    // The fifth landing reaches the repeated-landing target, and the sixth adds no further unlock.
    EXPECT_EQ(unlocksPerLanding[4], (std::vector<AchievementUnlock>{{AchievementCatalog::repeatedLandingID, at(5)}}));

    EXPECT_EQ(record(state, AchievementCatalog::firstLandingID), (AchievementProgressRecord{1, at(1), {}}));
    // The count keeps rising to 6 after the unlock, while the unlock date stays at(5).
    EXPECT_EQ(record(state, AchievementCatalog::repeatedLandingID), (AchievementProgressRecord{6, at(5), {}}));
    // Only the two landing achievements get records; definitions that landings do not match get
    // none.
    EXPECT_EQ(state.records.size(), 2u);
    EXPECT_EQ(state.acceptedOccurrenceIDs.size(), 6u);
}

TEST(AchievementProgressEngine, CannonFireUnlocksBothInDefinitionOrder) {
    AchievementSemanticEvent fire = unspecified("fire-1", "circus.cannon-fired", 7);
    fire.payload = AchievementEventPayload::interactionCommitted({});
    // The cannon event carries an interaction-committed payload, here with no participants.
    const auto update = reduce({}, fire);
    // One event unlocks two achievements, listed in the order their definitions appear.
    EXPECT_EQ(update.newlyUnlocked, (std::vector<AchievementUnlock>{{AchievementCatalog::firstCannonFireID, at(7)},
                                                                    {AchievementCatalog::firstEligibleInteractionID, at(7)}}));
    EXPECT_EQ(record(update.state, AchievementCatalog::firstEligibleInteractionID).completedEventTypes,
              std::set{AchievementCatalog::circusCannonFired});
}

TEST(AchievementProgressEngine, RepeatedInvalidAndUnknownEventsChangeNothing) {
    const auto once = reduce({}, landing("same", 1));
    // The same id at a later time counts as a repeat, so the state is unchanged and nothing
    // unlocks.
    const auto twice = reduce(once.state, landing("same", 2));
    EXPECT_EQ(twice.state, once.state);
    EXPECT_TRUE(twice.newlyUnlocked.empty());

    // An empty event id is rejected without touching the state.
    const auto invalid = reduce(once.state, landing("", 3));
    EXPECT_EQ(invalid.state, once.state);

    // A type no definition names is not recorded, so a later call that knows it counts the same id.
    const auto unknown = reduce({}, unspecified("owl-1", "owl.hooted"));
    // Even the accepted occurrence ids stay empty for an unknown type.
    EXPECT_EQ(unknown.state, AchievementProgressState::empty);
    const std::vector owl{defined("owl.first", Rule::boolean(AchievementEventType{"owl.hooted"}))};
    // Because owl-1 was never accepted, it is accepted here once a definition names its type.
    const auto known = AchievementProgressEngine::reduce(unknown.state, unspecified("owl-1", "owl.hooted", 4), owl);
    EXPECT_EQ(known.newlyUnlocked, (std::vector<AchievementUnlock>{{AchievementID{"owl.first"}, at(4)}}));
}

TEST(AchievementProgressEngine, StoredRecordsAreRespected) {
    AchievementProgressState state;
    // A record that is already unlocked is left exactly as stored, count 0 included.
    state.records[AchievementCatalog::firstLandingID] = {0, at(-100), {}};
    // A stored count already past the target but with no unlock date unlocks on the next landing,
    // which raises it to 8 and dates the unlock at(1).
    state.records[AchievementCatalog::repeatedLandingID] = {7, std::nullopt, {}};
    // A record whose id no definition names is carried through unchanged.
    state.records[AchievementID{"retired.achievement"}] = {3, at(-5), {AchievementEventType{"old"}}};

    const auto update = reduce(state, landing("n", 1));
    EXPECT_EQ(record(update.state, AchievementCatalog::firstLandingID), (AchievementProgressRecord{0, at(-100), {}}));
    EXPECT_EQ(record(update.state, AchievementCatalog::repeatedLandingID), (AchievementProgressRecord{8, at(1), {}}));
    EXPECT_EQ(update.newlyUnlocked, (std::vector<AchievementUnlock>{{AchievementCatalog::repeatedLandingID, at(1)}}));
    EXPECT_EQ(record(update.state, AchievementID{"retired.achievement"}),
              record(state, AchievementID{"retired.achievement"}));
    EXPECT_TRUE(update.state.acceptedOccurrenceIDs.contains(AchievementEventID{"n"}));
}

TEST(AchievementProgressEngine, CountTargetsAndSaturation) {
    const AchievementEventType tick{"clock.ticked"};
    // A count rule with a target of zero.
    const std::vector zero{defined("tick.zero", Rule::count(tick, 0))};
    const auto first = AchievementProgressEngine::reduce({}, unspecified("t1", tick.rawValue), zero);
    // The first tick records a count of 1 and unlocks at that event's date.
    EXPECT_EQ(record(first.state, AchievementID{"tick.zero"}), (AchievementProgressRecord{1, at(0), {}}));

    AchievementProgressState full;
    // The stored count starts at the largest int64.
    full.records[AchievementID{"tick.zero"}] = {std::numeric_limits<std::int64_t>::max(), at(0), {}};
    const auto saturated = AchievementProgressEngine::reduce(full, unspecified("t2", tick.rawValue), zero);
    // One more tick saturates at the maximum instead of overflowing.
    EXPECT_EQ(record(saturated.state, AchievementID{"tick.zero"}).count, std::numeric_limits<std::int64_t>::max());
}

TEST(AchievementProgressEngine, AllOfAndAnyOfSets) {
    const AchievementEventType a{"pair.a"}, b{"pair.b"};
    // allOf lists a twice; the duplicate does not make the rule need three events.
    const std::vector defs{defined("pair.all", Rule::allOf({a, b, a})), defined("pair.any", Rule::anyOf({a, b}))};
    const AchievementID all{"pair.all"}, any{"pair.any"};
    const auto reduceWith = [&](const AchievementProgressState& s, const char* id, const AchievementEventType& t,
                                int seconds) {
        return AchievementProgressEngine::reduce(s, unspecified(id, t.rawValue, seconds), defs);
    };

    const auto first = reduceWith({}, "1", a, 1);
    // After a, allOf holds one completed type and no date, while anyOf unlocks at once.
    EXPECT_EQ(record(first.state, all), (AchievementProgressRecord{1, std::nullopt, {a}}));
    EXPECT_EQ(first.newlyUnlocked, (std::vector<AchievementUnlock>{{any, at(1)}}));

    const auto again = reduceWith(first.state, "2", a, 2);
    // A repeated type adds nothing to allOf, although the new occurrence id is still accepted,
    // which makes two ids in all.
    EXPECT_EQ(record(again.state, all), record(first.state, all));
    EXPECT_TRUE(again.newlyUnlocked.empty());
    EXPECT_EQ(again.state.acceptedOccurrenceIDs.size(), 2u);

    const auto second = reduceWith(again.state, "3", b, 3);
    // The count equals the number of distinct completed types, and b completes the set, unlocking
    // at(3).
    EXPECT_EQ(record(second.state, all), (AchievementProgressRecord{2, at(3), {a, b}}));
    EXPECT_EQ(second.newlyUnlocked, (std::vector<AchievementUnlock>{{all, at(3)}}));
    // The already unlocked anyOf record is not touched by b: its count stays 1 and its types stay
    // {a}.
    EXPECT_EQ(record(second.state, any), (AchievementProgressRecord{1, at(1), {a}}));

    // An allOf that lists the empty type can never complete.
    const std::vector impossible{defined("pair.never", Rule::allOf({a, AchievementEventType{}}))};
    // No event type matches the empty type, so this rule never unlocks.
    EXPECT_TRUE(AchievementProgressEngine::reduce({}, unspecified("4", a.rawValue), impossible).newlyUnlocked.empty());
}

TEST(AchievementAcceptedOccurrences, KeepsTheNewestUpToTheCapacity) {
    AchievementAcceptedOccurrences ids;
    const auto id = [](std::size_t n) { return AchievementEventID{"occ-" + std::to_string(n)}; };
    // Inserts capacity plus ten distinct ids; each insert returns true and the oldest ids are
    // evicted.
    for (std::size_t n = 0; n < AchievementAcceptedOccurrences::capacity + 10; ++n) EXPECT_TRUE(ids.insert(id(n)));
    EXPECT_EQ(ids.size(), AchievementAcceptedOccurrences::capacity);
    // Ids 0 to 9 were evicted, so id 10 is now the oldest held.
    EXPECT_FALSE(ids.contains(id(9)));
    EXPECT_TRUE(ids.contains(id(10)));
    EXPECT_EQ(ids.oldestFirst().front(), id(10));
    EXPECT_EQ(ids.oldestFirst().back(), id(AchievementAcceptedOccurrences::capacity + 9));

    // Both inserts report false: first id(500), then the empty id.
    EXPECT_FALSE(ids.insert(id(500)));
    EXPECT_FALSE(ids.insert(AchievementEventID{}));
    // Equality ignores insertion order, even though oldestFirst keeps it.
    EXPECT_EQ((AchievementAcceptedOccurrences{id(1), id(2)}), (AchievementAcceptedOccurrences{id(2), id(1)}));
}
