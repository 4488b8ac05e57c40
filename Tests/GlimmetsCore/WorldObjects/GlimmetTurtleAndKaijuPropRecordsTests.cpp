/*
 * Checks the interaction policies and world tunings for Duvived's clue note, Didida's dig site,
 * the three catalogue props and Vodizada's coffee mug. NaN, infinite, negative or too-small inputs
 * must fall back to fixed values or clamp rather than fail. Default-constructed record bundles
 * must hold the values the application installs. The remaining tests pin the geometry built on
 * those records: where Didida stands and where a virtual site lies, whether a mug is near enough
 * to be noticed, and which shake variant the mug shows on each frame of the mayhem.
 */
#include "Characters/TinyKaiju/VodizadaAction.h"
#include "WorldObjects/GlimmetSillyTurtleProps.h"
#include "WorldObjects/GlimmetTinyKaijuDeskProps.h"

#include "WorldObjectTestValues.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace WorldObjectTestValues;
using K = GlimmetWorldObjectKind;

TEST(GlimmetTurtleAndKaijuPropRecords, TheClueNoteAndDigSiteTuningsClampInsteadOfFailing) {
    // A NaN lifetime falls back to 90, a size with a NaN width and a height of 3 comes back as 8
    // by 8, and a NaN spawn distance becomes 8.
    const DuvivedClueNoteWorldTuning nanClue{nan, {nan, 3}, nan};
    EXPECT_EQ(nanClue.clueLifetime, 90);
    EXPECT_EQ(nanClue.clueSize, (DesktopSize{8, 8}));
    EXPECT_EQ(nanClue.spawnAheadDistance, 8);
    // An infinite lifetime takes the same 90 fallback, while a finite one below 1, such as 0.5, is
    // raised to 1 rather than replaced.
    EXPECT_EQ(DuvivedClueNoteWorldTuning(inf, {24, 18}, 2).clueLifetime, 90);
    EXPECT_EQ(DuvivedClueNoteWorldTuning(0.5, {24, 18}, 92).clueLifetime, 1);
    // Values already in range pass through, so the parenthesised and braced constructions compare
    // equal.
    EXPECT_EQ(DuvivedClueNoteWorldTuning(30, {24, 18}, 92), (DuvivedClueNoteWorldTuning{30, {24, 18}, 92}));

    // The dig-site tuning keeps the same floors: a finite spawn distance of 7 is still raised to
    // 8, and a size with a negative width and a NaN height falls back to 8 by 8.
    const DididaDigSiteWorldTuning nanSite{nan, {-4, nan}, 7};
    EXPECT_EQ(nanSite.digSiteLifetime, 90);
    EXPECT_EQ(nanSite.digSiteSize, (DesktopSize{8, 8}));
    EXPECT_EQ(nanSite.spawnAheadDistance, 8);

    // A NaN or negative reach or slop clamps to 0, each field on its own, for all three policy
    // types.
    for (double broken : {nan, -3.0}) {
        EXPECT_EQ(DuvivedClueNoteInteractionPolicy(broken, broken), (DuvivedClueNoteInteractionPolicy{0, 0}));
        EXPECT_EQ(DididaDigSiteInteractionPolicy(broken, 5).horizontalReach, 0);
        EXPECT_EQ(DovevaLibraryInteractionPolicy(5, broken).verticalSlop, 0);
    }
}

