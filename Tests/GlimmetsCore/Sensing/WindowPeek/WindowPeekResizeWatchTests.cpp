#include "Sensing/WindowPeek/WindowPeekResizeWatch.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace glimmets;

namespace {

using Edge = WindowEdgeKind;

// A 100 × 144 body held at along 150 on the top edge of a 400 × 300 window: in tolerance until the
// window narrows below 150 + 12 + 4.
struct Sample {
    double width;
    double height;
    bool letsGo;
};

}  // namespace

TEST(WindowPeekResizeWatch, TheSecondOutOfToleranceSampleInARowLetsGo) {
    WindowPeekResizeWatch watch(400, 300);
    const std::vector<Sample> samples{
        {400, 300, false},
        {150, 300, false},  // out of tolerance once
        {400, 300, false},  // back in: the count restarts and the stable size is kept
        {150, 300, false},
        {150, 300, true},   // second in a row
    };
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(watch.shouldLetGo(Edge::top, 150, samples[i].width, samples[i].height, 100, 144), samples[i].letsGo)
            << "sample " << i;
    }
}

TEST(WindowPeekResizeWatch, AMissRestartsTheCount) {
    WindowPeekResizeWatch watch(400, 300);
    EXPECT_FALSE(watch.shouldLetGo(Edge::top, 150, 150, 300, 100, 144));
    watch.noteMiss();
    EXPECT_EQ(watch.release.consecutive, 0);
    EXPECT_FALSE(watch.shouldLetGo(Edge::top, 150, 150, 300, 100, 144));
    EXPECT_TRUE(watch.shouldLetGo(Edge::top, 150, 150, 300, 100, 144));
}

TEST(WindowPeekResizeWatch, AWindowScaledAlikeInBothDirectionsNeverLetsGo) {
    WindowPeekResizeWatch watch(400, 300);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(watch.shouldLetGo(Edge::top, 300, 240, 180, 100, 144)) << "60 % scale, sample " << i;
    }
    EXPECT_EQ(watch.stableWidth, 400) << "the stable size stays at the full size";
    EXPECT_EQ(watch.stableHeight, 300);
    EXPECT_EQ(watch.release.consecutive, 0);

    // An in-tolerance resize updates the stable size.
    EXPECT_FALSE(watch.shouldLetGo(Edge::top, 150, 420, 300, 100, 144));
    EXPECT_EQ(watch.stableWidth, 420);
    EXPECT_EQ(watch.stableHeight, 300);
}

TEST(WindowPeekResizeWatch, OverviewNeedsBothSizesToChangeByOneFactor) {
    struct Case {
        double sw, sh, w, h;
        bool suppresses;
    };
    const std::vector<Case> cases{
        {400, 300, 240, 180, true},    // 0.6 and 0.6
        {400, 300, 240, 203, true},    // 0.6 and 0.677
        {400, 300, 240, 205, false},   // 0.6 and 0.683…
        {400, 300, 240, 300, false},   // height unchanged
        {400, 300, 397, 298, false},   // changes of 4 pt or less
        {1, 300, 0.6, 180, false},     // sizes of 1 or less
        {400, 300, 480, 360, true},    // grown alike
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WindowPeekOverview::suppressesRelease(c.sw, c.sh, c.w, c.h), c.suppresses)
            << c.sw << "×" << c.sh << " → " << c.w << "×" << c.h;
    }
}

TEST(WindowPeekSideRelease, CountsOutOfToleranceSamplesOnSidesToo) {
    WindowPeekSideRelease release;
    // Held at along 100 on a right edge; a 68-pt tall window clamps it to 56.
    EXPECT_FALSE(release.shouldLetGo(Edge::right, 100, 400, 68, 100, 144));
    EXPECT_TRUE(release.shouldLetGo(Edge::right, 100, 400, 68, 100, 144));
    EXPECT_FALSE(release.shouldLetGo(Edge::right, 100, 400, 300, 100, 144));
    EXPECT_EQ(release.consecutive, 0);
    EXPECT_FALSE(release.shouldLetGo(Edge::right, 100, 400, std::numeric_limits<double>::infinity(), 100, 144));
    EXPECT_FALSE(release.shouldLetGo(Edge::right, 100, 400, 108, 100, 144)) << "4 pt out: still within tolerance";
}
