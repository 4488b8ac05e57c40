/*
 * Runs the desktop application's shell. withDefaults fills in every dependency left empty, the
 * constructor builds the preference-backed stores and menu commands, becomeApplicationDelegate
 * connects the Qt application signals, and applicationDidFinishLaunching wires the hooks once and
 * spawns the launch creature. Creature hosts live in controllers_, keyed by species id:
 * spawnGrommle queues a commit for a later event-loop turn, while spawnAtOnce and
 * makeTemporaryForm create the host in the same turn. Putting everything away and terminating both
 * pass through convergeTransientRuntimeTeardown, which saves positions and updates the roster
 * before hiding hosts. Callbacks capture a QPointer and do nothing once the delegate is gone.
 */
#include "AppDelegate.h"

#include "GlimmetAboutBox.h"
#include "GlimmetApplicationHiding.h"
#include "GlimmetChromeWindows.h"
#include "GlimmetControlCenterMenuRouter.h"
#include "GlimmetCreaturePresentationHost.h"
#include "GlimmetDeskSetActions.h"
#include "GlimmetDeveloperToggles.h"
#include "GlimmetStatusItem.h"
#include "Features/ContentPacks/GlimmetContentPackContentAvailability.h"
#include "Features/Settings/GlimmetSettingsWindowController.h"

#include "Catalog/GlimmetProcessLaunchArguments.h"
#include "Catalog/GlimmetPublicationPolicy.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Catalog/RepairDroneClipPreviewIdentity.h"
#include "Characters/Zuvudo/ZuvudoGlimmetGuideIdentity.h"
#include "Collection/GlimmetDeskSetRestorePlan.h"
#include "Collection/GlimmetDeskSetStore.h"
#include "Foundation/DesktopGlimmetsPersistSchema.h"
#include "Foundation/Log.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Catalog/GlimmetCatalog.h"
#include "Runtime/GlimmetRuntimeDiagnostics.h"
#include "Runtime/GlimmetRuntimeLifecycleBaseline.h"
#include "Runtime/GlimmetRuntimeMetrics.h"
#include "Runtime/GlimmetRuntimeResourceLedger.h"
#include "Runtime/Windowing/GlimmetScreenParametersNotice.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Shell/GlimmetSpawnGate.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace glimmets {

namespace {

constexpr std::string_view component = "DesktopGlimmets";
// The one species whose resting place is exchanged with the companion-position hook, both at
// commit and at teardown.
constexpr std::string_view paratrooperId = "paratrooper";

// Appends the newline and flushes, so the line appears at once even when standard error is
// buffered.
void writeStandardError(const std::string& line) {
    std::fputs((line + "\n").c_str(), stderr);
    std::fflush(stderr);
}

// The current wall-clock time, truncated to the desk-set timestamp's duration.
GlimmetDeskSet::Timestamp deskSetNow() {
    return std::chrono::time_point_cast<GlimmetDeskSet::Timestamp::duration>(std::chrono::system_clock::now());
}

// Fills only the dependencies left empty. canMakeCreature is resolved before definition is
// defaulted: a caller-supplied definition makes it ask that function, otherwise it requires a
// catalogue entry that is constructible.
AppDelegate::Dependencies withDefaults(AppDelegate::Dependencies deps) {
    if (!deps.defaults) deps.defaults = std::make_shared<InMemoryPreferencesSuite>("standard");
    if (!deps.notifications) deps.notifications = &GlimmetNotificationCenter::defaultCenter();
    if (!deps.canMakeCreature) {
        deps.canMakeCreature = deps.definition ? [definition = deps.definition](std::string_view id) {
            return definition(id).has_value();
        } : std::function<bool(std::string_view)>([](std::string_view id) {
            const std::optional<GlimmetDefinition> listed = GlimmetCatalog::definition(id);
            return listed && listed->isConstructible();
        });
    }
    if (!deps.definition) deps.definition = [](std::string_view id) { return GlimmetCatalog::constructibleDefinition(id); };
    if (!deps.debugPreviewDefinition) {
        deps.debugPreviewDefinition = [](std::string_view id) { return GlimmetCatalog::debugPreviewDefinition(id); };
    }
    // The cache-only switch is read once here and captured, so changing the environment later has
    // no effect on this closure.
    if (!deps.isContentReady) {
        const bool forceCacheOnly = isEnvironmentSwitchOn(environmentFromMap(deps.environment),
                                                          "GLIMMETS_FORCE_CONTENT_PACK_CACHE");
        deps.isContentReady = [forceCacheOnly](std::string_view id) {
            return GlimmetContentPackContentAvailability::isSpawnContentReady(
                id, *GlimmetContentPackCacheStore::shared(), forceCacheOnly);
        };
    }
    if (!deps.standardError) deps.standardError = writeStandardError;
    if (!deps.quitApplication) deps.quitApplication = [] { QCoreApplication::quit(); };
    if (!deps.showAbout) deps.showAbout = [] { GlimmetAboutBox::show(); };
    if (!deps.activateApplication) deps.activateApplication = GlimmetChromeWindows::bringAllToFront;
    if (!deps.randomIndex) deps.randomIndex = GlimmetDeskSetActions::uniformRandomIndex;
    return deps;
}

}  // namespace