TEST(GlimmetTurtleAndKaijuPropRecords, ACatalogueTuningFallsBackTo120And240And480) {
    // With every input NaN the catalogue tuning falls back to a lifetime of 120, a spawn distance
    // of 8 and an interval range of 240 to 480.
    const DovevaLibraryWorldTuning broken{nan, nan, nan, nan};
    EXPECT_EQ(broken.propLifetime, 120);
    EXPECT_EQ(broken.spawnAheadDistance, 8);
    EXPECT_EQ(broken.minimumAmbientSpawnInterval, 240);
    EXPECT_EQ(broken.maximumAmbientSpawnInterval, 480);
    // A NaN maximum is max(minimum, 480); a finite one at least the minimum.
    EXPECT_EQ(DoreduMailWorldTuning(120, 96, 600, nan).maximumAmbientSpawnInterval, 600);
    // A finite maximum of 200 below the minimum of 300 is raised to 300.
    EXPECT_EQ(VidazMechanicWorldTuning(120, 96, 300, 200).maximumAmbientSpawnInterval, 300);
    // Each field clamps to its own floor: lifetime 0 to 1, spawn distance 3 to 8, a minimum of 0.2
    // to 1, and the 0.1 maximum up to that minimum of 1.
    EXPECT_EQ(VidazMechanicWorldTuning(0, 3, 0.2, 0.1), (VidazMechanicWorldTuning{1, 8, 1, 1}));

    // Each catalogue tuning names one prop as the one it offers for an autonomous opportunity.
    EXPECT_EQ(DovevaLibraryWorldTuning::autonomousOpportunity, DovevaLibraryProp::openBook);
    EXPECT_EQ(DoreduMailWorldTuning::autonomousOpportunity, DoreduMailProp::mailbox);
    EXPECT_EQ(VidazMechanicWorldTuning::autonomousOpportunity, VidazMechanicProp::toolboxClosed);

    // One row per call: the three flags, the elapsed time, the interval, and whether the
    // opportunity is admitted.
    struct Case {
        bool live, canInteract, walking;
        double elapsed, interval;
        bool admits;
    };
    // Only the first row is admitted: live false, able to interact, walking, and an elapsed time
    // that has reached the interval. 299.9 of 300 falls short, any flag the other way refuses, and
    // so do a NaN elapsed time and an infinite elapsed time over an infinite interval.
    for (const Case& c : std::vector<Case>{{false, true, true, 300, 300, true},
                                           {false, true, true, 299.9, 300, false},
                                           {true, true, true, 900, 300, false},
                                           {false, false, true, 900, 300, false},
                                           {false, true, false, 900, 300, false},
                                           {false, true, true, nan, 300, false},
                                           {false, true, true, inf, inf, false}}) {
        EXPECT_EQ(DovevaLibraryWorldTuning::admitsAutonomousOpportunity(c.live, c.canInteract, c.walking, c.elapsed,
                                                                         c.interval),
                  c.admits)
            << c.elapsed << " of " << c.interval;
    }
}

TEST(GlimmetTurtleAndKaijuPropRecords, TheCoffeeMugTuningClampsItsIntervalsLifeAndSize) {
    // With everything NaN both interval ends fall back to 420, the lifetime to 90, the size to 8
    // by 8 and the spawn distance to 8.
    const VodizadaCoffeeMugWorldTuning broken{nan, nan, nan, {nan, 2}, nan};
    EXPECT_EQ(broken.minimumAmbientSpawnInterval, 420);
    EXPECT_EQ(broken.maximumAmbientSpawnInterval, 420);
    EXPECT_EQ(broken.coffeeMugLifetime, 90);
    EXPECT_EQ(broken.coffeeMugSize, (DesktopSize{8, 8}));
    EXPECT_EQ(broken.spawnAheadDistance, 8);
    // Small finite values clamp to 1: a minimum of 0.5 becomes 1, the lower maximum of 0.2 is
    // raised to that minimum, and a lifetime of 0 becomes 1.
    const VodizadaCoffeeMugWorldTuning low{0.5, 0.2, 0, {56, 64}, 150};
    EXPECT_EQ(low.minimumAmbientSpawnInterval, 1);
    EXPECT_EQ(low.maximumAmbientSpawnInterval, 1);
    EXPECT_EQ(low.coffeeMugLifetime, 1);
    // As with the other policies, a NaN reach and a negative slop both become 0.
    EXPECT_EQ(VodizadaCoffeeMugInteractionPolicy(nan, -1), (VodizadaCoffeeMugInteractionPolicy{0, 0}));
}

