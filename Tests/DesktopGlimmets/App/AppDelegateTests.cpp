/*
 * Drives the application delegate through launch, spawning, putting away, termination, settings
 * and menus. Every shell hook is replaced by a recorder that appends a named entry to one shared
 * call log. Each test builds a delegate from the fixture's dependencies, triggers an action, and
 * compares the log, or the log filtered by prefix, against the expected order. Creature hosts are
 * fakes made through makeHost and kept by species id, so a test can move, ground or put one away
 * between steps. Spawns are committed on a later event-loop turn, which drainMainQueue runs.
 */
#include "AppShellTestSupport.h"

#include "App/GlimmetMainMenu.h"
#include "App/GlimmetStatusItem.h"
#include "Collection/GlimmetDeskSetStore.h"
#include "Features/Settings/GlimmetSettingsWindowController.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Foundation/GlimmetsPersistPrefixes.h"
#include "Foundation/ManagedDeploymentConfiguration.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"
#include "Keyboard/KeyboardInputObserving.h"
#include "Keyboard/KeyboardObservationSeam.h"

#include <QAction>
#include <QElapsedTimer>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace glimmets;
using namespace glimmets::apptest;

namespace {

// Bound to the fixture's log by reference, so every hook's entries land in the single log the test
// compares; the log must outlive the hooks.
struct Recorder {
    CallLog& log;
    void operator()(const std::string& what) const { log.push_back(what); }
};

// Notes the three observation calls, so tests can see when live window observation starts and
// stops.
struct WindowObservation final : GlimmetWindowObservationHooks {
    Recorder note;
    explicit WindowObservation(CallLog& log) : note{log} {}
    void useLiveDesktop() override { note("observation.useLiveDesktop"); }
    void start() override { note("observation.start"); }
    void stop() override { note("observation.stop"); }
};
struct KeyboardStage final : GlimmetKeyboardStageHooks {
    Recorder note;
    explicit KeyboardStage(CallLog& log) : note{log} {}
    void installLifecycleBridge() override { note("keyboard.installBridge"); }
    void uninstallLifecycleBridge() override { note("keyboard.uninstallBridge"); }
    void clearLiveSyncDenyCooldown() override { note("keyboard.clearDenyCooldown"); }
    void putStageAway() override { note("keyboard.putStageAway"); }
    void teardownObservation() override { note("keyboard.teardownObservation"); }
    void teardownStageHarness() override { note("keyboard.teardownHarness"); }
};
// Keeps the tap route handed to startUnlockBanner, so a test can tap the banner later by calling
// it.
struct Achievements final : GlimmetAchievementHooks {
    Recorder note;
    TapRoute route;
    explicit Achievements(CallLog& log) : note{log} {}
    void installSyncHost() override { note("achievements.installSyncHost"); }
    void syncForLifecycle() override { note("achievements.sync"); }
    void startUnlockBanner(TapRoute r) override {
        route = std::move(r);
        note("achievements.startBanner");
    }
    void silenceUnlockBanner() override { note("achievements.silenceBanner"); }
};
struct World final : GlimmetWorldHooks {
    Recorder note;
    explicit World(CallLog& log) : note{log} {}
    void fillHostSlots(AppDelegate&) override { note("world.fillHostSlots"); }
    void dismissAllInteractions() override { note("world.dismissAllInteractions"); }
    void clearAmbientEvents() override { note("world.clearAmbientEvents"); }
};
// Keeps the photo-mode chrome callback so a test can report chrome changes; the pose inspector's
// callback is only noted, not kept.
struct PhotoMode final : GlimmetPhotoModeHooks {
    Recorder note;
    ChromeChanged chrome;
    explicit PhotoMode(CallLog& log) : note{log} {}
    void setPhotoModeChromeCallback(ChromeChanged c) override {
        chrome = std::move(c);
        note("photo.chromeCallback");
    }
    void startPhotoMode() override { note("photo.start"); }
    void setPoseInspectorChromeCallback(ChromeChanged) override { note("poseInspector.chromeCallback"); }
};
struct Account final : GlimmetAccountHooks {
    Recorder note;
    explicit Account(CallLog& log) : note{log} {}
    void restoreInBackground() override { note("account.restore"); }
};
// open stands for whether the control centre exists. openCollection sets it, and a test may clear
// it to watch the delegate open it again.
struct ControlCentre final : GlimmetControlCentreHooks {
    Recorder note;
    bool open = false;
    explicit ControlCentre(CallLog& log) : note{log} {}
    bool exists() const override { return open; }
    void openCollection() override {
        open = true;
        note("controlCentre.open");
    }
    void browseCuriolog() override { note("controlCentre.curiolog"); }
    void refreshCurrentPane() override { note("controlCentre.refresh"); }
    void presentSection(Section s) override {
        note(s == Section::achievements ? "controlCentre.achievements" : "controlCentre.section");
    }
};
struct Guide final : GlimmetGuideHooks {
    Recorder note;
    explicit Guide(CallLog& log) : note{log} {}
    void record(Event event) override {
        note(event == Event::settingsOpened ? "guide.settingsOpened" : "guide.collectionOpened");
    }
};
struct Updates final : GlimmetUpdateHooks {
    Recorder note;
    explicit Updates(CallLog& log) : note{log} {}
    void prepareAtLaunch() override { note("updates.prepare"); }
};
// Keeps the latest pull callback so a test can answer with an origin. A push logs its x coordinate
// cut to an integer, such as "companion.push 640".
struct CompanionPosition final : GlimmetCompanionPositionHooks {
    Recorder note;
    OriginCallback pending;
    explicit CompanionPosition(CallLog& log) : note{log} {}
    void advanceGeneration() override { note("companion.advanceGeneration"); }
    void pullOriginIfAvailable(OriginCallback callback) override {
        pending = std::move(callback);
        note("companion.pull");
    }
    void pushOrigin(DesktopPoint o) override { note("companion.push " + std::to_string(int(o.x))); }
};
// Holds the same defaults suite as the delegate, so installMainMenu can tell from it whether
// preference migration ran before the menu was installed.
struct Wiring final : GlimmetShellWiringHooks {
    Recorder note;
    std::shared_ptr<PreferencesSuite> defaults;
    Wiring(CallLog& log, std::shared_ptr<PreferencesSuite> d) : note{log}, defaults(std::move(d)) {}
    void installMainMenu(AppDelegate&) override {
        // The preferences were migrated before anything else ran.
        note(defaults->contains("desktopglimmets.schema.version") ? "mainMenu.install(migrated)" : "mainMenu.install");
    }
    void registerDeepLinkHandler(AppDelegate&) override { note("deepLinks.register"); }
    void contentPackInstallDidChange(AppDelegate&) override { note("contentPacks.changed"); }
};

// A keyboard observer that keeps its handler after it is stopped, like an event already on its way.
struct KeyboardObserver final : KeyboardInputObserving {
    KeyboardObservationSampleHandler handler;
    bool running = false;
    int stops = 0;
    // Keeps the handler it was given and never clears it on stop, so a test can still call it
    // afterwards and check that the session drops the sample.
    KeyboardObservationStartOutcome start(KeyboardObservationSampleHandler delivering) override {
        handler = std::move(delivering);
        running = true;
        return KeyboardObservationStartOutcome::started;
    }
    void stop() override {
        running = false;
        ++stops;
    }
};

// An unpublished species that is not one of the guide companions.
std::string firstUnpublishedSpecies() {
    // The first catalogue listing that is not available and whose id does not start with zuvudo.
    // Empty when there is none, which callers assert against.
    for (const auto& listing : GlimmetSpeciesCatalog::all()) {
        if (listing.publication != GlimmetPublicationStatus::available && listing.id.rfind("zuvudo", 0) != 0) {
            return listing.id;
        }
    }
    return {};
}

class AppDelegateTest : public testing::Test {
protected:
    // Every hook is rebuilt for each test over a fresh in-memory standard suite. The hooks that
    // tests poke later are also kept in typed members.
    void SetUp() override {
        ensureWidgetApplication();
        defaults = std::make_shared<InMemoryPreferencesSuite>("standard");
        hooks.windowObservation = std::make_shared<WindowObservation>(log);
        hooks.keyboardStage = std::make_shared<KeyboardStage>(log);
        achievements = std::make_shared<Achievements>(log);
        hooks.achievements = achievements;
        hooks.world = std::make_shared<World>(log);
        photoMode = std::make_shared<PhotoMode>(log);
        hooks.photoMode = photoMode;
        hooks.account = std::make_shared<Account>(log);
        controlCentre = std::make_shared<ControlCentre>(log);
        hooks.controlCentre = controlCentre;
        hooks.updates = std::make_shared<Updates>(log);
        companion = std::make_shared<CompanionPosition>(log);
        hooks.companionPosition = companion;
        hooks.wiring = std::make_shared<Wiring>(log, defaults);
    }