// The stores read deps_.defaults, so deps_ must be declared before them in the class; members are
// initialised in declaration order, not in the order of this list.
AppDelegate::AppDelegate(Dependencies dependencies, QObject* parent)
    : QObject(parent),
      deps_(withDefaults(std::move(dependencies))),
      favoriteStore_(deps_.defaults),
      recentStore_(deps_.defaults),
      deskSetStore_(std::make_unique<GlimmetDeskSetStore>(deps_.defaults, deskSetNow)),
      surpriseRingStore_(deps_.defaults),
      mainMenuCommands_(makeMainMenuCommands()) {
    // A roster notice that arrives after the delegate is destroyed finds the pointer null and is
    // dropped.
    QPointer<AppDelegate> weak(this);
    rosterObserver_ = deps_.notifications->addObserver(
        std::string(glimmetDesktopRosterDidChange), [weak](std::string_view, const void*) {
            if (weak) weak->desktopRosterDidChange();
        });
}

// Removes every observer this delegate added, the launch ones and the roster one, so the centre
// keeps no callback into a dead object.
AppDelegate::~AppDelegate() {
    auto& center = *deps_.notifications;
    for (std::uint64_t token : launchObservers_) center.removeObserver(token);
    center.removeObserver(rosterObserver_);
}

void AppDelegate::becomeApplicationDelegate() {
    // Without a GUI application instance, no signals are connected.
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app) return;
    connect(app, &QCoreApplication::aboutToQuit, this, &AppDelegate::applicationWillTerminate);
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Only the active and inactive states are acted on; hidden and suspended are ignored.
        if (state == Qt::ApplicationActive) applicationDidBecomeActive();
        else if (state == Qt::ApplicationInactive) applicationDidResignActive();
    });
    // Screens added or removed, and a screen's resolution or work area changed.
    connect(&GlimmetScreenParametersNotice::shared(), &GlimmetScreenParametersNotice::screenParametersDidChange, this,
            &AppDelegate::screenParametersDidChangeForDockProbe);
}

// MARK: Launch

void AppDelegate::applicationDidFinishLaunching() {
    // Runs once; any repeat call returns here.
    if (launched_) return;
    launched_ = true;
    GlimmetShellHooks& hooks = deps_.hooks;

    // The persisted schema is applied before diagnostics start and before the settings migrations
    // read the defaults.
    DesktopGlimmetsPersistSchema::apply(*deps_.defaults);
    GlimmetRuntimeDiagnostics::bootstrap(*deps_.defaults, deps_.environment);
    installMainMenu();
    hooks.updates->prepareAtLaunch();
    setActivationPolicyRegular();
    configureStatusItem();
    hooks.keyboardStage->installLifecycleBridge();

    hooks.windowObservation->useLiveDesktop();
    // The settings are first used here, after the keys were migrated.
    GlimmetSettings(*deps_.defaults).runOneTimeMigrations();
    // Window observation follows the stored setting at launch, and the observer added below keeps
    // it in step afterwards.
    if (windowInteractionsEnabled()) hooks.windowObservation->start();
    else hooks.windowObservation->stop();
    QPointer<AppDelegate> weak(this);
    auto& center = *deps_.notifications;
    launchObservers_.push_back(
        center.addObserver(std::string(GlimmetSettings::didChange), [weak](std::string_view, const void*) {
            if (weak) weak->windowInteractionsSettingDidChange();
        }));

    hooks.achievements->installSyncHost();
    hooks.achievements->startUnlockBanner([weak](const std::optional<std::string>&) {
        if (weak) weak->routeToAchievements();
    });
    // Hands the delegate to the world hook, which fills its host slots.
    hooks.world->fillHostSlots(*this);

    auto chrome = [weak](bool shown) {
        if (weak) weak->chromeDidChange(shown);
    };
    // One chrome callback serves both photo mode and the pose inspector, so showing either
    // activates the application.
    hooks.photoMode->setPhotoModeChromeCallback(chrome);
    hooks.photoMode->startPhotoMode();
    hooks.photoMode->setPoseInspectorChromeCallback(chrome);

    launchObservers_.push_back(
        center.addObserver("DesktopGlimmets.contentPackInstallDidChange", [weak](std::string_view, const void*) {
            // The hook receives the delegate itself once the weak pointer has been checked.
            if (weak) weak->deps_.hooks.wiring->contentPackInstallDidChange(*weak);
        }));
    launchObservers_.push_back(center.addObserver("DesktopGlimmets.accountDidChange", [weak](std::string_view, const void*) {
        if (weak) weak->deps_.hooks.wiring->accountDidChange(*weak);
    }));
    // Screen changes arrive through becomeApplicationDelegate().

    hooks.wiring->registerDeepLinkHandler(*this);
    hooks.account->restoreInBackground();
    // When the gate and the definition succeed, the spawn only queues its commit, so the
    // collection opens in this turn before the launch creature is made.
    spawnLaunchGlimmet();
    openCollection();
}

