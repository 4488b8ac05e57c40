/*
 * Tests the pointer sweep classifier, which reports whether the step from a remembered pointer
 * sample to a new one is recent, long and fast enough, and crosses a region along its path. Each
 * armed call compares against the remembered sample and then replaces it. A disarmed call or a
 * reset clears it. The last test checks the hit region derived from a body rectangle.
 */
#include "Motion/PointerSweepClassifier.h"

#include <gtest/gtest.h>
#include <limits>

using namespace glimmets;

namespace {
const DesktopRect kRegion{100, 100, 20, 20};
// Read from the cases: minimum speed 1600 points per second, minimum interval 0.005 s, maximum age
// 0.125 s and minimum distance 100 points; the speed and distance limits are inclusive.
constexpr PointerSweepTuning kTuning{1600, 0.005, 0.125, 100};

// Returns a classifier that remembers a sample at from and at, so the next evaluate measures a
// single step.
PointerSweepClassifier primed(DesktopPoint from, double at) {
    PointerSweepClassifier classifier(kTuning);
    classifier.evaluate({from, at}, kRegion, true);
    return classifier;
}
}  // namespace

TEST(PointerSweepClassifier, FirstArmedCallOnlyRemembers) {
    PointerSweepClassifier classifier(kTuning);
    EXPECT_FALSE(classifier.evaluate({{0, 110}, 0}, kRegion, true));
    EXPECT_TRUE(classifier.evaluate({{300, 110}, 0.1}, kRegion, true));
    // A disarmed call forgets the previous sample.
    EXPECT_FALSE(classifier.evaluate({{0, 110}, 0.2}, kRegion, false));
    // The disarmed call left nothing remembered, so this armed call only stores its sample; the
    // next call sweeps back across.
    EXPECT_FALSE(classifier.evaluate({{300, 110}, 0.25}, kRegion, true));
    EXPECT_TRUE(classifier.evaluate({{0, 110}, 0.3}, kRegion, true));
    classifier.reset();
    EXPECT_FALSE(classifier.evaluate({{300, 110}, 0.35}, kRegion, true));
}

TEST(PointerSweepClassifier, StepMustBeRecentLongAndFast) {
    struct Case {
        DesktopPoint from, to;
        double dt;
        bool sweep;
    };
    // Every path crosses the region; only the step's timing and length decide.
    const Case cases[] = {
        {{0, 110}, {300, 110}, 0.004, false},    // shorter than the minimum interval
        {{0, 110}, {300, 110}, 0.126, false},    // older than the maximum age
        {{60, 110}, {159, 110}, 0.01, false},    // 99 points
        {{0, 110}, {150, 110}, 0.125, false},    // 1200 points per second
        {{0, 110}, {300, 110}, 0.1, true},       // 3000 points per second
        {{60, 110}, {160, 110}, 0.0625, true},   // exactly 100 points at exactly 1600 points per second
    };
    for (const Case& c : cases) {
        auto classifier = primed(c.from, 1);
        EXPECT_EQ(classifier.evaluate({c.to, 1 + c.dt}, kRegion, true), c.sweep) << c.to.x << " " << c.dt;
    }
}

TEST(PointerSweepClassifier, RejectedStepStillBecomesThePreviousSample) {
    auto classifier = primed({0, 110}, 1);
    EXPECT_FALSE(classifier.evaluate({{0, 110}, 1.002}, kRegion, true));  // too soon
    // 300 points over 1.1 - 1.002 = 0.098 s is about 3061 points per second, above 1600.
    EXPECT_TRUE(classifier.evaluate({{300, 110}, 1.1}, kRegion, true));   // measured from 1.002
}

TEST(PointerSweepClassifier, PathIsSampledInEighths) {
    auto through = primed({0, 110}, 1);
    // For the 1000-point step, the eighths at 125 and 250 both miss the region's x range of 100 to
    // 120.
    EXPECT_TRUE(through.evaluate({{300, 110}, 1.05}, kRegion, true));  // 3/8 lands on x 112.5
    auto stepsOver = primed({0, 110}, 1);
    EXPECT_FALSE(stepsOver.evaluate({{1000, 110}, 1.05}, kRegion, true));  // 125 and 250 miss
    auto maxEdge = primed({120, 0}, 1);
    EXPECT_FALSE(maxEdge.evaluate({{120, 800}, 1.05}, kRegion, true));  // along the excluded maximum edge
}

TEST(PointerSweepClassifier, NonFiniteSamplesNeverSweep) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto badTime = primed({0, 110}, 1);
    EXPECT_FALSE(badTime.evaluate({{300, 110}, nan}, kRegion, true));
    auto badPoint = primed({0, 110}, 1);
    EXPECT_FALSE(badPoint.evaluate({{nan, 110}, 1.05}, kRegion, true));
}

TEST(PointerSweepClassifier, BananaOwlSmashRegionIsTheUpperMiddle) {
    // For a 100 by 200 body the region is inset 12 on each side horizontally and spans y from 90
    // to 200.
    const DesktopRect region = bananaOwlSmashHitRegion({0, 0, 100, 200});
    EXPECT_NEAR(region.x, 12, 1e-9);
    EXPECT_NEAR(region.y, 90, 1e-9);
    EXPECT_NEAR(region.width, 76, 1e-9);
    EXPECT_NEAR(region.height, 110, 1e-9);
}
