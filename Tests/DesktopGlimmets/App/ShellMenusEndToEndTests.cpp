// The application's menus over the real delegate, real creature windows, the real settings window and
// a preferences file: every item of the menu bar does what it says. Offscreen in the unit run; under a
// virtual X display (xcb) from Tests/EndToEnd.

#include "../Runtime/Windowing/WindowingLaunchSupport.h"
#include "App/AppDelegate.h"
#include "App/GlimmetApplicationHiding.h"
#include "App/GlimmetChromeWindows.h"
#include "App/GlimmetControlCenterMenuRouter.h"
#include "App/GlimmetMainMenu.h"
#include "App/GlimmetWindowControllerHost.h"
#include "Features/Settings/GlimmetSettingsWindowController.h"
#include "Foundation/ManagedDeploymentConfiguration.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Persistence/GlimmetPersistStore.h"
#include "TemporaryDirectory.h"

#include <QAction>
#include <QCheckBox>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

// This id names the catalogue's single species and is the key of the delegate's controller map, so
// spawnCreature can look up the host by it.
constexpr const char* speciesId = "menu-walker";

// The model is a FallingModel, so a spawned creature drops and comes to rest, which spawnCreature
// waits for.
struct TestCatalogue : OneSpeciesCatalogue {
    TestCatalogue() : OneSpeciesCatalogue(speciesId, "Menu Walker", [] { return std::make_unique<FallingModel>(); }) {}
};

// The control centre as the menus see it: a window marked as the collection window, with its sidebar's
// Marketplace button.
struct ControlCentre final : GlimmetControlCentreHooks {
    // Records openCollection and browseCuriolog in the order they arrive, so the test can see
    // which commands the menus reached.
    std::vector<std::string> calls;
    std::unique_ptr<QWidget> window;
    QPushButton* marketplace = nullptr;
    int marketplaceClicks = 0;

    bool exists() const override { return window != nullptr; }
    // Every call is recorded, but only the first builds and shows the window; later calls keep the
    // existing window and its button.
    void openCollection() override {
        calls.push_back("open");
        if (window) return;
        window = std::make_unique<QWidget>();
        // Marking the widget with the router's property is what lets the menus find this widget as
        // the collection window.
        window->setProperty(GlimmetControlCenterMenuRouter::collectionWindowProperty, true);
        marketplace = new QPushButton("Marketplace", window.get());
        marketplace->setAccessibleName("Marketplace");
        // The Marketplace item is observed only through this counter, which rises when something
        // clicks the sidebar button.
        QObject::connect(marketplace, &QPushButton::clicked, [this] { ++marketplaceClicks; });
        window->show();
    }
    void browseCuriolog() override { calls.push_back("curiolog"); }
};

struct Account final : GlimmetAccountHooks {
    int authorizations = 0;
    void authorizeThisComputer() override { ++authorizations; }
};

struct Updates final : GlimmetUpdateHooks {
    int checks = 0;
    // Always true, so validation keeps Check for Updates enabled and choose can trigger it.
    bool canCheckForUpdates() const override { return true; }
    void checkForUpdates() override { ++checks; }
};

class ShellMenusEndToEnd : public testing::Test {
protected:
    void SetUp() override {
        ensureWidgetApplication();
        // Only the X end-to-end run requires xcb; offscreen unit runs skip this check.
        if (expectX11()) {
            ASSERT_EQ(QGuiApplication::platformName(), "xcb");
        }
        launch = std::make_unique<HostLaunch>(file);
        // The hooks share these objects with the delegate, so the test reads the counters the
        // delegate's commands change.
        hooks.controlCentre = controlCentre;
        hooks.updates = updates;
        hooks.account = account;
        AppDelegate::Dependencies deps;
        deps.defaults = launch->defaults;
        deps.arguments = {"app"};
        deps.notifications = &launch->notifications;
        deps.definition = [this](std::string_view id) { return catalogue.catalog->constructibleDefinition(id); };
        // Every species counts as ready, so a spawn does not wait for content.
        deps.isContentReady = [](std::string_view) { return true; };
        deps.makeHost = GlimmetWindowControllerHost::maker(launch->environment);
        deps.roster = std::make_shared<GlimmetPersistRosterRecorder>(*launch->defaults);
        deps.hooks = hooks;
        deps.standardError = [](const std::string&) {};
        // Quit and About only bump counters, so choosing them leaves the test process running.
        deps.quitApplication = [this] { ++quits; };
        deps.showAbout = [this] { ++abouts; };
        // The delegate builds the settings window on demand through this factory, and each build
        // reads settings from the launch's own preferences.
        deps.makeSettingsWindowController = [this] {
            GlimmetSettingsWindowController::Dependencies settings;
            settings.standardSuite = launch->defaults;
            settings.settings = [this] { return GlimmetSettings(*launch->defaults); };
            settings.managedDeployment = [] { return ManagedDeploymentConfiguration{}; };
            return std::make_unique<GlimmetSettingsWindowController>(std::move(settings));
        };
        delegate = std::make_unique<AppDelegate>(std::move(deps));
        // The menus are installed once here; menuBar later finds them in the settings window's
        // layout.
        delegate->installMainMenu();
    }

