#pragma once

#include "Url.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace glimmets {

// What a deep link asks for. Receivers decide what each command does.
struct GlimmetsDeepLinkCommand {
    struct OpenCuriologSpecies {
        std::string speciesId;
        bool operator==(const OpenCuriologSpecies&) const = default;
    };
    struct OpenCuriologSpeciesAchievements {
        std::string speciesId;
        bool operator==(const OpenCuriologSpeciesAchievements&) const = default;
    };
    struct OpenAchievement {
        std::string achievementId;
        bool operator==(const OpenAchievement&) const = default;
    };
    struct DesktopAppleSignInCallback {
        std::string code;
        std::string state;  // exactly as received
        bool operator==(const DesktopAppleSignInCallback&) const = default;
    };
    struct OpenPlayground {
        bool operator==(const OpenPlayground&) const = default;
    };
    struct OpenCuriologBrowse {
        bool operator==(const OpenCuriologBrowse&) const = default;
    };
    struct OpenAchievements {
        bool operator==(const OpenAchievements&) const = default;
    };

    using Value = std::variant<OpenCuriologSpecies, OpenCuriologSpeciesAchievements, OpenAchievement,
                               DesktopAppleSignInCallback, OpenPlayground, OpenCuriologBrowse, OpenAchievements>;
    Value value;

    static GlimmetsDeepLinkCommand openCuriologSpecies(std::string speciesId) {
        return {OpenCuriologSpecies{std::move(speciesId)}};
    }
    static GlimmetsDeepLinkCommand openCuriologSpeciesAchievements(std::string speciesId) {
        return {OpenCuriologSpeciesAchievements{std::move(speciesId)}};
    }
    static GlimmetsDeepLinkCommand openAchievement(std::string achievementId) {
        return {OpenAchievement{std::move(achievementId)}};
    }
    static GlimmetsDeepLinkCommand desktopAppleSignInCallback(std::string code, std::string state) {
        return {DesktopAppleSignInCallback{std::move(code), std::move(state)}};
    }
    static GlimmetsDeepLinkCommand openPlayground() { return {OpenPlayground{}}; }
    static GlimmetsDeepLinkCommand openCuriologBrowse() { return {OpenCuriologBrowse{}}; }
    static GlimmetsDeepLinkCommand openAchievements() { return {OpenAchievements{}}; }

    template <typename Case>
    const Case* as() const {
        return std::get_if<Case>(&value);
    }

    bool operator==(const GlimmetsDeepLinkCommand&) const = default;
};

// Schemes, hosts, link builders and the safe-id tests. Builders append ids unchanged: callers check
// the id with the matching test first, and every link built from a safe id parses back.
namespace GlimmetsDeepLinkSchemes {

inline constexpr std::string_view tuckit = "tuckitglimmets";
inline constexpr std::string_view legacyTuckit = "tuckitgrommles";
inline constexpr std::string_view desktop = "desktopglimmets";
inline constexpr std::string_view curiologPath = "curiolog";
inline constexpr std::string_view achievementsPath = "achievements";
inline constexpr std::string_view playgroundPath = "playground";

// 1 to 64 of "a"-"z", "0"-"9" and "-".
bool isSafeCuriologSpeciesId(std::string_view id);
// 1 to 96 of "a"-"z", "A"-"Z", "0"-"9", "." and "-".
bool isSafeAchievementId(std::string_view id);

// None when the text does not form a URL (only possible for an unsafe id).
std::optional<Url> curiologURL(std::string_view speciesId);
std::optional<Url> curiologAchievementsURL(std::string_view speciesId);
std::optional<Url> achievementURL(std::string_view achievementId);
Url curiologBrowseURL();
Url achievementsBrowseURL();
Url playgroundURL();

bool acceptsCuriologBrowse(const Url& url);
bool acceptsPlaygroundOpen(const Url& url);
// The id of a species link; none for anything else, including the species' achievements link.
std::optional<std::string> curiologSpeciesId(const Url& url);

}  // namespace GlimmetsDeepLinkSchemes

// Turns a link into a command, or rejects it (no value). Pure and total: no input throws or traps.
namespace GlimmetsDeepLinkParser {

inline constexpr std::size_t maximumURLLength = 2048;

std::optional<GlimmetsDeepLinkCommand> parse(const Url& url);
// The text is taken as a URL first; text that is too long or not a URL is rejected.
std::optional<GlimmetsDeepLinkCommand> parse(std::string_view urlText);

}  // namespace GlimmetsDeepLinkParser

}  // namespace glimmets
