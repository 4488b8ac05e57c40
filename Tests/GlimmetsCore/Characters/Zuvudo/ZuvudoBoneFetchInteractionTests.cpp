/*
 * Checks three parts of the bone fetch. First, a book that pairs each Zuvudo id with at most one
 * bone id and mirrors each pair in a reverse map. Second, a table that maps each teardown reason
 * to a two-flag plan. Third, the catch geometry that picks the nearest bone and tests pickup and
 * present reach. The book tests always start from a fresh book and check both maps together
 * through expectPairs, so any drift between the forward and reverse maps fails. The catch tests
 * use plain coordinates, with the feet fixed at (100, 40).
 */
#include "Characters/Zuvudo/ZuvudoBoneFetchCatch.h"
#include "Characters/Zuvudo/ZuvudoBoneFetchInteraction.h"
#include "Characters/Zuvudo/ZuvudoBoneFetchTeardownPlan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

using namespace glimmets;

namespace {

using Pairs = std::map<std::string, std::string>;

// Both maps, and that they mirror each other.
void expectPairs(const ZuvudoBoneFetchInteraction& book, const Pairs& zuvudoToBone) {
    EXPECT_EQ(book.zuvudoToBone(), zuvudoToBone);
    Pairs mirrored;
    // Swapping each pair gives the reverse map the book must hold; the count check below relies on
    // the pairing being one-to-one.
    for (const auto& [zuvudo, bone] : zuvudoToBone) mirrored[bone] = zuvudo;
    EXPECT_EQ(book.boneToZuvudo(), mirrored);
    EXPECT_EQ(book.activePairCount(), zuvudoToBone.size());
    EXPECT_EQ(book.hasActiveOwnership(), !zuvudoToBone.empty());
}

TEST(ZuvudoBoneFetchInteraction, OneZuvudoOwnsOneBoneAndARepeatedClaimOfThePairIsAllowed) {
    ZuvudoBoneFetchInteraction book;
    expectPairs(book, {});
    // Claiming the same pair a second time succeeds and leaves one entry, not two.
    EXPECT_TRUE(book.tryClaim("1", "2"));
    EXPECT_TRUE(book.tryClaim("1", "2"));
    expectPairs(book, {{"1", "2"}});
    EXPECT_FALSE(book.tryClaim("3", "2")) << "another Zuvudo for the bone";
    EXPECT_FALSE(book.tryClaim("1", "4")) << "the same Zuvudo for another bone";
    expectPairs(book, {{"1", "2"}});
    EXPECT_EQ(book.ownsBone("1"), "2");
    EXPECT_EQ(book.owner("2"), "1");
    EXPECT_EQ(book.ownsBone("3"), std::nullopt);
    EXPECT_EQ(book.owner("4"), std::nullopt);
    EXPECT_TRUE(book.tryClaim("3", "4")) << "another pair altogether";
    expectPairs(book, {{"1", "2"}, {"3", "4"}});
}

TEST(ZuvudoBoneFetchInteraction, AReleaseByEitherIdFreesBothSides) {
    struct Case {
        const char* name;
        std::optional<std::string> zuvudo;
        std::optional<std::string> bone;
        Pairs left;
    };
    // release takes an optional id for each side and frees the whole pair that either id belongs
    // to. In the third case the Zuvudo id 1 frees 1-2 while the bone id 4 frees 3-4. Ids that own
    // nothing change nothing.
    const std::vector<Case> cases = {
        {"by Zuvudo", "1", std::nullopt, {{"3", "4"}}},
        {"by bone", std::nullopt, "2", {{"3", "4"}}},
        {"by both of two pairs", "1", "4", {}},
        {"ids without a pair", "9", "8", {{"1", "2"}, {"3", "4"}}},
        {"nothing", std::nullopt, std::nullopt, {{"1", "2"}, {"3", "4"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZuvudoBoneFetchInteraction book;
        ASSERT_TRUE(book.tryClaim("1", "2"));
        ASSERT_TRUE(book.tryClaim("3", "4"));
        book.release(c.zuvudo, c.bone);
        expectPairs(book, c.left);
    }
    ZuvudoBoneFetchInteraction book;
    ASSERT_TRUE(book.tryClaim("1", "2"));
    // After the release bone 2 has no owner, so a new Zuvudo can claim it.
    book.release("1", std::nullopt);
    EXPECT_TRUE(book.tryClaim("5", "2")) << "the freed bone may be claimed by another Zuvudo";
    book.reset();
    expectPairs(book, {});
}

TEST(ZuvudoBoneFetchTeardownPlan, OnlyTheUsersGrabKeepsTheBoneControlledAndInterruptionsDropItAtHerFeet) {
    using Reason = ZuvudoBoneFetchTeardownReason;
    // Each plan is two flags. Only a grab by the user clears both, and only an unavailable bone
    // sets the first flag without the second.
    const std::vector<std::pair<Reason, ZuvudoBoneFetchTeardownPlan>> table = {
        {Reason::userTookBone, {false, false}},     {Reason::zuvudoInterrupted, {true, true}},
        {Reason::magnetPreempt, {true, true}},      {Reason::putAwayOrGone, {true, true}},
        {Reason::boneUnavailable, {true, false}},
    };
    for (const auto& [reason, plan] : table) {
        // The reason is traced by its integer value.
        SCOPED_TRACE(static_cast<int>(reason));
        EXPECT_EQ(ZuvudoBoneFetchTeardownPlan::plan(reason), plan);
    }
}

TEST(ZuvudoBoneFetchCatch, TheNearestBoneWinsTheFirstOfEqualDistances) {
    const DesktopPoint feet{100, 40};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<DesktopPoint> bones;
        std::optional<std::size_t> expected;
    };
    // From the feet at (100, 40), the fourth case's points are 200 and 150 away, so index 1 wins
    // even though index 0 is level with her horizontally. In the fifth case all three are 40 away
    // and the first wins. A NaN distance never compares smaller, so the far valid point wins. No
    // case shows a maximum distance.
    const std::vector<Case> cases = {
        {"none", {}, std::nullopt},
        {"one, however far", {{5000, 5000}}, 0},
        {"the nearer", {{300, 40}, {60, 40}}, 1},
        {"straight-line distance, not horizontal", {{100, 240}, {250, 40}}, 1},
        {"equal distances: the first", {{140, 40}, {60, 40}, {100, 80}}, 0},
        {"a broken point never wins", {{nan, 40}, {900, 40}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZuvudoBoneFetchCatch::nearestBoneIndex(feet, c.bones), c.expected);
    }
}

TEST(ZuvudoBoneFetchCatch, PickupAndPresentRadiiAreHorizontalAndInclusive) {
    // Pickup reaches 56 either side of 100 inclusive, so 156 and 44 pass and 156.5 fails; present
    // reaches 28, so 128 and 72 pass and 71.5 fails.
    EXPECT_TRUE(ZuvudoBoneFetchCatch::isWithinPickup(100, 156));
    EXPECT_TRUE(ZuvudoBoneFetchCatch::isWithinPickup(100, 44));
    EXPECT_FALSE(ZuvudoBoneFetchCatch::isWithinPickup(100, 156.5));
    EXPECT_TRUE(ZuvudoBoneFetchCatch::isWithinPresent(100, 128));
    EXPECT_TRUE(ZuvudoBoneFetchCatch::isWithinPresent(100, 72));
    EXPECT_FALSE(ZuvudoBoneFetchCatch::isWithinPresent(100, 71.5));
    EXPECT_EQ(ZuvudoBoneFetchCatch::holdOffsetFromFeet, (DesktopPoint{0, 36}));
}

}  // namespace
