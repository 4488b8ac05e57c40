/*
 * Defines the fixed pack table and the queries over it. makeAll builds the table once, inside the
 * static in all(), and every query scans that vector in table order. Because of this, listing's
 * pointers and the copies returned by the other queries all come from one instance. memberListings
 * joins a pack's member ids with a species catalogue through findListing. packIds, relatedListings
 * and packedSpeciesIds read pack data only.
 */
#include "GlimmetPackCatalog.h"

#include <algorithm>

namespace glimmets::GlimmetPackCatalog {

namespace {

// Each call makes a separate vector. Only the copy held by all() is the one that listing's
// pointers point into.
std::vector<GlimmetPackListing> makeAll() {
    // Each entry gives, in order: id, display name, member species ids, related pack id and the
    // behaviour-only flag. Window-peek packs reuse species their related pack already has. A
    // species id can therefore sit in several packs, e.g. "ruzara" appears in both "ruzara" and
    // "ruzara-window-peek", and "ghost" in "starter" and "halloween".
    return {
        {"starter",
         "Starter Pack",
         {"paratrooper", "c130", "sticky", "magnet", "ball", "hopper", "balloon", "peanut-butter", "jelly", "climber",
          "sleeper", "slime", "starfish", "washer", "screenwalker", "sea-lion", "ghost", "booster"},
         std::nullopt,
         false},
        {"pets", "Pets", {"pets-marmalade"}, std::nullopt, false},
        {"ruzara", "Ruzara", {"ruzara", "ruzara-bobblehead"}, std::nullopt, false},
        {"ruzara-window-peek", "Ruzara Window Peek", {"ruzara"}, "ruzara", true},
        {"halloween", "Halloween", {"ghost"}, std::nullopt, false},
        {"circus", "Circus", {"sea-lion", "clown", "circus-cannon"}, std::nullopt, false},
        {"barn-yard-buddies", "Dovo Vavo Daduvav", {"rooster"}, std::nullopt, false},
        {"silly-billies",
         "Silly Billies",
         {"sb-biscuit", "sb-earl", "sb-nibbles", "sb-plonk", "sb-stumps", "sb-tippy", "biscuit-bobblehead",
          "earl-bobblehead", "nibbles-bobblehead", "plonk-bobblehead", "stumps-bobblehead", "tippy-bobblehead"},
         std::nullopt,
         false},
        {"space", "Space", {"astronomer", "repair-drone"}, std::nullopt, false},
        {"paws-up",
         "Zide Di!",
         {"marmalade", "boba-corgi", "mochi-bunny", "truffle-hedgehog", "pip-chinchilla", "noodle-ferret"},
         std::nullopt,
         false},
        {"silly-penguins",
         "Rezor Erarovud",
         {"viraze", "zeviriz", "vuzi", "zororuzez", "ruriro", "veveru", "dedaz", "raridoz-ova"},
         std::nullopt,
         false},
        {"silly-penguins-bobbleheads",
         "Rezor Erarovud Bobbleheads",
         {"viraze-bobblehead", "zeviriz-bobblehead", "vuzi-bobblehead", "zororuzez-bobblehead", "ruriro-bobblehead",
          "veveru-bobblehead"},
         "silly-penguins",
         false},
        {"silly-penguins-window-peek",
         "Rezor Erarovud Window Peek",
         {"vuzi", "zororuzez", "veveru", "zeviriz", "ruriro", "viraze"},
         "silly-penguins",
         true},
        {"silly-crocs", "Silly Crocs", {"crumpet", "beaker"}, std::nullopt, false},
        {"silly-turtles",
         "Silly Turtles",
         {"duvived", "radov", "didida", "doveva", "doredu", "vidaz"},
         std::nullopt,
         false},
        {"first-school-project",
         "First School Project",
         {"rex-tape", "sir-ludwig", "princess-dazovov", "captain-crayon", "professor-scribbles", "ghostie"},
         std::nullopt,
         false},
        {"dino-costumes",
         "Dino Costumes",
         {"dino-long-neck-costume", "dino-raptor-costume", "dino-hatchling-costume", "dino-tricera-tots", "dino-rexy"},
         std::nullopt,
         false},
        {"blackveil-protocol", "Blackveil Protocol", {"noir-agent"}, std::nullopt, false},
        {"neon-gauntlet-glimmets", "Neon Gauntlet", {"vovad", "razor"}, std::nullopt, false},
        {"desktop-custodian", "Desktop Custodian", {"mopson"}, std::nullopt, false},
        {"zuzoro-rozav", "Zuzoro Rozav", {"duve", "ame", "zira", "zireduv", "zadi", "dizu"}, std::nullopt, false},
        {"barbarians", "Barbarians", {"bragg", "grok"}, std::nullopt, false},
        {"tiny-kaiju",
         "Tiny Kaiju",
         {"vodizada", "rareduzude", "vaziver", "zozizaviro", "bytewing", "zidavivude"},
         std::nullopt,
         false},
        {"tiny-kaiju-bobbleheads",
         "Tiny Kaiju Bobbleheads",
         {"vodizada-bobblehead", "vaziver-bobblehead", "zozizaviro-bobblehead", "rareduzude-bobblehead"},
         std::nullopt,
         false},
        {"zuvudo-glimmet-guide",
         "Zuvudo Glimmet Guide",
         {"zuvudo", "zuvudo-bone", "zuvudo-bobblehead"},
         std::nullopt,
         false},
        {"cardboard-box-pack", "Parcel Pack", {"parcel"}, std::nullopt, false},
        {"vuv-glimmets",
         "Vuv Glimmets", {"existential-dread-coffee-drinker", "caffeinated-chibi"}, std::nullopt,
         false},
        {"overly-grumpy-cats",
         "Overly Grumpy Cats",
         {"sir-hissington", "princess-displeasure", "grumbleton", "crankles", "lord-void", "tiny-fury"},
         std::nullopt,
         false},
        {"bored-gargoyles",
         "Vidav Odirezori",
         {"grumble", "stretch", "munch", "roamer", "shimmy", "scratch"},
         std::nullopt,
         false},
        {"zuva-glimmifier", "Zuva the Glimmifier", {"zuva"}, std::nullopt, false},
        {"off-duty-3",
         "Off-Duty 3",
         {"vizud", "vizud-bobblehead", "zavo", "zavo-bobblehead", "vozeruzo", "vozeruzo-bobblehead"},
         std::nullopt,
         false},
        {"squishy-glimmets",
         "Chonky Pups",
         {"dumpling", "pudge", "bean", "biscuit", "tater", "waffles"},
         std::nullopt,
         false},
        {"tuckit-pudgies",
         "Tuckit Pudgies",
         {"button", "crumbs", "velvet", "bramble", "thimble", "taffy"},
         std::nullopt,
         false},
    };
}

// Each std::string is compared with the view by exact, case-sensitive equality. The linear scan
// keeps the member vector in its presentation order.
bool contains(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

const std::vector<GlimmetPackListing>& all() {
    // Initialised on the first call under the language's thread-safe static rule and never changed
    // afterwards, so pointers and references into it stay valid for the process.
    static const std::vector<GlimmetPackListing> table = makeAll();
    return table;
}

const GlimmetPackListing* listing(std::string_view id) {
    for (const auto& pack : all()) {
        // Returns the address of the element inside the static table, not of a copy. If two
        // entries shared an id, only the first could ever be found.
        if (pack.id == id) return &pack;
    }
    return nullptr;
}

std::vector<std::string> packIds(std::string_view containingSpeciesId) {
    std::vector<std::string> ids;
    for (const auto& pack : all()) {
        // A species in several packs yields each of those pack ids in table order, e.g. "ghost"
        // gives "starter" and then "halloween".
        if (contains(pack.memberSpeciesIds, containingSpeciesId)) ids.push_back(pack.id);
    }
    return ids;
}

std::vector<GlimmetPackListing> relatedListings(std::string_view packId) {
    std::vector<GlimmetPackListing> related;
    for (const auto& pack : all()) {
        // Comparing an unset optional with a string_view is false, so packs with no relation never
        // match. For "silly-penguins" this returns the bobblehead pack and then the window-peek
        // pack.
        if (pack.relatedToPackId == packId) related.push_back(pack);
    }
    return related;
}

std::vector<GlimmetSpeciesListing> memberListings(std::string_view packId,
                                                  const std::vector<GlimmetSpeciesListing>& catalog) {
    std::vector<GlimmetSpeciesListing> members;
    const GlimmetPackListing* pack = listing(packId);
    // An unknown pack id gives an empty vector; no error is signalled.
    if (!pack) return members;
    for (const auto& memberId : pack->memberSpeciesIds) {
        // Members that findListing cannot find are skipped without notice, so the result can be
        // shorter than memberSpeciesIds. Each listing that is found is copied into the result.
        if (const auto* found = findListing(catalog, memberId)) members.push_back(*found);
    }
    return members;
}

std::set<std::string, std::less<>> packedSpeciesIds(const std::vector<GlimmetPackListing>& packs) {
    std::set<std::string, std::less<>> ids;
    // The set drops repeats across packs and orders ids lexicographically, so table and member
    // order are lost. For example, passing the "ruzara" and "ruzara-window-peek" packs yields
    // {"ruzara", "ruzara-bobblehead"}.
    for (const auto& pack : packs) ids.insert(pack.memberSpeciesIds.begin(), pack.memberSpeciesIds.end());
    return ids;
}

}  // namespace glimmets::GlimmetPackCatalog
