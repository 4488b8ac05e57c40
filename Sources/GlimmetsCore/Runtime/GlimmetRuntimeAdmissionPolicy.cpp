/*
 * Decides whether a runtime request may start, and tallies the outcomes. evaluate admits at once
 * when the policy is off or the trigger is user-driven or cleanup. Other triggers must first have
 * semantic eligibility; the kind's resource policy then routes them to a subsystem-occupancy
 * check, a ledger-based cap check, or a plain admit. GlimmetRuntimeAdmissionCounters::count
 * records each outcome and logLine reports them.
 */
#include "GlimmetRuntimeAdmissionPolicy.h"

#include "GlimmetRuntimeLineJoiner.h"

namespace glimmets {

void GlimmetRuntimeAdmissionCounters::count(GlimmetRuntimeAdmissionOutcome outcome) {
    switch (outcome) {
        case GlimmetRuntimeAdmissionOutcome::admit: ++admitted; break;
        case GlimmetRuntimeAdmissionOutcome::admitDegraded: ++degraded; break;
        case GlimmetRuntimeAdmissionOutcome::deferUntilNextEligibleOpportunity: ++deferred; break;
        case GlimmetRuntimeAdmissionOutcome::denyForNow: ++denied; break;
    }
}

std::string GlimmetRuntimeAdmissionCounters::logLine() const {
    GlimmetRuntimeLineJoiner joiner;
    // Zero counters are left out, so a line holds only outcomes that happened, e.g. just the adm=3
    // and deny=1 parts.
    auto part = [&](const char* key, std::int64_t value) {
        if (value > 0) joiner.add(key + std::to_string(value));
    };
    part("adm=", admitted);
    part("deg=", degraded);
    part("def=", deferred);
    part("deny=", denied);
    return joiner.line();
}

GlimmetRuntimeAdmissionOutcome GlimmetRuntimeAdmissionPolicy::evaluate(
    const GlimmetRuntimeAdmissionRequest& request, const GlimmetRuntimeAdmissionContext& context) const {
    using T = GlimmetRuntimeAdmissionTrigger;
    using O = GlimmetRuntimeAdmissionOutcome;
    // With the policy disabled nothing is deferred, not even ineligible requests.
    if (!context.isPolicyEnabled) return O::admit;
    switch (request.trigger) {
        case T::cleanup:
        case T::userDirectManipulation:
        case T::userTriggeredLocalAction:
            return O::admit;
        case T::activeInteractionCompletion:
        case T::optionalAmbient:
            break;
    }
    // Eligibility comes before the kind table: even never-constrained kinds wait for it.
    if (!request.semanticEligibilityConfirmed) return O::deferUntilNextEligibleOpportunity;
    switch (policy(request.kind)) {
        case GlimmetRuntimeResourcePolicy::subsystem:
            return evaluateSubsystemCap(request.kind, context);
        case GlimmetRuntimeResourcePolicy::admission:
            return evaluateAdmissionCap(request.kind, context);
        case GlimmetRuntimeResourcePolicy::observed:
        case GlimmetRuntimeResourcePolicy::structural:
            return O::admit;
    }
    // Reached only for a policy value outside the listed cases, which is admitted.
    return O::admit;
}

GlimmetRuntimeAdmissionOutcome GlimmetRuntimeAdmissionPolicy::evaluateSubsystemCap(
    GlimmetRuntimeResourceKind kind, const GlimmetRuntimeAdmissionContext& context) {
    for (const auto& occupancy : context.subsystemOccupancies) {
        if (occupancy.kind != kind) continue;
        // Only the first entry of the kind counts; the subsystem's own count, not the ledger's.
        if (!occupancy.hardCap || occupancy.current < *occupancy.hardCap) {
            return GlimmetRuntimeAdmissionOutcome::admit;
        }
        // A full subsystem defers the request rather than denying it.
        return GlimmetRuntimeAdmissionOutcome::deferUntilNextEligibleOpportunity;
    }
    // A kind that no subsystem reports is admitted.
    return GlimmetRuntimeAdmissionOutcome::admit;
}

GlimmetRuntimeAdmissionOutcome GlimmetRuntimeAdmissionPolicy::evaluateAdmissionCap(
    GlimmetRuntimeResourceKind kind, const GlimmetRuntimeAdmissionContext& context) {
    const auto cap = context.admissionCaps.find(kind);
    if (cap == context.admissionCaps.end()) return GlimmetRuntimeAdmissionOutcome::admit;
    const std::int64_t current = context.ledgerSnapshot.current(kind);
    // E.g. with cap 10 and degraded threshold 8: a ledger count of 7 admits, 8 or 9 admits
    // degraded, and 10 or more is denied. The cap is tested first, so a threshold at or above the
    // cap never applies.
    if (current >= cap->second) return GlimmetRuntimeAdmissionOutcome::denyForNow;
    const auto threshold = context.admissionDegradedThresholds.find(kind);
    if (threshold != context.admissionDegradedThresholds.end() && current >= threshold->second) {
        return GlimmetRuntimeAdmissionOutcome::admitDegraded;
    }
    return GlimmetRuntimeAdmissionOutcome::admit;
}

}  // namespace glimmets
