/*
 * Builds a constant table that assigns each species id a presentation resize profile, taken from
 * hard-coded id lists grouped by family. buildAll walks the lists in a fixed group order, keeps
 * only the first occurrence of each id, and sorts the result by id. all() caches that vector on
 * first call, bySpeciesID() builds a map from it, and registration() looks ids up in that map.
 * Every registration gets the visible-height policy none. The string conversions map both enums to
 * and from their case names.
 */
#include "Catalog/GlimmetPresentationRegistry.h"

#include "Catalog/EnumRawValue.h"
#include "Catalog/GlimmetDeskToyBobbleheads.h"
#include "Foundation/Log.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace glimmets {

namespace {

using Profile = GlimmetPresentationResizeProfileID;
// resizeProfileIDFromString searches only the cases listed here, so a new profile case must also
// be added here or it will never parse.
constexpr std::array allProfiles{Profile::standardCharacter,   Profile::tallDetailedCharacter,
                                 Profile::pressedGlassSticker, Profile::smallProp,
                                 Profile::vehicle,             Profile::largeObject,
                                 Profile::interactionSensitive, Profile::deskToy};

std::vector<GlimmetPresentationRegistration> buildAll() {
    // A copy, because the list is returned by const reference; "vovad" and "razor" are registered
    // as standard characters but do not appear in standardCharacterIDs() itself.
    std::vector<std::string> standard = GlimmetPresentationRegistry::standardCharacterIDs();
    standard.insert(standard.end(), {"vovad", "razor"});
    // Group order decides ownership of a duplicated id: the earliest group that lists it keeps it.
    // For example, an id in both the standard list and deskToyIDs() would stay standardCharacter.
    const std::vector<std::pair<std::vector<std::string>, Profile>> groups{
        {standard, Profile::standardCharacter},
        {GlimmetPresentationRegistry::interactionSensitiveIDs(), Profile::interactionSensitive},
        {GlimmetPresentationRegistry::tallDetailedCharacterIDs(), Profile::tallDetailedCharacter},
        // The stick puppets share the tall detailed profile.
        {GlimmetPresentationRegistry::popsicleStickGlimmetIDs(), Profile::tallDetailedCharacter},
        {GlimmetPresentationRegistry::pressedGlassStickerIDs(), Profile::pressedGlassSticker},
        {GlimmetPresentationRegistry::smallPropIDs(), Profile::smallProp},
        {GlimmetPresentationRegistry::vehicleIDs(), Profile::vehicle},
        {GlimmetPresentationRegistry::largeObjectIDs(), Profile::largeObject},
        {GlimmetPresentationRegistry::deskToyIDs(), Profile::deskToy},
    };
    std::set<std::string, std::less<>> seen;
    std::vector<GlimmetPresentationRegistration> all;
    for (const auto& [ids, profile] : groups) {
        for (const auto& id : ids) {
            // The lists are disjoint by construction; a slip must not give one species two families.
            if (!seen.insert(id).second) {
                // The duplicate is logged and skipped, so the first registration stands and the
                // vector never holds two entries for one id.
                logLine("GlimmetPresentationRegistry", "species " + id + " listed twice; later entry ignored");
                continue;
            }
            all.push_back({id, profile, GlimmetVisibleHeightPolicy::none});
        }
    }
    // Ids are unique after deduplication, so this gives a strict ascending order by species id,
    // independent of group order.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.speciesID < b.speciesID; });
    return all;
}

}  // namespace

// Returns the case name, matching the raw values that the from-string parsers accept.
std::string_view toString(GlimmetPresentationResizeProfileID id) {
    switch (id) {
    case Profile::standardCharacter: return "standardCharacter";
    case Profile::tallDetailedCharacter: return "tallDetailedCharacter";
    case Profile::pressedGlassSticker: return "pressedGlassSticker";
    case Profile::smallProp: return "smallProp";
    case Profile::vehicle: return "vehicle";
    case Profile::largeObject: return "largeObject";
    case Profile::interactionSensitive: return "interactionSensitive";
    case Profile::deskToy: return "deskToy";
    }
    // Reached only for a value outside the declared cases, which yields an empty view.
    return {};
}

std::optional<GlimmetPresentationResizeProfileID> resizeProfileIDFromString(std::string_view raw) {
    return enumFromRawValue(allProfiles, raw);
}

std::string_view toString(GlimmetVisibleHeightPolicy policy) {
    switch (policy) {
    case GlimmetVisibleHeightPolicy::none: return "none";
    case GlimmetVisibleHeightPolicy::standardCharacter: return "standardCharacter";
    }
    return {};
}

// Both policy cases are listed inline, so a new policy case must be added here to become
// parseable.
std::optional<GlimmetVisibleHeightPolicy> visibleHeightPolicyFromString(std::string_view raw) {
    return enumFromRawValue(std::array{GlimmetVisibleHeightPolicy::none, GlimmetVisibleHeightPolicy::standardCharacter},
                            raw);
}

