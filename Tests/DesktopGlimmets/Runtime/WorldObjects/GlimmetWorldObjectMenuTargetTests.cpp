// The world-object menu items and what their actions ask of the roster's coordinator and placement
// overlay: placing at a chosen spot, tossing, removing one or all props; the management items' titles
// and enabled states, fixed when the menu is built; an item whose creature is gone does nothing.

#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectMenuTarget.h"

#include "../../Characters/ZuzoroRozav/WorldObjectMenuTestSupport.h"
#include "../Interaction/InteractionTestSupport.h"
#include "../Windowing/WindowingTestSupport.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"
#include "World/GlimmetRosterSlots.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using K = GlimmetWorldObjectKind;
using Target = GlimmetWorldObjectMenuTarget;

// A roster with a fake coordinator in the world-object slot and a fake placement overlay, the menu
// target acting on that roster, and one creature to act for.
struct TargetWorld {
    GlimmetWorldObservationHub hub;
    GlimmetRoster roster{GlimmetRoster::Environment{}, hub};
    std::shared_ptr<FakeWorldObjectCoordinator> coordinator = std::make_shared<FakeWorldObjectCoordinator>();
    std::shared_ptr<FakePlacementOverlay> overlay = std::make_shared<FakePlacementOverlay>();
    Target target{roster};
    FakeParticipant creature{"ruriro", {600, 40, 100, 80}};

    TargetWorld() {
        roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, coordinator);
        roster.setWorldObjectPlacementController(overlay);
    }
};

// Separators show as "-", so the whole item order can be compared as one vector.
std::vector<std::string> titles(const QMenu& menu) {
    std::vector<std::string> texts;
    for (QAction* item : menu.actions()) texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return texts;
}

// Separators are skipped, so index 0 here is the first real item.
std::vector<bool> enabled(const QMenu& menu) {
    std::vector<bool> states;
    for (QAction* item : menu.actions()) {
        if (!item->isSeparator()) states.push_back(item->isEnabled());
    }
    return states;
}

}  // namespace

TEST(GlimmetWorldObjectMenuTarget, EachPlaceActionOpensTheOverlayForItsKindWhenTheCoordinatorAgrees) {
    // Each place action is paired with the kind it must ask for, and is called through a
    // member-function pointer.
    const std::pair<Target::Action, K> actions[] = {
        {&Target::placeIcePatch, K::icePatch},     {&Target::placeLittleFish, K::littleFish},
        {&Target::placePebble, K::pebble},         {&Target::placeSnowbank, K::snowbank},
        {&Target::placeIglooArch, K::iglooArch},   {&Target::placeFishBucket, K::fishBucket},
        {&Target::placeIceBlock, K::iceBlock},
    };
    for (const auto& [action, kind] : actions) {
        TargetWorld world;
        (world.target.*action)(world.creature);
        // Placing first asks the coordinator whether the kind can go at a point the user will
        // choose.
        ASSERT_EQ(world.coordinator->canPlaceQueries.size(), 1u) << rawValue(kind);
        EXPECT_EQ(world.coordinator->canPlaceQueries[0].kind, kind);
        EXPECT_TRUE(world.coordinator->canPlaceQueries[0].requiresExplicitScreenPoint);
        ASSERT_EQ(world.overlay->opened.size(), 1u) << rawValue(kind);
        EXPECT_EQ(world.overlay->opened[0].first, kind);
        EXPECT_EQ(world.overlay->opened[0].second, &world.creature);
        // Removal mode is ended before the overlay opens, and the coordinator is asked for no
        // placement yet.
        EXPECT_EQ(world.coordinator->calls, std::vector<std::string>{"endRemovalMode"});
        EXPECT_TRUE(world.coordinator->placements.empty()) << "placed only when the user picks the spot";

        // With the coordinator refusing, the overlay is not opened a second time.
        world.coordinator->placeable = false;
        (world.target.*action)(world.creature);
        EXPECT_EQ(world.overlay->opened.size(), 1u) << "refused: no overlay";
    }
}

TEST(GlimmetWorldObjectMenuTarget, TossRemoveOneAndRemoveAllAskTheCoordinatorInTheirOrder) {
    TargetWorld world;
    // A toss places a snowball at once beside the creature, with no screen point, and leaves the
    // overlay alone.
    world.target.tossSnowball(world.creature);
    EXPECT_EQ(world.coordinator->calls, (std::vector<std::string>{"endRemovalMode", "place"}));
    ASSERT_EQ(world.coordinator->placements.size(), 1u);
    EXPECT_EQ(world.coordinator->placements[0].kind, K::snowball);
    EXPECT_EQ(world.coordinator->placements[0].near, &world.creature);
    EXPECT_EQ(world.coordinator->placements[0].origin, GlimmetWorldObjectOrigin::user);
    EXPECT_EQ(world.coordinator->placements[0].screenPoint, std::nullopt);
    EXPECT_EQ(world.overlay->dismissals, 0);

    world.coordinator->calls.clear();
    // Removing one closes the overlay and starts one-object removal without ending removal mode
    // first.
    world.target.removeOneObject(world.creature);
    EXPECT_EQ(world.overlay->dismissals, 1) << "the overlay closes first";
    EXPECT_EQ(world.coordinator->calls, std::vector<std::string>{"beginRemoveOneObject"});

    world.coordinator->calls.clear();
    // Removing all ends removal mode before asking to remove everything.
    world.target.removeMyObjects(world.creature);
    EXPECT_EQ(world.overlay->dismissals, 2);
    EXPECT_EQ(world.coordinator->calls, (std::vector<std::string>{"endRemovalMode", "removeAllObjects"}));
    // Both removal requests record the creature, one from each action.
    EXPECT_EQ(world.coordinator->removalsFor,
              (std::vector<const GlimmetInteractionParticipant*>{&world.creature, &world.creature}));

    // Without a coordinator nothing is placed or removed; the overlay still closes.
    world.roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, nullptr);
    world.coordinator->calls.clear();
    world.target.tossSnowball(world.creature);
    world.target.placeIcePatch(world.creature);
    world.target.removeOneObject(world.creature);
    world.target.removeMyObjects(world.creature);
    EXPECT_TRUE(world.coordinator->calls.empty());
    // Only the two remove actions close the overlay, taking the count from 2 to 4; toss and place
    // do nothing without a coordinator.
    EXPECT_EQ(world.overlay->dismissals, 4);
    EXPECT_EQ(world.overlay->opened.size(), 0u);
}

