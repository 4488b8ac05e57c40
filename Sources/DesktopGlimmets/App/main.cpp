#include "App/AppDelegate.h"
#include "App/DesktopAccountShellHooks.h"
#include "App/GlimmetContentPackShellHooks.h"
#include "App/AchievementDesktopSyncHost.h"
#include "App/DesktopAchievementHooks.h"
#include "App/GlimmetAboutBox.h"
#include "App/GlimmetAppIcon.h"
#include "App/GlimmetControlCentreBridge.h"
#include "App/GlimmetDeepLinkService.h"
#include "App/GlimmetPhotoModeShellHooks.h"
#include "App/GlimmetRosterWorldHooks.h"
#include "App/GlimmetStatusItem.h"
#include "App/GlimmetWindowControllerHost.h"
#include "App/KeyboardDuckStageShellHooks.h"
#include "App/MacWindowObservationShellHooks.h"
#include "App/ParatrooperCompanionPositionHooks.h"
#include "App/ZuvudoGuideShellHooks.h"
#include "Characters/KeyboardDuck/KeyboardDuckDesktopLifecycleBridge.h"
#include "Characters/KeyboardDuck/KeyboardDuckProductController.h"
#include "Characters/KeyboardDuck/KeyboardDuckStageHarness.h"
#include "Characters/Guitarist/GuitaristPsychosocialProfile.h"
#include "Characters/SillyBillies/SillyBillyPreparedClips.h"
#include "Characters/Zuvudo/ZuvudoGuideProgressStore.h"
#include "Collection/GlimmetCollectionSectionCollapse.h"
#include "AppPaths.h"
#include "Foundation/GlimmetMonotonicClock.h"
#include "Foundation/GlimmetsIdentifiers.h"
#include "Hosting/GlimmetNotificationCenter.h"
#include "Hosting/GlimmetSettings.h"
#include "JsonFilePreferencesSuite.h"
#include "ResourceBundle.h"
#include "Runtime/Platform/ProcessAllocator.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Foundation/Log.h"
#include "Runtime/Animation/GlimmetAnimationDecodeQueue.h"
#include "Runtime/Animation/GlimmetPixelArtWarmupTarget.h"
#include "Runtime/Animation/GlimmetThrowPoseWarmup.h"
#include "Runtime/Rendering/GlimmetContentPackFileCacheStore.h"
#include "Runtime/Rendering/PixelArtStore.h"
#include "Runtime/Audio/GlimmetSoundPlayer.h"
#include "Runtime/Platform/UnixSignalWatcher.h"
#include "Runtime/Windowing/GlimmetHostEnvironment.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/Windowing/GlimmetViewPointer.h"
#include "Runtime/Windowing/MacDockGeometryProbe.h"
#include "Runtime/Windowing/MacDockIslandWindowReader.h"
#include "Runtime/WindowPhysics/MacWindowObservationService.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetRosterHostHooks.h"
#include "Runtime/World/RareLifeAmbientEventHost.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "Runtime/WorldObjects/GlimmetWorldObjectPlacementController.h"
#include "Shell/DesktopManagedDeployment.h"
#include "SystemLog.h"
#include "XdgAutostartLoginItemService.h"
#include "Features/Account/DesktopWebAppleSignInPresenter.h"
#include "Features/Settings/GlimmetSettingsWindowController.h"
#include "Features/Settings/SettingsCompanionReset.h"
#include "CloudKitTuckitSyncTransport.h"
#include "TuckitCompanionSync.h"
#include "Features/Updates/DesktopUpdateHooks.h"
#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/DesktopAchievementUnlockBannerController.h"
#include "Features/PhotoMode/PhotoModeSession.h"
#include "Features/PoseInspector/PoseInspectGridSession.h"
#include "Interactions/MicroScenes/MicroSceneCoordinator.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "World/GlimmetRosterSlots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

using namespace glimmets;

std::map<std::string, std::string, std::less<>> processEnvironment() {
    std::map<std::string, std::string, std::less<>> values;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string text(*entry);
        const auto equals = text.find('=');
        if (equals != std::string::npos) values.emplace(text.substr(0, equals), text.substr(equals + 1));
    }
    return values;
}

