/*
 * Chooses which species a launched process spawns, using command-line arguments, an environment
 * lookup and a species catalogue. selection() tries, in order: the first flag occurrence (inline
 * "flag=value" or a flag followed by its value), the first positional argument that resolves, the
 * spawn environment key, the guitarist demo switch, and finally a default. resolveSpeciesId
 * matches text against catalogue ids and display names with progressively looser normalisation,
 * then falls back to repair-drone and fixed aliases. launchChoice turns an unrecognised request
 * into the default species plus an error message.
 */
#include "GlimmetProcessLaunchArguments.h"

#include "Catalog/PetsMarmaladeIdentity.h"
#include "Catalog/RepairDroneClipPreviewIdentity.h"
#include "LooseSpeciesName.h"

#include <algorithm>

namespace glimmets {

namespace GlimmetProcessLaunchArguments {

namespace {

bool isFlagName(std::string_view argument) {
    return std::find(flagNames.begin(), flagNames.end(), argument) != flagNames.end();
}

// substr clamps to the text's length, so text shorter than the prefix just compares unequal.
bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The text after "<flag>=", possibly empty; none when the argument is not of that form.
std::optional<std::string_view> inlineFlagValue(std::string_view argument) {
    for (auto flag : flagNames) {
        // The size check guarantees the '=' index exists. For a flag name F, "F=ball" yields
        // "ball", "F=" yields an empty value, and a bare "F" yields none.
        if (argument.size() > flag.size() && startsWith(argument, flag) && argument[flag.size()] == '=') {
            return argument.substr(flag.size() + 1);
        }
    }
    return std::nullopt;
}

// Arguments the system adds to a launch; they never count as a flag's value.
bool looksLikeAnotherOption(std::string_view argument) {
    // Only dash-prefixed arguments qualify, so a dash-free word after a flag is always taken as
    // its value.
    if (!startsWith(argument, "-")) return false;
    return isFlagName(argument) || startsWith(argument, "-NS") || startsWith(argument, "-Apple") ||
           startsWith(argument, "-psn");
}

// Carries the flag text so that selection() can report the flag itself as the unrecognised input.
struct FlagWithoutValue {
    std::string flag;
};
using FlaggedRaw = std::variant<std::monostate, std::string, FlagWithoutValue>;

// Only the first flag occurrence counts.
FlaggedRaw firstFlaggedValue(const std::vector<std::string>& arguments) {
    // The inline form is checked before the bare-flag form. The empty-state alternative means no
    // flag appeared, and an empty inline value is later reported as unrecognised.
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (auto value = inlineFlagValue(argument)) return std::string(*value);
        if (!isFlagName(argument)) continue;
        // A flag that is the last argument, or is followed by another flag or a system option, has
        // no value.
        if (index + 1 == arguments.size() || looksLikeAnotherOption(arguments[index + 1])) {
            return FlagWithoutValue{argument};
        }
        return arguments[index + 1];
    }
    return std::monostate{};
}

std::optional<std::string> firstResolvablePositional(const std::vector<std::string>& arguments,
                                                     const std::vector<GlimmetSpeciesListing>& catalog) {
    // A bare flag consumes the following argument as its value, so that argument is never treated
    // as a positional. Unlike firstFlaggedValue, this skip happens even when that argument looks
    // like an option.
    bool skipNext = false;
    for (const auto& argument : arguments) {
        if (skipNext) {
            skipNext = false;
            continue;
        }
        if (inlineFlagValue(argument)) continue;
        if (isFlagName(argument)) {
            skipNext = true;
            continue;
        }
        // Other dash-prefixed arguments, such as the system-added ones, are ignored here.
        if (startsWith(argument, "-")) continue;
        // A positional that does not resolve is skipped, and the search moves on to later
        // arguments.
        if (auto resolved = resolveSpeciesId(argument, catalog)) return resolved;
    }
    return std::nullopt;
}

std::vector<std::string> catalogIds(const std::vector<GlimmetSpeciesListing>& catalog) {
    std::vector<std::string> ids;
    ids.reserve(catalog.size());
    for (const auto& listing : catalog) ids.push_back(listing.id);
    return ids;
}

GlimmetProcessLaunchSelection resolvedOrUnrecognized(std::string_view raw,
                                                     const std::vector<GlimmetSpeciesListing>& catalog) {
    // An unrecognised selection carries the raw text and every catalogue id, for the error
    // message.
    if (auto resolved = resolveSpeciesId(raw, catalog)) return GlimmetProcessLaunchSelection::spawn(*resolved);
    return GlimmetProcessLaunchSelection::unrecognized(std::string(raw), catalogIds(catalog));
}

std::string defaultSpawn(const std::vector<GlimmetSpeciesListing>& catalog,
                         std::string_view preferredDefaultSpeciesId) {
    // The preferred default is used only when the catalogue lists it; defaultSpeciesId is returned
    // without any catalogue check.
    if (findListing(catalog, preferredDefaultSpeciesId)) return std::string(preferredDefaultSpeciesId);
    return std::string(defaultSpeciesId);
}

// Ids the creature factory knows besides the catalogue, and older names of catalogue species.
std::optional<std::string> fixedAlias(const std::string& lower, const std::string& norm) {
    // Both the lowercased and the normalised forms are compared, so different spellings of the
    // same alias reach one canonical id.
    if (norm == "silly-elephant-poc" || norm == "sillyelephantpoc" || lower == "silly-elephant") {
        return "silly-elephant-poc";
    }
    if (norm == "riffsnap-poc" || norm == "riffsnappoc" || lower == "riffsnap") return "riffsnap-poc";
    const auto& legacyMarmalade = PetsMarmaladeIdentity::legacySpeciesIDs();
    if (legacyMarmalade.contains(lower) || legacyMarmalade.contains(norm) || norm == "pet-marmalade" ||
        lower == "pet-marmalade") {
        return "pets-marmalade";
    }
    return std::nullopt;
}

}  // namespace

// Input is trimmed first, and blank input never resolves. Each stage returns the first matching
// listing in catalogue order, so the catalogue breaks ties, and earlier stages win over looser
// ones.
std::optional<std::string> resolveSpeciesId(std::string_view raw, const std::vector<GlimmetSpeciesListing>& catalog) {
    const std::string_view trimmed = trimmedWhitespace(raw);
    if (trimmed.empty()) return std::nullopt;

    auto firstMatch = [&catalog](auto&& matches) -> std::optional<std::string> {
        for (const auto& listing : catalog) {
            if (matches(listing)) return listing.id;
        }
        return std::nullopt;
    };

    // Case-sensitive and compared before any lowercasing, so an exact id is preferred over one
    // that differs only in case.
    if (auto exact = firstMatch([&](const GlimmetSpeciesListing& l) { return l.id == trimmed; })) return exact;

    const std::string lower = asciiLowercased(trimmed);
    const std::string norm = hyphenatedSeparators(lower);
    // Compares lowercased forms, so "Ball" resolves to a listing with id "ball".
    if (auto found = firstMatch([&](const GlimmetSpeciesListing& l) { return asciiLowercased(l.id) == lower; })) {
        return found;
    }
    if (auto found = firstMatch([&](const GlimmetSpeciesListing& l) { return asciiLowercased(l.id) == norm; })) {
        return found;
    }
    // Display names are tried only after every id comparison has failed.
    if (auto found =
            firstMatch([&](const GlimmetSpeciesListing& l) { return asciiLowercased(l.displayName) == lower; })) {
        return found;
    }
    if (auto found = firstMatch([&](const GlimmetSpeciesListing& l) {
            return hyphenatedSeparators(asciiLowercased(l.displayName)) == norm;
        })) {
        return found;
    }
    // Consulted only after every catalogue comparison has missed, so a catalogue entry always
    // takes precedence over a repair-drone preview id.
    if (auto drone = RepairDroneClipPreviewIdentity::resolve(trimmed)) return drone;
    return fixedAlias(lower, norm);
}

// For raw "foo" and ids {"a","b"}, this gives "DesktopGlimmets: unknown Glimmet 'foo'. Catalog
// ids: a, b". An empty id list leaves the message ending in "Catalog ids: ".
std::string unrecognizedMessage(std::string_view raw, const std::vector<std::string>& catalogIds) {
    std::string message = "DesktopGlimmets: unknown Glimmet '";
    message += raw;
    message += "'. Catalog ids: ";
    for (std::size_t index = 0; index < catalogIds.size(); ++index) {
        if (index > 0) message += ", ";
        message += catalogIds[index];
    }
    return message;
}

GlimmetProcessLaunchSelection selection(const std::vector<std::string>& arguments,
                                        const GlimmetEnvironment& environment,
                                        const std::vector<GlimmetSpeciesListing>& catalog,
                                        std::string_view preferredDefaultSpeciesId) {
    // A flag decides the outcome outright: an unresolvable flag value produces an unrecognised
    // selection instead of falling through to positionals or the environment.
    const FlaggedRaw flagged = firstFlaggedValue(arguments);
    if (const auto* raw = std::get_if<std::string>(&flagged)) return resolvedOrUnrecognized(*raw, catalog);
    if (const auto* bare = std::get_if<FlagWithoutValue>(&flagged)) {
        return GlimmetProcessLaunchSelection::unrecognized(bare->flag, catalogIds(catalog));
    }

    if (auto positional = firstResolvablePositional(arguments, catalog)) {
        return GlimmetProcessLaunchSelection::spawn(*positional);
    }
    // An empty environment callable skips this lookup.
    if (environment) {
        if (auto requested = environment(spawnEnvironmentKey)) {
            const std::string_view trimmed = trimmedWhitespace(*requested);
            // A whitespace-only value counts as unset and falls through to the later steps.
            if (!trimmed.empty()) return resolvedOrUnrecognized(trimmed, catalog);
        }
    }
    // The demo switch selects guitarist only when the catalogue lists it.
    if (isEnvironmentSwitchOn(environment, guitaristDemoEnvironmentKey) && findListing(catalog, "guitarist")) {
        return GlimmetProcessLaunchSelection::spawn("guitarist");
    }
    return GlimmetProcessLaunchSelection::spawn(defaultSpawn(catalog, preferredDefaultSpeciesId));
}

GlimmetLaunchChoice launchChoice(const std::vector<std::string>& arguments, const GlimmetEnvironment& environment,
                                 const std::vector<GlimmetSpeciesListing>& catalog,
                                 std::string_view preferredDefaultSpeciesId) {
    // launchChoice always yields a species id. Only an unrecognised selection adds a message, and
    // then the default spawn is used instead.
    const auto chosen = selection(arguments, environment, catalog, preferredDefaultSpeciesId);
    if (const auto* spawn = std::get_if<GlimmetProcessLaunchSelection::Spawn>(&chosen.value)) {
        return {spawn->speciesId, std::nullopt};
    }
    const auto& unknown = std::get<GlimmetProcessLaunchSelection::Unrecognized>(chosen.value);
    return {defaultSpawn(catalog, preferredDefaultSpeciesId), unrecognizedMessage(unknown.raw, unknown.catalogIds)};
}

}  // namespace GlimmetProcessLaunchArguments

namespace GlimmetSpawnRequest {

// Accepts only ids that findListing finds; no trimming, case folding or alias resolution is
// applied here.
std::optional<std::string> requestedId(std::string_view selectedId, const std::vector<GlimmetSpeciesListing>& catalog) {
    if (const auto* listing = findListing(catalog, selectedId)) return listing->id;
    return std::nullopt;
}

}  // namespace GlimmetSpawnRequest

}  // namespace glimmets
