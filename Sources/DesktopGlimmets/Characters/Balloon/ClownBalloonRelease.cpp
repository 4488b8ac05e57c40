/*
 * Puts the clown's released balloon on the shared creature stage. It reports whether a Balloon
 * creature is visible. If none is, it places one at the given origin and starts it rising.
 */
#include "Characters/Balloon/ClownBalloonRelease.h"

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetCreatureStage.h"

#include <string>

namespace glimmets {

// A null stage yields a null host.
std::shared_ptr<ClownBalloonReleaseHost> ClownBalloonRelease::over(std::shared_ptr<GlimmetCreatureStage> stage) {
    if (!stage) return nullptr;
    return std::make_shared<ClownBalloonRelease>(std::move(stage));
}

bool ClownBalloonRelease::isBalloonOccupyingDesktop() {
    const GlimmetCreatureStage::ControllerPointer balloon = stage_->controller(balloonSpeciesId);
    return balloon && balloon->isPanelVisible();
}

void ClownBalloonRelease::presentReleasedBalloon(DesktopPoint at) {
    // A panel that is already visible is left where it is.
    const GlimmetCreatureStage::ControllerPointer balloon = stage_->spawned(std::string(balloonSpeciesId));
    if (!balloon || balloon->isPanelVisible()) return;
    // Only a behaviour that is a GlimmetBalloonForm can be started rising; any other model is left
    // alone.
    auto* form = dynamic_cast<GlimmetBalloonForm*>(&balloon->behavior());
    if (!form) return;
    // The steps run in order: frame, start rising, sync the view, then show. The first visible
    // frame is therefore already placed, sized and drawn in its rising state. The size is the
    // creature's design size, or 104 × 80 without one.
    balloon->applyFrame(at, GlimmetCreatureStage::designSizeOf(*balloon, fallbackSize));
    form->startRising(releasedBalloonVelocity);
    balloon->syncViewFromBehavior();
    balloon->show();
}

}  // namespace glimmets