TEST(GlimmetWorldObjectMenuTarget, ManagementNeedsAFreeVisibleCreatureWithALiveProp) {
    struct Case {
        const char* name;
        void (*set)(FakeParticipant&);
        bool live;
        bool expected;
    };
    // Each case breaks one condition; only a visible, free creature that is not a preview and has
    // a live prop may manage props.
    const Case cases[] = {
        {"free with a prop", [](FakeParticipant&) {}, true, true},
        {"no prop", [](FakeParticipant&) {}, false, false},
        {"hidden", [](FakeParticipant& c) { c.visible = false; }, true, false},
        {"preview", [](FakeParticipant& c) { c.preview = true; }, true, false},
        {"dragged", [](FakeParticipant& c) { c.dragging = true; }, true, false},
        {"held", [](FakeParticipant& c) { c.heldByAnotherCreature = true; }, true, false},
    };
    for (const Case& c : cases) {
        TargetWorld world;
        c.set(world.creature);
        world.coordinator->liveObjects = c.live;
        EXPECT_EQ(world.target.canManageObjects(world.creature), c.expected) << c.name;
    }
    TargetWorld world;
    world.coordinator->liveObjects = true;
    // Even with live props, management is off once the coordinator is removed.
    world.roster.setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, nullptr);
    EXPECT_FALSE(world.target.canManageObjects(world.creature)) << "no coordinator";
}

TEST(GlimmetWorldObjectMenuItems, ASeparatorAndTwoRemoveItemsEnabledAsTheMenuWasBuiltLeadingToTheSharedTarget) {
    HostFixture fixture;
    InstalledCoordinator coordinator;
    // The installed fakes are the ones the menu items reach through the shared target.
    InstalledPlacementOverlay overlay;
    auto creature = fixture.make("ruriro");
    creature.controller->show();

    QMenu menu;
    GlimmetContextMenu::appendWorldObjectManagementItems(menu, *creature.controller);
    // The ellipsis marks the item that goes on to ask the user to pick a prop.
    EXPECT_EQ(titles(menu), (std::vector<std::string>{"-", "Remove One Object\u2026", "Remove My Objects"}));
    EXPECT_EQ(enabled(menu), (std::vector<bool>{false, false})) << "no prop yet";

    coordinator.fake->liveObjects = true;
    // Enabled states are read when the items are built, so a prop that appears afterwards leaves
    // this menu disabled.
    EXPECT_EQ(enabled(menu), (std::vector<bool>{false, false})) << "fixed when the menu was built";
    QMenu withProps;
    GlimmetContextMenu::appendWorldObjectManagementItems(withProps, *creature.controller);
    EXPECT_EQ(enabled(withProps), (std::vector<bool>{true, true}));
    // A menu built while the creature is being dragged gets both items disabled.
    creature.controller->setUserDragging(true);
    QMenu dragged;
    GlimmetContextMenu::appendWorldObjectManagementItems(dragged, *creature.controller);
    EXPECT_EQ(enabled(dragged), (std::vector<bool>{false, false}));
    creature.controller->setUserDragging(false);

    // Index 0 is the separator, so 1 and 2 are the two remove items.
    withProps.actions()[1]->trigger();
    EXPECT_EQ(overlay.fake->dismissals, 1);
    EXPECT_EQ(coordinator.fake->calls, std::vector<std::string>{"beginRemoveOneObject"});
    withProps.actions()[2]->trigger();
    EXPECT_EQ(overlay.fake->dismissals, 2);
    EXPECT_EQ(coordinator.fake->calls,
              (std::vector<std::string>{"beginRemoveOneObject", "endRemovalMode", "removeAllObjects"}));
    ASSERT_EQ(coordinator.fake->removalsFor.size(), 2u);
    EXPECT_EQ(coordinator.fake->removalsFor[0], creature.controller.get());

    // An item whose creature is gone does nothing.
    creature.controller->putAway();
    creature.controller.reset();
    coordinator.fake->calls.clear();
    withProps.actions()[1]->trigger();
    withProps.actions()[2]->trigger();
    EXPECT_TRUE(coordinator.fake->calls.empty());
    EXPECT_EQ(overlay.fake->dismissals, 2);
}
