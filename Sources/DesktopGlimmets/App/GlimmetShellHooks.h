#pragma once

#include "Features/Updates/GlimmetUpdateHooks.h"
#include "Catalog/GlimmetContentPackReadiness.h"
#include "Foundation/DesktopGeometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

class QWidget;

namespace glimmets {

class AppDelegate;

// The steps of the launch and stop sequences that belong to other parts of the application. Each
// interface does nothing by default; the part that owns the step replaces it in GlimmetShellHooks.
// The one exception is the shared keyboard observation session, which exists in every build: its
// teardown is the default.

// Observation of other applications' windows and of the Dock.
class GlimmetWindowObservationHooks {
public:
    virtual ~GlimmetWindowObservationHooks() = default;
    virtual void useLiveDesktop() {}
    virtual void start() {}
    virtual void stop() {}
    // The screens changed: take fresh Dock samples of every screen.
    virtual void sampleDockForScreenChange() {}
};

// The keyboard stage and keyboard observation.
class GlimmetKeyboardStageHooks {
public:
    virtual ~GlimmetKeyboardStageHooks() = default;
    virtual void installLifecycleBridge() {}
    virtual void uninstallLifecycleBridge() {}
    virtual void clearLiveSyncDenyCooldown() {}
    virtual void putStageAway() {}
    // Tears down the process's keyboard observation session: idle, its observer stopped and let go,
    // no subscriber.
    virtual void teardownObservation();
    virtual void teardownStageHarness() {}
};

// Achievement sync and the unlock banner.
class GlimmetAchievementHooks {
public:
    using TapRoute = std::function<void(const std::optional<std::string>& achievementId)>;
    virtual ~GlimmetAchievementHooks() = default;
    virtual void installSyncHost() {}
    // Started, never awaited.
    virtual void syncForLifecycle() {}
    virtual void startUnlockBanner(TapRoute /*onTapRoute*/) {}
    // No unlocks presented any more, the banner on screen removed.
    virtual void silenceUnlockBanner() {}
};

// The roster of live creatures, its joint acts and the rare ambient events.
class GlimmetWorldHooks {
public:
    virtual ~GlimmetWorldHooks() = default;
    // The roster's creature stage slot, holding the delegate's stage weakly.
    virtual void fillHostSlots(AppDelegate& /*host*/) {}
    virtual void dismissAllInteractions() {}
    virtual void clearAmbientEvents() {}
};

// Photo mode and the pose inspector grid.
class GlimmetPhotoModeHooks {
public:
    using ChromeChanged = std::function<void(bool shown)>;
    virtual ~GlimmetPhotoModeHooks() = default;
    virtual void setPhotoModeChromeCallback(ChromeChanged /*callback*/) {}
    virtual void startPhotoMode() {}
    virtual void setPoseInspectorChromeCallback(ChromeChanged /*callback*/) {}
};

// The signed-in account.
class GlimmetAccountHooks {
public:
    virtual ~GlimmetAccountHooks() = default;
    // Starts restoring a stored sign-in; launch does not wait for it.
    virtual void restoreInBackground() {}
    // A web sign-in came back through a link; completes the waiting sign-in when the state matches it.
    virtual void consumeSignInCallback(const std::string& /*code*/, const std::string& /*state*/) {}
    // An account or a work-device session is installed.
    virtual bool isSignedIn() const { return false; }
    // Started, never awaited; `finished` runs on the main thread once the outcome is known.
    virtual void signIn(std::function<void()> /*finished*/ = {}) {}
    // Why the last sign-in did not go through, while the account shows as unavailable (the text the
    // user reads, "Sign in is unavailable." among them); empty otherwise.
    virtual std::string signInProblem() const { return {}; }
    virtual void signOut() {}
    // "Authorize this computer…": the work-device sign-in, which reports its outcome itself.
    virtual void authorizeThisComputer() {}
};

// Downloads of the species' content packs.
class GlimmetContentPackHooks {
public:
    virtual ~GlimmetContentPackHooks() = default;
    virtual std::unordered_map<std::string, GlimmetContentPackInstallProgress> installProgressBySpeciesId() const {
        return {};
    }
    // Started, never awaited; progress changes are announced by the feature.
    virtual void retryInstall(const std::string& /*speciesId*/) {}
};

// The guide creature's progress through its first steps.
class GlimmetGuideHooks {
public:
    enum class Event { collectionOpened, settingsOpened };
    virtual ~GlimmetGuideHooks() = default;
    virtual void record(Event /*event*/) {}
};

// The control-centre window.
class GlimmetControlCentreHooks {
public:
    enum class Section { collection, marketplace, settings, achievements };
    virtual ~GlimmetControlCentreHooks() = default;
    virtual bool exists() const { return false; }
    virtual void openCollection() {}
    virtual void browseCuriolog() {}
    virtual void refreshCurrentPane() {}
    virtual void presentSection(Section /*section*/) {}
    // Takes the settings view into the Settings pane and comes to the front; false when no control
    // centre can show it.
    virtual bool presentSettings(QWidget* /*view*/) { return false; }
    // Shows a species' detail card on My Collection, once the window exists.
    virtual void showDetails(std::string_view /*speciesId*/) {}
};

// The paratrooper's position shared with the companion app.
class GlimmetCompanionPositionHooks {
public:
    using OriginCallback = std::function<void(DesktopPoint origin)>;
    virtual ~GlimmetCompanionPositionHooks() = default;
    // Pulls and pushes started before are dropped.
    virtual void advanceGeneration() {}
    // Calls back on the main thread with an accepted origin, unless the generation changed meanwhile.
    virtual void pullOriginIfAvailable(OriginCallback /*callback*/) {}
    virtual void pushOrigin(DesktopPoint /*origin*/) {}
};

// The main menu, the deep-link receiver and the observers of content-pack and account changes.
class GlimmetShellWiringHooks {
public:
    virtual ~GlimmetShellWiringHooks() = default;
    virtual void installMainMenu(AppDelegate& /*target*/) {}
    virtual void registerDeepLinkHandler(AppDelegate& /*handler*/) {}
    virtual void contentPackInstallDidChange(AppDelegate& /*delegate*/) {}
    virtual void accountDidChange(AppDelegate& /*delegate*/) {}
};

struct GlimmetShellHooks {
    std::shared_ptr<GlimmetWindowObservationHooks> windowObservation = std::make_shared<GlimmetWindowObservationHooks>();
    std::shared_ptr<GlimmetKeyboardStageHooks> keyboardStage = std::make_shared<GlimmetKeyboardStageHooks>();
    std::shared_ptr<GlimmetAchievementHooks> achievements = std::make_shared<GlimmetAchievementHooks>();
    std::shared_ptr<GlimmetWorldHooks> world = std::make_shared<GlimmetWorldHooks>();
    std::shared_ptr<GlimmetPhotoModeHooks> photoMode = std::make_shared<GlimmetPhotoModeHooks>();
    std::shared_ptr<GlimmetAccountHooks> account = std::make_shared<GlimmetAccountHooks>();
    std::shared_ptr<GlimmetContentPackHooks> contentPacks = std::make_shared<GlimmetContentPackHooks>();
    std::shared_ptr<GlimmetGuideHooks> guide = std::make_shared<GlimmetGuideHooks>();
    std::shared_ptr<GlimmetControlCentreHooks> controlCentre = std::make_shared<GlimmetControlCentreHooks>();
    std::shared_ptr<GlimmetUpdateHooks> updates = std::make_shared<GlimmetUpdateHooks>();
    std::shared_ptr<GlimmetCompanionPositionHooks> companionPosition =
        std::make_shared<GlimmetCompanionPositionHooks>();
    std::shared_ptr<GlimmetShellWiringHooks> wiring = std::make_shared<GlimmetShellWiringHooks>();
};

}  // namespace glimmets