    // When not empty, the only species the creature catalogue can make.
    std::set<std::string> buildable;

    // Each call makes a new delegate from the fixture's current state. A test can therefore change
    // hooks, buildable or makeSettings first, and can make several delegates that share one log.
    std::unique_ptr<AppDelegate> makeDelegate(std::vector<std::string> arguments = {"DesktopGlimmets"},
                                              std::map<std::string, std::string, std::less<>> environment = {}) {
        AppDelegate::Dependencies deps;
        deps.defaults = defaults;
        deps.arguments = std::move(arguments);
        deps.environment = std::move(environment);
        deps.hooks = hooks;
        deps.roster = std::make_shared<RecordingRoster>(log);
        // With buildable empty, any id yields a definition carrying only that id; otherwise ids
        // outside the set yield none.
        deps.definition = [this](std::string_view id) -> std::optional<GlimmetDefinition> {
            if (!buildable.empty() && !buildable.contains(std::string(id))) return std::nullopt;
            GlimmetDefinition definition;
            definition.id = std::string(id);
            return definition;
        };
        // Only repair-drone has a debug preview definition.
        deps.debugPreviewDefinition = [](std::string_view id) -> std::optional<GlimmetDefinition> {
            if (id != "repair-drone") return std::nullopt;
            GlimmetDefinition definition;
            definition.id = "repair-drone";
            return definition;
        };
        // Counts every host made and keeps the latest host per species, replacing an earlier one
        // with the same id. Species listed in spawnAirborne start in flight.
        deps.makeHost = [this](const GlimmetDefinition& definition) {
            ++hostsMade;
            auto host = std::make_shared<FakeHost>(definition.id, log);
            host->airborne = spawnAirborne.contains(definition.id);
            hosts[definition.id] = host;
            return host;
        };
        // Each line the delegate writes to standard error is kept, so complaints can be counted
        // and matched by prefix.
        deps.standardError = [this](const std::string& line) { standardError.push_back(line); };
        deps.quitApplication = [this] { log.push_back("quit"); };
        deps.activateApplication = [this] { log.push_back("activate"); };
        deps.makeSettingsWindowController = makeSettings;
        deps.randomIndex = randomIndex;
        deps.stopBackgroundDecoding = [this] { log.push_back("decoding.stop"); };
        return std::make_unique<AppDelegate>(std::move(deps));
    }

