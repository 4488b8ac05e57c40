#include "RuriroView.h"

namespace glimmets {

PixelArtRuriroRenderer::PixelArtRuriroRenderer(PersonalityImages personalityImages, bool usesInjectedLoader)
    : PixelArtPersonalityPenguinRenderer(RuriroView::art(), std::make_unique<PlaceholderRuriroRenderer>(),
                                         std::move(personalityImages), usesInjectedLoader) {}

const std::string& RuriroView::windowPeekStem(WindowPeekPose pose) {
    static const std::string top = "ruriro-window-peek-top", bottom = "ruriro-window-peek-bottom",
                             side = "ruriro-window-peek";
    switch (pose) {
    case WindowPeekPose::top: return top;
    case WindowPeekPose::bottom:
    case WindowPeekPose::bottomHang: return bottom;  // one image for both
    case WindowPeekPose::side: return side;
    }
    return side;
}

const PersonalityPenguinArt& RuriroView::art() {
    static const PersonalityPenguinArt ruriro{
        .idle = "ruriro-idle",
        .idleBlink = "ruriro-idle-blink",
        .walk = "ruriro-walk",
        .grabbed = "ruriro-grabbed",
        .flying = "ruriro-flying",
        .landing = "ruriro-landing",
        .poses = &RuriroPersonalityPoses::poseTable(),
        .peekStem = [](WindowPeekPose pose, WindowPeekExpression) -> const std::string& { return windowPeekStem(pose); },
        .peekExpressions = false,
    };
    return ruriro;
}

std::unique_ptr<PersonalityPenguinRenderer> RuriroView::chooseRenderer() {
    return PersonalityPenguinView::chooseRenderer(art(), std::make_unique<PixelArtRuriroRenderer>(),
                                                  std::make_unique<PlaceholderRuriroRenderer>());
}

RuriroView::RuriroView() : RuriroView(chooseRenderer()) {}

RuriroView::RuriroView(std::unique_ptr<PersonalityPenguinRenderer> renderer, GlimmetAmbientBlink blink)
    : PersonalityPenguinView(art(), std::move(renderer), std::move(blink)) {}

}  // namespace glimmets