// The settings as the running application shows them.
std::unique_ptr<GlimmetSettingsWindowController> makeSettingsWindowController(
    const std::shared_ptr<PreferencesSuite>& defaults, bool isPackagedAppBundle, AppDelegate& delegate,
    std::shared_ptr<GlimmetControlCentreHooks> controlCentre, const std::map<std::string, std::string, std::less<>>& environment,
    GlimmetSettingsWindowController::Account account) {
    GlimmetSettingsWindowController::Dependencies settings;
    settings.standardSuite = defaults;
    settings.settings = [defaults] { return GlimmetSettings(*defaults); };
    settings.managedDeployment = [] { return DesktopManagedDeployment::current(); };
    settings.isPackagedAppBundle = isPackagedAppBundle;
    if (const auto base = environment.find("GLIMMETS_IDENTITY_BASE_URL"); base != environment.end()) {
        const QString trimmed = QString::fromStdString(base->second).trimmed();
        if (!trimmed.isEmpty()) settings.identityBaseURL = trimmed.toStdString();
    }
    settings.account = std::move(account);
    // Empty unless companion sync is on: a reset then says the cloud record was not updated.
    settings.resetCompanion = SettingsCompanionReset::actionFor(CloudKitTuckitSyncTransport::makeDefault());
    QPointer<AppDelegate> weak(&delegate);
    settings.presentInControlCentre = [controlCentre](QWidget* view) { return controlCentre->presentSettings(view); };
    settings.openControlCentre = [weak] {
        if (weak) weak->openCollection();
    };
    return std::make_unique<GlimmetSettingsWindowController>(std::move(settings));
}

}  // namespace

