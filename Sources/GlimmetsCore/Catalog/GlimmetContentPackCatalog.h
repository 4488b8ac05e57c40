#pragma once

#include "GlimmetSpeciesListing.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace glimmets {

// Where a species' art comes from.
enum class GlimmetContentDeliveryClass : std::uint8_t {
    builtIn,       // ships inside the application
    downloadable,  // published; comes as a downloadable content pack
    unpublished,   // not published yet
};

std::string_view toString(GlimmetContentDeliveryClass deliveryClass);
std::optional<GlimmetContentDeliveryClass> glimmetContentDeliveryClassFromString(std::string_view rawValue);

struct GlimmetContentPackDecodeError {
    std::string message;
    bool operator==(const GlimmetContentPackDecodeError&) const = default;
};

struct GlimmetContentPackListing;
using GlimmetContentPackListingDecodeResult = std::variant<GlimmetContentPackListing, GlimmetContentPackDecodeError>;

// The content pack that carries one species' art.
struct GlimmetContentPackListing {
    std::string speciesId;
    // "content.species." followed by the species id. Any text when decoded; it is an identifier, not a
    // path, and must be validated before it names anything on disk.
    std::string contentPackId;
    GlimmetContentDeliveryClass deliveryClass = GlimmetContentDeliveryClass::builtIn;
    // Paths relative to the application's resource folder; a trailing "*" stands for every resource whose
    // name begins with the text before it.
    std::vector<std::string> resourceRelativePaths;

    bool operator==(const GlimmetContentPackListing&) const = default;

    // JSON object with the keys "speciesId", "contentPackId", "deliveryClass" and "resourceRelativePaths".
    std::string toJson() const;
    // All four keys are required; a delivery class outside the three raw values is an error.
    static GlimmetContentPackListingDecodeResult fromJson(std::string_view json);
};

// For each catalogue species: its content pack, how the pack is delivered and which resources make up
// its art. Built once (thread-safe) and immutable.
namespace GlimmetContentPackCatalog {

inline constexpr int manifestSchemaVersion = 1;

std::string contentPackId(std::string_view speciesId);
// "content.species." followed by an id of the catalogue's form (lower-case letters and digits in words
// joined by single hyphens): the only pack ids that may name a folder on disk.
bool isWellFormedContentPackId(std::string_view contentPackId);
GlimmetContentDeliveryClass deliveryClass(const GlimmetSpeciesListing& listing);
// Empty for an id without a row.
std::vector<std::string> resourceRelativePaths(std::string_view speciesId);

// One listing per catalogue species, in catalogue order.
const std::vector<GlimmetContentPackListing>& all();
// Exact, case-sensitive; the pointer stays valid for the process.
const GlimmetContentPackListing* listing(std::string_view speciesId);

// The species whose art ships inside the application: the starter and guide packs.
const std::set<std::string, std::less<>>& builtInSpeciesIds();

// Distribution tooling: resource paths a distribution never leaves out, and the paths it may leave out
// because they come as content packs (sorted, no repeats, never a path a built-in species uses).
const std::vector<std::string>& alwaysKeepRelativePaths();
std::vector<std::string> customerStripRelativePaths();

}  // namespace GlimmetContentPackCatalog

}  // namespace glimmets
