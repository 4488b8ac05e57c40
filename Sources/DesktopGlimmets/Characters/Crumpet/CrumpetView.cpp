#include "Characters/Crumpet/CrumpetView.h"

namespace glimmets {

WalkerArtStems PixelArtCrumpetRenderer::artStems() {
    return {.idle = "crumpet-idle",
            .idleBlink = "crumpet-idle-blink",
            .grabbed = "crumpet-grabbed",
            .flying = "crumpet-flying",
            .landing = "crumpet-landing",
            .nativeFacing = GlimmetArtNativeFacing::screenLeft};
}

std::unique_ptr<CrumpetRenderer> CrumpetView::chooseRenderer(const WalkerArt& art) {
    return chooseWalkerRenderer<PixelArtCrumpetRenderer, PlaceholderCrumpetRenderer>(art);
}

CrumpetView::CrumpetView(std::unique_ptr<CrumpetRenderer> renderer, GlimmetAmbientBlink blink)
    : WalkerViewOf(renderer ? std::move(renderer) : chooseRenderer(), viewStyle, std::move(blink)) {}

}  // namespace glimmets
