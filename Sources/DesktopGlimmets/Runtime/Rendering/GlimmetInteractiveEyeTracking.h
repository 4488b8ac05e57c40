#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Motion/GlimmetInteractiveEyeGaze.h"

#include <optional>

class QWidget;

namespace glimmets {

// A content view whose eyes follow the pointer. Found on a content view with dynamic_cast.
class GlimmetInteractiveEyeTracking {
public:
    virtual ~GlimmetInteractiveEyeTracking() = default;
    // Whether the view's renderer has the gaze variants to draw.
    virtual bool supportsInteractiveEyeKit() const = 0;
    // The gaze to draw; called every frame, so a view redraws only when it changes.
    virtual void applyInteractiveEyeGaze(GlimmetInteractiveEyeGaze gaze) = 0;
};

// What the eye tracking reads of the creature's host.
struct GlimmetInteractiveEyeHost {
    DesktopRect panelFrame;  // desktop space, y up
    bool isPanelVisible = false;
    bool isInteractionPresentationSuppressed = false;
    bool isPhotoPaused = false;
    bool isUserDragging = false;
    bool isHeldByAnotherCreature = false;
};

namespace GlimmetInteractiveEyeTrackingStep {

inline constexpr double activationRadius = 140;
inline constexpr double deadzone = 10;
// The eyes' point in the panel, as fractions of its width and height from its lower-left corner.
inline constexpr double originWidthFraction = 0.53;
inline constexpr double originHeightFraction = 0.7;

// Toward the pointer while the creature is shown and left alone, straight ahead otherwise.
GlimmetInteractiveEyeGaze gaze(const GlimmetInteractiveEyeHost& host, bool supportsInteractiveEyeKit,
                               std::optional<DesktopPoint> pointerScreenPoint);

// The per-frame step for one creature: a content view that tracks the pointer gets its gaze; any
// other view is left alone.
void update(QWidget* contentView, const GlimmetInteractiveEyeHost& host,
            std::optional<DesktopPoint> pointerScreenPoint);

}  // namespace GlimmetInteractiveEyeTrackingStep

}  // namespace glimmets
