#pragma once

#include "Sensing/WindowContact/WindowContactBody.h"
#include "Sensing/WindowContact/WindowContactEdge.h"
#include "Sensing/WindowContact/WindowContactHoldStep.h"
#include "Sensing/WindowContact/WindowContactMode.h"
#include "Sensing/WindowContact/WindowContactTolerance.h"
#include "Sensing/WindowContact/WindowInteractionProfile.h"

#include <optional>

namespace glimmets {

// One step of a held cling: carried by a translation with the cling kept, or released for a reason.
class WindowClingStep : public WindowContactHoldStep<WindowClingStep, WindowClingState> {
public:
    explicit WindowClingStep(const WindowContactHoldStep& step) : WindowContactHoldStep(step) {}

    // Present when carried.
    const std::optional<WindowClingState>& cling() const { return held(); }
};

namespace WindowClingGrip {

// How far an edge may move in one step before a cling lets go: the grip strength plus the larger of the
// slop and the profile's release threshold.
double holdDistance(const WindowInteractionProfile& profile, double slop);

}  // namespace WindowClingGrip

// A body that holds on to an edge it touches and follows it.
namespace WindowContactCling {

// A cling for an available body whose profile clings, on an eligible, continuous edge within the trusted
// delta that touches the body (within the penetration slop). The edge need not be moving.
std::optional<WindowClingState> acquire(const WindowContactBody& body, const WindowContactEdge& edge,
                                        const WindowContactTolerance& tolerance);

// Follows the held edge by its full move, holds still while it barely moves (a gripless profile lets go
// then), and lets go when it is missing, jumps, becomes ineligible or moves beyond the grip.
WindowClingStep carry(const WindowContactBody& body, const WindowClingState& cling, const WindowContactEdge& edge,
                      const WindowContactTolerance& tolerance);

}  // namespace WindowContactCling

}  // namespace glimmets
