#pragma once

#include "Foundation/DesktopVector.h"
#include "Sensing/WindowContact/WindowContactBody.h"
#include "Sensing/WindowContact/WindowContactEdge.h"
#include "Sensing/WindowContact/WindowContactMode.h"
#include "Sensing/WindowContact/WindowContactReleaseReason.h"
#include "Sensing/WindowContact/WindowContactTolerance.h"

#include <optional>
#include <utility>
#include <vector>

namespace glimmets {

// One step of a held scoop: carried by a translation with the scoop kept, or released for a reason.
class WindowAttachmentStep {
public:
    enum class Kind { carried, released };

    static WindowAttachmentStep carried(const DesktopVector& translation, const WindowScoopState& scoop) {
        return WindowAttachmentStep(Kind::carried, translation, scoop, std::nullopt);
    }
    static WindowAttachmentStep released(WindowContactReleaseReason reason) {
        return WindowAttachmentStep(Kind::released, DesktopVector::zero, std::nullopt, reason);
    }

    Kind kind() const { return kind_; }
    // (0, 0) when released.
    const DesktopVector& translation() const { return translation_; }
    // Present when carried.
    const std::optional<WindowScoopState>& scoop() const { return scoop_; }
    // Present when released.
    std::optional<WindowContactReleaseReason> releaseReason() const { return reason_; }

    bool operator==(const WindowAttachmentStep&) const = default;

private:
    WindowAttachmentStep(Kind kind, const DesktopVector& translation, std::optional<WindowScoopState> scoop,
                         std::optional<WindowContactReleaseReason> reason)
        : kind_(kind), translation_(translation), scoop_(std::move(scoop)), reason_(reason) {}

    Kind kind_;
    DesktopVector translation_;
    std::optional<WindowScoopState> scoop_;
    std::optional<WindowContactReleaseReason> reason_;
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
