/*
 * Checks how one list of built collection shelves is split into two surfaces. My Collection puts
 * the home shelves in a fixed order, then adds Needs Attention for installing or retry rows and
 * All Glimmets for every unlocked non-home row, each species once. The marketplace passes on pack,
 * category and unknown shelves with their rows as built, and drops home and local shelves. Shelves
 * are built from small helpers and flattened by layout into "id[rowKey,...]" strings, so whole
 * layouts can be compared as plain text. The tests also check which localized texts the projection
 * asks for, and run real catalogues through both surfaces.
 */
#include "Collection/GlimmetCollectionPresentation.h"
#include "Collection/GlimmetCollectionSurfaceProjection.h"

#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetSpeciesCatalog.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace glimmets;

namespace {

using Ids = std::vector<std::string>;
using Section = GlimmetCollectionSection;
using Item = GlimmetCollectionItem;
using Action = GlimmetContentPackShelfAction;
namespace Projection = GlimmetCollectionSurfaceProjection;

// The id, row key and display name all take the same value. That is why a marketplace row prints
// as its bare id while projected rows print with a shelf prefix.
Item row(std::string id, Action action = Action::none, bool locked = false) {
    Item item;
    item.id = id;
    item.rowKey = id;
    item.displayName = id;
    item.contentPackAction = action;
    item.isPublicationLocked = locked;
    return item;
}

// A home shelf's rows carry their home row keys, as the shelf builder makes them.
Section home(std::string id, std::vector<Item> items) {
    // Gives each row the key "favorites:duve" for shelf "favorites" and row "duve". Projected
    // shelves use the same form, for example "needs-attention:ghost".
    for (Item& item : items) item.rowKey = id + ":" + item.id;
    // Home shelves leave the three optional members empty; the title is the id followed by "
    // title", so a test can see whether a title was replaced.
    return {id, id + " title", std::nullopt, std::nullopt, std::nullopt, std::move(items)};
}

Section pack(std::string packId, std::vector<Item> items) {
    // Only pack shelves fill all three optional members; their id is "pack:" followed by the pack
    // id.
    return {"pack:" + packId, packId, "Related: Other", packId + "-pack-icon", packId, std::move(items)};
}

Section category(std::string id, std::vector<Item> items) {
    return {"category:" + id, id, std::nullopt, std::nullopt, std::nullopt, std::move(items)};
}

Section local(std::string id, std::vector<Item> items) {
    // The id is used bare, so "owner-wip" and "local-guide" match the non-marketplace ids exactly.
    return {id, id, "Local only", std::nullopt, std::nullopt, std::move(items)};
}

// A shelf "pack:p" with rows duve and vav becomes "pack:p[duve,vav]"; a comma goes before every
// row except the first.
Ids layout(const std::vector<Section>& sections) {
    Ids shelves;
    for (const Section& section : sections) {
        std::string text = section.id + "[";
        for (std::size_t i = 0; i < section.items.size(); ++i) text += (i ? "," : "") + section.items[i].rowKey;
        shelves.push_back(text + "]");
    }
    return shelves;
}

}  // namespace

TEST(GlimmetCollectionSurfaceProjection, Constants) {
    // The list holds the order in which home shelves are shown, while the set is ordered
    // alphabetically, which is why "favorites" comes first there.
    EXPECT_EQ(Ids(Projection::homeSectionIDs.begin(), Projection::homeSectionIDs.end()),
              (Ids{"on-desktop", "favorites", "recent"}));
    EXPECT_EQ(Ids(Projection::homeSectionIDSet().begin(), Projection::homeSectionIDSet().end()),
              (Ids{"favorites", "on-desktop", "recent"}));
    EXPECT_EQ(Ids(Projection::nonMarketplaceSectionIDs().begin(), Projection::nonMarketplaceSectionIDs().end()),
              (Ids{"local-guide", "owner-wip"}));
}