// Copies the menu commands, so the status menu and the main menu reach the delegate through the
// same weak-guarded closures.
void AppDelegate::configureStatusItem() {
    // The status menu sends the same commands as the application's menus.
    const GlimmetMainMenu::Commands& commands = mainMenuCommands_;
    GlimmetStatusItem::Actions actions;
    actions.about = commands.showAbout;
    actions.checkForUpdates = commands.checkForUpdates;
    actions.canCheckForUpdates = commands.canCheckForUpdates;
    actions.openControlCentre = commands.openCollection;
    actions.browseCuriolog = commands.browseCuriolog;
    actions.putAwayAll = commands.putAwayAll;
    actions.quit = commands.quit;
    statusItem_ = std::make_unique<GlimmetStatusItem>(std::move(actions));
}

// Becoming active and resigning both ask for a sync pass; whether one runs is decided behind the
// hook.
void AppDelegate::applicationDidBecomeActive() { deps_.hooks.achievements->syncForLifecycle(); }

void AppDelegate::applicationDidResignActive() { deps_.hooks.achievements->syncForLifecycle(); }

// Always reports that the reopen was handled, after opening the collection, whatever windows are
// visible.
bool AppDelegate::applicationShouldHandleReopen(bool /*hasVisibleWindows*/) {
    openCollection();
    return true;
}

void AppDelegate::screenParametersDidChangeForDockProbe() { deps_.hooks.windowObservation->sampleDockForScreenChange(); }

bool AppDelegate::windowInteractionsEnabled() const {
    return GlimmetSettings(*deps_.defaults).windowInteractionsEnabled();
}

// Enabling only restarts observation. Disabling also detaches every attached window peek and
// resyncs that creature's view, so no creature stays attached to a window that is no longer
// observed.
void AppDelegate::windowInteractionsSettingDidChange() {
    if (windowInteractionsEnabled()) {
        deps_.hooks.windowObservation->start();
        return;
    }
    deps_.hooks.windowObservation->stop();
    for (const auto& [id, host] : controllers_) {
        if (!host->isWindowPeekAttached()) continue;
        host->detachWindowPeek();
        host->syncViewFromBehavior();
    }
}

// Only turns off quitting when the last window closes, so closing the control centre or settings
// leaves the creatures running.
void AppDelegate::setActivationPolicyRegular() {
    // A regular application: its own windows (control centre, settings) show in the task switcher;
    // the creature panels never do.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void AppDelegate::chromeDidChange(bool shown) {
    setActivationPolicyRegular();
    // The application is brought forward only when chrome is shown, not when it is hidden.
    if (shown) deps_.activateApplication();
}

void AppDelegate::routeToAchievements() {
    auto& centre = *deps_.hooks.controlCentre;
    // exists() is checked again because opening the collection may still leave no control centre;
    // in that case no section is presented.
    if (!centre.exists()) openCollection();
    if (centre.exists()) centre.presentSection(GlimmetControlCentreHooks::Section::achievements);
}

// MARK: Spawning

