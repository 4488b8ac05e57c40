/*
 * Checks the profile index, which answers which cue holds on each lane at a playback time. Each
 * test builds a profile with the shared helpers and wraps it in an index. It then compares
 * snapshots against a hand-written table or against a brute-force scan of the cue list. One test
 * reads the comparison counter from snapshotWithLookupMetrics to bound the cost of the search. The
 * constructor is expected to throw the validator's error, so an index exists only for a profile
 * that validates.
 */
#include "VisualPerformance/VisualPerformanceProfileIndex.h"
#include "VisualPerformanceTestProfiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::VisualPerformanceTestProfiles;

namespace {

using Lane = VisualPerformanceLane;
using Error = VisualPerformanceProfileValidationError;

// Two strumming cues leave a one-second gap between them. The accent sits on its own lane, so it
// may straddle both strumming cues without counting as an overlap.
TEST(VisualPerformanceProfileIndex, FindsTheCueThatHoldsOnEachLane) {
    const auto first = strumming(0, 1);
    const auto second = strumming(2, 3, VisualPerformanceStrumming::highEnergyAttack);
    const auto spanning = accent(0.5, 2.5);
    const VisualPerformanceProfileIndex index(profile(10, {first, spanning, second}));

    struct Row {
        double time;
        std::optional<VisualPerformanceCue> strumming;
        std::optional<VisualPerformanceCue> accent;
    };
    // Each row gives a time and the cue expected on each lane. Cue ends are exclusive: at 1 the
    // first strumming cue is gone, at 2.5 the accent is gone, and at 3 nothing holds because the
    // second strumming cue ends there.
    const std::vector<Row> rows{
        {0, first, std::nullopt},   {0.5, first, spanning},       {1, std::nullopt, spanning},
        {1.5, std::nullopt, spanning}, {2, second, spanning},     {2.5, second, std::nullopt},
        {3, std::nullopt, std::nullopt},
    };
    for (const Row& row : rows) {
        const VisualPerformanceSnapshot snapshot = index.snapshot(row.time);
        EXPECT_EQ(snapshot[Lane::strumming], row.strumming) << row.time;
        EXPECT_EQ(snapshot[Lane::accent], row.accent) << row.time;
        // activeCues.count() must equal the number of filled lanes checked here, so no other lane
        // may report a cue.
        EXPECT_EQ(snapshot.activeCues.count(), (row.strumming ? 1u : 0u) + (row.accent ? 1u : 0u)) << row.time;
        // Inside the timeline the reported position is the requested time, unchanged.
        EXPECT_EQ(snapshot.position, row.time);
    }
}

// Requested times are clamped to [0, duration] before the lookup, and NaN goes to 0. Every
// snapshot also carries the profile's id and revision.
TEST(VisualPerformanceProfileIndex, ClampsTheLookupToTheTimeline) {
    auto source = profile(10, {strumming(0, 1), accent(9, 10)});
    source.id.rawValue = "clamp";
    source.revision = 7;
    const VisualPerformanceProfileIndex index(source);
    EXPECT_EQ(index.profileID(), VisualPerformanceProfileID{"clamp"});
    EXPECT_EQ(index.revision(), 7);
    EXPECT_EQ(index.duration(), 10);

    // -5 clamps to 0, where strumming(0, 1) already holds.
    const auto before = index.snapshot(-5);
    EXPECT_EQ(before.position, 0);
    EXPECT_TRUE(before[Lane::strumming].has_value());
    EXPECT_EQ(index.snapshot(std::numeric_limits<double>::quiet_NaN()).position, 0);

    // At the end a cue that ends there no longer holds.
    for (const double late : {10.0, 50.0, std::numeric_limits<double>::infinity()}) {
        // 10, 50 and infinity all clamp to the duration of 10. accent(9, 10) is half-open, so it
        // no longer holds at 10.
        const auto after = index.snapshot(late);
        EXPECT_EQ(after.position, 10) << late;
        EXPECT_TRUE(after.activeCues.empty()) << late;
        EXPECT_EQ(after.profileID, VisualPerformanceProfileID{"clamp"});
        EXPECT_EQ(after.revision, 7);
    }
}

// startTimeComparisons counts comparisons of start times. A lane with no cues costs nothing at any
// time, even outside the timeline. A lane with one cue costs exactly one comparison wherever t
// falls.
TEST(VisualPerformanceProfileIndex, CostsOneHalvingSearchPerLaneWithCues) {
    const VisualPerformanceProfileIndex empty(profile(10, {}));
    for (const double t : {-1.0, 0.0, 5.0, 11.0}) {
        const auto lookup = empty.snapshotWithLookupMetrics(t);
        EXPECT_EQ(lookup.startTimeComparisons, 0);
        EXPECT_TRUE(lookup.snapshot.activeCues.empty());
    }
    const VisualPerformanceProfileIndex single(profile(10, {accent(2, 3)}));
    for (const double t : {0.0, 2.5, 9.0}) EXPECT_EQ(single.snapshotWithLookupMetrics(t).startTimeComparisons, 1) << t;
}

// A long profile spread over every lane: the halving search must agree with a scan of the timeline at
// every moment, at no more than ceil(log2(n + 1)) comparisons per lane.
TEST(VisualPerformanceProfileIndex, AgreesWithAScanOfTheTimeline) {
    // 130 cues are placed a quarter second apart and spread over the lanes by i % 13. On each
    // lane, each cue ends no later than the next one on that lane starts. The intensity cues at
    // cycles 5 and 6 end exactly where the next begins, which exercises the half-open boundary.
    std::vector<VisualPerformanceCue> cues;
    for (int i = 0; i < 130; ++i) {
        const double start = i * 0.25;
        const auto cycle = static_cast<std::size_t>(i % 13);
        if (cycle < 3) cues.push_back({start, start + 0.2, VisualPerformanceSectionID{"s" + std::to_string(i)}});
        else if (cycle < 5) cues.push_back({start, start + 0.25 - 0.01 * static_cast<double>(cycle - 3), VisualPerformanceAccent::light});
        else if (cycle < 7) cues.push_back({start, start + 0.25, VisualPerformanceIntensity::high});
        else if (cycle == 7) cues.push_back({start, start + 0.1, VisualPerformanceFretPosition::midNeck});
        else if (cycle == 8) cues.push_back({start, start + 0.3, VisualPerformanceHeadMotion::nod});
        else if (cycle == 9) cues.push_back({start, start + 0.3, VisualPerformanceBodyMotion::lean});
        else if (cycle == 10) cues.push_back({start, start + 0.3, VisualPerformanceGuitarMotion::recoil});
        else if (cycle == 11) cues.push_back({start, start + 2, VisualPerformanceStringLight::green});
        else cues.push_back({start, start + 1, VisualPerformancePhase::hold});
    }
    // A duration of 40 covers the latest end, which is 34 (i = 128, a two-second string-light
    // cue). The ASSERT matters because the index constructor would throw on an invalid list.
    const auto source = profile(40, cues);
    ASSERT_FALSE(validationError(source).has_value());
    const VisualPerformanceProfileIndex index(source);

    // The bound sums ceil(log2(n + 1)) over lanes that have n > 0 cues. For example, the 20 accent
    // cues give ceil(log2 21) = 5.
    std::array<int, visualPerformanceLaneCount> perLane{};
    for (const auto& cue : cues) ++perLane[static_cast<std::size_t>(cue.lane())];
    int bound = 0;
    for (const int n : perLane) bound += n == 0 ? 0 : static_cast<int>(std::ceil(std::log2(n + 1)));

    // Sampling starts below 0 and runs past the duration of 40, so the clamped ends are compared
    // as well.
    for (double t = -0.5; t <= 41; t += 0.05) {
        const auto lookup = index.snapshotWithLookupMetrics(t);
        VisualPerformanceActiveCues expected;
        // The reference scan clamps the time the same way the index does. It then keeps, on each
        // lane, whichever cue isActive reports at that position.
        const double position = std::clamp(t, 0.0, 40.0);
        for (const auto& cue : cues) {
            if (cue.isActive(position)) expected[cue.lane()] = cue;
        }
        EXPECT_EQ(lookup.snapshot.activeCues, expected) << t;
        EXPECT_LE(lookup.startTimeComparisons, bound) << t;
    }
}

// Two overlapping strumming cues must make the constructor throw. The error names the lane and
// index 1, the position of the second cue in the profile's list.
TEST(VisualPerformanceProfileIndex, IndexesOnlyValidProfiles) {
    try {
        const VisualPerformanceProfileIndex index(profile(10, {strumming(0, 2), strumming(1, 3)}));
        ADD_FAILURE() << "an overlapping profile was indexed";
    } catch (const Error& error) {
        EXPECT_EQ(error, Error(Error::OverlappingLaneCue{Lane::strumming, 1}));
    }
}

// isActive includes the start and excludes the end, so the span is [1, 2).
TEST(VisualPerformanceProfileIndex, CueHoldsOverAHalfOpenSpan) {
    const auto cue = accent(1, 2);
    EXPECT_FALSE(cue.isActive(0.999));
    EXPECT_TRUE(cue.isActive(1));
    EXPECT_TRUE(cue.isActive(1.999));
    EXPECT_FALSE(cue.isActive(2));
    EXPECT_EQ(cue.lane(), Lane::accent);
}

}  // namespace
