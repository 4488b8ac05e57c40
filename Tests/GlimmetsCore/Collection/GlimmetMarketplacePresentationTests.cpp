/*
 * Checks the functions that turn collection sections into the marketplace view: which sections
 * become pack cards, which pack a section focuses, the de-duplicated product grid, search
 * filtering, the focused-pack browse block and the frozen layout width. Most cases use a small
 * fixed shelf of two packs and one category, with one species in both packs and one accented name.
 * Helpers flatten the results into section ids or species@group strings so that expected orders
 * can be written as plain lists. The last cases go through the publication policy and the
 * marketplace texts.
 */
#include "Collection/GlimmetMarketplacePresentation.h"

#include "Collection/GlimmetCollectionPresentation.h"
#include "Catalog/GlimmetPublicationPolicy.h"

#include <gtest/gtest.h>

#include <set>

using namespace glimmets;

namespace {

namespace M = GlimmetMarketplacePresentation;
using Ids = std::vector<std::string>;
using Section = GlimmetCollectionSection;
using Item = GlimmetCollectionItem;

// Builds an item whose row key equals its id and whose icon stem is derived from it, so only the
// id, name and summary vary between cases.
Item item(std::string id, std::string name, std::optional<std::string> summary = std::nullopt) {
    Item result;
    result.id = id;
    result.rowKey = id;
    result.displayName = std::move(name);
    result.summary = std::move(summary);
    result.iconStem = id + "-collection-icon";
    return result;
}

// A pack section carries its pack id twice, after the pack: prefix of the section id and as
// packId.
Section titledPack(std::string packId, std::string title, std::vector<Item> items) {
    return {"pack:" + packId, std::move(title), std::nullopt, packId + "-pack-icon", packId, std::move(items)};
}

// A category has no pack id and no icon, which keeps it out of the pack cards.
Section titledCategory(std::string id, std::string title, std::vector<Item> items) {
    return {"category:" + id, std::move(title), std::nullopt, std::nullopt, std::nullopt, std::move(items)};
}

// alpha stands in both packs (A first); delta only in a category; "Émile" has an accented name.
std::vector<Section> shelf() {
    return {
        titledPack("a", "Alpine Pack", {item("alpha", "Alpha"), item("bravo", "Bravo", "Hops over keys.")}),
        titledPack("b", "Beach Pack", {item("charlie", "Charlie"), item("alpha", "Alpha")}),
        titledCategory("critters", "Critters", {item("delta", "Delta"), item("emile", "Émile")}),
    };
}

// Keeps only each section's id, in order.
Ids ids(const std::vector<Section>& sections) {
    Ids result;
    for (const Section& section : sections) result.push_back(section.id);
    return result;
}

// "<species id>@<group title>" per product.
Ids grid(const std::vector<M::Product>& products) {
    Ids result;
    for (const M::Product& product : products) result.push_back(product.item.id + "@" + product.groupTitle);
    return result;
}

}  // namespace

TEST(GlimmetMarketplacePresentation, EmptyShelfHasNothingToShow) {
    // With no sections, no query and no focus, every list is empty and every flag is false.
    const M::Derived derived = M::derive({}, "", std::nullopt);
    EXPECT_TRUE(derived.packSections.empty());
    EXPECT_TRUE(derived.products.empty());
    EXPECT_FALSE(derived.hasResults);
    EXPECT_FALSE(derived.showsPacksBlock);
    EXPECT_FALSE(derived.showsBrowseBlock);
}

