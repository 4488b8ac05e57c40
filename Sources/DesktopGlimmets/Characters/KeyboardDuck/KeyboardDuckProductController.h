#pragma once

#include "KeyboardDuckLiveSyncPermissionAlerts.h"
#include "KeyboardDuckStageHosting.h"

#include "Keyboard/KeyboardInputCoalescer.h"
#include "Keyboard/KeyboardLightStateEngine.h"
#include "Keyboard/Stage/KeyboardDuckAutoplaySequencer.h"
#include "Keyboard/Stage/KeyboardDuckLifecycleFaultRecovery.h"
#include "Keyboard/Stage/KeyboardDuckLiveSyncPermissionUX.h"
#include "Keyboard/Stage/KeyboardDuckProductMode.h"
#include "Runtime/Input/KeyboardObservation/KeyboardObserverEnvironment.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

class QAction;

namespace glimmets {

class CGEventSourceActivityKeyboardObserver;
class CGListenOnlyKeyboardObserver;
class GlimmetPanel;
class KeyboardDuckProductPreviewHost;
class KeyboardDuckStageCoordinator;
class KeyboardObservationSession;

// The application side of the keyboard-stage product: it owns the product's mode, carries the mode's
// effects out on the live stage, starts and stops keyboard observation through the shared session (exact
// key edges, or typing activity where the exact path cannot run), feeds what is observed through the input
// coalescer and the key lights into the stage, runs the Live Sync permission alerts and answers faults of
// the stage's surroundings.
//
// The product's interface is parked: no menu offers it, a `deployStage` effect tears the stage down, and
// nothing ever advances Autoplay. `applyRearView` is the one path that puts the stage on screen. What runs
// in the application is the put-away at quit and the sleep and wake handling.
//
// Which keys were typed lives only in the coalescer, the lights and the stage, briefly; nothing is logged
// or stored. Main thread only.
class KeyboardDuckProductController {
public:
    static constexpr std::string_view ownerInstanceID = "keyboard-duck-product";

    enum class ExactPathLoss : std::uint8_t { systemDisabled, permissionRevoked };

    struct Environment {
        KeyboardDuckStageHosting hosting;
        // Key source, timers and monotonic clock of the observers; missing ones are the application's.
        KeyboardObserverEnvironment observation;
        // Called with each new observer before it starts (tests give them probes of their own).
        std::function<void(CGListenOnlyKeyboardObserver&)> prepareExactObserver;
        std::function<void(CGEventSourceActivityKeyboardObserver&)> prepareActivityObserver;
        // The modal alerts unless replaced.
        KeyboardDuckLiveSyncPermissionAlerts::Presenters alerts;
        KeyboardDuckApprovedCapability capability = KeyboardDuckApprovedCapabilities::currentDesktopShipping;
    };

    // The application's product, made on first use.
    static KeyboardDuckProductController& shared();

    KeyboardDuckProductController();
    explicit KeyboardDuckProductController(Environment environment);
    // Stops any observation of its own and takes the stage down.
    ~KeyboardDuckProductController();
    KeyboardDuckProductController(const KeyboardDuckProductController&) = delete;
    KeyboardDuckProductController& operator=(const KeyboardDuckProductController&) = delete;

    KeyboardDuckProductModeController& mode() { return mode_; }
    const KeyboardDuckProductModeController& mode() const { return mode_; }
    const KeyboardInputCoalescer& coalescer() const { return coalescer_; }
    const KeyboardLightStateEngine& lightEngine() const { return lightEngine_; }
    KeyboardDuckLiveSyncPermissionUX& permissionUX() { return permissionUX_; }
    const KeyboardDuckLiveSyncPermissionUX& permissionUX() const { return permissionUX_; }
    const KeyboardDuckAutoplaySequencer& autoplaySequencer() const { return autoplaySequencer_; }
    std::int64_t lastActivityEventCount() const { return lastActivityEventCount_; }
    CGListenOnlyKeyboardObserver* cgObserver() const { return cgObserver_.get(); }
    CGEventSourceActivityKeyboardObserver* activityObserver() const { return activityObserver_.get(); }
    KeyboardDuckProductPreviewHost* duckPreview() const { return duckPreview_.get(); }
    KeyboardObservationSession& session() const { return *hosting_.session; }
    // The live stage, made on first use.
    KeyboardDuckStageCoordinator& coordinator();
    bool hasCoordinator() const { return coordinator_ != nullptr; }