void AppDelegate::spawnLaunchGlimmet() {
    // The guide species is preferred when its launch setting is on, otherwise the default species.
    // launchChoice may still pick another one from the arguments or the environment.
    const bool guide = GlimmetSettings(*deps_.defaults).zuvudoLaunchOnStartEnabled();
    const std::string_view preferred =
        guide ? ZuvudoGlimmetGuideIdentity::zuvudoSpeciesID : GlimmetProcessLaunchArguments::defaultSpeciesId;
    const GlimmetLaunchChoice choice = GlimmetProcessLaunchArguments::launchChoice(
        deps_.arguments, environmentFromMap(deps_.environment), GlimmetSpeciesCatalog::all(), preferred);
    // The system log is standard error here: one line serves both.
    if (choice.standardErrorLine) deps_.standardError(*choice.standardErrorLine);
    // Not forced, so the launch creature must pass the spawn gate like any other.
    spawnGrommle(choice.speciesId, /*developerForce=*/false);
}

// Builds a gate context from the publication policy, the bundle kind and content readiness, then
// asks the gate about this id in the full catalogue.
bool AppDelegate::canSpawnCatalogSpecies(std::string_view id, bool developerForce) const {
    GlimmetSpawnGate::Context context;
    context.developerForce = developerForce;
    context.showUnpublished = GlimmetPublicationPolicy::showUnpublished(environmentFromMap(deps_.environment));
    context.isPackagedAppBundle = deps_.isPackagedAppBundle;
    context.isContentReady = deps_.isContentReady;
    return GlimmetSpawnGate::canSpawnCatalogSpecies(id, GlimmetSpeciesCatalog::all(), context);
}

// Returns false only when the gate or the definition refuses. It returns true when an existing
// creature is shown again, when a commit is already queued, or when one is queued now. A queued
// commit can still fail to make a host after true was returned.
bool AppDelegate::spawnGrommle(const std::string& id, bool developerForce) {
    if (!passesSpawnGate(id, developerForce)) return false;
    std::optional<GlimmetDefinition> definition = deps_.definition(id);
    if (!definition) return false;
    if (auto found = controllers_.find(id); found != controllers_.end()) {
        found->second->show();
        noteDeliberateSpawn(id);
        return true;
    }
    // A duplicate id is already queued: two calls in one turn queue a single commit, and the
    // second still reports success.
    if (!spawnCommitQueued_.insert(id).second) return true;
    // The queued functor runs on a later event-loop pass, and Qt drops it if this context object
    // is destroyed first. The marker is erased before committing, so a later spawn can queue
    // again.
    QMetaObject::invokeMethod(
        this,
        [this, id, definition = std::move(*definition)] {
            spawnCommitQueued_.erase(id);
            commitSpawn(id, definition);
        },
        Qt::QueuedConnection);
    return true;
}

void AppDelegate::commitSpawn(const std::string& id, const GlimmetDefinition& definition) {
    // Checked again because spawnAtOnce or makeTemporaryForm may have made this creature between
    // queueing and running.
    if (auto found = controllers_.find(id); found != controllers_.end()) {
        found->second->show();
        noteDeliberateSpawn(id);
        return;
    }
    // With no host factory, or a factory that returns null, the failure is logged and nothing is
    // stored, so a later spawn tries again.
    std::shared_ptr<GlimmetCreatureHost> host = deps_.makeHost ? deps_.makeHost(definition) : nullptr;
    if (!host) {
        logLine(component, "the creature '" + id + "' could not be made; nothing was spawned");
        return;
    }
    // Chrome settings and the saved position are applied before the host is stored and shown. The
    // paratrooper's companion pull runs after storing, so the pull finds a registered host.
    host->applyChromeSettings();
    host->restoreSavedPosition();
    controllers_[id] = host;
    if (id == paratrooperId) pullCompanionPosition(host);
    host->show();
    noteDeliberateSpawn(id);
}

// While the paratrooper is airborne, this retries every companionPullRetryMilliseconds and spends
// one try each time; at zero tries left it gives up silently. The weak pointer lets a removed host
// end the retries.
void AppDelegate::pullCompanionPosition(const std::shared_ptr<GlimmetCreatureHost>& host, int triesLeft) {
    std::weak_ptr<GlimmetCreatureHost> weak = host;
    // A paratrooper still dropping in asks once it has come to rest: the record may answer at once, and
    // a place that arrives while it flies is dropped.
    if (host->isAirborne()) {
        if (triesLeft <= 0) return;
        QTimer::singleShot(companionPullRetryMilliseconds, this, [this, weak, triesLeft] {
            if (auto live = weak.lock()) pullCompanionPosition(live, triesLeft - 1);
        });
        return;
    }
    // The origin may arrive later. It is dropped if the host is gone or has become airborne again,
    // and placeIfOnscreen applies it.
    deps_.hooks.companionPosition->pullOriginIfAvailable([weak](DesktopPoint origin) {
        auto live = weak.lock();
        if (!live || live->isAirborne()) return;
        live->placeIfOnscreen(origin);
    });
}

