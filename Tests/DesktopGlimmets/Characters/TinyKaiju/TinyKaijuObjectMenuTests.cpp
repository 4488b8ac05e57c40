// The tiny kaiju's "Objects" submenus: each prop owner's placement items then the shared management
// items, enabled as the world objects answer when the menu is built, and chosen, the placement ghost
// for the kind beside the kaiju; Zidavivude has none.

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/TinyKaiju/RareduzudeView.h"
#include "Characters/TinyKaiju/TinyKaijuDeskPropFamily.h"
#include "Characters/TinyKaiju/VaziverView.h"
#include "Characters/TinyKaiju/VodizadaView.h"
#include "Characters/TinyKaiju/ZidavivudeView.h"
#include "Characters/TinyKaiju/ZozizaviroView.h"
#include "Characters/TinyKaiju/ZidavivudeModel.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"
#include "Runtime/World/GlimmetRoster.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "../../Runtime/WorldObjects/WorldObjectCoordinatorTestSupport.h"
#include "../ZuzoroRozav/WorldObjectMenuTestSupport.h"
#include "World/GlimmetRosterSlots.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

#include <type_traits>

namespace glimmets {
namespace {

using namespace testsupport;
using K = GlimmetWorldObjectKind;

// Joins the menu's item texts in order, writing each separator as "-", so an expected list can
// show where the placement items end and the shared management items begin.
std::vector<std::string> titles(const QMenu& menu) {
    std::vector<std::string> texts;
    for (QAction* item : menu.actions()) texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return texts;
}

// Returns the submenu of the first action whose text is exactly the title; it returns nullptr both
// when no action matches and when the matching action has no submenu, so a nullptr result does not
// tell these two cases apart.
QMenu* submenu(const QMenu& menu, const std::string& title) {
    for (QAction* action : menu.actions()) {
        if (action->text().toStdString() == title) return action->menu();
    }
    return nullptr;
}

// The blink's number source always returns 0.5, so each view made here blinks the same way on
// every run.
GlimmetAmbientBlink blink() { return GlimmetAmbientBlink(TinyKaijuView::blinkTuning, [] { return 0.5; }); }

// Personality models take two number sources and the other models take one, so the constructor
// call is chosen at compile time. Each source returns a fixed value, which makes every model built
// here behave the same from run to run.
template <class Model>
std::unique_ptr<Model> makeModel() {
    if constexpr (std::is_base_of_v<TinyKaijuPersonalityModel, Model>) {
        return std::make_unique<Model>(typename Model::TuningType(), [] { return 0.99; }, [] { return 0.9; });
    } else {
        return std::make_unique<Model>(typename Model::TuningType(), [] { return 0.9; });
    }
}

// A shown kaiju of the species with the given model (its own by default) and its view drawn by the
// placeholder.
struct Kaiju {
    // Shared by the fixture's environment and this struct; the destructor puts it away only while
    // it is non-null.
    std::shared_ptr<GlimmetWindowController> controller;
    // Not owned: it points into the view that was moved into the controller, so it stays valid
    // only as long as the controller keeps that view.
    TinyKaijuView* view = nullptr;

    Kaiju() = default;
    // The user-declared destructor suppresses the implicit move constructor, so it is defaulted
    // here. Without it, make could not return a Kaiju and the cases' lambdas could not hand one
    // back. A moved-from Kaiju keeps a null controller, so its destructor does nothing.
    Kaiju(Kaiju&&) = default;

