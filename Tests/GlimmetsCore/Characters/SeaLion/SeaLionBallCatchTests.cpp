// The rules of the sea lion's ball catch: partner species, the nose catch zone, the winning sea lion, the
// reservation book that pairs each sea lion with one partner, and the teardown plans.

#include "Characters/SeaLion/SeaLionBallCatch.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using SeaLionBallCatch::SeaLionCandidate;

// Partner ids must match exactly and case-sensitively: only "hopper" and "ball" pass, while case
// variants, a trailing space, a longer id that starts with "ball", another species and the empty
// id all fail.
TEST(SeaLionBallCatch, OnlyTheHopperAndTheBallArePartnersByExactId) {
    for (const char* id : {"hopper", "ball"}) EXPECT_TRUE(SeaLionBallCatch::isPartnerSpecies(id)) << id;
    for (const char* id : {"Hopper", "HOPPER", "hopper ", "balloon", "sea-lion", ""}) {
        EXPECT_FALSE(SeaLionBallCatch::isPartnerSpecies(id)) << id;
    }
    // The knock-off velocity is fixed at (0, -320), with no sideways part.
    EXPECT_EQ(SeaLionBallCatch::knockOffVelocity, (DesktopPoint{0, -320}));
}

TEST(SeaLionBallCatch, TheZoneIsACircleAroundTheNoseScaledWithThePanelHeightBoundaryInside) {
    const auto anchor = SeaLionNoseAnchor::compactDefault;
    const DesktopRect compact{0, 0, 104, 80};
    const DesktopPoint centre = anchor.catchCenter(compact);
    // For the 104 × 80 compact panel at the origin, the nose centre lands at (54.08, 54.4) and the
    // catch radius is 28.
    EXPECT_NEAR(centre.x, 54.08, 1e-9);
    EXPECT_NEAR(centre.y, 54.4, 1e-9);
    EXPECT_DOUBLE_EQ(anchor.scaledCatchRadius(compact), 28);
    // Doubling the panel to 208 × 160 doubles the radius to 56, so the radius grows with the
    // panel's size.
    EXPECT_DOUBLE_EQ(anchor.scaledCatchRadius({0, 0, 208, 160}), 56);
    // point(size) equals the catch centre of a panel at the origin, so the centre is that point
    // moved by the panel's origin.
    EXPECT_EQ(anchor.point({104, 80}), anchor.catchCenter(compact));

    // An anchor on whole numbers, so that the boundary is exact: centre (50, 60) in a 100 × 80 panel at (100, 20).
    const SeaLionNoseAnchor even{0.5, 0.5, 20};
    // In screen terms the centre is (100 + 0.5·100, 20 + 0.5·80) = (150, 60), and the radius is
    // 20.
    const DesktopRect panel{100, 20, 100, 80};
    EXPECT_TRUE(SeaLionBallCatch::containsBallCenter({150, 80}, panel, even)) << "on the radius";
    EXPECT_TRUE(SeaLionBallCatch::containsBallCenter({162, 76}, panel, even)) << "12² + 16² = 20²";
    // Moving 0.001 past the radius drops the point, so only distances up to and including the
    // radius count.
    EXPECT_FALSE(SeaLionBallCatch::containsBallCenter({150, 80.001}, panel, even));
    EXPECT_FALSE(SeaLionBallCatch::containsBallCenter({50, 60}, panel, even)) << "panel coordinates are not screen ones";
    const DesktopRect tall{100, 20, 200, 160};
    // In the 200 × 160 panel the centre moves to (200, 100) and the radius to 40, so y = 140 lies
    // exactly on the edge.
    EXPECT_TRUE(even.contains({200, 100 + 40}, tall)) << "twice as tall, twice the radius";
    EXPECT_FALSE(even.contains({200, 100 + 40.01}, tall));
}

TEST(SeaLionBallCatch, AClaimedSeaLionWinsThenTheNearerThenTheSmallerId) {
    // An empty list yields no winner, and two identical ids still yield that id.
    EXPECT_EQ(SeaLionBallCatch::pickWinningSeaLion({}), std::nullopt);
    // A claimed sea lion wins at distance 900 over an unclaimed one at 4. Distance decides only
    // among unclaimed candidates, and ties go to the smaller id.
    EXPECT_EQ(SeaLionBallCatch::pickWinningSeaLion({{"near", 4, false}, {"claimed", 900, true}}), "claimed");
    EXPECT_EQ(SeaLionBallCatch::pickWinningSeaLion({{"far", 90, false}, {"near", 4, false}}), "near");
    EXPECT_EQ(SeaLionBallCatch::pickWinningSeaLion({{"b", 4, false}, {"a", 4, false}, {"c", 4, false}}), "a");
    EXPECT_EQ(SeaLionBallCatch::pickWinningSeaLion({{"same", 4, false}, {"same", 4, false}}), "same");
}

