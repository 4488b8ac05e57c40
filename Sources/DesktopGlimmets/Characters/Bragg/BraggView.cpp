/*
 * Supplies the art names Bragg's pixel renderer draws and builds the view from a renderer, an
 * ambient blink and a size kept under Bragg's species id.
 */
#include "Characters/Bragg/BraggView.h"


namespace glimmets {

// The walk and boast frame counts come from BraggTuning, so the stems follow the tuning rather
// than a count fixed here.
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
      GlimmetOwnScaleResizable(BraggModel::speciesID, GlimmetResizeProfile::standard(), std::move(defaults)) {}

// Both sizes start from designSize and pass through the user's chosen size from
// GlimmetOwnScaleResizable.
DesktopSize BraggView::preferredSize() const { return userSized(designSize); }

DesktopSize BraggView::restorationSize() const { return userRestorationSize(designSize); }

}  // namespace glimmets
