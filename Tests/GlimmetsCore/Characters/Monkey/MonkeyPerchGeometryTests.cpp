// Where the Monkey's snack journey goes on a 1440 × 875 visible frame with its 104 × 80 panel, and where
// its banana is drawn and hit inside its view.

#include "Characters/Monkey/MonkeyPerchGeometry.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using Corner = MonkeyPerchCorner;
namespace G = MonkeyPerchGeometry;
namespace B = MonkeyBananaOverlayLayout;

// The visible frame starts at the origin, so its middle is x = 720 and its top is y = 875.
constexpr DesktopRect screen{0, 0, 1440, 875};
const MonkeyPerchLayout layout{screen, {104, 80}, G::edgeInset, G::topInset};

// Feet more than one point from the middle, at 720, choose their own side. Within 719…721
// inclusive, the tie-breaker decides, as 718.9999 and 721.0001 show.
TEST(MonkeyPerchGeometry, TheCornerIsTheFeetsSideWithTiesWithinOnePointOfTheMiddle) {
    struct Case {
        double feetX;
        Corner tieBreaker;
        Corner corner;
    };
    const Case cases[] = {
        {700, Corner::topRight, Corner::topLeft},   {719, Corner::topRight, Corner::topRight},
        {721, Corner::topLeft, Corner::topLeft},    {721, Corner::topRight, Corner::topRight},
        {722, Corner::topLeft, Corner::topRight},   {721.0001, Corner::topLeft, Corner::topRight},
        {718.9999, Corner::topRight, Corner::topLeft},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(G::selectCorner(c.feetX, screen, c.tieBreaker), c.corner) << c.feetX;
    }
}

TEST(MonkeyPerchGeometry, EdgePerchAndFloorPlacesOfTheWorkedExample) {
    // The feet stand 60 in from either side: 60 and 1440 − 60 = 1380. The perch feet line is 16
    // below the top: 875 − 16 = 859.
    EXPECT_EQ(G::edgeFeetX(Corner::topLeft, layout), 60);
    EXPECT_EQ(G::edgeFeetX(Corner::topRight, layout), 1380);
    EXPECT_EQ(G::floorFeetY(screen), 0);
    EXPECT_EQ(G::perchFeetY(layout), 859);
    EXPECT_EQ(G::feetPosition(Corner::topRight, layout, false), (DesktopPoint{1380, 859}));
    // The panel origin centres the 104-wide panel on the feet: 60 − 52 = 8 and 1380 − 52 = 1328.
    // At the perch its y is the feet line, 859, which clamping pulls down to 875 − 80 = 795.
    EXPECT_EQ(G::panelOrigin(Corner::topLeft, layout, false), (DesktopPoint{8, 859}));
    EXPECT_EQ(G::panelOrigin(Corner::topRight, layout, false), (DesktopPoint{1328, 859}));
    EXPECT_EQ(G::clampedPanelOrigin(G::panelOrigin(Corner::topLeft, layout, false), {104, 80}, screen),
              (DesktopPoint{8, 795}));
    EXPECT_EQ(G::clampedPanelOrigin(G::panelOrigin(Corner::topRight, layout, false), {104, 80}, screen),
              (DesktopPoint{1328, 795}));
    // With the last argument true, the panel origin drops to the floor, y = 0.
    EXPECT_EQ(G::panelOrigin(Corner::topLeft, layout, true), (DesktopPoint{8, 0}));
    EXPECT_EQ(G::panelOrigin(Corner::topRight, layout, true), (DesktopPoint{1328, 0}));
}

// The offset frame spans x 100…500 and y 50…350. Too far right and up is clamped to 500 − 104 =
// 396 and 350 − 80 = 270. A panel larger than the frame ends at the max side: 500 − 500 = 0 and
// 350 − 400 = −50.
TEST(MonkeyPerchGeometry, ClampingKeepsThePanelInsideAndAnOversizedOneEndsAtMaxMinusSize) {
    const DesktopRect offset{100, 50, 400, 300};
    EXPECT_EQ(G::clampedPanelOrigin({20, 10}, {104, 80}, offset), (DesktopPoint{100, 50}));
    EXPECT_EQ(G::clampedPanelOrigin({480, 340}, {104, 80}, offset), (DesktopPoint{396, 270}));
    EXPECT_EQ(G::clampedPanelOrigin({150, 60}, {104, 80}, offset), (DesktopPoint{150, 60}));
    EXPECT_EQ(G::clampedPanelOrigin({150, 60}, {500, 400}, offset), (DesktopPoint{0, -50}));
}

TEST(MonkeyBananaOverlayLayout, TheBananaSitsRightOfTheMiddleLowInTheView) {
    const DesktopRect view{0, 0, 104, 80};
    // In a 104 × 80 view the banana is drawn at 0.6 × 104 = 62.4 and 0.16 × 80 = 12.8. Its size is
    // 0.24 × 104 by 0.28 × 80. An empty view yields an empty rect at the view's origin.
    const DesktopRect drawn = B::drawRect(view);
    EXPECT_NEAR(drawn.x, 62.4, 1e-9);
    EXPECT_NEAR(drawn.y, 12.8, 1e-9);
    EXPECT_NEAR(drawn.width, 24.96, 1e-9);
    EXPECT_NEAR(drawn.height, 22.4, 1e-9);
    EXPECT_EQ(B::drawRect({10, 20, 0, 0}), (DesktopRect{10, 20, 0, 0}));

    EXPECT_EQ(B::hitRect(view, 1, 0), drawn);
    // Facing left mirrors the hit rect across the view: 104 − (62.4 + 24.96) = 16.64.
    EXPECT_NEAR(B::hitRect(view, -1, 0).x, 0 + 104 - (52 + 10.4 + 24.96), 1e-9);
    // Growing by 4 moves each edge out by 4: 62.4 − 4 = 58.4, and 24.96 + 8 = 32.96. A growth of
    // 500 is cut back to the view.
    const DesktopRect grown = B::hitRect(view, 1, 4);
    EXPECT_NEAR(grown.x, 58.4, 1e-9);
    EXPECT_NEAR(grown.width, 32.96, 1e-9);
    EXPECT_EQ(B::hitRect(view, 1, 500), view) << "cut to the view";

    // (70, 20) lies inside 62.4…87.36 × 12.8…35.2. (30, 20) misses that but falls in the mirrored
    // 16.64…41.6. (60, 20) needs the grown rect, which starts at 58.4.
    EXPECT_TRUE(B::containsBananaHit({70, 20}, view, 1, 0));
    EXPECT_FALSE(B::containsBananaHit({30, 20}, view, 1, 0));
    EXPECT_TRUE(B::containsBananaHit({30, 20}, view, -1, 0));
    EXPECT_TRUE(B::containsBananaHit({60, 20}, view, 1, 4));
}

}  // namespace
}  // namespace glimmets