TEST(GlimmetTurtleAndKaijuPropRecords, TheApplicationInstallsTheseValues) {
    // Default-constructed bundles are compared field by field against the installed numbers, so
    // changing a default breaks these checks.
    const GlimmetClueNoteAndDigSiteRecords turtles;
    EXPECT_EQ(turtles.clueNotePolicy, (DuvivedClueNoteInteractionPolicy{36, 18}));
    EXPECT_EQ(turtles.clueNoteTuning.clueLifetime, 90);
    EXPECT_EQ(turtles.clueNoteTuning.clueSize, (DesktopSize{24, 18}));
    EXPECT_EQ(turtles.clueNoteTuning.spawnAheadDistance, 92);
    EXPECT_EQ(turtles.digSitePolicy, (DididaDigSiteInteractionPolicy{96, 20}));
    EXPECT_EQ(turtles.digSiteTuning, (DididaDigSiteWorldTuning{90, {56, 40}, 176}));
    // The static emerge stand-off equals the default dig-site reach of 96.
    EXPECT_EQ(DididaDigSiteInteractionPolicy::emergeVisibilityStandOff, 96);

    const GlimmetPropCatalogRecords catalogues;
    EXPECT_EQ(catalogues.dovevaLibraryPolicy, (DovevaLibraryInteractionPolicy{44, 22}));
    EXPECT_EQ(catalogues.doreduMailPolicy, (DoreduMailInteractionPolicy{44, 22}));
    EXPECT_EQ(catalogues.vidazMechanicPolicy, (VidazMechanicInteractionPolicy{44, 22}));
    // All three catalogue props share the lifetime of 120.
    for (const auto& tuning : {catalogues.dovevaLibraryTuning.propLifetime, catalogues.doreduMailTuning.propLifetime,
                               catalogues.vidazMechanicTuning.propLifetime}) {
        EXPECT_EQ(tuning, 120);
    }
    // The mechanic tuning's intervals equal the 240 and 480 NaN fallbacks, while its spawn
    // distance of 96 is set explicitly.
    EXPECT_EQ(catalogues.vidazMechanicTuning, (VidazMechanicWorldTuning{120, 96, 240, 480}));
    EXPECT_EQ(catalogues.doreduMailTuning.spawnAheadDistance, 96);
    EXPECT_EQ(catalogues.dovevaLibraryTuning.maximumAmbientSpawnInterval, 480);

    const GlimmetTinyKaijuDeskPropRecords kaiju;
    EXPECT_EQ(kaiju.coffeeMugPolicy, (VodizadaCoffeeMugInteractionPolicy{12, 22}));
    EXPECT_EQ(kaiju.coffeeMugTuning.minimumAmbientSpawnInterval, 420);
    // The mug's interval runs from 420, the same as its NaN fallback, up to 840.
    EXPECT_EQ(kaiju.coffeeMugTuning.maximumAmbientSpawnInterval, 840);
    EXPECT_EQ(kaiju.coffeeMugTuning.coffeeMugLifetime, 90);
    EXPECT_EQ(kaiju.coffeeMugTuning.coffeeMugSize, (DesktopSize{56, 64}));
    EXPECT_EQ(kaiju.coffeeMugTuning.spawnAheadDistance, 150);
    EXPECT_EQ(kaiju.computerMousePolicy, (RareduzudeComputerMouseInteractionPolicy{12, 22}));
    EXPECT_EQ(kaiju.pencilPolicy, (VaziverPencilInteractionPolicy{12, 22}));
    EXPECT_EQ(kaiju.zozizaviroPropPolicy, (ZozizaviroPropInteractionPolicy{16, 28}));

    using Placement = GlimmetTinyKaijuDeskProps::Placement;
    // placement returns an optional Placement per kind: the mouse, pencil, Esc key and stapler
    // each have one, differing in their first member and final flag, while the mug has none.
    EXPECT_EQ(GlimmetTinyKaijuDeskProps::placement(K::computerMouse), (Placement{{48, 36}, 160, 90, false}));
    EXPECT_EQ(GlimmetTinyKaijuDeskProps::placement(K::pencil), (Placement{{72, 24}, 160, 90, false}));
    EXPECT_EQ(GlimmetTinyKaijuDeskProps::placement(K::escKey), (Placement{{78, 82}, 160, 90, true}));
    EXPECT_EQ(GlimmetTinyKaijuDeskProps::placement(K::stapler), (Placement{{96, 52}, 160, 90, true}));
    EXPECT_FALSE(GlimmetTinyKaijuDeskProps::placement(K::coffeeMug));
    // The mayhem the mug must outlive lasts 2.48 seconds.
    EXPECT_NEAR(playbackDuration(VodizadaAction::mugMayhem), 2.48, 1e-9);
}

TEST(GlimmetTurtleAndKaijuPropRecords, DididaStandsTheReachShortOfHisSiteAndAVirtualSiteLiesTheReachAhead) {
    // Reach 96 and slop 20, with the site spanning x 500 to 556.
    const DididaDigSiteInteractionPolicy policy{96, 20};
    const DesktopRect site{500, 40, 56, 40};
    // Facing right he stands left of the site, facing it; facing left, right of it.
    EXPECT_EQ(policy.dididaStandOffFrame({100, 80}, site, 1, 40), (DesktopRect{304, 40, 100, 80}));
    // A facing of 0 is treated as right, and y follows the argument, here 52.
    EXPECT_EQ(policy.dididaStandOffFrame({100, 80}, site, 0, 52), (DesktopRect{304, 52, 100, 80}));
    // Facing left, x is the site's maxX plus the reach: 556 + 96 = 652.
    EXPECT_EQ(policy.dididaStandOffFrame({100, 80}, site, -1, 40), (DesktopRect{652, 40, 100, 80}));
    // A zero width with a NaN height becomes 1 by 1, so x is 500 - 96 - 1 = 403.
    EXPECT_EQ(policy.dididaStandOffFrame({0, nan}, site, 1, 40), (DesktopRect{403, 40, 1, 1}));
    // At pixel scale 2 the reach is 192: the stand-off is 192 points from the site's near edge.
    const DididaDigSiteInteractionPolicy scaled{192, 20};
    // With reach 192, x is 500 - 192 - 100 = 208, which leaves the frame's maxX of 308 exactly 192
    // short of the site.
    const DesktopRect standOff = scaled.dididaStandOffFrame({100, 80}, site, 1, 40);
    EXPECT_EQ(site.minX() - standOff.maxX(), 192);

    const DesktopRect didida{100, 40, 100, 80};
    // The virtual site sits the reach beyond Didida's leading edge: facing right, 200 + 96 = 296,
    // at his y of 40.
    EXPECT_EQ(policy.virtualDigSiteFrame(didida, 1, {56, 40}), (DesktopRect{296, 40, 56, 40}));
    // Facing left it ends the reach before his minX: 100 - 96 - 56 = -52, and the negative x is
    // not clamped.
    EXPECT_EQ(policy.virtualDigSiteFrame(didida, -1, {56, 40}), (DesktopRect{-52, 40, 56, 40}));
    // An invalid size falls back to 8 by 8 while x stays 296.
    EXPECT_EQ(policy.virtualDigSiteFrame(didida, 1, {2, nan}), (DesktopRect{296, 40, 8, 8}));
}

