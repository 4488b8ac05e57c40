/*
 * Out-of-line members for ZororuzezView. One art record, built on first use, serves the renderer
 * choice, the pixel-art renderer and the constructors. The pixel-art renderer falls back to the
 * sunglasses placeholder.
 */
#include "ZororuzezView.h"

namespace glimmets {

PixelArtZororuzezRenderer::PixelArtZororuzezRenderer(PersonalityImages personalityImages, bool usesInjectedLoader)
    : PixelArtPersonalityPenguinRenderer(ZororuzezView::art(), std::make_unique<PlaceholderZororuzezRenderer>(),
                                         std::move(personalityImages), usesInjectedLoader) {}

const std::string& ZororuzezView::windowPeekStem(WindowPeekPose pose) {
    // Built once on first call. The pose alone selects the stem.
    static const FixedWindowPeekStems stems("zororuzez", "zororuzez-window-peek-bottom-one-flipper");
    return stems.stem(pose);
}

const PersonalityPenguinArt& ZororuzezView::art() {
    // The lambda ignores the expression, so each peek pose keeps one image whatever the expression
    // clock says.
    static const PersonalityPenguinArt zororuzez = PersonalityPenguinArt::named(
        "zororuzez", ZororuzezPersonalityPoses::poseTable(),
        [](WindowPeekPose pose, WindowPeekExpression) -> const std::string& { return windowPeekStem(pose); }, false);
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