    // Processes pending events once, which is where queued spawn commits run.
    static void drainMainQueue() { QCoreApplication::processEvents(); }

    // The calls of the log that start with one of the prefixes, in order.
    std::vector<std::string> calls(std::initializer_list<std::string> prefixes) const {
        std::vector<std::string> picked;
        for (const auto& line : log) {
            for (const auto& prefix : prefixes) {
                // rfind at position 0 tests for a prefix. The first matching prefix ends the inner
                // scan, so each line is picked at most once and log order is kept.
                if (line.rfind(prefix, 0) == 0) {
                    picked.push_back(line);
                    break;
                }
            }
        }
        return picked;
    }

    std::shared_ptr<InMemoryPreferencesSuite> defaults;
    GlimmetShellHooks hooks;
    std::shared_ptr<Achievements> achievements;
    std::shared_ptr<PhotoMode> photoMode;
    std::shared_ptr<ControlCentre> controlCentre;
    std::shared_ptr<CompanionPosition> companion;
    CallLog log;
    std::vector<std::string> standardError;
    std::map<std::string, std::shared_ptr<FakeHost>> hosts;
    std::set<std::string> spawnAirborne;  // hosts made in flight
    int hostsMade = 0;
    // Empty unless a test sets it; the delegate then has no settings maker.
    std::function<std::unique_ptr<GlimmetSettingsWindowController>()> makeSettings;
    // Empty unless a test sets it to control which candidate a random pick takes.
    std::function<std::int64_t(std::int64_t)> randomIndex;
};

TEST_F(AppDelegateTest, LaunchRunsItsStepsInOrderAndCommitsTheCreatureOnALaterTurn) {
    auto delegate = makeDelegate();
    delegate->applicationDidFinishLaunching();
    // The full launch order. The first entry shows the menu saw migrated preferences, and
    // observation is stopped right after the live desktop is chosen.
    EXPECT_EQ(log, (CallLog{"mainMenu.install(migrated)", "updates.prepare", "keyboard.installBridge",
                            "observation.useLiveDesktop", "observation.stop", "achievements.installSyncHost",
                            "achievements.startBanner", "world.fillHostSlots", "photo.chromeCallback", "photo.start",
                            "poseInspector.chromeCallback", "deepLinks.register", "account.restore",
                            "controlCentre.open"}));
    EXPECT_NE(delegate->statusItem(), nullptr);
    EXPECT_EQ(delegate->spawnCommitQueued(), (std::set<std::string>{"zuvudo"})) << "the guide is on by default";
    // Launch only queues the guide; no host exists until the queue is drained.
    EXPECT_EQ(hostsMade, 0);

    drainMainQueue();
    ASSERT_EQ(hosts.count("zuvudo"), 1u);
    // Once the commit runs, the guide applies chrome settings, restores its saved position and
    // shows, in that order.
    EXPECT_EQ(calls({"zuvudo."}), (CallLog{"zuvudo.applyChromeSettings", "zuvudo.restoreSavedPosition", "zuvudo.show"}));
    EXPECT_EQ(delegate->recentStore().catalog().speciesIds(), (std::vector<std::string>{"zuvudo"}));
    EXPECT_TRUE(delegate->spawnCommitQueued().empty());
}

TEST_F(AppDelegateTest, LaunchCreaturePrecedence) {
    struct Case {
        std::vector<std::string> arguments;
        std::map<std::string, std::string, std::less<>> environment;
        bool guide;
        std::string expected;
        bool complains;
    };
    // Precedence seen here: the command-line species, then the spawn environment variable, then
    // the guide when its launch setting is on, else the paratrooper. An unknown command-line id
    // falls back the same way and writes exactly one complaint.
    const std::vector<Case> cases = {
        {{"app", "--glimmet", "hopper"}, {}, true, "hopper", false},
        {{"app"}, {{"GLIMMETS_SPAWN", "balloon"}}, true, "balloon", false},
        {{"app"}, {}, true, "zuvudo", false},
        {{"app"}, {}, false, "paratrooper", false},
        {{"app", "--glimmet", "no-such-thing"}, {}, false, "paratrooper", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // The guide setting goes into the shared defaults before each delegate is made, so each
        // case sees its own value.
        defaults->set("desktopglimmets.settings.pack.zuvudo-glimmet-guide.launchOnStartEnabled", c.guide);
        standardError.clear();
        auto delegate = makeDelegate(c.arguments, c.environment);
        delegate->spawnLaunchGlimmet();
        EXPECT_EQ(delegate->spawnCommitQueued(), (std::set<std::string>{c.expected}));
        ASSERT_EQ(standardError.size(), c.complains ? 1u : 0u);
        if (c.complains) {
            EXPECT_EQ(standardError[0].rfind("DesktopGlimmets: unknown Glimmet 'no-such-thing'. Catalog ids: ", 0), 0u);
        }
    }
}

TEST_F(AppDelegateTest, OneHostPerSpeciesShownAgainAfterPuttingAway) {
    auto delegate = makeDelegate();
    delegate->spawnGrommle("hopper", false);
    // A second spawn of the same species before the queue drains makes no second host.
    delegate->spawnGrommle("hopper", false);
    drainMainQueue();
    EXPECT_EQ(hostsMade, 1);
    auto hopper = hosts.at("hopper");
    EXPECT_EQ(hopper->showCount, 1);

    // Spawning a live species re-shows the same host and records the spawn again.
    delegate->spawnGrommle("balloon", false);
    drainMainQueue();
    // hopper's host is live, so spawning it again shows the same host a second time without making
    // a new one; recents list hopper, then balloon.
    delegate->spawnGrommle("hopper", false);
    EXPECT_EQ(hopper->showCount, 2);
    EXPECT_EQ(delegate->recentStore().catalog().speciesIds(), (std::vector<std::string>{"hopper", "balloon"}));

    // Put away hides hosts but keeps both controllers.
    delegate->putAwayAllFromMenu();
    EXPECT_FALSE(hopper->visible);
    EXPECT_EQ(delegate->controllers().size(), 2u) << "put-away hosts are kept";
    // Spawning the put-away hopper shows it again; hostsMade stays 2, counting only hopper and
    // balloon.
    delegate->spawnGrommle("hopper", false);
    EXPECT_TRUE(hopper->visible);
    EXPECT_EQ(hostsMade, 2);
    EXPECT_EQ(delegate->visibleDesktopSpeciesIds(), (std::vector<std::string>{"hopper"}));
}

TEST_F(AppDelegateTest, BlockedUnknownAndUnbuildableSpeciesMakeNothing) {
    const std::string soon = firstUnpublishedSpecies();
    ASSERT_FALSE(soon.empty());
    auto delegate = makeDelegate();
    // An unpublished species is blocked with one standard-error line and nothing is queued.
    delegate->spawnGrommle(soon, false);
    ASSERT_EQ(standardError.size(), 1u);
    EXPECT_EQ(standardError[0].rfind("DesktopGlimmets: spawn blocked for '" + soon + "' (", 0), 0u);
    EXPECT_TRUE(delegate->spawnCommitQueued().empty());

    // The switch lets it through; a forced spawn too.
    auto shown = makeDelegate({"app"}, {{"GLIMMETS_SHOW_UNPUBLISHED", "1"}});
    // With GLIMMETS_SHOW_UNPUBLISHED set to 1, the same species is queued.
    shown->spawnGrommle(soon, false);
    EXPECT_EQ(shown->spawnCommitQueued().count(soon), 1u);

    // Debug previews skip the gate and never reach the recents.
    delegate->spawnRepairDroneClipPreview();
    drainMainQueue();
    EXPECT_EQ(hosts.count("repair-drone"), 1u);
    EXPECT_TRUE(delegate->recentStore().catalog().speciesIds().empty());
}

TEST_F(AppDelegateTest, PutAwayAllSavesGroundedCreaturesAndTheRosterForgetsThem) {
    auto delegate = makeDelegate();
    for (const char* id : {"hopper", "paratrooper", "balloon"}) delegate->spawnGrommle(id, false);
    drainMainQueue();
    // The balloon is set airborne and the paratrooper moved only after the hosts exist. The log is
    // then cleared, so only put-away's calls remain.
    hosts.at("balloon")->airborne = true;
    hosts.at("paratrooper")->origin = {640, 96};
    log.clear();

    delegate->putAwayAllFromMenu();
    // Keyboard teardown and world cleanup come first, then each host in the order balloon, hopper,
    // paratrooper, not spawn order. The airborne balloon is forgotten and put away without saving.
    // Grounded hosts save first, and the paratrooper also pushes its x of 640 to the companion
    // record.
    EXPECT_EQ(log, (CallLog{"keyboard.clearDenyCooldown", "keyboard.putStageAway", "keyboard.teardownObservation",
                            "keyboard.teardownHarness", "world.dismissAllInteractions", "world.clearAmbientEvents",
                            "roster.forget balloon", "balloon.putAway", "hopper.savePosition", "roster.forget hopper",
                            "hopper.putAway", "paratrooper.savePosition", "companion.push 640",
                            "roster.forget paratrooper", "paratrooper.putAway"}));
    // The airborne balloon saved no origin.
    EXPECT_TRUE(hosts.at("balloon")->savedOrigins.empty());
}

TEST_F(AppDelegateTest, TerminationStopsObserversThenRecordsTheCreaturesStanding) {
    auto delegate = makeDelegate();
    for (const char* id : {"hopper", "balloon", "sleeper"}) delegate->spawnGrommle(id, false);
    drainMainQueue();
    hosts.at("balloon")->airborne = true;
    // sleeper is put away directly, before termination.
    hosts.at("sleeper")->putAway();
    hosts.at("hopper")->origin = {300, 120};
    log.clear();

    delegate->applicationWillTerminate();
    // The second call adds nothing to the log.
    delegate->applicationWillTerminate();  // once only
    // Grounded hopper records its standing position 300,120 in the roster. Airborne balloon is put
    // away without a record, put-away sleeper is forgotten, and decoding stops last.
    EXPECT_EQ(log, (CallLog{"observation.stop", "companion.advanceGeneration", "achievements.sync",
                            "keyboard.uninstallBridge", "achievements.silenceBanner", "keyboard.putStageAway",
                            "keyboard.teardownObservation", "keyboard.teardownHarness",
                            "world.dismissAllInteractions", "world.clearAmbientEvents", "balloon.putAway",
                            "hopper.savePosition", "roster.record hopper 300,120", "hopper.putAway",
                            "roster.forget sleeper", "sleeper.putAway", "decoding.stop"}));

    // Quit from the menu: the stop sequence, decoding stopped, then the end of the event loop.
    auto quitting = makeDelegate();
    log.clear();
    quitting->quitFromMenu();
    ASSERT_GE(log.size(), 2u);
    // A fresh delegate with no hosts; only the last two entries are compared, so decoding stops
    // before the event loop is asked to quit.
    EXPECT_EQ((CallLog{log.end() - 2, log.end()}), (CallLog{"decoding.stop", "quit"}));
}

TEST_F(AppDelegateTest, PutAwayAllAndTerminationTearDownTheSharedKeyboardObservation) {
    struct Route {
        const char* name;
        std::function<void(AppDelegate&)> run;
    };
    const std::vector<Route> routes{
        {"Put Away All", [](AppDelegate& delegate) { delegate.putAwayAllFromMenu(); }},
        {"termination", [](AppDelegate& delegate) { delegate.applicationWillTerminate(); }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        // The default keyboard-stage hooks replace the recorder, so the real teardown of the
        // shared observation session runs.
        hooks.keyboardStage = std::make_shared<GlimmetKeyboardStageHooks>();  // what the application installs
        auto delegate = makeDelegate();
        // The session is process-wide, so each route starts it again with its own observer.
        KeyboardObservationSession& session = KeyboardObservationHost::session();
        auto observer = std::make_shared<KeyboardObserver>();
        int delivered = 0;
        session.onSampleChanged = [&delivered](const KeyboardObservationSample&) { ++delivered; };
        ASSERT_EQ(session.start(observer, KeyboardObservationLifecycleCandidate::exactCG),
                  KeyboardObservationStartOutcome::started);
        ASSERT_EQ(session.phase(), KeyboardObservationPhase::observing);
        // The work generation from before the route, checked afterwards to be void.
        const std::uint64_t generation = session.workGeneration();

        route.run(*delegate);
        EXPECT_EQ(session.phase(), KeyboardObservationPhase::idle);
        EXPECT_FALSE(observer->running);
        EXPECT_EQ(observer->stops, 1);
        EXPECT_FALSE(session.onSampleChanged) << "no subscriber is left";
        EXPECT_FALSE(session.isValid({generation})) << "work of the old run is void";
        KeyboardObservationSample typing = KeyboardObservationSample::cleared;
        typing.pressCount = 1;
        // A key-press sample sent through the stale handler must not reach onSampleChanged.
        observer->handler(typing);
        EXPECT_EQ(delivered, 0);
    }
}

TEST_F(AppDelegateTest, ParatrooperTakesTheCompanionPositionOnlyWhileGrounded) {
    auto delegate = makeDelegate();
    delegate->spawnGrommle("paratrooper", false);
    drainMainQueue();
    // Spawning the paratrooper asks the companion record for an origin, and the callback is kept.
    ASSERT_TRUE(companion->pending);
    auto paratrooper = hosts.at("paratrooper");
    paratrooper->airborne = true;
    // An answer that arrives while the paratrooper is airborne moves and saves nothing.
    companion->pending({500, 200});
    EXPECT_TRUE(paratrooper->savedOrigins.empty());
    paratrooper->airborne = false;
    // The same answer once grounded moves it to 500,200.
    companion->pending({500, 200});
    EXPECT_EQ(paratrooper->origin, (DesktopPoint{500, 200}));
}

// A paratrooper that drops in asks the record once it has landed, not while it falls.
TEST_F(AppDelegateTest, ADroppingInParatrooperPullsOnceItHasLanded) {
    auto delegate = makeDelegate();
    spawnAirborne.insert("paratrooper");
    delegate->spawnGrommle("paratrooper", false);
    drainMainQueue();
    EXPECT_TRUE(calls({"companion.pull"}).empty()) << "not while it falls";
    hosts.at("paratrooper")->airborne = false;
    QElapsedTimer waited;
    waited.start();
    while (calls({"companion.pull"}).empty() && waited.elapsed() < 5000) drainMainQueue();
    EXPECT_EQ(calls({"companion.pull"}).size(), 1u);
}

TEST_F(AppDelegateTest, WindowInteractionsSettingStartsOrStopsObservationAndDetachesPeeks) {
    auto delegate = makeDelegate();
    delegate->applicationDidFinishLaunching();
    drainMainQueue();
    auto zuvudo = hosts.at("zuvudo");
    zuvudo->peeking = true;
    // The window-interactions setting under the platform's key prefix.
    const std::string key = GlimmetsPersistPrefixes::macKey(GlimmetSettings::windowInteractionsEnabledKey);

    log.clear();
    defaults->set(key, true);
    GlimmetNotificationCenter::defaultCenter().post(GlimmetSettings::didChange);
    // Turning window interactions on starts observation and leaves the peeking guide attached.
    EXPECT_EQ(calls({"observation.", "zuvudo.detach"}), (CallLog{"observation.start"}));

    log.clear();
    defaults->set(key, false);
    GlimmetNotificationCenter::defaultCenter().post(GlimmetSettings::didChange);
    // Turning them off stops observation, detaches the peek and resyncs the guide's view.
    EXPECT_EQ(calls({"observation.", "zuvudo."}),
              (CallLog{"observation.stop", "zuvudo.detachWindowPeek", "zuvudo.syncViewFromBehavior"}));
}

TEST_F(AppDelegateTest, BannerTapOpensTheControlCentreAtAchievementsAndChromeActivates) {
    auto delegate = makeDelegate();
    delegate->applicationDidFinishLaunching();
    // With the control centre marked gone, a banner tap opens it and then selects achievements.
    controlCentre->open = false;
    log.clear();
    // A tap with no value, as the banner gives it.
    achievements->route(std::nullopt);
    EXPECT_EQ(log, (CallLog{"controlCentre.open", "controlCentre.achievements"}));

    log.clear();
    photoMode->chrome(false);
    photoMode->chrome(true);
    // The two chrome calls together produce a single activation.
    EXPECT_EQ(log, (CallLog{"activate"}));
    EXPECT_TRUE(delegate->applicationShouldHandleReopen(false));
}

TEST_F(AppDelegateTest, StatusMenuEntriesAndQuit) {
    auto delegate = makeDelegate();
    delegate->configureStatusItem();
    QMenu* menu = delegate->statusItem()->menu();
    std::vector<std::string> titles;
    // Separators are listed as "-" so the menu layout compares as one list.
    for (QAction* action : menu->actions()) titles.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"About DesktopGlimmets", "Check for Updates…", "-",
                                                "Open DesktopGlimmets…", "Browse Curiolog…", "Put Away All", "-",
                                                "Quit DesktopGlimmets"}));
    int withShortcut = 0;
    for (QAction* action : menu->actions()) withShortcut += action->shortcut().isEmpty() ? 0 : 1;
    // Exactly one entry carries a keyboard shortcut.
    EXPECT_EQ(withShortcut, 1);
    // Index 1 is Check for Updates.
    EXPECT_FALSE(menu->actions()[1]->isEnabled()) << "no update controller is configured";

