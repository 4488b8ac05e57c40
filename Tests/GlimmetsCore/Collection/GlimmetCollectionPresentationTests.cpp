/*
 * Checks the collection presentation that turns packs, species, categories, picks and readiness
 * into shelves of rows, and the filter, sort and search passes that take a built shelf list and
 * return a narrowed or reordered copy. A small `Fixture` catalogue exercises each shelf rule, and
 * table-driven cases cover publication and readiness, local-only shelves, and menu enums with
 * their localized titles. The helpers `layout`, `find`, `findRow`, `row` and `shelf` read and
 * build shelves compactly, so most expectations are a single list of "<shelf>[<row keys>]"
 * strings. The last test runs the real catalogues and checks invariants that hold across the whole
 * result.
 */
#include "Collection/GlimmetCollectionPresentation.h"
#include "Collection/GlimmetCollectionTexts.h"

#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetPublicationPolicy.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Characters/Zuvudo/ZuvudoGlimmetGuideIdentity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

using namespace glimmets;

namespace {

using Ids = std::vector<std::string>;
using Section = GlimmetCollectionSection;
using Item = GlimmetCollectionItem;
using Action = GlimmetContentPackShelfAction;
using Progress = GlimmetContentPackInstallProgress;
using Filter = GlimmetCollectionShelfFilter;
using Sort = GlimmetCollectionShelfSort;
// Short aliases so the case tables below fit on one line each.
constexpr auto available = GlimmetPublicationStatus::available;
constexpr auto comingSoon = GlimmetPublicationStatus::comingSoon;
constexpr auto hidden = GlimmetPublicationStatus::hidden;

// The fifth field, discovery metadata, is always left empty here; tests that need it set it on the
// listing afterwards.
GlimmetSpeciesListing species(std::string id, std::string name, std::string category,
                              std::optional<std::string> summary, GlimmetPublicationStatus publication) {
    return {std::move(id), std::move(name), std::move(category), std::move(summary), std::nullopt, publication};
}

// A small catalogue that shows every shelf rule:
// - alpha is in two shown packs; bravo and alpha in "first", alpha and the coming-soon charlie in "second";
// - foxtrot's only pack adds behaviour only, so foxtrot falls to its category with delta;
// - "more" holds only a hidden species and gets no shelf, but still counts as related to "first";
// - golf's category is unknown, the category "empty" has no species; echo and zuvudo are hidden.
struct Fixture {
    std::vector<GlimmetSpeciesCategory> categories{
        {"critters", "Critters"}, {"gadgets", "Gadgets"}, {"empty", "Empty"}};
    std::vector<GlimmetSpeciesListing> catalog{
        species("alpha", "Alpha", "critters", "Runs about the desk.", available),
        species("bravo", "Bravo", "critters", std::nullopt, available),
        species("charlie", "Charlie", "gadgets", "Beeps at night.", comingSoon),
        species("delta", "Delta", "gadgets", std::nullopt, available),
        species("echo", "Echo", "critters", std::nullopt, hidden),
        species("zuvudo", "Zuvudo", "critters", std::nullopt, hidden),
        species("foxtrot", "Foxtrot", "gadgets", std::nullopt, available),
        species("golf", "Golf", "nowhere", std::nullopt, available),
    };
    // Fields in order are id, display name, member species ids, a related pack id and a
    // behaviour-only flag. "missing" names no species and "echo" is hidden, so neither gets a row
    // on "first".
    std::vector<GlimmetPackListing> packs{
        {"first", "First Pack", {"bravo", "alpha", "missing", "echo"}, std::nullopt, false},
        {"second", "Second Pack", {"alpha", "charlie"}, std::nullopt, false},
        {"extras", "Extras", {"foxtrot"}, "first", true},
        {"more", "More Stuff", {"echo"}, "first", false},
    };

