#include "RareduzudeView.h"
#include "RareduzudeViewMaker.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets {

PixelArtRareduzudeRenderer::PixelArtRareduzudeRenderer(const TinyKaijuArt& art)
    : TinyKaijuPinningPixelArtRenderer({std::string(TinyKaijuIdentity::rareduzudeSpeciesID),
                                        RareduzudeTuning::scootFrameCount, &RareduzudeActions::table()},
                                       std::make_unique<PlaceholderRareduzudeRenderer>(), art) {}

const std::vector<std::string>& RareduzudeView::requiredStems() {
    static const std::vector<std::string> stems{"rareduzude-idle", "rareduzude-idle-blink", "rareduzude-grabbed",
                                                "rareduzude-flying", "rareduzude-landing"};
    return stems;
}

std::unique_ptr<TinyKaijuRenderer> RareduzudeView::chooseRenderer(const TinyKaijuArt& art) {
    if (art.hasImages(requiredStems())) return std::make_unique<PixelArtRareduzudeRenderer>(art);
    return std::make_unique<PlaceholderRareduzudeRenderer>();
}

RareduzudeView::RareduzudeView() : RareduzudeView(chooseRenderer(), GlimmetAmbientBlink(blinkTuning)) {}

RareduzudeView::RareduzudeView(std::unique_ptr<TinyKaijuRenderer> renderer, GlimmetAmbientBlink blink,
                               const TinyKaijuArt& art)
    : TinyKaijuView(std::move(renderer), menuActions(RareduzudeActions::manualRoster), std::move(blink),
                    Resizing::never, art, {{GlimmetWorldObjectKind::computerMouse, "Place Plush Mouse\u2026"}}) {}

std::unique_ptr<GlimmetContentView> makeRareduzudeView() { return std::make_unique<RareduzudeView>(); }

}  // namespace glimmets
