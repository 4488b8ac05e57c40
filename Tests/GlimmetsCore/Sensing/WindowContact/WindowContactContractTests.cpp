/*
 * Checks the fixed contract of window contact resolution: the seven tolerance values and the rules
 * make applies to them, and the work limits. It also covers exact string decoding of the reason
 * and kind enums, and the value semantics that resolution types rely on. Equality and hashing are
 * checked so that keys and anchors behave in unordered containers, and transitions are checked to
 * differ by both case and payload.
 */
#include "Sensing/WindowContact/WindowContactWork.h"

#include "WindowContactTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <unordered_set>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// Array slots follow make's parameters: acquire distance, maintain distance, acquire overlap,
// maintain overlap, penetration slop, maximum upward speed to acquire, and maximum trusted edge
// delta.
std::optional<WindowContactTolerance> toleranceFrom(const std::array<double, 7>& v) {
    return WindowContactTolerance::make(v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
}

constexpr std::array<double, 7> standardValues{6, 12, 8, 4, 1, 40, 160};

}  // namespace

TEST(WindowContactTolerance, StandardHoldsTheStandardValues) {
    const auto& s = WindowContactTolerance::standard;
    EXPECT_EQ((std::array<double, 7>{s.supportAcquireDistance, s.supportMaintainDistance, s.minimumAcquireOverlap,
                                     s.minimumMaintainOverlap, s.penetrationSlop, s.maximumUpwardSpeedToAcquire,
                                     s.maxTrustedEdgeDelta}),
              standardValues);
    EXPECT_EQ(toleranceFrom(standardValues), WindowContactTolerance::standard);
    // The push tests depend on the limit of 32 candidate edges per body.
    EXPECT_EQ(WindowContactWork::maximumResolutionPasses, 4);
    EXPECT_EQ(WindowContactWork::maximumCandidateEdgesPerBody, 32);
}

