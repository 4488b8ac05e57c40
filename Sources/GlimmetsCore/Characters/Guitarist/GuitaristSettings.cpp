/*
 * Reads and writes the Guitarist's settings as text under their keys. The string light falls back
 * to full both when nothing is stored and when the stored text does not parse; each setter stores
 * its value's toString form.
 */
#include "Characters/Guitarist/GuitaristSettings.h"

#include "Hosting/GlimmetSettings.h"

#include <string>

namespace glimmets::GuitaristSettings {

GuitaristStringLightPreference stringLightPreference(const GlimmetSettings& settings) {
    const std::optional<std::string> text = settings.creatureText(stringLightPreferenceKey);
    return text ? guitaristStringLightPreferenceFromString(*text).value_or(GuitaristStringLightPreference::full)
                : GuitaristStringLightPreference::full;
}

void setStringLightPreference(GlimmetSettings& settings, GuitaristStringLightPreference value) {
    settings.setCreatureText(stringLightPreferenceKey, std::string(toString(value)));
}

void setChoreographyMode(GlimmetSettings& settings, GuitaristChoreographyMode value) {
    settings.setCreatureText(choreographyModeKey, std::string(toString(value)));
}

}  // namespace glimmets::GuitaristSettings