TEST(GlimmetCollectionSurfaceProjection, ProjectionTable) {
    struct Case {
        std::string name;
        std::vector<Section> sections;
        Ids myCollection;
        Ids marketplace;
    };
    // Rows with no action stay out of Needs Attention. All Glimmets takes each species once, from
    // the first pack shelf that has it. Locked rows leave My Collection, and a shelf left empty
    // disappears, while the marketplace keeps locked rows. Home shelves alone produce no All
    // Glimmets. Home shelves are reordered and only the first shelf of a repeated id is kept.
    // Local rows are added to the library in input order, and shelves with unknown ids reach both
    // surfaces.
    const std::vector<Case> cases = {
        {"empty in, empty out", {}, {}, {}},
        {"a ready favourite pack member stands on Favorites and All Glimmets only",
         {home("favorites", {row("duve")}), pack("p", {row("duve"), row("vav")})},
         {"favorites[favorites:duve]", "all-glimmets[all-glimmets:duve,all-glimmets:vav]"},
         {"pack:p[duve,vav]"}},
        {"a species of two packs is one All Glimmets row, from the first pack shelf",
         {pack("p", {row("ghost", Action::retry)}), pack("q", {row("ghost"), row("imp")})},
         {"needs-attention[needs-attention:ghost]", "all-glimmets[all-glimmets:ghost,all-glimmets:imp]"},
         {"pack:p[ghost]", "pack:q[ghost,imp]"}},
        {"a Favorites shelf of locked rows disappears; the marketplace keeps locked rows",
         {home("favorites", {row("soon", Action::none, true)}), category("c", {row("soon", Action::none, true)})},
         {},
         {"category:c[soon]"}},
        {"every pack ready: no Needs Attention",
         {pack("p", {row("a"), row("b")})},
         {"all-glimmets[all-glimmets:a,all-glimmets:b]"},
         {"pack:p[a,b]"}},
        {"installing and retry rows stand on Needs Attention and All Glimmets",
         {pack("p", {row("a", Action::installing), row("b")}), category("c", {row("c", Action::retry)})},
         {"needs-attention[needs-attention:a,needs-attention:c]",
          "all-glimmets[all-glimmets:a,all-glimmets:b,all-glimmets:c]"},
         {"pack:p[a,b]", "category:c[c]"}},
        {"home shelves alone give no All Glimmets",
         {home("recent", {row("a")}), home("on-desktop", {row("b")})},
         {"on-desktop[on-desktop:b]", "recent[recent:a]"},
         {}},
        {"home shelves in fixed order, the first of an id wins",
         {home("recent", {row("r")}), home("favorites", {row("f")}), home("recent", {row("x")}),
          home("on-desktop", {row("d")})},
         {"on-desktop[on-desktop:d]", "favorites[favorites:f]", "recent[recent:r]"},
         {}},
        {"owner and guide rows join the library but never the marketplace",
         {pack("p", {row("a")}), local("owner-wip", {row("w", Action::none)}), local("local-guide", {row("g")})},
         {"all-glimmets[all-glimmets:a,all-glimmets:w,all-glimmets:g]"},
         {"pack:p[a]"}},
        {"shelves of other ids pass into the library and the marketplace",
         {Section{"mystery", "Mystery", std::nullopt, std::nullopt, std::nullopt, {row("m")}}},
         {"all-glimmets[all-glimmets:m]"},
         {"mystery[m]"}},
    };
    for (const Case& c : cases) {
        // Both surfaces are built from the same input for each case, and the case name is printed
        // on failure.
        EXPECT_EQ(layout(Projection::myCollection(c.sections)), c.myCollection) << c.name;
        EXPECT_EQ(layout(Projection::marketplace(c.sections)), c.marketplace) << c.name;
    }
}

