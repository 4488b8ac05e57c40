/*
 * Gives the window-attachment tests readable failure output and small builders for profiles,
 * contact keys, bodies and edges. The PrintTo overloads live in namespace glimmets so that gtest
 * finds them by argument-dependent lookup when an assertion on these types fails. The state
 * printers reuse the key printer, and the impulse printer reuses the printer for its velocity.
 * Each builder takes its value by copy, changes one field and returns the copy, so shared fixtures
 * stay as they were.
 */
#pragma once

#include "Sensing/WindowContact/WindowContactMode.h"
#include "Sensing/WindowContact/WindowContactReleaseReason.h"
#include "Sensing/WindowContact/WindowReleaseImpulse.h"
#include "WindowContactTestSupport.h"

#include <cstdint>
#include <optional>
#include <ostream>

namespace glimmets {

// Readable failures.
inline void PrintTo(WindowContactReleaseReason reason, std::ostream* os) { *os << toString(reason); }

// Only the first 8 characters of the session's UUID string are printed, which is enough to tell
// sessions apart in a failure message.
inline void PrintTo(const WindowContactKey& key, std::ostream* os) {
    *os << "window " << key.windowID.rawValue << " " << toString(key.edge) << " session "
        << key.sessionID.rawValue.uuidString().substr(0, 8);
}

inline void PrintTo(const WindowScoopState& s, std::ostream* os) {
    *os << "scoop{";
    PrintTo(s.key, os);
    *os << ", sign " << s.travelSign << ", inset " << s.inset << "}";
}

inline void PrintTo(const WindowClingState& s, std::ostream* os) {
    *os << "cling{";
    PrintTo(s.key, os);
    *os << ", anchor " << s.anchorAlongEdge << "}";
}

inline void PrintTo(const WindowReleaseImpulse& i, std::ostream* os) {
    *os << "impulse ";
    PrintTo(i.velocity, os);
    *os << " from " << toString(i.sourceEdge) << " for " << toString(i.reason);
}

}  // namespace glimmets

namespace glimmets::testsupport {

// Grip and threshold fill the first two tuning slots and scale and maxSpeed the last two, while
// the middle two stay zero. A cling test's gripped profile (6, 3) therefore holds 6 + max(slop, 3)
// points.
inline WindowInteractionProfile attachmentProfile(bool scooped, bool clings, double grip = 0, double threshold = 0,
                                                  bool inherits = false, double scale = 0, double maxSpeed = 0) {
    WindowInteractionProfile profile;
    profile.scoopedByResizeEdges = scooped;
    profile.clingsToWindowEdges = clings;
    profile.inheritsReleaseVelocity = inherits;
    profile.tuning = WindowInteractionTuning::make(grip, threshold, 0, 0, scale, maxSpeed).value();
    return profile;
}

// The contact key of an edge of `window` in `session`.
inline WindowContactKey keyOf(std::uint32_t window, WindowEdgeKind edge,
                              ExternalWindowObservationSessionID session = sessionS) {
    // The brace order is session, window, edge. Leaving out the session gives sessionS, the
    // session the edge builders use by default.
    return WindowContactKey{session, ExternalWindowID{window}, edge};
}

inline WindowContactBody unavailableBody(WindowContactBody body, WindowEnvironmentalContactExclusionReason reason) {
    body.availability = WindowEnvironmentalContactAvailability::unavailable(reason);
    return body;
}

inline WindowContactEdge withMoving(WindowContactEdge edge, bool moving) {
    edge.moving = moving;
    return edge;
}

inline WindowContactEdge withEligible(WindowContactEdge edge, bool eligible) {
    edge.eligible = eligible;
    return edge;
}

inline WindowContactEdge withDiscontinuous(WindowContactEdge edge, bool discontinuous) {
    edge.discontinuous = discontinuous;
    return edge;
}

}  // namespace glimmets::testsupport
