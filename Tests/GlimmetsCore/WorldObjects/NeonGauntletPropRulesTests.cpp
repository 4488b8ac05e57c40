/*
 * Tests the beer bottle, police baton and trash bin props, covering their tunings, encounter
 * policies, placement helpers and flight-phase helpers. Constructors fall back to the configured
 * tuning for values that are not numbers, with sizes taken from each variant's design size.
 * Out-of-range values are bounded, and a maximum spawn interval is never left below the minimum.
 * Placement turns a fighter frame, facing and area into prop frames. The flight helpers map
 * elapsed time to a phase and a size, and decide which way a bin hit turns the one it strikes.
 */
#include "WorldObjects/NeonGauntletPropRules.h"
#include "WorldObjects/NeonGauntletPropVariants.h"

#include "WorldObjectTestValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glimmets {
namespace {

using namespace WorldObjectTestValues;
// Both dimensions NaN, so each size argument falls back dimension by dimension to the design size.
constexpr DesktopSize nanSize{nan, nan};

// Passing NaN for every argument must equal default construction, so the fallbacks and the
// defaults stay one set of values.
TEST(NeonGauntletPropTunings, NotANumberEverywhereGivesTheConfiguredTuningsWhoseSizesAreTheVariantsDesignSizes) {
    const NeonGauntletBeerBottleWorldTuning bottle(nan, nanSize, nanSize, nanSize, nanSize, nan, nan, nan, nan, nan,
                                                   nan, nan, nan, nan);
    EXPECT_EQ(bottle, NeonGauntletBeerBottleWorldTuning());
    EXPECT_EQ(bottle.bottleLifetime, 120);
    EXPECT_EQ(bottle.flyingSpeed, 320);
    EXPECT_EQ(bottle.minimumAmbientSpawnInterval, 48);
    EXPECT_EQ(bottle.maximumAmbientSpawnInterval, 110);
    EXPECT_EQ(bottle.throwHitSlop, 10);
    EXPECT_EQ(bottle.throwCatchChance, 0.45);
    // The bottle's flight lifetime derives from its tuning; with the defaults it is 1.63.
    EXPECT_DOUBLE_EQ(bottle.flightLifetime(), 1.63);
    EXPECT_EQ(bottle.groundSize, designSize(NeonGauntletBeerBottleVariant::ground));
    EXPECT_EQ(bottle.flyingSize, designSize(NeonGauntletBeerBottleVariant::flying));
    EXPECT_EQ(bottle.impactSize, designSize(NeonGauntletBeerBottleVariant::impact));
    EXPECT_EQ(bottle.debrisSize, designSize(NeonGauntletBeerBottleVariant::debris));

    const NeonGauntletPoliceBatonWorldTuning baton(nan, nanSize, nanSize, nan, nan, nan, nan, nan, nan);
    EXPECT_EQ(baton, NeonGauntletPoliceBatonWorldTuning());
    EXPECT_EQ(baton.minimumAmbientSpawnInterval, 90);
    EXPECT_EQ(baton.maximumAmbientSpawnInterval, 180);
    EXPECT_EQ(baton.swingReach, 130);
    EXPECT_EQ(baton.swingVerticalSlop, 48);
    EXPECT_EQ(baton.swingKnockdownChance, 0.45);
    EXPECT_EQ(baton.groundSize, designSize(NeonGauntletPoliceBatonVariant::ground));
    EXPECT_EQ(baton.droppedSize, designSize(NeonGauntletPoliceBatonVariant::dropped));

    const NeonGauntletTrashBinWorldTuning bin(nan, nanSize, nanSize, nanSize, nanSize, nan, nan, nan, nan, nan, nan,
                                              nan, nan, nan);
    EXPECT_EQ(bin, NeonGauntletTrashBinWorldTuning());
    EXPECT_EQ(bin.throwSpeed, 280);
    EXPECT_EQ(bin.throwHitSlop, 28);
    EXPECT_EQ(bin.throwKnockdownChance, 0.55);
    EXPECT_EQ(bin.minimumAmbientSpawnInterval, 180);
    EXPECT_EQ(bin.maximumAmbientSpawnInterval, 360);
    EXPECT_DOUBLE_EQ(bin.flightDuration(), 1.07);
    // With the defaults, the bin's flight lifetime exceeds its flight duration by 120.
    EXPECT_DOUBLE_EQ(bin.flightLifetime(), 121.07);
    EXPECT_EQ(bin.idleSize, designSize(NeonGauntletTrashBinVariant::idle));
    EXPECT_EQ(bin.airborneSize, designSize(NeonGauntletTrashBinVariant::airborne));
    EXPECT_EQ(bin.impactSize, designSize(NeonGauntletTrashBinVariant::impact));
    EXPECT_EQ(bin.bounceSize, designSize(NeonGauntletTrashBinVariant::bounce));
}

// Trace of the bottle arguments, in order. A lifetime of 0.2 rises to 1, and a spawn-ahead
// distance of 1 rises to 8. A flying speed of −500 keeps its magnitude, 500, not the configured
// 320. The three durations 0, 0.01 and −1 rise to 0.05. A minimum interval of 0.5 rises to 1, a
// slop of −3 becomes 0, and a chance of 1.5 is clamped to 1.
TEST(NeonGauntletPropTunings, ValuesOutOfBoundsAreBoundedAndAMaximumIntervalBelowTheMinimumIsRaisedToIt) {
    const NeonGauntletBeerBottleWorldTuning bottle(0.2, {2, inf}, {8, 3}, {nan, 100}, {-5, 9}, 1, -500, 0, 0.01,
                                                   -1, 0.5, 20, -3, 1.5);
    EXPECT_EQ(bottle.bottleLifetime, 1);
    EXPECT_EQ(bottle.groundSize, (DesktopSize{8, 18}));  // a dimension that is not finite is the configured one
    // Sides below 8 rise to 8, as in {8, 3} becoming {8, 8} and the −5 width of the debris size.
    EXPECT_EQ(bottle.flyingSize, (DesktopSize{8, 8}));
    EXPECT_EQ(bottle.impactSize, (DesktopSize{36, 100}));
    EXPECT_EQ(bottle.debrisSize, (DesktopSize{8, 9}));
    EXPECT_EQ(bottle.spawnAheadDistance, 8);
    EXPECT_EQ(bottle.flyingSpeed, 500);
    EXPECT_EQ(bottle.flyingDuration, 0.05);
    EXPECT_EQ(bottle.impactDuration, 0.05);
    EXPECT_EQ(bottle.debrisDuration, 0.05);
    EXPECT_EQ(bottle.minimumAmbientSpawnInterval, 1);
    EXPECT_EQ(bottle.maximumAmbientSpawnInterval, 20);
    EXPECT_EQ(bottle.throwHitSlop, 0);
    EXPECT_EQ(bottle.throwCatchChance, 1);

    // A maximum below the minimum is the minimum; one that is not a number is the larger of the
    // minimum and the configured maximum.
    const NeonGauntletBeerBottleWorldTuning late(nan, nanSize, nanSize, nanSize, nanSize, nan, nan, nan, nan, nan,
                                                 200, 100, nan, -0.5);
    EXPECT_EQ(late.maximumAmbientSpawnInterval, 200);
    EXPECT_EQ(late.throwCatchChance, 0);
    // Here the fifth argument is the minimum interval, 300. The NaN maximum becomes the larger of
    // 300 and the configured 180. A reach of 2 rises to 8, and a chance of 7 is clamped to 1.
    const NeonGauntletPoliceBatonWorldTuning baton(nan, nanSize, nanSize, nan, 300, nan, 2, -1, 7);
    EXPECT_EQ(baton.maximumAmbientSpawnInterval, 300);
    EXPECT_EQ(baton.swingReach, 8);
    EXPECT_EQ(baton.swingVerticalSlop, 0);
    EXPECT_EQ(baton.swingKnockdownChance, 1);
    // A minimum of 10 with a NaN maximum keeps the configured maximum of 180, since 180 > 10.
    const NeonGauntletPoliceBatonWorldTuning early(nan, nanSize, nanSize, nan, 10, nan, nan, nan, nan);
    EXPECT_EQ(early.maximumAmbientSpawnInterval, 180);
    // The bin's two intervals come last.
    const NeonGauntletTrashBinWorldTuning bin(nan, nanSize, nanSize, nanSize, nanSize, nan, -280, nan, nan, nan, nan,
                                              nan, 30, 20);
    EXPECT_EQ(bin.throwSpeed, 280);
    EXPECT_EQ(bin.minimumAmbientSpawnInterval, 30);
    EXPECT_EQ(bin.maximumAmbientSpawnInterval, 30);
}

// The default bottle and baton share reach 16 and slop 24, and the bin has 48 and 28.
TEST(NeonGauntletPropPolicies, ConfiguredReachesAndNegativeValuesRaisedToZero) {
    EXPECT_EQ(NeonGauntletBeerBottleInteractionPolicy().horizontalReach, 16);
    EXPECT_EQ(NeonGauntletBeerBottleInteractionPolicy().verticalSlop, 24);
    EXPECT_EQ(NeonGauntletPoliceBatonInteractionPolicy(), NeonGauntletPoliceBatonInteractionPolicy(16, 24));
    EXPECT_EQ(NeonGauntletTrashBinInteractionPolicy(), NeonGauntletTrashBinInteractionPolicy(48, 28));
    const NeonGauntletTrashBinInteractionPolicy raised(-3, -0.5);
    EXPECT_EQ(raised.horizontalReach, 0);
    EXPECT_EQ(raised.verticalSlop, 0);
}

// The fighter spans x 300…400 with its bottom at 40. The bottle's reach is 16 and its slop 24. An
// overlapping prop meets whatever the facing. Otherwise the gap must lie on the facing side and be
// at most the reach. For example, the prop at 254…290 is 10 left of the fighter, so it meets only
// when facing left.
TEST(NeonGauntletPropPolicies, APickUpNeedsTheBottomsWithinTheSlopAndOverlapOrThePropWithinReachInFront) {
    const NeonGauntletBeerBottleInteractionPolicy bottle;
    const DesktopRect fighter{300, 40, 100, 80};
    struct Case {
        const char* what;
        DesktopRect prop;
        double facing;
        bool meets;
    };
    const Case cases[] = {
        {"overlapping, facing away", {390, 40, 36, 18}, -1, true},
        {"overlapping on the left, facing right", {280, 40, 36, 18}, 1, true},
        {"exactly the reach ahead", {416, 40, 36, 18}, 1, true},
        {"exactly the reach ahead, facing 0 counts as right", {416, 40, 36, 18}, 0, true},
        {"16.1 points ahead", {416.1, 40, 36, 18}, 1, false},
        {"within reach behind", {254, 40, 36, 18}, 1, false},
        {"within reach on the left, facing left", {254, 40, 36, 18}, -1, true},
        {"bottoms 24 apart", {410, 64, 36, 18}, 1, true},
        {"bottoms 24.5 apart", {410, 15.5, 36, 18}, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bottle.shouldEncounter(fighter, c.prop, c.facing), c.meets) << c.what;
    }
    // The bin's wider reach.
    EXPECT_TRUE(NeonGauntletTrashBinInteractionPolicy().shouldEncounter(fighter, {448, 40, 48, 56}, 1));
    // The bin's reach of 48 admits a prop starting at 400 + 48 = 448 but not one at 448.5.
    EXPECT_FALSE(NeonGauntletTrashBinInteractionPolicy().shouldEncounter(fighter, {448.5, 40, 48, 56}, 1));
}

// The prop's centre is placed 96 from the fighter's centre in the facing's direction, at the
// fighter's bottom. Facing right gives 350 + 96 − 18 = 428, and facing −2 gives 350 − 96 − 18 =
// 236. The frame is then clamped into the area: 1250 + 96 would pass 1280, so x becomes 1280 − 36
// = 1244.
TEST(NeonGauntletPropPlacement, APlacedPropStands96PointsAheadClampedIntoTheAreaAndIsNeverMirrored) {
    namespace P = NeonGauntletPropPlacement;
    const DesktopRect area{0, 40, 1280, 736};
    const DesktopSize bottle{36, 18};
    EXPECT_EQ(P::spawnAheadFrame({300, 40, 100, 80}, area, bottle, 96, 0), (DesktopRect{428, 40, 36, 18}));
    EXPECT_EQ(P::spawnAheadFrame({300, 60, 100, 80}, area, bottle, 96, -2), (DesktopRect{236, 60, 36, 18}));
    // At the right edge the spot is kept inside, close beside the fighter, on the same side.
    EXPECT_EQ(P::spawnAheadFrame({1200, 40, 100, 80}, area, bottle, 96, 1), (DesktopRect{1244, 40, 36, 18}));
    EXPECT_EQ(P::spawnAheadFrame({-40, 40, 100, 80}, area, bottle, 96, -1), (DesktopRect{0, 40, 36, 18}));
}

// x is area.x + draw × (area width − prop width): 0.5 × (1280 − 48) = 616. The draw is clamped to
// 0…just below 1, and NaN counts as 0. A fighter bottom within 8 of the area's bottom is used as
// the floor. At 48.5, the prop drops to the area's bottom of 40.
TEST(NeonGauntletPropPlacement, AnAmbientPropLandsAcrossTheAreaByTheDrawOnTheFightersFloorOrTheAreasBottom) {
    namespace P = NeonGauntletPropPlacement;
    const DesktopRect area{0, 40, 1280, 736};
    const DesktopSize bin{48, 56};
    const DesktopRect onFloor{300, 48, 100, 80};  // 8 points above the bottom still counts
    EXPECT_EQ(P::randomFloorFrame(onFloor, area, bin, 0), (DesktopRect{0, 48, 48, 56}));
    EXPECT_EQ(P::randomFloorFrame(onFloor, area, bin, 0.5), (DesktopRect{616, 48, 48, 56}));
    EXPECT_NEAR(P::randomFloorFrame(onFloor, area, bin, 1.5).x, 1232, 1e-9);  // clamped below 1
    EXPECT_EQ(P::randomFloorFrame(onFloor, area, bin, nan).x, 0);
    EXPECT_EQ(P::randomFloorFrame({300, 48.5, 100, 80}, area, bin, 0.5).y, 40);
    // An area narrower than the prop puts it at the area's left edge.
    EXPECT_EQ(P::randomFloorFrame(onFloor, {100, 40, 20, 100}, bin, 0.7).x, 100);
}

// Horizontal offsets from the fighter's centre of 350 are 5 for the bottle, 46 for the bin and 9
// for the baton. Facing right puts the prop's left edge at centre + offset, and facing left puts
// its right edge at centre − offset. The baton lies at the fighter's bottom. The impact frame is
// centred on the struck frame (750 − 18 = 732) at its bottom.
TEST(NeonGauntletPropPlacement, ThrownAndDroppedPropsStartBesideTheFighter) {
    namespace P = NeonGauntletPropPlacement;
    const DesktopRect fighter{300, 40, 100, 80};
    EXPECT_EQ(P::thrownBeerBottleFrame(fighter, 1, {38, 14}), (DesktopRect{355, 76, 38, 14}));
    EXPECT_EQ(P::thrownBeerBottleFrame({300, 40, 100, 10}, -1, {38, 14}), (DesktopRect{307, 50, 38, 14}));
    EXPECT_EQ(P::thrownTrashBinFrame({300, 40, 100, 100}, 1, {52, 48}), (DesktopRect{396, 82, 52, 48}));
    EXPECT_EQ(P::thrownTrashBinFrame({300, 40, 100, 20}, -1, {52, 48}), (DesktopRect{252, 52, 52, 48}));
    EXPECT_EQ(P::droppedPoliceBatonFrame(fighter, 0, {54, 18}), (DesktopRect{359, 40, 54, 18}));
    EXPECT_EQ(P::droppedPoliceBatonFrame(fighter, -1, {54, 18}), (DesktopRect{287, 40, 54, 18}));
    EXPECT_EQ(P::impactFrame({700, 60, 100, 80}, {36, 34}), (DesktopRect{732, 60, 36, 34}));
}

TEST(NeonGauntletPropFlights, PhasesSizesAndTheTurnOfABinHit) {
    namespace F = NeonGauntletPropFlights;
    const NeonGauntletBeerBottleWorldTuning bottle;
    // The bottle's phase 1 lasts until 0.55 and phase 2 until somewhere in 0.7299…0.74. The bin
    // turns to phase 2 at 0.65 and is in phase 3 by 0.86.
    EXPECT_EQ(F::beerBottlePhase(0.5499, bottle), 1);
    EXPECT_EQ(F::beerBottlePhase(0.55, bottle), 2);
    EXPECT_EQ(F::beerBottlePhase(0.7299, bottle), 2);
    EXPECT_EQ(F::beerBottlePhase(0.74, bottle), 3);
    EXPECT_EQ(F::beerBottlePhaseSize(2, bottle), (DesktopSize{36, 34}));
    EXPECT_EQ(F::beerBottlePhaseSize(3, bottle), (DesktopSize{40, 20}));
    const NeonGauntletTrashBinWorldTuning bin;
    EXPECT_EQ(F::trashBinPhase(0.6499, bin), 1);
    EXPECT_EQ(F::trashBinPhase(0.65, bin), 2);
    EXPECT_EQ(F::trashBinPhase(0.86, bin), 3);
    EXPECT_EQ(F::trashBinPhaseSize(1, bin), (DesktopSize{52, 48}));
    EXPECT_EQ(F::trashBinPhaseSize(3, bin), (DesktopSize{50, 40}));

    // The facing is +1 when the first position is right of the second and −1 when it is left. When
    // the two are equal, the facing is opposite the sign of the speed, and a speed of 0 gives no
    // facing.
    EXPECT_EQ(F::trashBinHitFacing(900, 700, -280), 1.0);   // toward the thrower on the right…
    EXPECT_EQ(F::trashBinHitFacing(300, 700, 280), -1.0);   // …or on the left
    EXPECT_EQ(F::trashBinHitFacing(300, 100, 280), 1.0);
    EXPECT_EQ(F::trashBinHitFacing(500, 500, -280), 1.0);   // against the bin at the same spot
    EXPECT_EQ(F::trashBinHitFacing(500, 500, 280), -1.0);
    EXPECT_EQ(F::trashBinHitFacing(500, 500, 0), std::nullopt);
}

}  // namespace
}  // namespace glimmets