    // Copies the fixture vectors into a fresh input. Picks, readiness maps, locale and flags stay
    // at their defaults, so each test sets only what it checks.
    GlimmetCollectionSectionsInput input() const {
        GlimmetCollectionSectionsInput in;
        in.packs = packs;
        in.catalog = catalog;
        in.categories = categories;
        return in;
    }
};

// "<shelf id>[<row key>,...]" per shelf: the shape of a list of shelves at a glance.
Ids layout(const std::vector<Section>& sections) {
    // Example: a shelf "pack:first" with rows bravo and alpha gives "pack:first[bravo,alpha]", and
    // a shelf with no rows gives "id[]". Row keys are used rather than ids so that home-shelf
    // prefixes show.
    Ids shelves;
    for (const Section& section : sections) {
        std::string text = section.id + "[";
        for (std::size_t i = 0; i < section.items.size(); ++i) {
            text += (i ? "," : "") + section.items[i].rowKey;
        }
        shelves.push_back(text + "]");
    }
    return shelves;
}

// Returns the first shelf with that id, or nullptr. Several tests dereference the result directly
// where the shelf must exist.
const Section* find(const std::vector<Section>& sections, std::string_view id) {
    for (const Section& section : sections) {
        if (section.id == id) return &section;
    }
    return nullptr;
}

// Matches on the row's species id, not its row key, so it finds a species on a home shelf as well
// as on a pack shelf.
const Item* findRow(const std::vector<Section>& sections, std::string_view sectionId, std::string_view speciesId) {
    const Section* section = find(sections, sectionId);
    if (!section) return nullptr;
    for (const Item& row : section->items) {
        if (row.id == speciesId) return &row;
    }
    return nullptr;
}

// Builds the row a plain shelf is expected to hold: the row key equals the id, the icon stem is
// the id plus "-collection-icon", and publication and discovery metadata stay at their defaults.
Item row(std::string id, std::string name, std::optional<std::string> summary = std::nullopt,
         Action action = Action::none, bool locked = false) {
    Item item;
    item.id = id;
    item.rowKey = id;
    item.displayName = std::move(name);
    item.summary = std::move(summary);
    item.iconStem = id + "-collection-icon";
    item.contentPackAction = action;
    item.isPublicationLocked = locked;
    return item;
}

Section shelf(std::string id, std::string title, std::vector<Item> items,
              std::optional<std::string> subtitle = std::nullopt) {
    // Positional fields are id, title, subtitle, header icon stem, pack id and rows; the header
    // icon and pack id stay empty.
    return {std::move(id), std::move(title), std::move(subtitle), std::nullopt, std::nullopt, std::move(items)};
}

}  // namespace

// With no picks there are no home shelves. Golf's unknown category, the hidden echo and zuvudo,
// and the unknown "missing" give no rows. Alpha stands on both pack shelves, while every shown
// critter is on a pack, so "critters" gets no shelf and neither does the empty category.
TEST(GlimmetCollectionPresentation, PackCategoryShelvesFromTheFixture) {
    const Fixture fixture;
    const auto sections = GlimmetCollectionPresentation::sections(fixture.input());
    EXPECT_EQ(layout(sections),
              (Ids{"pack:first[bravo,alpha]", "pack:second[alpha,charlie]", "category:gadgets[delta,foxtrot]"}));

    const Section& first = sections[0];
    EXPECT_EQ(first.title, "First Pack");
    // No status line of its own: the related packs (behaviour-only and empty ones too) read on their own.
    EXPECT_EQ(first.subtitle, "Related: Extras, More Stuff");
    // Pack shelves take "<pack id>-pack-icon" as their header icon and carry their pack id; the
    // category shelf below carries neither.
    EXPECT_EQ(first.headerIconStem, "first-pack-icon");
    EXPECT_EQ(first.packId, "first");

    const Section& second = sections[1];
    // Nothing names "second" as its related pack, so it has no subtitle.
    EXPECT_EQ(second.subtitle, std::nullopt);
    EXPECT_EQ(second.packId, "second");

    const Section& gadgets = sections[2];
    EXPECT_EQ(gadgets.title, "Gadgets");
    EXPECT_EQ(gadgets.subtitle, std::nullopt);
    EXPECT_EQ(gadgets.headerIconStem, std::nullopt);
    EXPECT_EQ(gadgets.packId, std::nullopt);
}

TEST(GlimmetCollectionPresentation, RowCarriesTheListingAndItsLocalizedTexts) {
    Fixture fixture;
    GlimmetDiscoveryMetadata metadata;
    metadata.personalityContentID = LocalizedContentID("curiolog.alpha.personality");
    fixture.catalog[0].discoveryMetadata = metadata;
    auto input = fixture.input();
    // Wrapping every default in guillemets lets the expectations tell looked-up text apart from
    // raw text.
    input.locale.lookup = [](const GlimmetLocalizedText& text) { return "«" + text.englishDefault + "»"; };

    const auto sections = GlimmetCollectionPresentation::sections(input);
    const Item* alpha = findRow(sections, "pack:first", "alpha");
    ASSERT_NE(alpha, nullptr);
    // Only the display name and summary go through the lookup; the id, row key and icon stem stay
    // raw.
    Item expected = row("alpha", "«Alpha»", "«Runs about the desk.»");
    expected.discoveryMetadata = metadata;
    EXPECT_EQ(*alpha, expected);
    // No readiness map and no availability test are given, and alpha is available, so the row can
    // spawn.
    EXPECT_TRUE(alpha->canSpawn());

    const Item* bravo = findRow(sections, "pack:first", "bravo");
    ASSERT_NE(bravo, nullptr);
    // Bravo's listing has no summary, so the row has none even with a lookup installed.
    EXPECT_EQ(bravo->summary, std::nullopt);
    EXPECT_EQ(sections[0].title, "«First Pack»");
    EXPECT_EQ(sections[2].title, "«Gadgets»");
}