void AppDelegate::noteDeliberateSpawn(const std::string& id) {
    // Debug preview species never enter the recent list.
    if (deps_.debugPreviewDefinition(id)) return;
    recentStore_.note(id);
    deps_.hooks.controlCentre->refreshCurrentPane();
}

void AppDelegate::spawnRepairDroneClipPreview() {
    spawnGrommle(std::string(RepairDroneClipPreviewIdentity::speciesId), /*developerForce=*/false);
}

void AppDelegate::putAwayAllFromMenu() {
    if (GlimmetRuntimeMetrics::isEnabled()) {
        logLine("GlimmetRuntime", "putAwayAll invoked controllers=" + std::to_string(controllers_.size()));
    }
    // Put-away-all tears down transient state and also puts every creature away.
    convergeTransientRuntimeTeardown(KeyboardProductTeardownKind::putAwayAll, /*putAwayControllers=*/true);
}

// MARK: Termination

void AppDelegate::convergeTransientRuntimeTeardown(KeyboardProductTeardownKind keyboardProduct,
                                                   bool putAwayControllers) {
    GlimmetShellHooks& hooks = deps_.hooks;
    // Only put-away-all clears the live-sync deny cooldown; termination keeps it.
    if (keyboardProduct == KeyboardProductTeardownKind::putAwayAll) hooks.keyboardStage->clearLiveSyncDenyCooldown();
    hooks.keyboardStage->putStageAway();
    hooks.keyboardStage->teardownObservation();
    hooks.keyboardStage->teardownStageHarness();
    hooks.world->dismissAllInteractions();
    hooks.world->clearAmbientEvents();

    // A creature the user puts away does not stand on the desktop, so the roster forgets it; at
    // termination the roster keeps the creatures that were standing when the application stopped.
    const bool userPutAway = putAwayControllers && keyboardProduct == KeyboardProductTeardownKind::putAwayAll;
    for (const auto& [id, host] : controllers_) {
        const bool visible = host->isVisible();
        // Only resting, visible creatures save their position. At termination such a creature is
        // also recorded in the roster, while a hidden one is forgotten. Under put-away-all, a
        // visible creature saves its position but is forgotten rather than recorded.
        if (!host->isAirborne() && visible) {
            host->savePosition();
            const DesktopPoint origin = host->frameOrigin();
            if (id == paratrooperId) hooks.companionPosition->pushOrigin(origin);
            if (deps_.roster && !userPutAway) deps_.roster->record(id, origin);
        }
        if (deps_.roster && (userPutAway || !visible)) deps_.roster->forget(id);
        // Putting away comes after saving, so the saved origin is where the creature stood, not
        // where it went when hidden.
        if (putAwayControllers) host->putAway();
    }

    auto& ledger = GlimmetRuntimeResourceLedger::shared();
    // The ledger line is written only when the ledger is enabled and the assertion yields text.
    if (ledger.isEnabled()) {
        const std::string line = GlimmetRuntimeLifecycleAssertion::logLine(
            ledger.snapshot(), GlimmetRuntimeLifecycleBaseline::Context::afterGlobalTeardown);
        if (!line.empty()) GlimmetRuntimeDiagnostics::writeLine(line);
    }
}

void AppDelegate::applicationWillTerminate() {
    // Runs once. terminate() calls it directly, and the aboutToQuit signal calls it again, which
    // returns here.
    if (terminated_) return;
    terminated_ = true;
    GlimmetShellHooks& hooks = deps_.hooks;
    // Window observation stops and the companion generation advances before teardown, and the sync
    // request and bridge removal also come first. Background decoding stops last, after the hosts
    // are put away.
    hooks.windowObservation->stop();
    hooks.companionPosition->advanceGeneration();
    hooks.achievements->syncForLifecycle();
    hooks.keyboardStage->uninstallLifecycleBridge();
    hooks.achievements->silenceUnlockBanner();
    convergeTransientRuntimeTeardown(KeyboardProductTeardownKind::terminate, /*putAwayControllers=*/true);
    if (deps_.stopBackgroundDecoding) deps_.stopBackgroundDecoding();
}

