/*
 * Checks the content-pack catalogue, which pairs each species with a content-pack id, a delivery
 * class and the resource folders its art lives in. Listings run in the same order as the species
 * catalogue. The delivery class comes from the species id and its publication status. The customer
 * strip list is a sorted list of paths that leaves out built-in art and shared folders. Listings
 * round-trip through JSON, and malformed documents decode to an error value whose message names
 * the problem.
 */
#include "Catalog/GlimmetContentPackCatalog.h"
#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetSpeciesCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace glimmets;
namespace ContentPacks = GlimmetContentPackCatalog;

namespace {

using Paths = std::vector<std::string>;

// Fetches a species' listing, recording a test failure if there is none, so callers can compare it
// by reference.
const GlimmetContentPackListing& listingOf(std::string_view speciesId) {
    const auto* found = ContentPacks::listing(speciesId);
    EXPECT_NE(found, nullptr) << speciesId;
    return *found;
}

}  // namespace

// Listings line up index-for-index with the species catalogue, and each content-pack id is the
// species id behind a fixed prefix. The lookup returns the address of the entry inside all(), not
// a copy.
TEST(GlimmetContentPackCatalog, OneListingPerCatalogueSpeciesInOrder) {
    const auto& listings = ContentPacks::all();
    const auto& species = GlimmetSpeciesCatalog::all();
    ASSERT_EQ(listings.size(), species.size());
    for (std::size_t index = 0; index < species.size(); ++index) {
        EXPECT_EQ(listings[index].speciesId, species[index].id);
        EXPECT_EQ(listings[index].contentPackId, "content.species." + species[index].id);
        EXPECT_EQ(ContentPacks::listing(species[index].id), &listings[index]);
        // Every species has its art rows; only the astronomer's list is empty.
        EXPECT_EQ(listings[index].resourceRelativePaths.empty(), species[index].id == "astronomer")
            << species[index].id;
    }
    // Lookup is case-sensitive, and an unknown id gives nullptr.
    EXPECT_EQ(ContentPacks::listing("Duve"), nullptr);
    EXPECT_EQ(ContentPacks::listing("not-a-species"), nullptr);
}

// The three counts add up to 174, one listing per catalogue species.
TEST(GlimmetContentPackCatalog, DeliveryClassCounts) {
    const auto& listings = ContentPacks::all();
    const auto count = [&](GlimmetContentDeliveryClass deliveryClass) {
        return std::count_if(listings.begin(), listings.end(),
                             [&](const auto& l) { return l.deliveryClass == deliveryClass; });
    };
    EXPECT_EQ(count(GlimmetContentDeliveryClass::builtIn), 21);
    EXPECT_EQ(count(GlimmetContentDeliveryClass::downloadable), 72);
    EXPECT_EQ(count(GlimmetContentDeliveryClass::unpublished), 81);

    // The built-in species are exactly the starter and guide packs.
    auto packed = GlimmetPackCatalog::packedSpeciesIds(
        {*GlimmetPackCatalog::listing("starter"), *GlimmetPackCatalog::listing("zuvudo-glimmet-guide")});
    EXPECT_EQ(packed, ContentPacks::builtInSpeciesIds());
}

// Some ids are built in whatever their status; paratrooper stays built in even when hidden. For
// other ids, available gives downloadable, while hidden or comingSoon gives unpublished.
TEST(GlimmetContentPackCatalog, DeliveryClassRules) {
    struct Case {
        GlimmetSpeciesListing listing;
        GlimmetContentDeliveryClass expected;
    };
    // Only the id and status vary between cases; the other listing fields are fixed filler.
    const auto make = [](std::string id, GlimmetPublicationStatus status) {
        return GlimmetSpeciesListing{std::move(id), "Name", "space", std::nullopt, std::nullopt, status};
    };
    const std::vector<Case> cases = {
        {make("paratrooper", GlimmetPublicationStatus::available), GlimmetContentDeliveryClass::builtIn},
        {make("zuvudo-bone", GlimmetPublicationStatus::available), GlimmetContentDeliveryClass::builtIn},
        {make("paratrooper", GlimmetPublicationStatus::hidden), GlimmetContentDeliveryClass::builtIn},
        {make("duve", GlimmetPublicationStatus::available), GlimmetContentDeliveryClass::downloadable},
        {make("zuva", GlimmetPublicationStatus::hidden), GlimmetContentDeliveryClass::unpublished},
        {make("duve", GlimmetPublicationStatus::comingSoon), GlimmetContentDeliveryClass::unpublished},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ContentPacks::deliveryClass(c.listing), c.expected) << c.listing.id;
    }
}

