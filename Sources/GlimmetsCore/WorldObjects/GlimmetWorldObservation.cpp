/*
 * Brings events, capabilities and candidates into range at construction, then picks at most one
 * observer per event. assign filters candidates through isEligible, which checks availability,
 * categories, the importance threshold and preemption. It then keeps the nearest by squared
 * distance, with the smaller observer id breaking ties. The result holds copied ids only.
 */
#include "WorldObjects/GlimmetWorldObservation.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Puts all importances on one 0 to 100 scale: 150 becomes 100, and -3 becomes 0.
int clampedImportance(int importance) { return std::clamp(importance, 0, 100); }

}  // namespace

// A lifetime stored as 0 makes assign refuse the event for good.
GlimmetWorldObservationEvent::GlimmetWorldObservationEvent(std::string id, GlimmetObservationKind kind,
                                                           GlimmetObservationCategory category,
                                                           std::optional<std::string> sourceInstanceID,
                                                           std::optional<DesktopPoint> worldPoint, int importance,
                                                           double lifetime)
    : id_(std::move(id)),
      kind_(std::move(kind)),
      category_(std::move(category)),
      sourceInstanceID_(std::move(sourceInstanceID)),
      worldPoint_(worldPoint),
      importance_(clampedImportance(importance)),
      lifetime_(std::isfinite(lifetime) && lifetime > 0 ? lifetime : 0.0) {}

GlimmetObservationCapability::GlimmetObservationCapability(std::set<GlimmetObservationCategory> categories,
                                                           int minimumImportance, bool allowsHigherPriorityPreemption)
    : categories_(std::move(categories)),
      minimumImportance_(clampedImportance(minimumImportance)),
      allowsHigherPriorityPreemption_(allowsHigherPriorityPreemption) {}

// The minimum is inclusive, so a minimum of 40 accepts 40; an empty category set accepts nothing.
bool GlimmetObservationCapability::accepts(const GlimmetWorldObservationEvent& event) const {
    return categories_.contains(event.category()) && event.importance() >= minimumImportance_;
}

GlimmetObservationCandidate::GlimmetObservationCandidate(std::string observerID, DesktopPoint position,
                                                         GlimmetObservationCapability capability, bool isAvailable,
                                                         std::optional<int> activeAssignmentImportance)
    : observerID_(std::move(observerID)),
      position_(position),
      capability_(std::move(capability)),
      isAvailable_(isAvailable),
      activeAssignmentImportance_(activeAssignmentImportance
                                      ? std::optional<int>(clampedImportance(*activeAssignmentImportance))
                                      : std::nullopt) {}

namespace GlimmetObservationAssignmentPolicy {

namespace {

// A busy observer qualifies only with preemption and a strictly more important event: busy at 60,
// an event of 60 is refused and one of 61 is accepted.
bool isEligible(const GlimmetObservationCandidate& c, const GlimmetWorldObservationEvent& event) {
    if (!c.isAvailable() || c.observerID().empty()) return false;
    if (!c.capability().accepts(event)) return false;
    if (!c.activeAssignmentImportance()) return true;
    return c.capability().allowsHigherPriorityPreemption() && *c.activeAssignmentImportance() < event.importance();
}

// Orders candidates as the true distance would, without a square root.
double squaredDistance(DesktopPoint a, DesktopPoint b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace

std::optional<GlimmetObservationAssignment> assign(const GlimmetWorldObservationEvent& event,
                                                   std::span<const GlimmetObservationCandidate> candidates) {
    // The negated comparison refuses NaN as well as zero.
    if (!(event.lifetime() > 0) || event.id().empty()) return std::nullopt;
    const GlimmetObservationCandidate* best = nullptr;
    double bestDistance = 0;
    for (const auto& candidate : candidates) {
        if (!isEligible(candidate, event)) continue;
        // With no point every score is 0, so the smallest id wins by string order ("b10" before
        // "b9").
        const double distance = event.worldPoint() ? squaredDistance(candidate.position(), *event.worldPoint()) : 0;
        // A NaN distance is never smaller and never equal, so it never wins.
        if (!best || distance < bestDistance ||
            (distance == bestDistance && candidate.observerID() < best->observerID())) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    if (!best) return std::nullopt;
    return GlimmetObservationAssignment{event.id(), best->observerID()};
}

}  // namespace GlimmetObservationAssignmentPolicy

}  // namespace glimmets
