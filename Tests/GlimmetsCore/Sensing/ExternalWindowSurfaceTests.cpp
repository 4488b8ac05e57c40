/*
 * Tests how ExternalWindowSurface turns a list of window candidates into a stamped world snapshot.
 * The snapshot drops repeated window numbers, orders windows by rank and then by number, and
 * judges eligibility by the first rule that matches. Further tests cover the edges made from a
 * window, which snapshots may be compared, session identity and the edge-kind names. Every
 * snapshot here is made through snapshotOf, so each one carries session 1, sequence 9 and time
 * 1000.5 and is judged against the same set of own owner names.
 */
#include "Sensing/ExternalWindowSurface.h"

#include "SensingTestSupport.h"

#include <gtest/gtest.h>
#include <unordered_set>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Owner names that count as the app's own windows. The "owner names match exactly" case shows the
// match is exact and case-sensitive: "desktopglimmets" stays eligible.
const std::unordered_set<std::string> selfNames{"DesktopGlimmets", "Desktop Glimmets", "Glimmets Helper"};

// A candidate on display 1 at layer 0, owned by "Editor" with process 42 and on screen. The list
// index becomes the snapshot's zOrderRank: index 4 gives rank 4 in the first test.
ExternalWindowCandidate candidate(std::uint32_t id, int listIndex, DesktopRect bounds = {0, 0, 200, 100}) {
    return ExternalWindowCandidate{ExternalWindowID{id}, bounds, ExternalDisplayID{1}, 0, "Editor", 42, listIndex,
                                   true};
}

// Stamps every snapshot with the same session, sequence and time, so tests can compare these
// fields as literals.
ExternalWindowSnapshotResult snapshotOf(const std::vector<ExternalWindowCandidate>& candidates) {
    return ExternalWindowSurface::makeSnapshot(candidates, sessionNumber(1), 9, 1000.5, selfNames);
}

// Reduces a snapshot to (raw number, rank) pairs, so order and ranks can be checked in a single
// comparison.
std::vector<std::pair<std::uint32_t, int>> idsAndRanks(const ExternalWindowWorldSnapshot& snapshot) {
    std::vector<std::pair<std::uint32_t, int>> out;
    for (const auto& w : snapshot.windows) out.emplace_back(w.id.rawValue, w.zOrderRank);
    return out;
}

}  // namespace

// The negative width is standardised: x 100 with width −300 becomes x −200 with width 300, so the
// frame covers −200…100. Owner process 77 and display 5 are carried over unchanged, and the list
// index 4 becomes rank 4.
TEST(ExternalWindowSurface, SnapshotIsStampedAndCarriesTheCandidateFields) {
    auto c = candidate(3, 4, {100, 100, -300, 200});
    c.ownerProcessID = 77;
    c.displayID = ExternalDisplayID{5};
    const auto result = snapshotOf({c});
    EXPECT_EQ(result.snapshot.sessionID, sessionNumber(1));
    EXPECT_EQ(result.snapshot.sampleSequence, 9u);
    EXPECT_EQ(result.snapshot.sampledAt, 1000.5);
    ASSERT_EQ(result.snapshot.windows.size(), 1u);
    EXPECT_EQ(result.snapshot.windows[0],
              (ExternalWindowSnapshot{ExternalWindowID{3}, {-200, 100, 300, 200}, ExternalDisplayID{5}, 4, 0, 77,
                                      ExternalWindowEligibility::eligible()}));
    // Neither diagnostic counter moves for a single valid candidate. The second field is the
    // droppedDuplicate count, as the duplicate tests show.
    EXPECT_EQ(result.diagnostics, (ExternalWindowAdapterDiagnostics{0, 0}));
}

TEST(ExternalWindowSurface, EmptyListGivesAnEmptySnapshot) {
    const auto result = snapshotOf({});
    EXPECT_TRUE(result.snapshot.windows.empty());
    EXPECT_EQ(result.diagnostics, (ExternalWindowAdapterDiagnostics{0, 0}));
}

// Three candidates share number 7. The one at list index 0 (width 80) is kept and given rank 0,
// and the other two add 2 to droppedDuplicate.
TEST(ExternalWindowSurface, RepeatedNumberKeepsTheLowestListIndexAndCountsTheRest) {
    const auto result = snapshotOf({candidate(7, 2, {0, 0, 50, 50}), candidate(7, 0, {0, 0, 80, 80}),
                                    candidate(7, 5, {0, 0, 90, 90})});
    ASSERT_EQ(result.snapshot.windows.size(), 1u);
    EXPECT_EQ(result.snapshot.windows[0].zOrderRank, 0);
    EXPECT_EQ(result.snapshot.windows[0].bounds.width, 80);
    EXPECT_EQ(result.diagnostics, (ExternalWindowAdapterDiagnostics{0, 2}));
}

