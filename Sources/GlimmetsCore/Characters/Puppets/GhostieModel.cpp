/*
 * Builds Ghostie's boo gag once: five 0.06 s beats, then the sixth frame held 2.8 s, 3.1 s in all.
 */
#include "GhostieModel.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets {

const BottomEdgePuppetGag& GhostieGag::gag() {
    static const BottomEdgePuppetGag gag = BottomEdgePuppetGag::framed(
        PopsicleStickGlimmetsIdentity::ghostieSpeciesID, "ghostie-boo", 6,
        {{0, 0.06}, {1, 0.06}, {2, 0.06}, {3, 0.06}, {4, 0.06}, {5, 2.8}});
    return gag;
}

}  // namespace glimmets
