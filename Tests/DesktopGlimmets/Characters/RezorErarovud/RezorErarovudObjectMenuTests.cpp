// The penguins' "Objects" items: the signature prop's item of each species, then the shared management
// items; nothing for a species without a signature prop; each item enabled as the coordinator answers
// when the menu is built, and chosen, it opens the overlay or tosses at once.

#include "Characters/RezorErarovud/RezorErarovudObjectMenu.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/World/GlimmetRoster.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../../Runtime/WorldObjects/WorldObjectCoordinatorTestSupport.h"
#include "../ZuzoroRozav/WorldObjectMenuTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;

// Flattens the menu into its item texts, with each separator written as "-", so a whole menu can
// be compared against a list in one EXPECT_EQ.
std::vector<std::string> titles(const QMenu& menu) {
    std::vector<std::string> texts;
    for (QAction* item : menu.actions()) texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return texts;
}

// Returns the first action whose text equals the title, or nullptr when none does, so a test can
// assert that an item is absent.
QAction* item(const QMenu& menu, const std::string& title) {
    for (QAction* action : menu.actions()) {
        if (action->text().toStdString() == title) return action;
    }
    return nullptr;
}

}  // namespace

// For each of the six species, checks the item order, the single canPlace query behind the item's
// enabled state, and that the "Objects" submenu holds the same items.
TEST(RezorErarovudObjectMenu, EachPenguinGetsItsSignaturePropsItemThenTheManagementItems) {
    HostFixture fixture;
    InstalledCoordinator coordinator;
    InstalledPlacementOverlay overlay;
    struct Case {
        const char* species;
        const char* title;
        K kind;
    };
    // Each species pairs with one item title and the kind that item asks about. The place titles
    // end in an ellipsis because they open the overlay; "Toss Snowball" has none because it acts
    // at once.
    const Case cases[] = {
        {"ruriro", "Place Ice Patch\u2026", K::icePatch},       {"veveru", "Place Little Fish\u2026", K::littleFish},
        {"viraze", "Toss Snowball", K::snowball},              {"zororuzez", "Place Snowbank\u2026", K::snowbank},
        {"zeviriz", "Place Igloo Arch\u2026", K::iglooArch},    {"vuzi", "Place Fish Bucket\u2026", K::fishBucket},
    };
    for (const Case& c : cases) {
        auto creature = fixture.make(c.species);
        creature.controller->show();
        // The fake keeps its queries across iterations. Clearing them here makes the size-1 check
        // count only the queries from this menu build.
        coordinator.fake->canPlaceQueries.clear();
        QMenu menu;
        RezorErarovudObjectMenu::appendRezorErarovudObjectItems(menu, *creature.controller);
        EXPECT_EQ(titles(menu),
                  (std::vector<std::string>{c.title, "-", "Remove One Object\u2026", "Remove My Objects"}))
            << c.species;
        // Exactly one query per build means only the signature item consults the coordinator; the
        // two management items add no canPlace query.
        ASSERT_EQ(coordinator.fake->canPlaceQueries.size(), 1u) << c.species;
        EXPECT_EQ(coordinator.fake->canPlaceQueries[0].kind, c.kind);
        EXPECT_EQ(coordinator.fake->canPlaceQueries[0].near, creature.controller.get());
        // Only the snowball is not placed at a chosen spot: its item asks what its toss asks.
        EXPECT_EQ(coordinator.fake->canPlaceQueries[0].requiresExplicitScreenPoint, c.kind != K::snowball) << c.species;
        EXPECT_TRUE(menu.actions()[0]->isEnabled()) << c.species;

        // appendRezorErarovudObjectsMenu puts the same items under a single "Objects" entry, so
        // its submenu must match the flat menu title for title.
        QMenu main;
        RezorErarovudObjectMenu::appendRezorErarovudObjectsMenu(main, *creature.controller);
        ASSERT_EQ(main.actions().size(), 1);
        EXPECT_EQ(main.actions()[0]->text(), "Objects");
        ASSERT_NE(main.actions()[0]->menu(), nullptr);
        EXPECT_EQ(titles(*main.actions()[0]->menu()), titles(menu));
        creature.controller->putAway();
    }

    // With the coordinator refusing, the item is still added but disabled. Its enabled state is
    // fixed from the answer given while the menu is built.
    coordinator.fake->placeable = false;
    auto ruriro = fixture.make("ruriro");
    ruriro.controller->show();
    QMenu refused;
    RezorErarovudObjectMenu::appendRezorErarovudObjectItems(refused, *ruriro.controller);
    EXPECT_FALSE(refused.actions()[0]->isEnabled());
    ruriro.controller->putAway();
}

