/*
 * Builds Sir Ludwig's sword swing once: five 0.28 s beats, then the sixth frame held 1.2 s, 2.6 s
 * in all.
 */
#include "SirLudwigModel.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets {

const BottomEdgePuppetGag& SirLudwigGag::gag() {
    static const BottomEdgePuppetGag gag = BottomEdgePuppetGag::framed(
        PopsicleStickGlimmetsIdentity::sirLudwigSpeciesID, "sir-ludwig-sword-swing", 6,
        {{0, 0.28}, {1, 0.28}, {2, 0.28}, {3, 0.28}, {4, 0.28}, {5, 1.2}});
    return gag;
}

}  // namespace glimmets
