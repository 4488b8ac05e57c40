/*
 * Chooses the image stem shown on a species' encyclopedia tile. Species in the idle list get their
 * own idle image, named by the id plus "-idle" or by the exception table, and every other species
 * gets its collection icon. Both lookups share one table, built on first use and kept for the life
 * of the program.
 */
#include "CuriologDisplayArt.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace glimmets::CuriologDisplayArt {

namespace {

// Species with a dedicated idle tile; the stem is the id followed by "-idle" unless listed below.
constexpr std::array<std::string_view, 65> idleTileSpeciesIds{
    "paratrooper", "hopper", "balloon", "ball", "sticky", "pets-marmalade", "rooster", "climber", "sleeper", "abuela",
    "ruzara", "grandson", "screenwalker", "washer", "magnet", "starfish", "slime", "dragon", "knight", "pirate",
    "keyboard-duck", "octopus", "banana-owl", "monkey", "banana-tree", "ghost", "sea-lion", "clown", "circus-cannon",
    "peanut-butter", "jelly", "marmalade", "boba-corgi", "dumpling", "pudge", "bean", "biscuit", "tater", "waffles",
    "button", "crumbs", "velvet", "bramble", "thimble", "taffy", "mochi-bunny", "truffle-hedgehog", "pip-chinchilla",
    "noodle-ferret", "viraze", "zeviriz", "vuzi", "zororuzez", "ruriro", "veveru", "dedaz", "raridoz-ova", "zuvudo",
    "zuvudo-bone", "sir-hissington", "princess-displeasure", "grumbleton", "crankles", "lord-void", "tiny-fury"};

// Tiles whose art reuses a pose of the creature rather than a plain idle frame.
constexpr std::array<std::pair<std::string_view, std::string_view>, 9> idleTileStemExceptions{{
    {"pets-marmalade", "pets-marmalade-idle-00"},
    {"climber", "spider-walking"},
    {"sleeper", "sleeper-sleeping"},
    {"screenwalker", "catapiller-idle"},
    {"dragon", "dragon-egg"},
    {"sea-lion", "sea-lion-stool-idle"},
    {"clown", "circus-clown-idle"},
    {"circus-cannon", "circus-cannon-aimed"},
    {"sir-hissington", "sir-hissington-front"},
}};

const std::unordered_map<std::string_view, std::string>& idleStems() {
    // A function-local static is initialised once, even under concurrent first calls. The keys
    // view the constexpr arrays, which have static storage.
    static const std::unordered_map<std::string_view, std::string> table = [] {
        std::unordered_map<std::string_view, std::string> stems;
        for (auto id : idleTileSpeciesIds) stems.emplace(id, std::string(id) + "-idle");
        // Exceptions run after the defaults and overwrite them. at() throws if an exception names
        // a species missing from the idle list, so an exception can only rename a tile, never add
        // one.
        for (const auto& [id, stem] : idleTileStemExceptions) stems.at(id) = std::string(stem);
        return stems;
    }();
    return table;
}

}  // namespace

std::string stem(std::string_view speciesId) {
    const auto& stems = idleStems();
    if (const auto found = stems.find(speciesId); found != stems.end()) return found->second;
    // For example, "ball" gives "ball-idle", "climber" gives "spider-walking", and "c130" gives
    // "c130-collection-icon".
    return std::string(speciesId) + "-collection-icon";
}

std::vector<std::string> allIdleTileStems() {
    std::vector<std::string> stems;
    stems.reserve(idleStems().size());
    for (const auto& [id, tileStem] : idleStems()) stems.push_back(tileStem);
    // The map's iteration order is unspecified, so sorting gives callers a stable order.
    std::sort(stems.begin(), stems.end());
    return stems;
}

const std::unordered_set<std::string>& collectionIconFallbackSpeciesIds() {
    static const std::unordered_set<std::string> ids{"c130", "guitarist"};
    return ids;
}

}  // namespace glimmets::CuriologDisplayArt
