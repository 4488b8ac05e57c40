/*
 * Builds Captain Crayon's power-burst gag once: six stems, five 0.08 s beats, then the last frame
 * held 2.8 s, about 3.2 s in all.
 */
#include "CaptainCrayonModel.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets {

const BottomEdgePuppetGag& CaptainCrayonGag::gag() {
    static const BottomEdgePuppetGag gag = BottomEdgePuppetGag::framed(
        PopsicleStickGlimmetsIdentity::captainCrayonSpeciesID, "captain-crayon-power-burst", 6,
        {{0, 0.08}, {1, 0.08}, {2, 0.08}, {3, 0.08}, {4, 0.08}, {5, 2.8}});
    return gag;
}

}  // namespace glimmets
