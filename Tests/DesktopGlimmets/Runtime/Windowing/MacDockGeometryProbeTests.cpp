/*
 * Tests the dock geometry probe, which compares a screen's full and visible frames to find the
 * dock strip's side and inset and, for a bottom strip, picks an island rect from window frames
 * read through an injected callback. The fixture gives the probe one laptop screen, a clock the
 * tests advance, and a window reader that counts its reads. That count shows when a sample is
 * served from cache and when the probe reads windows again.
 */
#include "Runtime/Windowing/MacDockGeometryProbe.h"

#include "WindowingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

struct ProbeTest : ::testing::Test {
    FakeScreens screens{{laptopScreen()}};
    double now = 10;
    int windowReads = 0;
    std::vector<DesktopRect> windows{{400, 0, 480, 40}};
    MacDockGeometryProbe probe{screens, [this] { return now; }, [this] {
                                   ++windowReads;
                                   return windows;
                               }};
};

}  // namespace

TEST_F(ProbeTest, ABottomStripWithANarrowPanelOnItHasAnIsland) {
    // The laptop screen's visible frame leaves a 40 pt strip at the bottom, and the window (400,
    // 0, 480, 40) standing on it becomes the island.
    const auto sample = probe.sample(laptopScreen(), MacDockGeometrySamplePolicy::unitTest);
    EXPECT_EQ(sample.orientation, MacDockOrientation::bottom);
    EXPECT_EQ(sample.stripInset, 40);
    EXPECT_EQ(sample.island, (DesktopRect{400, 0, 480, 40}));
    // A hidden strip, or one on the side, has no island.
    const GlimmetScreen sideDock{{0, 0, 1280, 800}, {60, 0, 1220, 776}};
    const auto side = probe.sample(sideDock, MacDockGeometrySamplePolicy::unitTest);
    EXPECT_EQ(side.orientation, MacDockOrientation::left);
    EXPECT_FALSE(side.island);
    const GlimmetScreen hidden{{0, 0, 1280, 800}, {0, 2, 1280, 774}};
    EXPECT_EQ(probe.sample(hidden, MacDockGeometrySamplePolicy::unitTest).orientation, MacDockOrientation::hidden);
}

TEST_F(ProbeTest, IslandCandidatesMustStandOnTheVisibleBottomAndBeNarrowerThanTheScreen) {
    const DesktopRect screen{0, 0, 1280, 800};
    const DesktopRect visible{0, 40, 1280, 736};
    // Three candidates are rejected: one nearly the full 1280 width, one only 32 wide, and one
    // whose bottom sits at y 300 instead of on the screen's bottom. Of the three standing on the
    // bottom, the one at x 400 is expected.
    EXPECT_FALSE(MacDockGeometryProbe::dockIsland({{0, 0, 1279.5, 40}}, screen, visible));
    EXPECT_FALSE(MacDockGeometryProbe::dockIsland({{400, 0, 32, 40}}, screen, visible));
    EXPECT_FALSE(MacDockGeometryProbe::dockIsland({{400, 300, 300, 40}}, screen, visible));
    EXPECT_EQ(MacDockGeometryProbe::dockIsland({{100, 0, 100, 40}, {400, 0, 200, 40}, {700, 0, 200, 40}}, screen, visible),
              (DesktopRect{400, 0, 200, 40}));
}

TEST_F(ProbeTest, CachedSamplesServeWithinTheirAgeAndAHalfPointOfFrame) {
    // The window list is read once for the screen. 0.3 s later, a request allowing 30 s of age
    // gets that cached sample, still tagged with its original policy.
    probe.sampleAllScreens(MacDockGeometrySamplePolicy::screenParametersChanged);
    EXPECT_EQ(windowReads, 1);
    now += 0.3;
    EXPECT_EQ(probe.sampleCached(laptopScreen(), MacDockGeometrySamplePolicy::nearDockDecision, 30).samplePolicy,
              MacDockGeometrySamplePolicy::screenParametersChanged);
    EXPECT_EQ(windowReads, 1);
    GlimmetScreen nudged = laptopScreen();
    nudged.frame.x += 0.4;
    probe.sampleCached(nudged, MacDockGeometrySamplePolicy::nearDockDecision, 30);
    EXPECT_EQ(windowReads, 1);
    // A maximum age of 0.25 s is below the sample's 0.3 s, which forces a new read.
    probe.sampleCached(laptopScreen(), MacDockGeometrySamplePolicy::nearDockDecision, 0.25);
    EXPECT_EQ(windowReads, 2) << "older than the age asked for";
    nudged.frame.x = 0.5;
    screens.setScreens({nudged});
    probe.sampleCached(nudged, MacDockGeometrySamplePolicy::nearDockDecision, 30);
    EXPECT_EQ(windowReads, 3) << "a frame half a point away is another screen";
}

TEST_F(ProbeTest, ARefreshedSampleDropsTheIslandOnceTheStripLeavesTheBottom) {
    probe.sampleAllScreens(MacDockGeometrySamplePolicy::unitTest);
    // The visible frame now ends at x 1220, so the strip is on the right. A right strip takes no
    // island, and the window frames are not read again.
    const GlimmetScreen moved{{0, 0, 1280, 800}, {0, 0, 1220, 776}};
    const auto sample = probe.sampleCached(moved, MacDockGeometrySamplePolicy::nearDockDecision, 30);
    EXPECT_EQ(sample.orientation, MacDockOrientation::right);
    EXPECT_FALSE(sample.island);
    EXPECT_EQ(windowReads, 1);
}
