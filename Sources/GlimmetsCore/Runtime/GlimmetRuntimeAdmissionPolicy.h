#pragma once

#include "GlimmetRuntimeResourceSnapshot.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

enum class GlimmetRuntimeAdmissionOutcome {
    admit,                              // start the work as designed
    admitDegraded,                      // start it in its reduced presentation
    deferUntilNextEligibleOpportunity,  // not now; ask again at the next natural opportunity
    denyForNow,                         // do not start it
};

constexpr bool permitsVFXActivation(GlimmetRuntimeAdmissionOutcome outcome) {
    return outcome == GlimmetRuntimeAdmissionOutcome::admit ||
           outcome == GlimmetRuntimeAdmissionOutcome::admitDegraded;
}
constexpr bool usesDegradedPresentation(GlimmetRuntimeAdmissionOutcome outcome) {
    return outcome == GlimmetRuntimeAdmissionOutcome::admitDegraded;
}

// Why the work is wanted. Only the last two are ever constrained.
enum class GlimmetRuntimeAdmissionTrigger {
    cleanup,
    userDirectManipulation,
    userTriggeredLocalAction,
    activeInteractionCompletion,
    optionalAmbient,
};

// Who set a cap; reported with the cap, never read by the decision.
enum class GlimmetRuntimeBudgetAuthority {
    architecturalInvariant,
    subsystemHardCap,
    softProfilingThreshold,
    developerStressThreshold,
};

// One subsystem's own live count and cap for a kind.
struct GlimmetRuntimeSubsystemOccupancy {
    GlimmetRuntimeResourceKind kind = GlimmetRuntimeResourceKind::ordinaryPanel;
    std::int64_t current = 0;
    std::optional<std::int64_t> hardCap;
    GlimmetRuntimeBudgetAuthority authority = GlimmetRuntimeBudgetAuthority::subsystemHardCap;

    bool operator==(const GlimmetRuntimeSubsystemOccupancy&) const = default;
};

struct GlimmetRuntimeAdmissionRequest {
    GlimmetRuntimeResourceKind kind = GlimmetRuntimeResourceKind::ordinaryPanel;
    GlimmetRuntimeAdmissionTrigger trigger = GlimmetRuntimeAdmissionTrigger::optionalAmbient;
    // The caller has confirmed that the work is still meaningful now.
    bool semanticEligibilityConfirmed = false;

    bool operator==(const GlimmetRuntimeAdmissionRequest&) const = default;
};

struct GlimmetRuntimeAdmissionContext {
    GlimmetRuntimeResourceSnapshot ledgerSnapshot;
    std::vector<GlimmetRuntimeSubsystemOccupancy> subsystemOccupancies;
    bool isPolicyEnabled = false;
    std::map<GlimmetRuntimeResourceKind, std::int64_t> admissionCaps;
    std::map<GlimmetRuntimeResourceKind, std::int64_t> admissionDegradedThresholds;

    bool operator==(const GlimmetRuntimeAdmissionContext&) const = default;
};

// Outcomes counted by the ledger since its last diagnostic snapshot.
struct GlimmetRuntimeAdmissionCounters {
    std::int64_t admitted = 0;
    std::int64_t degraded = 0;
    std::int64_t deferred = 0;
    std::int64_t denied = 0;

    void count(GlimmetRuntimeAdmissionOutcome outcome);
    // "adm=3 def=2": each counter above zero, in outcome order; empty when all are zero.
    std::string logLine() const;

    bool operator==(const GlimmetRuntimeAdmissionCounters&) const = default;
};

// The pure rule that answers a request for optional work. Stateless: all instances are equal.
struct GlimmetRuntimeAdmissionPolicy {
    GlimmetRuntimeAdmissionOutcome evaluate(const GlimmetRuntimeAdmissionRequest& request,
                                            const GlimmetRuntimeAdmissionContext& context) const;

    bool operator==(const GlimmetRuntimeAdmissionPolicy&) const = default;

private:
    static GlimmetRuntimeAdmissionOutcome evaluateSubsystemCap(GlimmetRuntimeResourceKind kind,
                                                               const GlimmetRuntimeAdmissionContext& context);
    static GlimmetRuntimeAdmissionOutcome evaluateAdmissionCap(GlimmetRuntimeResourceKind kind,
                                                               const GlimmetRuntimeAdmissionContext& context);
};

}  // namespace glimmets