void AppDelegate::desktopRosterDidChange() {
    // However a creature was put away (its menu, the control centre, a swap), the persisted roster
    // must not keep it as standing on the desktop. Termination records the roster itself.
    if (terminated_ || !deps_.roster) return;
    for (const auto& [id, host] : controllers_) {
        // Every hidden controller is forgotten, whatever way it was hidden.
        if (!host->isVisible()) deps_.roster->forget(id);
    }
}

// MARK: Menu commands

void AppDelegate::openCollection() {
    deps_.hooks.guide->record(GlimmetGuideHooks::Event::collectionOpened);
    // Opening the application's window brings a hidden application back.
    GlimmetApplicationHiding::shared().unhideApplication();
    deps_.hooks.controlCentre->openCollection();
}
void AppDelegate::openCollectionFromMenu() { openCollection(); }
void AppDelegate::browseCuriologFromMenu() { deps_.hooks.controlCentre->browseCuriolog(); }
void AppDelegate::quitFromMenu() { terminate(); }

void AppDelegate::terminate() {
    // The stop sequence runs before the event loop is asked to end: ending it closes every window
    // first, and the teardown must still see which creatures stand on the desktop.
    applicationWillTerminate();
    deps_.quitApplication();
}
void AppDelegate::checkForUpdates() { deps_.hooks.updates->checkForUpdates(); }

// MARK: Desktop presence

std::vector<GlimmetDesktopPresence> AppDelegate::desktopPresences() const {
    // One presence per controller, in the map's order, carrying only the id and whether the host
    // is visible.
    std::vector<GlimmetDesktopPresence> presences;
    presences.reserve(controllers_.size());
    for (const auto& [id, host] : controllers_) presences.push_back({id, host->isVisible()});
    return presences;
}

std::vector<std::string> AppDelegate::visibleDesktopSpeciesIds() const {
    std::vector<std::string> catalogueOrder;
    // The catalogue order is passed along with the presences, and the projection returns the
    // visible species ids.
    for (const auto& listing : GlimmetSpeciesCatalog::all()) catalogueOrder.push_back(listing.id);
    return GlimmetDesktopPresenceProjection::visibleCatalogSpeciesIds(desktopPresences(), catalogueOrder);
}

std::vector<std::string> AppDelegate::deskSetMemberSpeciesIds() const {
    std::vector<std::string> catalogIds;
    for (const auto& listing : GlimmetSpeciesCatalog::all()) catalogIds.push_back(listing.id);
    return GlimmetDeskSetSnapshot::memberSpeciesIds(desktopPresences(), catalogIds);
}

// MARK: Settings and menus

void AppDelegate::openSettings() {
    deps_.hooks.guide->record(GlimmetGuideHooks::Event::settingsOpened);
    GlimmetApplicationHiding::shared().unhideApplication();
    // The controller is created on first use and kept. If there is no factory, or the factory
    // returns null, nothing is shown and the next call tries again.
    if (!settingsWindowController_) {
        if (!deps_.makeSettingsWindowController) return;
        settingsWindowController_ = deps_.makeSettingsWindowController();
        if (!settingsWindowController_) return;
        QPointer<AppDelegate> weak(this);
        // Presenting settings chrome makes the delegate reapply its policy and bring the
        // application forward, unless the delegate is gone.
        settingsWindowController_->onChromePresented = [weak] {
            if (!weak) return;
            weak->setActivationPolicyRegular();
            weak->deps_.activateApplication();
        };
        // The window is registered as settings chrome and given the menu bar once, when the
        // controller is created.
        if (QWidget* window = settingsWindowController_->window()) {
            GlimmetChromeWindows::shared().registerWindow(GlimmetChromeWindows::Role::settings, window);
            GlimmetMainMenu::installMenuBar(mainMenuCommands_, window);
        }
    }
    settingsWindowController_->showWindow();
}

void AppDelegate::windowWillClose() { setActivationPolicyRegular(); }

void AppDelegate::toggleAnimatedPetPreview() {
    // Each toggle reads and writes through a fresh settings view over the shared defaults.
    GlimmetSettings settings(*deps_.defaults);
    GlimmetDeveloperToggles::toggleAnimatedPetPreview(settings);
}

void AppDelegate::togglePoseInspector() {
    GlimmetSettings settings(*deps_.defaults);
    GlimmetDeveloperToggles::togglePoseInspector(settings);
}