// When the list index also ties, the candidate that comes earlier in the input wins. Here that is
// width 50.
TEST(ExternalWindowSurface, RepeatedNumberAtOneListIndexKeepsTheEarlierInput) {
    const auto result = snapshotOf({candidate(7, 1, {0, 0, 50, 50}), candidate(7, 1, {0, 0, 80, 80})});
    ASSERT_EQ(result.snapshot.windows.size(), 1u);
    EXPECT_EQ(result.snapshot.windows[0].bounds.width, 50);
    EXPECT_EQ(result.diagnostics.droppedDuplicate, 1);
}

// Rank is compared first and the number as unsigned only breaks ties. At rank 3, 4 comes before
// 0x80000000, a value that read as signed 32-bit would be negative and sort first.
TEST(ExternalWindowSurface, WindowsComeInRankOrderThenByUnsignedNumberWithRanksKept) {
    const auto result = snapshotOf({candidate(1, 5), candidate(2, 1), candidate(0x80000000u, 3), candidate(4, 3)});
    EXPECT_EQ(idsAndRanks(result.snapshot),
              (std::vector<std::pair<std::uint32_t, int>>{{2, 1}, {4, 3}, {0x80000000u, 3}, {1, 5}}));
}

// Each case has one candidate and expects the reason of the first rule it matches. The cases fix
// this order: own owner, window server off screen, off screen, bounds, missing layer, layer −1,
// layer 25, missing display. A case hitting two rules gets the earlier one.
TEST(ExternalWindowSurface, EligibilityTakesTheFirstMatchingRule) {
    using Reason = ExternalWindowExclusionReason;
    struct Case {
        const char* name;
        std::optional<std::string> owner;
        bool onScreen;
        DesktopRect bounds;
        std::optional<int> layer;
        std::optional<ExternalDisplayID> display;
        ExternalWindowEligibility expected;
    };
    const auto excluded = ExternalWindowEligibility::excluded;
    const auto eligible = ExternalWindowEligibility::eligible();
    // 200 by 100 passes the bounds rule. Width or height 1 is excluded while 1.5 by 1.5 passes,
    // and an inverted frame passes because it is standardised first.
    const DesktopRect ok{0, 0, 200, 100};
    const ExternalDisplayID d{1};
    const Case cases[] = {
        {"ordinary window", "Editor", true, ok, 0, d, eligible},
        {"no owner name", std::nullopt, true, ok, 0, d, eligible},
        {"own window, also off screen", "Glimmets Helper", false, {0, 0, 0, 0}, std::nullopt, std::nullopt,
         excluded(Reason::glimmetOwned)},
        {"owner names match exactly", "desktopglimmets", true, ok, 0, d, eligible},
        {"window server off screen", "Window Server", false, ok, 0, d, excluded(Reason::unsupportedSystemSurface)},
        {"off screen before empty bounds", "Editor", false, {0, 0, 0, 0}, 0, d, excluded(Reason::notOnScreen)},
        {"width exactly 1", "Editor", true, {0, 0, 1, 100}, 0, d, excluded(Reason::emptyOrInvalidBounds)},
        {"height exactly 1", "Editor", true, {0, 0, 100, 1}, 0, d, excluded(Reason::emptyOrInvalidBounds)},
        {"not-a-number width", "Editor", true, {0, 0, notANumber, 100}, 0, d, excluded(Reason::emptyOrInvalidBounds)},
        {"empty bounds before missing layer", "Editor", true, {0, 0, 0, 5}, std::nullopt, d,
         excluded(Reason::emptyOrInvalidBounds)},
        {"1.5 by 1.5", "Editor", true, {0, 0, 1.5, 1.5}, 0, d, eligible},
        {"inverted frame", "Editor", true, {100, 100, -300, -200}, 0, d, eligible},
        {"layer absent", "Editor", true, ok, std::nullopt, d, excluded(Reason::unknown)},
        {"layer -1", "Editor", true, ok, -1, d, excluded(Reason::desktopOrBackgroundLayer)},
        {"layer 25", "Editor", true, ok, 25, std::nullopt, excluded(Reason::menuOrTransientLayer)},
        {"layer 0 without display", "Editor", true, ok, 0, std::nullopt, excluded(Reason::unsupportedSystemSurface)},
    };
    // An excluded window still appears in the snapshot with its reason, so every case yields
    // exactly one window. An absent layer is reported as 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExternalWindowCandidate input{ExternalWindowID{1}, c.bounds, c.display, c.layer, c.owner,
                                            std::nullopt, 0, c.onScreen};
        const auto result = snapshotOf({input});
        ASSERT_EQ(result.snapshot.windows.size(), 1u);
        EXPECT_EQ(result.snapshot.windows[0].eligibility, c.expected);
        EXPECT_EQ(result.snapshot.windows[0].layer, c.layer.value_or(0));
    }
}