    // Builds the view first and keeps a raw pointer to it before moving it into the controller,
    // then shows the controller's panel.
    template <class View, class Model>
    static Kaiju make(HostFixture& fixture, const std::string& species, std::unique_ptr<Model> model) {
        Kaiju made;
        auto madeView = std::make_unique<View>(View::chooseRenderer(TinyKaijuArt::shared()), blink());
        made.view = madeView.get();
        made.controller =
            GlimmetWindowController::make(std::move(model), std::move(madeView), species, 0, fixture.environment);
        made.controller->show();
        return made;
    }
    ~Kaiju() {
        if (controller) controller->putAway();
    }
    // Builds a fresh default menu on every call. Item enablement is fixed when the menu is built,
    // so a test must call this again after changing the world.
    std::unique_ptr<QMenu> menu() const { return GlimmetContextMenu::makeDefaultMenu(*controller); }
};

// The species' own sections, as their registrations install them, for the life of the scope.
struct InstalledSections {
    // Four species get the full species section, while zidavivude gets only its actions section.
    // This is why the first test finds "Actions" but no "Objects" on Zidavivude.
    InstalledSections() {
        for (const char* species : {"vodizada", "vaziver", "zozizaviro", "rareduzude"}) {
            GlimmetContextMenu::registerSpeciesSection(species, &TinyKaijuView::appendSpeciesSection);
        }
        GlimmetContextMenu::registerSpeciesSection("zidavivude", &TinyKaijuView::appendActionsSection);
    }
    // Removes every species it registered, so the sections do not leak into later tests that share
    // the menu registry.
    ~InstalledSections() {
        for (const char* species : {"vodizada", "vaziver", "zozizaviro", "rareduzude", "zidavivude"}) {
            GlimmetContextMenu::removeSpeciesSection(species);
        }
    }
};

TEST(TinyKaijuObjectMenu, EachPropOwnerHasObjectsWithItsPlacementItemsThenTheManagementItems) {
    ensureWidgetApplication();
    HostFixture fixture;
    InstalledCoordinator coordinator;
    InstalledSections sections;
    // Each case gives the expected placement items, the kinds that each item should query in the
    // same order, and the species submenus that must open the menu.
    struct Case {
        std::string species;
        std::function<Kaiju(HostFixture&)> make;
        std::vector<std::string> items;
        std::vector<K> kinds;
        std::vector<std::string> menuTitles;
    };
    const std::vector<Case> cases{
        {"vodizada", [](HostFixture& f) { return Kaiju::make<VodizadaView>(f, "vodizada", makeModel<VodizadaModel>()); },
         {"Place Coffee Mug\u2026"}, {K::coffeeMug}, {"Actions", "Objects"}},
        {"vaziver", [](HostFixture& f) { return Kaiju::make<VaziverView>(f, "vaziver", makeModel<VaziverModel>()); },
         {"Place Pencil\u2026"}, {K::pencil}, {"Actions", "Objects"}},
        {"zozizaviro",
         [](HostFixture& f) { return Kaiju::make<ZozizaviroView>(f, "zozizaviro", makeModel<ZozizaviroModel>()); },
         {"Place Esc Key\u2026", "Place Stapler\u2026"}, {K::escKey, K::stapler}, {"Objects"}},
        {"rareduzude",
         [](HostFixture& f) { return Kaiju::make<RareduzudeView>(f, "rareduzude", makeModel<RareduzudeModel>()); },
         {"Place Plush Mouse\u2026"}, {K::computerMouse}, {"Actions", "Objects"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.species);
        Kaiju kaiju = c.make(fixture);
        // Clears the queries before the menu is built, so the count checked below comes only from
        // building this kaiju's menu.
        coordinator.fake->canPlaceQueries.clear();
        auto menu = kaiju.menu();
        // The species' submenus come first, in this order.
        for (std::size_t i = 0; i < c.menuTitles.size(); ++i) {
            // Zozizaviro's menu starts with "Objects" at index 0, while the other three start with
            // "Actions" then "Objects".
            EXPECT_EQ(menu->actions()[static_cast<qsizetype>(i)]->text().toStdString(), c.menuTitles[i]);
        }
        QMenu* objects = submenu(*menu, "Objects");
        ASSERT_NE(objects, nullptr);
        EXPECT_EQ(objects->title(), "Objects");
        std::vector<std::string> expected = c.items;
        // Every prop owner's list ends with a separator and the same two removal items. For
        // example, Vodizada's full list is {"Place Coffee Mug…", "-", "Remove One Object…",
        // "Remove My Objects"}.
        for (const char* shared : {"-", "Remove One Object\u2026", "Remove My Objects"}) expected.push_back(shared);
        EXPECT_EQ(titles(*objects), expected);
        // Each item asks about its own kind for this kaiju at a chosen spot.
        ASSERT_EQ(coordinator.fake->canPlaceQueries.size(), c.kinds.size());
        for (std::size_t i = 0; i < c.kinds.size(); ++i) {
            EXPECT_EQ(coordinator.fake->canPlaceQueries[i].kind, c.kinds[i]);
            EXPECT_EQ(coordinator.fake->canPlaceQueries[i].near, kaiju.controller.get());
            EXPECT_TRUE(coordinator.fake->canPlaceQueries[i].requiresExplicitScreenPoint);
            EXPECT_TRUE(objects->actions()[static_cast<qsizetype>(i)]->isEnabled());
        }
    }
    // Zidavivude's model is constructed directly rather than through makeModel.
    Kaiju zidavivude = Kaiju::make<ZidavivudeView>(fixture, "zidavivude", std::make_unique<ZidavivudeModel>());
    auto menu = zidavivude.menu();
    EXPECT_NE(submenu(*menu, "Actions"), nullptr);
    EXPECT_EQ(submenu(*menu, "Objects"), nullptr) << "Zidavivude has no prop";
    QWidget parent;
    // The view itself reports no Objects menu, not just the assembled context menu.
    EXPECT_EQ(zidavivude.view->objectsMenu(&parent), nullptr);
}

TEST(TinyKaijuObjectMenu, AnItemIsEnabledOnlyWhileTheKaijuIsFreeAndMayHaveAnotherPropOfItsKind) {
    ensureWidgetApplication();
    HostFixture fixture;
    // A real coordinator with one laptop screen and the desk-prop family, placed in the roster's
    // world-object slot until the slot is cleared at the end of the test.
    WorldObjectWorld world;
    world.screens.list = {HostFixture::laptopScreenValue()};
    world.coordinator->setFamily(TinyKaijuWorldObjectKeys::tinyKaijuDeskProps,
                                 std::make_shared<TinyKaijuDeskPropFamily>());
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, world.coordinator);
    Kaiju vodizada = Kaiju::make<VodizadaView>(fixture, "vodizada", makeModel<VodizadaModel>());
    Kaiju zozizaviro = Kaiju::make<ZozizaviroView>(fixture, "zozizaviro", makeModel<ZozizaviroModel>());
    // Gives the enabled state of each non-separator item, or an empty vector when the view offers
    // no Objects menu.
    const auto enabled = [](Kaiju& kaiju) {
        QWidget parent;
        std::vector<bool> states;
        if (QMenu* objects = kaiju.view->objectsMenu(&parent)) {
            for (QAction* item : objects->actions()) {
                if (!item->isSeparator()) states.push_back(item->isEnabled());
            }
        }
        return states;
    };
    EXPECT_EQ(enabled(vodizada), (std::vector<bool>{true, false, false})) << "no prop to remove yet";
    ASSERT_TRUE(world.coordinator->place(K::coffeeMug, *vodizada.controller, GlimmetWorldObjectOrigin::user,
                                         std::nullopt));
    // Once the mug is placed, its placement item turns off and both removal items turn on.
    EXPECT_EQ(enabled(vodizada), (std::vector<bool>{false, true, true})) << "his mug is out";
    // Zozizaviro's stapler rules out only the stapler.
    ASSERT_TRUE(world.coordinator->place(K::stapler, *zozizaviro.controller, GlimmetWorldObjectOrigin::user,
                                         std::nullopt));
    // Zozizaviro's states are in the order escKey, stapler, remove one, remove mine, so only the
    // stapler is ruled out.
    EXPECT_EQ(enabled(zozizaviro), (std::vector<bool>{true, false, true, true}));
    // The state is decided when the menu is built.
    QWidget parent;
    // This menu is built while the mug is out. Removing the mug afterwards leaves its placement
    // item disabled, which shows the state is not refreshed after the menu is built.
    QMenu* built = vodizada.view->objectsMenu(&parent);
    world.coordinator->removeAllObjects(*vodizada.controller);
    EXPECT_FALSE(built->actions()[0]->isEnabled());
    EXPECT_EQ(enabled(vodizada), (std::vector<bool>{true, false, false}));
    // Dragged or held by a magnet: nothing.
    vodizada.controller->setUserDragging(true);
    EXPECT_EQ(enabled(vodizada), (std::vector<bool>{false, false, false}));
    vodizada.controller->setUserDragging(false);
    MagnetHoldCompanion::of(*vodizada.controller).setHeldByMagnet(true);
    EXPECT_EQ(enabled(vodizada), (std::vector<bool>{false, false, false}));
    MagnetHoldCompanion::of(*vodizada.controller).setHeldByMagnet(false);
    EXPECT_EQ(enabled(vodizada), (std::vector<bool>{true, false, false}));
    // A Vodizada view hosting another creature's model offers nothing that works.
    Kaiju stranger = Kaiju::make<VodizadaView>(fixture, "stranger", std::make_unique<FallingModel>());
    EXPECT_EQ(enabled(stranger), (std::vector<bool>{false, false, false}));
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, nullptr);
    // With the slot cleared, every item is disabled even for a kaiju that was free just before.
    EXPECT_EQ(enabled(vodizada), (std::vector<bool>{false, false, false})) << "no world objects";
}

TEST(TinyKaijuObjectMenu, APlacementCommandOpensTheGhostForItsKindAndNothingWithoutAHostOrForAStranger) {
    ensureWidgetApplication();
    HostFixture fixture;
    // The fake records each opened ghost as a pair of kind and owner, and can commit a placement.
    InstalledPlacementOverlay overlay;
    WorldObjectWorld world;
    world.screens.list = {HostFixture::laptopScreenValue()};
    world.coordinator->setFamily(TinyKaijuWorldObjectKeys::tinyKaijuDeskProps,
                                 std::make_shared<TinyKaijuDeskPropFamily>());
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, world.coordinator);