namespace GlimmetPresentationRegistry {

// A function-local static, initialised once on first call; the returned reference stays valid for
// the rest of the program.
const std::vector<std::string>& standardCharacterIDs() {
    static const std::vector<std::string> ids{
        "paratrooper", "sticky", "pets-marmalade", "rooster", "sb-biscuit", "sb-earl", "sb-nibbles", "sb-plonk",
        "sb-stumps", "sb-tippy", "spriggle", "dumpling", "button", "crumbs", "velvet", "bramble", "thimble",
        "taffy", "pudge", "bean", "biscuit", "tater", "waffles", "stick-black", "stick-red", "climber",
        "sleeper", "abuela", "grandson", "screenwalker", "washer", "cranky-crate-raccoon", "starfish", "slime",
        "dragon", "knight", "survivor-scout", "survivor-scrapper", "zombie-shambler", "zombie-rusher", "pirate",
        "keyboard-duck", "octopus", "john-stick", "vizud", "zavo", "vozeruzo", "banana-owl", "ghost",
        "repair-drone", "viraze", "crumpet", "beaker", "didida", "doveva", "doredu", "vidaz", "radov",
        "duvived", "zeviriz", "vuzi", "zororuzez", "mopson", "ruriro", "veveru", "duve", "ame", "zira",
        "zireduv", "zadi", "dizu", "bragg", "grok", "zuvudo", "caffeinated-chibi", "zuva", "ruzara",
        "vodizada", "rareduzude", "vaziver", "zozizaviro", "bytewing", "zidavivude", "booster",
    };
    return ids;
}

const std::vector<std::string>& interactionSensitiveIDs() {
    static const std::vector<std::string> ids{"hopper", "sea-lion", "clown", "monkey", "peanut-butter", "jelly"};
    return ids;
}

const std::vector<std::string>& tallDetailedCharacterIDs() {
    static const std::vector<std::string> ids{
        "guitarist", "astronomer", "dino-long-neck-costume", "dino-raptor-costume", "dino-hatchling-costume",
        "dino-tricera-tots", "dino-rexy", "noir-agent",
    };
    return ids;
}

const std::vector<std::string>& popsicleStickGlimmetIDs() {
    static const std::vector<std::string> ids{"rex-tape",       "sir-ludwig",          "princess-dazovov",
                                              "captain-crayon", "professor-scribbles", "ghostie"};
    return ids;
}

const std::vector<std::string>& pressedGlassStickerIDs() {
    static const std::vector<std::string> ids{"marmalade",        "boba-corgi",     "mochi-bunny",
                                              "truffle-hedgehog", "pip-chinchilla", "noodle-ferret"};
    return ids;
}

const std::vector<std::string>& smallPropIDs() {
    static const std::vector<std::string> ids{"ball", "balloon", "magnet", "zuvudo-bone"};
    return ids;
}

const std::vector<std::string>& vehicleIDs() {
    static const std::vector<std::string> ids{"c130", "dedaz", "raridoz-ova"};
    return ids;
}

const std::vector<std::string>& largeObjectIDs() {
    static const std::vector<std::string> ids{"banana-tree", "circus-cannon"};
    return ids;
}

// Unlike the other lists, this one is rebuilt on every call. It holds the bobblehead species ids
// in GlimmetDeskToyBobbleheads::all order, followed by twelve fixed ids.
std::vector<std::string> deskToyIDs() {
    std::vector<std::string> ids;
    for (const auto& bobblehead : GlimmetDeskToyBobbleheads::all) ids.emplace_back(bobblehead.speciesID);
    ids.insert(ids.end(), {"sir-hissington", "princess-displeasure", "grumbleton", "crankles", "lord-void",
                           "tiny-fury", "grumble", "stretch", "munch", "roamer", "shimmy", "scratch"});
    return ids;
}

const std::vector<GlimmetPresentationRegistration>& all() {
    // buildAll runs once, so a duplicate warning is logged at most once per process.
    static const std::vector<GlimmetPresentationRegistration> registrations = buildAll();
    return registrations;
}

const std::map<std::string, GlimmetPresentationRegistration, std::less<>>& bySpeciesID() {
    // Built from all() on first use; because ids are already unique, emplace never meets an
    // existing key.
    static const auto map = [] {
        std::map<std::string, GlimmetPresentationRegistration, std::less<>> m;
        for (const auto& r : all()) m.emplace(r.speciesID, r);
        return m;
    }();
    return map;
}

// The std::less<> comparator lets find take the string_view directly. The result is a copy of the
// stored registration.
std::optional<GlimmetPresentationRegistration> registration(std::string_view speciesID) {
    const auto& map = bySpeciesID();
    const auto it = map.find(speciesID);
    // The match is exact and case-sensitive; any id not registered yields nullopt.
    if (it == map.end()) return std::nullopt;
    return it->second;
}

}  // namespace GlimmetPresentationRegistry

}  // namespace glimmets