    // Quit runs the stop sequence before the event loop is asked to end.
    menu->actions().back()->trigger();
    EXPECT_TRUE(delegate->hasTerminated());
    // observation.stop comes before quit.
    EXPECT_EQ(calls({"quit", "observation.stop"}), (CallLog{"observation.stop", "quit"}));
    log.clear();
    // Index 3 is Open DesktopGlimmets…, which opens the control centre.
    menu->actions()[3]->trigger();
    EXPECT_EQ(log, (CallLog{"controlCentre.open"}));
    EXPECT_FALSE(GlimmetStatusItem::drawnIcon().isNull());
}

}  // namespace

namespace {

TEST_F(AppDelegateTest, ACreaturePutAwayAnyWayLeavesThePersistedRoster) {
    auto delegate = makeDelegate();
    delegate->spawnGrommle("hopper", false);
    delegate->spawnGrommle("balloon", false);
    drainMainQueue();
    // Put away through the host itself, not through the delegate.
    hosts.at("hopper")->putAway();  // as its own menu does
    log.clear();
    // The roster-change notice makes the delegate forget only the put-away hopper.
    GlimmetNotificationCenter::defaultCenter().post(glimmetDesktopRosterDidChange);
    EXPECT_EQ(calls({"roster."}), (CallLog{"roster.forget hopper"}));

    delegate->applicationWillTerminate();
    log.clear();
    GlimmetNotificationCenter::defaultCenter().post(glimmetDesktopRosterDidChange);
    // After termination, the same notice writes nothing to the roster.
    EXPECT_TRUE(calls({"roster."}).empty()) << "termination writes the roster itself";
}

}  // namespace

