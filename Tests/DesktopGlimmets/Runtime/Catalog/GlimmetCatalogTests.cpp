/*
 * Tests the species catalogue that joins a vector of listings with a registry of behaviour and
 * view makers, and the application's shared catalogue that is built the same way. The fixture
 * registers makers so that listed species fall into distinct states: both makers (paratrooper,
 * booster-spring, repair-drone), only a behaviour (viraze), only a view (silly-elephant-poc) and
 * none (duve). The listings add a display-name override for repair-drone and an id with no factory
 * row. Lookups go by exact listed or temporary id, or by looser aliases for debug previews, and
 * LogCapture checks the exact log lines each path writes.
 */
#include "CatalogTestSupport.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Catalog/GlimmetSpeciesFactoryTable.h"

#include <gtest/gtest.h>
#include <map>

using namespace glimmets;
using namespace glimmets::catalogtest;

namespace {

// An empty subclass whose only job is to be told apart by dynamic_cast, so a test can prove which
// registered view maker a definition used.
class ViewB final : public StubView {};

// Each call of the returned maker builds a new object, so two calls through one definition give
// two distinct instances.
GlimmetBehaviorMaker stubModels() {
    return [] { return std::make_unique<StubModel>(); };
}

GlimmetViewMaker stubViews() {
    return [] { return std::make_unique<StubView>(); };
}

// A registration through the application's own mechanism, under an id no listing uses.
GLIMMETS_REGISTRATION(registerCreature("catalog-test-creature", stubModels(), stubViews()))

class GlimmetCatalogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come first, because the view makers build widgets.
        ensureWidgetApplication();
        makers.registerBehaviorMaker("paratrooper", stubModels());
        makers.registerViewMaker("paratrooper", stubViews());
        makers.registerBehaviorMaker("viraze", stubModels());
        // Only a view under the -poc id; the silly-elephant preview pairs this view with the
        // viraze behaviour registered above, which makes the preview constructible while viraze
        // itself is not.
        makers.registerViewMaker("silly-elephant-poc", [] { return std::make_unique<ViewB>(); });
        makers.registerBehaviorMaker("booster-spring", stubModels());
        makers.registerViewMaker("booster-spring", stubViews());
        makers.registerBehaviorMaker("repair-drone", stubModels());
        makers.registerViewMaker("repair-drone", stubViews());
    }

    GlimmetCreatureMakerRegistry makers;
    // duve has no makers at all, not-in-the-table has no factory row, and repair-drone's listing
    // name differs from the preview's "Repair Drone" so the tests can tell which one answered.
    const std::vector<GlimmetDefinitionCatalog::Listing> listings{
        {"paratrooper", "Paratrooper"}, {"viraze", "Viraze"},           {"duve", "Duve"},
        {"repair-drone", "Listed Drone"}, {"not-in-the-table", "Mystery"},
    };
};

}  // namespace

TEST_F(GlimmetCatalogTest, ListedSpeciesInListingOrderWithTheirRowAndRegistration) {
    // Made before the catalogue, so the one line written while the catalogue is being built is
    // captured.
    LogCapture log;
    const GlimmetDefinitionCatalog catalog(listings, makers);
    ASSERT_EQ(catalog.all().size(), listings.size());
    // Definitions follow listing order, not the order in which makers were registered.
    for (std::size_t i = 0; i < listings.size(); ++i) EXPECT_EQ(catalog.all()[i].id, listings[i].id);

    const auto paratrooper = catalog.definition("paratrooper");
    ASSERT_TRUE(paratrooper);
    EXPECT_EQ(paratrooper->displayName, "Paratrooper");
    EXPECT_EQ(paratrooper->defaultXOffset, 0);
    // presentation is whatever the presentation registry holds under the same id.
    EXPECT_EQ(paratrooper->presentation, GlimmetPresentationRegistry::registration("paratrooper"));
    ASSERT_TRUE(paratrooper->isConstructible());
    const auto first = paratrooper->makeBehavior();
    const auto second = paratrooper->makeBehavior();
    // makeBehavior runs the maker on every call; a shared instance would fail here.
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(paratrooper->makeView(), nullptr);

    // The -95 comes from duve's factory row, because a listing carries only an id and a display
    // name.
    EXPECT_EQ(catalog.definition("duve")->defaultXOffset, -95);
    EXPECT_FALSE(catalog.definition("duve")->isConstructible());

    // A listing the factory does not know stays visible but cannot be made.
    const auto mystery = catalog.definition("not-in-the-table");
    ASSERT_TRUE(mystery);
    EXPECT_EQ(mystery->defaultXOffset, 0);
    EXPECT_FALSE(mystery->presentation);
    EXPECT_FALSE(mystery->isConstructible());
    // Exactly one line: building the catalogue reports the missing factory row but says nothing
    // about duve's or viraze's missing makers.
    EXPECT_EQ(log.lines, (std::vector<std::string>{"GlimmetCatalog: species not-in-the-table has no factory row"}));
}

