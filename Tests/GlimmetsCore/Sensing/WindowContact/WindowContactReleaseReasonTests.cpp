/*
 * Checks the release-reason list and the two decisions built on it. The list must hold eighteen
 * reasons whose positions equal their enum values and whose names round-trip exactly through
 * toString and windowContactReleaseReasonFromString. WindowContactReleasePolicy allows inherited
 * velocity for the first four only. WindowReleaseImpulseDecision::impulse turns an allowed release
 * into an impulse by scaling and capping the edge's velocity along the edge's axis, or gives none.
 */
#include "Sensing/WindowContact/WindowContactReleaseReason.h"
#include "Sensing/WindowContact/WindowReleaseImpulse.h"

#include "WindowAttachmentTestSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string_view>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Reason = WindowContactReleaseReason;

// Expected names in enum order: entry i must be the name of the reason whose value is i.
constexpr std::string_view reasonNames[] = {
    "resizeGestureEnded",          "gripExceeded",
    "supportLost",                 "edgeMovedAway",
    "windowDisappeared",           "windowBecameIneligible",
    "observationReset",            "discontinuity",
    "settingsDisabled",            "userDragBegan",
    "magnetCaptureBegan",          "contactSuppressed",
    "supportingWindowDisappeared", "supportingWindowBecameIneligible",
    "observationSessionReset",     "displayContinuityLost",
    "hostSleepOrWakeReset",        "hostLifecycleInterrupted",
};

// Inherits half the edge's velocity, at most 200 pt/s.
const WindowInteractionProfile inheriting = attachmentProfile(true, true, 0, 0, true, 0.5, 200);

}  // namespace

TEST(WindowContactReleasePolicy, ListsTheEighteenReasonsInOrderNamedAfterTheirCases) {
    // ASSERT rather than EXPECT, so a size mismatch stops the test before the loop indexes past
    // the shorter list.
    ASSERT_EQ(allWindowContactReleaseReasons.size(), std::size(reasonNames));
    for (std::size_t i = 0; i < std::size(reasonNames); ++i) {
        SCOPED_TRACE(reasonNames[i]);
        const Reason reason = allWindowContactReleaseReasons[i];
        // The cast checks that the list follows the enum's own order, not merely some permutation
        // of it.
        EXPECT_EQ(static_cast<std::size_t>(reason), i);
        EXPECT_EQ(toString(reason), reasonNames[i]);
        EXPECT_EQ(windowContactReleaseReasonFromString(reasonNames[i]), reason);
    }
    // Parsing is exact: a case change, a trailing space, a prefix of a longer name or an unknown
    // word each give nullopt rather than a nearest match.
    for (std::string_view other : {"", "ResizeGestureEnded", "gripExceeded ", "none", "windowdisappeared",
                                   "supportingWindow", "closedOrDestroyed"}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(windowContactReleaseReasonFromString(other), std::nullopt);
    }
}

// The first four are resizeGestureEnded, gripExceeded, supportLost and edgeMovedAway; every later
// reason, including the reset and lifecycle ones, must refuse inheritance.
TEST(WindowContactReleasePolicy, OnlyTheFirstFourReasonsAllowInheritedVelocity) {
    for (std::size_t i = 0; i < allWindowContactReleaseReasons.size(); ++i) {
        const Reason reason = allWindowContactReleaseReasons[i];
        SCOPED_TRACE(toString(reason));
        EXPECT_EQ(WindowContactReleasePolicy::allowsInheritedVelocity(reason), i < 4);
    }
}

