/*
 * Builds the application's menu bar from a Commands table whose callbacks record names into `ran`.
 * The tests check menu titles, item order and shortcuts, and that each item runs its own command.
 * They also check enabled state, which is decided when a menu is about to show: close and minimize
 * follow isAnyChromeVisible, while Check for Updates follows canCheckForUpdates and its title
 * callback. The last test installs the bar into a window's layout.
 */
#include "App/GlimmetMainMenu.h"
#include "ScopedTestApplication.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace glimmets {
namespace {

class MainMenuFixture : public ::testing::Test {
protected:
    // The application exists before any widget is created, since the fixture's window is built as
    // the fixture is constructed.
    testsupport::ScopedTestApplication application;
    std::vector<std::string> ran;
    bool chromeVisible = false;
    bool canCheck = true;
    GlimmetMainMenu::Commands commands;
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();

    void SetUp() override {
        // Each command becomes a closure that appends its label, so a trigger can be matched to
        // exactly one command.
        auto record = [this](std::string name) { return [this, name] { ran.push_back(name); }; };
        commands.showAbout = record("about");
        commands.checkForUpdates = record("updates");
        // Read during validation, so a change to `canCheck` counts only after the menus are
        // validated again.
        commands.canCheckForUpdates = [this] { return canCheck; };
        commands.openSettings = record("settings");
        commands.hideApp = record("hide");
        commands.hideOthers = record("hideOthers");
        commands.showAll = record("showAll");
        commands.quit = record("quit");
        commands.openCollection = record("collection");
        commands.openMarketplace = record("marketplace");
        commands.browseCuriolog = record("curiolog");
        commands.putAwayAll = record("putAway");
        commands.closeChromeWindow = record("close");
        commands.miniaturizeChromeWindow = record("minimize");
        commands.bringAllToFront = record("front");
        commands.isAnyChromeVisible = [this] { return chromeVisible; };
    }

    // Opens every menu of the bar, as the user would, so that items re-validate.
    static void validate(QMenuBar* bar) {
        for (auto* action : bar->actions()) {
            // Emitting aboutToShow is what refreshes an item's enabled state and title; without
            // this every item keeps its initial state.
            if (auto* menu = action->menu()) emit menu->aboutToShow();
        }
    }
};

TEST_F(MainMenuFixture, MenusListTheCommandsInOrderWithTheirShortcutsAndEveryItemRunsItsCommand) {
    auto* bar = GlimmetMainMenu::makeMenuBar(commands, window.get());
    std::vector<std::string> titles;
    for (auto* action : bar->actions()) titles.push_back(action->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"DesktopGlimmets", "Glimmets", "Window"}));

    std::vector<std::string> appItems;
    // Separators are written as "-" so the expected list shows the menu's grouping.
    for (auto* action : bar->actions()[0]->menu()->actions())
        appItems.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_EQ(appItems, (std::vector<std::string>{"About DesktopGlimmets", "Check for Updates…", "-", "Settings…",
                                                  "Authorize this computer…", "-", "Hide DesktopGlimmets", "Hide Others",
                                                  "Show All", "-", "Quit DesktopGlimmets"}));
    EXPECT_EQ(GlimmetMainMenu::findAction(bar, "menu.app.hideOthers")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_H));
    EXPECT_EQ(GlimmetMainMenu::findAction(bar, "menu.app.hide")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    EXPECT_EQ(GlimmetMainMenu::findAction(bar, "menu.app.settings")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));

    // The flag is set before validating, so close and minimize come up enabled for the trigger
    // loop.
    chromeVisible = true;
    validate(bar);
    // Collection, marketplace and settings each have two items, one in their own menu and one in
    // Window, and both items must run the same command.
    const std::map<std::string, std::string> expected = {
        {"menu.app.about", "about"},           {"menu.app.checkForUpdates", "updates"},
        {"menu.app.settings", "settings"},     {"menu.app.hide", "hide"},
        {"menu.app.hideOthers", "hideOthers"}, {"menu.app.showAll", "showAll"},
        {"menu.app.quit", "quit"},             {"menu.glimmets.myCollection", "collection"},
        {"menu.glimmets.marketplace", "marketplace"}, {"menu.glimmets.browseCuriolog", "curiolog"},
        {"menu.glimmets.putAway", "putAway"},  {"menu.window.close", "close"},
        {"menu.window.minimize", "minimize"},  {"menu.window.myCollection", "collection"},
        {"menu.window.marketplace", "marketplace"}, {"menu.window.settings", "settings"},
        {"menu.window.bringAllToFront", "front"},
    };
    for (const auto& [key, command] : expected) {
        auto* action = GlimmetMainMenu::findAction(bar, key);
        ASSERT_NE(action, nullptr) << key;
        EXPECT_TRUE(action->isEnabled()) << key;
        // Cleared before each trigger, so a single label proves the item ran exactly one command.
        ran.clear();
        action->trigger();
        EXPECT_EQ(ran, std::vector<std::string>{command}) << key;
    }
    // No work-device authorization in this build: its item shows, disabled.
    EXPECT_FALSE(GlimmetMainMenu::findAction(bar, "menu.app.authorizeThisMac")->isEnabled());
}

// `chromeVisible` starts false, so after validation close and minimize are disabled while hide
// stays enabled.
TEST_F(MainMenuFixture, CloseAndMinimizeNeedAVisibleWindowAndUpdatesFollowTheController) {
    auto* bar = GlimmetMainMenu::makeMenuBar(commands, window.get());
    validate(bar);
    EXPECT_FALSE(GlimmetMainMenu::findAction(bar, "menu.window.close")->isEnabled());
    EXPECT_FALSE(GlimmetMainMenu::findAction(bar, "menu.window.minimize")->isEnabled());
    EXPECT_TRUE(GlimmetMainMenu::findAction(bar, "menu.app.hide")->isEnabled());

    chromeVisible = true;
    canCheck = false;
    commands.checkForUpdatesTitle = [] { return QStringLiteral("Check for Updates… (not configured)"); };
    // A second bar is built from the changed commands and validated, and the new title and
    // disabled state are checked on it.
    auto* second = GlimmetMainMenu::makeMenuBar(commands, window.get());
    validate(second);
    EXPECT_TRUE(GlimmetMainMenu::findAction(second, "menu.window.close")->isEnabled());
    auto* updates = GlimmetMainMenu::findAction(second, "menu.app.checkForUpdates");
    EXPECT_FALSE(updates->isEnabled());
    EXPECT_EQ(updates->text(), "Check for Updates… (not configured)");
}

TEST_F(MainMenuFixture, AnInstalledMenuBarSitsAboveTheWindowsContent) {
    auto* layout = new QVBoxLayout(window.get());
    auto* content = new QWidget();
    layout->addWidget(content);
    // Installing puts the bar into the layout's menu-bar slot and not among its ordinary widgets.
    auto* bar = GlimmetMainMenu::installMenuBar(commands, window.get());
    EXPECT_EQ(layout->menuBar(), bar);
    window->resize(400, 300);
    window->show();
    // The layout is activated to give the bar and content their geometry before the positions are
    // compared.
    layout->activate();
    EXPECT_LE(bar->geometry().bottom(), content->geometry().top());
    GlimmetMainMenu::findAction(bar, "menu.glimmets.putAway")->trigger();
    EXPECT_EQ(ran, std::vector<std::string>{"putAway"});
}

}  // namespace
}  // namespace glimmets
