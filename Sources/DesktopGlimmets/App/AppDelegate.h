#pragma once

#include "GlimmetCreatureHost.h"
#include "GlimmetMainMenu.h"
#include "GlimmetShellHooks.h"

#include "Catalog/GlimmetEnvironment.h"
#include "Collection/GlimmetDesktopPresence.h"
#include "Foundation/PreferencesSuite.h"
#include "Runtime/Catalog/GlimmetDefinition.h"
#include "Shell/GlimmetPickStores.h"

#include <QObject>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

class GlimmetCreaturePresentationHost;
class GlimmetStatusItem;
class GlimmetDeskSetStore;
class GlimmetSettingsWindowController;
class GlimmetDeskSetActions;
class GlimmetNotificationCenter;

// The application: it owns the live creature hosts (at most one per species id) and the stores of
// the user's picks, runs the launch and stop sequences, and holds the spawn, put-away and teardown
// commands. Made once by main and kept for the whole process. Main thread only.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    enum class KeyboardProductTeardownKind { putAwayAll, terminate };

    struct Dependencies {
        // The standard preferences suite.
        std::shared_ptr<PreferencesSuite> defaults;
        // The whole argument vector as the process got it (program first), before Qt took its own.
        std::vector<std::string> arguments;
        std::map<std::string, std::string, std::less<>> environment;
        bool isPackagedAppBundle = false;
        // Builds the host of a definition; none when it cannot be made.
        GlimmetCreatureHostMaker makeHost;
        std::shared_ptr<GlimmetDesktopRosterRecorder> roster;
        GlimmetShellHooks hooks;
        // Where settings and desktop-roster changes are heard; default: the default centre.
        GlimmetNotificationCenter* notifications = nullptr;
        // Defaults: the application's catalogue (only species whose model and view exist).
        std::function<std::optional<GlimmetDefinition>(std::string_view id)> definition;
        std::function<std::optional<GlimmetDefinition>(std::string_view id)> debugPreviewDefinition;
        // Whether `definition` gives the species, asked without a word to the log (Surprise Me asks for
        // every species). Default: the application's catalogue when `definition` is its default, else
        // `definition` itself.
        std::function<bool(std::string_view id)> canMakeCreature;
        // Default: the species' art ships with the application or its content pack is installed.
        std::function<bool(std::string_view id)> isContentReady;
        // Default: the line and a line feed on standard error.
        std::function<void(const std::string& line)> standardError;
        // Default: quits the Qt event loop.
        std::function<void()> quitApplication;
        // Default: shows the application's About box.
        std::function<void()> showAbout;
        // Default: brings the application's visible windows to the front.
        std::function<void()> activateApplication;
        // Builds the settings controller on the first request; none: the settings cannot be shown.
        std::function<std::unique_ptr<GlimmetSettingsWindowController>()> makeSettingsWindowController;
        // Default: a uniform random index (Surprise Me).
        std::function<std::int64_t(std::int64_t count)> randomIndex;
        // The last step of the stop sequence: background image decoding stops (queued work dropped,
        // running work waited for), so that no decode thread runs while the process ends. None: nothing.
        std::function<void()> stopBackgroundDecoding;
    };

    explicit AppDelegate(Dependencies dependencies, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Follows the application's activation and screen changes from now on, and runs the stop
    // sequence if the event loop ends some other way than terminate().
    void becomeApplicationDelegate();

    // Launch.
    void applicationDidFinishLaunching();
    void configureStatusItem();
    void applicationDidBecomeActive();
    void applicationDidResignActive();
    // Always true: the control centre opens whatever is visible.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    void screenParametersDidChangeForDockProbe();
    void windowInteractionsSettingDidChange();
    void setActivationPolicyRegular();

    // Spawning and putting away.
    void spawnLaunchGlimmet();
    // True when the creature is shown or its creation queued; false when the spawn path refused it.
    bool spawnGrommle(const std::string& id, bool developerForce);
    bool canSpawnCatalogSpecies(std::string_view id, bool developerForce) const;
    void commitSpawn(const std::string& id, const GlimmetDefinition& definition);
    void noteDeliberateSpawn(const std::string& id);
    void spawnRepairDroneClipPreview();
    void putAwayAllFromMenu();

    // Termination.
    void convergeTransientRuntimeTeardown(KeyboardProductTeardownKind keyboardProduct, bool putAwayControllers);
    void applicationWillTerminate();
    // Quit, SIGTERM and SIGINT: the stop sequence, then the end of the event loop.
    void terminate();
    // Observer of the desktop roster change: put-away creatures leave the persisted roster.
    void desktopRosterDidChange();

    // Status menu commands.
    void openCollection();
    void openCollectionFromMenu();
    void browseCuriologFromMenu();
    void quitFromMenu();
    void checkForUpdates();

    // A sign-in callback link: the account feature completes the waiting web sign-in, if any.
    void consumeSignInCallback(const std::string& code, const std::string& state) {
        deps_.hooks.account->consumeSignInCallback(code, state);
    }

    // The settings, in the control centre or in their own window; made on the first request.
    void openSettings();
    void openSettingsFromMenu() { openSettings(); }
    GlimmetSettingsWindowController* settingsWindowController() const { return settingsWindowController_.get(); }
    // One of the application's own windows was closed: the application stays regular.
    void windowWillClose();
    // Developer commands: no menu lists them, the delegate answers them.
    void toggleAnimatedPetPreview();
    void togglePoseInspector();
    bool animatedPetPreviewCheckMark() const;
    bool poseInspectorCheckMark() const;

    // The commands of the application's menus and of its status menu; every one holds the delegate
    // weakly.
    const GlimmetMainMenu::Commands& mainMenuCommands() const { return mainMenuCommands_; }
    // Launch step: the app's own windows report their closing; other owners take the menus now.
    void installMainMenu();

    // Desk sets and Surprise Me: each returns the status line the control centre shows.
    QString restoreDeskSet(const std::string& id);
    QString surpriseMe();

    // Desktop presence: one entry per host, with its panel's visibility.
    std::vector<GlimmetDesktopPresence> desktopPresences() const;
    // The visible species, catalogue order first.
    std::vector<std::string> visibleDesktopSpeciesIds() const;
    // The species a desk set saved now would hold: the visible ones the catalogue lists, in its order.
    std::vector<std::string> deskSetMemberSpeciesIds() const;
    // The spawn gate's content test: whether the species' art can be drawn now.
    bool isContentReady(std::string_view id) const { return deps_.isContentReady(id); }

    const GlimmetShellHooks& hooks() const { return deps_.hooks; }
    GlimmetNotificationCenter& notifications() const { return *deps_.notifications; }
    const std::map<std::string, std::string, std::less<>>& environment() const { return deps_.environment; }
    bool isPackagedAppBundle() const { return deps_.isPackagedAppBundle; }

    const std::map<std::string, std::shared_ptr<GlimmetCreatureHost>>& controllers() const { return controllers_; }
    const std::set<std::string>& spawnCommitQueued() const { return spawnCommitQueued_; }
    GlimmetStatusItem* statusItem() const { return statusItem_.get(); }
    GlimmetFavoriteStore& favoriteStore() { return favoriteStore_; }
    GlimmetRecentStore& recentStore() { return recentStore_; }
    GlimmetDeskSetStore& deskSetStore() { return *deskSetStore_; }
    GlimmetSurpriseRingStore& surpriseRingStore() { return surpriseRingStore_; }
    bool hasTerminated() const { return terminated_; }

private:
    // Waits for the spawned paratrooper's landing, a try every `companionPullRetryMilliseconds`.
    static constexpr int companionPullRetryMilliseconds = 100;
    void pullCompanionPosition(const std::shared_ptr<GlimmetCreatureHost>& host, int triesLeft = 300);
    bool windowInteractionsEnabled() const;
    void routeToAchievements();
    void chromeDidChange(bool shown);
    GlimmetMainMenu::Commands makeMainMenuCommands();
    GlimmetDeskSetActions deskSetActions();

    Dependencies deps_;
    std::unique_ptr<GlimmetStatusItem> statusItem_;
    std::unique_ptr<GlimmetSettingsWindowController> settingsWindowController_;
    std::map<std::string, std::shared_ptr<GlimmetCreatureHost>> controllers_;
    std::set<std::string> spawnCommitQueued_;
    GlimmetFavoriteStore favoriteStore_;
    GlimmetRecentStore recentStore_;
    std::unique_ptr<GlimmetDeskSetStore> deskSetStore_;
    GlimmetSurpriseRingStore surpriseRingStore_;
    GlimmetMainMenu::Commands mainMenuCommands_;
    std::vector<std::uint64_t> launchObservers_;
    std::uint64_t rosterObserver_ = 0;
    bool launched_ = false;
    bool terminated_ = false;

    // MARK: Creature presentation hooks
public:
    // The roster's creature stage, working on this delegate's table of creature hosts. Made on first use
    // and owned here; the roster holds it weakly.
    std::shared_ptr<GlimmetCreaturePresentationHost> presentationHost();
    // The spawn command (developer force off) with its commit run within the call. The species' host
    // afterwards; none when the gate refused it (the "spawn blocked" line is written) or it has no
    // definition or could not be made.
    std::shared_ptr<GlimmetCreatureHost> spawnAtOnce(const std::string& id);
    // The species' host made from its definition and entered in the table, not shown, not placed from
    // a saved position and not noted in the recents; the table's host when it has one, none without
    // a definition.
    std::shared_ptr<GlimmetCreatureHost> makeTemporaryForm(const std::string& id);

private:
    // The spawn gate as the spawn command asks it: debug previews pass unchecked; a refusal writes
    // the "spawn blocked" line.
    bool passesSpawnGate(const std::string& id, bool developerForce);
    std::shared_ptr<GlimmetCreaturePresentationHost> presentationHost_;
};

}  // namespace glimmets
