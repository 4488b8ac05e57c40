/*
 * Tests per-edge sampling of a window frame between two readings, the rules that flag a break in
 * continuity, and the edge velocities built from both. samples returns one entry per side in top,
 * bottom, left, right order. Velocity estimation reuses those samples and clears every velocity
 * whenever a discontinuity rule matches.
 */
#include "Sensing/ExternalWindowEdgeMotion.h"

#include "SensingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Reason = ExternalWindowDiscontinuityReason;
using E = WindowEdgeKind;

// Left 100, right 300, bottom 100, top 200.
const DesktopRect base{100, 100, 200, 100};

// Moves the base frame while keeping its size; dy defaults to 0.
DesktopRect shifted(double dx, double dy = 0) { return {base.x + dx, base.y + dy, base.width, base.height}; }

// Extracts the optional velocity of each sample, keeping their order.
std::vector<std::optional<double>> velocities(const std::vector<ExternalWindowEdgeVelocitySample>& samples) {
    std::vector<std::optional<double>> out;
    for (const auto& s : samples) out.push_back(s.velocity);
    return out;
}

}  // namespace

// The after frame has negative width, so it standardises to x 110 to 300: the left edge moves 10
// and is marked moved, while the right stays at 300. Each sample holds the side, its coordinate
// before and after, the delta, the moved flag, and its endpoint spans before and after.
TEST(ExternalWindowEdgeMotion, SamplesCarryCoordinatesDeltasAndSpans) {
    const auto samples = ExternalWindowEdgeMotion::samples(base, {300, 100, -190, 100});  // right +10, left +10
    EXPECT_EQ(samples, (std::vector<ExternalWindowEdgeSample>{
                           {E::top, 200, 200, 0, false, {{100, 200}, {300, 200}}, {{110, 200}, {300, 200}}},
                           {E::bottom, 100, 100, 0, false, {{100, 100}, {300, 100}}, {{110, 100}, {300, 100}}},
                           {E::left, 100, 110, 10, true, {{100, 100}, {100, 200}}, {{110, 100}, {110, 200}}},
                           {E::right, 300, 300, 0, false, {{300, 100}, {300, 200}}, {{300, 100}, {300, 200}}},
                       }));
}

// x plus width overflows to infinity, so every side whose span reaches the right end is dropped,
// leaving only the left edge at its finite x.
TEST(ExternalWindowEdgeMotion, SidesWithUnboundedSpansHaveNoSample) {
    const DesktopRect overflowing{1e308, 0, 1e308, 100};  // maxX is infinite
    const auto samples = ExternalWindowEdgeMotion::samples(overflowing, overflowing);
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].edge, E::left);
}

// Rules are checked in order: a missing frame gives no reason, then bad elapsed time, then a gap
// over 5 s, then a jump of any side above 160, which is a display jump when the display changed
// and a teleport otherwise. Zero, negative, infinite or not-a-number elapsed time is stale, and
// stale time or a gap win over a jump.
TEST(ExternalWindowDiscontinuity, FirstMatchingRuleDecides) {
    struct Case {
        const char* name;
        std::optional<DesktopRect> previous, current;
        double elapsed;
        bool displayChanged;
        std::optional<Reason> expected;
    };
    const Case cases[] = {
        {"continuous", base, shifted(10), 0.1, false, std::nullopt},
        {"previous frame absent", std::nullopt, base, notANumber, true, std::nullopt},
        {"current frame absent", base, std::nullopt, 0, false, std::nullopt},
        {"zero elapsed", base, base, 0, false, Reason::staleTime},
        {"minus zero elapsed", base, base, -0.0, false, Reason::staleTime},
        {"negative elapsed", base, base, -1, false, Reason::staleTime},
        {"infinite elapsed", base, base, inf, false, Reason::staleTime},
        {"not-a-number elapsed", base, base, notANumber, false, Reason::staleTime},
        {"stale time before a jump", base, shifted(500), 0, true, Reason::staleTime},
        {"gap of exactly 5 s", base, base, 5.0, false, std::nullopt},
        {"gap of 5.01 s", base, base, 5.01, false, Reason::sampleGap},
        {"gap before a jump", base, shifted(500), 6, true, Reason::sampleGap},
        {"jump of 500", base, shifted(0, 500), 0.1, false, Reason::teleport},
        {"jump of 500 to another display", base, shifted(-500), 0.1, true, Reason::displayJump},
        {"jump of exactly 160", base, shifted(160), 0.1, false, std::nullopt},
        {"resize of 161 on one side", base, DesktopRect{100, 100, 361, 100}, 0.1, false, Reason::teleport},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto reason = ExternalWindowDiscontinuity::reason(c.previous, c.current, c.elapsed, c.displayChanged);
        EXPECT_EQ(reason, c.expected);
        // clearsVelocity is true for every reason and false when there is none.
        EXPECT_EQ(ExternalWindowDiscontinuity::clearsVelocity(reason), c.expected.has_value());
    }
}