TEST(GlimmetCollectionSurfaceProjection, ShelvesOfMyCollectionAndTheirTexts) {
    const std::vector<Section> sections{home("on-desktop", {row("a")}), home("favorites", {row("a")}),
                                        home("recent", {row("a")}), pack("p", {row("a", Action::retry)})};
    std::map<std::string, GlimmetLocalizedText> asked;
    GlimmetCollectionLocale locale;
    // Records each text requested, by key, and returns its English default wrapped in « », so a
    // localized string can be told apart from one that was built.
    locale.lookup = [&](const GlimmetLocalizedText& text) {
        asked[text.key] = text;
        return "«" + text.englishDefault + "»";
    };
    const auto shelves = Projection::myCollection(sections, locale);
    ASSERT_EQ(shelves.size(), 5u);

    // Home titles are never looked up, but their subtitles are replaced with localized text.
    EXPECT_EQ(shelves[0].title, "on-desktop title") << "home titles stay as built";
    EXPECT_EQ(shelves[0].subtitle, "«Currently visible on your desktop»");
    EXPECT_EQ(shelves[1].subtitle, "«Your starred Glimmets»");
    EXPECT_EQ(shelves[2].subtitle, "«Recently shown»");
    // The Needs Attention row is a copy of the pack's retry row with only its row key changed; the
    // two optional members after the subtitle stay empty.
    EXPECT_EQ(shelves[3], (Section{"needs-attention",
                                   "«Needs Attention»",
                                   "«Installing, missing content, or unavailable on this computer»",
                                   std::nullopt,
                                   std::nullopt,
                                   {[] {
                                       Item item = row("a", Action::retry);
                                       item.rowKey = "needs-attention:a";
                                       return item;
                                   }()}}));
    EXPECT_EQ(shelves[4].title, "«All Glimmets»");
    EXPECT_EQ(shelves[4].subtitle, "«Everything available in My Collection»");

    // Seven distinct texts are expected, each with its key, English default and translator note;
    // the Needs Attention title has an empty note.
    const std::vector<GlimmetLocalizedText> expected = {
        {"collection.section.onDesktop.subtitle", "Currently visible on your desktop",
         "Subtitle under the On Desktop shelf in My Collection."},
        {"collection.section.favorites.subtitle", "Your starred Glimmets",
         "Subtitle under the Favorites shelf in My Collection."},
        {"collection.section.recent.subtitle", "Recently shown", "Subtitle under the Recent shelf in My Collection."},
        {"collection.section.needsAttention", "Needs Attention", ""},
        {"collection.section.needsAttention.subtitle", "Installing, missing content, or unavailable on this computer",
         "Subtitle under the Needs Attention shelf in My Collection."},
        {"collection.section.allGlimmets", "All Glimmets",
         "My Collection shelf containing the user's complete usable library."},
        {"collection.section.allGlimmets.subtitle", "Everything available in My Collection",
         "Subtitle under All Glimmets in My Collection."},
    };
    // The map is keyed by text key, so matching its size proves that no other key was requested;
    // it cannot detect the same key being requested twice.
    EXPECT_EQ(asked.size(), expected.size());
    for (const GlimmetLocalizedText& text : expected) EXPECT_EQ(asked[text.key], text) << text.key;

    // A search for a word of a home subtitle keeps that whole shelf.
    const auto found = GlimmetCollectionPresentation::filteredSections(Projection::myCollection(sections), "desktop");
    EXPECT_EQ(layout(found), (Ids{"on-desktop[on-desktop:a]"}));
}

TEST(GlimmetCollectionSurfaceProjection, RealCataloguesThroughBothSurfaces) {
    const auto& packs = GlimmetPackCatalog::all();
    const auto& catalog = GlimmetSpeciesCatalog::all();
    GlimmetCollectionSectionsInput input;
    input.packs = packs;
    input.catalog = catalog;
    input.categories = GlimmetSpeciesCatalog::categories();
    // Ghost is a favourite whose content is not ready, so it must also appear on Needs Attention.
    input.favoriteSpeciesIds = {"ghost"};
    input.contentReadyBySpeciesId = {{"ghost", false}};

    // Reads the library from the last shelf, All Glimmets. It requires every species id to appear
    // once and no row to be locked.
    const auto libraryOf = [](const std::vector<Section>& mine) {
        std::set<std::string> library;
        for (const Item& item : mine.back().items) {
            EXPECT_TRUE(library.insert(item.id).second) << item.id << " once";
            EXPECT_FALSE(item.isPublicationLocked) << item.id;
        }
        return library;
    };

    // Customers' view: coming-soon rows are locked and leave My Collection.
    const auto mine = Projection::myCollection(GlimmetCollectionPresentation::sections(input));
    // With no desktop or recent input, the expected shelves are exactly Favorites, Needs Attention
    // and All Glimmets.
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(layout(mine)[0], "favorites[favorites:ghost]");
    EXPECT_EQ(layout(mine)[1], "needs-attention[needs-attention:ghost]");
    EXPECT_EQ(mine[2].id, "all-glimmets");
    const auto library = libraryOf(mine);
    // In the customers' view the library holds exactly the species whose publication status is
    // available.
    for (const auto& listing : catalog) {
        EXPECT_EQ(library.contains(listing.id), listing.publication == GlimmetPublicationStatus::available)
            << listing.id;
    }

    // The owner's view: every species is in the library, the marketplace still shows packs and categories only.
    input.showUnpublished = true;
    const auto sections = GlimmetCollectionPresentation::sections(input);
    ASSERT_EQ(sections.back().id, "owner-wip");
    EXPECT_EQ(libraryOf(Projection::myCollection(sections)).size(), catalog.size());
    const auto market = Projection::marketplace(sections);
    // Of the built sections, only Favorites and Owner / WIP are dropped; every remaining shelf is
    // a pack or a category.
    EXPECT_EQ(market.size(), sections.size() - 2) << "without Favorites and Owner / WIP";
    for (const Section& section : market) {
        EXPECT_TRUE(section.id.starts_with("pack:") || section.id.starts_with("category:")) << section.id;
    }
}
