/*
 * Checks the default puddle, leaf, floor-prop and paper-slip records, then the rules their
 * constructors enforce on the values passed in, then the encounter tests and the reaction draws
 * built on those values. Policies keep two chances that together never pass 1 unless the second
 * falls back to its default. Tunings raise values to lower bounds and replace values that are not
 * finite. Encounters are measured two ways: floor props by centre distance with reach and slop,
 * and leaves and slips by whether the prop's centre lies inside the creature's frame grown by
 * reach.
 */
#include "WorldObjects/GlimmetZuzoroRozavProps.h"

#include "WorldObjectTestValues.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace WorldObjectTestValues;

// Default-constructed records must hold the installed tunings and policies, so a change to a
// default shows up here.
TEST(GlimmetZuzoroRozavProps, TheInstalledRecordsHoldTheirValues) {
    const GlimmetPuddleAndLeafRecords vav;
    EXPECT_EQ(vav.puddleTuning, (AmePuddleWorldTuning{150, 300, 75, {34, 12}, 92}));
    EXPECT_EQ(vav.puddlePolicy.puddleStepChance, 0.6);
    EXPECT_EQ(vav.puddlePolicy.observeChance, 0.2);
    EXPECT_EQ(vav.leafTuning.leafSize, (DesktopSize{16, 12}));
    EXPECT_EQ(vav.leafTuning.swordResolveDuration, 0.55);
    EXPECT_EQ(vav.leafPolicy.verticalReach, 52);

    const GlimmetFoodTeaGyozaAndPaperSlipRecords others;
    EXPECT_EQ(others.foodTuning, (ZiraFoodWorldTuning{420, 840, 90, {64, 46}, 96}));
    EXPECT_EQ(others.teaTuning, (DizuTeaWorldTuning{480, 960, 90, {22, 16}, 96}));
    EXPECT_EQ(others.gyozaTuning, (ZadiGyozaWorldTuning{540, 900, 90, {22, 14}, 96}));
    EXPECT_EQ(others.foodPolicy.horizontalReach, 40);
    EXPECT_EQ(others.teaPolicy.verticalSlop, 18);
    EXPECT_EQ(others.paperSlipTuning.spawnHeight, 100);
    EXPECT_EQ(others.paperSlipPolicy.pounceChance, 0.45);
}

// The first chance is clamped to 0…1 and the second to 0…(1 − first). A first that is NaN or
// infinite takes the kind's default first, and a second that is not finite takes its default
// without the clamp.
TEST(GlimmetZuzoroRozavProps, ChancesClampTheSecondToWhatTheFirstLeavesAndNaNTakesTheDefaults) {
    struct Case {
        double first, second;
        double puddleFirst, puddleSecond;  // the puddle's defaults are 0.6 and 0.2
        double leafFirst, leafSecond;      // 0.65 and 0.25
        double slipFirst, slipSecond;      // 0.45 and 0.35
    };
    // Worked rows: {0.9, 0.5} keeps 0.9 and cuts the second to 1 − 0.9 = 0.1. {1.4, 0.3} clamps
    // the first to 1, leaving 0 for the second. {-0.5, 2} raises the first to 0 and cuts the
    // second to 1. In the NaN-first row, the slip keeps 0.5 because 1 − 0.45 = 0.55 leaves room
    // for it. In the last row, infinities act like NaN.
    for (const Case& c : std::vector<Case>{
             {0.6, 0.2, 0.6, 0.2, 0.6, 0.2, 0.6, 0.2},
             {0.9, 0.5, 0.9, 0.1, 0.9, 0.1, 0.9, 0.1},
             {1.4, 0.3, 1, 0, 1, 0, 1, 0},
             {-0.5, 2, 0, 1, 0, 1, 0, 1},
             // A NaN first takes its default, and the second is clamped to what that leaves.
             {nan, 0.5, 0.6, 0.4, 0.65, 0.35, 0.45, 0.5},
             // A NaN second takes its default unclamped, even past 1 in all.
             {0.9, nan, 0.9, 0.2, 0.9, 0.25, 0.9, 0.35},
             {inf, -inf, 0.6, 0.2, 0.65, 0.25, 0.45, 0.35},
         }) {
        const AmePuddleInteractionPolicy puddle{c.first, c.second, 28, 14};
        EXPECT_DOUBLE_EQ(puddle.puddleStepChance, c.puddleFirst) << c.first << " " << c.second;
        EXPECT_DOUBLE_EQ(puddle.observeChance, c.puddleSecond) << c.first << " " << c.second;
        const AmeLeafInteractionPolicy leaf{c.first, c.second, 36, 52};
        EXPECT_DOUBLE_EQ(leaf.extendedSwordChance, c.leafFirst) << c.first << " " << c.second;
        EXPECT_DOUBLE_EQ(leaf.observeChance, c.leafSecond) << c.first << " " << c.second;
        const ZireduvPaperSlipInteractionPolicy slip{c.first, c.second, 36, 48};
        EXPECT_DOUBLE_EQ(slip.pounceChance, c.slipFirst) << c.first << " " << c.second;
        EXPECT_DOUBLE_EQ(slip.inspectChance, c.slipSecond) << c.first << " " << c.second;
    }
    // Reaches and slops that are NaN or negative become 0 for every policy kind. This includes the
    // food, tea and gyoza policies, which take only those two values.
    for (double broken : {nan, -3.0}) {
        const AmePuddleInteractionPolicy puddle{0.6, 0.2, broken, broken};
        EXPECT_EQ(puddle.horizontalReach, 0);
        EXPECT_EQ(puddle.verticalSlop, 0);
        EXPECT_EQ((AmeLeafInteractionPolicy{0.6, 0.2, broken, broken}.verticalReach), 0);
        EXPECT_EQ((ZireduvPaperSlipInteractionPolicy{0.6, 0.2, broken, 3}.horizontalReach), 0);
        EXPECT_EQ((ZiraFoodInteractionPolicy{broken, broken}), (ZiraFoodInteractionPolicy{0, 0}));
        EXPECT_EQ((DizuTeaInteractionPolicy{broken, 5}.horizontalReach), 0);
        EXPECT_EQ((ZadiGyozaInteractionPolicy{5, broken}.verticalSlop), 0);
    }
}

