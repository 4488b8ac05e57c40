#pragma once

#include "Characters/Guitarist/GuitaristStringLightPreference.h"

#include <string_view>

namespace glimmets {

class GlimmetSettings;

// The Guitarist's two settings, kept as their raw values among the user's settings. A write posts the
// settings' change notice.
namespace GuitaristSettings {

inline constexpr std::string_view stringLightPreferenceKey = "settings.guitarist.stringLightPreference";
inline constexpr std::string_view choreographyModeKey = "settings.guitarist.choreographyMode";

GuitaristStringLightPreference stringLightPreference(const GlimmetSettings& settings);  // anything else: full
void setStringLightPreference(GlimmetSettings& settings, GuitaristStringLightPreference value);
// Written when the user picks a level; nothing reads it back.
void setChoreographyMode(GlimmetSettings& settings, GuitaristChoreographyMode value);

}  // namespace GuitaristSettings

}  // namespace glimmets
