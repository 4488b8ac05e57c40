// What a creature host tells the models that adopt its screen capabilities, at fixed points of the
// frame step.

#include "GlimmetPanel.h"
#include "GlimmetWindowController.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetScreenEdgeRules.h"
#include "Hosting/GlimmetSettings.h"
#include "Motion/GlimmetGroundRoaming.h"

namespace glimmets {

// Pull is judged from the body's centre against the visible frame of the screen holding that
// centre; when no screen holds the centre, nothing is reported to the model.
void GlimmetWindowController::reportScreenEdgePull(DesktopPoint origin, DesktopSize size) {
    auto* pulling = roles_.screenEdgePulling;
    if (!pulling) return;
    const DesktopPoint centre = DesktopRect::at(origin, size).centre();
    auto screen = screenContaining(centre);
    if (!screen) return;
    pulling->setPull(GlimmetScreenEdgeRules::pullTowardNearestEdge(centre, screen->visibleFrame));
}

// The origin comes from the panel's current frame while the size comes from the caller, so the
// context pairs the live position with the size the caller passes.
void GlimmetWindowController::syncRoamingContext(DesktopSize size) {
    auto* roamer = roles_.roamingContextReceiving;
    if (!roamer) return;
    const DesktopPoint origin = panel_->frame().origin();
    auto screen = screenContainingCentre(origin, size);
    if (!screen) return;
    roamer->updateRoamingContext({screen->visibleFrame, origin, size, environment_.settings().groundGravityEnabled()});
}

// Unlike the other reports, this one still reports when no screen holds the centre, passing the
// panel's own frame as the visible bounds.
void GlimmetWindowController::prepareWorldGeometry() {
    auto* observing = roles_.worldGeometryObserving;
    if (!observing) return;
    const DesktopRect frame = panel_->frame();
    auto screen = screenContaining(frame.centre());
    observing->noteWorldGeometry(frame, screen ? screen->visibleFrame : frame);
}

void GlimmetWindowController::reportScreenEdges(DesktopPoint origin, DesktopSize size) {
    auto* observing = roles_.screenEdgeObserving;
    if (!observing) return;
    auto screen = screenContainingCentre(origin, size);
    if (!screen) return;
    const GlimmetScreenEdgeContacts touching = GlimmetScreenEdgeRules::contacts(origin, size, screen->visibleFrame);
    observing->observeScreenEdges(touching.onLeft, touching.onRight, touching.onFloor, touching.onCeiling);
    // The view is synced after the contacts are observed, so it shows whatever the behaviour made
    // of them.
    syncViewFromBehavior();
}

}  // namespace glimmets