TEST(RezorErarovudObjectMenu, ASpeciesWithoutASignaturePropGetsNothingAndNoneEverOffersPebblesOrIceBlocks) {
    HostFixture fixture;
    InstalledCoordinator coordinator;
    // For these species, neither call adds anything, so the management items only ever appear
    // alongside a signature item.
    for (const char* species : {"duve", "veveru-bobblehead", "faller"}) {
        auto creature = fixture.make(species);
        QMenu menu;
        RezorErarovudObjectMenu::appendRezorErarovudObjectItems(menu, *creature.controller);
        RezorErarovudObjectMenu::appendRezorErarovudObjectsMenu(menu, *creature.controller);
        EXPECT_TRUE(menu.isEmpty()) << species << ": not even the management items";
    }
    int withItems = 0;
    // Every species in the catalog is checked. Exactly six produce items, and none offers the
    // pebble or ice block kinds.
    for (const GlimmetDefinition& definition : GlimmetCatalog::all()) {
        auto creature = fixture.make(definition.id);
        QMenu menu;
        RezorErarovudObjectMenu::appendRezorErarovudObjectItems(menu, *creature.controller);
        if (!menu.isEmpty()) ++withItems;
        EXPECT_EQ(item(menu, "Place Pebble\u2026"), nullptr) << definition.id;
        EXPECT_EQ(item(menu, "Place Ice Block\u2026"), nullptr) << definition.id;
    }
    EXPECT_EQ(withItems, 6) << "the six penguins";
}

TEST(RezorErarovudObjectMenu, ChosenThePlaceItemOpensTheOverlayAndTossSnowballTossesAtOnce) {
    HostFixture fixture;
    InstalledCoordinator coordinator;
    InstalledPlacementOverlay overlay;
    auto ruriro = fixture.make("ruriro");
    auto viraze = fixture.make("viraze", 300);
    ruriro.controller->show();
    viraze.controller->show();

    QMenu ruriroMenu;
    RezorErarovudObjectMenu::appendRezorErarovudObjectItems(ruriroMenu, *ruriro.controller);
    // The place item only opens the overlay with its kind and owner. No placement reaches the
    // coordinator until the overlay finishes.
    ruriroMenu.actions()[0]->trigger();
    ASSERT_EQ(overlay.fake->opened.size(), 1u);
    EXPECT_EQ(overlay.fake->opened[0].first, K::icePatch);
    EXPECT_EQ(overlay.fake->opened[0].second, ruriro.controller.get());
    EXPECT_TRUE(coordinator.fake->placements.empty());

    QMenu virazeMenu;
    RezorErarovudObjectMenu::appendRezorErarovudObjectItems(virazeMenu, *viraze.controller);
    // Clearing the calls recorded while the menu was built makes the expected sequence cover the
    // trigger alone.
    coordinator.fake->calls.clear();
    virazeMenu.actions()[0]->trigger();
    // The toss ends any removal mode first, then places.
    EXPECT_EQ(coordinator.fake->calls, (std::vector<std::string>{"endRemovalMode", "place"}));
    ASSERT_EQ(coordinator.fake->placements.size(), 1u);
    EXPECT_EQ(coordinator.fake->placements[0].kind, K::snowball);
    EXPECT_EQ(coordinator.fake->placements[0].near, viraze.controller.get());
    // A nullopt screen point means the snowball is placed without a chosen spot.
    EXPECT_EQ(coordinator.fake->placements[0].screenPoint, std::nullopt);
    // The count is still one, from ruriro's item, so the toss did not open the overlay.
    EXPECT_EQ(overlay.fake->opened.size(), 1u);
    ruriro.controller->putAway();
    viraze.controller->putAway();
}

// Uses a working coordinator in place of the fake, so enabled states follow real world objects.
TEST(RezorErarovudObjectMenu, TossSnowballIsDisabledWhileASnowballFliesAndWhileVirazeIsDragged) {
    HostFixture fixture;
    WorldObjectWorld world;
    world.screens.list = {HostFixture::laptopScreenValue()};
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, world.coordinator);
    auto viraze = fixture.make("viraze");
    viraze.controller->show();
    // Builds a fresh menu on each call and reads indices 0, 2 and 3: the toss item and the two
    // management items, skipping the separator at 1.
    const auto tossEnabled = [&] {
        QMenu menu;
        RezorErarovudObjectMenu::appendRezorErarovudObjectItems(menu, *viraze.controller);
        return std::vector<bool>{menu.actions()[0]->isEnabled(), menu.actions()[2]->isEnabled(),
                                 menu.actions()[3]->isEnabled()};
    };
    EXPECT_EQ(tossEnabled(), (std::vector<bool>{true, false, false})) << "no prop to remove yet";
    // While this user-origin snowball exists, the toss is disabled and the remove items become
    // enabled.
    ASSERT_TRUE(world.coordinator->place(K::snowball, *viraze.controller, GlimmetWorldObjectOrigin::user, std::nullopt));
    EXPECT_EQ(tossEnabled(), (std::vector<bool>{false, true, true})) << "flying";
    world.coordinator->removeAllObjects(*viraze.controller);
    EXPECT_EQ(tossEnabled(), (std::vector<bool>{true, false, false}));
    // Dragging disables the toss. The remove items stay disabled because no prop remains.
    viraze.controller->setUserDragging(true);
    EXPECT_EQ(tossEnabled(), (std::vector<bool>{false, false, false}));
    viraze.controller->setUserDragging(false);
    // With the world-object slot emptied there is no coordinator to ask, so every item is
    // disabled.
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, nullptr);
    EXPECT_EQ(tossEnabled(), (std::vector<bool>{false, false, false})) << "no coordinator";
    viraze.controller->putAway();
}

}  // namespace glimmets
