/*
 * Pins how Curiolog browse sections are built from species listings and categories, how each row's
 * icon stem is chosen, and how PNG references are cut down to base names. A small hand-built
 * fixture checks section order, row order, hidden filtering and dropped categories. The shipped
 * catalogue is then checked against the publication policy's visible count. The `shapes` helper
 * flattens sections to ids and stems so a whole result compares in one assertion.
 */
#include "Collection/Curiolog/CuriologBrowsePresentation.h"
#include "Collection/Curiolog/CuriologDisplayArt.h"

#include "Catalog/GlimmetPublicationPolicy.h"
#include "Catalog/GlimmetSpeciesCatalog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace glimmets;

namespace {

using Ids = std::vector<std::string>;
// Short aliases for the publication statuses keep the fixture rows on a few lines.
constexpr auto available = GlimmetPublicationStatus::available;
constexpr auto comingSoon = GlimmetPublicationStatus::comingSoon;
constexpr auto hidden = GlimmetPublicationStatus::hidden;

// Display name is the id plus " name" and both optional details are empty, so only id, category
// and publication differ between fixture listings.
GlimmetSpeciesListing species(std::string id, std::string category, GlimmetPublicationStatus publication) {
    return {id, id + " name", std::move(category), std::nullopt, std::nullopt, publication};
}

// "toys" mixes every publication; "secret" holds only hidden species; "empty" has none; "stray" is an
// unknown category.
const std::vector<GlimmetSpeciesCategory> categories{{"secret", "Secret"}, {"toys", "Toys"}, {"empty", "Empty"}};
// Row order inside "toys" follows this vector (ball, climber, duve, c130), not the alphabet.
// "lonely" can never appear because "stray" is not among the categories.
const std::vector<GlimmetSpeciesListing> listings{
    species("ball", "toys", available), species("ghost-x", "secret", hidden),  species("climber", "toys", comingSoon),
    species("duve", "toys", hidden),    species("lonely", "stray", available), species("c130", "toys", available),
};

// Reduced view of a section: its id plus row ids and icon stems in row order. The defaulted ==
// lets EXPECT_EQ compare whole vectors of these.
struct Shape {
    std::string id;
    Ids rowIds;
    Ids stems;
    bool operator==(const Shape&) const = default;
};

// Keeps section order and row order exactly as returned, so the comparisons below also check
// ordering.
std::vector<Shape> shapes(const std::vector<CuriologBrowseSection>& sections) {
    std::vector<Shape> result;
    for (const auto& section : sections) {
        Shape shape{section.id(), {}, {}};
        for (const auto& row : section.rows) {
            shape.rowIds.push_back(row.listing.id);
            shape.stems.push_back(row.collectionIconStem);
        }
        result.push_back(std::move(shape));
    }
    return result;
}

// With hidden excluded, "secret" loses its only row and disappears, "toys" loses duve, and "empty"
// and "stray" never show. Sections follow category order (secret before toys) and rows follow
// listing order. ball and climber get named art stems, while the others fall back to
// collectionIconStem.
TEST(CuriologBrowsePresentation, SectionsFollowCategoriesAndPublication) {
    EXPECT_EQ(shapes(CuriologBrowsePresentation::sections(listings, categories, false)),
              (std::vector<Shape>{
                  {"toys", {"ball", "climber", "c130"}, {"ball-idle", "spider-walking", "c130-collection-icon"}}}));
    EXPECT_EQ(shapes(CuriologBrowsePresentation::sections(listings, categories, true)),
              (std::vector<Shape>{{"secret", {"ghost-x"}, {"ghost-x-collection-icon"}},
                                  {"toys",
                                   {"ball", "climber", "duve", "c130"},
                                   {"ball-idle", "spider-walking", "duve-collection-icon", "c130-collection-icon"}}}));
}

// A row keeps the full listing, including summary and discovery metadata, next to its stem. The
// section keeps the category object itself, not just its id.
TEST(CuriologBrowsePresentation, RowsCarryTheWholeListing) {
    auto withDetails = listings;
    withDetails[0].collectionSummary = "Bounces.";
    withDetails[0].discoveryMetadata = GlimmetDiscoveryMetadata{{"ball.personality"}, std::nullopt, {}, {}};
    const auto sections = CuriologBrowsePresentation::sections(withDetails, categories, false);
    ASSERT_FALSE(sections.empty());
    // Index 1 is "toys", because with hidden excluded "secret" yields no section.
    EXPECT_EQ(sections[0].category, categories[1]);
    EXPECT_EQ(sections[0].rows[0], (CuriologBrowseRow{withDetails[0], "ball-idle"}));
}

// No listings, no categories, or categories that match no listing all give an empty vector rather
// than sections with empty rows.
TEST(CuriologBrowsePresentation, NothingToShowGivesNoSections) {
    EXPECT_TRUE(CuriologBrowsePresentation::sections({}, categories, true).empty());
    EXPECT_TRUE(CuriologBrowsePresentation::sections(listings, {}, true).empty());
    EXPECT_TRUE(CuriologBrowsePresentation::sections(listings, {{"empty", "Empty"}, {"other", "Other"}}, true).empty());
}

// Equality covers the category display name, every row stem and every listing field. id() comes
// from the category id alone, so a renamed section keeps its identity.
TEST(CuriologBrowsePresentation, SectionEqualityAndIdentity) {
    const CuriologBrowseSection section{{"toys", "Toys"}, {{listings[0], "ball-idle"}}};
    CuriologBrowseSection renamed = section;
    renamed.category.displayName = "Playthings";
    CuriologBrowseSection otherStem = section;
    otherStem.rows[0].collectionIconStem = "ball-collection-icon";
    CuriologBrowseSection otherListing = section;
    otherListing.rows[0].listing.publication = hidden;

    EXPECT_EQ(section, CuriologBrowseSection(section));
    EXPECT_NE(section, renamed);
    EXPECT_NE(section, otherStem);
    EXPECT_NE(section, otherListing);
    EXPECT_EQ(renamed.id(), section.id());
    EXPECT_EQ(section.id(), "toys");
}

// On the shipped data, rows never carry a hidden listing when hidden is excluded, and each row
// sits under its own category. The visible row total matches the policy's customer-visible count.
// With hidden included, every listing lands in some section. Having fewer visible sections means
// at least one shipped category holds only hidden species.
TEST(CuriologBrowsePresentation, ShippedCatalogue) {
    const auto& all = GlimmetSpeciesCatalog::all();
    const auto visible = CuriologBrowsePresentation::sections(all, GlimmetSpeciesCatalog::categories(), false);
    const auto everything = CuriologBrowsePresentation::sections(all, GlimmetSpeciesCatalog::categories(), true);

    std::size_t visibleRows = 0;
    for (const auto& section : visible) {
        for (const auto& row : section.rows) {
            ++visibleRows;
            EXPECT_NE(row.listing.publication, hidden) << row.listing.id;
            EXPECT_EQ(row.listing.categoryId, section.id());
        }
    }
    std::size_t allRows = 0;
    for (const auto& section : everything) allRows += section.rows.size();
    EXPECT_EQ(visibleRows, GlimmetPublicationPolicy::customerVisibleListings(all).size());
    EXPECT_EQ(allRows, all.size());
    EXPECT_LT(visible.size(), everything.size());

    // Returns the sentinel "(missing)" instead of failing, so a lost species shows up as a
    // readable mismatch in the expectations below.
    const auto stemOf = [&](const std::string& id) {
        for (const auto& section : everything) {
            for (const auto& row : section.rows) {
                if (row.listing.id == id) return row.collectionIconStem;
            }
        }
        return std::string("(missing)");
    };
    EXPECT_EQ(stemOf("ball"), "ball-idle");
    EXPECT_EQ(stemOf("climber"), "spider-walking");
    EXPECT_EQ(stemOf("duve"), "duve-collection-icon");
}

// The suffix is appended verbatim: no trimming or case folding, and even an empty id gets it.
TEST(CuriologBrowsePresentation, CollectionIconStem) {
    EXPECT_EQ(CuriologBrowsePresentation::collectionIconStem("c130"), "c130-collection-icon");
    EXPECT_EQ(CuriologBrowsePresentation::collectionIconStem(""), "-collection-icon");
    EXPECT_EQ(CuriologBrowsePresentation::collectionIconStem(" Ball "), " Ball -collection-icon");
    EXPECT_EQ(CuriologCollectionIconResource::subdirectory, "collection-icons");

    // Tiles without idle art fall back to this very stem.
    int fallbacks = 0;
    for (const auto& listing : GlimmetSpeciesCatalog::all()) {
        const std::string tile = CuriologDisplayArt::stem(listing.id);
        if (!tile.ends_with("-collection-icon")) continue;
        EXPECT_EQ(tile, CuriologBrowsePresentation::collectionIconStem(listing.id));
        ++fallbacks;
    }
    EXPECT_EQ(fallbacks, 174 - 65);
}

// Cases pin the rules: surrounding whitespace is trimmed and the text after the last '/' or '\' is
// kept. One trailing ".png" is dropped in any case, but only when a name precedes it, so ".png"
// stays and "one.png.png" becomes "one.png". A trailing slash is ignored, an input made only of
// slashes is returned unchanged, and ".pngx" is not stripped.
TEST(CuriologBrowsePresentation, PngBaseName) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {" icons/ball-idle.PNG ", "ball-idle"},
        {"art\\tiles\\c.png", "c"},
        {"x.png", "x"},
        {".png", ".png"},
        {"folder/", "folder"},
        {"", ""},
        {"///", "///"},
        {"  \n", ""},
        {"ball-idle", "ball-idle"},
        {"a/b.Png/c", "c"},
        {"icons/.png", ".png"},
        {"one.png.png", "one.png"},
        {"pngfile", "pngfile"},
        {"dir/ball-idle.pngx", "ball-idle.pngx"},
    };
    for (const auto& [reference, expected] : cases) {
        // The input is quoted in the failure message so leading and trailing whitespace is
        // visible.
        EXPECT_EQ(CuriologCollectionIconResource::pngBaseName(reference), expected) << "'" << reference << "'";
    }
}

}  // namespace
