#include "ZozizaviroView.h"
#include "ZozizaviroViewMaker.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets {

PixelArtZozizaviroRenderer::PixelArtZozizaviroRenderer(const TinyKaijuArt& art)
    : TinyKaijuWalkLayoutRendererOf(std::make_unique<PlaceholderZozizaviroRenderer>(), art) {}

const TinyKaijuPixelArtRenderer::Stems& PixelArtZozizaviroRenderer::memberStems() {
    static const Stems stems{std::string(TinyKaijuIdentity::zozizaviroSpeciesID), ZozizaviroTuning::walkFrameCount,
                             &ZozizaviroActions::table()};
    return stems;
}

ZozizaviroView::ZozizaviroView() : ZozizaviroView(chooseRenderer(), GlimmetAmbientBlink(blinkTuning)) {}

ZozizaviroView::ZozizaviroView(std::unique_ptr<TinyKaijuRenderer> renderer, GlimmetAmbientBlink blink,
                               const TinyKaijuArt& art)
    : TinyKaijuMemberView(std::move(renderer), {}, std::move(blink), Resizing::afterEveryChange, art,
                          {{GlimmetWorldObjectKind::escKey, "Place Esc Key\u2026"},
                     {GlimmetWorldObjectKind::stapler, "Place Stapler\u2026"}}) {}

std::unique_ptr<GlimmetContentView> makeZozizaviroView() { return std::make_unique<ZozizaviroView>(); }

}  // namespace glimmets
