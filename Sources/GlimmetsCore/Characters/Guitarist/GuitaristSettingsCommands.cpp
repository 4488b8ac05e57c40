/*
 * Turns a menu item's represented string into a stored setting. storeExactRawValue parses it with
 * the given from-string function and calls the store callback only when parsing succeeds, so a
 * missing string or an unknown name leaves the settings untouched and answers false.
 */
#include "GuitaristSettingsCommands.h"

#include "Characters/Guitarist/GuitaristSettings.h"

#include <string_view>

namespace glimmets {

namespace {

// Stores the case whose raw value the item carries; anything else changes nothing.
template <class Case, class Store>
bool storeExactRawValue(const std::optional<std::string>& representedObject,
                        std::optional<Case> (*fromRawValue)(std::string_view), Store store) {
    if (!representedObject) return false;
    const std::optional<Case> value = fromRawValue(*representedObject);
    if (!value) return false;
    store(*value);
    return true;
}

}  // namespace

bool GuitaristSettingsCommands::setStringLight(GlimmetSettings& settings,
                                              const std::optional<std::string>& representedObject) {
    // The lambda captures settings by reference, and it runs only inside storeExactRawValue,
    // before this call returns.
    return storeExactRawValue(
        representedObject, &guitaristStringLightPreferenceFromString,
        [&](GuitaristStringLightPreference value) { GuitaristSettings::setStringLightPreference(settings, value); });
}

bool GuitaristSettingsCommands::setChoreographyMode(GlimmetSettings& settings,
                                                   const std::optional<std::string>& representedObject) {
    return storeExactRawValue(representedObject, &guitaristChoreographyModeFromString,
                              [&](GuitaristChoreographyMode value) { GuitaristSettings::setChoreographyMode(settings, value); });
}

}  // namespace glimmets
