#include "World/GlimmetGrabPointerLedger.h"

#include <gtest/gtest.h>

using namespace glimmets;

TEST(GlimmetGrabPointerLedger, OneDragHidesOnceAndGivesItBack) {
    GlimmetGrabPointerLedger ledger;
    EXPECT_TRUE(ledger.hide(7, 10.0));
    EXPECT_TRUE(ledger.isHiding());
    EXPECT_EQ(ledger.issuedCursorHides(), 1);
    EXPECT_EQ(ledger.dragOwner(), 7u);
    EXPECT_TRUE(ledger.finish(7));
    EXPECT_EQ(ledger.restoreAll(), 1);
    EXPECT_FALSE(ledger.isHiding());
    EXPECT_EQ(ledger.issuedCursorHides(), 0);
    EXPECT_EQ(ledger.restoreAll(), 0);  // nothing left to undo
}

// Nested drags: the pointer is hidden once and shown again only when the last holder finishes,
// whichever of the two ends first.
TEST(GlimmetGrabPointerLedger, NestedDragsRestoreWhenTheLastOneEnds) {
    for (const bool innerEndsFirst : {true, false}) {
        SCOPED_TRACE(innerEndsFirst);
        GlimmetGrabPointerLedger ledger;
        EXPECT_TRUE(ledger.hide(1, 0));
        EXPECT_FALSE(ledger.hide(2, 0.1));  // nested: no second hide
        EXPECT_EQ(ledger.issuedCursorHides(), 1);
        EXPECT_EQ(ledger.dragOwner(), 2u);  // the newest drag gets the shield's events
        const auto first = innerEndsFirst ? 2u : 1u;
        const auto second = innerEndsFirst ? 1u : 2u;
        EXPECT_FALSE(ledger.finish(first));
        EXPECT_TRUE(ledger.isHiding());
        EXPECT_EQ(ledger.dragOwner(), second);
        EXPECT_TRUE(ledger.finish(second));
        EXPECT_EQ(ledger.restoreAll(), 1);
        EXPECT_FALSE(ledger.isHiding());
    }
}

TEST(GlimmetGrabPointerLedger, AnOwnerThatNeverHidCannotEndTheHide) {
    GlimmetGrabPointerLedger ledger;
    ledger.hide(1, 0);
    EXPECT_FALSE(ledger.finish(99));
    EXPECT_TRUE(ledger.holds(1));
    EXPECT_TRUE(ledger.finish(1));
    EXPECT_FALSE(ledger.holds(1));
}

TEST(GlimmetGrabPointerLedger, HidingTheSameOwnerTwiceKeepsOneEntry) {
    GlimmetGrabPointerLedger ledger;
    ledger.hide(1, 0);
    ledger.hide(1, 0.2);
    EXPECT_EQ(ledger.owners().size(), 1u);
    EXPECT_TRUE(ledger.finish(1));
}

TEST(GlimmetGrabPointerLedger, FocusLossIsIgnoredDuringTheFirstHalfSecond) {
    GlimmetGrabPointerLedger ledger;
    ledger.hide(1, 100.0);
    EXPECT_FALSE(ledger.acceptsResignAt(100.3));
    EXPECT_TRUE(ledger.acceptsResignAt(100.6));
    ledger.hide(2, 101.0);  // a nested hide does not move the grace period
    EXPECT_TRUE(ledger.acceptsResignAt(100.6));
}
