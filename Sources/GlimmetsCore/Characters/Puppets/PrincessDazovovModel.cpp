/*
 * Builds PrincessDazovov's gag once: five 0.08 s beats, then the last of six frames held 2.8 s,
 * about 3.2 s.
 */
#include "PrincessDazovovModel.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets {

const BottomEdgePuppetGag& PrincessDazovovGag::gag() {
    static const BottomEdgePuppetGag gag = BottomEdgePuppetGag::framed(
        PopsicleStickGlimmetsIdentity::princessDazovovSpeciesID, "princess-dazovov-click-reaction", 6,
        {{0, 0.08}, {1, 0.08}, {2, 0.08}, {3, 0.08}, {4, 0.08}, {5, 2.8}});
    return gag;
}

}  // namespace glimmets
