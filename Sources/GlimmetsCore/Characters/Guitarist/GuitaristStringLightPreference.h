#pragma once

#include <optional>
#include <string_view>

namespace glimmets {

// How the Guitarist's strings light up, as the user chose it.
enum class GuitaristStringLightPreference { full, subtle, off };
// How much choreography the Guitarist performs, as the user chose it.
enum class GuitaristChoreographyMode { low, medium, high };

// Raw values equal the case names; exact matches only.
std::string_view toString(GuitaristStringLightPreference preference);
std::optional<GuitaristStringLightPreference> guitaristStringLightPreferenceFromString(std::string_view text);
std::string_view toString(GuitaristChoreographyMode mode);
std::optional<GuitaristChoreographyMode> guitaristChoreographyModeFromString(std::string_view text);

// Menu wording ("Full", "Low", ...) and how much of the string-light overlay shows (1, 0.35, 0).
std::string_view menuTitle(GuitaristStringLightPreference preference);
double overlayFraction(GuitaristStringLightPreference preference);
std::string_view menuTitle(GuitaristChoreographyMode mode);

}  // namespace glimmets
