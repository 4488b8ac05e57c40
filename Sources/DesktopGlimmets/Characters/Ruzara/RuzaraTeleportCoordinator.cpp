/*
 * Carries out Ruzara's teleport hops on the host's side. Each frame runPass visits window
 * controllers whose model is a Ruzara with an active teleport phase: a pointer jump or an
 * unavailable host cancels the hop; otherwise a pending request is consumed and passed to
 * RuzaraMicroTeleport::apply, which plans a sideways landing, constrains it to the screen and
 * moves and saves the panel. A failed relocation, or a model that refuses to complete it, also
 * cancels, and the view is synced after every outcome. Cancelling a hop started for cursor defense
 * also ends the pointer rivalry.
 */
#include "Characters/Ruzara/RuzaraTeleportCoordinator.h"

#include "Characters/Ruzara/RuzaraModel.h"
#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace RuzaraMicroTeleport {

bool isHostAvailable(const GlimmetWindowController& host) {
    const auto* model = dynamic_cast<const RuzaraModel*>(&host.behavior());
    if (!model) return false;
    return host.isPanelVisible() && !host.isPreviewSession() && !host.isPhotoPaused() && !host.isUserDragging() &&
           !host.isHeldByAnotherCreature() && model->state() != RuzaraState::grabbed &&
           model->state() != RuzaraState::flying;
}

std::optional<RuzaraTeleportRelocationResult> apply(GlimmetWindowController& host, const RuzaraTeleportRequest& request) {
    auto* model = dynamic_cast<RuzaraModel*>(&host.behavior());
    // Beyond the availability test, a Ruzara that is airborne or held by his model's own reckoning
    // is also refused.
    if (!model || !isHostAvailable(host) || model->isAirborne() || model->isHeld()) return std::nullopt;
    const GlimmetContentView* view = host.glimmetContentView();
    // Without a content view a fixed preferred size is used, then scaled like any other.
    const DesktopSize preferred = view ? view->preferredSize() : DesktopSize{104, 144};
    const DesktopSize size = host.scaledSize(preferred);
    const DesktopRect frame = host.panelFrame();
    const DesktopPoint origin = frame.origin();
    const std::optional<GlimmetScreen> screen = host.screenContaining(frame.centre());
    if (!screen) return std::nullopt;
    double distance = request.preferredDistance;
    // Reduced motion caps the distance: a request of 300 with a cap of 80 hops 80.
    if (model->isReducedMotionEnabled()) distance = std::min(distance, model->tuning().reducedMotion.teleportMaximumDistance);
    const RuzaraTeleportRelocationResult planned = RuzaraTeleportRelocationPlanner::resolve(
        {origin, size, screen->visibleFrame, request.horizontalDirection, distance});
    // Constraining can pull the planned point back, so the travel below is measured from the
    // constrained point.
    const DesktopPoint landed = host.constrain(planned.origin, size);
    const std::optional<GlimmetScreen> after =
        host.screenContaining({landed.x + size.width / 2, landed.y + size.height / 2});
    // A landing whose centre falls on another screen, or on none, returns the old origin, zero
    // travel and no move, and the panel is left alone.
    if (!after || after->frame != screen->frame) return RuzaraTeleportRelocationResult{origin, 0, false};
    const double travel = std::hypot(landed.x - origin.x, landed.y - origin.y);
    // Example: a travel of 0.4 counts as no move; the result still carries the landed point.
    const bool moved = travel > minimumTravel;
    if (moved) {
        // The dock-exit flag is cleared before the frame is applied, and the new position is saved
        // after.
        host.setDockExitOnDock(false);
        host.applyFrame(landed, preferred);
        host.persistPosition();
    }
    return RuzaraTeleportRelocationResult{landed, travel, moved};
}

}  // namespace RuzaraMicroTeleport

namespace RuzaraTeleportCoordinator {

namespace {

void cancel(RuzaraModel& model) {
    // The reason is read before cancelling, since the cancel ends the phase it comes from.
    const std::optional<RuzaraTeleportReason> reason = model.teleportPhase().reason();
    model.cancelTeleport();
    if (reason == RuzaraTeleportReason::cursorDefense) model.cancelPointerRivalry();
}

}  // namespace

void runPass(const GlimmetWorldFrameContext& context) {
    // Without a pointer frame this stays false, so hops carry on.
    const bool pointerJumped = context.pointerMicroPhysics && !context.pointerMicroPhysics->sample.isContinuous;
    for (const auto& participant : context.participants) {
        auto* host = dynamic_cast<GlimmetWindowController*>(participant.get());
        if (!host) continue;
        auto* model = host->behaviorAs<RuzaraModel>();
        if (!model || !model->teleportPhase().isActive()) continue;
        if (pointerJumped || !RuzaraMicroTeleport::isHostAvailable(*host)) {
            cancel(*model);
            host->syncViewFromBehavior();
            continue;
        }
        const std::optional<RuzaraTeleportRequest> request = model->consumeTeleportRequest();
        if (!request) continue;  // still vanishing or already reappearing
        const auto result = RuzaraMicroTeleport::apply(*host, *request);
        // A request that apply refused, or a relocation the model will not complete, cancels the
        // hop; a result with no move still counts if the model completes it.
        if (!result || !model->completeTeleportRelocation()) cancel(*model);
        host->syncViewFromBehavior();
    }
}

}  // namespace RuzaraTeleportCoordinator

}  // namespace glimmets
