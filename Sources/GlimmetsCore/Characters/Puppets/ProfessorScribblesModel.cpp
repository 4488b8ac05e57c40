/*
 * Builds Professor Scribbles' gag once: frames 5 down to 1 at 0.08 s each, frame 0 held 2.8 s,
 * then 1 up to 5 again, 3.6 s in all.
 */
#include "ProfessorScribblesModel.h"

#include "Catalog/GlimmetPackIdentities.h"

namespace glimmets {

const BottomEdgePuppetGag& ProfessorScribblesGag::gag() {
    static const BottomEdgePuppetGag gag = BottomEdgePuppetGag::framed(
        PopsicleStickGlimmetsIdentity::professorScribblesSpeciesID, "professor-scribbles-bright-idea", 6,
        {{5, 0.08}, {4, 0.08}, {3, 0.08}, {2, 0.08}, {1, 0.08}, {0, 2.8},
         {1, 0.08}, {2, 0.08}, {3, 0.08}, {4, 0.08}, {5, 0.08}});
    return gag;
}

}  // namespace glimmets
