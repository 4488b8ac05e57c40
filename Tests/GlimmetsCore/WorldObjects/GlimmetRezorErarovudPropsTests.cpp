#include "Catalog/GlimmetPackIdentities.h"
#include "WorldObjects/GlimmetRezorErarovudProps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace glimmets;
using namespace glimmets::GlimmetRezorErarovudProps;

namespace {

using K = GlimmetWorldObjectKind;

constexpr double quietNaN = std::numeric_limits<double>::quiet_NaN();
const DesktopRect workArea{0, 40, 1280, 736};

}  // namespace

TEST(GlimmetRezorErarovudProps, OnlyTheEightPenguinKindsAndTheirStartingMotion) {
    std::vector<K> penguinKinds;
    for (K kind : GlimmetWorldObjectKinds::allCases) {
        if (isRezorErarovudKind(kind)) penguinKinds.push_back(kind);
    }
    EXPECT_EQ(penguinKinds, (std::vector<K>{K::icePatch, K::littleFish, K::pebble, K::snowball, K::snowbank,
                                            K::iglooArch, K::fishBucket, K::iceBlock}));
    for (K kind : penguinKinds) {
        EXPECT_EQ(initialLife(kind), kind == K::snowball ? 2.6 : 300.0);
        if (kind != K::snowball && kind != K::iceBlock) {
            EXPECT_EQ(initialVelocity(kind, -1), DesktopVector{});
        }
    }
    EXPECT_EQ(initialVelocity(K::snowball, 0), (DesktopVector{240, 0}));  // 0 faces right
    EXPECT_EQ(initialVelocity(K::snowball, -0.2), (DesktopVector{-240, 0}));
    EXPECT_EQ(initialVelocity(K::iceBlock, 3), (DesktopVector{140, 0}));
    EXPECT_EQ(initialVelocity(K::iceBlock, -1), (DesktopVector{-140, 0}));
    // Each penguin species has exactly its one signature kind; nobody has a pebble or an ice block.
    EXPECT_EQ(RezorErarovudIdentity::signatureWorldObjectKind("ruriro"), K::icePatch);
    EXPECT_EQ(RezorErarovudIdentity::signatureWorldObjectKind("viraze"), K::snowball);
    EXPECT_EQ(RezorErarovudIdentity::signatureWorldObjectKind("vovad"), std::nullopt);
}

TEST(GlimmetRezorErarovudProps, ASnowballStartsBesideThePenguinInsideTheVisibleFrame) {
    struct Case {
        const char* name;
        DesktopRect panel;
        double facing;
        DesktopRect frame;
    };
    const std::vector<Case> cases{
        // Centre x 600 + 100 × 0.28, centre y 40 + 80 × 0.58.
        {"middle, facing right", {550, 40, 100, 80}, 1, {612, 70.4, 32, 32}},
        {"middle, facing left", {550, 40, 100, 80}, -1, {556, 70.4, 32, 32}},
        // At the right edge facing right: the ball's right edge on the visible frame's.
        {"right edge", {1200, 40, 100, 80}, 1, {1248, 70.4, 32, 32}},
        {"left edge", {-40, 40, 100, 80}, -1, {0, 70.4, 32, 32}},
        // Low on the screen, the ball is lifted into the visible frame.
        {"below the floor", {550, -100, 100, 80}, 1, {612, 40, 32, 32}},
    };
    for (const Case& c : cases) EXPECT_EQ(snowballFrame(c.panel, workArea, c.facing), c.frame) << c.name;
    // In an area narrower than the ball the high limit wins.
    EXPECT_EQ(snowballFrame({0, 0, 100, 80}, {0, 0, 20, 20}, 1), (DesktopRect{-12, -12, 32, 32}));
}

TEST(GlimmetRezorErarovudProps, AnIceBlockSlowsDownAndStopsFlushAtAnEdge) {
    const DesktopRect middle{600, 40, 48, 48};
    // 140 pt/s slows by 180 pt/s each second.
    EXPECT_EQ(iceBlockGlide(middle, {140, 5}, workArea, 0.5), (IceBlockGlide{middle, {50, 0}}));
    EXPECT_EQ(iceBlockGlide(middle, {-140, 0}, workArea, 0.5), (IceBlockGlide{middle, {-50, 0}}));
    EXPECT_EQ(iceBlockGlide(middle, {50, 0}, workArea, 0.5), (IceBlockGlide{middle, {0, 0}}));  // never reverses
    EXPECT_EQ(iceBlockGlide(middle, {0, 0}, workArea, 0.5), (IceBlockGlide{middle, {0, 0}}));
    // Past an edge: flush with it and stopped.
    EXPECT_EQ(iceBlockGlide({-3, 40, 48, 48}, {-120, 0}, workArea, 0.016), (IceBlockGlide{{0, 40, 48, 48}, {0, 0}}));
    EXPECT_EQ(iceBlockGlide({1240, 40, 48, 48}, {120, 0}, workArea, 0.016), (IceBlockGlide{{1232, 40, 48, 48}, {0, 0}}));
    // A step that is not positive changes nothing.
    for (double dt : {0.0, -1.0, quietNaN}) {
        EXPECT_EQ(iceBlockGlide({-3, 40, 48, 48}, {-120, 7}, workArea, dt), (IceBlockGlide{{-3, 40, 48, 48}, {-120, 7}}));
    }
    // Sliding from 140 pt/s at 60 frames a second, the block comes to rest after about 0.78 s.
    DesktopVector velocity{140, 0};
    int frames = 0;
    while (velocity.dx > 0 && frames < 1000) {
        velocity = iceBlockGlide(middle, velocity, workArea, 1.0 / 60).velocity;
        ++frames;
    }
    EXPECT_EQ(frames, 47);
}

TEST(GlimmetRezorErarovudProps, TheLittleFishTwitchesInTheLastMomentOfEveryFourSeconds) {
    struct Case {
        double elapsed;
        int variant;
    };
    for (const Case& c : std::vector<Case>{{0, 0},
                                           {3.81, 0},
                                           {3.82, 1},
                                           {3.99, 1},
                                           {4.0, 0},
                                           {7.819, 0},
                                           {7.82, 1},
                                           {7.999, 1},
                                           {8.0, 0},
                                           {403.9, 1}}) {
        EXPECT_EQ(littleFishVariant(c.elapsed), c.variant) << c.elapsed;
    }
}