TEST(GlimmetCollectionPresentation, PublicationAndReadinessTable) {
    struct Case {
        std::string name;
        GlimmetPublicationStatus publication;
        bool showUnpublished;
        // A null readyEntry leaves the readiness map without "solo", so the outcome comes from
        // `isSpawnContentReady`, which answers availabilityAnswer.
        std::optional<bool> readyEntry;  // none: the availability test answers
        bool availabilityAnswer;
        std::optional<Progress> progress;
        bool locked;
        Action action;
        bool canSpawn;
    };
    // Traces: when the map says false, the test's true is ignored and the action is retry.
    // Progress turns retry into installing only while installing. A coming-soon species is locked,
    // inert and unspawnable unless `showUnpublished` is set, in which case it spawns even though
    // it is not ready. The progress given to the last three cases does not change their action.
    const std::vector<Case> cases = {
        {"available, ready by entry", available, false, true, false, std::nullopt, false, Action::none, true},
        {"available, ready by test", available, false, std::nullopt, true, Progress::failed, false, Action::none, true},
        {"entry overrides the test", available, false, false, true, std::nullopt, false, Action::retry, false},
        {"not ready, no progress", available, false, std::nullopt, false, std::nullopt, false, Action::retry, false},
        {"not ready, idle", available, false, false, true, Progress::idle, false, Action::retry, false},
        {"not ready, failed", available, false, false, true, Progress::failed, false, Action::retry, false},
        {"not ready, installing", available, false, false, true, Progress::installing, false, Action::installing,
         false},
        {"coming soon, hidden from users", comingSoon, false, false, false, Progress::installing, true, Action::none,
         false},
        {"coming soon, shown unpublished", comingSoon, true, false, false, Progress::installing, false, Action::none,
         true},
        {"hidden on the owner shelf", hidden, true, false, false, Progress::installing, false, Action::none, true},
    };
    // Each case builds a one-species catalogue, so the only shelf and its only row can be read by
    // index.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<GlimmetSpeciesListing> catalog{
            species("solo", "Solo", "critters", std::nullopt, c.publication)};
        const std::vector<GlimmetSpeciesCategory> categories{{"critters", "Critters"}};
        GlimmetCollectionSectionsInput input;
        input.catalog = catalog;
        input.categories = categories;
        input.showUnpublished = c.showUnpublished;
        if (c.readyEntry) input.contentReadyBySpeciesId["solo"] = *c.readyEntry;
        if (c.progress) input.contentPackProgressBySpeciesId["solo"] = *c.progress;
        // Captures the case by reference; the lambda is only called inside the `sections` call of
        // this same iteration.
        input.isSpawnContentReady = [&](std::string_view) { return c.availabilityAnswer; };

        const auto sections = GlimmetCollectionPresentation::sections(input);
        ASSERT_EQ(sections.size(), 1u);
        // A hidden species, shown because `showUnpublished` is set, lands only on the owner shelf;
        // any other species lands on its category shelf.
        EXPECT_EQ(sections[0].id, c.publication == hidden ? "owner-wip" : "category:critters");
        const Item& solo = sections[0].items.at(0);
        EXPECT_EQ(solo.publication, c.publication);
        EXPECT_EQ(solo.isPublicationLocked, c.locked);
        EXPECT_EQ(solo.contentPackAction, c.action);
        EXPECT_EQ(solo.canSpawn(), c.canSpawn);
    }
}

TEST(GlimmetCollectionPresentation, AvailabilityIsAskedOnlyForAvailableSpeciesTheReadinessMapOmits) {
    const Fixture fixture;
    auto input = fixture.input();
    input.showUnpublished = true;
    input.contentReadyBySpeciesId = {{"bravo", true}, {"delta", false}};
    input.favoriteSpeciesIds = {"alpha", "foxtrot"};
    std::map<std::string, int> asked;
    // Counts every question per id and answers false only for foxtrot, so exactly one asked
    // species ends up not ready.
    input.isSpawnContentReady = [&](std::string_view id) {
        ++asked[std::string(id)];
        return id != "foxtrot";
    };

    const auto sections = GlimmetCollectionPresentation::sections(input);
    // alpha stands on two pack shelves and a home shelf and is asked once; the coming-soon charlie,
    // the hidden echo and zuvudo and the mapped bravo and delta never are.
    EXPECT_EQ(asked, (std::map<std::string, int>{{"alpha", 1}, {"foxtrot", 1}}));
    // Foxtrot fails the test, so its action is retry; delta is mapped false and gets retry without
    // being asked; alpha passes and gets none.
    EXPECT_EQ(findRow(sections, "category:gadgets", "foxtrot")->contentPackAction, Action::retry);
    EXPECT_EQ(findRow(sections, "category:gadgets", "delta")->contentPackAction, Action::retry);
    EXPECT_EQ(findRow(sections, "pack:second", "alpha")->contentPackAction, Action::none);

    // Without a test, species the map leaves out count as ready.
    input.isSpawnContentReady = nullptr;
    EXPECT_EQ(findRow(GlimmetCollectionPresentation::sections(input), "category:gadgets", "foxtrot")->contentPackAction,
              Action::none);
}

