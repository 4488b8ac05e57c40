#include "RareduzudeView.h"
#include "RareduzudeViewMaker.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets {

PixelArtRareduzudeRenderer::PixelArtRareduzudeRenderer(const TinyKaijuArt& art)
    : TinyKaijuPinningPixelArtRenderer({std::string(TinyKaijuIdentity::rareduzudeSpeciesID),
                                        RareduzudeTuning::scootFrameCount, &RareduzudeActions::table()},
                                       std::make_unique<PlaceholderRareduzudeRenderer>(), art) {}

RareduzudeView::RareduzudeView() : RareduzudeView(chooseRenderer(), GlimmetAmbientBlink(blinkTuning)) {}

RareduzudeView::RareduzudeView(std::unique_ptr<TinyKaijuRenderer> renderer, GlimmetAmbientBlink blink,
                               const TinyKaijuArt& art)
    : TinyKaijuMemberView(std::move(renderer), menuActions(RareduzudeActions::manualRoster), std::move(blink),
                          Resizing::never, art, {{GlimmetWorldObjectKind::computerMouse, "Place Plush Mouse\u2026"}}) {}

std::unique_ptr<GlimmetContentView> makeRareduzudeView() { return std::make_unique<RareduzudeView>(); }

}  // namespace glimmets
