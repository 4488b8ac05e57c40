/*
 * Builds Rex Tape's gag once as a frameless pose lasting 2.8 s; its stem is always empty.
 */
#include "RexTapeModel.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets {

const BottomEdgePuppetGag& RexTapeGag::gag() {
    static const BottomEdgePuppetGag gag =
        BottomEdgePuppetGag::timedPose(PopsicleStickGlimmetsIdentity::rexTapeSpeciesID, 2.8);
    return gag;
}

}  // namespace glimmets
