/*
 * Brings Rirarez's ride companions, the rocket and the spring, out beside him. Both go through one
 * routine. It fetches the stage's temporary form by species id and checks that the behavior is the
 * right kind. A ride already shown is left where it is. Otherwise its presentation is restored and
 * it is presented at a point computed from his panel frame.
 */
#include "Characters/Booster/BoosterRideSummons.h"

#include "Characters/Booster/BoosterIdentity.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetCreatureStage.h"

#include <functional>
#include <string>

namespace glimmets::BoosterRideSummons {

namespace {

using ControllerPointer = GlimmetCreatureStage::ControllerPointer;

ControllerPointer summonRide(
    GlimmetCreatureStage& stage, const std::string& id, GlimmetWindowController& near, DesktopSize fallback,
    const std::function<bool(GlimmetBehavior&)>& isRide,
    const std::function<DesktopPoint(const DesktopRect& nearFrame, DesktopSize panelSize)>& place) {
    const ControllerPointer ride = stage.temporaryForm(id);
    // No form, or a form of another kind, yields null.
    if (!ride || !isRide(ride->behavior())) return nullptr;
    const DesktopSize size = GlimmetCreatureStage::designSizeOf(*ride, fallback);
    // A visible ride whose presentation is not suppressed is only resynced and shown, not moved.
    if (ride->isPanelVisible() && !ride->isInteractionPresentationSuppressed()) {
        // Already out: it stays where it is.
        ride->syncViewFromBehavior();
        ride->show();
        return ride;
    }
    GlimmetCreatureStage::restorePresentation(*ride);
    // The place callback receives the scaled panel size, so the spring can be set off by its
    // actual drawn width.
    GlimmetCreatureStage::presentTwice(*ride, place(near.panelFrame(), ride->scaledSize(size)), size);
    return ride;
}

}  // namespace

ControllerPointer ensureRocketVisible(GlimmetCreatureStage& stage, GlimmetWindowController& near) {
    return summonRide(
        stage, std::string(BoosterIdentity::rocketSpeciesID), near, rocketFallbackSize,
        [](GlimmetBehavior& behavior) { return dynamic_cast<GlimmetBoosterRocketForm*>(&behavior) != nullptr; },
        [](const DesktopRect& k, DesktopSize) { return DesktopPoint{k.maxX() + summonGap, k.minY()}; });
}

ControllerPointer ensureSpringVisible(GlimmetCreatureStage& stage, GlimmetWindowController& near) {
    return summonRide(
        stage, std::string(BoosterIdentity::springSpeciesID), near, springFallbackSize,
        [](GlimmetBehavior& behavior) {
            const auto* spring = dynamic_cast<GlimmetSpringLoadedForm*>(&behavior);
            return spring && spring->isBoosterSpring();
        },
        [](const DesktopRect& k, DesktopSize panel) {
            // The spring goes to his left: its right edge ends summonGap before his left edge,
            // with the same minY.
            return DesktopPoint{k.minX() - panel.width - summonGap, k.minY()};
        });
}

}  // namespace glimmets::BoosterRideSummons
