/*
 * Reads Biscuit's model into the pose the goat view draws, and places a hay bale beside Biscuit's
 * window when asked.
 */
#include "BiscuitView.h"

#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacing.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

namespace glimmets {

std::optional<SillyBillyPose> BiscuitView::readModel(const GlimmetBehavior& behavior) {
    auto* model = dynamic_cast<BiscuitModel*>(const_cast<GlimmetBehavior*>(&behavior));
    if (!model) return std::nullopt;
    // Reading changes the model: it is told whether its clip's start is held before its pose is
    // read, which is why the const is cast away.
    model->setClipStartHeld(clipStartHeld(model->clipStartAction()));
    // The beat frame is the snoot's frame while snooting and the bale phase while hopping.
    return SillyBillyPose{static_cast<int>(model->state()), model->facing(),   model->eyesClosed(),
                          model->faintFrame(),              model->walkFrame(), model->beatFrame()};
}

void BiscuitView::dropHayBale() {
    GlimmetWindowController* host = windowHost();
    GlimmetWorldObjectPlacing* placing = GlimmetRoster::shared().worldObjectCoordinator();
    // Nothing is placed without a window host or a world-object coordinator.
    if (!host || !placing) return;
    placing->host().endRemovalMode();
    placing->place(GlimmetWorldObjectKind::hayBale, *host, GlimmetWorldObjectOrigin::user, std::nullopt);
}

}  // namespace glimmets