namespace {

TEST_F(AppDelegateTest, SettingsAreMadeOnceAndEveryOpeningRecordsTheGuideStep) {
    hooks.guide = std::make_shared<Guide>(log);
    int made = 0;
    // Counts controller creations; the maker builds a real settings window over the test defaults.
    makeSettings = [&] {
        ++made;
        GlimmetSettingsWindowController::Dependencies settings;
        settings.standardSuite = defaults;
        settings.settings = [this] { return GlimmetSettings(*defaults); };
        settings.managedDeployment = [] { return ManagedDeploymentConfiguration{}; };
        return std::make_unique<GlimmetSettingsWindowController>(std::move(settings));
    };
    auto delegate = makeDelegate();
    delegate->installMainMenu();
    log.clear();
    delegate->openSettings();
    delegate->openSettings();
    // Two openings make one controller. Each opening records the guide step and then activates the
    // application.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(calls({"guide.", "activate"}), (CallLog{"guide.settingsOpened", "activate", "guide.settingsOpened", "activate"}));
    auto* settings = delegate->settingsWindowController();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->window()->isVisible());

    // The settings window carries the application's menus, and they reach the delegate.
    auto* bar = qobject_cast<QMenuBar*>(settings->window()->layout()->menuBar());
    ASSERT_NE(bar, nullptr);
    log.clear();
    GlimmetMainMenu::findAction(bar, "menu.glimmets.myCollection")->trigger();
    GlimmetMainMenu::findAction(bar, "menu.window.settings")->trigger();
    // My Collection records the collection step and opens the control centre; Settings records the
    // settings step.
    EXPECT_EQ(calls({"guide.", "controlCentre."}), (CallLog{"guide.collectionOpened", "controlCentre.open", "guide.settingsOpened"}));
    delegate->spawnGrommle("hopper", false);
    drainMainQueue();
    log.clear();
    // Put Away from the settings window's menu reaches the live hopper.
    GlimmetMainMenu::findAction(bar, "menu.glimmets.putAway")->trigger();
    EXPECT_EQ(calls({"hopper.putAway"}), (CallLog{"hopper.putAway"}));
    GlimmetMainMenu::findAction(bar, "menu.app.quit")->trigger();
    EXPECT_TRUE(delegate->hasTerminated());
}