TEST(GlimmetTurtleAndKaijuPropRecords, AMugIsInNoticeRangeOnVodizadasScreenWithinItsDiagonal) {
    namespace Props = GlimmetTinyKaijuDeskProps;
    const DesktopRect panel{100, 40, 100, 80};  // centre 150
    const DesktopRect screen{0, 0, 1280, 800};  // diagonal 1509.6
    // Builds a mug of the given width centred at midX, 64 tall at y 40, the same y as the panel.
    const auto mugAt = [](double midX, double width = 56) { return DesktopRect{midX - width / 2, 40, width, 64}; };
    // A mug centred at 1200, which is 1050 from the panel centre and wholly on the screen, is
    // noticed.
    EXPECT_TRUE(Props::isInNoticeRange(mugAt(1200), panel, screen));
    // Off his screen: never, however near.
    EXPECT_FALSE(Props::isInNoticeRange(mugAt(1400), panel, screen));
    // Spanning 1272 to 1328, the mug only partly overlaps the 1280-wide screen and still counts.
    EXPECT_TRUE(Props::isInNoticeRange(mugAt(1300), panel, screen)) << "overlapping the screen's edge";
    // A prop wide enough to reach the screen from far off: the diagonal bounds the centres.
    EXPECT_TRUE(Props::isInNoticeRange(mugAt(150 + 1509, 2000), panel, screen));
    EXPECT_FALSE(Props::isInNoticeRange(mugAt(150 + 1510, 2000), panel, screen));
    // Without a screen, or with one of a point across: 640 points.
    EXPECT_TRUE(Props::isInNoticeRange(mugAt(150 + 640), panel, std::nullopt));
    EXPECT_FALSE(Props::isInNoticeRange(mugAt(150 - 641), panel, std::nullopt));
    // Centred over the panel but with a y 641 above the panel's 40, the mug is out of range, so
    // vertical distance counts as well.
    DesktopRect high = mugAt(150);
    high.y = 40 + 641;
    EXPECT_FALSE(Props::isInNoticeRange(high, panel, std::nullopt));
    // A 1 by 1 screen falls back to the same 640 limit, measured here from the mug's centre at 8
    // to panels centred at 648 and 649.
    const DesktopRect point{0, 0, 1, 1};
    const DesktopRect onThePoint{-20, 0, 56, 64};  // centre 8
    EXPECT_TRUE(Props::isInNoticeRange(onThePoint, {8 + 640 - 50, 0, 100, 80}, point));
    EXPECT_FALSE(Props::isInNoticeRange(onThePoint, {8 + 641 - 50, 0, 100, 80}, point));
}

// Only frames 1 to 3 shake; frames 0, 4 and 5 give variant 0 at any time. On the shaking frames
// the rows alternate every 0.1 s: 0.05, 0.25 and 1.2 give 1, while 0.15 and 0.35 give 2. A NaN or
// negative elapsed time gives 1.
TEST(GlimmetTurtleAndKaijuPropRecords, TheMugShakesOnTheMayhemsShakingFramesOnly) {
    struct Case {
        double elapsed;
        int frame;
        int variant;
    };
    for (const Case& c : std::vector<Case>{{0.05, 0, 0},
                                           {0.05, 1, 1},
                                           {0.15, 1, 2},
                                           {0.25, 2, 1},
                                           {0.35, 3, 2},
                                           {1.2, 3, 1},
                                           {1.2, 4, 0},
                                           {0.35, 5, 0},
                                           {nan, 2, 1},
                                           {-1, 1, 1}}) {
        EXPECT_EQ(VodizadaActions::mugMayhemVariant(c.elapsed, c.frame), c.variant) << c.elapsed << " s, frame " << c.frame;
    }
}

}  // namespace
}  // namespace glimmets