TEST(GlimmetCollectionPresentation, HomeShelvesCopyTheFirstRowOfEachPick) {
    const Fixture fixture;
    auto input = fixture.input();
    // Alpha is made not ready and installing, so the favourites row can be shown to copy the pack
    // row's action rather than work out its own.
    input.contentReadyBySpeciesId = {{"alpha", false}};
    input.contentPackProgressBySpeciesId = {{"alpha", Progress::installing}};
    // Desktop ids are trimmed the same way, so " delta\n" yields the on-desktop row for delta.
    input.onDesktopSpeciesIds = {" delta\n"};
    // Ids are trimmed, so " alpha\n" and "alpha" collapse to one row. Blank ids, unknown ids and
    // the hidden echo are dropped, while the coming-soon charlie stays, giving alpha, charlie,
    // bravo in pick order.
    input.favoriteSpeciesIds = {" alpha\n", "alpha", "", "  ", "unknown", "echo", "charlie", "unknown", "bravo"};
    // Every recent id is blank or unknown, so no recent shelf appears at all.
    input.recentSpeciesIds = {"\t", "nobody", "nobody"};

    const auto sections = GlimmetCollectionPresentation::sections(input);
    // Home shelves lead in the order on-desktop then favourites. Their row keys are "<shelf
    // id>:<species id>", so a species on two shelves keeps distinct keys.
    EXPECT_EQ(layout(sections),
              (Ids{"on-desktop[on-desktop:delta]", "favorites[favorites:alpha,favorites:charlie,favorites:bravo]",
                   "pack:first[bravo,alpha]", "pack:second[alpha,charlie]", "category:gadgets[delta,foxtrot]"}));

    const Section& favorites = sections[1];
    EXPECT_EQ(favorites.title, "Favorites");
    EXPECT_EQ(favorites.subtitle, std::nullopt);
    EXPECT_EQ(favorites.headerIconStem, std::nullopt);
    EXPECT_EQ(favorites.packId, std::nullopt);
    // The favourites row must equal alpha's first row, the one on "pack:first", with only the row
    // key changed.
    Item copied = *findRow(sections, "pack:first", "alpha");
    copied.rowKey = "favorites:alpha";
    EXPECT_EQ(favorites.items[0], copied);
    EXPECT_EQ(favorites.items[0].contentPackAction, Action::installing);
    EXPECT_TRUE(favorites.items[1].isPublicationLocked) << "home rows keep the lock of the row they copy";
    EXPECT_EQ(sections[0].title, "On Desktop");

    input.onDesktopSpeciesIds = {};
    input.favoriteSpeciesIds = {};
    input.recentSpeciesIds = {"foxtrot", "alpha"};
    // With only recents set, the recent shelf leads and keeps foxtrot and alpha in pick order.
    EXPECT_EQ(layout(GlimmetCollectionPresentation::sections(input)).front(), "recent[recent:foxtrot,recent:alpha]");
    EXPECT_EQ(GlimmetCollectionPresentation::sections(input).front().title, "Recent");
}

TEST(GlimmetCollectionPresentation, LocalOnlyShelfTable) {
    struct Case {
        bool showUnpublished;
        bool showLocalGuideCompanion;
        bool catalogHasHidden;
        std::optional<std::string> lastShelf;
    };
    // Each case gives the last shelf expected for the flags. With `showUnpublished` the owner
    // shelf holds every hidden species and wins over the guide flag. The guide flag alone gives a
    // guide shelf holding only zuvudo. With no hidden species neither shelf appears, and gadgets
    // stays last.
    const std::vector<Case> cases = {
        {false, false, true, std::nullopt},
        {true, false, true, "owner-wip[echo,zuvudo]"},
        {true, true, true, "owner-wip[echo,zuvudo]"},
        {false, true, true, "local-guide[zuvudo]"},
        {true, true, false, std::nullopt},
        {false, true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showUnpublished << c.showLocalGuideCompanion << c.catalogHasHidden);
        Fixture fixture;
        if (!c.catalogHasHidden) {
            // Removes echo and zuvudo, the fixture's only hidden species.
            std::erase_if(fixture.catalog, [](const auto& listing) { return listing.publication == hidden; });
        }
        auto input = fixture.input();
        input.showUnpublished = c.showUnpublished;
        input.showLocalGuideCompanion = c.showLocalGuideCompanion;
        const auto sections = GlimmetCollectionPresentation::sections(input);
        const std::string last = layout(sections).back();
        if (c.lastShelf) {
            EXPECT_EQ(last, *c.lastShelf);
            EXPECT_EQ(sections.back().subtitle, "Local only");
            EXPECT_EQ(sections.back().title, c.showUnpublished ? "Owner / WIP" : "Zuvudo Glimmet Guide");
            // Rows on either local-only shelf can spawn even though their species are hidden.
            for (const Item& guide : sections.back().items) EXPECT_TRUE(guide.canSpawn()) << guide.id;
        } else {
            EXPECT_EQ(last, "category:gadgets[delta,foxtrot]");
        }
    }
}

