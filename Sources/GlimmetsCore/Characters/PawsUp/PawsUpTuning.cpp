/*
 * Builds a species' tuning from the member defaults, and only the marmalade species id turns depth
 * walking on.
 */
#include "Characters/PawsUp/PawsUpTuning.h"

#include "Characters/PawsUp/PawsUpIdentity.h"

namespace glimmets {

PawsUpTuning PawsUpTuning::catalogue(std::string_view speciesId) {
    PawsUpTuning tuning;
    tuning.depthWalkEnabled = speciesId == PawsUpIdentity::marmaladeSpeciesID;
    return tuning;
}

}  // namespace glimmets