TEST(SeaLionBallCatch, TheBookLetsEachSeaLionHoldOnePartnerAndEachPartnerOneSeaLion) {
    SeaLionBallInteraction book;
    EXPECT_FALSE(book.hasActiveOwnership());
    EXPECT_TRUE(book.tryClaim("A", "b1"));
    // Claiming the pair a second time succeeds. A sea lion that holds a partner cannot take a
    // second one, and a held partner cannot go to another sea lion.
    EXPECT_TRUE(book.tryClaim("A", "b1")) << "the pair as it stands";
    EXPECT_FALSE(book.tryClaim("A", "b2"));
    EXPECT_FALSE(book.tryClaim("B", "b1"));
    EXPECT_EQ(book.activePairCount(), 1);
    EXPECT_EQ(book.ownsBall("A"), "b1");
    EXPECT_EQ(book.owner("b1"), "A");
    EXPECT_EQ(book.ownsBall("B"), std::nullopt);
    EXPECT_EQ(book.owner("b2"), std::nullopt);

    // The winner pick with a claim for another partner: the claim that follows fails, no catch.
    const auto winner = SeaLionBallCatch::pickWinningSeaLion({{"B", 4, false}, {"A", 900, true}});
    ASSERT_EQ(winner, "A");
    EXPECT_FALSE(book.tryClaim(*winner, "b2"));
    EXPECT_EQ(book.owner("b2"), std::nullopt);
}

TEST(SeaLionBallCatch, TheBookFreesBothPairsBySeaLionOrPartnerAndKeepsTheMapsMirrored) {
    SeaLionBallInteraction book;
    ASSERT_TRUE(book.tryClaim("A", "b1"));
    ASSERT_TRUE(book.tryClaim("B", "b2"));
    // Releasing with neither id does nothing.
    book.release(std::nullopt, std::nullopt);
    EXPECT_EQ(book.activePairCount(), 2);
    // One release clears the pair of the given sea lion (A–b1) and the pair of the given partner
    // (B–b2), and both maps empty together.
    book.release("A", "b2");
    EXPECT_EQ(book.activePairCount(), 0);
    EXPECT_TRUE(book.seaLionToBall().empty());
    EXPECT_TRUE(book.ballToSeaLion().empty());

    ASSERT_TRUE(book.tryClaim("A", "b1"));
    // Releasing by partner alone also frees the sea lion's side of that pair.
    book.release(std::nullopt, "b1");
    EXPECT_EQ(book.ownsBall("A"), std::nullopt);
    EXPECT_TRUE(book.tryClaim("B", "b1")) << "the freed partner can be claimed again";
    // Unknown ids are ignored and leave the remaining pair untouched.
    book.release("nobody", "nothing");
    EXPECT_EQ(book.ballToSeaLion(), (std::map<std::string, std::string>{{"b1", "B"}}));
    book.reset();
    EXPECT_FALSE(book.hasActiveOwnership());
    EXPECT_TRUE(book.ballToSeaLion().empty());
}

TEST(SeaLionBallCatch, TheTeardownPlanOfEachReasonSaysWhatItHandsBackAndWhetherTheLostBeatShows) {
    using Reason = SeaLionBallTeardownReason;
    // Only userTookBall clears the first flag, and only putAwayOrGone clears the second. The other
    // three reasons set both flags.
    const std::pair<Reason, SeaLionBallTeardownPlan> cases[] = {
        {Reason::userTookBall, {false, true}},  {Reason::partnerClickedOff, {true, true}},
        {Reason::performerInterrupted, {true, true}}, {Reason::magnetPreempt, {true, true}},
        {Reason::putAwayOrGone, {true, false}},
    };
    for (const auto& [reason, plan] : cases) {
        // The reason is printed as its number so that a failure names the case.
        EXPECT_EQ(SeaLionBallTeardownPlan::plan(reason), plan) << static_cast<int>(reason);
    }
}

}  // namespace
}  // namespace glimmets
