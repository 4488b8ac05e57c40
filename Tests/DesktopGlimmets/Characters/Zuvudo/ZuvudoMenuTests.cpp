// Zuvudo's context menu: the guide lesson recorded before it shows, the bone and bobblehead spawns
// (once those creatures can be made), the "Guide" submenu and its commands, the window-peek attach
// submenu and the shared tail.

#include "Characters/Magnet/MagnetHoldCompanion.h"
#include "Characters/Zuvudo/ZuvudoGlimmetGuideIdentity.h"
#include "Characters/Zuvudo/ZuvudoHostCommands.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/World/GlimmetRoster.h"
#include "../../Runtime/Windowing/ContextMenuTestSupport.h"
#include "../../Runtime/World/RecordingCreatureStage.h"
#include "ZuvudoTestSupport.h"

#include <gtest/gtest.h>

namespace glimmets {
namespace {

using namespace zuvudotest;
using testsupport::menuItem;
using testsupport::menuTitles;

// True only when the catalogue has a definition for the id and that definition can be constructed,
// so the menu tests expect the Spawn items only for species that can be made.
bool canBeMade(std::string_view id) {
    const auto definition = GlimmetCatalog::definition(id);
    return definition && definition->isConstructible();
}

// Fixture: ZuvudoHost provides the controller, model, defaults and notifications these tests use,
// and the guide suite is replaced per test through useGuide.
struct ZuvudoMenuTest : ::testing::Test, ZuvudoHost {
    std::unique_ptr<GuideSuite> guide;

    // The shared guide over a suite of the test's own, handed to her at the next sync as in the app.
    void useGuide(std::optional<ZuvudoGuideStep> step = std::nullopt, std::int64_t lessons = 0) {
        // Assigning the new unique_ptr destroys any previous suite before the sync hands the new
        // one to her.
        guide = std::make_unique<GuideSuite>(step, lessons);
        controller->syncViewFromBehavior();
    }