TEST(WindowContactTolerance, KeepsAtLeastAsFarAndNeedsAtLeastAsMuchOverlapToAcquire) {
    struct Case {
        const char* name;
        std::array<double, 7> values;
        bool valid;
    };
    // make refuses an acquire distance larger than the maintain distance, and an acquire overlap
    // smaller than the maintain overlap. Equal values pass, and so do all zeros.
    const Case cases[] = {
        {"acquire 12, maintain 6", {12, 6, 8, 4, 1, 40, 160}, false},
        {"acquire 6, maintain 6", {6, 6, 8, 4, 1, 40, 160}, true},
        {"acquire overlap 4, maintain overlap 8", {6, 12, 4, 8, 1, 40, 160}, false},
        {"both overlaps 4", {6, 12, 4, 4, 1, 40, 160}, true},
        {"penetration slop -0", {6, 12, 8, 4, -0.0, 40, 160}, true},
        {"all zero", {0, 0, 0, 0, 0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tolerance = toleranceFrom(c.values);
        ASSERT_EQ(tolerance.has_value(), c.valid);
        if (tolerance) {
            EXPECT_EQ(tolerance->penetrationSlop, c.values[4]);
        }
    }
}

TEST(WindowContactTolerance, RejectsANegativeInfiniteOrUndefinedValueInAnyField) {
    // Each of the seven fields in turn gets −1, −∞, +∞ or NaN while the other six keep their
    // standard values. One bad field is enough for make to return nothing.
    for (std::size_t field = 0; field < standardValues.size(); ++field) {
        for (double bad : {-1.0, -inf, inf, notANumber}) {
            SCOPED_TRACE(testing::Message() << "field " << field << " = " << bad);
            auto values = standardValues;
            values[field] = bad;
            EXPECT_EQ(toleranceFrom(values), std::nullopt);
        }
    }
}

TEST(WindowSupportLossReason, DecodesFromItsExactStringsOnly) {
    // Every reason must round-trip through toString and back. Decoding is case-sensitive, so
    // "Discontinuity" is refused.
    for (auto reason : allWindowSupportLossReasons) {
        EXPECT_EQ(windowSupportLossReasonFromString(toString(reason)), reason) << toString(reason);
    }
    EXPECT_EQ(windowSupportLossReasonFromString("discontinuity"), WindowSupportLossReason::discontinuity);
    EXPECT_EQ(windowSupportLossReasonFromString("Discontinuity"), std::nullopt);
    EXPECT_EQ(toString(WindowSupportLossReason::geometryNoLongerSupports), "geometryNoLongerSupports");

    for (auto reason : allWindowEnvironmentalContactExclusionReasons) {
        EXPECT_EQ(windowEnvironmentalContactExclusionReasonFromString(toString(reason)), reason);
    }
    EXPECT_EQ(windowEnvironmentalContactExclusionReasonFromString("HeldByMagnet"), std::nullopt);
}

TEST(ResolvedWindowContact, KindDecodesFromItsExactStringsOnly) {
    EXPECT_EQ(resolvedWindowContactKindFromString("push"), ResolvedWindowContact::Kind::push);
    EXPECT_EQ(resolvedWindowContactKindFromString("support"), ResolvedWindowContact::Kind::support);
    EXPECT_EQ(toString(ResolvedWindowContact::Kind::push), "push");
    // Only the exact spelling decodes. An empty string, extra characters, different case or a
    // leading space all give nullopt.
    for (const char* other : {"", "pushx", "Push", " push"}) {
        EXPECT_EQ(resolvedWindowContactKindFromString(other), std::nullopt) << '"' << other << '"';
    }
}

TEST(WindowContactResolution, ValuesCompareByCaseAndPayload) {
    using Availability = WindowEnvironmentalContactAvailability;
    using Exclusion = WindowEnvironmentalContactExclusionReason;
    // An unavailable availability compares by its exclusion reason, and it never equals available.
    EXPECT_NE(Availability::unavailable(Exclusion::hidden), Availability::unavailable(Exclusion::userDragging));
    EXPECT_NE(Availability::unavailable(Exclusion::hidden), Availability::available());
    EXPECT_EQ(Availability::unavailable(Exclusion::hidden), Availability::unavailable(Exclusion::hidden));

    // Keys that differ only in the session are different keys.
    const WindowSupportKey inS{sessionS, ExternalWindowID{7}, WindowEdgeKind::top};
    const WindowSupportKey inT{sessionT, ExternalWindowID{7}, WindowEdgeKind::top};
    // Three inserts with one repeat leave two entries, so the session takes part in both equality
    // and hashing.
    EXPECT_EQ((std::unordered_set<WindowSupportKey>{inS, inT, inS}.size()), 2u);
    // 0.0 and −0.0 compare equal, so their hashes must also match for unordered containers to stay
    // consistent.
    EXPECT_EQ(std::hash<WindowSupportAnchor>{}({0.0}), std::hash<WindowSupportAnchor>{}({-0.0}));
    EXPECT_EQ(supportOn(7, 0.0, 250), supportOn(7, -0.0, 250));

    // none is the zero vector, no transition, no release and an empty contact list.
    EXPECT_EQ(WindowContactResolution::none,
              (WindowContactResolution{DesktopVector::zero, WindowSupportTransition::none(), std::nullopt, {}}));
    EXPECT_NE(WindowSupportTransition::lost(WindowSupportLossReason::discontinuity),
              WindowSupportTransition::lost(WindowSupportLossReason::windowDisappeared));
    // The same support state under acquired and under maintained are different values, and a
    // one-point change of anchor also makes them differ.
    EXPECT_NE(WindowSupportTransition::acquired(supportOn(7, 20, 250)),
              WindowSupportTransition::maintained(supportOn(7, 20, 250)));
    EXPECT_NE(WindowSupportTransition::maintained(supportOn(7, 20, 250)),
              WindowSupportTransition::maintained(supportOn(7, 21, 250)));
}
