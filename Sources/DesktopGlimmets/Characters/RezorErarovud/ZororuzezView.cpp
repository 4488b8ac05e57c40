#include "ZororuzezView.h"

namespace glimmets {

PixelArtZororuzezRenderer::PixelArtZororuzezRenderer(PersonalityImages personalityImages, bool usesInjectedLoader)
    : PixelArtPersonalityPenguinRenderer(ZororuzezView::art(), std::make_unique<PlaceholderZororuzezRenderer>(),
                                         std::move(personalityImages), usesInjectedLoader) {}

const std::string& ZororuzezView::windowPeekStem(WindowPeekPose pose) {
    static const std::string top = "zororuzez-window-peek-top", bottom = "zororuzez-window-peek-bottom",
                             hang = "zororuzez-window-peek-bottom-one-flipper", side = "zororuzez-window-peek";
    switch (pose) {
    case WindowPeekPose::top: return top;
    case WindowPeekPose::bottom: return bottom;
    case WindowPeekPose::bottomHang: return hang;
    case WindowPeekPose::side: return side;
    }
    return side;
}

const PersonalityPenguinArt& ZororuzezView::art() {
    static const PersonalityPenguinArt zororuzez{
        .idle = "zororuzez-idle",
        .idleBlink = "zororuzez-idle-blink",
        .walk = "zororuzez-walk",
        .grabbed = "zororuzez-grabbed",
        .flying = "zororuzez-flying",
        .landing = "zororuzez-landing",
        .poses = &ZororuzezPersonalityPoses::poseTable(),
        .peekStem = [](WindowPeekPose pose, WindowPeekExpression) -> const std::string& { return windowPeekStem(pose); },
        .peekExpressions = false,
    };
    return zororuzez;
}

std::unique_ptr<PersonalityPenguinRenderer> ZororuzezView::chooseRenderer() {
    return PersonalityPenguinView::chooseRenderer(art(), std::make_unique<PixelArtZororuzezRenderer>(),
                                                  std::make_unique<PlaceholderZororuzezRenderer>());
}

ZororuzezView::ZororuzezView() : ZororuzezView(chooseRenderer()) {}

ZororuzezView::ZororuzezView(std::unique_ptr<PersonalityPenguinRenderer> renderer, GlimmetAmbientBlink blink)
    : PersonalityPenguinView(art(), std::move(renderer), std::move(blink)) {}

}  // namespace glimmets
