// The shell's control centre over a real delegate with stand-in creature hosts: the callback record,
// the Curiolog hand-off and the settings view lent to the Settings pane.

#include "App/GlimmetControlCentreBridge.h"

#include "AppShellTestSupport.h"
#include "../Runtime/Windowing/WindowingTestSupport.h"
#include "App/AppDelegate.h"
#include "App/GlimmetChromeWindows.h"
#include "Catalog/GlimmetContentPackCatalog.h"
#include "Collection/GlimmetDeskSetStore.h"
#include "Features/Settings/GlimmetSettingsWindowController.h"
#include "Foundation/ManagedDeploymentConfiguration.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"
#include "Catalog/GlimmetPublicationPolicy.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Collection/CuriologDesktopHandoff.h"
#include "Features/Collection/GlimmetCollectionChrome.h"
#include "Features/Collection/GlimmetCollectionDetail.h"
#include "Features/Collection/GlimmetCollectionDetailSheet.h"
#include "Features/Collection/GlimmetCollectionView.h"

#include <gtest/gtest.h>

#include <QMainWindow>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace glimmets {
namespace {

using namespace apptest;
using Callbacks = GlimmetCollectionWindowController::Callbacks;

// Account stub: signIn logs the request and stores the completion instead of calling it, so the
// test chooses when sign-in finishes and with what signedIn and problem values.
struct Account final : GlimmetAccountHooks {
    CallLog& log;
    explicit Account(CallLog& l) : log(l) {}
    bool signedIn = true;
    std::string problem;
    std::function<void()> finishSignIn;  // the outcome arrives when the test says
    bool isSignedIn() const override { return signedIn; }
    void signIn(std::function<void()> finished) override {
        log.push_back("account.signIn");
        finishSignIn = std::move(finished);
    }
    std::string signInProblem() const override { return problem; }
    void signOut() override { log.push_back("account.signOut"); }
};
// Reports a single failed install for c130, which the presentation-context test reads back, and
// logs every retry by id.
struct ContentPacks final : GlimmetContentPackHooks {
    CallLog& log;
    explicit ContentPacks(CallLog& l) : log(l) {}
    std::unordered_map<std::string, GlimmetContentPackInstallProgress> installProgressBySpeciesId() const override {
        return {{"c130", GlimmetContentPackInstallProgress::failed}};
    }
    void retryInstall(const std::string& id) override { log.push_back("contentPacks.retry " + id); }
};
// Any event other than collectionOpened is logged as settingsOpened.
struct Guide final : GlimmetGuideHooks {
    CallLog& log;
    explicit Guide(CallLog& l) : log(l) {}
    void record(Event event) override {
        log.push_back(event == Event::collectionOpened ? "guide.collectionOpened" : "guide.settingsOpened");
    }
};

class ControlCentreBridgeTest : public testing::Test {
protected:
    // Wires a real AppDelegate to the bridge: the hand-off opener records each URL and reports
    // browserWorks, alerts keep only their message, every id gets a definition, and each created
    // host is a fake stored under its id.
    void SetUp() override {
        ensureWidgetApplication();
        GlimmetControlCentreBridge::Environment environment;
        environment.handoff = GlimmetCuriologHandoff({[this](const std::string& url) {
                                                          opened.push_back(url);
                                                          return browserWorks;
                                                      },
                                                      [this](const QString&, const QString& message, const QString&) {
                                                          alerts.push_back(message.toStdString());
                                                      },
                                                      {}});
        // The bridge is made before the delegate so the delegate's hooks can hold it, and attach
        // runs once the delegate exists so the bridge can reach it.
        bridge = std::make_shared<GlimmetControlCentreBridge>(std::move(environment));
        AppDelegate::Dependencies deps;
        deps.defaults = defaults;
        deps.arguments = {"DesktopGlimmets"};
        deps.notifications = &notifications;
        deps.hooks.controlCentre = bridge;
        deps.hooks.account = account;
        deps.hooks.contentPacks = std::make_shared<ContentPacks>(log);
        deps.hooks.guide = std::make_shared<Guide>(log);
        deps.definition = [](std::string_view id) {
            GlimmetDefinition definition;
            definition.id = std::string(id);
            return std::optional(definition);
        };
        deps.makeHost = [this](const GlimmetDefinition& definition) {
            auto host = std::make_shared<FakeHost>(definition.id, log);
            hosts[definition.id] = host;
            return host;
        };
        // Content counts as ready unless a test has put the id in notReady.
        deps.isContentReady = [this](std::string_view id) { return !notReady.contains(std::string(id)); };
        deps.standardError = [](const std::string&) {};
        // Always picks index 0, so the surprise-me result is the same on every run.
        deps.randomIndex = [](std::int64_t) { return std::int64_t{0}; };
        // The settings controller hands its view to the bridge and reopens the control centre
        // through the delegate; both lambdas capture this, so the fixture must outlive the
        // controller.
        deps.makeSettingsWindowController = [this] {
            GlimmetSettingsWindowController::Dependencies settings;
            settings.standardSuite = defaults;
            settings.settings = [this] { return GlimmetSettings(*defaults); };
            settings.managedDeployment = [] { return ManagedDeploymentConfiguration{}; };
            settings.presentInControlCentre = [this](QWidget* view) { return bridge->presentSettings(view); };
            settings.openControlCentre = [this] { delegate->openCollection(); };
            return std::make_unique<GlimmetSettingsWindowController>(std::move(settings));
        };
        delegate = std::make_unique<AppDelegate>(std::move(deps));
        bridge->attach(*delegate);
    }