TEST(GlimmetCollectionPresentation, EveryTextIsLookedUpWithItsKeyDefaultAndComment) {
    const Fixture fixture;
    auto input = fixture.input();
    input.showLocalGuideCompanion = true;
    input.onDesktopSpeciesIds = {"alpha"};
    input.favoriteSpeciesIds = {"alpha"};
    input.recentSpeciesIds = {"alpha"};
    std::map<std::string, GlimmetLocalizedText> asked;
    // Records each text by key, keeping the latest, and returns the default so the shelves build
    // as usual.
    input.locale.lookup = [&](const GlimmetLocalizedText& text) {
        asked[text.key] = text;
        return text.englishDefault;
    };
    GlimmetCollectionPresentation::sections(input);
    // A second run with `showUnpublished` is needed because the owner shelf and the guide shelf
    // never appear in the same run; the first run yields the guide shelf.
    input.showUnpublished = true;
    GlimmetCollectionPresentation::sections(input);

    // Key patterns are "pack.<id>.name", "category.<id>.name", "glimmet.<id>.name" and
    // "glimmet.<id>.collectionSummary", plus fixed keys for the home and local-only shelves. The
    // whole triple of key, default and comment must match.
    const std::vector<GlimmetLocalizedText> expected = {
        {"pack.first.name", "First Pack", "Collection display name for Glimmet pack first."},
        {"category.gadgets.name", "Gadgets", "Collection display name for Glimmet category gadgets."},
        {"glimmet.alpha.name", "Alpha", "Collection display name for Glimmet species alpha."},
        {"glimmet.alpha.collectionSummary", "Runs about the desk.", "Collection summary for Glimmet species alpha."},
        {"collection.section.ownerWIP", "Owner / WIP",
         "Collection section for unpublished Glimmets when GLIMMETS_SHOW_UNPUBLISHED=1."},
        {"collection.section.ownerWIP.subtitle", "Local only", "Subtitle under the Owner / WIP Collection section."},
        {"pack.zuvudo-glimmet-guide.name", "Zuvudo Glimmet Guide",
         "Collection section for still-hidden Zuvudo guide companions on local builds."},
        {"collection.section.onDesktop", "On Desktop",
         "Collection section for Glimmets whose windows are currently visible."},
        {"collection.section.favorites", "Favorites",
         "Collection section for Glimmets the user marked from a Collection row."},
        {"collection.section.recent", "Recent", "Collection section for Glimmets the user has spawned, newest first."},
    };
    for (const GlimmetLocalizedText& text : expected) {
        ASSERT_TRUE(asked.contains(text.key)) << text.key;
        EXPECT_EQ(asked[text.key], text);
    }
    EXPECT_FALSE(asked.contains("glimmet.bravo.collectionSummary")) << "no summary, no lookup";

    // The guide shelf's default title is the guide pack's catalogue name.
    const GlimmetPackListing* guidePack = GlimmetPackCatalog::listing(ZuvudoGlimmetGuideIdentity::packID);
    ASSERT_NE(guidePack, nullptr);
    EXPECT_EQ(guidePack->displayName, ZuvudoGlimmetGuideIdentity::packDisplayName);
}