TEST(GlimmetZuzoroRozavProps, TuningsKeepTheirLowerBoundsAndFallBackWhenNotFinite) {
    const AmePuddleWorldTuning puddle{nan, nan, inf, {nan, nan}, nan};
    // With every puddle value non-finite, the maximum interval copies the fallback minimum of 150
    // rather than its own default of 300.
    EXPECT_EQ(puddle, (AmePuddleWorldTuning{150, 150, 75, {4, 2}, 8}));
    // Intervals and lifetime below 1 rise to 1, and the size and last value rise to their floors,
    // {4, 2} and 8.
    EXPECT_EQ((AmePuddleWorldTuning{0.2, 0.1, 0.5, {1, 1}, 3}), (AmePuddleWorldTuning{1, 1, 1, {4, 2}, 8}));
    // A maximum below the minimum is raised to the minimum: 100 becomes 200.
    EXPECT_EQ((AmePuddleWorldTuning{200, 100, 75, {34, 12}, 92}.maximumAmbientSpawnInterval), 200);

    // Each leaf value falls back or is bounded: the infinite maximum copies the minimum of 360,
    // the size {nan, 2} becomes {4, 4}, and the spawn height of 3 rises to 16. The negative drift
    // and resolve speeds come out as 18 and 140.
    const AmeLeafWorldTuning leaf{nan, inf, nan, {nan, 2}, nan, 3, -18, nan, nan, -140, inf};
    EXPECT_EQ(leaf.minimumAmbientSpawnInterval, 360);
    EXPECT_EQ(leaf.maximumAmbientSpawnInterval, 360);
    EXPECT_EQ(leaf.leafLifetime, 16);
    EXPECT_EQ(leaf.leafSize, (DesktopSize{4, 4}));
    EXPECT_EQ(leaf.spawnHorizontalDistance, 16);
    EXPECT_EQ(leaf.spawnHeight, 16);
    EXPECT_EQ(leaf.driftHorizontalSpeed, 18);
    EXPECT_EQ(leaf.driftDownSpeed, 22);
    EXPECT_EQ(leaf.swordResolveDuration, 0.55);
    EXPECT_EQ(leaf.swordResolveHorizontalSpeed, 140);
    EXPECT_EQ(leaf.swordResolveUpSpeed, 70);
    // A resolve duration of 0.01 rises to a floor of 0.05.
    EXPECT_EQ((AmeLeafWorldTuning{360, 720, 16, {16, 12}, 110, 110, 18, 22, 0.01, 140, 70}.swordResolveDuration), 0.05);

    // The floor props: the kind's own default minimum, a life of 90 and sides of at least 8.
    const ZiraFoodWorldTuning food{nan, nan, nan, {3, nan}, nan};
    // The food's NaN maximum copies its fallback minimum of 420, and the size {3, nan} becomes {8,
    // 8}.
    EXPECT_EQ(food, (ZiraFoodWorldTuning{420, 420, 90, {8, 8}, 8}));
    // A lifetime of −2 rises to 1, while a finite maximum of 900 above the fallback minimum of 480
    // is kept.
    EXPECT_EQ((DizuTeaWorldTuning{nan, 900, -2, {22, 16}, 96}), (DizuTeaWorldTuning{480, 900, 1, {22, 16}, 96}));
    EXPECT_EQ((ZadiGyozaWorldTuning{inf, nan, 90, {22, 14}, 96}), (ZadiGyozaWorldTuning{540, 540, 90, {22, 14}, 96}));
    // The same raise of the maximum to the minimum applies to the floor props: 500 becomes 600.
    EXPECT_EQ((ZadiGyozaWorldTuning{600, 500, 90, {22, 14}, 96}.maximumAmbientSpawnInterval), 600);

    const ZireduvPaperSlipWorldTuning slip{nan, nan, nan, {nan, 1}, 2, nan, -16, inf};
    // The slip's NaN maximum copies the minimum of 240, the size {nan, 1} becomes {4, 4}, and 2
    // rises to 16.
    EXPECT_EQ(slip, (ZireduvPaperSlipWorldTuning{240, 240, 14, {4, 4}, 16, 16, 16, 20}));
}

