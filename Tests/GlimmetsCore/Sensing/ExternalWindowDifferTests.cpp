/*
 * Tests diffing two external-window snapshots into one change entry per window number. diffOf
 * wraps both lists in snapshots of session 1, so only the window contents differ between them. The
 * cases cover comparability across sessions, which fields count as a change, the order of the
 * change list, and which entry wins when a number repeats.
 */
#include "Sensing/ExternalWindowDiffer.h"

#include "SensingTestSupport.h"

#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

const DesktopRect frame{10, 20, 300, 200};

ExternalWindowSnapshotDiff diffOf(std::vector<ExternalWindowSnapshot> before,
                                  std::vector<ExternalWindowSnapshot> after) {
    return ExternalWindowDiffer::diff(worldSnapshot(sessionNumber(1), std::move(before)),
                                      worldSnapshot(sessionNumber(1), std::move(after)));
}

}  // namespace

// Snapshots from different sessions are marked not comparable and yield no change list, even when
// their windows are identical.
TEST(ExternalWindowDiffer, SnapshotsOfDifferentSessionsGiveNoChanges) {
    const std::vector windows{windowSnapshot(12, frame)};
    const auto diff =
        ExternalWindowDiffer::diff(worldSnapshot(sessionNumber(1), windows), worldSnapshot(sessionNumber(2), windows));
    EXPECT_EQ(diff, (ExternalWindowSnapshotDiff{false, {}}));
}

// Two empty snapshots of one session are still comparable, with no changes.
TEST(ExternalWindowDiffer, EmptySnapshotsOfOneSessionAreComparable) {
    EXPECT_EQ(diffOf({}, {}), (ExternalWindowSnapshotDiff{true, {}}));
}

// Only bounds, display and stacking rank set a flag; bounds are compared after standardising, so a
// frame stored with negative size matches, while a quarter-point move counts. Eligibility, layer
// and owner changes leave the window unchanged, presence is changed exactly when a flag is set,
// and each entry keeps both snapshots.
TEST(ExternalWindowDiffer, FlagsOfAWindowPresentInBothSnapshots) {
    struct Case {
        const char* name;
        ExternalWindowSnapshot after;
        bool bounds, display, zOrder;
    };
    auto offScreen = windowSnapshot(12, frame);
    offScreen.eligibility = ExternalWindowEligibility::excluded(ExternalWindowExclusionReason::notOnScreen);
    offScreen.layer = 3;
    offScreen.ownerProcessID = 99;
    const Case cases[] = {
        {"identical", windowSnapshot(12, frame), false, false, false},
        {"moved a quarter point", windowSnapshot(12, {10.25, 20, 300, 200}), true, false, false},
        {"same frame stored inverted", windowSnapshot(12, {310, 220, -300, -200}), false, false, false},
        {"raised in the stacking order", windowSnapshot(12, frame, 1), false, false, true},
        {"lost its display", windowSnapshot(12, frame, 0, std::nullopt), false, true, false},
        {"moved to another display", windowSnapshot(12, frame, 0, ExternalDisplayID{2}), false, true, false},
        {"only eligibility, layer and owner changed", offScreen, false, false, false},
        {"everything changed", windowSnapshot(12, {0, 0, 5, 5}, 4, ExternalDisplayID{2}), true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = windowSnapshot(12, frame);
        const auto diff = diffOf({before}, {c.after});
        ASSERT_TRUE(diff.comparable);
        ASSERT_EQ(diff.changes.size(), 1u);
        const bool any = c.bounds || c.display || c.zOrder;
        EXPECT_EQ(diff.changes[0],
                  (ExternalWindowSnapshotChange{ExternalWindowID{12},
                                                any ? ExternalWindowPresence::changed : ExternalWindowPresence::unchanged,
                                                before, c.after, c.bounds, c.display, c.zOrder}));
    }
}

// An absent display on both sides compares equal, so no display change is flagged.
TEST(ExternalWindowDiffer, TwoAbsentDisplaysAreNoChange) {
    const auto w = windowSnapshot(12, frame, 0, std::nullopt);
    EXPECT_EQ(diffOf({w}, {w}).changes.at(0).presence, ExternalWindowPresence::unchanged);
}

// Changes are sorted by window number read as unsigned, so 0x80000000 comes after 30; disappeared,
// changed, appeared and unchanged windows each appear once, with std::nullopt on the missing side.
TEST(ExternalWindowDiffer, ChangesCoverEveryNumberOnceInUnsignedOrder) {
    const auto gone = windowSnapshot(4, frame, 2, std::nullopt);
    const auto kept = windowSnapshot(0x80000000u, frame, 1);
    const auto moved = windowSnapshot(9, frame, 0);
    const auto movedAfter = windowSnapshot(9, {11, 20, 300, 200}, 0);
    const auto fresh = windowSnapshot(30, frame, 3);
    const auto diff = diffOf({kept, moved, gone}, {fresh, movedAfter, kept});
    using P = ExternalWindowPresence;
    EXPECT_EQ(diff.changes, (std::vector<ExternalWindowSnapshotChange>{
                                {ExternalWindowID{4}, P::disappeared, gone, std::nullopt, false, false, false},
                                {ExternalWindowID{9}, P::changed, moved, movedAfter, true, false, false},
                                {ExternalWindowID{30}, P::appeared, std::nullopt, fresh, false, false, false},
                                {ExternalWindowID{0x80000000u}, P::unchanged, kept, kept, false, false, false},
                            }));
}

// When a number repeats within one snapshot, the entry with the smallest stacking value is kept,
// and a tie goes to the earlier entry, so front becomes the previous snapshot and the diff is
// unchanged.
TEST(ExternalWindowDiffer, RepeatedNumberInAnAssembledSnapshotUsesTheFrontmostEntry) {
    const auto front = windowSnapshot(3, frame, 1);
    const auto back = windowSnapshot(3, {0, 0, 5, 5}, 6);
    const auto tieLater = windowSnapshot(3, {0, 0, 7, 7}, 1);
    const auto diff = diffOf({back, front, tieLater}, {front});
    ASSERT_EQ(diff.changes.size(), 1u);
    EXPECT_EQ(diff.changes[0].presence, ExternalWindowPresence::unchanged);
    EXPECT_EQ(diff.changes[0].previous, front);
}
