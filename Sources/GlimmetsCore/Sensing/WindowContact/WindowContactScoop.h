#pragma once

#include "Sensing/WindowContact/WindowContactBody.h"
#include "Sensing/WindowContact/WindowContactEdge.h"
#include "Sensing/WindowContact/WindowContactHoldStep.h"
#include "Sensing/WindowContact/WindowContactMode.h"
#include "Sensing/WindowContact/WindowContactTolerance.h"

#include <optional>
#include <vector>

namespace glimmets {

// One step of a held scoop: carried by a translation with the scoop kept, or released for a reason.
class WindowAttachmentStep : public WindowContactHoldStep<WindowAttachmentStep, WindowScoopState> {
public:
    explicit WindowAttachmentStep(const WindowContactHoldStep& step) : WindowContactHoldStep(step) {}

    // Present when carried.
    const std::optional<WindowScoopState>& scoop() const { return held(); }
};

// A body caught by a resizing edge that swept into it, carried along until the edge stops or turns back.
namespace WindowContactScoop {

// For an available body whose profile is scooped: the earliest edge that swept into it, with its direction
// of travel and the body's offset from it.
std::optional<WindowScoopState> acquire(const WindowContactBody& body, const std::vector<WindowContactEdge>& edges,
                                        const WindowContactTolerance& tolerance);

// Keeps the body at its offset from the held edge while the edge goes on in the same direction; lets go when
// the edge is missing, jumps, becomes ineligible, stops (0.5 pt or less) or turns back.
WindowAttachmentStep carry(const WindowContactBody& body, const WindowScoopState& scoop,
                           const WindowContactEdge& edge, const WindowContactTolerance& tolerance);

}  // namespace WindowContactScoop

}  // namespace glimmets