    void TearDown() override {
        // The delegate goes first. The control-centre window belongs to the hook object rather
        // than to the delegate, so it is dropped separately.
        delegate.reset();
        controlCentre->window.reset();
    }

    // The creature of the test species, spawned through the delegate and standing on the floor.
    GlimmetWindowController& spawnCreature() {
        delegate->spawnGrommle(speciesId, false);
        // One pass of events lets the spawn take effect before the host is looked up by species
        // id.
        QCoreApplication::processEvents();
        auto& creature = static_cast<GlimmetWindowControllerHost&>(*delegate->controllers().at(speciesId)).controller();
        // Waits until the falling model has landed, so the test starts with the creature at rest.
        launch->runUntil([&] { return !creature.behavior().isAirborne(); });
        return creature;
    }

    // Validates the item's menu as showing it would, then chooses the item when it is enabled.
    bool choose(const std::string& key) {
        QAction* action = GlimmetMainMenu::findAction(menuBar(), key);
        if (!action) {
            ADD_FAILURE() << "no item " << key;
            return false;
        }
        // Emitting aboutToShow runs the menu's validation, which sets each item's enabled state as
        // opening the menu would.
        if (auto* menu = qobject_cast<QMenu*>(action->parent())) emit menu->aboutToShow();
        // A disabled item returns false without being triggered, which the last steps rely on to
        // show that Close and Minimize are off.
        if (!action->isEnabled()) return false;
        action->trigger();
        return true;
    }

    QMenuBar* menuBar() {
        auto* settings = delegate->settingsWindowController();
        // Null until openSettings has built the settings window, which is why each test opens it
        // before choosing items.
        return settings ? qobject_cast<QMenuBar*>(settings->window()->layout()->menuBar()) : nullptr;
    }
    QWidget* settingsWindow() { return delegate->settingsWindowController()->window(); }

    TemporaryDirectory folder;
    std::filesystem::path file = folder / "standard.json";
    TestCatalogue catalogue;
    std::unique_ptr<HostLaunch> launch;
    GlimmetShellHooks hooks;
    std::shared_ptr<ControlCentre> controlCentre = std::make_shared<ControlCentre>();
    std::shared_ptr<Updates> updates = std::make_shared<Updates>();
    std::shared_ptr<Account> account = std::make_shared<Account>();
    std::unique_ptr<AppDelegate> delegate;
    int quits = 0;
    int abouts = 0;
};

