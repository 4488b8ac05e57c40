/*
 * Builds dotted preference keys from a prefix word and a suffix, and maps keys under a legacy
 * prefix to their canonical twins for the migration copy in GlimmetsPersistBridge. Each named
 * builder is key() applied to one of the header's four prefix words.
 */
#include "GlimmetsPersistPrefixes.h"

namespace glimmets {

std::string GlimmetsPersistPrefixes::key(std::string_view prefix, std::string_view suffix) {
    std::string result;
    // Exact size up front: the prefix, one dot and the suffix. An empty suffix still yields the
    // trailing dot, as in "macgrommles.".
    result.reserve(prefix.size() + 1 + suffix.size());
    result.append(prefix).push_back('.');
    result.append(suffix);
    return result;
}

bool GlimmetsPersistPrefixes::isUnderPrefix(std::string_view key, std::string_view prefix) {
    // The size test keeps the separator index in range; "tuckitgrommlesx.a" fails because the
    // character after the word is not a dot.
    return key.size() > prefix.size() && key.starts_with(prefix) && key[prefix.size()] == '.';
}

std::optional<std::string> GlimmetsPersistPrefixes::canonicalTwin(std::string_view key, std::string_view legacyPrefix,
                                                                  std::string_view canonicalPrefix) {
    if (!isUnderPrefix(key, legacyPrefix)) return std::nullopt;
    std::string twin(canonicalPrefix);
    // Only the word is swapped: "macgrommles.appearance.x" with canonical "desktopglimmets"
    // becomes "desktopglimmets.appearance.x".
    twin.append(key.substr(legacyPrefix.size()));  // the dot stays
    return twin;
}

std::string GlimmetsPersistPrefixes::macKey(std::string_view suffix) { return key(mac, suffix); }
std::string GlimmetsPersistPrefixes::legacyMacKey(std::string_view suffix) { return key(legacyMac, suffix); }
std::string GlimmetsPersistPrefixes::tuckitKey(std::string_view suffix) { return key(tuckit, suffix); }
std::string GlimmetsPersistPrefixes::legacyTuckitKey(std::string_view suffix) { return key(legacyTuckit, suffix); }

// Appearance keys nest one more level: species id "fox" gives "desktopglimmets.appearance.fox".
std::string GlimmetsPersistPrefixes::macAppearanceKey(std::string_view speciesId) {
    return macKey("appearance." + std::string(speciesId));
}

std::string GlimmetsPersistPrefixes::legacyMacAppearanceKey(std::string_view speciesId) {
    return legacyMacKey("appearance." + std::string(speciesId));
}

}  // namespace glimmets
