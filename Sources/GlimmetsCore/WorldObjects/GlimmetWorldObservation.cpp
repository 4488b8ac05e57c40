#include "WorldObjects/GlimmetWorldObservation.h"

namespace glimmets::GlimmetObservationAssignmentPolicy {

namespace {

bool isEligible(const GlimmetObservationCandidate& c, const GlimmetWorldObservationEvent& event) {
    if (!c.isAvailable || c.observerID.empty()) return false;
    if (!c.capability.categories.contains(event.category)) return false;
    if (c.capability.minimumImportance > event.importance) return false;
    if (!c.activeAssignmentImportance) return true;
    return c.capability.allowsHigherPriorityPreemption && *c.activeAssignmentImportance < event.importance;
}

double squaredDistance(DesktopPoint a, DesktopPoint b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

std::optional<GlimmetObservationAssignment> assign(const GlimmetWorldObservationEvent& event,
                                                   std::span<const GlimmetObservationCandidate> candidates) {
    if (!(event.lifetime > 0) || event.id.empty()) return std::nullopt;
    const GlimmetObservationCandidate* best = nullptr;
    double bestDistance = 0;
    for (const auto& candidate : candidates) {
        if (!isEligible(candidate, event)) continue;
        const double distance = event.worldPoint ? squaredDistance(candidate.position, *event.worldPoint) : 0;
        if (!best || distance < bestDistance ||
            (distance == bestDistance && candidate.observerID < best->observerID)) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    if (!best) return std::nullopt;
    return GlimmetObservationAssignment{event.id, best->observerID};
}

}  // namespace glimmets::GlimmetObservationAssignmentPolicy
