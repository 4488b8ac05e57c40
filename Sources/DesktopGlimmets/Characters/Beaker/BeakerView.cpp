/*
 * Picks Beaker's renderer through chooseWalkerRenderer, with the pixel-art renderer and the
 * placeholder as its two choices, and builds the view from a given renderer or that choice.
 */
#include "Characters/Beaker/BeakerView.h"

namespace glimmets {

std::unique_ptr<BeakerRenderer> BeakerView::chooseRenderer(const WalkerArt& art) {
    return chooseWalkerRenderer<PixelArtBeakerRenderer, PlaceholderBeakerRenderer>(art);
}

BeakerView::BeakerView(std::unique_ptr<BeakerRenderer> renderer, GlimmetAmbientBlink blink)
    : WalkerViewOf(renderer ? std::move(renderer) : chooseRenderer(), viewStyle, std::move(blink)) {}

}  // namespace glimmets
