/*
 * Tests classifying window diffs into geometry facts: whether a frame stayed still, moved, resized
 * or both, plus its per-edge deltas. classify accepts either a whole diff, whose comparability it
 * keeps, or a single change, and kind works from a hand-made list of edge deltas. The last test
 * runs candidates through ExternalWindowSurface::makeSnapshot and ExternalWindowDiffer::diff
 * before classifying, so the three stages are checked together.
 */
#include "Sensing/ExternalWindowGeometry.h"

#include "Sensing/ExternalWindowSurface.h"
#include "SensingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Kind = ExternalWindowGeometryKind;

// Builds a changed entry for window 5 with the bounds flag set; only the after snapshot takes a
// stacking rank.
ExternalWindowSnapshotChange changeOf(DesktopRect before, DesktopRect after, int rankAfter = 0) {
    return ExternalWindowSnapshotChange{ExternalWindowID{5}, ExternalWindowPresence::changed,
                                       windowSnapshot(5, before), windowSnapshot(5, after, rankAfter), true};
}

}  // namespace

// An empty diff yields an empty report whose comparable flag is copied from the diff.
TEST(ExternalWindowGeometry, ReportFollowsTheDiffsComparability) {
    EXPECT_EQ(ExternalWindowGeometry::classify(ExternalWindowSnapshotDiff{false, {}}),
              (ExternalWindowGeometryReport{false, {}}));
    EXPECT_EQ(ExternalWindowGeometry::classify(ExternalWindowSnapshotDiff{true, {}}),
              (ExternalWindowGeometryReport{true, {}}));
}