bool AppDelegate::animatedPetPreviewCheckMark() const {
    return GlimmetDeveloperToggles::animatedPetPreviewCheckMark(GlimmetSettings(*deps_.defaults));
}

bool AppDelegate::poseInspectorCheckMark() const {
    return GlimmetDeveloperToggles::poseInspectorCheckMark(GlimmetSettings(*deps_.defaults));
}

GlimmetMainMenu::Commands AppDelegate::makeMainMenuCommands() {
    QPointer<AppDelegate> weak(this);
    // Wraps an action so that it runs on the delegate only while the delegate is alive, and does
    // nothing afterwards.
    auto run = [weak](auto action) {
        return [weak, action] {
            if (weak) action(*weak);
        };
    };
    GlimmetMainMenu::Commands commands;
    commands.showAbout = run([](AppDelegate& d) { d.deps_.showAbout(); });
    commands.checkForUpdates = run([](AppDelegate& d) { d.checkForUpdates(); });
    // Reports false once the delegate is gone.
    commands.canCheckForUpdates = [weak] { return weak && weak->deps_.hooks.updates->canCheckForUpdates(); };
    commands.checkForUpdatesTitle = [weak] {
        const std::string title = weak ? weak->deps_.hooks.updates->checkForUpdatesTitle() : std::string();
        // An empty title from the update hook, or a missing delegate, falls back to the localised
        // default title.
        return title.empty() ? GlimmetMainMenu::title("menu.app.checkForUpdates", "Check for Updates…")
                             : QString::fromStdString(title);
    };
    commands.openSettings = run([](AppDelegate& d) { d.openSettingsFromMenu(); });
    commands.authorizeThisMac = run([](AppDelegate& d) { d.deps_.hooks.account->authorizeThisComputer(); });
    commands.quit = run([](AppDelegate& d) { d.quitFromMenu(); });
    commands.openCollection = run([](AppDelegate& d) { d.openCollectionFromMenu(); });
    commands.browseCuriolog = run([](AppDelegate& d) { d.browseCuriologFromMenu(); });
    commands.putAwayAll = run([](AppDelegate& d) { d.putAwayAllFromMenu(); });
    commands.openMarketplace = [weak] {
        // The router may open the marketplace through the collection, which it reaches through
        // this weak-guarded callback.
        GlimmetControlCenterMenuRouter::shared().openMarketplace([weak] {
            if (weak) weak->openCollection();
        });
    };
    commands.hideApp = [] { GlimmetApplicationHiding::shared().hideApplication(); };
    commands.hideOthers = [] { GlimmetApplicationHiding::shared().hideOthers(); };
    commands.showAll = [] { GlimmetApplicationHiding::shared().showAll(); };
    commands.closeChromeWindow = GlimmetChromeWindows::closeKeyWindow;
    commands.miniaturizeChromeWindow = GlimmetChromeWindows::miniaturizeKeyWindow;
    commands.bringAllToFront = GlimmetChromeWindows::bringAllToFront;
    commands.isAnyChromeVisible = [] { return GlimmetChromeWindows::shared().isAnyChromeVisible(); };
    return commands;
}

// The chrome preferences and the close callback are set before the wiring hook installs the menu.
void AppDelegate::installMainMenu() {
    QPointer<AppDelegate> weak(this);
    auto& chrome = GlimmetChromeWindows::shared();
    chrome.setPreferences(deps_.defaults);
    chrome.setWindowWillClose([weak](GlimmetChromeWindows::Role, QWidget*) {
        if (weak) weak->windowWillClose();
    });
    deps_.hooks.wiring->installMainMenu(*this);
}

// MARK: Desk sets and Surprise Me

GlimmetDeskSetActions AppDelegate::deskSetActions() {
    GlimmetDeskSetActions::Shell shell;
    shell.catalog = GlimmetSpeciesCatalog::all();
    shell.showUnpublished = GlimmetPublicationPolicy::showUnpublished(environmentFromMap(deps_.environment));
    shell.isPackagedAppBundle = deps_.isPackagedAppBundle;
    // The actions run within the caller's turn: the delegate outlives them.
    AppDelegate* self = this;
    shell.visibleDesktopSpeciesIds = [self] { return self->visibleDesktopSpeciesIds(); };
    shell.canSpawn = [self](const std::string& id) { return self->canSpawnCatalogSpecies(id, false); };
    shell.canBuild = [self](const std::string& id) { return self->deps_.canMakeCreature(id); };
    shell.spawn = [self](const std::string& id) { return self->spawnGrommle(id, false); };
    shell.showLiveCreature = [self](const std::string& id) {
        // Only shows a creature already on the desktop; it never spawns.
        if (auto found = self->controllers_.find(id); found != self->controllers_.end()) found->second->show();
    };
    return GlimmetDeskSetActions(std::move(shell));
}

