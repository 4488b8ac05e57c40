/*
 * Checks how the admission policy answers requests to create runtime resources. Its answer depends
 * on the ledger snapshot's counts, per-kind caps and degraded thresholds, subsystem occupancies,
 * the request's trigger and its eligibility. Helpers build an enabled context around the VFX
 * overlay kind, and a request that defaults to an eligible optional ambient trigger. Further tests
 * pin the outcome helpers and the counters' log line.
 */
#include "Runtime/GlimmetRuntimeAdmissionPolicy.h"

#include <gtest/gtest.h>

using namespace glimmets;
using Kind = GlimmetRuntimeResourceKind;
using Trigger = GlimmetRuntimeAdmissionTrigger;
using Outcome = GlimmetRuntimeAdmissionOutcome;

namespace {

// Both fields of the ledger count are set to live, and a missing cap or threshold leaves the kind
// without one.
GlimmetRuntimeAdmissionContext overlayContext(std::int64_t live, std::optional<std::int64_t> cap = 2,
                                              std::optional<std::int64_t> threshold = 1) {
    GlimmetRuntimeAdmissionContext context;
    context.isPolicyEnabled = true;
    context.ledgerSnapshot.counts[position(Kind::vfxOverlayPanel)] = {live, live};
    if (cap) context.admissionCaps[Kind::vfxOverlayPanel] = *cap;
    if (threshold) context.admissionDegradedThresholds[Kind::vfxOverlayPanel] = *threshold;
    return context;
}

GlimmetRuntimeAdmissionRequest request(Kind kind, Trigger trigger = Trigger::optionalAmbient, bool eligible = true) {
    return {kind, trigger, eligible};
}

}  // namespace

TEST(GlimmetRuntimeAdmissionPolicy, AdmissionCapTable) {
    struct Case {
        std::int64_t live;
        std::optional<std::int64_t> cap;
        std::optional<std::int64_t> threshold;
        Outcome expected;
    };
    // With cap 2 and threshold 1, live 0 admits, live 1 at the threshold admits degraded, and 2 or
    // more is denied.
    const Case cases[] = {
        {0, 2, 1, Outcome::admit},
        {1, 2, 1, Outcome::admitDegraded},
        {2, 2, 1, Outcome::denyForNow},
        {3, 2, 1, Outcome::denyForNow},
        {5, std::nullopt, 1, Outcome::admit},  // the threshold is read only under a cap
        {1, 2, 2, Outcome::admit},
        {2, 2, 2, Outcome::denyForNow},         // deny comes before degrade
        {2, 2, 5, Outcome::denyForNow},
    };
    const GlimmetRuntimeAdmissionPolicy policy;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "live=" << c.live);
        EXPECT_EQ(policy.evaluate(request(Kind::vfxOverlayPanel), overlayContext(c.live, c.cap, c.threshold)),
                  c.expected);
    }
}

TEST(GlimmetRuntimeAdmissionPolicy, TriggersAndEligibility) {
    const GlimmetRuntimeAdmissionPolicy policy;
    auto full = overlayContext(10);
    // These triggers are admitted even when ineligible and with 10 live against a cap of 2.
    for (auto trigger : {Trigger::cleanup, Trigger::userDirectManipulation, Trigger::userTriggeredLocalAction}) {
        EXPECT_EQ(policy.evaluate(request(Kind::vfxOverlayPanel, trigger, false), full), Outcome::admit);
    }
    // Completing an active interaction gets no such exemption and is denied at the cap.
    EXPECT_EQ(policy.evaluate(request(Kind::vfxOverlayPanel, Trigger::activeInteractionCompletion), full),
              Outcome::denyForNow);
    // Eligibility is tested before the kind: even a never-constrained kind waits.
    EXPECT_EQ(policy.evaluate(request(Kind::displayClock, Trigger::optionalAmbient, false), full),
              Outcome::deferUntilNextEligibleOpportunity);
    // An ordinary panel has no cap in this context and is admitted.
    EXPECT_EQ(policy.evaluate(request(Kind::ordinaryPanel), full), Outcome::admit);

    // With the policy off, even an ineligible request over the cap is admitted.
    full.isPolicyEnabled = false;
    EXPECT_EQ(policy.evaluate(request(Kind::vfxOverlayPanel, Trigger::optionalAmbient, false), full), Outcome::admit);
}

TEST(GlimmetRuntimeAdmissionPolicy, SubsystemCapUsesFirstOccupancyOfTheKind) {
    const GlimmetRuntimeAdmissionPolicy policy;
    GlimmetRuntimeAdmissionContext context;
    context.isPolicyEnabled = true;
    context.ledgerSnapshot.counts[position(Kind::microSceneSession)] = {0, 0};  // the ledger's count is not read
    EXPECT_EQ(policy.evaluate(request(Kind::microSceneSession), context), Outcome::admit);

    // A subsystem at its hard cap, 1 of 1, defers rather than denies.
    context.subsystemOccupancies = {{Kind::microSceneSession, 1, 1, GlimmetRuntimeBudgetAuthority::subsystemHardCap}};
    EXPECT_EQ(policy.evaluate(request(Kind::microSceneSession), context), Outcome::deferUntilNextEligibleOpportunity);

    // Only the first occupancy for the kind counts: 4 with no cap admits, even though the second
    // entry is at 9 of 1.
    context.subsystemOccupancies = {{Kind::microSceneSession, 4, std::nullopt, GlimmetRuntimeBudgetAuthority::subsystemHardCap},
                                    {Kind::microSceneSession, 9, 1, GlimmetRuntimeBudgetAuthority::subsystemHardCap}};
    EXPECT_EQ(policy.evaluate(request(Kind::microSceneSession), context), Outcome::admit);

    // Under the architectural-invariant authority, 0 of 1 is admitted.
    context.subsystemOccupancies = {{Kind::companionStage, 0, 1, GlimmetRuntimeBudgetAuthority::architecturalInvariant}};
    EXPECT_EQ(policy.evaluate(request(Kind::companionStage), context), Outcome::admit);
}

TEST(GlimmetRuntimeAdmissionOutcome, PresentationFlags) {
    // Both admitting outcomes allow VFX, and only the degraded one changes the presentation.
    EXPECT_TRUE(permitsVFXActivation(Outcome::admit));
    EXPECT_TRUE(permitsVFXActivation(Outcome::admitDegraded));
    EXPECT_FALSE(permitsVFXActivation(Outcome::deferUntilNextEligibleOpportunity));
    EXPECT_FALSE(permitsVFXActivation(Outcome::denyForNow));
    EXPECT_TRUE(usesDegradedPresentation(Outcome::admitDegraded));
    EXPECT_FALSE(usesDegradedPresentation(Outcome::admit));
}

TEST(GlimmetRuntimeAdmissionCounters, LogLine) {
    // Zero counters are left out, so an all-zero set gives an empty line. The fields print in
    // order as adm, deg, def and deny, separated by spaces.
    EXPECT_EQ((GlimmetRuntimeAdmissionCounters{0, 0, 0, 0}).logLine(), "");
    EXPECT_EQ((GlimmetRuntimeAdmissionCounters{0, 1, 0, 4}).logLine(), "deg=1 deny=4");
    EXPECT_EQ((GlimmetRuntimeAdmissionCounters{3, 0, 2, 0}).logLine(), "adm=3 def=2");
}