// Listed and temporary ids are matched byte for byte, with no trimming, case folding or prefix
// match, and the empty id finds nothing. "silly-elephant-poc " with a trailing space fails even
// though the drone's aliases in a later test tolerate padding.
TEST_F(GlimmetCatalogTest, IdsMatchExactlyAndUnknownIdsGiveNone) {
    const GlimmetDefinitionCatalog catalog(listings, makers);
    for (const char* id : {"Paratrooper", " paratrooper", "paratrooper ", "PARATROOPER", "guitarist", "", "booster",
                           "silly-elephant-poc ", "Silly-Elephant"}) {
        // constructibleDefinition also refuses every id that definition cannot find.
        EXPECT_FALSE(catalog.definition(id)) << '"' << id << '"';
        EXPECT_FALSE(catalog.constructibleDefinition(id)) << '"' << id << '"';
    }
}

// Temporary forms are reachable through both definition and temporaryRuntimeDefinition with
// identical data. They never carry a presentation, and only booster-spring is constructible,
// because it is the only one of the three whose makers the fixture registered.
TEST_F(GlimmetCatalogTest, TemporaryRuntimeCreatures) {
    const GlimmetDefinitionCatalog catalog(listings, makers);
    struct Case {
        const char* id;
        const char* displayName;
        double offset;
        bool constructible;
    };
    for (const Case c : {Case{"peanut-butter-jelly-combo", "Peanut Butter & Jelly", -220, false},
                         Case{"booster-rocket", "Rirarez's Rocket", 40, false},
                         Case{"booster-spring", "Rirarez Spring", -80, true}}) {
        // Both lookups must agree on every field checked.
        for (const auto& found : {catalog.definition(c.id), catalog.temporaryRuntimeDefinition(c.id)}) {
            ASSERT_TRUE(found) << c.id;
            EXPECT_EQ(found->id, c.id);
            EXPECT_EQ(found->displayName, c.displayName);
            EXPECT_EQ(found->defaultXOffset, c.offset);
            EXPECT_FALSE(found->presentation);
            EXPECT_EQ(found->isConstructible(), c.constructible) << c.id;
        }
    }
    // A listed id is not a temporary form, so the temporary lookup stays empty for it.
    EXPECT_FALSE(catalog.temporaryRuntimeDefinition("paratrooper"));
}

