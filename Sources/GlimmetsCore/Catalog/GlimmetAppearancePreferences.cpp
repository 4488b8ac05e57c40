/*
 * Stores each species' art variant under one key per species. Reads fall back to a legacy key when
 * the canonical key is absent, and every change writes both keys. Species outside
 * alternateAppearanceSpeciesIds always read as original and are never written. Variant names map
 * to and from their persisted strings through one table.
 */
#include "GlimmetAppearancePreferences.h"

#include "Foundation/Log.h"
#include "Foundation/RawValueTable.h"

#include <algorithm>

namespace glimmets {

namespace {

// These strings are what gets persisted, and reads compare against the alternate string.
constexpr RawValueTable<GlimmetArtVariant, 2> variantNames{{
    {GlimmetArtVariant::original, "original"},
    {GlimmetArtVariant::alternate, "alternate"},
}};

}  // namespace

std::string_view toString(GlimmetArtVariant variant) { return rawValueOf(variantNames, variant); }

std::optional<GlimmetArtVariant> glimmetArtVariantFromString(std::string_view rawValue) {
    return caseForRawValue(variantNames, rawValue);
}

namespace GlimmetAppearancePreferences {

namespace {

// Keys and the legacy copy-forward read, kept to the persisted-key rules of the whole application.
std::string appearanceKey(std::string_view speciesId) {
    // Example: species "owl" gives "desktopglimmets.appearance.owl".
    return std::string("desktopglimmets.appearance.") + std::string(speciesId);
}

std::string legacyAppearanceKey(std::string_view speciesId) {
    return std::string("macgrommles.appearance.") + std::string(speciesId);
}

// The canonical value when there is one; otherwise the legacy value, written unchanged under the
// canonical key (the legacy key stays).
std::optional<PreferenceValue> objectWithCopyForward(PreferencesSuite& suite, const std::string& canonicalKey,
                                                     const std::string& legacyKey) {
    // A canonical value of any type wins; variant then treats a non-string value as original.
    if (auto canonical = suite.object(canonicalKey)) return canonical;
    auto legacy = suite.object(legacyKey);
    if (!legacy) return std::nullopt;
    // A failed copy is only logged, and the legacy value is still returned.
    if (!suite.set(canonicalKey, *legacy)) {
        logLine("GlimmetAppearancePreferences", "could not copy " + legacyKey + " forward to " + canonicalKey);
    }
    return legacy;
}

}  // namespace

bool supportsAlternateAppearance(std::string_view speciesId) {
    return std::find(alternateAppearanceSpeciesIds.begin(), alternateAppearanceSpeciesIds.end(), speciesId) !=
           alternateAppearanceSpeciesIds.end();
}

GlimmetArtVariant variant(std::string_view speciesId, PreferencesSuite& defaults) {
    if (!supportsAlternateAppearance(speciesId)) return GlimmetArtVariant::original;
    const auto stored = objectWithCopyForward(defaults, appearanceKey(speciesId), legacyAppearanceKey(speciesId));
    const std::string* text = stored ? stored->string() : nullptr;
    // Only an exact match of the alternate name gives alternate; any other stored text, a
    // non-string value or no value reads as original.
    if (text && *text == toString(GlimmetArtVariant::alternate)) return GlimmetArtVariant::alternate;
    return GlimmetArtVariant::original;
}

bool setVariant(GlimmetArtVariant variant, std::string_view speciesId, PreferencesSuite& defaults) {
    // For an unsupported species nothing is stored, and that counts as success.
    if (!supportsAlternateAppearance(speciesId)) return true;
    const std::string rawValue(toString(variant));
    bool stored = true;
    for (const auto& key : {appearanceKey(speciesId), legacyAppearanceKey(speciesId)}) {
        // Each key is tried even when the other fails, and any failure makes the result false.
        if (!defaults.set(key, rawValue)) {
            logLine("GlimmetAppearancePreferences", "could not store " + key);
            stored = false;
        }
    }
    return stored;
}

}  // namespace GlimmetAppearancePreferences

}  // namespace glimmets
