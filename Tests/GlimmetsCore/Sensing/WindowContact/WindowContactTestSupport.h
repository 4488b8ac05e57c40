/*
 * Shared fixtures for the window-contact tests. Gtest PrintTo overloads make a failed EXPECT_EQ on
 * contact types print readable fields instead of raw bytes. Small factories fill every constructor
 * argument with a resting, eligible, continuous default in session S. Tests vary only the
 * arguments they care about and compare against results built by the same factories.
 */
#pragma once

#include "../SensingTestSupport.h"
#include "Sensing/WindowContact/WindowContactBody.h"
#include "Sensing/WindowContact/WindowContactEdge.h"
#include "Sensing/WindowContact/WindowContactResolution.h"
#include "Sensing/WindowContact/WindowContactTolerance.h"
#include "Sensing/WindowContact/WindowSupportState.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

namespace glimmets {

// Readable failures.
inline void PrintTo(const DesktopVector& v, std::ostream* os) { *os << "(" << v.dx << ", " << v.dy << ")"; }

// Shows only the first eight characters of the session's UUID string, and the anchor as its
// horizontalOffsetFromWindowMinX.
inline void PrintTo(const WindowSupportState& s, std::ostream* os) {
    *os << "{window " << s.key.windowID.rawValue << " " << toString(s.key.edge) << " session "
        << s.key.sessionID.rawValue.uuidString().substr(0, 8) << ", anchor " << s.anchor.horizontalOffsetFromWindowMinX
        << ", edgeY " << s.edgeY << "}";
}

// Lost and none return inside the switch, so only acquired and maintained reach the state()
// dereference after it. Lost prints its loss reason instead.
inline void PrintTo(const WindowSupportTransition& t, std::ostream* os) {
    switch (t.kind()) {
    case WindowSupportTransition::Kind::acquired: *os << "acquired "; break;
    case WindowSupportTransition::Kind::maintained: *os << "maintained "; break;
    case WindowSupportTransition::Kind::lost: *os << "lost(" << toString(*t.lossReason()) << ")"; return;
    case WindowSupportTransition::Kind::none: *os << "none"; return;
    }
    PrintTo(*t.state(), os);
}

inline void PrintTo(const ResolvedWindowContact& c, std::ostream* os) {
    *os << toString(c.kind) << " window " << c.windowID.rawValue << " " << toString(c.edge) << " ";
    PrintTo(c.translation, os);
}

// Prints only whether an active support exists, not its value; for acquired and maintained results
// the transition has already printed the state.
inline void PrintTo(const WindowContactResolution& r, std::ostream* os) {
    *os << "translation ";
    PrintTo(r.translation, os);
    *os << ", ";
    PrintTo(r.supportTransition, os);
    *os << (r.activeSupport ? ", active" : ", no support") << ", contacts [";
    for (const auto& c : r.contacts) {
        PrintTo(c, os);
        *os << "; ";
    }
    *os << "]";
}

}  // namespace glimmets

namespace glimmets::testsupport {

// Two distinct session IDs. S is the default for every edge and support built here, and T is used
// where a test needs an edge or support from a different observation session.
inline const ExternalWindowObservationSessionID sessionS = sessionNumber(0x51);
inline const ExternalWindowObservationSessionID sessionT = sessionNumber(0x74);

// Sets only the three named flags on a default-constructed profile; every other trait and the
// tuning keep their defaults.
inline WindowInteractionProfile contactProfile(bool stands, bool rides, bool pushed) {
    WindowInteractionProfile profile;
    profile.standsOnWindowEdges = stands;
    profile.ridesMovingWindows = rides;
    profile.pushedByWindowEdges = pushed;
    return profile;
}

inline const WindowInteractionProfile standing = contactProfile(true, false, false);
inline const WindowInteractionProfile riding = contactProfile(true, true, false);
inline const WindowInteractionProfile ridingPushable = contactProfile(true, true, true);
inline const WindowInteractionProfile standingPushable = contactProfile(true, false, true);
// The only named profile that does not stand on edges; the support tests use it as a body that
// cannot be supported.
inline const WindowInteractionProfile pushable = contactProfile(false, false, true);

// Defaults to a standing body at rest, available for contact and named body, so
// contactBody(bounds) alone gives a body that can acquire support.
inline WindowContactBody contactBody(DesktopRect bounds, WindowInteractionProfile profile = standing,
                                     DesktopVector velocity = DesktopVector::zero,
                                     WindowEnvironmentalContactAvailability availability =
                                         WindowEnvironmentalContactAvailability::available(),
                                     std::string id = "body") {
    return WindowContactBody{std::move(id), bounds, velocity, false, availability, profile};
}

// An eligible, continuous, resting edge; horizontal edges span x, vertical edges span y.
inline WindowContactEdge contactEdge(WindowEdgeKind kind, std::uint32_t window, double coordinate, double from,
                                     double to, double delta = 0, int rank = 0,
                                     ExternalWindowObservationSessionID session = sessionS) {
    // Top and bottom edges run along x at height coordinate; left and right edges run along y at x
    // coordinate. For example, contactEdge(left, 99, 0, 0, 200) is the segment from (0, 0) to (0,
    // 200).
    const bool horizontal = kind == WindowEdgeKind::top || kind == WindowEdgeKind::bottom;
    const DesktopPoint start = horizontal ? DesktopPoint{from, coordinate} : DesktopPoint{coordinate, from};
    const DesktopPoint end = horizontal ? DesktopPoint{to, coordinate} : DesktopPoint{coordinate, to};
    // The argument after delta is delta != 0, so any non-zero delta also marks the edge as moving
    // without a separate parameter.
    return WindowContactEdge{ExternalWindowID{window}, session, kind, start, end, coordinate, delta,
                             delta != 0,               true,    false, rank};
}

inline WindowContactEdge topEdge(std::uint32_t window, double y, double fromX, double toX, double delta = 0,
                                 int rank = 0, ExternalWindowObservationSessionID session = sessionS) {
    return contactEdge(WindowEdgeKind::top, window, y, fromX, toX, delta, rank, session);
}

// The key always names a top edge, and anchor is stored as the body's horizontal offset from the
// window's minX.
inline WindowSupportState supportOn(std::uint32_t window, double anchor, double edgeY,
                                    ExternalWindowObservationSessionID session = sessionS) {
    return WindowSupportState{WindowSupportKey{session, ExternalWindowID{window}, WindowEdgeKind::top},
                              WindowSupportAnchor{anchor}, edgeY};
}

// A loss result: zero translation, no active support and no contacts, whatever the reason.
inline WindowContactResolution lostWith(WindowSupportLossReason reason) {
    return WindowContactResolution{DesktopVector::zero, WindowSupportTransition::lost(reason), std::nullopt, {}};
}

// Support contacts are always on a top edge, matching the key that supportOn builds.
inline ResolvedWindowContact supportContact(std::uint32_t window, DesktopVector translation) {
    return ResolvedWindowContact{ExternalWindowID{window}, WindowEdgeKind::top, ResolvedWindowContact::Kind::support,
                                 translation};
}

// Push contacts take any edge kind, unlike supportContact.
inline ResolvedWindowContact pushContact(std::uint32_t window, WindowEdgeKind edge, DesktopVector translation) {
    return ResolvedWindowContact{ExternalWindowID{window}, edge, ResolvedWindowContact::Kind::push, translation};
}

inline const WindowContactTolerance& standardTolerance = WindowContactTolerance::standard;

}  // namespace glimmets::testsupport