// Debug previews answer to aliases and always report their canonical id. For the drone, the
// aliases accept case changes, padding, spaces or underscores in place of hyphens, no separators
// at all, and the arm-cycle name. "repair--drone", "space repair", "drone" and blank input match
// nothing.
TEST_F(GlimmetCatalogTest, DebugPreviewsAnswerToTheirAliasesWithTheCanonicalId) {
    const GlimmetDefinitionCatalog catalog(listings, makers);
    struct Case {
        const char* asked;
        const char* id;
        const char* displayName;
        double offset;
    };
    for (const Case c : {Case{"silly-elephant", "silly-elephant-poc", "Silly Elephant POC", 120},
                         Case{"silly-elephant-poc", "silly-elephant-poc", "Silly Elephant POC", 120},
                         Case{"riffsnap", "riffsnap-poc", "Riffsnap POC", 160},
                         Case{"riffsnap-poc", "riffsnap-poc", "Riffsnap POC", 160},
                         Case{"space-repair-drone", "repair-drone", "Repair Drone", 80},
                         Case{"  Space Repair_Drone\n", "repair-drone", "Repair Drone", 80},
                         Case{"REPAIRDRONE", "repair-drone", "Repair Drone", 80},
                         Case{"space-repair-drone-arm-cycle", "repair-drone", "Repair Drone", 80}}) {
        const auto found = catalog.definition(c.asked);
        ASSERT_TRUE(found) << c.asked;
        EXPECT_EQ(found->id, c.id);
        EXPECT_EQ(found->displayName, c.displayName);
        EXPECT_EQ(found->defaultXOffset, c.offset);
        // The dedicated preview lookup gives the same canonical id as definition for every alias.
        EXPECT_EQ(catalog.debugPreviewDefinition(c.asked)->id, c.id);
    }
    // The prototypes play the Viraze model in views of their own.
    const auto elephant = catalog.definition("silly-elephant");
    ASSERT_TRUE(elephant->isConstructible());
    EXPECT_FALSE(elephant->presentation);
    const auto view = elephant->makeView();
    // The cast succeeding shows that the view came from the maker registered under
    // silly-elephant-poc.
    EXPECT_NE(dynamic_cast<ViewB*>(view.get()), nullptr);
    EXPECT_FALSE(catalog.definition("riffsnap")->isConstructible());  // its view is not registered

    // The drone's preview carries its registration; asked by its own id the listed species wins.
    EXPECT_EQ(catalog.definition("repairdrone")->presentation, GlimmetPresentationRegistry::registration("repair-drone"));
    // For an exact listed id, definition prefers the listing, so the fixture's name wins.
    // debugPreviewDefinition skips the listings and returns the preview's own name.
    EXPECT_EQ(catalog.definition("repair-drone")->displayName, "Listed Drone");
    EXPECT_EQ(catalog.debugPreviewDefinition("repair-drone")->displayName, "Repair Drone");
    for (const char* other : {"space repair", "repair--drone", "   ", "", "drone"}) {
        EXPECT_FALSE(catalog.debugPreviewDefinition(other)) << '"' << other << '"';
    }
}

// The log is made after the catalogue, so only lines from these lookups count. Each refusal of a
// species the catalogue knows logs which pieces are missing; an id nothing knows is refused
// silently, and successful lookups log nothing.
TEST_F(GlimmetCatalogTest, ConstructibleDefinitionReportsWhatIsMissing) {
    const GlimmetDefinitionCatalog catalog(listings, makers);
    LogCapture log;
    EXPECT_TRUE(catalog.constructibleDefinition("paratrooper"));
    EXPECT_TRUE(catalog.constructibleDefinition("silly-elephant"));
    EXPECT_FALSE(catalog.constructibleDefinition("duve"));
    EXPECT_FALSE(catalog.constructibleDefinition("viraze"));
    EXPECT_FALSE(catalog.constructibleDefinition("booster-rocket"));
    EXPECT_FALSE(catalog.constructibleDefinition("no-such-creature"));
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "GlimmetCatalog: cannot make duve yet: DuveModel and DuveView are not built",
                             "GlimmetCatalog: cannot make viraze yet: VirazeView is not built",
                             "GlimmetCatalog: cannot make booster-rocket yet: its model and view are not built",
                         }));
}

