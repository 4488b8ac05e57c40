/*
 * Tests the per-value merge helpers of AchievementSyncMerge: the merge class chosen for each
 * progression rule, boolean merging, set-member union, per-actor counter merging and the counter
 * total. Member and contribution merges return nothing once the result would exceed 64 entries.
 * The total returns nothing on int64 overflow.
 */
#include "Sync/AchievementSyncMerge.h"

#include "AchievementSyncTestValues.h"

#include <gtest/gtest.h>

#include <limits>

using namespace glimmets;
using namespace glimmets::AchievementSyncTestValues;

namespace {

// tokens("a", 3) gives a0, a1 and a2.
AchievementSyncMembers tokens(const std::string& prefix, int count) {
    AchievementSyncMembers members;
    for (int i = 0; i < count; ++i) members.insert(prefix + std::to_string(i));
    return members;
}

// Each actor gets the same count, 1 by default.
AchievementSyncContributions actors(const std::string& prefix, int count, std::int64_t each = 1) {
    AchievementSyncContributions contributions;
    for (int i = 0; i < count; ++i) contributions[actor(prefix + std::to_string(i))] = each;
    return contributions;
}

}  // namespace

TEST(AchievementSyncMerge, AssignsAMergeClassToEveryRule) {
    const AchievementEventType a{"pair.a"}, b{"pair.b"};
    // Boolean and any-of rules share the boolean class, count is a monotonic counter, and all-of
    // is set membership.
    EXPECT_EQ(AchievementSyncMerge::mergeClass(AchievementProgressionRule::boolean(a)), AchievementSyncMergeClass::boolean);
    EXPECT_EQ(AchievementSyncMerge::mergeClass(AchievementProgressionRule::count(a, 3)),
              AchievementSyncMergeClass::monotonicCounter);
    EXPECT_EQ(AchievementSyncMerge::mergeClass(AchievementProgressionRule::anyOf({a, b})),
              AchievementSyncMergeClass::boolean);
    EXPECT_EQ(AchievementSyncMerge::mergeClass(AchievementProgressionRule::allOf({a, b})),
              AchievementSyncMergeClass::setMembership);
    // The tested pairs give true when either side is true and false when both are false.
    EXPECT_TRUE(AchievementSyncMerge::mergeBoolean(false, true));
    EXPECT_FALSE(AchievementSyncMerge::mergeBoolean(false, false));
}

TEST(AchievementSyncMerge, UnitesMembersWithinTheLimit) {
    // 40 + 40 distinct members exceed the limit. 64 identical members on both sides unite to 64,
    // and 63 + 1 reaches the limit exactly.
    EXPECT_EQ(AchievementSyncMerge::mergeMembers(tokens("a", 40), tokens("b", 40)), std::nullopt);
    EXPECT_EQ(AchievementSyncMerge::mergeMembers(tokens("a", 64), tokens("a", 64)), tokens("a", 64));
    EXPECT_EQ(AchievementSyncMerge::mergeMembers(tokens("a", 63), tokens("b", 1))->size(), 64u);

    // Members that are not tokens are dropped before the limit is counted.
    AchievementSyncMembers withStrays = tokens("a", 64);
    withStrays.insert("");
    withStrays.insert(std::string(81, 'x'));
    withStrays.insert("has space");
    // The 64 valid members plus one 80-character token make 65, so the merge fails. The empty,
    // 81-character and spaced strays are not counted.
    EXPECT_EQ(AchievementSyncMerge::mergeMembers(withStrays, {std::string(80, 'y')}), std::nullopt);
    EXPECT_EQ(AchievementSyncMerge::mergeMembers(withStrays, {}), tokens("a", 64));
    EXPECT_EQ(AchievementSyncMerge::mergeMembers({"x", ""}, {std::string(81, 'x'), "y.z_1-2"}),
              (AchievementSyncMembers{"x", "y.z_1-2"}));
}

TEST(AchievementSyncMerge, TakesThePerActorMaximumWithinTheLimit) {
    const auto x = actor("x"), y = actor("y"), z = actor("z");
    // y's negative count is dropped while z's zero stays, and x takes the larger 5.
    EXPECT_EQ(AchievementSyncMerge::mergeContributions({{x, 3}, {y, -2}}, {{x, 5}, {z, 0}}),
              (AchievementSyncContributions{{x, 5}, {z, 0}}));
    EXPECT_EQ(AchievementSyncMerge::mergeContributions({{x, 7}}, {{x, -1}}), (AchievementSyncContributions{{x, 7}}));

    EXPECT_EQ(AchievementSyncMerge::mergeContributions(actors("a", 40), actors("b", 30)), std::nullopt);
    // 40 and 30 actors of which 10 are shared: 60, each at its larger count.
    auto thirty = actors("a", 10, 5);
    thirty.merge(actors("b", 20));
    const auto sixty = AchievementSyncMerge::mergeContributions(actors("a", 40, 2), thirty);
    ASSERT_TRUE(sixty.has_value());
    EXPECT_EQ(sixty->size(), 60u);
    EXPECT_EQ(sixty->at(actor("a5")), 5);
    EXPECT_EQ(sixty->at(actor("a35")), 2);
    EXPECT_EQ(sixty->at(actor("b19")), 1);
    // 32 + 32 = 64 is still allowed.
    EXPECT_EQ(AchievementSyncMerge::mergeContributions(actors("a", 32), actors("b", 32))->size(), 64u);
}

TEST(AchievementSyncMerge, TotalsNonNegativeCountsOrNothingOnOverflow) {
    const auto x = actor("x"), y = actor("y");
    const auto max = std::numeric_limits<std::int64_t>::max();
    // Negative counts are skipped rather than subtracted: 3 with -2 ignored is 3, and max with -1
    // stays max.
    EXPECT_EQ(AchievementSyncMerge::contributionTotal({{x, 3}, {y, -2}}), 3);
    EXPECT_EQ(AchievementSyncMerge::contributionTotal({}), 0);
    EXPECT_EQ(AchievementSyncMerge::contributionTotal({{x, max}}), max);
    EXPECT_EQ(AchievementSyncMerge::contributionTotal({{x, max}, {y, 1}}), std::nullopt);
    EXPECT_EQ(AchievementSyncMerge::contributionTotal({{x, max}, {y, -1}}), max);
}