    // Builds a fresh menu on each call, so each build records the guide's lesson again and shows
    // the current toggles; the tests rebuild after every change to read the new state.
    std::unique_ptr<QMenu> menu() { return GlimmetContextMenu::makeDefaultMenu(*controller); }
    // Null when the menu has no "Guide" item or that item has no submenu.
    QMenu* guideMenu(const QMenu& menu) {
        QAction* item = menuItem(menu, "Guide");
        return item ? item->menu() : nullptr;
    }
};

TEST_F(ZuvudoMenuTest, OpeningItIsTheGuidesLessonAndItOffersTheGuideAttachAndTheTail) {
    // Starts at the contextMenu step with the lesson value 1 | 2 = 3.
    useGuide(ZuvudoGuideStep::contextMenu, 1 | 2);
    auto built = menu();
    EXPECT_EQ(guide->store()->step(), ZuvudoGuideStep::bone) << "recorded as the menu was built, before it shows";

    // Expected order: a Spawn item only for each species that can be made, then Guide and Attach,
    // then whatever appendStandardTail puts in a bare menu, which must end in Put Away.
    std::vector<std::string> expected;
    if (canBeMade(ZuvudoGlimmetGuideIdentity::boneSpeciesID)) expected.push_back("Spawn Bone");
    if (canBeMade(ZuvudoGlimmetGuideIdentity::zuvudoBobbleheadSpeciesID)) expected.push_back("Spawn Zuvudo Bobblehead");
    expected.push_back("Guide");
    expected.push_back("Attach");
    QMenu tail;
    GlimmetContextMenu::appendStandardTail(tail, *controller);
    for (const std::string& title : menuTitles(tail)) expected.push_back(title);
    EXPECT_EQ(menuTitles(*built), expected);
    EXPECT_EQ(expected.back(), "Put Away");

    QMenu* guideItems = guideMenu(*built);
    ASSERT_NE(guideItems, nullptr);
    EXPECT_EQ(guideItems->title(), "Guide");
    EXPECT_EQ(menuTitles(*guideItems), (std::vector<std::string>{"Restart Guide", "Tips", "Launch on Start"}));
    // Both toggles start checked with this suite.
    EXPECT_TRUE(menuItem(*guideItems, "Tips")->isChecked());
    EXPECT_TRUE(menuItem(*guideItems, "Launch on Start")->isChecked());
}

TEST_F(ZuvudoMenuTest, TheGuideItemsRestartItSwitchTheTipsAndTheLaunch) {
    // At completed with 255, the first guide item must read "Show Me Around" instead of "Restart
    // Guide".
    useGuide(ZuvudoGuideStep::completed, 255);
    auto built = menu();
    QMenu* guideItems = guideMenu(*built);
    ASSERT_NE(guideItems, nullptr);
    QAction* restart = guideItems->actions().front();
    EXPECT_EQ(restart->text(), "Show Me Around") << "the guide is over";
    // Restarting puts the store back at welcome and turns the model's first-run guide on, so a
    // rebuilt menu reads "Restart Guide" again.
    restart->trigger();
    EXPECT_EQ(guide->store()->step(), ZuvudoGuideStep::welcome);
    EXPECT_TRUE(model->isFirstRunGuideActive());
    EXPECT_EQ(guideMenu(*menu())->actions().front()->text(), "Restart Guide");

    // Triggering an item of the submenu built earlier still changes the stored setting; the check
    // mark is read from a newly built menu.
    menuItem(*guideItems, "Tips")->trigger();
    EXPECT_FALSE(guide->store()->ambientTipsEnabled());
    EXPECT_FALSE(menuItem(*guideMenu(*menu()), "Tips")->isChecked());

    // Counts GlimmetSettings::didChange posts, so each launch toggle, from the menu item or the
    // host command, must announce exactly once.
    int announced = 0;
    const auto token = notifications.addObserver(std::string(GlimmetSettings::didChange),
                                                 [&](std::string_view, const void*) { ++announced; });
    menuItem(*guideItems, "Launch on Start")->trigger();
    EXPECT_EQ(defaults.object("desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled"),
              PreferenceValue(false));
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(menuItem(*guideMenu(*menu()), "Launch on Start")->isChecked());
    // The host command turns it back on and posts the second announcement.
    ZuvudoHostCommands::toggleZuvudoLaunchOnStartFromContextMenu(*controller);
    EXPECT_TRUE(GlimmetSettings(defaults).zuvudoLaunchOnStartEnabled());
    EXPECT_EQ(announced, 2);
    notifications.removeObserver(token);
}

TEST_F(ZuvudoMenuTest, TheAttachSubmenuIsEnabledOnlyWhileSheIsFree) {
    useGuide();
    // Builds a menu and reads whether the first item of the first submenu under Attach is enabled.
    const auto attachEnabled = [this] {
        auto built = menu();
        QMenu* attach = menuItem(*built, "Attach")->menu();
        QMenu* focused = attach->actions().front()->menu();
        return focused->actions().front()->isEnabled();
    };
    // No window to peek over here: never enabled; held or dragged it would not be either.
    EXPECT_FALSE(attachEnabled());
    // Dragging her keeps it disabled as well.
    controller->setUserDragging(true);
    EXPECT_FALSE(attachEnabled());
}

TEST_F(ZuvudoMenuTest, TheSpawnsGoToTheApplicationForAZuvudoOnly) {
    useGuide();
    // The roster is given a RecordingCreatureStage as its creature stage through a weak_ptr; the
    // stage lists each species id it is asked to spawn.
    auto stage = std::make_shared<testsupport::RecordingCreatureStage>();
    GlimmetRoster::shared().setPresentationHost<GlimmetCreatureStage>(std::weak_ptr<GlimmetCreatureStage>(stage));
    ZuvudoHostCommands::spawnZuvudoBoneFromContextMenu(*controller);
    ZuvudoHostCommands::spawnZuvudoBobbleheadFromContextMenu(*controller);
    EXPECT_EQ(stage->asked, (std::vector<std::string>{"zuvudo-bone", "zuvudo-bobblehead"}));

    // A controller for a species other than Zuvudo: the spawn commands ignore it.
    auto other = make(std::string("faller"));
    ZuvudoHostCommands::spawnZuvudoBoneFromContextMenu(*other.controller);
    EXPECT_EQ(stage->asked.size(), 2u) << "not a Zuvudo: nothing";
    // With the test's shared_ptr to the stage reset, the next spawn command must do nothing and
    // not crash.
    stage.reset();
    ZuvudoHostCommands::spawnZuvudoBoneFromContextMenu(*controller);  // no application to ask: nothing
}

TEST_F(ZuvudoMenuTest, TheSpawnItemsAreDisabledWhileSheIsDraggedOrHeld) {
    useGuide();
    // When the bone cannot be made the item must be absent, and the test ends there.
    if (!canBeMade(ZuvudoGlimmetGuideIdentity::boneSpeciesID)) {
        EXPECT_EQ(menuItem(*menu(), "Spawn Bone"), nullptr) << "offered once the bone can be made";
        return;
    }
    EXPECT_TRUE(menuItem(*menu(), "Spawn Bone")->isEnabled());
    // Dragging disables it; the drag is cleared before checking that a magnet hold disables it on
    // its own.
    controller->setUserDragging(true);
    EXPECT_FALSE(menuItem(*menu(), "Spawn Bone")->isEnabled());
    controller->setUserDragging(false);
    MagnetHoldCompanion::of(*controller).setHeldByMagnet(true);
    EXPECT_FALSE(menuItem(*menu(), "Spawn Bone")->isEnabled());
}

}  // namespace
}  // namespace glimmets
