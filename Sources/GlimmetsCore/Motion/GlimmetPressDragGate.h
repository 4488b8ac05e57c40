#pragma once

#include <optional>

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// Decides when a press has travelled far enough from where it began to count as a drag.
struct GlimmetPressDragGate {
    static constexpr double threshold = 4;

    struct Phase {
        enum class Kind { began, waiting, dragging };
        Kind kind = Kind::waiting;
        DesktopPoint anchor;  // meaningful for `began` only

        static Phase began(DesktopPoint anchor) { return Phase{Kind::began, anchor}; }
        static Phase waiting() { return Phase{Kind::waiting, {}}; }
        static Phase dragging() { return Phase{Kind::dragging, {}}; }

        bool operator==(const Phase& other) const {
            return kind == other.kind && (kind != Kind::began || anchor == other.anchor);
        }
    };

    std::optional<DesktopPoint> anchor;
    bool dragStarted = false;

    void recordPress(DesktopPoint point);
    // Distance is always measured from the press point; exactly `threshold` starts the drag.
    Phase update(DesktopPoint point);
    // True when the press ended as a click (no drag began).
    bool end();

    bool operator==(const GlimmetPressDragGate&) const = default;
};

}  // namespace glimmets