    // Carries out the effects; the entry point of every caller.
    void apply(const KeyboardDuckProductModeEffects& effects);
    // The product's put-away (quit): the mode's put-away, applied.
    void putAway();
    // The stage lost its display or owner, or the computer sleeps or wakes; the signal does not change
    // the handling.
    void noteHostTopologyInvalidated(KeyboardDuckHostTopologySignal signal);

    // The Live Sync flow.
    void handleLiveSyncIntentAction(const KeyboardDuckLiveSyncIntentAction& action);
    void beginLiveSyncObservation();

    // Observation.
    void startExactObservation(KeyboardObservationSession& session);
    void startActivityObservation(KeyboardObservationSession& session);
    void handleMidSessionExactPathLost(ExactPathLoss mark);

    // One publish: intent, lights, selection, preview action, then the lights on the stage.
    void publishCurrentPresentation(double now);

    // Resets.
    void clearPresentation();
    void stopAutoplay();
    void stopObservation();
    void teardownStage();

    // The preview duck's panel, shown; the stage's owner window.
    GlimmetPanel& duckOwner();
    // The only path that puts the stage on screen, at the front or the rear of its owner.
    void applyRearView(bool enabled);

    void clearLiveSyncDenyCooldown() { permissionUX_.denyCooldownActive = false; }

private:
    void handleSecureInput();
    void interruptForUnavailableObservation();
    void refreshAccessibilitySummary();
    void setPreviewAction(KeyboardDuckActionID action);
    void showDenialOfferingAutoplay(KeyboardDuckLiveSyncDenialReason reason);
    double now() const;

    Environment environment_;
    KeyboardDuckStageHosting hosting_;              // completed
    KeyboardObserverEnvironment observation_;       // completed
    KeyboardDuckProductModeController mode_;
    std::unique_ptr<KeyboardDuckProductPreviewHost> duckPreview_;
    KeyboardInputCoalescer coalescer_;
    KeyboardLightStateEngine lightEngine_;
    std::unique_ptr<KeyboardDuckStageCoordinator> coordinator_;
    KeyboardDuckLiveSyncPermissionUX permissionUX_;
    std::shared_ptr<CGListenOnlyKeyboardObserver> cgObserver_;
    std::shared_ptr<CGEventSourceActivityKeyboardObserver> activityObserver_;
    KeyboardDuckAutoplaySequencer autoplaySequencer_;
    std::int64_t lastActivityEventCount_ = 0;
};

// The product's menu actions and their validation. No menu carries them while the product is parked.
enum class KeyboardDuckProductMenuAction : std::uint8_t {
    showKeyboard,
    hideKeyboard,
    selectAutoplay,
    selectLiveSync,
    toggleRearView,
    stopPerformance,
};

namespace KeyboardDuckProductMenuActions {

// The action's name as an item carries it in its data: "showKeyboard:", …
std::string_view selector(KeyboardDuckProductMenuAction action);
std::optional<KeyboardDuckProductMenuAction> actionFromSelector(std::string_view selector);

void perform(KeyboardDuckProductController& product, KeyboardDuckProductMenuAction action);
// Enables, checks and shows the item by the product's menu visibility; an item without one of the
// product's actions is enabled.
void validateMenuItem(const KeyboardDuckProductController& product, QAction& item);

}  // namespace KeyboardDuckProductMenuActions

}  // namespace glimmets
