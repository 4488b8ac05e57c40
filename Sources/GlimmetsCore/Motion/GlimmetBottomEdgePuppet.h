#pragma once

#include "Foundation/DesktopGeometry.h"

namespace glimmets {

// A stick puppet that lives half-hidden along the bottom edge of the screen; the puppets' host
// companion and the playfield step read it.
class GlimmetBottomEdgePuppet {
public:
    virtual ~GlimmetBottomEdgePuppet() = default;
    virtual bool isBottomEdgeHomed() const = 0;
    virtual bool isReturningToBottomEdge() const = 0;
    // How much of the character hangs below the visible frame.
    virtual double bottomEdgeHiddenHeightFraction() const = 0;
    virtual double bottomEdgeBobOffsetY() const = 0;
    virtual double bottomEdgeSwayOffsetX() const = 0;
    virtual double bottomEdgeBobAmplitude() const = 0;
    // The host has set the puppet down on the edge.
    virtual void arriveAtBottomEdge() = 0;
};

namespace GlimmetBottomEdgePuppetPresentation {

inline constexpr DesktopSize characterSize{112, 168};
inline constexpr double motionPadX = 4;
inline constexpr double motionPadY = 6;
inline constexpr DesktopSize paddedSize{characterSize.width + 2 * motionPadX, characterSize.height + 2 * motionPadY};

// The character inside the padded panel, moved by sway and bob (non-finite offsets count as 0);
// never narrower or lower than 1 point.
DesktopRect characterDrawRect(const DesktopRect& bounds, double swayOffsetX, double bobOffsetY);
// The hidden share of the character (bounded to [0.15, 0.65]) plus the bottom pad, at the
// panel's scale.
double dockHiddenHeight(double panelHeight, double hiddenFraction);
// The panel origin that hides that much below the visible frame.
double dockOriginY(double visibleMinY, double panelHeight, double hiddenFraction);

}  // namespace GlimmetBottomEdgePuppetPresentation

}  // namespace glimmets
