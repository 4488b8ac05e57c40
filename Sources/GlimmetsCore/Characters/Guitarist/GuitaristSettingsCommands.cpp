#include "GuitaristSettingsCommands.h"

#include "Characters/Guitarist/GuitaristStringLightPreference.h"
#include "Hosting/GlimmetSettings.h"

namespace glimmets {

bool GuitaristSettingsCommands::setStringLight(GlimmetSettings& settings,
                                              const std::optional<std::string>& representedObject) {
    if (!representedObject) return false;
    const auto preference = guitaristStringLightPreferenceFromString(*representedObject);
    if (!preference) return false;
    settings.setGuitaristStringLightPreference(*preference);
    return true;
}

bool GuitaristSettingsCommands::setChoreographyMode(GlimmetSettings& settings,
                                                   const std::optional<std::string>& representedObject) {
    if (!representedObject) return false;
    const auto mode = guitaristChoreographyModeFromString(*representedObject);
    if (!mode) return false;
    settings.setGuitaristChoreographyMode(*mode);
    return true;
}

}  // namespace glimmets
