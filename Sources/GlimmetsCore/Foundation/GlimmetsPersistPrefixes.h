#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Prefix words and key builders of every persisted preference. Builders append their argument
// unchanged: callers pass fixed suffixes or validated ids.
namespace GlimmetsPersistPrefixes {

inline constexpr std::string_view mac = "desktopglimmets";
inline constexpr std::string_view legacyMac = "macgrommles";
inline constexpr std::string_view tuckit = "tuckitglimmets";
inline constexpr std::string_view legacyTuckit = "tuckitgrommles";

inline constexpr std::string_view systemSnapshot = "tuckitglimmets.system.snapshot";
inline constexpr std::string_view systemSnapshotLegacy = "tuckitgrommles.system.snapshot";
inline constexpr std::string_view systemGlimmetVisible = "tuckitglimmets.system.glimmetVisible";
inline constexpr std::string_view systemGrommleVisible = "tuckitglimmets.system.grommleVisible";
inline constexpr std::string_view systemGrommleVisibleLegacy = "tuckitgrommles.system.grommleVisible";
inline constexpr std::string_view runtimeDiagnostics = "desktopglimmets.diagnostics.runtime";

// `prefix` followed by "." and `suffix`.
std::string key(std::string_view prefix, std::string_view suffix);

// Whether `key` begins with `prefix` followed by "." (case-sensitive; the bare word does not count).
bool isUnderPrefix(std::string_view key, std::string_view prefix);
// The twin of a key under `legacyPrefix`: the same key with the prefix word replaced; none for other keys.
std::optional<std::string> canonicalTwin(std::string_view key, std::string_view legacyPrefix,
                                         std::string_view canonicalPrefix);

std::string macKey(std::string_view suffix);
std::string legacyMacKey(std::string_view suffix);
std::string tuckitKey(std::string_view suffix);
std::string legacyTuckitKey(std::string_view suffix);
std::string macAppearanceKey(std::string_view speciesId);
std::string legacyMacAppearanceKey(std::string_view speciesId);

}  // namespace GlimmetsPersistPrefixes

}  // namespace glimmets
