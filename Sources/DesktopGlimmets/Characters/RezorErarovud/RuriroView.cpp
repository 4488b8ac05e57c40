/*
 * Gives Ruriro's view its penguin art: a named table of poses and a single window-peek stem set,
 * each built once in function-local statics. The pixel-art renderer uses that art with a shape
 * fallback, and chooseRenderer picks pixel art or shapes through the shared penguin view.
 */
#include "RuriroView.h"

namespace glimmets {

PixelArtRuriroRenderer::PixelArtRuriroRenderer(PersonalityImages personalityImages, bool usesInjectedLoader)
    : PixelArtPersonalityPenguinRenderer(RuriroView::art(), std::make_unique<PlaceholderRuriroRenderer>(),
                                         std::move(personalityImages), usesInjectedLoader) {}

const std::string& RuriroView::windowPeekStem(WindowPeekPose pose) {
    // One stem set is built on first use and answers every pose.
    static const FixedWindowPeekStems stems("ruriro");  // one bottom image for both
    return stems.stem(pose);
}

const PersonalityPenguinArt& RuriroView::art() {
    // The art is built once on first call and reused by the renderer and every view.
    static const PersonalityPenguinArt ruriro = PersonalityPenguinArt::named(
        "ruriro", RuriroPersonalityPoses::poseTable(),
        [](WindowPeekPose pose, WindowPeekExpression) -> const std::string& { return windowPeekStem(pose); }, false);
    return ruriro;
}

std::unique_ptr<PersonalityPenguinRenderer> RuriroView::chooseRenderer() {
    // Both candidate renderers are built here; the shared chooser decides which one is returned.
    return PersonalityPenguinView::chooseRenderer(art(), std::make_unique<PixelArtRuriroRenderer>(),
                                                  std::make_unique<PlaceholderRuriroRenderer>());
}

RuriroView::RuriroView() : RuriroView(chooseRenderer()) {}

RuriroView::RuriroView(std::unique_ptr<PersonalityPenguinRenderer> renderer, GlimmetAmbientBlink blink)
    : PersonalityPenguinView(art(), std::move(renderer), std::move(blink)) {}

}  // namespace glimmets