    // The delegate goes first, dropping its share of the bridge, and then the fixture's own
    // reference is released.
    void TearDown() override {
        delegate.reset();
        bridge.reset();
    }

    void spawn(const std::string& id) {
        delegate->spawnGrommle(id, false);
        // Pumps events so work queued by the spawn has finished before the test looks at the
        // hosts.
        QCoreApplication::processEvents();
    }

    // Shared by the delegate, the settings controller and the desk-set store, so a store made over
    // it later sees everything the callbacks wrote.
    std::shared_ptr<InMemoryPreferencesSuite> defaults = std::make_shared<InMemoryPreferencesSuite>("standard");
    GlimmetNotificationCenter notifications;
    CallLog log;
    std::shared_ptr<Account> account = std::make_shared<Account>(log);
    std::map<std::string, std::shared_ptr<FakeHost>> hosts;
    std::set<std::string> notReady;
    std::vector<std::string> opened;
    std::vector<std::string> alerts;
    bool browserWorks = true;
    std::shared_ptr<GlimmetControlCentreBridge> bridge;
    std::unique_ptr<AppDelegate> delegate;
};

TEST_F(ControlCentreBridgeTest, TwoOpeningsMakeOneChromeWindowWithTheMenus) {
    delegate->openCollection();
    GlimmetCollectionWindowController* first = bridge->controller();
    ASSERT_NE(first, nullptr);
    delegate->openCollection();
    // A second opening reuses the same controller, but the guide records both openings.
    EXPECT_EQ(bridge->controller(), first);
    EXPECT_EQ(std::count(log.begin(), log.end(), "guide.collectionOpened"), 2);
    // The control-centre window must be registered with the shared chrome registry, and its menu
    // bar must carry the marketplace action by object name.
    EXPECT_EQ(GlimmetChromeWindows::shared().window(GlimmetChromeWindows::Role::controlCenter), first->window());
    EXPECT_NE(first->window()->menuBar()->findChild<QAction*>("menu.glimmets.marketplace"), nullptr);
    EXPECT_TRUE(first->window()->isVisible());
}

TEST_F(ControlCentreBridgeTest, EveryCallbackReachesTheShell) {
    spawn("duve");
    hosts.at("duve")->origin = {300, 96};
    const Callbacks callbacks = bridge->makeCallbacks();
    // An unknown id is toggled before the cases run, so the star case also shows that such an id
    // never appears among the favourites.
    delegate->favoriteStore().toggle("no-such-glimmet");

    // The cases run in order and build on each other: paratrooper is summoned after duve, so it
    // leads the recents, and the one desk set made from the desktop is then renamed, refilled,
    // restored and deleted in turn.
    const struct {
        std::string what;
        std::function<void()> act;
        std::function<bool()> holds;
    } cases[] = {
        {"summon", [&] { callbacks.onSpawn("paratrooper"); },
         [&] { return hosts.contains("paratrooper") && hosts.at("paratrooper")->visible; }},
        {"summon an unknown id does nothing", [&] { callbacks.onSpawn("no-such-glimmet"); },
         [&] { return !hosts.contains("no-such-glimmet"); }},
        {"recents as stored, newest first", [] {},
         [&] { return callbacks.recentSpeciesIds() == std::vector<std::string>{"paratrooper", "duve"}; }},
        {"on the desktop", [] {},
         [&] { return callbacks.onDesktopSpeciesIds() == std::vector<std::string>{"paratrooper", "duve"}; }},
        {"star", [&] { callbacks.onToggleFavorite("duve"); },
         [&] { return callbacks.favoriteSpeciesIds() == std::vector<std::string>{"duve"}; }},
        {"new desk set of the desktop", [&] { callbacks.onCreateDeskSet("  Desk  "); },
         [&] {
             // The name "  Desk  " is stored trimmed as "Desk", and the members are the species on
             // the desktop at that moment.
             const auto sets = callbacks.deskSets();
             return sets.size() == 1 && sets[0].name == "Desk" &&
                    sets[0].memberSpeciesIds == std::vector<std::string>{"paratrooper", "duve"};
         }},
        {"a blank name makes no set", [&] { callbacks.onCreateDeskSet("   "); },
         [&] { return callbacks.deskSets().size() == 1; }},
        {"rename", [&] { callbacks.onRenameDeskSet(callbacks.deskSets()[0].id, "Work"); },
         [&] { return callbacks.deskSets()[0].name == "Work"; }},
        {"replace with the desktop",
         [&] {
             // Putting paratrooper away first leaves only duve on the desktop, so the replaced
             // members list only duve.
             hosts.at("paratrooper")->putAway();
             callbacks.onReplaceDeskSetMembers(callbacks.deskSets()[0].id);
         },
         [&] { return callbacks.deskSets()[0].memberSpeciesIds == std::vector<std::string>{"duve"}; }},
        {"restore", [&] { EXPECT_FALSE(callbacks.onRestoreDeskSet(callbacks.deskSets()[0].id).empty()); },
         [&] { return hosts.at("duve")->visible; }},
        {"surprise", [&] { EXPECT_EQ(callbacks.onSurpriseMe().rfind("Showing ", 0), 0u); }, [] { return true; }},
        {"delete", [&] { callbacks.onDeleteDeskSet(callbacks.deskSets()[0].id); },
         [&] { return callbacks.deskSets().empty(); }},
        {"account and content slots",
         [&] {
             callbacks.onSignIn();
             callbacks.onSignOut();
             callbacks.onContentPackRetry("c130");
         },
         [&] {
             return std::count(log.begin(), log.end(), "account.signIn") == 1 &&
                    std::count(log.begin(), log.end(), "account.signOut") == 1 &&
                    std::count(log.begin(), log.end(), "contentPacks.retry c130") == 1;
         }},
    };
    for (const auto& c : cases) {
        c.act();
        // Pumps events after each action so queued work lands before its condition is checked.
        QCoreApplication::processEvents();
        EXPECT_TRUE(c.holds()) << c.what;
    }
    // A fresh store over the same preferences finds no sets, showing the deletion was written to
    // the preferences and not only held in memory; its clock is a stub.
    EXPECT_TRUE(GlimmetDeskSetStore(defaults, [] { return GlimmetDeskSet::Timestamp{}; }).library().sets().empty())
        << "every change reached the preferences";
}

TEST_F(ControlCentreBridgeTest, ReadinessIsTheSpawnGatesSoNoSummonableRowOffersRetry) {
    const GlimmetContentPackListing& listing = GlimmetContentPackCatalog::all().front();
    // The first catalog pack is marked not ready, so the readiness map must contain at least one
    // false entry.
    notReady.insert(listing.speciesId);
    const auto context = GlimmetControlCentreBridge::presentationContext(*delegate);
    EXPECT_TRUE(context.isSignedIn);
    // The context holds one entry per catalog pack, each matching the delegate's own readiness
    // answer, while install progress comes from the content-pack hook.
    EXPECT_EQ(context.contentReadyBySpeciesId.size(), GlimmetContentPackCatalog::all().size());
    for (const auto& [id, ready] : context.contentReadyBySpeciesId) {
        EXPECT_EQ(ready, delegate->isContentReady(id)) << id;
    }
    EXPECT_EQ(context.contentPackProgressBySpeciesId.at("c130"), GlimmetContentPackInstallProgress::failed);

    // On the shelves: a row offers Show exactly where the spawn path would summon.
    delegate->openCollection();
    QCoreApplication::processEvents();
    for (const auto& section : bridge->controller()->collectionShelf().sections()) {
        for (const auto& row : section.items) {
            // Each shelf row's spawnability must equal the delegate's spawn gate, so a row offers
            // Show only where a summon would succeed.
            EXPECT_EQ(row.canSpawn(), delegate->canSpawnCatalogSpecies(row.id, false)) << row.id;
        }
    }
}

// Without an identity service the sign-in ends at once, changing no account state: the banner where
// the user pressed Sign in says why, and a later sign-in that goes through takes the words away.
TEST_F(ControlCentreBridgeTest, ASignInThatDoesNotGoThroughSaysWhyInTheBanner) {
    // Starting signed out makes the banner offer Sign in with no problem text showing.
    account->signedIn = false;
    delegate->openCollection();
    QCoreApplication::processEvents();
    GlimmetCollectionAccountBanner& banner = *bridge->controller()->collectionHost()->accountChromeBanner();
    EXPECT_TRUE(banner.problemLabel()->isHidden());

    banner.signInButton()->click();
    // The click must have reached the account hook and left its completion pending.
    ASSERT_TRUE(account->finishSignIn);
    account->problem = "Sign in is unavailable.";
    // Finishing while still signed out with a problem set keeps the status at "Not signed in" and
    // shows the problem text.
    account->finishSignIn();
    QCoreApplication::processEvents();
    EXPECT_EQ(banner.statusLabel()->text(), "Not signed in");
    EXPECT_FALSE(banner.problemLabel()->isHidden());
    EXPECT_EQ(banner.problemLabel()->text(), "Sign in is unavailable.");

    // The second click stores a new completion; finishing it signed in with no problem changes the
    // status and hides the problem label again.
    banner.signInButton()->click();
    account->signedIn = true;
    account->problem.clear();
    account->finishSignIn();
    QCoreApplication::processEvents();
    EXPECT_EQ(banner.statusLabel()->text(), "Signed in");
    EXPECT_TRUE(banner.problemLabel()->isHidden());
}

TEST_F(ControlCentreBridgeTest, CallbacksHoldTheDelegateWeakly) {
    spawn("duve");
    const Callbacks callbacks = bridge->makeCallbacks();
    // Once the delegate is gone, every query returns an empty value and every action does nothing:
    // no URL is opened and no sign-in is logged.
    delegate.reset();
    EXPECT_TRUE(callbacks.onDesktopSpeciesIds().empty());
    EXPECT_TRUE(callbacks.favoriteSpeciesIds().empty());
    EXPECT_TRUE(callbacks.recentSpeciesIds().empty());
    EXPECT_TRUE(callbacks.deskSets().empty());
    EXPECT_EQ(callbacks.onRestoreDeskSet("any"), "");
    EXPECT_EQ(callbacks.onSurpriseMe(), "");
    const auto context = callbacks.presentationContext();
    EXPECT_FALSE(context.isSignedIn);
    EXPECT_TRUE(context.contentReadyBySpeciesId.empty());
    callbacks.onSpawn("paratrooper");
    callbacks.onToggleFavorite("duve");
    callbacks.onCreateDeskSet("Desk");
    callbacks.onSignIn();
    callbacks.onCuriolog("duve");
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(std::count(log.begin(), log.end(), "account.signIn"), 0);
}

TEST_F(ControlCentreBridgeTest, InfoIsOfferedForShelfSpeciesAndOpensTheControlCentreOnTheirCard) {
    testsupport::HostFixture host;
    // Installs the two collection-detail functions into the host fixture's environment, which the
    // rest of the test calls.
    bridge->connectCollectionDetails(host.environment);
    const auto& canOpen = host.environment.canOpenCollectionDetails;
    ASSERT_TRUE(canOpen && host.environment.openCollectionDetails);
    EXPECT_TRUE(canOpen("paratrooper"));
    // Ids are trimmed before lookup: " paratrooper\n" is accepted, while empty, blank and unknown
    // ids are refused.
    EXPECT_TRUE(canOpen(" paratrooper\n"));
    for (const char* id : {"", "  ", "no-such-species"}) EXPECT_FALSE(canOpen(id)) << id;
    for (const GlimmetSpeciesListing& listing : GlimmetSpeciesCatalog::all()) {
        // A hidden species is refused unless it is the local guide companion.
        if (listing.publication == GlimmetPublicationStatus::hidden &&
            !GlimmetPublicationPolicy::isLocalGuideCompanion(listing.id)) {
            EXPECT_FALSE(canOpen(listing.id)) << listing.id << " stands on no shelf of this launch";
        }
    }
    // Asking whether details can open must not create the control centre.
    EXPECT_FALSE(bridge->controller()) << "asking makes no window";

    host.environment.openCollectionDetails("paratrooper");
    // Opening details goes through the shell's ordinary collection opening, which the guide logs
    // exactly once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "guide.collectionOpened"), 1) << "the shell's own opening";
    ASSERT_NE(bridge->controller(), nullptr);
    GlimmetCollectionWindowController& centre = *bridge->controller();
    EXPECT_TRUE(centre.window()->isVisible());
    EXPECT_EQ(centre.selectedSection(), GlimmetControlCenterSection::collection);
    ASSERT_NE(centre.collectionHost(), nullptr);
    const auto& selection = centre.collectionHost()->detail().selection();
    ASSERT_TRUE(selection);
    EXPECT_EQ(selection->item.id, "paratrooper");
    EXPECT_TRUE(centre.collectionHost()->detailSheet()->isVisible());
    // The opening's later turn keeps My Collection and its card.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(centre.collectionHost()->detail().selection());
    centre.collectionHost()->detail().close();

    // Once the application is gone the menu offers nothing and opens nothing.
    delegate.reset();
    EXPECT_FALSE(canOpen("paratrooper"));
    host.environment.openCollectionDetails("paratrooper");
}

TEST_F(ControlCentreBridgeTest, CuriologHandOffOpensEntryOrBrowsePageElseAlerts) {
    // The browse page every fallback below expects.
    const std::string browse = "https://www.zentrova.com/glimmets/dex/";
    const struct {
        std::optional<std::string> id;
        bool browserWorks;
        std::vector<std::string> opened;
        std::vector<std::string> alerts;
    } cases[] = {
        {std::nullopt, true, {browse}, {}},
        {"", true, {browse}, {}},
        {"  paratrooper\n", true, {browse + "paratrooper/"}, {}},
        {"no-such-glimmet", true, {}, {"That Curiolog link is not valid. Nothing was unlocked."}},
        {"../etc", true, {}, {"That Curiolog link is not valid. Nothing was unlocked."}},
        {std::nullopt, false, {browse}, {"Could not open Curiolog in your browser. Nothing was unlocked on this computer."}},
    };
    // The rows: no id and an empty id open the browse page; a trimmed known id opens its entry
    // with a trailing slash; unknown or path-like ids open nothing and alert; a failed browser
    // still records the attempt and then alerts.
    for (const auto& c : cases) {
        opened.clear();
        alerts.clear();
        browserWorks = c.browserWorks;
        bridge->openCuriologHandoff(c.id);
        EXPECT_EQ(opened, c.opened) << c.id.value_or("(none)");
        EXPECT_EQ(alerts, c.alerts) << c.id.value_or("(none)");
    }
    // A species listed without a published web entry goes to the browse page.
    for (const auto& listing : GlimmetSpeciesCatalog::all()) {
        if (CuriologDesktopHandoff::hasPublishedWebEntry(listing.id)) continue;
        opened.clear();
        browserWorks = true;
        bridge->openCuriologHandoff(listing.id);
        EXPECT_EQ(opened, std::vector<std::string>{browse}) << listing.id;
        break;
    }
    // The menu's command and the sidebar's button ask for the browse page.
    opened.clear();
    // The menu command and the sidebar button each open the browse page, giving two identical URLs
    // in order.
    delegate->browseCuriologFromMenu();
    delegate->openCollection();
    bridge->controller()->browseCuriologButton()->click();
    EXPECT_EQ(opened, (std::vector<std::string>{browse, browse}));
}

TEST_F(ControlCentreBridgeTest, SettingsFillTheSettingsPaneAndEachOwnerKeepsItsWidgets) {
    delegate->openSettings();
    QCoreApplication::processEvents();
    auto* settings = delegate->settingsWindowController();
    ASSERT_NE(settings, nullptr);
    GlimmetCollectionWindowController* centre = bridge->controller();
    // Opening settings opens the control centre first and shows the settings controller's own view
    // as the current pane, so no separate settings window appears.
    ASSERT_NE(centre, nullptr) << "the settings opened the control centre first";
    EXPECT_EQ(centre->selectedSection(), GlimmetControlCenterSection::settings);
    EXPECT_EQ(centre->currentPane(), settings->settingsContentView());
    EXPECT_TRUE(settings->isEmbeddedInControlCentre());
    EXPECT_FALSE(settings->window()->isVisible()) << "no second window";

    // The sidebar's Settings goes through the shell and lands in the same pane.
    centre->select(GlimmetControlCenterSection::collection);
    // The sidebar click goes through the shell and lands on the same view as the first opening.
    centre->sidebarButton(GlimmetControlCenterSection::settings)->click();
    EXPECT_EQ(centre->currentPane(), settings->settingsContentView());

    // The settings controller goes first at quit: it deletes its view, the control centre does not.
    delegate.reset();
    bridge.reset();
}

TEST_F(ControlCentreBridgeTest, BannerRouteAndMarketplaceSection) {
    delegate->openCollection();
    QCoreApplication::processEvents();
    // Hook sections map onto the controller's sections, and the page title follows the selection.
    bridge->presentSection(GlimmetControlCentreHooks::Section::achievements);
    EXPECT_EQ(bridge->controller()->selectedSection(), GlimmetControlCenterSection::achievements);
    EXPECT_EQ(bridge->controller()->pageTitle()->text(), "Achievements");
    bridge->presentSection(GlimmetControlCentreHooks::Section::marketplace);
    EXPECT_EQ(bridge->controller()->selectedSection(), GlimmetControlCenterSection::marketplace);
}

}  // namespace
}  // namespace glimmets
