#include "Characters/Bragg/BraggView.h"

#include "Hosting/GlimmetSettings.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"

namespace glimmets {

WalkerArtStems PixelArtBraggRenderer::artStems() {
    return {.idle = "bragg-idle",
            .idleBlink = "bragg-idle-blink",
            .grabbed = "bragg-grabbed",
            .flying = "bragg-flying",
            .landing = "bragg-landing",
            .walkPrefix = "bragg-walk",
            .walkFrameCount = BraggTuning::walkFrameCount,
            .posePrefix = "bragg-boast",
            .poseFrameCount = BraggTuning::boastFrameCount,
            .layout = WalkerArtStems::Layout::croppedOrPoseCanvas};
}

BraggView::BraggView(std::shared_ptr<PreferencesSuite> defaults, std::unique_ptr<BraggRenderer> renderer,
                     GlimmetAmbientBlink blink)
    : WalkerViewOf(givenOrChosen(std::move(renderer)), viewStyle, std::move(blink)),
      userScale_(BraggModel::speciesID, GlimmetResizeProfile::standard(),
                 defaults ? std::move(defaults) : GlimmetCreatureServices::standardPreferences()) {}

DesktopSize BraggView::preferredSize() const {
    return GlimmetCharacterPanel::displaySize(designSize, GlimmetSettings(userScale_.defaults()).pixelScale()) *
           userScale_.scale();
}

DesktopSize BraggView::restorationSize() const {
    return GlimmetViewRules::userResizableRestorationSize(designSize, userScale_.scale());
}

}  // namespace glimmets