TEST(GlimmetCollectionPresentation, MenuTitlesAndRawValues) {
    struct FilterCase {
        Filter filter;
        std::string raw;
        GlimmetLocalizedText title;
    };
    // For each case the enum order in `allCases`, the raw string round trip and the localized menu
    // title are checked. Two titles have an empty translator comment.
    const std::vector<FilterCase> filters = {
        {Filter::all, "all", {"collection.filter.all", "All", "Collection filter that shows every shelf row."}},
        {Filter::accessible, "accessible", {"collection.filter.accessible", "Playable", ""}},
        {Filter::locked, "locked", {"collection.filter.locked", "Needs Attention", ""}},
        {Filter::favorites,
         "favorites",
         {"collection.filter.favorites", "Favorites", "Collection filter for starred Glimmets."}},
    };
    ASSERT_EQ(GlimmetCollectionShelfFilters::allCases.size(), filters.size());
    for (std::size_t i = 0; i < filters.size(); ++i) {
        EXPECT_EQ(GlimmetCollectionShelfFilters::allCases[i], filters[i].filter);
        EXPECT_EQ(toString(filters[i].filter), filters[i].raw);
        EXPECT_EQ(glimmetCollectionShelfFilterFromString(filters[i].raw), filters[i].filter);
        EXPECT_EQ(menuTitle(filters[i].filter), filters[i].title);
    }
    struct SortCase {
        Sort sort;
        std::string raw;
        GlimmetLocalizedText title;
    };
    const std::vector<SortCase> sorts = {
        {Sort::catalog,
         "catalog",
         {"collection.sort.catalog", "Default", "Collection sort that keeps the operational shelf order."}},
        {Sort::name, "name", {"collection.sort.name", "Name", "Collection sort by Glimmet display name."}},
        {Sort::recent,
         "recent",
         {"collection.sort.recent", "Recent",
          "Collection sort that puts recently spawned Glimmets first inside each section."}},
        {Sort::favoritesFirst,
         "favoritesFirst",
         {"collection.sort.favoritesFirst", "Favorites first",
          "Collection sort that puts starred Glimmets first inside each section."}},
    };
    ASSERT_EQ(GlimmetCollectionShelfSorts::allCases.size(), sorts.size());
    for (std::size_t i = 0; i < sorts.size(); ++i) {
        EXPECT_EQ(GlimmetCollectionShelfSorts::allCases[i], sorts[i].sort);
        EXPECT_EQ(toString(sorts[i].sort), sorts[i].raw);
        EXPECT_EQ(glimmetCollectionShelfSortFromString(sorts[i].raw), sorts[i].sort);
        EXPECT_EQ(menuTitle(sorts[i].sort), sorts[i].title);
    }
    // Parsing is exact: an empty string, different case, a hyphenated spelling and a trailing
    // space all give nullopt.
    for (std::string_view foreign : {"", "All", "favorites-first", "catalog "}) {
        EXPECT_EQ(glimmetCollectionShelfFilterFromString(foreign), std::nullopt) << foreign;
        EXPECT_EQ(glimmetCollectionShelfSortFromString(foreign), std::nullopt) << foreign;
    }
}

TEST(GlimmetCollectionPresentation, ItemsAndSectionsCompareEveryField) {
    Item base = row("alpha", "Alpha", "Runs.");
    // Each change alters one field from `base`; inequality after each change shows that equality
    // compares that field.
    const std::vector<std::pair<std::string, std::function<void(Item&)>>> itemChanges = {
        {"id", [](Item& i) { i.id = "beta"; }},
        {"displayName", [](Item& i) { i.displayName = "alpha"; }},
        {"summary", [](Item& i) { i.summary.reset(); }},
        {"iconStem", [](Item& i) { i.iconStem.reset(); }},
        {"isPublicationLocked", [](Item& i) { i.isPublicationLocked = true; }},
        {"publication", [](Item& i) { i.publication = comingSoon; }},
        {"contentPackAction", [](Item& i) { i.contentPackAction = Action::retry; }},
        {"discoveryMetadata", [](Item& i) { i.discoveryMetadata = GlimmetDiscoveryMetadata{}; }},
        {"rowKey", [](Item& i) { i.rowKey = "favorites:alpha"; }},
    };
    for (const auto& [field, change] : itemChanges) {
        Item changed = base;
        change(changed);
        EXPECT_NE(changed, base) << field;
    }

    // Two rows, so that swapping them tests that row order counts in equality.
    const Section section = shelf("pack:p", "P", {base, row("bravo", "Bravo")}, "Sub");
    const std::vector<std::pair<std::string, std::function<void(Section&)>>> sectionChanges = {
        {"id", [](Section& s) { s.id = "pack:q"; }},
        {"title", [](Section& s) { s.title = "Q"; }},
        {"subtitle", [](Section& s) { s.subtitle.reset(); }},
        {"headerIconStem", [](Section& s) { s.headerIconStem = "p-pack-icon"; }},
        {"packId", [](Section& s) { s.packId = "p"; }},
        {"row order", [](Section& s) { std::swap(s.items[0], s.items[1]); }},
        {"a row's field", [](Section& s) { s.items[1].summary = "x"; }},
    };
    for (const auto& [field, change] : sectionChanges) {
        Section changed = section;
        change(changed);
        EXPECT_NE(changed, section) << field;
    }
    // A copy compares equal, so the inequalities above come only from the changes.
    EXPECT_EQ(section, Section(section));
}