TEST_F(AppDelegateTest, WithoutASettingsMakerOpeningTheSettingsOnlyRecordsTheGuideStep) {
    hooks.guide = std::make_shared<Guide>(log);
    auto delegate = makeDelegate();
    // With makeSettings empty, opening settings records only the guide step: no activation and no
    // controller.
    delegate->openSettings();
    EXPECT_EQ(log, (CallLog{"guide.settingsOpened"}));
    EXPECT_EQ(delegate->settingsWindowController(), nullptr);
}

TEST_F(AppDelegateTest, DeskSetRestoreShowsLiveMembersAndSpawnsTheRest) {
    auto delegate = makeDelegate();
    delegate->spawnGrommle("hopper", false);
    delegate->spawnGrommle("balloon", false);
    drainMainQueue();
    hosts.at("balloon")->putAway();
    const std::string unpublished = firstUnpublishedSpecies();
    // Five members: two live hosts, one of them put away and written with surrounding spaces, one
    // not yet made, one unpublished and one unknown.
    const auto created = delegate->deskSetStore().create("Desk", {"hopper", " balloon ", "paratrooper", unpublished, "nope"});
    ASSERT_TRUE(created);
    log.clear();

    // Three restored (hopper, the padded balloon, paratrooper) and two unavailable.
    EXPECT_EQ(delegate->restoreDeskSet(created.set->id), "Restored 3 Glimmets\n2 unavailable");
    // The put-away balloon is shown again at once, the live hopper is brought forward, the
    // paratrooper is made on a later turn.
    EXPECT_EQ(calls({"balloon.show", "hopper.show"}), (CallLog{"balloon.show", "hopper.show"}));
    EXPECT_EQ(delegate->spawnCommitQueued(), (std::set<std::string>{"paratrooper"}));
    drainMainQueue();
    EXPECT_TRUE(hosts.at("paratrooper")->visible);
    // An unknown set id gives an empty string.
    EXPECT_EQ(delegate->restoreDeskSet("no-such-set"), QString());
}

