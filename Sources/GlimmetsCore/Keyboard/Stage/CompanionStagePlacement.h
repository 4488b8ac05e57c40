#pragma once

#include "CompanionStageDescriptor.h"

#include "Foundation/DesktopGeometry.h"
#include "Keyboard/KeyboardLayout.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace glimmets {

// Three coordinate systems meet here: key units (origin top-left of the board, y down), stage-local
// points (origin bottom-left of the stage panel, y up) and desktop points (y up).

// The keyboard stage's named spots, as fractions of the stage size from its top-left corner (y down).
namespace KeyboardDuckStageNormalizedAnchors {

inline constexpr KeyboardPoint keyboardCenter{0.5, 0.5};
inline constexpr KeyboardPoint frontPerformerReady{0.5, 0.58};
inline constexpr KeyboardPoint rearTyping{0.5, 0.86};
inline constexpr KeyboardPoint safeDismountLeft{0.06, 0.88};
inline constexpr KeyboardPoint safeDismountRight{0.94, 0.88};

struct Entry {
    std::string_view id;  // the anchor id's raw value
    KeyboardPoint normalizedTopLeft;
};

// The five anchors in the order above.
inline constexpr std::array<Entry, 5> all{{
    {"keyboardCenter", keyboardCenter},
    {"frontPerformerReady", frontPerformerReady},
    {"rearTyping", rearTyping},
    {"safeDismountLeft", safeDismountLeft},
    {"safeDismountRight", safeDismountRight},
}};

}  // namespace KeyboardDuckStageNormalizedAnchors

// How big the keyboard stage is and where things are on it.
namespace KeyboardDuckStageMetrics {

inline constexpr double duckHeightInKeyUnits = 3;

// 56 points at a character scale of 1.5 or more, 80/3 below.
constexpr double keyUnitPoints(double characterScale) { return characterScale >= 1.5 ? 56.0 : 80.0 / 3.0; }

DesktopSize stageSize(double characterScale, const KeyboardLayout& layout);
// A key-unit rectangle in stage-local points, for a stage of `stageSize` showing `layout`.
DesktopRect stageLocalRect(const KeyboardRect& keyUnits, DesktopSize stageSize, const KeyboardLayout& layout);
// A key-unit point in stage-local points.
DesktopPoint stageLocalPoint(KeyboardPoint keyUnits, DesktopSize stageSize, const KeyboardLayout& layout);
// A point given as fractions of the stage from its top-left corner, in stage-local points.
DesktopPoint stageLocalPoint(KeyboardPoint normalizedTopLeft, DesktopSize stageSize);
std::unordered_map<CompanionStageAnchorID, DesktopPoint> namedAnchors(DesktopSize stageSize);
// The stage's bounds and anchors; its content-safe bounds enclose every key, none for a board without keys.
CompanionStageDescriptor descriptor(const CompanionStageID& id, double characterScale, const KeyboardLayout& layout);
// The bottom centre of a frame, where the duck's feet are.
DesktopPoint duckContactPoint(const DesktopRect& frame);
// The stage-local point the duck stands on: `rearTyping` behind the keyboard, `frontPerformerReady` in front.
DesktopPoint attachmentAnchor(CompanionStageAttachmentMode mode, DesktopSize stageSize);

}  // namespace KeyboardDuckStageMetrics

struct CompanionStagePlacementInput {
    DesktopRect duckFrame;     // the duck panel's frame
    DesktopRect visibleFrame;  // the usable frame of its screen
    double characterScale = 1;
    CompanionStageAttachmentMode attachmentMode = CompanionStageAttachmentMode::front;
    KeyboardLayout layout;

    bool operator==(const CompanionStagePlacementInput&) const = default;
};

struct CompanionStagePlacement {
    DesktopRect stageFrame;
    DesktopPoint duckTargetOrigin;  // where the duck panel's origin goes
    bool usedEdgeFallback = false;

    bool operator==(const CompanionStagePlacement&) const = default;
};

// Puts the stage's attachment anchor under the duck's feet; when that leaves the visible frame, the stage
// is clamped into it and the duck is sent to the anchor instead.
namespace CompanionStagePlacementSolver {

CompanionStagePlacement solve(const CompanionStagePlacementInput& input);
// `origin` moved so that a rectangle of `size` lies inside `bounds`, or against its left and bottom edges
// when it is larger; unchanged for empty bounds.
DesktopPoint clampOrigin(DesktopPoint origin, DesktopSize size, const DesktopRect& bounds);

}  // namespace CompanionStagePlacementSolver

}  // namespace glimmets