TEST(GlimmetMarketplacePresentation, PackSectionsAndTheirFocusIds) {
    // The cases for packFocusId show that a present packId wins over a different id suffix, that
    // an empty packId falls back to the text after pack:, and that neither an empty suffix nor an
    // uppercase prefix gives a focus.
    Section emptyPackId = titledPack("x", "X", {});
    emptyPackId.packId = "";
    Section bare{"pack:", "Bare", std::nullopt, std::nullopt, std::nullopt, {}};
    Section mismatched{"pack:y", "Y", std::nullopt, std::nullopt, "z", {}};
    Section upperPrefix{"PACK:w", "W", std::nullopt, std::nullopt, std::nullopt, {}};
    const Section critters = titledCategory("critters", "Critters", {});

    struct Case {
        const Section* section;
        std::optional<std::string> focus;
    };
    for (const Case& c : {Case{&emptyPackId, "x"}, Case{&bare, std::nullopt}, Case{&mismatched, "z"},
                          Case{&upperPrefix, std::nullopt}, Case{&critters, std::nullopt}}) {
        EXPECT_EQ(M::packFocusId(*c.section), c.focus) << c.section->id;
    }
    // A present but empty pack id still makes a pack card; categories and bare "pack:" ids without one do not.
    EXPECT_EQ(ids(M::packSections({critters, emptyPackId, bare, mismatched})), (Ids{"pack:x", "pack:y"}));
    // "pack:" alone never matches a focus, not even an empty one.
    EXPECT_EQ(ids(M::sectionsForFocusedPackId(std::string("x"), {critters, emptyPackId, bare})), (Ids{"pack:x"}));
    // An empty focus string behaves like no focus and keeps every section in its order.
    EXPECT_EQ(ids(M::sectionsForFocusedPackId(std::string(""), {critters, bare})), (Ids{"category:critters", "pack:"}));
    EXPECT_EQ(ids(M::sectionsForFocusedPackId(std::nullopt, {critters, bare})), (Ids{"category:critters", "pack:"}));
}

TEST(GlimmetMarketplacePresentation, ProductsListEverySpeciesOnceUnderItsFirstSection) {
    // The order follows sections, then items. Alpha is in both packs but is listed once, under
    // Alpine Pack, the first section that holds it.
    const auto products = M::products(shelf());
    EXPECT_EQ(grid(products), (Ids{"alpha@Alpine Pack", "bravo@Alpine Pack", "charlie@Beach Pack", "delta@Critters",
                                   "emile@Critters"}));
    std::set<std::string> distinct;
    for (const Section& section : shelf()) {
        for (const Item& each : section.items) distinct.insert(each.id);
    }
    // The shelf holds five distinct ids, and there are five products.
    EXPECT_EQ(products.size(), distinct.size());
}

