#include "WorldObjects/GlimmetSillyTurtleProps.h"
#include "WorldObjects/GlimmetTinyKaijuDeskProps.h"
#include "WorldObjects/GlimmetWorldObjectEncounter.h"

#include "WorldObjectTestValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace glimmets {
namespace {

namespace Encounter = GlimmetWorldObjectEncounter;

using namespace WorldObjectTestValues;

constexpr double right = 1;
constexpr double left = -1;

// The creature: 100 wide from x 500, standing at 40 (centre 550, leading edges 500 and 600).
constexpr DesktopRect creature{500, 40, 100, 80};

// A prop of the width whose centre is `dx` from the creature's, its bottom `dy` above the creature's.
DesktopRect propAt(double dx, double width, double dy = 0) { return {550 + dx - width / 2, 40 + dy, width, 18}; }
// A prop of the width whose near edge is `gap` beyond the creature's edge on that side (+1 right, -1 left).
DesktopRect propWithGap(double gap, double width, double side, double dy = 0) {
    const double x = side > 0 ? creature.maxX() + gap : creature.minX() - gap - width;
    return {x, 40 + dy, width, 24};
}

struct Case {
    std::string name;
    DesktopRect prop;
    double facing;
    bool met;
};

void expectCases(const std::vector<Case>& cases, bool (*test)(const DesktopRect&, const DesktopRect&, double, double,
                                                               double),
                 double reach, double slop) {
    for (const Case& c : cases) {
        EXPECT_EQ(test(creature, c.prop, c.facing, reach, slop), c.met) << c.name;
    }
}

TEST(GlimmetWorldObjectEncounter, TheCentreDistanceTestMeetsAPropUnderTheCreatureEitherWayAndFurtherOutOnlyAhead) {
    // Duvived's clue note: reach 36, slop 18; under him within 0.35 × 36 = 12.6 points.
    expectCases(
        {
            {"12 behind, facing right", propAt(-12, 24), right, true},
            {"12.5 ahead, facing left", propAt(12.5, 24), left, true},
            {"13 behind, facing right", propAt(-13, 24), right, false},
            {"13 behind, facing left", propAt(-13, 24), left, true},
            {"30 behind, facing right", propAt(-30, 24), right, false},
            {"30 behind, facing left", propAt(-30, 24), left, true},
            {"36 ahead", propAt(36, 24), right, true},
            {"36.5 ahead", propAt(36.5, 24), right, false},
            {"bottoms 18 apart", propAt(5, 24, 18), left, true},
            {"bottoms 18.5 apart", propAt(5, 24, -18.5), left, false},
            {"a facing that is no number faces left", propAt(20, 24), nan, false},
        },
        &Encounter::centreDistance, 36, 18);
    // The catalogue props: reach 44, so 10 behind is under the creature, 40 behind is not.
    expectCases({{"10 behind", propAt(-10, 36), right, true}, {"40 behind", propAt(-40, 36), right, false}},
                &Encounter::centreDistance, 44, 22);
    const DuvivedClueNoteInteractionPolicy clue{36, 18};
    EXPECT_TRUE(clue.shouldEncounter(creature, propAt(-30, 24), left));
    EXPECT_FALSE(clue.shouldEncounter(creature, propAt(-30, 24), right));
    const DovevaLibraryInteractionPolicy library{44, 22};
    EXPECT_TRUE(library.shouldEncounter(creature, propAt(-15, 36), right));
    EXPECT_FALSE(library.shouldEncounter(creature, propAt(-15.5, 36), right));
}

TEST(GlimmetWorldObjectEncounter, TheFacingSideGapTestNeverMeetsAPropBehindHoweverClose) {
    // Didida's dig site: reach 96, slop 20.
    expectCases(
        {
            {"gap 96 ahead", propWithGap(96, 56, right), right, true},
            {"gap 96.5 ahead", propWithGap(96.5, 56, right), right, false},
            {"gap 96 ahead on the left", propWithGap(96, 56, left), left, true},
            {"overlapping ahead", propWithGap(-20, 56, right), right, true},
            {"overlapping behind", propWithGap(-20, 56, right), left, false},
            {"touching behind", propWithGap(0, 56, left), right, false},
            {"centred under him", propAt(0, 56), left, true},
            {"bottoms 20 apart", propWithGap(10, 56, right, 20), right, true},
            {"bottoms 21 apart", propWithGap(10, 56, right, -21), right, false},
        },
        &Encounter::facingSideGap, 96, 20);
    const DididaDigSiteInteractionPolicy site{96, 20};
    EXPECT_FALSE(site.shouldEncounter(creature, propWithGap(1, 56, left), right));
    EXPECT_TRUE(site.shouldEncounter(creature, propWithGap(1, 56, left), left));

    // The mouse and the pencil (reach 12, slop 22): a prop whose centre is behind is never met, even
    // overlapping.
    const RareduzudeComputerMouseInteractionPolicy mouse{12, 22};
    const VaziverPencilInteractionPolicy pencil{12, 22};
    const DesktopRect behindOverlapping{480, 40, 72, 24};  // centre 516, overlapping 52 points
    for (double facing : {right, left}) {
        const bool ahead = facing == left;
        EXPECT_EQ(mouse.shouldEncounter(creature, behindOverlapping, facing), ahead);
        EXPECT_EQ(pencil.shouldEncounter(creature, behindOverlapping, facing), ahead);
    }
    EXPECT_TRUE(pencil.shouldEncounter(creature, propWithGap(12, 72, right), right));
    EXPECT_FALSE(pencil.shouldEncounter(creature, propWithGap(12.5, 72, right), right));
    EXPECT_TRUE(mouse.shouldEncounter(creature, propWithGap(12, 48, right, 22), right));
    EXPECT_FALSE(mouse.shouldEncounter(creature, propWithGap(12, 48, right, 23), right));
}

TEST(GlimmetWorldObjectEncounter, TheGapTestMeetsAnOverlappingPropEitherWayAndANearOneOnlyWhenFacingIt) {
    // Vodizada's mug: reach 12, slop 22.
    expectCases(
        {
            {"overlap on the right, facing left", propWithGap(-4, 56, right), left, true},
            {"overlap on the left, facing right", propWithGap(-4, 56, left), right, true},
            {"10 right, facing right", propWithGap(10, 56, right), right, true},
            {"10 right, facing left", propWithGap(10, 56, right), left, false},
            {"10 left, facing left", propWithGap(10, 56, left), left, true},
            {"10 left, facing right", propWithGap(10, 56, left), right, false},
            {"13 right, facing right", propWithGap(13, 56, right), right, false},
            {"bottoms 22 apart", propWithGap(-4, 56, right, 22), right, true},
            {"bottoms 23 apart", propWithGap(-4, 56, right, 23), right, false},
        },
        &Encounter::edgeGap, 12, 22);
    const VodizadaCoffeeMugInteractionPolicy mug{12, 22};
    EXPECT_TRUE(mug.shouldEncounter(creature, propWithGap(10, 56, right), right));
    EXPECT_FALSE(mug.shouldEncounter(creature, propWithGap(13, 56, right), right));
    // Zozizaviro's Esc key and stapler: reach 16, slop 28.
    const ZozizaviroPropInteractionPolicy zozizaviro{16, 28};
    EXPECT_TRUE(zozizaviro.shouldEncounter(creature, propWithGap(16, 96, right), right));
    EXPECT_FALSE(zozizaviro.shouldEncounter(creature, propWithGap(16.5, 96, right), right));
    EXPECT_FALSE(zozizaviro.shouldEncounter(creature, propWithGap(16, 96, left), right));
    EXPECT_TRUE(zozizaviro.shouldEncounter(creature, propWithGap(-2, 78, left, 28), right));
    EXPECT_FALSE(zozizaviro.shouldEncounter(creature, propWithGap(-2, 78, left, -29), right));
}

TEST(GlimmetWorldObjectEncounter, APropAheadIsKeptInsideTheAreaAndMirroredWhenThatBringsItTooClose) {
    const DesktopRect area{0, 40, 1280, 736};
    // Room ahead, either way.
    EXPECT_DOUBLE_EQ(Encounter::aheadCentreX(area, 12, 550, right, 92, 54), 642);
    EXPECT_DOUBLE_EQ(Encounter::aheadCentreX(area, 12, 550, left, 92, 54), 458);
    // 10 points from the right edge: the spot clamps to 1268, 48 from the centre, and goes 92 behind.
    EXPECT_DOUBLE_EQ(Encounter::aheadCentreX(area, 12, 1220, right, 92, 54), 1128);
    // Clamped but far enough: kept at the edge.
    EXPECT_DOUBLE_EQ(Encounter::aheadCentreX(area, 12, 1190, right, 92, 54), 1268);
    // The mirrored spot is kept inside too.
    EXPECT_DOUBLE_EQ(Encounter::aheadCentreX({0, 40, 150, 736}, 12, 100, right, 92, 54), 12);
    // An area narrower than the prop centres it.
    EXPECT_DOUBLE_EQ(Encounter::aheadCentreX({100, 40, 20, 736}, 12, 110, right, 92, 54), 110);
}

}  // namespace
}  // namespace glimmets
