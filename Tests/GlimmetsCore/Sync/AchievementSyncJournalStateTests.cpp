/*
 * Checks that AchievementSyncJournalState::progressState turns an accepted sync state into
 * per-achievement progress records. It uses the definitions to decide which records appear and how
 * each is read. Only defined IDs that have a record in the snapshot's progress map produce output;
 * a defined ID with no record produces nothing.
 */
#include "Sync/AchievementSyncJournalState.h"

#include "AchievementSyncTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace glimmets;
using namespace glimmets::AchievementSyncTestValues;
using Progress = AchievementSyncProgress;

TEST(AchievementSyncJournalState, ReadsEachRecordAsJournalProgress) {
    const std::vector<AchievementDefinition> definitions = {
        defined("bool.on", AchievementProgressionRule::boolean(AchievementEventType{"e"})),
        defined("bool.off", AchievementProgressionRule::anyOf({AchievementEventType{"e"}})),
        defined("count.sum", AchievementProgressionRule::count(AchievementEventType{"e"}, 7)),
        defined("count.overflow", AchievementProgressionRule::count(AchievementEventType{"e"}, 7)),
        defined("set.full", AchievementProgressionRule::allOf({AchievementEventType{"a"}, AchievementEventType{"b"}})),
        defined("set.empty", AchievementProgressionRule::allOf({AchievementEventType{"a"}})),
        defined("defined.absent", AchievementProgressionRule::boolean(AchievementEventType{"e"})),
        defined("future.kept", AchievementProgressionRule::boolean(AchievementEventType{"e"})),
    };
    const auto max = std::numeric_limits<std::int64_t>::max();
    // future.kept is passed in the last map rather than the progress map, so it yields no record
    // despite its definition. unknown.inProgress has no definition and is dropped as well.
    const auto accepted = acceptedOf(
        {{AchievementID{"bool.on"}, Progress::boolean(true, at(1))},
         {AchievementID{"bool.off"}, Progress::boolean(false)},
         {AchievementID{"count.sum"}, Progress::counter({{actor("a"), 3}, {actor("b"), 4}}, at(2))},
         {AchievementID{"count.overflow"}, Progress::counter({{actor("a"), max}, {actor("b"), 1}})},
         {AchievementID{"set.full"}, Progress::set({"a", "b"}, at(3))},
         {AchievementID{"set.empty"}, Progress::set({})},
         {AchievementID{"unknown.inProgress"}, Progress::boolean(true, at(4))}},
        5, 1, {{AchievementID{"future.kept"}, Progress::boolean(true, at(5))}});

    AchievementProgressState expected;
    expected.records[AchievementID{"bool.on"}] = {1, at(1), {}};
    expected.records[AchievementID{"bool.off"}] = {0, std::nullopt, {}};
    // The two actors' contributions add up: 3 + 4 = 7, and the date carries over.
    expected.records[AchievementID{"count.sum"}] = {7, at(2), {}};
    // max plus 1 overflows the int64 total, so the record reads as nothing counted and has no
    // date.
    expected.records[AchievementID{"count.overflow"}] = {0, std::nullopt, {}};
    // A set holding every event type the all-of rule names reads as a count of 1 and keeps those
    // types.
    expected.records[AchievementID{"set.full"}] = {1, at(3), {AchievementEventType{"a"}, AchievementEventType{"b"}}};
    expected.records[AchievementID{"set.empty"}] = {0, std::nullopt, {}};
    // Records that are absent from expected, namely defined.absent, future.kept and
    // unknown.inProgress, must not appear in the result.
    EXPECT_EQ(AchievementSyncJournalState::progressState(accepted, definitions), expected);
    // With no definitions every record is dropped, leaving the empty state.
    EXPECT_EQ(AchievementSyncJournalState::progressState(accepted, {}), AchievementProgressState::empty);
}
