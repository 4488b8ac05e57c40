/*
 * Tests AchievementSyncMerger::merge, which combines a local and a remote accepted state at a
 * given time now. When the reset generations differ it returns the newer state whole. Otherwise it
 * returns a product holding the merged state, the IDs whose progress changed and the IDs newly
 * unlocked. Defined records merge by their rule's merge class, and satisfied undated ones are
 * stamped with now. Undefined and preserved records merge only when both sides hold the same kind
 * of progress. In the cases below the revision ends one above the larger side's when the result
 * differs from local, and at the larger side's otherwise.
 */
#include "Sync/AchievementSyncMerger.h"

#include "AchievementSyncTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace glimmets;
using namespace glimmets::AchievementSyncTestValues;
using Progress = AchievementSyncProgress;

namespace {

// The instant merge uses to stamp records that are satisfied but undated.
const AchievementDate now = at(300 * 86'400);
const AchievementID firstSplat{"slime.firstSplat"}, nineSplats{"slime.nineSplats"}, any{"pair.any"}, all{"pair.all"},
    emptyAll{"pair.emptyAll"}, undefined{"future.thing"};

// all lists pair.a twice, and emptyAll names only empty types; the set test shows that emptyAll is
// never stamped.
const std::vector<AchievementDefinition> mergeDefinitions = {
    defined(firstSplat.rawValue, AchievementProgressionRule::boolean(AchievementEventType{"slime.splat"})),
    defined(nineSplats.rawValue, AchievementProgressionRule::count(AchievementEventType{"slime.splat"}, 9)),
    defined(any.rawValue, AchievementProgressionRule::anyOf({AchievementEventType{"pair.a"}, AchievementEventType{"pair.b"}})),
    defined(all.rawValue, AchievementProgressionRule::allOf({AchievementEventType{"pair.a"}, AchievementEventType{"pair.b"},
                                                             AchievementEventType{"pair.a"}})),
    defined(emptyAll.rawValue, AchievementProgressionRule::allOf({AchievementEventType{}, AchievementEventType{}})),
};

AchievementSyncSnapshotMerge mergeStates(const AchievementSyncAccepted& local, const AchievementSyncAccepted& remote) {
    return AchievementSyncMerger::merge(local, remote, mergeDefinitions, now);
}

// If merge keeps a generation instead, the check fails and an empty product is returned so the
// test can go on.
AchievementSyncMergeProduct merged(const AchievementSyncAccepted& local, const AchievementSyncAccepted& remote) {
    const auto result = mergeStates(local, remote);
    EXPECT_TRUE(std::holds_alternative<AchievementSyncMergeProduct>(result));
    return std::holds_alternative<AchievementSyncMergeProduct>(result) ? std::get<AchievementSyncMergeProduct>(result)
                                                                       : AchievementSyncMergeProduct{};
}

using IDs = std::vector<AchievementID>;

}  // namespace

// Generation 5 wins over 3 in either order, despite its lower revision (1 against 30) and less
// progress.
TEST(AchievementSyncMerger, KeepsTheHigherGenerationWhole) {
    const auto older = acceptedOf({{firstSplat, Progress::boolean(true, at(1))},
                                   {nineSplats, Progress::counter({{actor("a"), 40}}, at(2))}},
                                  30, 3, {{undefined, Progress::boolean(true)}});
    const auto newer = acceptedOf({{firstSplat, Progress::boolean(false)}}, 1, 5);
    EXPECT_EQ(mergeStates(older, newer), AchievementSyncSnapshotMerge(AchievementSyncKeptNewerGeneration{newer}));
    EXPECT_EQ(mergeStates(newer, older), AchievementSyncSnapshotMerge(AchievementSyncKeptNewerGeneration{newer}));
}

// Every satisfied record here already has a date, so nothing changes and the revision stays 4.
TEST(AchievementSyncMerger, EqualDatedStatesMergeToThemselves) {
    const auto state = acceptedOf({{firstSplat, Progress::boolean(true, at(1))},
                                   {nineSplats, Progress::counter({{actor("a"), 9}}, at(2))},
                                   {all, Progress::set({"pair.a", "pair.b"}, at(3))}},
                                  4, 1, {{undefined, Progress::counter({{actor("b"), 1}})}});
    EXPECT_EQ(merged(state, state), (AchievementSyncMergeProduct{state, {}, {}}));
}

// An undated true record is stamped with now even when both sides agree. That counts as a change
// and lifts the revision from 6 to 7.
TEST(AchievementSyncMerger, StampsUndatedSatisfiedBooleansWithNow) {
    const auto state = acceptedOf({{firstSplat, Progress::boolean(true)}, {any, Progress::boolean(false)}}, 6);
    const auto product = merged(state, state);
    EXPECT_EQ(product.accepted.snapshot.progress,
              (AchievementSyncProgressMap{{firstSplat, Progress::boolean(true, now)}, {any, Progress::boolean(false)}}));
    EXPECT_EQ(product.accepted.snapshot.syncRevision, 7);
    EXPECT_EQ(product.changedProgressIDs, IDs{firstSplat});
    EXPECT_EQ(product.newlyUnlockedIDs, IDs{});  // satisfied locally already

    // Unsatisfied on both sides: a stray date is dropped.
    const auto stray = merged(acceptedOf({{any, Progress::boolean(false, at(4))}}), acceptedOf({{any, Progress::boolean(false)}}));
    EXPECT_EQ(stray.accepted.snapshot.progress.at(any), Progress::boolean(false));
}

// Remote-only records are added, and the local-only any stays as it is. nineSplats reaches its
// target of 9 and firstSplat is true, so both get now and are newly unlocked, while the partial
// set and the undefined counter stay undated. The changed IDs are listed in the sorted order of
// their raw values.
TEST(AchievementSyncMerger, AddsRemoteOnlyRecordsAndLeavesLocalOnlyOnesAlone) {
    const auto local = acceptedOf({{any, Progress::boolean(true, at(8))}}, 2);
    const auto remote = acceptedOf({{firstSplat, Progress::boolean(true)},
                                    {nineSplats, Progress::counter({{actor("a"), 9}})},
                                    {all, Progress::set({"pair.a"})},
                                    {undefined, Progress::counter({{actor("a"), 100}})}},
                                   2);
    const auto product = merged(local, remote);
    EXPECT_EQ(product.accepted.snapshot.progress,
              (AchievementSyncProgressMap{{any, Progress::boolean(true, at(8))},
                                          {firstSplat, Progress::boolean(true, now)},
                                          {nineSplats, Progress::counter({{actor("a"), 9}}, now)},
                                          {all, Progress::set({"pair.a"})},
                                          {undefined, Progress::counter({{actor("a"), 100}})}}));
    EXPECT_EQ(product.changedProgressIDs, (IDs{undefined, all, firstSplat, nineSplats}));
    EXPECT_EQ(product.newlyUnlockedIDs, (IDs{firstSplat, nineSplats}));
    EXPECT_EQ(product.accepted.snapshot.syncRevision, 3);
}

// firstSplat's remote counter does not match its boolean rule, and 40 + 25 = 65 actors exceed the
// limit, so each record stays local. With no change the result equals local, revision 9.
TEST(AchievementSyncMerger, KeepsTheLocalRecordOnACaseClashOrOverTheLimit) {
    AchievementSyncContributions many, more;
    for (int i = 0; i < 40; ++i) many[actor("a" + std::to_string(i))] = 1;
    for (int i = 0; i < 25; ++i) more[actor("b" + std::to_string(i))] = 1;
    const auto local = acceptedOf({{firstSplat, Progress::boolean(false)}, {nineSplats, Progress::counter(many)}}, 9);
    const auto remote =
        acceptedOf({{firstSplat, Progress::counter({{actor("a"), 50}})}, {nineSplats, Progress::counter(more)}}, 4);
    EXPECT_EQ(merged(local, remote), (AchievementSyncMergeProduct{local, {}, {}}));
}

// The per-actor maximum gives a = 5 and b = 4, totalling 9. That meets the target, so the record
// is stamped with now and newly unlocked.
TEST(AchievementSyncMerger, MergesCountersByActorAndDatesThemOnce) {
    const auto local = acceptedOf({{nineSplats, Progress::counter({{actor("a"), 5}})}});
    const auto remote = acceptedOf({{nineSplats, Progress::counter({{actor("a"), 3}, {actor("b"), 4}})}});
    const auto product = merged(local, remote);
    EXPECT_EQ(product.accepted.snapshot.progress.at(nineSplats),
              Progress::counter({{actor("a"), 5}, {actor("b"), 4}}, now));
    EXPECT_EQ(product.newlyUnlockedIDs, IDs{nineSplats});

    // With dates on both sides the earlier wins.
    const auto dated = merged(acceptedOf({{nineSplats, Progress::counter({{actor("a"), 5}}, at(20))}}),
                              acceptedOf({{nineSplats, Progress::counter({{actor("b"), 4}}, at(10))}}));
    EXPECT_EQ(dated.accepted.snapshot.progress.at(nineSplats),
              Progress::counter({{actor("a"), 5}, {actor("b"), 4}}, at(10)));
    EXPECT_EQ(dated.changedProgressIDs, IDs{nineSplats});
    EXPECT_EQ(dated.newlyUnlockedIDs, IDs{});  // the local record was dated, so it counted as unlocked

    // Below the target a known date stays, and none is invented.
    const auto below = merged(acceptedOf({{nineSplats, Progress::counter({{actor("a"), 2}}, at(10))}}),
                              acceptedOf({{nineSplats, Progress::counter({{actor("b"), 1}})}}));
    // The total of 3 is below 9, yet the local date at(10) is kept.
    EXPECT_EQ(below.accepted.snapshot.progress.at(nineSplats),
              Progress::counter({{actor("a"), 2}, {actor("b"), 1}}, at(10)));
    const auto undated = merged(acceptedOf({{nineSplats, Progress::counter({{actor("a"), 2}})}}),
                                acceptedOf({{nineSplats, Progress::counter({{actor("b"), 1}})}}));
    EXPECT_EQ(undated.accepted.snapshot.progress.at(nineSplats).unlockedAt(), std::nullopt);

    // An overflowing total is not unlocked.
    const auto max = std::numeric_limits<std::int64_t>::max();
    const auto overflow = merged(acceptedOf({{nineSplats, Progress::counter({{actor("a"), max}})}}),
                                 acceptedOf({{nineSplats, Progress::counter({{actor("b"), 1}})}}));
    // max + 1 overflows the total, so the target counts as unmet.
    EXPECT_EQ(overflow.accepted.snapshot.progress.at(nineSplats).unlockedAt(), std::nullopt);
    EXPECT_EQ(overflow.newlyUnlockedIDs, IDs{});
}

TEST(AchievementSyncMerger, TakesTheEarlierDate) {
    // Both sides are true, so the result takes at(40) over at(50). That is a change that lifts the
    // revision from 3 to 4, but it is not a new unlock.
    const auto product = merged(acceptedOf({{firstSplat, Progress::boolean(true, at(50))}}, 3),
                                acceptedOf({{firstSplat, Progress::boolean(true, at(40))}}, 3));
    EXPECT_EQ(product.accepted.snapshot.progress.at(firstSplat), Progress::boolean(true, at(40)));
    EXPECT_EQ(product.changedProgressIDs, IDs{firstSplat});
    EXPECT_EQ(product.newlyUnlockedIDs, IDs{});
    EXPECT_EQ(product.accepted.snapshot.syncRevision, 4);
}

TEST(AchievementSyncMerger, RaisesTheRevisionOnlyOnAChange) {
    const auto base = AchievementSyncProgressMap{{firstSplat, Progress::boolean(true, at(1))}};
    auto more = base;
    more.emplace(any, Progress::boolean(false));
    // With no change the revision is the larger of the two, 9 in either order.
    EXPECT_EQ(merged(acceptedOf(base, 7), acceptedOf(base, 9)).accepted.snapshot.syncRevision, 9);
    EXPECT_EQ(merged(acceptedOf(base, 9), acceptedOf(base, 7)).accepted.snapshot.syncRevision, 9);
    // The remote adds any, so the revision becomes 9 + 1 = 10.
    EXPECT_EQ(merged(acceptedOf(base, 7), acceptedOf(more, 9)).accepted.snapshot.syncRevision, 10);
    // A remote record that adds nothing to the local one is no change.
    EXPECT_EQ(merged(acceptedOf(more, 7), acceptedOf(base, 9)).accepted.snapshot.syncRevision, 9);

    const auto max = std::numeric_limits<std::int64_t>::max();
    // At int64 max the revision stays at max instead of rising.
    EXPECT_EQ(merged(acceptedOf(base, max), acceptedOf(more, 3)).accepted.snapshot.syncRevision, max);
}

TEST(AchievementSyncMerger, UnlocksAllOfSetsWhenEveryTypeIsPresent) {
    // The invalid member "bad member" is dropped, and {pair.a, pair.b} covers all of all's types,
    // so all is stamped and newly unlocked. emptyAll unites to {x, y} but stays undated.
    const auto product = merged(acceptedOf({{all, Progress::set({"pair.a"})}, {emptyAll, Progress::set({"x"})}}),
                                acceptedOf({{all, Progress::set({"pair.b", "bad member"})}, {emptyAll, Progress::set({"y"})}}));
    EXPECT_EQ(product.accepted.snapshot.progress,
              (AchievementSyncProgressMap{{all, Progress::set({"pair.a", "pair.b"}, now)},
                                          {emptyAll, Progress::set({"x", "y"})}}));
    EXPECT_EQ(product.newlyUnlockedIDs, IDs{all});
}

// An undefined boolean merges by OR and is stamped with now, yet it is not reported as newly
// unlocked. Undefined counters unite by actor with no target, so a total of 100 + 100 still gets
// no date.
TEST(AchievementSyncMerger, MergesUndefinedRecordsByCaseAlone) {
    const auto product = merged(acceptedOf({{undefined, Progress::boolean(true)}}),
                                acceptedOf({{undefined, Progress::boolean(false)}}));
    EXPECT_EQ(product.accepted.snapshot.progress.at(undefined), Progress::boolean(true, now));
    EXPECT_EQ(product.newlyUnlockedIDs, IDs{});
    const auto counter = merged(acceptedOf({{undefined, Progress::counter({{actor("a"), 100}})}}),
                                acceptedOf({{undefined, Progress::counter({{actor("b"), 100}})}}));
    EXPECT_EQ(counter.accepted.snapshot.progress.at(undefined),
              Progress::counter({{actor("a"), 100}, {actor("b"), 100}}));
}

// Preserved booleans merge by OR without a date, counters by actor maximum with the earlier date
// at(20), and sets by union. A kind clash keeps the local record, and remote-only records are
// added. They report no changed or unlocked IDs, yet still raise the revision from 5 to 6.
TEST(AchievementSyncMerger, MergesPreservedRecordsByCaseWithoutStamping) {
    const AchievementID b{"future.b"}, c{"future.c"}, s{"future.s"}, clash{"future.clash"}, remoteOnly{"future.r"};
    const auto local = acceptedOf({}, 5, 0,
                                  {{b, Progress::boolean(true)},
                                   {c, Progress::counter({{actor("a"), 1}}, at(30))},
                                   {s, Progress::set({"x"})},
                                   {clash, Progress::set({"x"})}});
    const auto remote = acceptedOf({}, 5, 0,
                                   {{b, Progress::boolean(false)},
                                    {c, Progress::counter({{actor("a"), 4}}, at(20))},
                                    {s, Progress::set({"y"})},
                                    {clash, Progress::boolean(true)},
                                    {remoteOnly, Progress::boolean(true)}});
    const auto product = merged(local, remote);
    EXPECT_EQ(product.accepted.preservedUnknown,
              (AchievementSyncProgressMap{{b, Progress::boolean(true)},
                                          {c, Progress::counter({{actor("a"), 4}}, at(20))},
                                          {s, Progress::set({"x", "y"})},
                                          {clash, Progress::set({"x"})},
                                          {remoteOnly, Progress::boolean(true)}}));
    EXPECT_EQ(product.changedProgressIDs, IDs{});
    EXPECT_EQ(product.newlyUnlockedIDs, IDs{});
    EXPECT_EQ(product.accepted.snapshot.syncRevision, 6);

    // Equal preserved records change nothing.
    EXPECT_EQ(merged(local, local).accepted.snapshot.syncRevision, 5);
}