// Floor props compare the prop's horizontal centre with the creature's and their bottoms. Ahead of
// the facing, reach sets the limit: 20 right meets both, 30 meets only the food (28 < 30 ≤ 40),
// and 41 meets neither. Behind, much less is allowed: 9 meets both, 12 only the food, 20 neither.
// Vertically, 15 passes the food's slop of 18 but not the puddle's 14.
TEST(GlimmetZuzoroRozavProps, FloorPropsAreMetByTheCentreDistanceWithTheirOwnReachAndSlop) {
    const AmePuddleInteractionPolicy puddle{0.6, 0.2, 28, 14};
    const ZiraFoodInteractionPolicy food{40, 18};
    const DesktopRect creature{500, 40, 104, 80};  // centre 552, bottom 40
    // Builds a frame centred horizontally on centreX whose y is the given bottom, matching how the
    // creature's y of 40 is its bottom.
    const auto at = [](double centreX, double bottom, DesktopSize size) {
        return DesktopRect{centreX - size.width / 2, bottom, size.width, size.height};
    };
    struct Case {
        const char* what;
        double dx, dy;
        bool puddleRight, foodRight;  // met while facing right
    };
    for (const Case& c : std::vector<Case>{
             {"20 left, behind", -20, 0, false, false},
             {"9 left, under her", -9, 0, true, true},
             {"20 right, ahead", 20, 0, true, true},
             {"15 above", 0, 15, false, true},
             {"30 right", 30, 0, false, true},
             {"30 left", -30, 0, false, false},
             {"12 left", -12, 0, false, true},
             {"19 above", 0, 19, false, false},
             {"41 right", 41, 0, false, false},
         }) {
        const DesktopRect puddleFrame = at(552 + c.dx, 40 + c.dy, {34, 12});
        const DesktopRect foodFrame = at(552 + c.dx, 40 + c.dy, {64, 46});
        EXPECT_EQ(puddle.shouldEncounter(creature, puddleFrame, 1), c.puddleRight) << c.what;
        // A facing of 0 is treated as right, like the puddle's facing of 1.
        EXPECT_EQ(food.shouldEncounter(creature, foodFrame, 0), c.foodRight) << c.what << " (facing 0 is right)";
        // Facing left mirrors the sides.
        const DesktopRect mirrored = at(552 - c.dx, 40 + c.dy, {64, 46});
        // Facing −1 with the offset negated must give the same answer as facing right, so only the
        // side relative to the facing matters.
        EXPECT_EQ(food.shouldEncounter(creature, mirrored, -1), c.foodRight) << c.what << " mirrored";
    }
    // A NaN bottom must not meet, although a NaN in a comparison could otherwise let a slop check
    // through.
    EXPECT_FALSE(puddle.shouldEncounter(creature, at(552, 40 + nan, {34, 12}), 1));
}

