/*
 * Answers whether a species id belongs to the fixed set of mischief emitters.
 */
#include "World/GlimmetHarmlessMischiefCapability.h"

namespace glimmets::GlimmetHarmlessMischiefCapability {

const std::set<std::string, std::less<>>& emitterSpeciesIds() {
    static const std::set<std::string, std::less<>> ids{"grandson"};
    return ids;
}

// The transparent comparator lets a string_view be looked up without building a string.
bool canEmit(std::string_view speciesId) { return emitterSpeciesIds().contains(speciesId); }

}  // namespace glimmets::GlimmetHarmlessMischiefCapability