TEST_F(ShellMenusEndToEnd, EveryMenuItemReachesItsCommand) {
    GlimmetWindowController& creature = spawnCreature();
    ASSERT_TRUE(creature.panel().isPanelVisible());
    delegate->openSettings();
    ASSERT_NE(menuBar(), nullptr) << "the settings window carries the application's menus";
    ASSERT_TRUE(launch->runUntil([&] { return settingsWindow()->isVisible(); }));

    // Application menu.
    EXPECT_TRUE(choose("menu.app.about"));
    EXPECT_EQ(abouts, 1);
    EXPECT_TRUE(choose("menu.app.checkForUpdates"));
    EXPECT_EQ(updates->checks, 1);
    EXPECT_TRUE(choose("menu.app.authorizeThisMac"));
    EXPECT_EQ(account->authorizations, 1);
    // Hidden first, so that choosing Settings is seen to show the window again.
    settingsWindow()->hide();
    EXPECT_TRUE(choose("menu.app.settings"));
    EXPECT_TRUE(settingsWindow()->isVisible());

    EXPECT_TRUE(choose("menu.app.hide"));
    EXPECT_TRUE(launch->runUntil([&] { return !settingsWindow()->isVisible() && !creature.panel().isPanelVisible(); }));
    EXPECT_TRUE(delegate->controllers().at(speciesId)->isVisible()) << "a hidden application's creature still stands";
    EXPECT_TRUE(choose("menu.app.hideOthers"));
    EXPECT_TRUE(choose("menu.app.showAll"));
    EXPECT_TRUE(launch->runUntil([&] { return settingsWindow()->isVisible() && creature.panel().isPanelVisible(); }));

    // Glimmets menu.
    EXPECT_TRUE(choose("menu.glimmets.myCollection"));
    // The only call so far is the open, so My Collection reached the control centre exactly once.
    EXPECT_EQ(controlCentre->calls, (std::vector<std::string>{"open"}));
    EXPECT_TRUE(choose("menu.glimmets.marketplace"));
    EXPECT_TRUE(launch->runUntil([&] { return controlCentre->marketplaceClicks == 1; }))
        << "the Marketplace section is chosen one turn after the control centre opened";
    EXPECT_TRUE(choose("menu.glimmets.browseCuriolog"));
    EXPECT_EQ(controlCentre->calls.back(), "curiolog");
    EXPECT_TRUE(choose("menu.glimmets.putAway"));
    EXPECT_FALSE(creature.panel().isPanelVisible());
    // Putting away also leaves no instance in the stored roster.
    EXPECT_TRUE(GlimmetPersistStore(*launch->defaults).load().instances.empty());

    // Window menu: Close and Minimize act on the active window.
    EXPECT_TRUE(choose("menu.window.settings"));
    // Close and Minimize act on the active window, so the settings window is activated and the
    // test waits until Qt reports it active.
    settingsWindow()->activateWindow();
    ASSERT_TRUE(launch->runUntil([&] { return QApplication::activeWindow() == settingsWindow(); }));
    EXPECT_TRUE(choose("menu.window.minimize"));
    EXPECT_TRUE(launch->runUntil([&] { return settingsWindow()->isMinimized(); }));
    settingsWindow()->showNormal();
    settingsWindow()->activateWindow();
    ASSERT_TRUE(launch->runUntil([&] { return QApplication::activeWindow() == settingsWindow(); }));
    EXPECT_TRUE(choose("menu.window.close"));
    EXPECT_FALSE(settingsWindow()->isVisible());
    EXPECT_TRUE(choose("menu.window.myCollection"));
    EXPECT_TRUE(choose("menu.window.marketplace"));
    EXPECT_TRUE(choose("menu.window.bringAllToFront"));

    // With no window of its own on screen, Close and Minimize are off.
    controlCentre->window->hide();
    EXPECT_FALSE(choose("menu.window.close"));
    EXPECT_FALSE(choose("menu.window.minimize"));

    EXPECT_TRUE(choose("menu.app.quit"));
    // Quit both marks the delegate as terminated and calls the injected quit once.
    EXPECT_TRUE(delegate->hasTerminated());
    EXPECT_EQ(quits, 1);
}

TEST_F(ShellMenusEndToEnd, SettingsChangedInTheirWindowAreThereAtTheNextLaunch) {
    delegate->openSettings();
    auto* settings = delegate->settingsWindowController();
    ASSERT_NE(settings, nullptr);
    const bool soundBefore = GlimmetSettings(*launch->defaults).soundEnabled();
    // A click on the sound button flips the stored value at once, so it can be checked before any
    // flush.
    settings->soundButton->click();
    EXPECT_EQ(GlimmetSettings(*launch->defaults).soundEnabled(), !soundBefore);
    delegate->applicationWillTerminate();
    // As the application does once its event loop has ended.
    JsonFilePreferencesSuite::flushAll();
    // The delegate and launch are released, ending this run before the file is opened again.
    delegate.reset();
    launch.reset();

    // A new run reads the same file.
    auto again = JsonFilePreferencesSuite::open("standard", file);
    // A fresh suite over the same file sees the flipped value, so the change reached the disk.
    EXPECT_EQ(GlimmetSettings(*again).soundEnabled(), !soundBefore);
}

}  // namespace
