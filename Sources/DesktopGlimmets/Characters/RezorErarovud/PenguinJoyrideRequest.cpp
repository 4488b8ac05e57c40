/*
 * Handles a user's joyride request for the two penguin species. Each request finds a free model of
 * the species and chooses a playfield. Zeviriz is first put on the floor if needed. The model then
 * heads for the nearest side, and the ride is begun forced at once when the panel is already flush
 * with that side. The attach functions install the species' coordinator once and give the host a
 * companion that turns a reached screen edge into a BeginRide call.
 */
#include "PenguinJoyrideRequest.h"

#include "VuziSoapboxJoyrideInteractionCoordinator.h"
#include "ZevirizPlaneJoyrideInteractionCoordinator.h"
#include "Characters/RezorErarovud/VuziModel.h"
#include "Characters/RezorErarovud/ZevirizModel.h"
#include "Runtime/Windowing/GlimmetEdgeExitJoyrideCompanion.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <optional>

namespace glimmets::PenguinJoyrideRequest {

namespace {

namespace Exit = VuziSoapboxJoyrideEdgeExit;
constexpr DesktopSize designSize{104, 80};

template <class Model>
Model* freeModel(GlimmetWindowController& host) {
    // Null when the creature is held or dragged, or when its behaviour is not of this Model type.
    if (host.isHeldByAnotherCreature() || host.isUserDragging()) return nullptr;
    return dynamic_cast<Model*>(&host.behavior());
}

// Heads for the nearer side and asks at once when already there.
template <class Model>
void headForSide(GlimmetWindowController& host, Model& model, const DesktopRect& playfield,
                 const BeginRide& beginRide) {
    const DesktopRect frame = host.panelFrame();
    const Side side = Exit::nearestSide(frame.minX(), frame.width, playfield);
    model.beginForcedJoyrideApproach(side);
    host.syncViewFromBehavior();
    // The frame is read again after the view sync. With an empty beginRide the creature only heads
    // for the side.
    if (Exit::isFlushAgainstEdge(host.panelFrame(), side, playfield, flushEpsilon) && beginRide) {
        beginRide(host, side, true);
    }
}

template <class Coordinator>
void attachJoyride(GlimmetWindowController& host, BeginRide ride) {
    // installIn only fills an empty slot, so every attached host shares one coordinator.
    Coordinator::installIn(GlimmetRoster::shared());
    host.addCompanion(std::make_unique<GlimmetEdgeExitJoyrideCompanion>(
        [ride = std::move(ride)](GlimmetWindowController& h, GlimmetEdgeSide edge, bool force) {
            return ride(h, side(edge), force);
        }));
}

}  // namespace

// Every edge other than left maps to right.
Side side(GlimmetEdgeSide edge) { return edge == GlimmetEdgeSide::left ? Side::left : Side::right; }

bool canRequestVuziJoyride(GlimmetWindowController& host) {
    const VuziModel* model = freeModel<VuziModel>(host);
    return model && model->canBeginForcedJoyrideApproach();
}

bool canRequestZevirizJoyride(GlimmetWindowController& host) {
    const ZevirizModel* model = freeModel<ZevirizModel>(host);
    return model && model->canBeginForcedJoyrideApproach();
}

void requestVuziJoyride(GlimmetWindowController& host, const BeginRide& beginRide) {
    VuziModel* model = freeModel<VuziModel>(host);
    if (!model || !model->canBeginForcedJoyrideApproach() || !host.isPanelVisible()) return;
    const GlimmetScreenSource& screens = host.environment().screens;
    std::optional<GlimmetScreen> screen = screens.screenOfFrame(host.panelFrame());
    // A panel off every screen falls back to the main screen; with no screen at all nothing
    // happens.
    if (!screen) screen = screens.mainScreen();
    if (!screen) return;
    headForSide(host, *model, screen->visibleFrame, beginRide);
}

void requestZevirizJoyride(GlimmetWindowController& host, const BeginRide& beginRide) {
    ZevirizModel* model = freeModel<ZevirizModel>(host);
    if (!model || !model->canBeginForcedJoyrideApproach() || !host.isPanelVisible()) return;
    const DesktopRect frame = host.panelFrame();
    // Only the screen holding the panel's centre counts, with no fallback.
    const auto screen = host.environment().screens.screenWithFrameContaining({frame.midX(), frame.midY()});
    if (!screen) return;
    const DesktopRect& playfield = screen->visibleFrame;
    // With a floor at 0, a frame whose minY is 3 is moved down to 0, while one at 1 is left as it
    // is.
    if (model->isAirborne() || frame.minY() > playfield.minY() + 1) {
        host.applyFrame({frame.minX(), playfield.minY()}, designSize);
    }
    headForSide(host, *model, playfield, beginRide);
}

BeginRide vuziRosterRide() {
    // Each call looks up the shared roster's coordinator afresh, so the ride is refused when none
    // is installed.
    return [](GlimmetWindowController& host, Side side, bool force) {
        return VuziSoapboxJoyrideInteractionCoordinator::tryBeginVuziSoapboxEdgeExitJoyride(GlimmetRoster::shared(),
                                                                                            host, side, force);
    };
}

BeginRide zevirizRosterRide() {
    return [](GlimmetWindowController& host, Side side, bool force) {
        return ZevirizPlaneJoyrideInteractionCoordinator::tryBeginZevirizPlaneEdgeExitJoyride(GlimmetRoster::shared(),
                                                                                             host, side, force);
    };
}

void attachVuziJoyride(GlimmetWindowController& host) {
    attachJoyride<VuziSoapboxJoyrideInteractionCoordinator>(host, vuziRosterRide());
}

void attachZevirizJoyride(GlimmetWindowController& host) {
    attachJoyride<ZevirizPlaneJoyrideInteractionCoordinator>(host, zevirizRosterRide());
}

}  // namespace glimmets::PenguinJoyrideRequest