// Registration is first come, first kept: a second behaviour maker for paratrooper is refused, and
// an empty maker is refused without filling the slot. Exactly one log line is written between the
// two refusals.
TEST_F(GlimmetCatalogTest, MakersRegisterOnceAndTheSharedRegistryTakesStartupRegistrations) {
    LogCapture log;
    EXPECT_FALSE(makers.registerBehaviorMaker("paratrooper", stubModels()));
    EXPECT_FALSE(makers.registerViewMaker("duve", GlimmetViewMaker{}));  // an empty maker fills nothing
    EXPECT_FALSE(makers.viewMaker("duve"));
    EXPECT_EQ(log.lines.size(), 1u);

    // The shared registry already holds the GLIMMETS_REGISTRATION made at file scope, so that
    // registration has run before any test body.
    auto& shared = GlimmetCreatureMakerRegistry::shared();
    ASSERT_TRUE(shared.behaviorMaker("catalog-test-creature"));
    ASSERT_TRUE(shared.viewMaker("catalog-test-creature"));
    EXPECT_NE(shared.viewMaker("catalog-test-creature")(), nullptr);
}

// The stems are gathered only when asked; a species that registered an empty list (drawn with lines) is
// told apart from one that registered none.
TEST_F(GlimmetCatalogTest, ArtStemsAreGatheredWhenAskedAndNoneWithoutARegistration) {
    // Counts calls of the stems maker to show that it runs only when stems are queried, not when
    // it is registered.
    int gathered = 0;
    EXPECT_TRUE(makers.registerArtStems("paratrooper", [&gathered] {
        ++gathered;
        return std::vector<std::string>{"parachute", "paratrooper-idle"};
    }));
    EXPECT_TRUE(makers.registerArtStems("viraze", [] { return std::vector<std::string>{}; }));
    EXPECT_EQ(gathered, 0);
    EXPECT_EQ(makers.artStems("paratrooper"), (std::vector<std::string>{"parachute", "paratrooper-idle"}));
    EXPECT_EQ(gathered, 1);
    // An empty list is a registered answer; std::nullopt means there was no registration at all.
    EXPECT_EQ(makers.artStems("viraze"), std::vector<std::string>{});
    EXPECT_EQ(makers.artStems("duve"), std::nullopt);

    LogCapture log;
    // A refused re-registration keeps the first maker, as the front element shows, and the empty
    // maker leaves duve unregistered.
    EXPECT_FALSE(makers.registerArtStems("paratrooper", [] { return std::vector<std::string>{"other"}; }));
    EXPECT_FALSE(makers.registerArtStems("duve", GlimmetArtStemsMaker{}));
    EXPECT_EQ(makers.artStems("duve"), std::nullopt);
    EXPECT_EQ(makers.artStems("paratrooper")->front(), "parachute");
}

