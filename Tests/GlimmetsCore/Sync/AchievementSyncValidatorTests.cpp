/*
 * Tests the validator that checks a decoded snapshot against this build's definitions at a given
 * date. It returns either an accepted result or a rejection with a reason. An accepted result
 * splits records of defined achievements from preserved unknown ones. The tests fix the order of
 * checks: schema, generation, revision, record count, then records. They also fix the limits on
 * ids, counters, sets and unlock dates, and which record kind each rule needs. Unknown records
 * skip only the kind check and are held to the same limits.
 */
#include "Sync/AchievementSyncValidator.h"

#include "AchievementSyncTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace glimmets;
using namespace glimmets::AchievementSyncTestValues;
using Reason = AchievementSyncRejection::Reason;
using Progress = AchievementSyncProgress;

namespace {

// Day 400 after at(0). Valid unlock times run from at(0) to one day past this date.
const AchievementDate validationDate = at(400 * 86'400);

// One definition per rule. boolean and anyOf take boolean records, count takes a counter, and
// allOf takes a set.
const std::vector<AchievementDefinition> validationDefinitions = {
    defined("slime.firstSplat", AchievementProgressionRule::boolean(AchievementEventType{"slime.splat"})),
    defined("slime.nineSplats", AchievementProgressionRule::count(AchievementEventType{"slime.splat"}, 9)),
    defined("pair.any", AchievementProgressionRule::anyOf({AchievementEventType{"pair.a"}, AchievementEventType{"pair.b"}})),
    defined("pair.all", AchievementProgressionRule::allOf({AchievementEventType{"pair.a"}, AchievementEventType{"pair.b"}})),
};

AchievementSyncSnapshot snapshotOf(AchievementSyncProgressMap progress) {
    // Revision 7 and generation 2, the values an accepted result echoes back.
    return {AchievementSyncSnapshot::currentSchemaVersion, 2, 7, std::move(progress)};
}

AchievementSyncValidation validate(const AchievementSyncSnapshot& snapshot) {
    return AchievementSyncValidator::validate(snapshot, validationDefinitions, validationDate);
}

// Reduces a validation to its rejection reason, or nullopt when the snapshot is accepted.
std::optional<Reason> rejection(const AchievementSyncSnapshot& snapshot) {
    const auto result = validate(snapshot);
    if (const auto* rejected = std::get_if<AchievementSyncRejection>(&result)) return rejected->reason;
    return std::nullopt;
}

std::optional<Reason> rejectionOfOne(const std::string& id, Progress record) {
    return rejection(snapshotOf({{AchievementID{id}, std::move(record)}}));
}

// Gives actors "0" to actors-1 the same count.
AchievementSyncContributions contributionsOf(int actors, std::int64_t each = 1) {
    AchievementSyncContributions contributions;
    for (int i = 0; i < actors; ++i) contributions[actor(std::to_string(i))] = each;
    return contributions;
}

AchievementSyncMembers membersOf(int count) {
    AchievementSyncMembers members;
    for (int i = 0; i < count; ++i) members.insert("m" + std::to_string(i));
    return members;
}

}  // namespace

// Each step makes one more field valid to expose the next failing check. Schema 2 wins over
// generation -1, and generation -1 wins over revision -1.
TEST(AchievementSyncValidator, ChecksTheCountersFirstAndInOrder) {
    AchievementSyncSnapshot snapshot = snapshotOf({});
    snapshot.schemaVersion = 2;
    snapshot.resetGeneration = -1;
    EXPECT_EQ(rejection(snapshot), Reason::unsupportedSchema);
    snapshot.schemaVersion = 1;
    snapshot.syncRevision = -1;
    EXPECT_EQ(rejection(snapshot), Reason::invalidGeneration);
    snapshot.resetGeneration = 0;
    EXPECT_EQ(rejection(snapshot), Reason::invalidRevision);
    // The record count is checked before any record.
    AchievementSyncProgressMap bad;
    // These ids contain spaces and would fail the id check, yet the reason is tooManyAchievements.
    // So the count is checked before any record.
    for (int i = 0; i < 257; ++i) bad.emplace(AchievementID{"bad id " + std::to_string(i)}, Progress::boolean(true));
    EXPECT_EQ(rejection(snapshotOf(bad)), Reason::tooManyAchievements);
}

TEST(AchievementSyncValidator, AcceptsUpTo256Records) {
    AchievementSyncProgressMap progress;
    // All 256 ids are undefined, so every record goes to preservedUnknown.
    for (int i = 0; i < 256; ++i) progress.emplace(AchievementID{"unknown." + std::to_string(i)}, Progress::boolean(true));
    const auto full = validate(snapshotOf(progress));
    ASSERT_TRUE(std::holds_alternative<AchievementSyncAccepted>(full));
    EXPECT_EQ(std::get<AchievementSyncAccepted>(full).preservedUnknown.size(), 256u);

    progress.emplace(AchievementID{"unknown.256"}, Progress::boolean(true));
    EXPECT_EQ(rejection(snapshotOf(progress)), Reason::tooManyAchievements);

    const auto empty = validate(snapshotOf({}));
    ASSERT_TRUE(std::holds_alternative<AchievementSyncAccepted>(empty));
    // An empty snapshot is accepted, carrying over its revision 7 and generation 2.
    EXPECT_EQ(std::get<AchievementSyncAccepted>(empty), acceptedOf({}, 7, 2));
}

// Ids may be up to 80 characters. "a.b-c_D9" shows that both letter cases, digits, dot, hyphen and
// underscore are accepted. An 81-character, empty, slashed or spaced id is rejected.
TEST(AchievementSyncValidator, RequiresIdsToBeMemberTokens) {
    EXPECT_EQ(rejectionOfOne(std::string(80, 'a'), Progress::boolean(true)), std::nullopt);
    EXPECT_EQ(rejectionOfOne("a.b-c_D9", Progress::boolean(true)), std::nullopt);
    for (const std::string& id : {std::string(81, 'a'), std::string(), std::string("a/b"), std::string("a b")}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(rejectionOfOne(id, Progress::boolean(true)), Reason::invalidAchievementID);
    }
}

// Both ends of the window are inclusive: at(0) passes and at(-1) fails. One microsecond past the
// upper bound fails, so dates are compared at full precision. The same bounds apply to every
// record kind.
TEST(AchievementSyncValidator, AcceptsUnlockDatesWithinTheWindow) {
    struct Case {
        AchievementDate date;
        bool accepted;
    };
    const Case cases[] = {
        {at(0), true},
        {at(-1), false},
        {validationDate + std::chrono::seconds(86'400), true},
        {validationDate + std::chrono::seconds(86'401), false},
        {validationDate + std::chrono::seconds(86'400) + std::chrono::microseconds(1), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.time_since_epoch().count());
        const std::optional<Reason> expected = c.accepted ? std::nullopt : std::optional(Reason::invalidTimestamp);
        EXPECT_EQ(rejectionOfOne("slime.firstSplat", Progress::boolean(true, c.date)), expected);
        EXPECT_EQ(rejectionOfOne("slime.nineSplats", Progress::counter({}, c.date)), expected);
        EXPECT_EQ(rejectionOfOne("pair.all", Progress::set({}, c.date)), expected);
    }
    // A boolean that is not satisfied must carry no unlock time, while a record with no time
    // passes either way.
    EXPECT_EQ(rejectionOfOne("slime.firstSplat", Progress::boolean(false, at(10))), Reason::invalidTimestamp);
    EXPECT_EQ(rejectionOfOne("slime.firstSplat", Progress::boolean(true)), std::nullopt);
    EXPECT_EQ(rejectionOfOne("slime.firstSplat", Progress::boolean(false)), std::nullopt);
}

// A counter may have at most 64 actors, no negative count, and a total that fits in int64. For
// example, max-1 plus 1 equals max and passes, while max plus 1 fails. A set may have at most 64
// members, and an empty member or one with a space is also reported as memberOverflow.
TEST(AchievementSyncValidator, BoundsCountersAndSets) {
    struct Case {
        const char* name;
        Progress record;
        std::optional<Reason> reason;
    };
    const auto max = std::numeric_limits<std::int64_t>::max();
    const Case cases[] = {
        {"64 actors", Progress::counter(contributionsOf(64)), std::nullopt},
        {"65 actors", Progress::counter(contributionsOf(65)), Reason::actorOverflow},
        {"no actors", Progress::counter({}), std::nullopt},
        {"a count of 0", Progress::counter(contributionsOf(1, 0)), std::nullopt},
        {"a negative count", Progress::counter({{actor("a"), 3}, {actor("b"), -1}}), Reason::negativeContribution},
        {"an overflowing total", Progress::counter({{actor("a"), max}, {actor("b"), 1}}), Reason::contributionOverflow},
        {"the largest total", Progress::counter({{actor("a"), max - 1}, {actor("b"), 1}}), std::nullopt},
        {"64 members", Progress::set(membersOf(64)), std::nullopt},
        {"65 members", Progress::set(membersOf(65)), Reason::memberOverflow},
        {"a member with a space", Progress::set({"pair.a", "pair b"}), Reason::memberOverflow},
        {"an empty member", Progress::set({""}), Reason::memberOverflow},
        {"no members", Progress::set({}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Counters are tried on slime.nineSplats and sets on pair.all. Each record matches its
        // rule's kind, so only the limit under test decides.
        const std::string id = c.record.asCounter() ? "slime.nineSplats" : "pair.all";
        EXPECT_EQ(rejectionOfOne(id, c.record), c.reason);
        // Records of unknown achievements are held to the same limits.
        EXPECT_EQ(rejectionOfOne("unknown.id", c.record), c.reason);
    }
}

TEST(AchievementSyncValidator, MatchesEachRecordWithItsRule) {
    // Both records mismatch their rules, but the rejection names only slime.firstSplat.
    const auto result = validate(snapshotOf({{AchievementID{"slime.firstSplat"}, Progress::counter({})},
                                             {AchievementID{"slime.nineSplats"}, Progress::counter({})}}));
    ASSERT_TRUE(std::holds_alternative<AchievementSyncRejection>(result));
    EXPECT_EQ(std::get<AchievementSyncRejection>(result),
              AchievementSyncRejection::progressKindMismatch(AchievementID{"slime.firstSplat"}));
    EXPECT_NE(std::get<AchievementSyncRejection>(result),
              AchievementSyncRejection::progressKindMismatch(AchievementID{"slime.nineSplats"}));

    // anyOf takes a boolean record, so a set is rejected for it.
    EXPECT_EQ(rejectionOfOne("pair.any", Progress::boolean(true)), std::nullopt);
    EXPECT_EQ(rejectionOfOne("pair.any", Progress::set({"pair.a"})), Reason::progressKindMismatch);
    EXPECT_EQ(rejectionOfOne("pair.all", Progress::boolean(true)), Reason::progressKindMismatch);
    EXPECT_EQ(rejectionOfOne("slime.nineSplats", Progress::set({})), Reason::progressKindMismatch);
}

TEST(AchievementSyncValidator, SplitsKnownRecordsFromPreservedUnknownOnes) {
    const AchievementSyncProgressMap known = {
        {AchievementID{"slime.firstSplat"}, Progress::boolean(true, at(5))},
        {AchievementID{"slime.nineSplats"}, Progress::counter({{actor("a"), 4}})},
        {AchievementID{"pair.all"}, Progress::set({"pair.a"})},
    };
    const AchievementSyncProgressMap unknown = {
        {AchievementID{"future.boolean"}, Progress::boolean(false)},
        {AchievementID{"future.counter"}, Progress::counter({{actor("b"), 2}}, at(9))},
        {AchievementID{"future.set"}, Progress::set({"x"})},
    };
    AchievementSyncProgressMap all = known;
    all.insert(unknown.begin(), unknown.end());
    const auto result = validate(snapshotOf(all));
    ASSERT_TRUE(std::holds_alternative<AchievementSyncAccepted>(result));
    EXPECT_EQ(std::get<AchievementSyncAccepted>(result), acceptedOf(known, 7, 2, unknown));

    // An unknown record that breaks a limit still rejects the whole snapshot.
    all.emplace(AchievementID{"future.broken"}, Progress::counter(contributionsOf(65)));
    EXPECT_EQ(rejection(snapshotOf(all)), Reason::actorOverflow);
}