TEST(GlimmetCollectionPresentation, FilterSortAndSearchTable) {
    // Rows here are built directly rather than through `sections`, so every action and lock
    // combination can be placed where it is needed.
    const Section home = shelf("favorites", "Favorites", {row("zed", "Zed"), row("amy", "amy")});
    const Section pack = shelf("pack:p", "Pond Pack",
                               {row("zed", "Zed", "Quacks loudly.", Action::installing), row("amy", "amy"),
                                row("bob", "Bob", std::nullopt, Action::none, true), row("Amy2", "Amy"),
                                row("cat", "Cat", std::nullopt, Action::retry)},
                               "Related: Lake Pack");
    const Section category = shelf("category:c", "Critters", {row("dan", "Dan"), row("amy", "amy")});
    const std::vector<Section> all{home, pack, category};
    // Favourites are by id. Recents list cat as newest, then amy.
    const std::unordered_set<std::string> favorites{"amy", "cat"};
    const Ids recents{"cat", "amy"};

    using Run = std::function<std::vector<Section>()>;
    namespace P = GlimmetCollectionPresentation;
    struct Case {
        std::string name;
        Run run;
        Ids expected;
    };
    // Traces: the playable filter drops zed (installing), cat (retry) and the locked bob. The
    // needs-attention filter keeps only installing and retry rows, not the publication-locked bob,
    // and drops shelves left empty. The favourites shelf keeps its order under every sort. The
    // recent sort ranks by id, so Amy2 is not matched by "amy". A search matching a shelf's title
    // or subtitle keeps the whole shelf; otherwise rows match on display name or summary, and
    // "amy2" misses because Amy2's display name is "Amy".
    const std::vector<Case> cases = {
        {"filter all changes nothing", [&] { return P::narrowedSections(all, Filter::all, {}); }, layout(all)},
        {"filter playable keeps summonable rows",
         [&] { return P::narrowedSections(all, Filter::accessible, {}); },
         {"favorites[zed,amy]", "pack:p[amy,Amy2]", "category:c[dan,amy]"}},
        {"filter needs attention keeps installing and retry rows",
         [&] { return P::narrowedSections(all, Filter::locked, {}); },
         {"pack:p[zed,cat]"}},
        {"filter needs attention with every pack ready is empty",
         [&] {
             // Only the home and category shelves, whose rows all have no action, so no shelf
             // survives the filter.
             return P::narrowedSections({home, category}, Filter::locked, {});
         },
         {}},
        {"filter favourites",
         [&] { return P::narrowedSections(all, Filter::favorites, favorites); },
         {"favorites[amy]", "pack:p[amy,cat]", "category:c[amy]"}},
        {"filter favourites without favourites is empty",
         [&] { return P::narrowedSections(all, Filter::favorites, {}); },
         {}},
        {"sort catalog changes nothing", [&] { return P::sortedSections(all, Sort::catalog, recents, favorites); },
         layout(all)},
        {"sort by name leaves home shelves in pick order; case-only ties keep shelf order",
         [&] { return P::sortedSections(all, Sort::name, recents, favorites); },
         {"favorites[zed,amy]", "pack:p[amy,Amy2,bob,cat,zed]", "category:c[amy,dan]"}},
        {"sort by recent ranks newest first, unranked rows after in shelf order",
         [&] { return P::sortedSections(all, Sort::recent, recents, favorites); },
         {"favorites[zed,amy]", "pack:p[cat,amy,zed,bob,Amy2]", "category:c[amy,dan]"}},
        {"sort by recent with one recent moves only that row",
         [&] { return P::sortedSections(all, Sort::recent, {"bob"}, favorites); },
         {"favorites[zed,amy]", "pack:p[bob,zed,amy,Amy2,cat]", "category:c[dan,amy]"}},
        {"sort by recent without recents keeps shelf order",
         [&] { return P::sortedSections(all, Sort::recent, {}, favorites); }, layout(all)},
        {"sort favourites first keeps order inside both groups",
         [&] { return P::sortedSections(all, Sort::favoritesFirst, recents, favorites); },
         {"favorites[zed,amy]", "pack:p[amy,cat,zed,bob,Amy2]", "category:c[amy,dan]"}},
        {"blank query changes nothing", [&] { return P::filteredSections(all, " \n\t "); }, layout(all)},
        {"title match keeps the whole shelf",
         [&] { return P::filteredSections(all, " pond\n"); },
         {"pack:p[zed,amy,bob,Amy2,cat]"}},
        {"subtitle match keeps the whole shelf",
         [&] { return P::filteredSections(all, "LAKE"); },
         {"pack:p[zed,amy,bob,Amy2,cat]"}},
        {"rows match by name, case-insensitively",
         [&] { return P::filteredSections(all, "AM"); },
         {"favorites[amy]", "pack:p[amy,Amy2]", "category:c[amy]"}},
        {"rows match by summary", [&] { return P::filteredSections(all, "quacks"); }, {"pack:p[zed]"}},
        {"the whole query must match", [&] { return P::filteredSections(all, "amy bob"); }, {}},
        {"ids are not searched", [&] { return P::filteredSections(all, "amy2"); }, {}},
        {"no match is empty", [&] { return P::filteredSections(all, "xyz"); }, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(layout(c.run()), c.expected) << c.name;
    }

    // A kept shelf keeps every other field.
    const auto narrowed = P::narrowedSections(all, Filter::locked, {});
    ASSERT_EQ(narrowed.size(), 1u);
    EXPECT_EQ(narrowed[0].title, pack.title);
    EXPECT_EQ(narrowed[0].subtitle, pack.subtitle);
}

TEST(GlimmetCollectionPresentation, NameOrderAndContainsComeFromTheLocale) {
    const std::vector<Section> sections{
        shelf("category:c", "Critters", {row("a", "Ärger"), row("b", "Zorn"), row("c", "Angst")})};
    GlimmetCollectionLocale locale;
    // A collation that sorts "Ä" with "A", as a German locale does; the ASCII fallback puts it last.
    locale.nameOrder = [](std::string_view lhs, std::string_view rhs) {
        auto fold = [](std::string_view text) {
            std::string folded(text);
            if (folded.starts_with("Ä")) folded.replace(0, std::string("Ä").size(), "A");
            return folded;
        };
        return fold(lhs).compare(fold(rhs));
    };
    EXPECT_EQ(layout(GlimmetCollectionPresentation::sortedSections(sections, Sort::name, {}, {}, locale)),
              (Ids{"category:c[c,a,b]"}));
    EXPECT_EQ(layout(GlimmetCollectionPresentation::sortedSections(sections, Sort::name, {}, {})),
              (Ids{"category:c[c,b,a]"}));

    std::vector<std::pair<std::string, std::string>> asked;
    // Records every question and answers true only for "Zorn".
    locale.textContains = [&](std::string_view text, std::string_view query) {
        asked.emplace_back(text, query);
        return text == "Zorn";
    };
    EXPECT_EQ(layout(GlimmetCollectionPresentation::filteredSections(sections, "  ärg ", locale)),
              (Ids{"category:c[b]"}));
    // The query reaches the locale trimmed but not case-folded. The shelf title is asked first; it
    // does not match, so rows are tested and only b is kept.
    EXPECT_EQ(asked.front(), (std::pair<std::string, std::string>{"Critters", "ärg"}));
}

// The real catalogues with no picks give no home shelves; the checks below hold for the whole
// result.
TEST(GlimmetCollectionPresentation, RealCataloguesWithEmptyPicks) {
    const auto& packs = GlimmetPackCatalog::all();
    const auto& catalog = GlimmetSpeciesCatalog::all();
    GlimmetCollectionSectionsInput input;
    input.packs = packs;
    input.catalog = catalog;
    input.categories = GlimmetSpeciesCatalog::categories();
    const auto sections = GlimmetCollectionPresentation::sections(input);

    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(sections.front().id, "pack:starter") << "no home shelf; the first shown pack leads";
    EXPECT_EQ(sections.front().title, "Starter Pack");

    std::map<std::string, std::vector<std::string>> shelvesOf;
    std::set<std::string> ids;
    for (const Section& section : sections) {
        // Every shelf id is unique and every shelf has rows. Only pack and category shelves
        // appear, and no row key is prefixed.
        EXPECT_TRUE(ids.insert(section.id).second) << "one shelf per id: " << section.id;
        EXPECT_FALSE(section.items.empty()) << section.id;
        EXPECT_TRUE(section.id.starts_with("pack:") || section.id.starts_with("category:")) << section.id;
        for (const Item& item : section.items) {
            EXPECT_EQ(item.rowKey, item.id);
            shelvesOf[item.id].push_back(section.id);
        }
    }
    // Every visible species stands on a shelf; no hidden one does, and none is on a category shelf
    // as well as a pack shelf.
    for (const auto& listing : catalog) {
        const bool shown = shelvesOf.contains(listing.id);
        EXPECT_EQ(shown, listing.publication != hidden) << listing.id;
        if (!shown) continue;
        const auto& shelves = shelvesOf[listing.id];
        const bool onCategory =
            std::ranges::any_of(shelves, [](const std::string& s) { return s.starts_with("category:"); });
        // A species on a category shelf stands on no other shelf.
        EXPECT_TRUE(!onCategory || shelves.size() == 1) << listing.id;
    }
    EXPECT_EQ(shelvesOf["ghost"], (Ids{"pack:starter", "pack:halloween"}));
    // The pack is behaviour-only, so it gets no shelf but still appears in the subtitle of the
    // pack it relates to.
    EXPECT_FALSE(ids.contains("pack:ruzara-window-peek")) << "behaviour-only packs get no shelf";
    EXPECT_EQ(find(sections, "pack:ruzara")->subtitle, "Related: Ruzara Window Peek");
    EXPECT_EQ(find(sections, "pack:silly-penguins")->subtitle,
              "Related: Rezor Erarovud Bobbleheads, Rezor Erarovud Window Peek");
    EXPECT_EQ(find(sections, "pack:starter")->subtitle, std::nullopt);

    // The context-menu caller's view: the hand-off accepts every published web entry among the rows.
    const Item* ball = findRow(sections, "pack:starter", "ball");
    ASSERT_NE(ball, nullptr);
    // Rows from the real catalogue carry discovery data that `canOpenCuriolog` accepts, along with
    // the same icon stem rules the fixture shows.
    EXPECT_TRUE(ball->canOpenCuriolog());
    EXPECT_EQ(ball->iconStem, "ball-collection-icon");
    EXPECT_EQ(find(sections, "pack:starter")->headerIconStem, "starter-pack-icon");
}
