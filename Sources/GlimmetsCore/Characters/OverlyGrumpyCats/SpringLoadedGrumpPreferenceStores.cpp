/*
 * Builds a species switch's preference key and reads its stored boolean with a fallback.
 */
#include "SpringLoadedGrumpPreferenceStores.h"

namespace glimmets::SpringLoadedGrumpPreferenceKey {

std::string key(std::string_view speciesID, std::string_view suffix) {
    std::string result;
    // Nine covers "glimmet." and the middle dot, so the appends need no reallocation.
    result.reserve(9 + speciesID.size() + suffix.size());
    result.append("glimmet.").append(speciesID).append(".").append(suffix);
    return result;
}

bool read(const PreferencesSuite& defaults, std::string_view key, bool absent) {
    const auto value = defaults.object(key);
    // A stored value that boolValue cannot give reads as false, not as the fallback.
    return value ? value->boolValue().value_or(false) : absent;
}

}  // namespace glimmets::SpringLoadedGrumpPreferenceKey
