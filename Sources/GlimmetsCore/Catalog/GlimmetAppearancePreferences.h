#pragma once

#include "Foundation/PreferencesSuite.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// The two looks a species may come in.
enum class GlimmetArtVariant : std::uint8_t { original, alternate };

std::string_view toString(GlimmetArtVariant variant);
std::optional<GlimmetArtVariant> glimmetArtVariantFromString(std::string_view rawValue);

// Which species offer the alternate look, and the user's choice per species, kept in a preferences
// suite under "desktopglimmets.appearance.<id>" with the legacy twin "macgrommles.appearance.<id>".
namespace GlimmetAppearancePreferences {

inline constexpr std::array<std::string_view, 4> survivorZombieSpeciesIds = {"survivor-scout", "survivor-scrapper",
                                                                             "zombie-shambler", "zombie-rusher"};
// The survivors and zombies followed by "ghost".
inline constexpr std::array<std::string_view, 5> alternateAppearanceSpeciesIds = {
    survivorZombieSpeciesIds[0], survivorZombieSpeciesIds[1], survivorZombieSpeciesIds[2], survivorZombieSpeciesIds[3],
    "ghost"};

bool supportsAlternateAppearance(std::string_view speciesId);

// The stored choice. Species without an alternate look are always original (nothing is read). A value
// found only under the legacy key is copied forward to the canonical key. Only the exact text
// "alternate" reads as alternate.
GlimmetArtVariant variant(std::string_view speciesId, PreferencesSuite& defaults);

// Writes the choice under the canonical and then the legacy key; writes nothing for a species without
// an alternate look. Returns false (and logs) when the suite refused a write.
bool setVariant(GlimmetArtVariant variant, std::string_view speciesId, PreferencesSuite& defaults);

}  // namespace GlimmetAppearancePreferences

}  // namespace glimmets