TEST(GlimmetMarketplacePresentation, SearchNarrowsBothGrids) {
    struct Case {
        std::string query;
        Ids packs;
        Ids products;
    };
    // Matching ignores case and covers titles, names and summaries, but accents must match. A
    // query made only of whitespace shows everything.
    const std::vector<Case> cases{
        {"", {"pack:a", "pack:b"}, {"alpha@Alpine Pack", "bravo@Alpine Pack", "charlie@Beach Pack", "delta@Critters", "emile@Critters"}},
        {" \n\t ", {"pack:a", "pack:b"}, {"alpha@Alpine Pack", "bravo@Alpine Pack", "charlie@Beach Pack", "delta@Critters", "emile@Critters"}},
        // A pack's title keeps all of its members; alpha moves under the only pack left.
        {"beach", {"pack:b"}, {"charlie@Beach Pack", "alpha@Beach Pack"}},
        // Capitals find mixed case; a summary matches too.
        {"HOPS", {"pack:a"}, {"bravo@Alpine Pack"}},
        // Without its accent the name is not found.
        {"emile", {}, {}},
        {"Émile", {}, {"emile@Critters"}},
        {"zebra", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("query \"" + c.query + "\"");
        // hasResults and the two show flags follow from whether each grid is empty.
        const M::Derived derived = M::derive(shelf(), c.query, std::nullopt);
        EXPECT_EQ(ids(derived.packSections), c.packs);
        EXPECT_EQ(grid(derived.products), c.products);
        EXPECT_EQ(derived.hasResults, !c.packs.empty() || !c.products.empty());
        EXPECT_EQ(derived.showsPacksBlock, !c.packs.empty());
        EXPECT_EQ(derived.showsBrowseBlock, !c.products.empty());
    }
}

TEST(GlimmetMarketplacePresentation, FocusedPackNarrowsTheBrowseBlockAcrossSearches) {
    struct Case {
        std::string query;
        std::optional<std::string> title;
        Ids products;
        bool hasResults;
        bool browse;
    };
    const std::vector<Case> cases{
        {"", "Beach Pack", {"charlie@Beach Pack", "alpha@Beach Pack"}, true, true},
        {"charlie", "Beach Pack", {"charlie@Beach Pack"}, true, true},
        // The search keeps another pack but not the focused one: heading falls back, the grid is empty,
        // and the block (with its show-all button) stays.
        {"bravo", std::nullopt, {}, true, true},
        // Nothing left at all: the empty-search card.
        {"delta", std::nullopt, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("query \"" + c.query + "\"");
        // Every case focuses pack b, so products come only from Beach Pack, in that pack's item
        // order.
        const M::Derived derived = M::derive(shelf(), c.query, std::string("b"));
        // The heading is the focused pack's title only while the search still keeps that pack.
        EXPECT_EQ(derived.focusedPackTitle, c.title);
        EXPECT_EQ(grid(derived.products), c.products);
        EXPECT_EQ(derived.hasResults, c.hasResults);
        EXPECT_EQ(derived.showsBrowseBlock, c.browse);
    }
    // With no focus there is no heading title.
    EXPECT_EQ(M::derive(shelf(), "", std::nullopt).focusedPackTitle, std::nullopt);
}

TEST(GlimmetMarketplacePresentation, LayoutWidthFreezesDuringALiveResize) {
    // The first argument is returned unless the second is true and a frozen width is given, in
    // which case the frozen width wins.
    EXPECT_EQ(M::layoutWidth(640, true, 900.0), 900);
    EXPECT_EQ(M::layoutWidth(640, true, std::nullopt), 640);
    EXPECT_EQ(M::layoutWidth(640, false, 900.0), 640);
    // The initial content width equals the measured width used in the cases above.
    EXPECT_EQ(M::initialContentWidth, 640);
}

TEST(GlimmetMarketplacePresentation, ComingSoonIsAnnouncedUnlessUnpublishedAreShown) {
    // Two catalog species in one pack, one available and one coming soon, go through the real
    // sections builder.
    const std::vector<GlimmetSpeciesCategory> categories{{"critters", "Critters"}};
    const std::vector<GlimmetSpeciesListing> catalog{
        {"alpha", "Alpha", "critters", std::nullopt, std::nullopt, GlimmetPublicationStatus::available},
        {"soon", "Soon", "critters", std::nullopt, std::nullopt, GlimmetPublicationStatus::comingSoon},
    };
    const std::vector<GlimmetPackListing> packs{{"p", "P", {"alpha", "soon"}, std::nullopt, false}};
    struct Case {
        std::map<std::string, std::string, std::less<>> environment;
        bool announced;
    };
    // With the variable absent or set to 0, the coming-soon species is announced. Only a value of
    // 1 turns the announcement off.
    for (const Case& c : {Case{{}, true}, Case{{{"GLIMMETS_SHOW_UNPUBLISHED", "0"}}, true},
                          Case{{{"GLIMMETS_SHOW_UNPUBLISHED", "1"}}, false}}) {
        GlimmetCollectionSectionsInput input;
        input.packs = packs;
        input.catalog = catalog;
        input.categories = categories;
        input.showUnpublished = GlimmetPublicationPolicy::showUnpublished(environmentFromMap(c.environment));
        const auto products = M::products(GlimmetCollectionPresentation::sections(input));
        // Both species reach the grid in every case; only the announced flag of the coming-soon
        // species changes.
        ASSERT_EQ(grid(products), (Ids{"alpha@P", "soon@P"}));
        EXPECT_FALSE(M::isAnnounced(products[0].item));
        EXPECT_EQ(M::isAnnounced(products[1].item), c.announced);
    }
}

TEST(GlimmetMarketplacePresentation, TextsFormatTheirCounts) {
    // formatted puts the count into the English default text.
    EXPECT_EQ(GlimmetMarketplaceTexts::formatted(GlimmetMarketplaceTexts::packMemberCount().englishDefault, 3), "3 Glimmets");
    EXPECT_EQ(GlimmetMarketplaceTexts::formatted(GlimmetMarketplaceTexts::overflowCount().englishDefault, 5), "+5");
    // There are eighteen texts, and inserting each key into a set catches any duplicate.
    EXPECT_EQ(GlimmetMarketplaceTexts::all().size(), 18u);
    std::set<std::string> keys;
    for (const auto& text : GlimmetMarketplaceTexts::all()) EXPECT_TRUE(keys.insert(text.key).second) << text.key;
}
