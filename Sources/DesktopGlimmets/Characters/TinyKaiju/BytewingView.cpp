/*
 * Supplies bytewing's stems and view setup to the shared Tiny Kaiju templates, plus the maker used
 * at registration.
 */
#include "BytewingView.h"
#include "BytewingViewMaker.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets {

const TinyKaijuPixelArtRenderer::Stems& PixelArtBytewingRenderer::memberStems() {
    // Built once on the first call and then reused: the species id, the walk frame count and the
    // action table.
    static const Stems stems{std::string(TinyKaijuIdentity::bytewingSpeciesID), BytewingTuning::walkFrameCount,
                             &BytewingActions::table()};
    return stems;
}

TinyKaijuView::MemberSetup BytewingView::setup() {
    // Menu actions come from the manual roster, and the panel is refitted after every change.
    return {menuActions(BytewingActions::manualRoster), Resizing::afterEveryChange};
}

std::unique_ptr<GlimmetContentView> makeBytewingView() { return std::make_unique<BytewingView>(); }

}  // namespace glimmets
