/*
 * Tests the unlock hand-off, which decides how unlocked achievements from an accepted sync
 * snapshot reach the player. unlockedIDs picks the known records that have an unlock time and a
 * definition. classify bootstraps when no generation was handed off or the snapshot's reset
 * generation differs from it; it then returns every unlocked id to restore quietly. Otherwise it
 * lists only unlocks that were neither handed off before nor earned locally, each paired with its
 * own unlock time.
 */
#include "Sync/AchievementSyncUnlockHandoff.h"

#include "AchievementSyncTestValues.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::AchievementSyncTestValues;
using Progress = AchievementSyncProgress;

namespace {

AchievementID id(const std::string& raw) { return AchievementID{raw}; }

// Every definition uses a boolean rule. set.any and count.five still count as unlocked with set
// and counter records, so the hand-off looks only at definition ids. "Zap" also tests ordering,
// since an uppercase letter sorts before lowercase ids.
std::vector<AchievementDefinition> definitions() {
    std::vector<AchievementDefinition> list;
    for (const char* raw : {"walk.far", "Zap", "apple", "cannon.launch", "bee", "locked.one", "set.any", "count.five"}) {
        list.push_back(defined(raw, AchievementProgressionRule::boolean(AchievementEventType{"e"})));
    }
    return list;
}

// Five unlocked achievements, held in no particular order of id or time, beside a locked one, one this
// build does not define, and one preserved from a newer build.
AchievementSyncAccepted merged(std::int64_t generation) {
    // Passes revision 3, the given reset generation, and bee as a preserved unknown record. bee is
    // defined here but held only among preserved records.
    return acceptedOf({{id("walk.far"), Progress::boolean(true, at(50))},
                       {id("Zap"), Progress::boolean(true, at(10))},
                       {id("apple"), Progress::boolean(true, at(40))},
                       {id("set.any"), Progress::set({"x"}, at(20))},
                       {id("count.five"), Progress::counter({{actor("a"), 5}}, at(30))},
                       {id("locked.one"), Progress::boolean(true)},
                       {id("undefined.here"), Progress::boolean(true, at(60))}},
                      3, generation, {{id("bee"), Progress::boolean(true, at(70))}});
}

// Later than every unlock time in merged, so a presented entry visibly keeps its own stamp rather
// than this date.
const AchievementDate handoffDate = at(1'000);

}  // namespace

TEST(AchievementSyncUnlockHandoff, UnlockedIDsAreTheDefinedRecordsWithAnUnlockTime) {
    // Excludes locked.one, which has no time, undefined.here, which has no definition, and bee,
    // which sits only among preserved records.
    EXPECT_EQ(AchievementSyncUnlockHandoff::unlockedIDs(merged(0), definitions()),
              (std::set<AchievementID>{id("Zap"), id("apple"), id("count.five"), id("set.any"), id("walk.far")}));
    EXPECT_TRUE(AchievementSyncUnlockHandoff::unlockedIDs(merged(0), {}).empty());
}

TEST(AchievementSyncUnlockHandoff, ClassifiesEachHandoffSituation) {
    const std::vector<AchievementID> allRestored = {id("Zap"), id("apple"), id("count.five"), id("set.any"),
                                                    id("walk.far")};
    const std::set<AchievementID> allUnlocked(allRestored.begin(), allRestored.end());
    struct Case {
        const char* name;
        std::optional<std::int64_t> handedOffGeneration;
        std::int64_t snapshotGeneration;
        std::set<AchievementID> handedOff;
        std::set<AchievementID> local;
        AchievementSyncHandoff expected;
    };
    // Restored lists come in id order, matching allRestored. In bootstrap cases the handed-off and
    // local sets have no effect. Presented entries are listed by id, each with its record's time:
    // Zap at 10, apple at 40, count.five at 30.
    const std::vector<Case> cases = {
        {"first hand-off restores silently", std::nullopt, 0, {}, {}, {true, allRestored, {}}},
        {"first hand-off ignores what the other sets hold", std::nullopt, 2, {id("Zap")}, {id("apple"), id("other")},
         {true, allRestored, {}}},
        {"a reset elsewhere raised the generation", 1, 2, allUnlocked, {}, {true, allRestored, {}}},
        {"a lower generation bootstraps too", 3, 2, {}, allUnlocked, {true, allRestored, {}}},
        {"same generation presents what is new, by id, with its stamp", 2, 2, {id("walk.far")}, {id("set.any")},
         {false, {}, {{id("Zap"), at(10)}, {id("apple"), at(40)}, {id("count.five"), at(30)}}}},
        {"one unlock from another device", 0, 0,
         {id("Zap"), id("apple"), id("set.any")}, {id("walk.far")}, {false, {}, {{id("count.five"), at(30)}}}},
        {"handed off or unlocked here is not presented", 0, 0, {id("Zap"), id("apple"), id("count.five")},
         {id("set.any"), id("walk.far")}, {false, {}, {}}},
        {"nothing new", 0, 0, allUnlocked, allUnlocked, {false, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AchievementSyncUnlockHandoff::classify(merged(c.snapshotGeneration), definitions(),
                                                         c.handedOffGeneration, c.handedOff, c.local, handoffDate),
                  c.expected);
    }
}

// With nothing unlocked, bootstrap mode still reports true, and same-generation mode reports
// false; both lists are empty in each.
TEST(AchievementSyncUnlockHandoff, NothingUnlockedGivesEmptyListsInBothModes) {
    const auto locked = acceptedOf({{id("apple"), Progress::boolean(false)}}, 0, 4);
    EXPECT_EQ(AchievementSyncUnlockHandoff::classify(locked, definitions(), std::nullopt, {}, {}, handoffDate),
              (AchievementSyncHandoff{true, {}, {}}));
    EXPECT_EQ(AchievementSyncUnlockHandoff::classify(locked, definitions(), 4, {}, {}, handoffDate),
              (AchievementSyncHandoff{false, {}, {}}));
}
