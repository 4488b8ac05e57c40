/*
 * Builds Rareduzude's pixel-art renderer, backed by a placeholder renderer, along with the view's
 * member setup and a factory that returns a new view.
 */
#include "RareduzudeView.h"
#include "RareduzudeViewMaker.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets {

// The base gets the species id, the scoot frame count as its walk frame count and the action
// table, and takes ownership of a fresh placeholder renderer.
PixelArtRareduzudeRenderer::PixelArtRareduzudeRenderer(const TinyKaijuArt& art)
    : TinyKaijuPinningPixelArtRenderer({std::string(TinyKaijuIdentity::rareduzudeSpeciesID),
                                        RareduzudeTuning::scootFrameCount, &RareduzudeActions::table()},
                                       std::make_unique<PlaceholderRareduzudeRenderer>(), art) {}

TinyKaijuView::MemberSetup RareduzudeView::setup() {
    // Menu actions come from the manual roster, and the view never resizes. One object entry
    // offers the plush mouse under the computer-mouse kind.
    return {menuActions(RareduzudeActions::manualRoster), Resizing::never,
            {{GlimmetWorldObjectKind::computerMouse, "Place Plush Mouse\u2026"}}};
}

std::unique_ptr<GlimmetContentView> makeRareduzudeView() { return std::make_unique<RareduzudeView>(); }

}  // namespace glimmets