TEST_F(AppDelegateTest, SurpriseMeRemembersItsPickAndSpawnsIt) {
    std::vector<std::int64_t> counts;
    // Records each candidate count and always picks index 0.
    randomIndex = [&](std::int64_t count) {
        counts.push_back(count);
        return std::int64_t{0};
    };
    auto delegate = makeDelegate();
    const QString first = delegate->surpriseMe();
    ASSERT_EQ(delegate->surpriseRingStore().ring().speciesIds().size(), 1u);
    const std::string picked = delegate->surpriseRingStore().ring().speciesIds().front();
    EXPECT_TRUE(first.startsWith("Showing "));
    EXPECT_EQ(delegate->spawnCommitQueued(), (std::set<std::string>{picked}));

    // The next pick avoids the first: one candidate fewer, a different species in front of the ring.
    delegate->surpriseMe();
    ASSERT_EQ(counts.size(), 2u);
    // The second pick is offered one candidate fewer.
    EXPECT_EQ(counts[1], counts[0] - 1);
    const auto ring = delegate->surpriseRingStore().ring().speciesIds();
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_NE(ring[0], picked);
    // The newest pick goes to the front of the ring, ahead of the first.
    EXPECT_EQ(ring[1], picked);
}

TEST_F(AppDelegateTest, SurpriseMeOffersOnlySpeciesTheCatalogueCanMake) {
    std::vector<std::int64_t> counts;
    randomIndex = [&](std::int64_t count) {
        counts.push_back(count);
        // Always picks the last candidate.
        return count - 1;
    };
    buildable = {"paratrooper"};
    auto delegate = makeDelegate();
    EXPECT_EQ(delegate->surpriseMe(), "Showing Paratrooper");
    EXPECT_EQ(delegate->spawnCommitQueued(), (std::set<std::string>{"paratrooper"}));
    // Either no random call was made or it was offered a single candidate.
    EXPECT_TRUE(counts.empty() || counts[0] == 1) << "one candidate";
    drainMainQueue();
    EXPECT_TRUE(hosts.at("paratrooper")->visible);
}

}  // namespace
