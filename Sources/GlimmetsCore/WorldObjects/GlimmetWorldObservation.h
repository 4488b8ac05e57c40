#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>
#include <set>
#include <span>
#include <string>

namespace glimmets {

enum class GlimmetObservationCategory { space, atmospheric, unusual };

// A world event that a creature may notice and watch.
struct GlimmetWorldObservationEvent {
    std::string id;
    std::string kind;  // free-form kind name
    GlimmetObservationCategory category = GlimmetObservationCategory::space;
    std::optional<std::string> sourceInstanceID;
    std::optional<DesktopPoint> worldPoint;
    int importance = 0;
    double lifetime = 0;  // seconds the event waits for an observer

    bool operator==(const GlimmetWorldObservationEvent&) const = default;
};

struct GlimmetObservationCapability {
    std::set<GlimmetObservationCategory> categories;
    int minimumImportance = 0;
    bool allowsHigherPriorityPreemption = false;

    bool operator==(const GlimmetObservationCapability&) const = default;
};

struct GlimmetObservationCandidate {
    std::string observerID;
    DesktopPoint position;
    GlimmetObservationCapability capability;
    bool isAvailable = false;
    std::optional<int> activeAssignmentImportance;

    bool operator==(const GlimmetObservationCandidate&) const = default;
};

struct GlimmetObservationAssignment {
    std::string eventID;
    std::string observerID;

    bool operator==(const GlimmetObservationAssignment&) const = default;
};

namespace GlimmetObservationAssignmentPolicy {

// The eligible candidate nearest to the event's point (ties: the smaller observer id), or without a
// point the smallest observer id. None for an event without id or lifetime, or with nobody eligible.
std::optional<GlimmetObservationAssignment> assign(const GlimmetWorldObservationEvent& event,
                                                   std::span<const GlimmetObservationCandidate> candidates);

}  // namespace GlimmetObservationAssignmentPolicy

}  // namespace glimmets