// The id is appended to the prefix without checks, so empty and path-like text pass through
// unchanged.
TEST(GlimmetContentPackCatalog, ContentPackIdsAcceptAnyText) {
    EXPECT_EQ(ContentPacks::contentPackId("duve"), "content.species.duve");
    EXPECT_EQ(ContentPacks::contentPackId(""), "content.species.");
    EXPECT_EQ(ContentPacks::contentPackId("../x"), "content.species.../x");
}

// Each species maps to one or more relative folders, and some share a common folder. Entries
// ending in "*" come back as literal text. Astronomer, differently cased ids and unknown ids all
// give an empty list.
TEST(GlimmetContentPackCatalog, ResourcePathRows) {
    struct Case {
        std::string speciesId;
        Paths paths;
    };
    const std::vector<Case> cases = {
        {"paratrooper", {"paratrooper"}},
        {"ball", {"hopper-ball"}},
        {"sb-stumps", {"silly-billies/stumps"}},
        {"screenwalker", {"insects/catapillar"}},
        {"vovad", {"neon-gauntlet/vovad"}},
        {"razor", {"neon-gauntlet/razor"}},
        {"crankles", {"overly-grumpy-cats/crankles", "overly-grumpy-cats/shared"}},
        {"munch", {"bored-gargoyles/munch", "overly-grumpy-cats/shared"}},
        {"booster", {"booster", "overly-grumpy-cats/shared"}},
        {"clown", {"circus/clown", "circus/circus-clown-*"}},
        {"survivor-scout",
         {"survivor-zombie/survivors/scout", "survivor-zombie/survivors/scout-alt", "survivor-zombie/shared"}},
        {"ruzara-bobblehead", {"ruzara-bobblehead"}},
        {"sir-ludwig-red-bobblehead", {"popsicle-stick-glimmets/sir-ludwig-red-bobblehead"}},
        {"existential-dread-coffee-drinker", {"vuv-glimmets/existential-dread-coffee-drinker"}},
        {"vodizada-bobblehead", {"tiny-kaiju-bobbleheads/vodizada"}},
        {"shieldy-bobblehead", {"sandal-slashers/shieldy-bobblehead"}},
        {"astronomer", {}},
        {"Paratrooper", {}},
        {"kairo", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentPacks::resourceRelativePaths(c.speciesId), c.paths) << c.speciesId;

    // Mopson has 21 entries, whose order runs from an idle folder, through an inspect pattern at
    // index 12, to a duck pattern at the end.
    const auto mopson = ContentPacks::resourceRelativePaths("mopson");
    ASSERT_EQ(mopson.size(), 21u);
    EXPECT_EQ(mopson.front(), "desktop-custodian/mopson-idle");
    EXPECT_EQ(mopson[12], "desktop-custodian/mopson-inspect-*");
    EXPECT_EQ(mopson.back(), "desktop-custodian/mopson-duck-*");
}

// The strip list has 178 entries, sorted and with no adjacent repeats, so it holds no duplicates.
// Being sorted is what makes the binary_search probes valid.
TEST(GlimmetContentPackCatalog, StripListLeavesOutOnlyDownloadedArt) {
    const auto strip = ContentPacks::customerStripRelativePaths();
    EXPECT_EQ(strip.size(), 178u);
    EXPECT_TRUE(std::is_sorted(strip.begin(), strip.end()));
    EXPECT_EQ(std::adjacent_find(strip.begin(), strip.end()), strip.end());
    // The shared folder and every built-in species path are absent from the strip list, while a
    // downloadable species folder is in it.
    EXPECT_FALSE(std::binary_search(strip.begin(), strip.end(), "overly-grumpy-cats/shared"));
    for (const auto& id : ContentPacks::builtInSpeciesIds()) {
        for (const auto& path : ContentPacks::resourceRelativePaths(id)) {
            EXPECT_FALSE(std::binary_search(strip.begin(), strip.end(), path)) << path;
        }
    }
    EXPECT_TRUE(std::binary_search(strip.begin(), strip.end(), "neon-gauntlet/vovad"));
    // Three paths are always kept, in a fixed order, and the manifest schema version is 1.
    EXPECT_EQ(ContentPacks::alwaysKeepRelativePaths(), (Paths{"Localizable.xcstrings", "sounds", "manifest.md"}));
    EXPECT_EQ(ContentPacks::manifestSchemaVersion, 1);
}

// Six listings of each delivery class, including an empty path list (astronomer) and star patterns
// (clown), survive encoding and decoding unchanged.
TEST(GlimmetContentPackListing, JsonRoundTrip) {
    for (std::string_view id : {"paratrooper", "duve", "zuva", "mopson", "astronomer", "clown"}) {
        const auto& original = listingOf(id);
        const auto decoded = GlimmetContentPackListing::fromJson(original.toJson());
        ASSERT_TRUE(std::holds_alternative<GlimmetContentPackListing>(decoded)) << id;
        EXPECT_EQ(std::get<GlimmetContentPackListing>(decoded), original) << id;
    }
    // An unknown key such as "extra" is ignored during decoding.
    const auto decoded = GlimmetContentPackListing::fromJson(
        R"({"speciesId":"duve","contentPackId":"content.species.duve","deliveryClass":"downloadable",)"
        R"("resourceRelativePaths":["zuzoro-rozav/duve"],"extra":true})");
    ASSERT_TRUE(std::holds_alternative<GlimmetContentPackListing>(decoded));
    EXPECT_EQ(std::get<GlimmetContentPackListing>(decoded), listingOf("duve"));
}

// Each malformed document decodes to the error alternative, and its message must contain the
// expected fragment. Missing keys are named, wrong types are reported as "not a string" or "not an
// array", and array elements are type-checked.
TEST(GlimmetContentPackListing, MalformedDocumentsFailToDecode) {
    struct Case {
        std::string json;
        std::string messagePart;
    };
    const std::string paths = R"("resourceRelativePaths":[])";
    // Delivery classes are matched case-sensitively, so "BuiltIn" is unknown. A top-level array is
    // rejected as not an object, and both truncated and empty input count as invalid JSON.
    const std::vector<Case> cases = {
        {R"({"speciesId":"a","contentPackId":"b","deliveryClass":"streamed",)" + paths + "}",
         "unknown delivery class \"streamed\""},
        {R"({"speciesId":"a","contentPackId":"b","deliveryClass":"BuiltIn",)" + paths + "}", "unknown delivery class"},
        {R"({"speciesId":"a","contentPackId":"b",)" + paths + "}", "missing key \"deliveryClass\""},
        {R"({"contentPackId":"b","deliveryClass":"builtIn",)" + paths + "}", "missing key \"speciesId\""},
        {R"({"speciesId":"a","deliveryClass":"builtIn",)" + paths + "}", "missing key \"contentPackId\""},
        {R"({"speciesId":"a","contentPackId":"b","deliveryClass":"builtIn"})", "missing key \"resourceRelativePaths\""},
        {R"({"speciesId":1,"contentPackId":"b","deliveryClass":"builtIn",)" + paths + "}", "not a string"},
        {R"({"speciesId":"a","contentPackId":"b","deliveryClass":7,)" + paths + "}", "not a string"},
        {R"({"speciesId":"a","contentPackId":"b","deliveryClass":"builtIn","resourceRelativePaths":"x"})",
         "not an array"},
        {R"({"speciesId":"a","contentPackId":"b","deliveryClass":"builtIn","resourceRelativePaths":[1]})",
         "not a string"},
        {R"(["speciesId"])", "not a JSON object"},
        {R"({"speciesId":)", "not valid JSON"},
        {"", "not valid JSON"},
    };
    for (const auto& c : cases) {
        const auto decoded = GlimmetContentPackListing::fromJson(c.json);
        ASSERT_TRUE(std::holds_alternative<GlimmetContentPackDecodeError>(decoded)) << c.json;
        EXPECT_NE(std::get<GlimmetContentPackDecodeError>(decoded).message.find(c.messagePart), std::string::npos)
            << c.json << " -> " << std::get<GlimmetContentPackDecodeError>(decoded).message;
    }
}

// toString and the parser round-trip all three classes, and the parser is case-sensitive.
TEST(GlimmetContentDeliveryClass, RawValues) {
    for (auto deliveryClass : {GlimmetContentDeliveryClass::builtIn, GlimmetContentDeliveryClass::downloadable,
                               GlimmetContentDeliveryClass::unpublished}) {
        EXPECT_EQ(glimmetContentDeliveryClassFromString(toString(deliveryClass)), deliveryClass);
    }
    EXPECT_EQ(toString(GlimmetContentDeliveryClass::builtIn), "builtIn");
    EXPECT_EQ(glimmetContentDeliveryClassFromString("builtin"), std::nullopt);
}