// Left and right edges give an x impulse, top and bottom a y impulse, and the velocity's sign is
// kept. With scale 0.5 and cap 200, 500 gives 250, which is capped to 200. 100 gives 50, -399
// gives -199.5, and 1e300 is capped to 200. 0.0000021 gives 0.00000105, which passes the floor.
TEST(WindowReleaseImpulseDecision, ScalesAndCapsTheEdgeVelocityAlongTheEdgesNormal) {
    struct Case {
        Reason reason;
        WindowEdgeKind edge;
        double edgeVelocity;
        DesktopVector expected;
    };
    const Case cases[] = {
        {Reason::edgeMovedAway, WindowEdgeKind::left, 500, {200, 0}},
        {Reason::edgeMovedAway, WindowEdgeKind::top, 500, {0, 200}},
        {Reason::edgeMovedAway, WindowEdgeKind::left, -500, {-200, 0}},
        {Reason::edgeMovedAway, WindowEdgeKind::bottom, -500, {0, -200}},
        {Reason::resizeGestureEnded, WindowEdgeKind::right, 100, {50, 0}},   // under the cap
        {Reason::gripExceeded, WindowEdgeKind::bottom, -399, {0, -199.5}},   // just under it
        {Reason::supportLost, WindowEdgeKind::top, 1e300, {0, 200}},
        {Reason::edgeMovedAway, WindowEdgeKind::right, 0.0000021, {0.00000105, 0}},  // just above the floor
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << toString(c.reason) << " " << toString(c.edge) << " " << c.edgeVelocity);
        // The impulse also carries the edge and the reason it came from, so the whole struct is
        // compared.
        EXPECT_EQ(WindowReleaseImpulseDecision::impulse(inheriting, c.reason, c.edge, c.edgeVelocity, false),
                  (WindowReleaseImpulse{c.expected, c.edge, c.reason}));
    }
}

// Each case must give nullopt for its own cause: a reason the policy refuses, a discontinuous
// release, a profile that does not inherit, a scaled speed of at most 0.000001 in size, a zero,
// NaN or infinite velocity, a product that overflows, or a cap of 0.
TEST(WindowReleaseImpulseDecision, GivesNoneWithoutInheritanceAfterAJumpOrForATinyOrUndefinedVelocity) {
    struct Case {
        const char* name;
        WindowInteractionProfile profile;
        Reason reason;
        double edgeVelocity;
        bool discontinuous;
    };
    // Same as inheriting except the fifth argument, which turns inheritance off.
    const auto notInheriting = attachmentProfile(true, true, 0, 0, false, 0.5, 200);
    // Same as inheriting but with a cap of 0, so even a large velocity yields nothing.
    const auto noSpeedAllowed = attachmentProfile(true, true, 0, 0, true, 0.5, 0);
    // Set past what a made tuning allows, so that scaling overflows.
    auto overScaled = inheriting;
    // 1e308 times 10 exceeds the largest double, so the scaled speed is infinite and must be
    // rejected rather than capped to 200.
    overScaled.tuning.inheritedVelocityScale = 10;
    // Exactly 0.000001 after scaling gives none while 0.00000105 gives an impulse, so the floor
    // excludes its own value; the -0.000002 case shows the floor applies to the magnitude.
    const Case cases[] = {
        {"window disappeared", inheriting, Reason::windowDisappeared, 500, false},
        {"lifecycle reason", inheriting, Reason::hostLifecycleInterrupted, 500, false},
        {"discontinuous", inheriting, Reason::edgeMovedAway, 500, true},
        {"profile does not inherit", notInheriting, Reason::edgeMovedAway, 500, false},
        {"scaled to exactly 0.000001", inheriting, Reason::edgeMovedAway, 0.000002, false},
        {"scaled to -0.000001", inheriting, Reason::edgeMovedAway, -0.000002, false},
        {"zero", inheriting, Reason::edgeMovedAway, 0, false},
        {"undefined", inheriting, Reason::edgeMovedAway, notANumber, false},
        {"infinite", inheriting, Reason::edgeMovedAway, inf, false},
        {"scaled past the largest number", overScaled, Reason::gripExceeded, 1e308, false},
        {"no speed allowed", noSpeedAllowed, Reason::edgeMovedAway, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the left edge, so only the reason, profile, velocity and jump flag vary.
        EXPECT_EQ(WindowReleaseImpulseDecision::impulse(c.profile, c.reason, WindowEdgeKind::left, c.edgeVelocity,
                                                        c.discontinuous),
                  std::nullopt);
    }
}

// With velocity 100 the impulse is 50, well inside both floor and cap, so whether it exists
// depends on the reason alone and must match the policy for each reason.
TEST(WindowReleaseImpulseDecision, FollowsThePolicyForEveryReason) {
    for (const Reason reason : allWindowContactReleaseReasons) {
        SCOPED_TRACE(toString(reason));
        EXPECT_EQ(WindowReleaseImpulseDecision::impulse(inheriting, reason, WindowEdgeKind::right, 100, false)
                      .has_value(),
                  WindowContactReleasePolicy::allowsInheritedVelocity(reason));
    }
}