QString AppDelegate::restoreDeskSet(const std::string& id) {
    return deskSetActions().restoreDeskSet(deskSetStore_->library(), id);
}

QString AppDelegate::surpriseMe() {
    // Supplies the remembered ring and a callback that stores the new one, along with the random
    // index source.
    return deskSetActions().surpriseMe(
        surpriseRingStore_.ring().speciesIds(),
        [this](const std::vector<std::string>& ring) { surpriseRingStore_.remember(ring); }, deps_.randomIndex);
}

// MARK: Creature presentation hooks

namespace {

// Turns a host into a shared window controller. shared_from_this needs the controller to be
// already owned by a shared_ptr, and a missing host or controller gives null.
std::shared_ptr<GlimmetWindowController> windowControllerOf(const std::shared_ptr<GlimmetCreatureHost>& host) {
    GlimmetWindowController* controller = host ? host->windowController() : nullptr;
    return controller ? controller->shared_from_this() : nullptr;
}

}  // namespace

// Built once and cached; later calls return the same host.
std::shared_ptr<GlimmetCreaturePresentationHost> AppDelegate::presentationHost() {
    if (presentationHost_) return presentationHost_;
    QPointer<AppDelegate> weak(this);
    GlimmetCreaturePresentationHost::Shell shell;
    shell.controller = [weak](std::string_view id) -> std::shared_ptr<GlimmetWindowController> {
        if (!weak) return nullptr;
        const auto found = weak->controllers_.find(std::string(id));
        return found == weak->controllers_.end() ? nullptr : windowControllerOf(found->second);
    };
    // Creates the creature in this turn, so the presentation host gets the controller back at
    // once.
    shell.spawnAtOnce = [weak](const std::string& id) {
        return weak ? windowControllerOf(weak->spawnAtOnce(id)) : nullptr;
    };
    shell.canSpawn = [weak](std::string_view id) { return weak && weak->canSpawnCatalogSpecies(id, false); };
    shell.makeTemporaryForm = [weak](const std::string& id) {
        return weak ? windowControllerOf(weak->makeTemporaryForm(id)) : nullptr;
    };
    shell.defaults = deps_.defaults;
    presentationHost_ = std::make_shared<GlimmetCreaturePresentationHost>(std::move(shell));
    return presentationHost_;
}

// Debug preview species bypass the catalogue gate. Every refusal writes one line to standard
// error.
bool AppDelegate::passesSpawnGate(const std::string& id, bool developerForce) {
    if (deps_.debugPreviewDefinition(id) || canSpawnCatalogSpecies(id, developerForce)) return true;
    deps_.standardError("DesktopGlimmets: spawn blocked for '" + id + "' (not published, or its art is not installed)");
    return false;
}

// Unlike spawnGrommle, the commit happens in this turn. The result is null when the gate or the
// definition refuses, or when no host could be made.
std::shared_ptr<GlimmetCreatureHost> AppDelegate::spawnAtOnce(const std::string& id) {
    if (!passesSpawnGate(id, /*developerForce=*/false)) return nullptr;
    const std::optional<GlimmetDefinition> definition = deps_.definition(id);
    if (!definition) return nullptr;
    commitSpawn(id, *definition);
    const auto found = controllers_.find(id);
    return found == controllers_.end() ? nullptr : found->second;
}

// Skips the spawn gate, the saved position, showing and the recent list. An existing host is
// returned as it is, and a new one is registered in controllers_, so later spawns of this id reuse
// it.
std::shared_ptr<GlimmetCreatureHost> AppDelegate::makeTemporaryForm(const std::string& id) {
    if (auto found = controllers_.find(id); found != controllers_.end()) return found->second;
    const std::optional<GlimmetDefinition> definition = deps_.definition(id);
    if (!definition) return nullptr;
    std::shared_ptr<GlimmetCreatureHost> host = deps_.makeHost ? deps_.makeHost(*definition) : nullptr;
    if (!host) {
        logLine(component, "the creature '" + id + "' could not be made");
        return nullptr;
    }
    host->applyChromeSettings();
    controllers_[id] = host;
    return host;
}

}  // namespace glimmets