// The creature's frame is grown by 36 on each side and by the vertical reach above and below, 52
// for the leaf and 48 for the slip. The facing plays no part. For example, the left edge 500 − 36
// = 464 still meets, and the top 120 + 52 = 172 meets only the leaf.
TEST(GlimmetZuzoroRozavProps, LeafAndSlipAreMetInsideTheGrownFrameWhateverTheFacing) {
    const AmeLeafInteractionPolicy leaf{0.65, 0.25, 36, 52};
    const ZireduvPaperSlipInteractionPolicy slip{0.45, 0.35, 36, 48};
    const DesktopRect creature{500, 40, 104, 80};  // x 500…604, y 40…120
    // Builds a 12×18 frame centred on (x, y), so the 463.9 row fails even though its frame
    // overlaps the grown edge. That row only shows the test uses the centre.
    const auto centred = [](double x, double y) { return DesktopRect{x - 6, y - 9, 12, 18}; };
    struct Case {
        double x, y;
        bool leafMet, slipMet;
    };
    for (const Case& c : std::vector<Case>{
             {464, 80, true, true},    // 36 left of her left edge
             {463.9, 80, false, false},
             {640, 80, true, true},    // 36 right of her right edge
             {552, 172, true, false},  // 52 above her top
             {552, 168, true, true},
             {552, -12, true, false},  // 52 below her bottom
             {552, 173, false, false},
         }) {
        EXPECT_EQ(leaf.shouldEncounter(creature, centred(c.x, c.y)), c.leafMet) << c.x << "," << c.y;
        EXPECT_EQ(slip.shouldEncounter(creature, centred(c.x, c.y)), c.slipMet) << c.x << "," << c.y;
    }
}

TEST(GlimmetZuzoroRozavProps, ReactionsAreDrawnBelowTheChancesAndNaNTakesTheFirstThatCanHappen) {
    const AmePuddleInteractionPolicy puddle{0.6, 0.2, 28, 14};
    EXPECT_EQ(puddle.reaction(0), AmePuddleReaction::puddleStep);
    EXPECT_EQ(puddle.reaction(0.5999), AmePuddleReaction::puddleStep);
    EXPECT_EQ(puddle.reaction(0.6), AmePuddleReaction::observe);
    EXPECT_EQ(puddle.reaction(0.8), AmePuddleReaction::ignore);
    EXPECT_EQ(puddle.reaction(nan), AmePuddleReaction::puddleStep);
    EXPECT_EQ(puddle.reaction(-4), AmePuddleReaction::puddleStep);
    EXPECT_EQ(puddle.reaction(7), AmePuddleReaction::ignore);
    EXPECT_EQ((AmePuddleInteractionPolicy{0, 0.3, 28, 14}.reaction(nan)), AmePuddleReaction::observe);
    // With both chances 0, nothing has a chance, so a NaN draw falls through to ignore.
    EXPECT_EQ((AmePuddleInteractionPolicy{0, 0, 28, 14}.reaction(nan)), AmePuddleReaction::ignore);
    // A second chance of 1 leaves nothing to ignore, even at the largest draw.
    EXPECT_EQ((AmePuddleInteractionPolicy{0, 1, 28, 14}.reaction(1)), AmePuddleReaction::observe);

    const AmeLeafInteractionPolicy leaf{0.65, 0.25, 36, 52};
    EXPECT_EQ(leaf.reaction(0.64), AmeLeafReaction::extendedSword);
    EXPECT_EQ(leaf.reaction(0.65), AmeLeafReaction::observe);
    EXPECT_EQ(leaf.reaction(0.9), AmeLeafReaction::ignore);

    const ZireduvPaperSlipInteractionPolicy slip{0.45, 0.35, 36, 48};
    EXPECT_EQ(slip.reaction(0.44), ZireduvPaperSlipReaction::pounce);
    EXPECT_EQ(slip.reaction(0.45), ZireduvPaperSlipReaction::inspect);
    EXPECT_EQ(slip.reaction(0.8), ZireduvPaperSlipReaction::ignore);
    EXPECT_EQ(slip.reaction(nan), ZireduvPaperSlipReaction::pounce);
}

}  // namespace
}  // namespace glimmets