// A side moving by 0.5 or less, alone or with every other side, is ignored (0.6 counts). Moving
// one side, or two opposite sides apart, changes size only; both sides of an axis moving the same
// way is a translation, and if they move unequally it is also a resize. Inverted frames are
// standardised first.
TEST(ExternalWindowGeometry, KindOfAWindowThatStayed) {
    // Left 100, right 300, bottom 100, top 200.
    const DesktopRect base{100, 100, 200, 100};
    struct Case {
        const char* name;
        DesktopRect after;
        Kind expected;
    };
    const Case cases[] = {
        {"same frame", base, Kind::unchanged},
        {"same frame stored inverted", {300, 200, -200, -100}, Kind::unchanged},
        {"dragged right 10", {110, 100, 200, 100}, Kind::translated},
        {"dragged up-left (-6, +4)", {94, 104, 200, 100}, Kind::translated},
        {"dragged down 20", {100, 80, 200, 100}, Kind::translated},
        {"right side out 10", {100, 100, 210, 100}, Kind::resized},
        {"top side in 10", {100, 100, 200, 90}, Kind::resized},
        {"bottom-left corner out 5", {95, 95, 205, 105}, Kind::resized},
        {"top-right corner out 5", {100, 100, 205, 105}, Kind::resized},
        {"left -10 and right +10", {90, 100, 220, 100}, Kind::resized},
        {"left +10 and right +15", {110, 100, 205, 100}, Kind::translatedAndResized},
        {"left, right and top +10", {110, 100, 200, 110}, Kind::translatedAndResized},
        {"right side out exactly 0.5", {100, 100, 200.5, 100}, Kind::unchanged},
        {"right side out 0.6", {100, 100, 200.6, 100}, Kind::resized},
        {"every side 0.4", {100.4, 100.4, 200, 100}, Kind::unchanged},
        {"every side exactly 0.5", {100.5, 100.5, 200, 100}, Kind::unchanged},
        {"every side 0.6", {100.6, 100.6, 200, 100}, Kind::translated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fact = ExternalWindowGeometry::classify(changeOf(base, c.after));
        EXPECT_EQ(fact.id, ExternalWindowID{5});
        EXPECT_EQ(fact.kind, c.expected);
        EXPECT_EQ(fact.edges.size(), 4u);
    }
}

// The after frame has negative width and standardises to x 110 to 320, so left moves 10 and right
// 20: unequal moves in the same direction give translated and resized.
TEST(ExternalWindowGeometry, EdgeDeltasReadTheStandardisedSides) {
    const auto fact = ExternalWindowGeometry::classify(changeOf({100, 100, 200, 100}, {320, 100, -210, 100}));
    using E = WindowEdgeKind;
    EXPECT_EQ(fact.edges, (std::vector<ExternalWindowEdgeDelta>{
                              {E::top, 200, 200, 0, false},
                              {E::bottom, 100, 100, 0, false},
                              {E::left, 100, 110, 10, true},
                              {E::right, 300, 320, 20, true},
                          }));
    EXPECT_EQ(fact.kind, Kind::translatedAndResized);
}

// A change of stacking rank alone yields unchanged, with four edges of which none moved.
TEST(ExternalWindowGeometry, RankOnlyChangeHasFourStillEdges) {
    const DesktopRect same{0, 0, 50, 50};
    const auto fact = ExternalWindowGeometry::classify(changeOf(same, same, 3));
    EXPECT_EQ(fact.kind, Kind::unchanged);
    ASSERT_EQ(fact.edges.size(), 4u);
    for (const auto& e : fact.edges) EXPECT_FALSE(e.moved);
}

// Without both snapshots there are no edges: appeared and disappeared map to their own kinds,
// while a changed entry missing its after side falls back to unchanged.
TEST(ExternalWindowGeometry, PresenceWithoutBothSidesHasNoEdges) {
    const auto w = windowSnapshot(5, {0, 0, 50, 50});
    const ExternalWindowID id{5};
    using P = ExternalWindowPresence;
    EXPECT_EQ(ExternalWindowGeometry::classify(ExternalWindowSnapshotChange{id, P::appeared, std::nullopt, w}),
              (ExternalWindowGeometryFact{id, Kind::appeared, {}}));
    EXPECT_EQ(ExternalWindowGeometry::classify(ExternalWindowSnapshotChange{id, P::disappeared, w, std::nullopt}),
              (ExternalWindowGeometryFact{id, Kind::disappeared, {}}));
    EXPECT_EQ(ExternalWindowGeometry::classify(ExternalWindowSnapshotChange{id, P::changed, w, std::nullopt}),
              (ExternalWindowGeometryFact{id, Kind::unchanged, {}}));
}

// kind reads only the first entry for each side, an axis whose centre is not a number is passed
// over, and a height change needs both top and bottom present; an empty list is unchanged.
TEST(ExternalWindowGeometry, KindOfHandMadeDeltaLists) {
    using E = WindowEdgeKind;
    struct Case {
        const char* name;
        std::vector<ExternalWindowEdgeDelta> edges;
        Kind expected;
    };
    const Case cases[] = {
        {"first entry of a side counts", {{E::left, 0, 10, 10, true}, {E::right, 0, 10, 10, true},
                                          {E::left, 0, -50, -50, true}},
         Kind::translated},
        {"not-a-number vertical centre is passed over", {{E::top, 0, notANumber, notANumber, false}, {E::bottom, 0, notANumber, notANumber, false},
                                                         {E::left, 0, 10, 10, true}, {E::right, 0, 10, 10, true}},
         Kind::translated},
        {"not-a-number horizontal centre is passed over", {{E::left, 0, notANumber, notANumber, false}, {E::right, 0, notANumber, notANumber, false},
                                                           {E::top, 0, 10, 10, true}, {E::bottom, 0, 10, 10, true}},
         Kind::translated},
        {"height needs both its sides", {{E::left, 0, 10, 10, true}, {E::right, 0, 10, 10, true},
                                         {E::top, 0, 30, 30, true}},
         Kind::translated},
        {"no entries", {}, Kind::unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExternalWindowGeometry::kind(c.edges), c.expected);
    }
}

// Across two readings of session 3, window 1 goes, 2 stays at the same bounds with a new list
// position, 3 moves by (20, 10) at equal size, and 4 is new; the report lists them by number with
// those kinds.
TEST(ExternalWindowGeometry, SamplingPipelineClassifiesEveryWindow) {
    const std::unordered_set<std::string> self{"DesktopGlimmets"};
    const auto session = sessionNumber(3);
    // Only the number, list index and bounds vary between candidates; every other field is fixed.
    const auto cand = [](std::uint32_t id, int index, DesktopRect bounds) {
        return ExternalWindowCandidate{ExternalWindowID{id}, bounds, ExternalDisplayID{1}, 0, "App", 1, index, true};
    };
    const auto first = ExternalWindowSurface::makeSnapshot(
        {cand(1, 0, {0, 0, 100, 100}), cand(2, 1, {50, 50, 100, 100}), cand(3, 2, {200, 0, 80, 80})}, session, 1,
        10.0, self);
    const auto second = ExternalWindowSurface::makeSnapshot(
        {cand(2, 0, {50, 50, 100, 100}), cand(3, 1, {220, 10, 80, 80}), cand(4, 2, {0, 0, 10, 10})}, session, 2,
        10.1, self);
    const auto report =
        ExternalWindowGeometry::classify(ExternalWindowDiffer::diff(first.snapshot, second.snapshot));
    ASSERT_TRUE(report.comparable);
    std::vector<std::pair<std::uint32_t, Kind>> kinds;
    for (const auto& fact : report.windows) kinds.emplace_back(fact.id.rawValue, fact.kind);
    EXPECT_EQ(kinds, (std::vector<std::pair<std::uint32_t, Kind>>{
                         {1, Kind::disappeared}, {2, Kind::unchanged}, {3, Kind::translated}, {4, Kind::appeared}}));
}
