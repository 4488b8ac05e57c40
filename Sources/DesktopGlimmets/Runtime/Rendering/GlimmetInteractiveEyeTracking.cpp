/*
 * Decides each frame which way a creature's eyes look and hands that gaze to its content view.
 * gaze falls back to center unless every tracking condition holds, then measures the pointer
 * against a point inside the panel; update finds the tracking interface on the view by
 * dynamic_cast and applies the result.
 */
#include "GlimmetInteractiveEyeTracking.h"

#include <QWidget>

namespace glimmets {

GlimmetInteractiveEyeGaze GlimmetInteractiveEyeTrackingStep::gaze(const GlimmetInteractiveEyeHost& host,
                                                                  bool supportsInteractiveEyeKit,
                                                                  std::optional<DesktopPoint> pointerScreenPoint) {
    // Any failed condition, including an unknown pointer position, gives center.
    const bool tracks = supportsInteractiveEyeKit && host.isPanelVisible && !host.isInteractionPresentationSuppressed &&
                        !host.isPhotoPaused && !host.isUserDragging && !host.isHeldByAnotherCreature && pointerScreenPoint;
    if (!tracks) return GlimmetInteractiveEyeGaze::center;
    const DesktopRect frame = host.panelFrame.normalized();
    // Example: a panel at (100, 200) sized 200 × 100 gives the origin (206, 270).
    const DesktopPoint origin{frame.minX() + originWidthFraction * frame.width,
                              frame.minY() + originHeightFraction * frame.height};
    // Judged with the 140-point activation radius and 10-point deadzone.
    return classifyEyeGaze(*pointerScreenPoint, origin, activationRadius, deadzone);
}

void GlimmetInteractiveEyeTrackingStep::update(QWidget* contentView, const GlimmetInteractiveEyeHost& host,
                                               std::optional<DesktopPoint> pointerScreenPoint) {
    auto* tracking = dynamic_cast<GlimmetInteractiveEyeTracking*>(contentView);
    if (!tracking) return;
    tracking->applyInteractiveEyeGaze(gaze(host, tracking->supportsInteractiveEyeKit(), pointerScreenPoint));
}

}  // namespace glimmets