    Kaiju zozizaviro = Kaiju::make<ZozizaviroView>(fixture, "zozizaviro", makeModel<ZozizaviroModel>());
    QWidget parent;
    QMenu* objects = zozizaviro.view->objectsMenu(&parent);
    // Index 1 is "Place Stapler…", because Zozizaviro's items come in the order escKey, stapler.
    objects->actions()[1]->trigger();
    ASSERT_EQ(overlay.fake->opened.size(), 1u);
    EXPECT_EQ(overlay.fake->opened[0].first, K::stapler);
    EXPECT_EQ(overlay.fake->opened[0].second, zozizaviro.controller.get());
    // The ghost's click places the stapler there.
    ASSERT_TRUE(overlay.fake->commit(DesktopPoint{700, 300}));
    EXPECT_EQ(world.coordinator->objectsOwnedBy("zozizaviro").size(), 1u);

    // The named commands of the other three.
    Kaiju vodizada = Kaiju::make<VodizadaView>(fixture, "vodizada", makeModel<VodizadaModel>());
    Kaiju vaziver = Kaiju::make<VaziverView>(fixture, "vaziver", makeModel<VaziverModel>());
    Kaiju rareduzude = Kaiju::make<RareduzudeView>(fixture, "rareduzude", makeModel<RareduzudeModel>());
    // The casts go back to the View types these Kaiju were made with, so that each species' named
    // placement command can be called.
    static_cast<VodizadaView*>(vodizada.view)->placeCoffeeMugFromContextMenu();
    static_cast<VaziverView*>(vaziver.view)->placePencilFromContextMenu();
    static_cast<RareduzudeView*>(rareduzude.view)->placeComputerMouseFromContextMenu();
    static_cast<ZozizaviroView*>(zozizaviro.view)->placeEscKeyFromContextMenu();
    // The four named commands add one ghost each to the first one, giving five.
    ASSERT_EQ(overlay.fake->opened.size(), 5u);
    // The recorded owner is stored as a GlimmetInteractionParticipant pointer, so the controller
    // is cast to that type before the pair is compared.
    EXPECT_EQ(overlay.fake->opened[1], std::make_pair(K::coffeeMug, static_cast<GlimmetInteractionParticipant*>(
                                                                         vodizada.controller.get())));
    EXPECT_EQ(overlay.fake->opened[2].first, K::pencil);
    EXPECT_EQ(overlay.fake->opened[3].first, K::computerMouse);
    EXPECT_EQ(overlay.fake->opened[4].first, K::escKey);

    // A view with another creature's model, or with no host at all, opens nothing.
    Kaiju stranger = Kaiju::make<VodizadaView>(fixture, "stranger", std::make_unique<FallingModel>());
    static_cast<VodizadaView*>(stranger.view)->placeCoffeeMugFromContextMenu();
    // A view that was never given to a controller, so it has no host.
    VodizadaView alone(std::make_unique<PlaceholderVodizadaRenderer>(), blink());
    alone.placeCoffeeMugFromContextMenu();
    EXPECT_EQ(alone.objectsMenu(&parent), nullptr);
    // Still five: neither the stranger nor the hostless view opened a ghost.
    EXPECT_EQ(overlay.fake->opened.size(), 5u);
    // Clears the roster slot so later tests do not find this world's coordinator.
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject, nullptr);
}

}  // namespace
}  // namespace glimmets
