/*
 * Checks the geometry of the grump's rig: where the pad, spring and seated cat sit inside bounds,
 * which piece a point grabs, how large windows must be, and how a window origin is clamped to the
 * screen. Rest placements are computed from bounds and a seat. Window sizes and insets come from
 * seats and ids. The clamp combines those insets with a playfield and a floor. The expected
 * numbers are the authored seat's output for 104 × 208 bounds, and the other tests compare against
 * that reference.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpPlacement.h"
#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpSavedSeatCatalog.h"

using namespace glimmets;

namespace {

using Placement = SpringLoadedGrumpPlacement;
using Seat = SpringLoadedGrumpSeat;

// Matches the three decimals of the expected numbers written in the tests below.
constexpr double near = 0.001;

void expectRect(const DesktopRect& actual, const DesktopRect& expected, double tolerance = near) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

// Saved seats win and any other id falls back to a built-in seat, so the window-size cases use the
// same seats as the app.
Seat savedSeat(std::string_view id) { return SpringLoadedGrumpSavedSeatCatalog::seatOrBuiltIn(id); }

}  // namespace

// In the 104 × 208 bounds the spring runs straight up the centre line, x = 52. Y grows upward from
// the floor line at 0.
TEST(SpringLoadedGrumpPlacement, AuthoredSeatInTheLargestRig) {
    const Placement p = Placement::rest({0, 0, 104, 208}, Seat::authored);
    expectRect(p.padRect, {13.874, -15.714, 76.253, 43.845});
    expectRect(p.catRect, {11.913, 27.343, 80.174, 83.312});
    EXPECT_NEAR(p.springWidth, 63.268, near);
    EXPECT_NEAR(p.springStart.x, 52, 1e-9);
    EXPECT_NEAR(p.springStart.y, 7.059, near);
    EXPECT_NEAR(p.springEnd.x, 52, 1e-9);
    EXPECT_NEAR(p.springEnd.y, 53.922, near);
    // The disc bottom stands exactly on the floor line; the disc top sits on the spring's bottom, lifted by
    // the seat's baseLift.
    EXPECT_NEAR(p.discBottom(), 0, 1e-12);
    EXPECT_NEAR(p.discTop(), p.springStart.y + Seat::authored.baseLift, 1e-9);
}

// Bounds of 300 × 500 at (100, 50) have their bottom centre at (250, 50). Every piece keeps its
// size and is only shifted by 250 − 52 across and 50 up.
TEST(SpringLoadedGrumpPlacement, LargerBoundsKeepTheRigCentredOnTheirBottom) {
    const Placement reference = Placement::rest({0, 0, 104, 208}, Seat::authored);
    const Placement larger = Placement::rest({100, 50, 300, 500}, Seat::authored);
    const double dx = 250 - 52;
    const double dy = 50;
    expectRect(larger.padRect,
               {reference.padRect.x + dx, reference.padRect.y + dy, reference.padRect.width, reference.padRect.height},
               1e-9);
    expectRect(larger.catRect,
               {reference.catRect.x + dx, reference.catRect.y + dy, reference.catRect.width, reference.catRect.height},
               1e-9);
    EXPECT_NEAR(larger.springEnd.y, reference.springEnd.y + dy, 1e-9);
    EXPECT_NEAR(larger.discBottom(), 50, 1e-9);
}

// A seat with no spring height still gets an 8 pt spring. The cat keeps the same gap above the
// spring's top end as with the authored seat.
TEST(SpringLoadedGrumpPlacement, ASpringIsNeverShorterThanEightPoints) {
    Seat flat = Seat::authored;
    flat.springHeight = 0;
    flat.springBottom = 0;
    const Placement p = Placement::rest({0, 0, 104, 208}, flat);
    const Placement authored = Placement::rest({0, 0, 104, 208}, Seat::authored);
    EXPECT_NEAR(p.springEnd.y - p.springStart.y, 8, 1e-9);
    // It still hangs from the spring box's top: the cat keeps its place above the spring top.
    EXPECT_NEAR(p.catRect.minY() - p.springEnd.y, authored.catRect.minY() - authored.springEnd.y, 1e-9);
    EXPECT_NEAR(p.discBottom(), 0, 1e-9);
}

// seatLeft and springLeft and baseLeft move their pieces right by their value, and seatDrop moves
// the cat down.
TEST(SpringLoadedGrumpPlacement, SeatAdjustmentsMoveAndScaleTheirPieces) {
    const Placement base = Placement::rest({0, 0, 104, 208}, Seat::authored);
    Seat seat = Seat::authored;
    seat.seatLeft = 5;
    seat.seatDrop = 3;
    seat.springLeft = -2;
    seat.baseLeft = 4;
    const Placement moved = Placement::rest({0, 0, 104, 208}, seat);
    EXPECT_NEAR(moved.catRect.x, base.catRect.x + 5, 1e-9);
    EXPECT_NEAR(moved.catRect.y, base.catRect.y - 3, 1e-9);
    EXPECT_NEAR(moved.springStart.x, base.springStart.x - 2, 1e-9);
    EXPECT_NEAR(moved.padRect.x, base.padRect.x + 4, 1e-9);

    // The character is scaled about the seat box's bottom centre, then moved right and down.
    Seat character = Seat::authored;
    character.characterSize = 50;
    character.characterLeft = 3;
    character.characterDrop = -4;
    // At 50 % the 80 × 60 box becomes 40 × 30 about its bottom centre (50, 20), so x = 50 − 20 =
    // 30 and y = 20. Then characterLeft 3 gives x = 33, and characterDrop −4 lifts y to 24.
    const DesktopRect drawn = Placement::characterOnSeat({10, 20, 80, 60}, character);
    expectRect(drawn, {33, 24, 40, 30}, 1e-12);
}

TEST(SpringLoadedGrumpPlacement, APullWinsOverThePadAndEdgesFollowHalfOpenContainment) {
    // The fields in order are pad, cat, spring width, spring start and spring end. The cat
    // rectangle is tested after moving it by the head's offset, and it wins over the pad.
    const Placement p{{0, 0, 100, 40}, {20, 30, 60, 60}, 10, {50, 10}, {50, 30}};
    struct Case {
        DesktopPoint point;
        DesktopPoint offset;
        std::optional<SpringLoadedGrip> grip;
    };
    // With offset (0, 10) the cat spans y 40 to 100, so (50, 35) falls to the pad and is a carry.
    // With offset (15, 10) it spans x 35 to 95, so (90, 95) is a pull. A maximum edge such as x =
    // 80 or x = 100 is outside.
    const std::vector<Case> cases = {
        {{50, 35}, {0, 0}, SpringLoadedGrip::pull},    // on both: the cat wins
        {{50, 35}, {0, 10}, SpringLoadedGrip::carry},  // the cat was pulled up off the spot
        {{90, 95}, {15, 10}, SpringLoadedGrip::pull},  // the pulled cat follows its offset
        {{20, 30}, {0, 0}, SpringLoadedGrip::pull},    // minimum edges are inside
        {{80, 60}, {0, 0}, std::nullopt},              // maximum edges are outside
        {{0, 0}, {0, 0}, SpringLoadedGrip::carry},
        {{100, 20}, {0, 0}, std::nullopt},
        {{-1, 20}, {0, 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.grip(c.point, c.offset), c.grip) << c.point.x << "," << c.point.y;
    }
}

// Each gargoyle window is 276 tall. Its width is 216 plus twice the larger side overflow of the
// leaning cat, plus 8 on each side.
TEST(SpringLoadedGrumpPlacement, GargoyleWindowsLeaveRoomForTheLeaningCat) {
    struct Case {
        std::string_view id;
        double width;
    };
    for (const Case& c : {Case{"grumble", 294.98}, Case{"shimmy", 287.14}, Case{"scratch", 297.28}}) {
        const DesktopSize size = Placement::grumbleWindowSize(savedSeat(c.id));
        EXPECT_NEAR(size.width, c.width, 0.01) << c.id;
        EXPECT_NEAR(size.height, 276, 1e-9) << c.id;
    }
    // Widened symmetrically: the wider of the two side overflows counts on both sides.
    const auto overflow = Placement::leanedOverflow(Placement::reviewWindowSize, savedSeat("grumble"));
    EXPECT_GT(overflow.left, 0);
    EXPECT_NEAR(Placement::grumbleWindowSize(savedSeat("grumble")).width,
                216 + 2 * (std::max(overflow.left, overflow.right) + 8), 1e-9);
    // A cat that reaches over the top raises the window.
    Seat tall = Seat::authored;
    tall.characterSize = 300;
    const auto tallOverflow = Placement::leanedOverflow(Placement::reviewWindowSize, tall);
    EXPECT_GT(tallOverflow.top, 0);
    EXPECT_NEAR(Placement::grumbleWindowSize(tall).height, 276 + tallOverflow.top, 1e-9);
}

TEST(SpringLoadedGrumpPlacement, ScreenContentAndPullRoom) {
    // Booster-spring content spans the screen's width and at most 208 of its height. Any other id,
    // even on a tiny screen, keeps the fixed 104 × 208.
    EXPECT_EQ(Placement::screenContentSize("booster-spring", {300, 400}), (DesktopSize{300, 208}));
    EXPECT_EQ(Placement::screenContentSize("booster-spring", {300, 150}), (DesktopSize{300, 150}));
    EXPECT_EQ(Placement::screenContentSize("grumble", {300, 400}), (DesktopSize{104, 208}));
    EXPECT_EQ(Placement::screenContentSize("booster", {10, 10}), (DesktopSize{104, 208}));

    // A 216 × 276 window around 104 × 208 content leaves (216 − 104) / 2 = 56 per side, 276 − 208
    // = 68 for the third inset and nothing for the fourth. A window smaller than its content gives
    // no room at all.
    EXPECT_EQ(Placement::pullRoomInsets({216, 276}, {104, 208}), (SpringLoadedGrumpScreenInset{56, 56, 68, 0}));
    EXPECT_EQ(Placement::pullRoomInsets({80, 100}, {104, 208}), (SpringLoadedGrumpScreenInset{0, 0, 0, 0}));
    // The first two insets are multiplied by the first factor and the last two by the second.
    EXPECT_EQ((SpringLoadedGrumpScreenInset{56, 56, 68, 2}).scaled(0.5, 2),
              (SpringLoadedGrumpScreenInset{28, 28, 136, 4}));
}

// The nod drop is the cat's bottom plus a species fraction of its height. Any id not in the
// per-species list, "grumble" and the empty id among them, uses the 58 / 1024 fraction.
TEST(SpringLoadedGrumpPlacement, FloorNodDropPerSpecies) {
    const Placement rig = Placement::rest({0, 0, 104, 208}, Seat::authored);
    const std::vector<std::pair<std::string_view, double>> fractions = {
        {"sir-hissington", 58.0 / 1024}, {"princess-displeasure", 79.0 / 1024},
        {"grumbleton", 114.0 / 1024},    {"crankles", 135.0 / 1024},
        {"lord-void", 153.0 / 1024},     {"tiny-fury", 198.0 / 1024},
        {"grumble", 58.0 / 1024},        {"", 58.0 / 1024},
    };
    for (const auto& [id, fraction] : fractions) {
        EXPECT_NEAR(Placement::floorNodDrop(id, Seat::authored), rig.catRect.minY() + rig.catRect.height * fraction,
                    1e-9)
            << id;
    }
    // 27.343 + 83.312 × 58 / 1024 ≈ 32.062.
    EXPECT_NEAR(Placement::floorNodDrop("sir-hissington", Seat::authored), 32.062, near);
    // A seat sunk below the floor has no room to nod.
    Seat sunk = Seat::authored;
    // Sinking the seat by 200 leaves no room above the floor, and the drop is 0 rather than
    // negative.
    sunk.seatDrop = 200;
    EXPECT_EQ(Placement::floorNodDrop("tiny-fury", sunk), 0);
}

// X may run from the playfield's left minus the left inset to its right minus the window width
// plus the right inset. Y may run from the floor, 60, up to the top 740 minus the height plus the
// third inset, 68. The floor beats the playfield's own bottom of 40.
TEST(SpringLoadedGrumpScreenPlacement, ClampsTheOriginIntoThePlayfieldAboveTheFloor) {
    const DesktopRect playfield{0, 40, 1000, 700};
    const SpringLoadedGrumpScreenInset insets{56, 56, 68, 0};
    const DesktopSize window{216, 276};
    constexpr double big = std::numeric_limits<double>::max();
    const DesktopPoint lowest =
        SpringLoadedGrumpScreenPlacement::clampedOrigin({-big, -big}, window, playfield, 60, insets);
    const DesktopPoint highest =
        SpringLoadedGrumpScreenPlacement::clampedOrigin({big, big}, window, playfield, 60, insets);
    EXPECT_EQ(lowest, (DesktopPoint{-56, 60}));
    EXPECT_EQ(highest, (DesktopPoint{1000 - 216 + 56, 740 - 276 + 68}));
    EXPECT_EQ(SpringLoadedGrumpScreenPlacement::clampedOrigin({300, 200}, window, playfield, 60, insets),
              (DesktopPoint{300, 200}));

    // A playfield narrower than the window minus its insets swaps the bounds instead of emptying the range.
    const DesktopRect narrow{0, 0, 100, 100};
    // Bounds a = −56 and b = −60 come the wrong way round here. Every x, even an infinite one,
    // must still land between them.
    for (double x : {-big, -30.0, 0.0, 1e6}) {
        const DesktopPoint origin = SpringLoadedGrumpScreenPlacement::clampedOrigin({x, 0}, window, narrow, 0, insets);
        EXPECT_GE(origin.x, -60) << x;  // b = 100 - 216 + 56
        EXPECT_LE(origin.x, -56) << x;  // a = 0 - 56
    }
}