// The edges come in top, bottom, left, right order. Top is at maxY (50), so y grows upward, and
// each normal points outward. Horizontal edges run from minX to maxX and vertical ones from minY
// to maxY, and the rank 3 is copied to each edge.
TEST(ExternalWindowSurface, EdgesOfAnEligibleWindowRunLeftToRightAndBottomToTop) {
    const auto edges = ExternalWindowSurface::edges(windowSnapshot(8, {0, 0, 100, 50}, 3));
    const ExternalWindowID id{8};
    EXPECT_EQ(edges, (std::vector<ExternalWindowEdge>{
                         {id, WindowEdgeKind::top, {0, 50}, {100, 50}, {0, 1}, 3},
                         {id, WindowEdgeKind::bottom, {0, 0}, {100, 0}, {0, -1}, 3},
                         {id, WindowEdgeKind::left, {0, 0}, {0, 50}, {-1, 0}, 3},
                         {id, WindowEdgeKind::right, {100, 0}, {100, 50}, {1, 0}, 3},
                     }));
}

// A window that is not eligible gives no edges. Bounds whose far side is not finite give none
// either: 1e308 + 1e308 overflows to infinity.
TEST(ExternalWindowSurface, EdgesOfExcludedOrUnboundedWindowsAreEmpty) {
    auto excluded = windowSnapshot(8, {0, 0, 100, 50});
    excluded.eligibility = ExternalWindowEligibility::excluded(ExternalWindowExclusionReason::notOnScreen);
    EXPECT_TRUE(ExternalWindowSurface::edges(excluded).empty());
    // maxX overflows to infinity.
    EXPECT_TRUE(ExternalWindowSurface::edges(windowSnapshot(8, {1e308, 0, 1e308, 50})).empty());
}

// Only the session decides comparability. a and b hold different windows yet compare, while c
// holds a's windows under session 2 and does not.
TEST(ExternalWindowSurface, OnlySnapshotsOfOneSessionCompare) {
    const auto a = worldSnapshot(sessionNumber(1), {windowSnapshot(1, {0, 0, 10, 10})});
    const auto b = worldSnapshot(sessionNumber(1), {windowSnapshot(2, {5, 5, 10, 10})});
    const auto c = worldSnapshot(sessionNumber(2), a.windows);
    EXPECT_TRUE(ExternalWindowSurface::canCompare(a, b));
    EXPECT_FALSE(ExternalWindowSurface::canCompare(a, c));
}

// Identity continues only when both the window number and the session match.
TEST(ExternalWindowIdentity, WindowContinuesOnlyWithinItsSession) {
    const auto s1 = sessionNumber(1);
    const auto s2 = sessionNumber(2);
    const ExternalWindowID w7{7};
    EXPECT_TRUE(ExternalWindowIdentity::continues(w7, s1, w7, s1));
    EXPECT_FALSE(ExternalWindowIdentity::continues(w7, s1, w7, s2));
    EXPECT_FALSE(ExternalWindowIdentity::continues(w7, s1, ExternalWindowID{8}, s1));
}

// Each begin gives a distinct, non-nil ID. The high nibble of byte 6 being 4 marks a version-4
// (random) UUID, and wrapping the raw value back gives an equal ID.
TEST(ExternalWindowIdentity, EachBegunSessionIsANewRandomUuid) {
    const auto a = ExternalWindowObservationSessionID::begin();
    const auto b = ExternalWindowObservationSessionID::begin();
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.rawValue.isNil());
    EXPECT_EQ(a.rawValue.bytes()[6] >> 4, 4);
    EXPECT_EQ(ExternalWindowObservationSessionID{a.rawValue}, a);
}

// The list holds all four kinds in their fixed order. Parsing accepts only the exact lowercase
// names: a different case, an empty string, surrounding spaces and unknown words are all rejected.
TEST(WindowEdgeKind, RawValuesRoundTripExactly) {
    EXPECT_EQ(allWindowEdgeKinds, (std::array{WindowEdgeKind::top, WindowEdgeKind::bottom, WindowEdgeKind::left,
                                              WindowEdgeKind::right}));
    for (auto kind : allWindowEdgeKinds) EXPECT_EQ(windowEdgeKindFromString(toString(kind)), kind);
    EXPECT_EQ(toString(WindowEdgeKind::bottom), "bottom");
    for (const char* bad : {"Top", "", "top ", "middle"}) EXPECT_FALSE(windowEdgeKindFromString(bad)) << bad;
}