int main(int argc, char* argv[]) {
    // Creatures place their own windows and read other windows' frames: that needs X11 (XWayland on Wayland).
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "xcb", 0);
    // The launch creature is chosen from the arguments as given, before Qt takes its own out of argv.
    const std::vector<std::string> arguments(argv, argv + argc);

    ProcessAllocator::returnLargeBlocksToTheSystem();
    SystemLog::install();
    QApplication app(argc, argv);
    QApplication::setApplicationName("DesktopGlimmets");
    QApplication::setApplicationVersion(GlimmetAboutBox::version());
    QApplication::setOrganizationDomain("zentrova.com");
    QGuiApplication::setDesktopFileName(QString::fromLatin1(GlimmetsBundleIdentifiers::desktopGlimmets.data()));
    QApplication::setQuitOnLastWindowClosed(false);

    // One DesktopGlimmets per user owns the documents. A launch while it runs hands over its link, its
    // launcher quick action or, with neither, a request to reopen (the running app opens its control
    // centre) and leaves, whether or not the running app takes what it was handed.
    const auto claim = GlimmetDeepLinkService::claimRunningInstance(QCoreApplication::arguments());
    if (claim.outcome == GlimmetDeepLinkService::LaunchClaim::Outcome::handedOver) return 0;
    if (claim.outcome == GlimmetDeepLinkService::LaunchClaim::Outcome::runningInstanceSilent) {
        logLine("GlimmetDeepLink", "DesktopGlimmets is already running but does not answer; this launch leaves");
        return 1;
    }
    // Put Away All with nothing running has nothing to do.
    if (GlimmetDockMenu::fromArguments(QCoreApplication::arguments()) == GlimmetDockMenuCommand::putAwayAll) return 0;
    QApplication::setWindowIcon(GlimmetAppIcon::icon());

    const std::string bundleId(GlimmetsBundleIdentifiers::desktopGlimmets);
    const AppPaths paths(bundleId);
    JsonFilePreferencesSuiteProvider preferences(paths.configDirectory(), bundleId,
                                                 JsonFilePreferencesSuiteProvider::defaultManagedFile(bundleId + ".managed"));
    std::shared_ptr<PreferencesSuite> defaults = preferences.standardSuite();
    DesktopManagedDeployment::install(preferences.managedSuite());
    const std::string executable = QCoreApplication::applicationFilePath().toStdString();
    // Installed, the program is the packaged application: launch at login is offered, its autostart entry
    // naming this absolute path. Run from a build folder it is not.
    const bool isPackagedAppBundle = ResourceBundle::isPackagedProgram(executable);
    GlimmetSettings::installServices(
        {DesktopManagedDeployment::current,
         std::make_shared<XdgAutostartLoginItemService>(XdgAutostartLoginItemService::defaultAutostartDirectory(),
                                                        bundleId, "DesktopGlimmets", executable)});

    // Installed content packs under the data folder give art to the loader and readiness to the spawn gate.
    const auto contentPackCache = std::make_shared<GlimmetContentPackFileCacheStore>();
    GlimmetContentPackCacheStore::setShared(contentPackCache);

    // Performances count down and run on the uptime the views time their throws with.
    GlimmetMonotonicClock::installSource(&GlimmetViewPointer::uptime);
    // The Guitarist's shipped performance lives in the core bundle; it is looked up afresh each time.
    GuitaristPsychosocialProfile::installBundleLocator([]() -> std::optional<std::filesystem::path> {
        const auto located = ResourceBundle::locate(ResourceBundle::coreBundleName);
        if (const auto* bundle = std::get_if<ResourceBundle>(&located)) return bundle->root();
        return std::nullopt;
    });
    // Creatures report their feats to the desktop achievement files.
    GlimmetCreatureServices::setAchievementSink(AchievementDesktopRecording::sink());
    // Creatures that follow the activity mode read it from the settings as they last changed.
    GlimmetCreatureServices::setActivityModeSource(
        [defaults, read = GlimmetSettings::activityModeSource(*defaults)] { return read(); });
    // Views that keep a choice of the user's (their display scale) read it when they are made.
    GlimmetCreatureServices::setStandardPreferences(defaults);

    QtGlimmetScreenSource screens;
    QElapsedTimer uptime;
    uptime.start();
    // The Dock's panels for its island come from the observation worker; the probe never waits for them.
    MacDockIslandWindowReader dockWindows(applicationWindowListSource(), WindowObservationQueue::shared(),
                                          MacWindowObservationService::shared().rootCoordinates(), [&screens] {
                                              std::vector<DesktopRect> frames;
                                              for (const GlimmetScreen& screen : screens.screens()) frames.push_back(screen.frame);
                                              return WindowObservationScreens::primaryMaxY(frames);
                                          });
    MacDockGeometryProbe dockProbe(screens, [&uptime] { return uptime.nsecsElapsed() / 1e9; },
                                   [&dockWindows] { return dockWindows.framesAndReadAgain(); });
    GlimmetHostEnvironment hostEnvironment{*defaults, screens, dockProbe, GlimmetDisplayClock::shared(),
                                           GlimmetNotificationCenter::defaultCenter()};
    // Creatures join the one roster and world pass; their throw frames are decoded before they are needed.
    connectToSharedWorld(hostEnvironment);
    // Rare ambient events follow the activity mode as the settings hold it on each frame.
    RareLifeAmbientEventHost::shared().install(
        GlimmetRoster::shared(), [defaults, read = GlimmetSettings::activityModeSource(*defaults)] { return read(); });
    // Props: the one world-object coordinator joins the roster's world pass.
    GlimmetRoster::shared().setCoordinator(GlimmetInteractionCoordinatorSlot::worldObject,
                                           GlimmetWorldObjectCoordinator::make(hostEnvironment));
    // The one micro-scene coordinator: nothing begins a scene, but it joins every pass and the creature
    // views tell it of drags.
    MicroSceneCoordinator::installIn(GlimmetRoster::shared(),
                                     MicroSceneCoordinator::applicationEnvironment(screens, GlimmetDisplayClock::shared()));
    // The ghost with which the user picks where a prop goes.
    GlimmetRoster::shared().setWorldObjectPlacementController(GlimmetWorldObjectPlacementController::make(hostEnvironment));
    hostEnvironment.warmThrowPoseAfterShow = [](std::string_view speciesID) {
        GlimmetThrowPoseWarmup::warmProgressivelyAfterShow(std::string(speciesID));
    };
    hostEnvironment.warmThrowPoseForImminentThrow = [](std::string_view speciesID) {
        GlimmetThrowPoseWarmup::warmForImminentThrow(std::string(speciesID));
    };
    // A creature's "Pose inspect" opens the one grid of poses, which follows the developer setting.
    PoseInspectGridSession::shared().setPreferences(defaults);
    hostEnvironment.presentPoseInspectGrid = [](const std::vector<std::string>& stems, const std::string& displayName,
                                                const GlimmetScreen* screen) {
        PoseInspectGridSession::shared().present(stems, displayName, screen);
    };
    // A goat shown gets its walk and faint clips prepared in the background.
    SillyBillyPreparedClips::installWarmer(GlimmetPixelArtWarmupTarget::shared());
    // The sound setting is read at each cue, so a change in the settings applies at once.
    GlimmetSoundPlayer::shared().setSoundEnabled([&defaults] { return GlimmetSettings(*defaults).soundEnabled(); });

    AppDelegate::Dependencies dependencies;
    dependencies.notifications = &GlimmetNotificationCenter::defaultCenter();
    dependencies.defaults = defaults;
    dependencies.arguments = arguments;
    dependencies.environment = processEnvironment();
    dependencies.isPackagedAppBundle = isPackagedAppBundle;
    dependencies.makeHost = GlimmetWindowControllerHost::maker(hostEnvironment);
    dependencies.roster = std::make_shared<GlimmetPersistRosterRecorder>(*defaults);
    dependencies.hooks.windowObservation =
        std::make_shared<MacWindowObservationShellHooks>(MacWindowObservationService::shared(), dockProbe);
    DesktopUpdateController::Environment updates;
    updates.allowsInAppUpdates = [] { return DesktopManagedDeployment::current().allowsInAppUpdates(); };
    updates.userAllowsAutomaticChecks = [defaults] { return GlimmetSettings(*defaults).automaticallyCheckForUpdates(); };
    updates.isPackaged = [isPackagedAppBundle] { return isPackagedAppBundle; };
    static const auto resources = ResourceBundle::locate(ResourceBundle::appBundleName);
    updates.bundle = std::get_if<ResourceBundle>(&resources);
    DesktopUpdateController::shared().configure(std::move(updates));
    dependencies.hooks.updates = std::make_shared<DesktopUpdateHooks>(DesktopUpdateController::shared());
    // Joint acts reach the application's creatures through the roster's host slots.
    dependencies.hooks.world = std::make_shared<GlimmetRosterWorldHooks>(GlimmetRoster::shared());
    // The guide's progress lives in the standard suite; the shell's window openings are its lessons.
    ZuvudoGuideProgressStore::installStandardSuite(defaults);
    // The folded shelves of My Collection live there too.
    GlimmetCollectionSectionCollapseStore::installStandardSuite(defaults);
    dependencies.hooks.guide = std::make_shared<ZuvudoGuideShellHooks>();
    // Photo mode reads its two settings from the standard suite at every use.
    PhotoModeSession::shared().setPreferences(defaults);
    dependencies.hooks.photoMode =
        std::make_shared<GlimmetPhotoModeShellHooks>(PhotoModeSession::shared(), PoseInspectGridSession::shared());
    // The paratrooper's resting place goes to the companion record (when cloud sync is on) and comes back
    // from it at its spawn.
    auto paratrooperSync = std::make_shared<MacParatrooperSync>(MacParatrooperSync::Dependencies{
        .makeTransport = [] { return CloudKitTuckitSyncTransport::makeDefault(); },
        .reconcile = &TuckitCompanionSync::reconcile});
    MacParatrooperSync::setShared(paratrooperSync);
    dependencies.hooks.companionPosition = std::make_shared<ParatrooperCompanionPositionHooks>(paratrooperSync);
    // The keyboard stage's owners stand on the desktop's screens and the pixel-scale setting; the shell
    // installs the sleep and wake bridge and puts the product away at quit.
    KeyboardDuckStageHosting::installApplication(
        {&screens, [defaults] { return GlimmetSettings(*defaults).pixelScale(); }, {}, nullptr});
    dependencies.hooks.keyboardStage = std::make_shared<KeyboardDuckStageShellHooks>(
        KeyboardDuckDesktopLifecycleBridge::shared(), KeyboardDuckProductController::shared(),
        KeyboardDuckStageHarness::shared());
    // Quitting never races a decode thread: queued decodes are dropped, running ones finish first.
    dependencies.stopBackgroundDecoding = [] {
        const auto report = PixelArtStore::shared().stopDecoding();
        GlimmetAnimationDecodeQueue::shared()->stop();
        SillyBillyPreparedClips::shared().stopPreparing();
        logLine("PixelArt", "decoding stopped for quit: " + std::to_string(report.droppedQueued) +
                                " queued dropped, " + std::to_string(report.finishedRunning) + " running finished");
    };
    // New unlocks show as banners while the application is in front.
    dependencies.hooks.achievements =
        std::make_shared<DesktopAchievementHooks>(DesktopAchievementUnlockBannerController::shared());
    // The control centre, made at the launch's first opening and kept for the process.
    auto controlCentre = std::make_shared<GlimmetControlCentreBridge>();
    dependencies.hooks.controlCentre = controlCentre;
    // The one account controller: settings and My Collection sign in and out through it, and a sign-in
    // callback link completes its waiting sign-in.
    auto account = std::make_shared<DesktopAccountShellHooks>(DesktopAccountCoordinator::make(
        DesktopAccountBootstrap::makeAdapter(), std::make_shared<DesktopWebAppleSignInPresenter>()));
    dependencies.hooks.account = account;
    // The one install coordinator over the shared cache: My Collection's retry and the fetch after a sign-in
    // authorise with the account's session.
    auto contentPacks = std::make_shared<GlimmetContentPackShellHooks>(
        std::make_shared<GlimmetContentPackInstallCoordinator>(contentPackCache),
        GlimmetContentPackShellHooks::accountBearer(account->coordinator()));
    dependencies.hooks.contentPacks = contentPacks;
    dependencies.hooks.wiring = std::make_shared<GlimmetContentPackWiringHooks>(contentPacks);
    AppDelegate* delegateForSettings = nullptr;
    dependencies.makeSettingsWindowController = [&, controlCentre = dependencies.hooks.controlCentre,
                                                 environment = dependencies.environment] {
        return makeSettingsWindowController(defaults, isPackagedAppBundle, *delegateForSettings, controlCentre,
                                            environment, account->settingsAccount());
    };
    AppDelegate delegate(std::move(dependencies));
    delegateForSettings = &delegate;
    controlCentre->attach(delegate);
    // A creature's "Info…" opens its card in the control centre.
    controlCentre->connectCollectionDetails(hostEnvironment);
    delegate.becomeApplicationDelegate();

    // Termination signals stop the application as Quit does: the stop sequence runs and saves first.
    UnixSignalWatcher signalWatcher({SIGTERM, SIGINT, SIGHUP});
    QObject::connect(&signalWatcher, &UnixSignalWatcher::signalReceived, &delegate, [&delegate](int) {
        JsonFilePreferencesSuite::flushAll();
        delegate.terminate();
    });

    // A web sign-in callback goes to the account feature, which decides whether a sign-in waits for it.
    GlimmetDeepLinkService deepLinks(GlimmetDeepLinkHandler([&delegate](const std::string& code, const std::string& state) {
        delegate.consumeSignInCallback(code, state);
    }), [&delegate](GlimmetDockMenuCommand command) {
        if (command == GlimmetDockMenuCommand::openControlCenter) delegate.mainMenuCommands().openCollection();
        else delegate.mainMenuCommands().putAwayAll();
    });
    // Starting the app again while it runs is the reopen: the control centre opens or comes forward.
    deepLinks.setReopenHandler([&delegate] {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        delegate.applicationShouldHandleReopen(
            std::any_of(windows.begin(), windows.end(), [](const QWindow* window) { return window->isVisible(); }));
    });
    deepLinks.start(QCoreApplication::arguments());

    delegate.applicationDidFinishLaunching();
    const int status = QApplication::exec();
    // A launch from now on waits until this process has saved and ended, then starts afresh.
    deepLinks.stopReceiving();
    // The sync worker finishes its queue without waiting on the cloud.
    AchievementDesktopSyncHost::stop();
    // Preferences changed at the last moment reach the disk before the process ends.
    JsonFilePreferencesSuite::flushAll();
    return status;
}
