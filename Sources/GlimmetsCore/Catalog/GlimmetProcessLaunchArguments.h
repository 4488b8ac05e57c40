#pragma once

#include "GlimmetEnvironment.h"
#include "GlimmetSpeciesListing.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glimmets {

// Which creature to spawn first, as decided from the command line and the environment.
struct GlimmetProcessLaunchSelection {
    struct Spawn {
        std::string speciesId;
        bool operator==(const Spawn&) const = default;
    };
    // The requested name matched nothing; `catalogIds` are the ids of the catalogue passed in, in order.
    struct Unrecognized {
        std::string raw;
        std::vector<std::string> catalogIds;
        bool operator==(const Unrecognized&) const = default;
    };

    std::variant<Spawn, Unrecognized> value;

    static GlimmetProcessLaunchSelection spawn(std::string speciesId) { return {Spawn{std::move(speciesId)}}; }
    static GlimmetProcessLaunchSelection unrecognized(std::string raw, std::vector<std::string> catalogIds) {
        return {Unrecognized{std::move(raw), std::move(catalogIds)}};
    }

    bool operator==(const GlimmetProcessLaunchSelection&) const = default;
};

// What the application does at launch: the species to spawn and, when the request was not understood,
// the line to write to standard error (followed by a newline) before spawning the fallback.
struct GlimmetLaunchChoice {
    std::string speciesId;
    std::optional<std::string> standardErrorLine;

    bool operator==(const GlimmetLaunchChoice&) const = default;
};

namespace GlimmetProcessLaunchArguments {

inline constexpr std::string_view defaultSpeciesId = "paratrooper";
inline constexpr std::string_view spawnEnvironmentKey = "GLIMMETS_SPAWN";
inline constexpr std::string_view guitaristDemoEnvironmentKey = "GLIMMETS_GUITARIST_FOUNDATION_DEMO";
inline constexpr std::array<std::string_view, 4> flagNames = {"-glimmet", "--glimmet", "-name", "--name"};

// `arguments` is the whole argument vector, the program path first. Precedence: the first flag
// ("--glimmet ball", "--glimmet=ball"), then a positional name, then GLIMMETS_SPAWN, then the guitarist
// demo switch, then the preferred default when the catalogue lists it, then "paratrooper".
GlimmetProcessLaunchSelection selection(const std::vector<std::string>& arguments,
                                        const GlimmetEnvironment& environment,
                                        const std::vector<GlimmetSpeciesListing>& catalog,
                                        std::string_view preferredDefaultSpeciesId);

// The id a loosely typed name stands for: an id or display name in any letter case, with blanks or
// underscores for hyphens, or one of a few aliases. None when nothing matches.
std::optional<std::string> resolveSpeciesId(std::string_view raw, const std::vector<GlimmetSpeciesListing>& catalog);

// "DesktopGlimmets: unknown Glimmet '<raw>'. Catalog ids: <ids joined with ", ">" (no newline).
std::string unrecognizedMessage(std::string_view raw, const std::vector<std::string>& catalogIds);

// The selection turned into an action: an unrecognised request yields the message to print and falls
// back to the preferred default (or "paratrooper" when the catalogue does not list it).
GlimmetLaunchChoice launchChoice(const std::vector<std::string>& arguments, const GlimmetEnvironment& environment,
                                 const std::vector<GlimmetSpeciesListing>& catalog,
                                 std::string_view preferredDefaultSpeciesId);

}  // namespace GlimmetProcessLaunchArguments

namespace GlimmetSpawnRequest {

// `selectedId` itself when some listing of `catalog` has exactly that id; none otherwise.
std::optional<std::string> requestedId(std::string_view selectedId, const std::vector<GlimmetSpeciesListing>& catalog);

}  // namespace GlimmetSpawnRequest

}  // namespace glimmets