// Names are checked with resourceExists and missing ones are dropped; a name already taken is
// skipped before it is looked up. For guitarist: guitarist-idle and guitarist-base are kept, gone
// is dropped, guitarist-base from the resources is skipped as a repeat, guitarist-hair-rear is
// dropped, and guitarist-light-red is kept.
TEST_F(GlimmetCatalogTest, PreloadNamesAreOrderedUniqueAndExisting) {
    // Each species' candidates come first, then the names of its own art (the guitarist's layers).
    makers.registerPreloadCandidateNames("guitarist", {"guitarist-idle", "guitarist-base", "gone"});
    makers.registerPreloadResourceNames("guitarist", {"guitarist-base", "guitarist-hair-rear", "guitarist-light-red"});
    makers.registerPreloadCandidateNames("astronomer", {"astronomer-idle"});
    makers.registerPreloadResourceNames("astronomer", {"astronomer-telescope", "astronomer-idle"});
    makers.registerPreloadCandidateNames(
        "peanut-butter-jelly-combo",
        {"peanut-butter-jelly-combo-idle", "peanut-butter-jelly-combo-viraze", "peanut-butter-jelly-combo-waddle-00",
         "peanut-butter-jelly-combo-waddle-01", "peanut-butter-jelly-combo-click"});
    // A candidate listed twice is returned once and looked up once.
    makers.registerPreloadCandidateNames("paratrooper", {"paratrooper-idle", "paratrooper-idle"});
    const GlimmetDefinitionCatalog catalog(listings, makers);

    std::map<std::string, int> lookups;
    const std::set<std::string> existing{
        "guitarist-idle", "guitarist-base", "guitarist-light-red", "astronomer-idle", "astronomer-telescope",
        "peanut-butter-jelly-combo-waddle-01", "peanut-butter-jelly-combo-idle", "peanut-butter-jelly-combo-click",
        "paratrooper-idle", "combo-stray",
    };
    // The existence callback is the only source consulted; it counts each lookup by name so the
    // test can assert how often each name was asked.
    const GlimmetPreloadNameSources sources{
        .resourceExists =
            [&](const std::string& name) {
                ++lookups[name];
                return existing.count(name) > 0;
            },
    };

    EXPECT_EQ(catalog.preloadResourceNames("guitarist", sources),
              (std::vector<std::string>{"guitarist-idle", "guitarist-base", "guitarist-light-red"}));
    EXPECT_EQ(catalog.preloadResourceNames("astronomer", sources),
              (std::vector<std::string>{"astronomer-idle", "astronomer-telescope"}));
    EXPECT_EQ(catalog.preloadResourceNames("peanut-butter-jelly-combo", sources),
              (std::vector<std::string>{"peanut-butter-jelly-combo-idle", "peanut-butter-jelly-combo-waddle-01",
                                        "peanut-butter-jelly-combo-click"}));
    EXPECT_EQ(catalog.preloadResourceNames("paratrooper", sources), (std::vector<std::string>{"paratrooper-idle"}));
    // An unknown id, or a known id in another case, yields an empty list.
    EXPECT_TRUE(catalog.preloadResourceNames("nobody", sources).empty());
    EXPECT_TRUE(catalog.preloadResourceNames("Guitarist", sources).empty());

    EXPECT_EQ(lookups["guitarist-base"], 1);    // a candidate and one of the guitarist's layers
    EXPECT_EQ(lookups["astronomer-idle"], 1);   // a candidate and art of the creature's own
    EXPECT_EQ(lookups["paratrooper-idle"], 1);  // a candidate twice
    EXPECT_EQ(lookups.count("combo-stray"), 0u);  // nothing but the registration names a sprite
}

// The shared catalogue must mirror the species listings one to one, in order and with the same
// display names. Every listed species must have a factory row and every factory row must be
// listed, and offsets are taken from the rows.
TEST(GlimmetCatalogShared, OneDefinitionPerListedSpeciesEachWithItsFactoryRow) {
    const auto& listings = GlimmetSpeciesCatalog::all();
    const auto& all = GlimmetCatalog::all();
    ASSERT_EQ(all.size(), listings.size());
    for (std::size_t i = 0; i < listings.size(); ++i) {
        EXPECT_EQ(all[i].id, listings[i].id);
        EXPECT_EQ(all[i].displayName, listings[i].displayName);
        const auto row = GlimmetSpeciesFactoryTable::row(listings[i].id);
        ASSERT_TRUE(row) << listings[i].id << " has no factory row";
        EXPECT_EQ(all[i].defaultXOffset, row->defaultXOffset);
    }
    for (const auto& row : GlimmetSpeciesFactoryTable::rows()) {
        EXPECT_NE(GlimmetSpeciesCatalog::listing(row.speciesID), nullptr) << row.speciesID << " is not listed";
    }

    const auto paratrooper = GlimmetCatalog::definition("paratrooper");
    ASSERT_TRUE(paratrooper);
    EXPECT_EQ(paratrooper->defaultXOffset, 0);
    EXPECT_EQ(paratrooper->displayName, GlimmetSpeciesCatalog::listing("paratrooper")->displayName);
    EXPECT_FALSE(GlimmetCatalog::definition("Paratrooper"));
    EXPECT_EQ(GlimmetCatalog::definition("booster-spring")->defaultXOffset, -80);
    // A preview alias also resolves through the shared catalogue's definition lookup.
    EXPECT_EQ(GlimmetCatalog::definition("Space Repair Drone")->id, "repair-drone");
}
