/*
 * Gives the walk-layout renderer template Zozizaviro's stem set, and gives the view its menu setup
 * and view factory.
 */
#include "ZozizaviroView.h"
#include "ZozizaviroViewMaker.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets {

// Built on the first call and returned by reference, so every renderer shares this one object for
// the life of the program.
const TinyKaijuPixelArtRenderer::Stems& PixelArtZozizaviroRenderer::memberStems() {
    static const Stems stems{std::string(TinyKaijuIdentity::zozizaviroSpeciesID), ZozizaviroTuning::walkFrameCount,
                             &ZozizaviroActions::table()};
    return stems;
}

TinyKaijuView::MemberSetup ZozizaviroView::setup() {
    // The empty first list means no "Actions" entries; the two "Objects" entries place the props.
    return {{},
            Resizing::afterEveryChange,
            {{GlimmetWorldObjectKind::escKey, "Place Esc Key\u2026"},
             {GlimmetWorldObjectKind::stapler, "Place Stapler\u2026"}}};
}

std::unique_ptr<GlimmetContentView> makeZozizaviroView() { return std::make_unique<ZozizaviroView>(); }

}  // namespace glimmets
