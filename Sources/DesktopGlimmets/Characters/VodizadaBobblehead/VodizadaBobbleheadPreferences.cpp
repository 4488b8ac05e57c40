/*
 * Builds the preference keys for a species' switches and reads them under two defaults: unset
 * means on, or unset means off.
 */
#include "VodizadaBobbleheadPreferences.h"

namespace glimmets {

// For species id S and suffix "idle-surprise" the result is "glimmet.S.idle-surprise". Nothing is
// escaped, so a dot inside S stays in the key.
std::string VodizadaBobbleheadPreferenceKeys::key(std::string_view speciesID, std::string_view suffix) {
    std::string key = "glimmet.";
    key.append(speciesID).append(".").append(suffix);
    return key;
}

VodizadaBobbleheadPreferenceKeys VodizadaBobbleheadPreferenceKeys::make(std::string_view speciesID) {
    return {key(speciesID, ambientBobbleSuffix), key(speciesID, screenPointerBobbleSuffix),
            key(speciesID, clickTrackSuffix),    key(speciesID, reactToTypingSuffix),
            key(speciesID, reactToNearbyWindowsSuffix), key(speciesID, idleSurpriseSuffix)};
}

namespace VodizadaBobbleheadPreferences {

bool readOn(const PreferencesSuite& defaults, std::string_view key) {
    const auto value = defaults.object(key);
    // A missing entry reads as on. An entry whose value has no bool reading reads as off.
    return !value || value->boolValue().value_or(false);
}

bool readOff(const PreferencesSuite& defaults, std::string_view key) { return defaults.boolValue(key); }

}  // namespace VodizadaBobbleheadPreferences

namespace BobbleheadScreenPointerStore {

bool isEnabled(std::string_view speciesID, const PreferencesSuite& defaults) {
    return VodizadaBobbleheadPreferences::readOn(
        defaults, VodizadaBobbleheadPreferenceKeys::key(speciesID, VodizadaBobbleheadPreferenceKeys::screenPointerBobbleSuffix));
}

}  // namespace BobbleheadScreenPointerStore

}  // namespace glimmets
