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

BytewingView::BytewingView() : BytewingView(chooseRenderer(), GlimmetAmbientBlink(blinkTuning)) {}

BytewingView::BytewingView(std::unique_ptr<TinyKaijuRenderer> renderer, GlimmetAmbientBlink blink,
                           const TinyKaijuArt& art)
    : TinyKaijuMemberView(std::move(renderer), menuActions(BytewingActions::manualRoster), std::move(blink),
                          Resizing::afterEveryChange, art) {}

std::unique_ptr<GlimmetContentView> makeBytewingView() { return std::make_unique<BytewingView>(); }

}  // namespace glimmets
