/*
 * Copies the controller's panel frame, visibility and interaction flags into a
 * GlimmetInteractiveEyeHost and passes it with the pointer to the eye-tracking step.
 */
#include "GlimmetWindowController.h"

#include "GlimmetPanel.h"
#include "Runtime/Rendering/GlimmetInteractiveEyeTracking.h"

namespace glimmets {

// An empty pointerScreenPoint is passed through unchanged.
void GlimmetWindowController::updateInteractiveEyeTracking(std::optional<DesktopPoint> pointerScreenPoint) {
    GlimmetInteractiveEyeHost host;
    host.panelFrame = panelFrame();
    host.isPanelVisible = isPanelVisible();
    host.isInteractionPresentationSuppressed = isInteractionPresentationSuppressed_;
    host.isPhotoPaused = photoMode_.isPaused();
    host.isUserDragging = isUserDragging_;
    host.isHeldByAnotherCreature = isHeldByAnotherCreature();
    GlimmetInteractiveEyeTrackingStep::update(contentView(), host, pointerScreenPoint);
}

}  // namespace glimmets
