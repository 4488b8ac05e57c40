/*
 * Builds the content-pack side of the catalogue: for each species in the species catalogue, a
 * listing with its pack id, how the pack is delivered and the resource paths that make up its art.
 * The path rows are fixed in a table built on first use, with one row per desk-toy bobblehead
 * appended at the end. The listings and an id index over them are function-local statics built on
 * first call; the index reads all(), and neither changes afterwards. Listings travel as JSON
 * through toJson and fromJson. Distribution tooling asks this file for the paths that only
 * non-built-in packs use.
 */
#include "GlimmetContentPackCatalog.h"

#include "Catalog/GlimmetDeskToyBobbleheads.h"
#include "Foundation/RawValueTable.h"
#include "GlimmetSpeciesCatalog.h"
#include "Foundation/JsonDocumentParse.h"

#include <nlohmann/json.hpp>

#include <array>
#include <map>

namespace glimmets {

namespace {

// Pack ids are this prefix plus the species id, e.g. "sea-lion" gives "content.species.sea-lion";
// isWellFormedContentPackId strips the same prefix before checking the rest.
constexpr std::string_view kContentPackPrefix = "content.species.";

using PathTable = std::map<std::string, std::vector<std::string>, std::less<>>;

// Collects species-to-paths rows into a map keyed by species id; std::less<> lets lookups take a
// string_view without building a std::string.
class PathTableBuilder {
public:
    // The first row for an id wins.
    void row(std::string_view speciesId, std::vector<std::string> paths) {
        // emplace leaves an existing key untouched, so a later row for the same id is silently
        // dropped rather than replacing or merging its paths.
        table_.emplace(std::string(speciesId), std::move(paths));
    }
    // One path per species: the folder followed by the species id.
    void inFolder(std::string_view folder, std::initializer_list<std::string_view> speciesIds) {
        // An empty folder makes the id itself the path, e.g. "paratrooper"; "knight-dragon/" with
        // "dragon" gives "knight-dragon/dragon".
        for (auto id : speciesIds) row(id, {std::string(folder) + std::string(id)});
    }
    // Each id with its own folder and then a folder the species share.
    void withShared(std::string_view folder, std::string_view shared, std::initializer_list<std::string_view> ids) {
        // E.g. "sir-hissington" gets "overly-grumpy-cats/sir-hissington" and then
        // "overly-grumpy-cats/shared".
        for (auto id : ids) row(id, {std::string(folder) + std::string(id), std::string(shared)});
    }
    // Moves the map out, leaving the builder's own map valid but unspecified, so this is meant as
    // the last call on the builder.
    PathTable take() { return std::move(table_); }

private:
    PathTable table_;
};

PathTable makePathTable() {
    PathTableBuilder rows;
    rows.inFolder("", {"paratrooper",
                       "hopper", "balloon", "sticky", "sleeper", "abuela", "ruzara", "grandson", "washer", "magnet",
                       "cranky-crate-raccoon", "starfish", "slime", "keyboard-duck", "john-stick", "spriggle",
                       "dumpling", "pudge", "bean", "biscuit", "tater", "waffles", "sea-lion", "jelly",
                       "stick-black",
                       "stick-red"});
    rows.row("ball", {"hopper-ball"});
    rows.row("c130", {"aeroplanes/c130"});
    rows.row("pets-marmalade", {"pets/marmalade"});
    rows.row("rooster", {"barn-yard-buddies/rooster"});
    // "sb-biscuit" gets "silly-billies/biscuit"; it is a separate row from the plain "biscuit"
    // given above.
    for (std::string_view billy : {"biscuit", "earl", "nibbles", "plonk", "stumps", "tippy"}) {
        rows.row("sb-" + std::string(billy), {"silly-billies/" + std::string(billy)});
    }
    rows.row("climber", {"insects/spider"});
    rows.row("screenwalker", {"insects/catapillar"});
    rows.inFolder("knight-dragon/", {"dragon", "knight"});
    rows.inFolder("pirate-octopus/", {"pirate", "octopus"});
    rows.inFolder("tuckit-pudgies/", {"button", "crumbs", "velvet", "bramble", "thimble", "taffy"});
    rows.inFolder("off-duty-3/", {"vizud", "zavo", "vozeruzo"});
    rows.row("banana-owl", {"animal-pals/banana-owl"});
    rows.inFolder("monkey-banana/", {"monkey", "banana-tree"});
    rows.row("zombie-shambler", {"survivor-zombie/zombies/shambler"});
    rows.row("zombie-rusher", {"survivor-zombie/zombies/rusher"});
    rows.row("repair-drone", {"space/repair-drone"});
    rows.inFolder("paws-up/",
                  {"marmalade", "boba-corgi", "mochi-bunny", "truffle-hedgehog", "pip-chinchilla", "noodle-ferret"});
    rows.inFolder("silly-penguins/",
                  {"viraze", "zeviriz", "vuzi", "zororuzez", "ruriro", "veveru", "dedaz", "raridoz-ova"});
    rows.inFolder("silly-crocs/", {"crumpet", "beaker"});
    rows.inFolder("silly-turtles/", {"duvived", "radov", "didida", "doveva", "doredu", "vidaz"});
    rows.inFolder("popsicle-stick-glimmets/",
                  {"rex-tape", "sir-ludwig", "princess-dazovov", "captain-crayon", "professor-scribbles", "ghostie"});
    rows.inFolder("dino-costumes/", {"dino-long-neck-costume", "dino-raptor-costume", "dino-hatchling-costume",
                                     "dino-tricera-tots", "dino-rexy"});
    rows.row("noir-agent", {"blackveil-protocol/noir-agent"});
    rows.inFolder("neon-gauntlet/", {"vovad", "razor"});
    rows.inFolder("zuzoro-rozav/", {"duve", "ame", "zira", "zireduv", "zadi", "dizu"});
    rows.inFolder("barbarians/", {"bragg", "grok"});
    rows.inFolder("tiny-kaiju/", {"vodizada", "rareduzude", "vaziver", "zozizaviro", "bytewing", "zidavivude"});
    rows.row("zuvudo", {"zuvudo-glimmet-guide/zuvudo"});
    rows.row("parcel", {"cardboard-box-pack/parcel"});
    rows.row("caffeinated-chibi", {"vuv-glimmets/caffeinated-chibi"});
    rows.row("zuva", {"zuva-glimmifier/zuva"});
    rows.withShared("overly-grumpy-cats/", "overly-grumpy-cats/shared",
                    {"sir-hissington", "princess-displeasure", "grumbleton", "crankles", "lord-void", "tiny-fury"});
    rows.withShared("bored-gargoyles/", "overly-grumpy-cats/shared",
                    {"grumble", "stretch", "munch", "roamer", "shimmy", "scratch"});
    rows.row("booster", {"booster", "overly-grumpy-cats/shared"});
    rows.row("guitarist", {"guitarist", "guitar"});
    rows.row("ghost", {"ghost", "halloween", "felt-ghost"});
    rows.row("peanut-butter", {"peanut-butter", "peanut-butter-jelly-combo"});
    // The "*" stays part of the path text; nothing in this file expands it, and every comparison
    // here treats it as an ordinary character.
    rows.row("clown", {"circus/clown", "circus/circus-clown-*"});
    rows.row("circus-cannon", {"circus/cannon", "circus/cannon/circus-cannon-*"});
    rows.row("survivor-scout",
             {"survivor-zombie/survivors/scout", "survivor-zombie/survivors/scout-alt", "survivor-zombie/shared"});
    rows.row("survivor-scrapper", {"survivor-zombie/survivors/scrapper", "survivor-zombie/survivors/scrapper-alt"});
    rows.row("zuvudo-bone",
             {"zuvudo-glimmet-guide/zuvudo/zuvudo-bone-idle", "zuvudo-glimmet-guide/zuvudo/zuvudo-bone-flying",
              "zuvudo-glimmet-guide/zuvudo/zuvudo-bone-collection-icon"});
    // Each part is prefixed, e.g. "walk-00" becomes "desktop-custodian/mopson-walk-00" and
    // "duck-*" becomes "desktop-custodian/mopson-duck-*", keeping this order.
    std::vector<std::string> mopson;
    for (std::string_view part :
         {"idle",     "idle-blink",  "grabbed",      "flying",     "landing",   "collection-icon", "walk-00",
          "walk-01",  "walk-02",     "walk-03",      "walk-04",    "walk-05",   "inspect-*",       "deadpan-*",
          "salute-*", "dustbunny-*", "suspicious-*", "wetfloor-*", "prop-dust", "prop-sign",       "duck-*"}) {
        mopson.push_back("desktop-custodian/mopson-" + std::string(part));
    }
    rows.row("mopson", std::move(mopson));
    // Every bobblehead's art lives in the folder its desk-toy row names.
    for (const auto& bobblehead : GlimmetDeskToyBobbleheads::all) {
        // E.g. vodizada-bobblehead gets "tiny-kaiju-bobbleheads/vodizada", and ruzara-bobblehead,
        // with no pack, gets "ruzara-bobblehead". These rows come after the others, so an id
        // already given a row above keeps that earlier row.
        rows.row(bobblehead.speciesID, {bobblehead.resourceRelativePath()});
    }
    // An explicit empty row: astronomer gets no paths, the same result resourceRelativePaths gives
    // for an id with no row at all.
    rows.row("astronomer", {});
    return rows.take();
}

const PathTable& pathTable() {
    // Function-local static: built once on the first call, with initialization thread-safe since
    // C++11, then shared by reference for the rest of the process.
    static const PathTable table = makePathTable();
    return table;
}

}  // namespace

namespace {

// One name per enum case. toString and the FromString function both read this table, so the names
// toJson writes are exactly the ones fromJson accepts.
constexpr RawValueTable<GlimmetContentDeliveryClass, 3> deliveryClassNames{{
    {GlimmetContentDeliveryClass::builtIn, "builtIn"},
    {GlimmetContentDeliveryClass::downloadable, "downloadable"},
    {GlimmetContentDeliveryClass::unpublished, "unpublished"},
}};

}  // namespace

std::string_view toString(GlimmetContentDeliveryClass deliveryClass) {
    return rawValueOf(deliveryClassNames, deliveryClass);
}

std::optional<GlimmetContentDeliveryClass> glimmetContentDeliveryClassFromString(std::string_view rawValue) {
    return caseForRawValue(deliveryClassNames, rawValue);
}

std::string GlimmetContentPackListing::toJson() const {
    // A default nlohmann::json object keeps its keys sorted, so key order in the output does not
    // follow this list; dump() with no indent gives compact single-line text.
    nlohmann::json object = {
        {"speciesId", speciesId},
        {"contentPackId", contentPackId},
        {"deliveryClass", std::string(toString(deliveryClass))},
        {"resourceRelativePaths", resourceRelativePaths},
    };
    return object.dump();
}

GlimmetContentPackListingDecodeResult GlimmetContentPackListing::fromJson(std::string_view json) {
    // Every failure is returned as a decode error rather than thrown, and the first failed check
    // decides the message.
    const auto failure = [](std::string message) { return GlimmetContentPackDecodeError{std::move(message)}; };
    const nlohmann::json object = parseJsonDocument<nlohmann::json>(json);
    if (object.is_discarded()) return failure("content-pack listing is not valid JSON");
    if (!object.is_object()) return failure("content-pack listing is not a JSON object");

    GlimmetContentPackListing listing;
    // The two string keys are checked in turn through a pointer to the field each fills; the first
    // missing or non-string key ends the decode.
    for (auto [key, field] :
         {std::pair{"speciesId", &listing.speciesId}, std::pair{"contentPackId", &listing.contentPackId}}) {
        auto found = object.find(key);
        if (found == object.end()) return failure(std::string("missing key \"") + key + "\"");
        if (!found->is_string()) return failure(std::string("\"") + key + "\" is not a string");
        *field = found->get<std::string>();
    }

    auto deliveryClass = object.find("deliveryClass");
    if (deliveryClass == object.end()) return failure("missing key \"deliveryClass\"");
    if (!deliveryClass->is_string()) return failure("\"deliveryClass\" is not a string");
    // get_ref reads the stored string without copying it; a name outside the three in
    // deliveryClassNames is rejected and quoted in the message.
    const auto& rawClass = deliveryClass->get_ref<const std::string&>();
    auto decodedClass = glimmetContentDeliveryClassFromString(rawClass);
    if (!decodedClass) return failure("unknown delivery class \"" + rawClass + "\"");
    listing.deliveryClass = *decodedClass;

    auto paths = object.find("resourceRelativePaths");
    if (paths == object.end()) return failure("missing key \"resourceRelativePaths\"");
    if (!paths->is_array()) return failure("\"resourceRelativePaths\" is not an array");
    // An empty array is accepted and gives a listing with no paths, while one non-string element
    // fails the whole decode; keys other than these four are never read.
    for (const auto& path : *paths) {
        if (!path.is_string()) return failure("\"resourceRelativePaths\" holds a value that is not a string");
        listing.resourceRelativePaths.push_back(path.get<std::string>());
    }
    return listing;
}

namespace GlimmetContentPackCatalog {

// Nothing is validated: any text is appended, so the result can fail isWellFormedContentPackId.
std::string contentPackId(std::string_view speciesId) {
    std::string id(kContentPackPrefix);
    id += speciesId;
    return id;
}

bool isWellFormedContentPackId(std::string_view contentPackId) {
    if (!contentPackId.starts_with(kContentPackPrefix)) return false;
    const std::string_view id = contentPackId.substr(kContentPackPrefix.size());
    bool wordStart = true;  // at the start, or just after a hyphen
    // Each hyphen must follow a letter or digit, and the id must end on one. "sea-lion" passes,
    // "sea--lion" and "-sea" fail at a hyphen, "sea-" and an empty id fail at the final check, and
    // upper case or "." fails at once.
    for (const char c : id) {
        if (c == '-') {
            if (wordStart) return false;
            wordStart = true;
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            wordStart = false;
        } else {
            return false;
        }
    }
    return !wordStart;
}

// Fixed set read by deliveryClass and by the spawn gate; nothing here requires an id in it to be a
// catalogue species.
const std::set<std::string, std::less<>>& builtInSpeciesIds() {
    static const std::set<std::string, std::less<>> ids{
        "paratrooper", "c130",          "sticky",  "magnet",   "ball",        "hopper",
        "balloon",     "peanut-butter", "jelly",   "zuvudo",   "zuvudo-bone", "zuvudo-bobblehead",
        "climber",     "sleeper",       "slime",   "starfish", "washer",      "screenwalker",
        "sea-lion",    "ghost",         "booster",
    };
    return ids;
}

GlimmetContentDeliveryClass deliveryClass(const GlimmetSpeciesListing& listing) {
    // A built-in species stays built in whatever its publication.
    if (builtInSpeciesIds().contains(listing.id)) return GlimmetContentDeliveryClass::builtIn;
    // Every publication status other than available lands here.
    if (listing.publication != GlimmetPublicationStatus::available) return GlimmetContentDeliveryClass::unpublished;
    return GlimmetContentDeliveryClass::downloadable;
}

std::vector<std::string> resourceRelativePaths(std::string_view speciesId) {
    // Returns a copy of the row. An id with no row, and astronomer with its empty row, both give
    // an empty vector.
    auto found = pathTable().find(speciesId);
    if (found == pathTable().end()) return {};
    return found->second;
}

const std::vector<GlimmetContentPackListing>& all() {
    // Built on first call from the species catalogue, in its order. The vector is never changed
    // afterwards, so pointers into it stay valid for the process.
    static const std::vector<GlimmetContentPackListing> listings = [] {
        std::vector<GlimmetContentPackListing> built;
        for (const auto& species : GlimmetSpeciesCatalog::all()) {
            built.push_back(
                {species.id, contentPackId(species.id), deliveryClass(species), resourceRelativePaths(species.id)});
        }
        return built;
    }();
    return listings;
}

const GlimmetContentPackListing* listing(std::string_view speciesId) {
    // Species ids are unique in the catalogue, so the index has one entry per listing.
    static const std::map<std::string, const GlimmetContentPackListing*, std::less<>> bySpeciesID = [] {
        std::map<std::string, const GlimmetContentPackListing*, std::less<>> index;
        for (const auto& entry : all()) index.emplace(entry.speciesId, &entry);
        return index;
    }();
    auto found = bySpeciesID.find(speciesId);
    // nullptr for any id that is not a catalogue species, including a built-in id that the
    // catalogue does not list.
    return found == bySpeciesID.end() ? nullptr : found->second;
}

const std::vector<std::string>& alwaysKeepRelativePaths() {
    // Fixed names returned by reference; customerStripRelativePaths does not consult this list.
    static const std::vector<std::string> paths{"Localizable.xcstrings", "sounds", "manifest.md"};
    return paths;
}

// Paths are compared as whole strings: a path is stripped only when no built-in listing uses the
// identical text. E.g. "overly-grumpy-cats/shared" is in booster's row (a built-in id) and in the
// grumpy cats' rows, so it stays off the list whenever booster is a catalogue species. Wildcard
// paths are never matched against other paths.
std::vector<std::string> customerStripRelativePaths() {
    // First pass gathers every path a built-in listing uses, so the second pass sees shared paths
    // whatever the catalogue order.
    std::set<std::string, std::less<>> kept;
    for (const auto& entry : all()) {
        if (entry.deliveryClass == GlimmetContentDeliveryClass::builtIn) {
            kept.insert(entry.resourceRelativePaths.begin(), entry.resourceRelativePaths.end());
        }
    }
    std::set<std::string, std::less<>> stripped;
    for (const auto& entry : all()) {
        if (entry.deliveryClass == GlimmetContentDeliveryClass::builtIn) continue;
        for (const auto& path : entry.resourceRelativePaths) {
            if (!kept.contains(path)) stripped.insert(path);
        }
    }
    // The set makes the result sorted and without repeats.
    return {stripped.begin(), stripped.end()};
}

}  // namespace GlimmetContentPackCatalog

}  // namespace glimmets
