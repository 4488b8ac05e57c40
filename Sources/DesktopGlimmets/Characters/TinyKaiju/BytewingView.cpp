#include "BytewingView.h"
#include "BytewingViewMaker.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets {

PixelArtBytewingRenderer::PixelArtBytewingRenderer(const TinyKaijuArt& art)
    : TinyKaijuWalkLayoutRendererOf(std::make_unique<PlaceholderBytewingRenderer>(), art) {}

const TinyKaijuPixelArtRenderer::Stems& PixelArtBytewingRenderer::memberStems() {
    static const Stems stems{std::string(TinyKaijuIdentity::bytewingSpeciesID), BytewingTuning::walkFrameCount,
                             &BytewingActions::table()};
    return stems;
}

const std::vector<std::string>& BytewingView::requiredStems() {
    static const std::vector<std::string> stems{"bytewing-idle", "bytewing-grabbed", "bytewing-flying",
                                                "bytewing-landing"};
    return stems;
}

std::unique_ptr<TinyKaijuRenderer> BytewingView::chooseRenderer(const TinyKaijuArt& art) {
    if (art.hasImages(requiredStems())) return std::make_unique<PixelArtBytewingRenderer>(art);
    return std::make_unique<PlaceholderBytewingRenderer>();
}

BytewingView::BytewingView() : BytewingView(chooseRenderer(), GlimmetAmbientBlink(blinkTuning)) {}

BytewingView::BytewingView(std::unique_ptr<TinyKaijuRenderer> renderer, GlimmetAmbientBlink blink,
                           const TinyKaijuArt& art)
    : TinyKaijuView(std::move(renderer), menuActions(BytewingActions::manualRoster), std::move(blink),
                    Resizing::afterEveryChange, art) {}

std::unique_ptr<GlimmetContentView> makeBytewingView() { return std::make_unique<BytewingView>(); }

}  // namespace glimmets
