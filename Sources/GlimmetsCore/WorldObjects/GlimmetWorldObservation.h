#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Foundation/RawValueHash.h"

#include <compare>
#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>

namespace glimmets {

// Which observers may care about a world event. Any text is a category; three are named.
struct GlimmetObservationCategory {
    std::string rawValue;

    static const GlimmetObservationCategory space;
    static const GlimmetObservationCategory atmospheric;
    static const GlimmetObservationCategory unusual;

    auto operator<=>(const GlimmetObservationCategory&) const = default;
};

inline const GlimmetObservationCategory GlimmetObservationCategory::space{"space"};
inline const GlimmetObservationCategory GlimmetObservationCategory::atmospheric{"atmospheric"};
inline const GlimmetObservationCategory GlimmetObservationCategory::unusual{"unusual"};

// What happened; the source of the event decides the words.
struct GlimmetObservationKind {
    std::string rawValue;

    auto operator<=>(const GlimmetObservationKind&) const = default;
};

// A world event that a creature may notice and watch. Its values are fixed at construction, where
// they are brought into range.
class GlimmetWorldObservationEvent {
public:
    // Importance is clamped to 0 … 100; a lifetime that is negative or not finite becomes 0.
    GlimmetWorldObservationEvent(std::string id, GlimmetObservationKind kind, GlimmetObservationCategory category,
                                 std::optional<std::string> sourceInstanceID, std::optional<DesktopPoint> worldPoint,
                                 int importance, double lifetime);

    // Unique; an empty id is never assigned.
    const std::string& id() const { return id_; }
    const GlimmetObservationKind& kind() const { return kind_; }
    const GlimmetObservationCategory& category() const { return category_; }
    // The creature or thing that caused it, if any.
    const std::optional<std::string>& sourceInstanceID() const { return sourceInstanceID_; }
    // Where it happened, if it has a place.
    const std::optional<DesktopPoint>& worldPoint() const { return worldPoint_; }
    // Higher wins.
    int importance() const { return importance_; }
    // Seconds the event stays observable.
    double lifetime() const { return lifetime_; }

    bool operator==(const GlimmetWorldObservationEvent&) const = default;

private:
    std::string id_;
    GlimmetObservationKind kind_;
    GlimmetObservationCategory category_;
    std::optional<std::string> sourceInstanceID_;
    std::optional<DesktopPoint> worldPoint_;
    int importance_;
    double lifetime_;
};

// What an observer watches.
class GlimmetObservationCapability {
public:
    GlimmetObservationCapability() = default;
    // The minimum importance is clamped to 0 … 100.
    GlimmetObservationCapability(std::set<GlimmetObservationCategory> categories, int minimumImportance,
                                 bool allowsHigherPriorityPreemption);

    const std::set<GlimmetObservationCategory>& categories() const { return categories_; }
    int minimumImportance() const { return minimumImportance_; }
    // Whether a more important event may take the observer away from its current one.
    bool allowsHigherPriorityPreemption() const { return allowsHigherPriorityPreemption_; }

    // The event is of one of the categories and at least as important as the minimum.
    bool accepts(const GlimmetWorldObservationEvent& event) const;

    bool operator==(const GlimmetObservationCapability&) const = default;

private:
    std::set<GlimmetObservationCategory> categories_;
    int minimumImportance_ = 0;
    bool allowsHigherPriorityPreemption_ = false;
};

// One creature that could take an event.
class GlimmetObservationCandidate {
public:
    // A present active importance is clamped to 0 … 100.
    GlimmetObservationCandidate(std::string observerID, DesktopPoint position, GlimmetObservationCapability capability,
                                bool isAvailable, std::optional<int> activeAssignmentImportance);

    const std::string& observerID() const { return observerID_; }
    DesktopPoint position() const { return position_; }
    const GlimmetObservationCapability& capability() const { return capability_; }
    bool isAvailable() const { return isAvailable_; }
    // The importance of the event the observer is busy with; none while idle.
    const std::optional<int>& activeAssignmentImportance() const { return activeAssignmentImportance_; }

    bool operator==(const GlimmetObservationCandidate&) const = default;

private:
    std::string observerID_;
    DesktopPoint position_;
    GlimmetObservationCapability capability_;
    bool isAvailable_;
    std::optional<int> activeAssignmentImportance_;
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

template <>
struct std::hash<glimmets::GlimmetObservationCategory> : glimmets::RawValueHash {};

template <>
struct std::hash<glimmets::GlimmetObservationKind> : glimmets::RawValueHash {};