// Velocity is each side's delta per second, so 10 in 0.1 s gives 100 and 160 in 0.5 s, exactly at
// the jump limit, gives 320; a move of 0.4 reads as 0. The wrapped left-edge sample at index 2
// must equal the plain sample.
TEST(ExternalWindowEdgeVelocity, TrustedStepsGiveVelocityOnlyForMovingSides) {
    struct Case {
        const char* name;
        DesktopRect current;
        double elapsed;
        std::vector<std::optional<double>> expected;  // top, bottom, left, right
    };
    const Case cases[] = {
        {"still", base, 0.1, {0.0, 0.0, 0.0, 0.0}},
        {"10 right in 0.1 s", shifted(10), 0.1, {0.0, 0.0, 100.0, 100.0}},
        {"0.4 right in 0.1 s is not motion", shifted(0.4), 0.1, {0.0, 0.0, 0.0, 0.0}},
        {"exactly 160 up in 0.5 s", shifted(0, 160), 0.5, {320.0, 320.0, 0.0, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto samples = ExternalWindowEdgeVelocity::estimate(base, c.current, c.elapsed, true, false);
        EXPECT_EQ(velocities(samples), c.expected);
        ASSERT_EQ(samples.size(), 4u);
        EXPECT_EQ(samples[2].sample, ExternalWindowEdgeMotion::samples(base, c.current)[2]);
    }
}

// Stale time, a gap, a teleport and a display jump each keep four entries but leave every velocity
// empty.
TEST(ExternalWindowEdgeVelocity, DiscontinuitiesClearEveryVelocity) {
    const std::vector<std::optional<double>> none(4, std::nullopt);
    EXPECT_EQ(velocities(ExternalWindowEdgeVelocity::estimate(base, shifted(10), 0, true, false)), none);
    EXPECT_EQ(velocities(ExternalWindowEdgeVelocity::estimate(base, shifted(10), 5.01, true, false)), none);
    EXPECT_EQ(velocities(ExternalWindowEdgeVelocity::estimate(base, shifted(500), 0.1, true, false)), none);
    EXPECT_EQ(velocities(ExternalWindowEdgeVelocity::estimate(base, shifted(500), 0.1, true, true)), none);
}

// A false fourth argument, or a missing frame on either side, yields no samples at all.
TEST(ExternalWindowEdgeVelocity, NothingAcrossSessionsOrWithoutBothFrames) {
    EXPECT_TRUE(ExternalWindowEdgeVelocity::estimate(base, base, 0.1, false, false).empty());
    EXPECT_TRUE(ExternalWindowEdgeVelocity::estimate(std::nullopt, base, 0.1, true, false).empty());
    EXPECT_TRUE(ExternalWindowEdgeVelocity::estimate(base, std::nullopt, 0.1, true, false).empty());
}
