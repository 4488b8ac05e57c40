/*
 * Runs the keyboard duck product: turns the mode controller's effects into stage, presentation and
 * observation changes, and owns the observers. The stage coordinator and preview panel are built
 * lazily when first needed and released on teardown. Observation tries the exact listen-only path
 * and, when that fails or is lost under the exact capability, falls back to activity sampling.
 * Input flows through the coalescer, then the light engine, then the stage. Input callbacks check
 * the user mode and whether their own observer is still held, so releasing the observer pointer is
 * what silences a path. Live Sync permission is asked through alert presenters, and menu actions
 * map to selectors here as well.
 */
#include "KeyboardDuckProductController.h"

#include "KeyboardDuckProductPreviewHost.h"
#include "KeyboardDuckStageCoordinator.h"

#include "Keyboard/KeyboardObservationSeam.h"
#include "Keyboard/Stage/KeyboardDuckAccessibilityPolicy.h"
#include "Runtime/Input/KeyboardObservation/CGEventSourceActivityKeyboardObserver.h"
#include "Runtime/Input/KeyboardObservation/CGListenOnlyKeyboardObserver.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include <QAction>
#include <QVariant>

#include <array>
#include <utility>

namespace glimmets {

namespace {

using Outcome = KeyboardObservationStartOutcome;
using Reason = KeyboardDuckInterruptReason;
using Capability = KeyboardDuckApprovedCapability;
using UserMode = KeyboardDuckUserMode;
using LifecycleEvent = KeyboardObservationLifecycleEvent;
using Signals = KeyboardObservationEnvironmentSignals;

// Each reset starts the coalescer in the idle semantic state.
KeyboardInputCoalescer freshCoalescer() { return KeyboardInputCoalescer(KeyboardSemanticInputState::idle); }

// Only these four outcomes count as failure, so startExactObservation keeps its observer for any
// other outcome, while startActivityObservation accepts only started.
bool failedToStart(Outcome outcome) {
    return outcome == Outcome::permissionUnavailable || outcome == Outcome::systemDisabled ||
           outcome == Outcome::productDisabled || outcome == Outcome::secureInputActive;
}

}  // namespace

KeyboardDuckProductController& KeyboardDuckProductController::shared() {
    // Kept for the process: the shell tears it down at quit, and its stage outlives no application.
    static auto* product = new KeyboardDuckProductController();
    return *product;
}

KeyboardDuckProductController::KeyboardDuckProductController() : KeyboardDuckProductController(Environment{}) {}

// Hosting and observation are completed from the environment, and each missing alert presenter is
// filled with the modal one on its own, so a test may supply just one of them.
KeyboardDuckProductController::KeyboardDuckProductController(Environment environment)
    : environment_(std::move(environment)),
      hosting_(environment_.hosting.completed()),
      observation_(environment_.observation.completed()),
      mode_(environment_.capability, KeyboardDuckProductModeState::initial),
      coalescer_(freshCoalescer()) {
    if (!environment_.alerts.education || !environment_.alerts.denial) {
        const auto modal = KeyboardDuckLiveSyncPermissionAlerts::Presenters::modal();
        if (!environment_.alerts.education) environment_.alerts.education = modal.education;
        if (!environment_.alerts.denial) environment_.alerts.denial = modal.denial;
    }
}

KeyboardDuckProductController::~KeyboardDuckProductController() {
    // The observers are stopped before the session is torn down, and the session is left alone
    // when no observer is held.
    if (cgObserver_ || activityObserver_) {
        if (cgObserver_) cgObserver_->stop();
        if (activityObserver_) activityObserver_->stop();
        session().teardown();
    }
    coordinator_.reset();
    duckPreview_.reset();
}

// Created on first use; the topology callback captures this, and the destructor resets the
// coordinator before the controller's members go.
KeyboardDuckStageCoordinator& KeyboardDuckProductController::coordinator() {
    if (!coordinator_) {
        coordinator_ = std::make_unique<KeyboardDuckStageCoordinator>(ownerInstanceID, *hosting_.screens, hosting_.art);
        coordinator_->onHostTopologyInvalidated = [this](KeyboardDuckHostTopologySignal signal) {
            noteHostTopologyInvalidated(signal);
        };
    }
    return *coordinator_;
}

double KeyboardDuckProductController::now() const { return observation_.uptime(); }

// MARK: Effects

void KeyboardDuckProductController::apply(const KeyboardDuckProductModeEffects& effects) {
    // A no-op set of effects returns early and also skips the accessibility refresh.
    if (effects.isNoOp()) return;
    // The stage is parked: a deployment ends as a teardown.
    if (effects.deployStage) teardownStage();
    if (effects.stopObservation) stopObservation();
    if (effects.clearLightsAndChoreography) clearPresentation();
    // Rear view is not applied when a teardown follows, because applyRearView would create the
    // preview and stage only to destroy them.
    if (effects.setRearViewEnabled && !effects.teardownStage) applyRearView(*effects.setRearViewEnabled);
    // The autoplay-only capability never starts observation. Stopping first leaves at most one
    // observer running; the activity capability goes straight to activity sampling, every other
    // capability tries the exact path first.
    if (effects.startObservation && mode_.capability() != Capability::autoplayOnly) {
        stopObservation();
        if (mode_.capability() == Capability::activity) startActivityObservation(session());
        else startExactObservation(session());
    }
    // Teardown runs last so that nothing above recreates the stage after it; the summary refresh
    // then does nothing when the preview is gone.
    if (effects.teardownStage) teardownStage();
    refreshAccessibilitySummary();
}

void KeyboardDuckProductController::putAway() { apply(mode_.putAway()); }

void KeyboardDuckProductController::refreshAccessibilitySummary() {
    if (!duckPreview_) return;
    duckPreview_->applyAccessibilitySummary(
        KeyboardDuckAccessibilityPolicy::summary(mode_.state(), mode_.capability(), session().phase()));
}

// MARK: Resets

void KeyboardDuckProductController::stopAutoplay() {
    // There is no Autoplay timer to stop: nothing advances the sequencer while the product is parked.
    autoplaySequencer_.reset();
}

void KeyboardDuckProductController::clearPresentation() {
    // The performance is reset, then the reset is pushed before the snapshot is cleared, and the
    // preview returns to the idle-ready action.
    coalescer_.reset();
    lightEngine_.reset();
    if (coordinator_) {
        coordinator_->resetPerformance(Reason::putAway);
        coordinator_->pushPresentationIfVisible();
        coordinator_->clearSnapshot();
    }
    setPreviewAction(KeyboardDuckActionID::idleReady);
}

void KeyboardDuckProductController::stopObservation() {
    // Observers are stopped before they are released. The event count returns to zero so the next
    // activity session counts from scratch. The sample handler is cleared before the session's
    // teardown, and a new coalescer generation with unknown capability follows.
    stopAutoplay();
    if (cgObserver_) {
        cgObserver_->stop();
        cgObserver_.reset();
    }
    if (activityObserver_) {
        activityObserver_->stop();
        activityObserver_.reset();
    }
    lastActivityEventCount_ = 0;
    KeyboardObservationSession& observing = session();
    observing.onSampleChanged = nullptr;
    observing.teardown();
    coalescer_.beginNewGeneration(KeyboardObservationCapability::unknown, KeyboardSemanticInputSourceMode::synthetic);
    if (coordinator_) {
        coordinator_->interruptPerformance(Reason::observationUnavailable);
        coordinator_->pushPresentationIfVisible();
    }
}

void KeyboardDuckProductController::teardownStage() {
    // Presentation and observation stop before the coordinator is torn down, and the panel is
    // ordered out and closed before its host is released.
    clearPresentation();
    stopObservation();
    if (coordinator_) coordinator_->teardown();
    if (duckPreview_) {
        duckPreview_->panel().orderOut();
        duckPreview_->panel().close();
        duckPreview_.reset();
    }
}

void KeyboardDuckProductController::setPreviewAction(KeyboardDuckActionID action) {
    if (duckPreview_) duckPreview_->view().setActionID(action);
}

// MARK: Stage

GlimmetPanel& KeyboardDuckProductController::duckOwner() {
    // The preview host is built once and shown on every call; its panel owns the stage.
    if (!duckPreview_) {
        duckPreview_ = std::make_unique<KeyboardDuckProductPreviewHost>(*hosting_.screens, hosting_.characterScale(),
                                                                         hosting_.art);
    }
    return duckPreview_->show();
}

void KeyboardDuckProductController::applyRearView(bool enabled) {
    // The owner panel is obtained first, so it exists before the coordinator shows the stage on
    // it.
    GlimmetPanel& owner = duckOwner();
    KeyboardDuckStageCoordinator& stage = coordinator();
    stage.showStage(owner, hosting_.characterScale(), hosting_.visibleFrame(owner),
                    enabled ? CompanionStageAttachmentMode::rear : CompanionStageAttachmentMode::front);
    stage.setRearViewPresentation(enabled);
}

// MARK: Publishing

void KeyboardDuckProductController::publishCurrentPresentation(double at) {
    // One pass of the pipeline at the same time: the coalescer's intent feeds the light engine's
    // snapshot and the stage's performance choice, the preview mirrors the chosen action, and the
    // snapshot is applied last.
    const KeyboardInputPresentationIntent intent = coalescer_.presentationIntent(at);
    const KeyboardPresentationSnapshot snapshot = lightEngine_.apply(intent, at);
    KeyboardDuckStageCoordinator& stage = coordinator();
    const KeyboardDuckPerformanceSelection selection = stage.applyPerformanceIntent(intent, at);
    setPreviewAction(selection.actionID);
    stage.applyPresentationSnapshot(snapshot);
}

// MARK: Observation

void KeyboardDuckProductController::startExactObservation(KeyboardObservationSession& observing) {
    // A new exact generation, whose number is given to the observer below.
    coalescer_.beginNewGeneration(KeyboardObservationCapability::available, KeyboardSemanticInputSourceMode::exact);
    lightEngine_.reset();

    auto observer = std::make_shared<CGListenOnlyKeyboardObserver>(observation_);
    observer->allowListenAccessRequest = true;
    observer->productObservationEnabled = true;
    observer->semanticGeneration = coalescer_.state().generation;
    observer->onSemanticInput = [this](const KeyboardSemanticInputEvent& event) {
        // Events are dropped unless Live Sync is the mode, observation is wanted and this path's
        // observer is still held; only changes the coalescer reports are published.
        if (mode_.state().mode != UserMode::liveSync || !mode_.state().observationWanted || !cgObserver_) return;
        if (event.sourceMode != KeyboardSemanticInputSourceMode::exact) return;
        if (coalescer_.ingestExact(event)) publishCurrentPresentation(event.monotonicTimestamp);
    };
    observer->onSystemDisabled = [this] { handleMidSessionExactPathLost(ExactPathLoss::systemDisabled); };
    observer->onPermissionRevoked = [this] { handleMidSessionExactPathLost(ExactPathLoss::permissionRevoked); };
    observer->onSecureInputActive = [this] { handleSecureInput(); };
    // The test hook sees the fully wired observer before it starts.
    if (environment_.prepareExactObserver) environment_.prepareExactObserver(*observer);
    // Stored before the start, so callbacks raised during the start pass the guard above.
    cgObserver_ = observer;

    const Outcome outcome = observing.start(observer, KeyboardObservationLifecycleCandidate::exactCG);
    // On failure the exact capability falls back to activity sampling on the same session; for
    // other capabilities the performance is interrupted.
    if (!failedToStart(outcome)) return;
    cgObserver_.reset();
    if (mode_.capability() == Capability::exact) {
        startActivityObservation(observing);
    } else {
        interruptForUnavailableObservation();
    }
}

void KeyboardDuckProductController::startActivityObservation(KeyboardObservationSession& observing) {
    // A session still running, for example from a failed exact start, is stopped before the new
    // start.
    if (observing.phase() != KeyboardObservationPhase::idle) observing.stop();
    coalescer_.beginNewGeneration(KeyboardObservationCapability::available, KeyboardSemanticInputSourceMode::activity);
    lightEngine_.reset();
    lastActivityEventCount_ = 0;

    observing.onSampleChanged = [this](const KeyboardObservationSample& sample) {
        if (mode_.state().mode != UserMode::liveSync || !mode_.state().observationWanted || !activityObserver_) return;
        // Samples carrying an opaque key identity are skipped.
        if (sample.hasOpaqueKeyIdentity) return;
        const double at = now();
        // Only a rise in the count is a pulse, and one pulse however large the rise: 3 then 5
        // gives a single pulse, and 5 again gives none.
        if (sample.eventCount > lastActivityEventCount_) {
            lastActivityEventCount_ = sample.eventCount;
            coalescer_.ingestActivityPulse(at, coalescer_.state().generation);
        }
        // Published even without new events, so that the cadence can fall back to idle.
        publishCurrentPresentation(at);
    };
    auto observer = std::make_shared<CGEventSourceActivityKeyboardObserver>(observation_);
    observer->productObservationEnabled = true;
    observer->onSecureInputActive = [this] { handleSecureInput(); };
    if (environment_.prepareActivityObserver) environment_.prepareActivityObserver(*observer);
    activityObserver_ = observer;

    const Outcome outcome = observing.start(observer, KeyboardObservationLifecycleCandidate::activity);
    // Anything but started undoes the wiring and interrupts.
    if (outcome == Outcome::started) return;
    activityObserver_.reset();
    observing.onSampleChanged = nullptr;
    interruptForUnavailableObservation();
}

void KeyboardDuckProductController::interruptForUnavailableObservation() {
    if (coordinator_) {
        coordinator_->interruptPerformance(Reason::observationUnavailable);
        coordinator_->pushPresentationIfVisible();
    }
    clearPresentation();
}

void KeyboardDuckProductController::handleSecureInput() {
    KeyboardObservationSession& observing = session();
    // The lifecycle is only applied while the session is observing.
    if (observing.phase() == KeyboardObservationPhase::observing) {
        observing.applyLifecycle(LifecycleEvent{LifecycleEvent::Kind::secureInputBegan, false},
                                 Signals{true, false, true, false});
    }
    // The performance ends; the mode and whether observation is wanted stay for a later resume.
    interruptForUnavailableObservation();
}

void KeyboardDuckProductController::handleMidSessionExactPathLost(ExactPathLoss mark) {
    KeyboardObservationSession& observing = session();
    if (observing.phase() == KeyboardObservationPhase::observing) {
        if (mark == ExactPathLoss::systemDisabled) {
            observing.applyLifecycle(LifecycleEvent{LifecycleEvent::Kind::systemDisabled, false},
                                     Signals{true, false, false, true});
        } else {
            observing.applyLifecycle(LifecycleEvent{LifecycleEvent::Kind::accessRevoked, false},
                                     Signals{true, false, false, false});
        }
    }
    if (cgObserver_) {
        // The observer may be the one calling: it copes with being stopped and let go in its callback.
        const auto lost = std::move(cgObserver_);
        lost->stop();
    }
    interruptForUnavailableObservation();

    // Only the exact capability in Live Sync falls back; if an activity observer is then held, no
    // denial is shown.
    if (mode_.capability() == Capability::exact && mode_.state().mode == UserMode::liveSync) {
        if (observing.phase() != KeyboardObservationPhase::idle) observing.stop();
        startActivityObservation(observing);
        if (activityObserver_) return;  // Live Sync goes on at the activity cadence
    }
    // Otherwise a cooldown is set, Live Sync is cleared with the stage kept, and the user is
    // offered Autoplay.
    permissionUX_.denyCooldownActive = true;
    apply(mode_.clearLiveSyncToNonLiveKeepingStage());
    showDenialOfferingAutoplay(KeyboardDuckLiveSyncDenialReason::midSessionUnavailable);
}

// MARK: Live Sync

void KeyboardDuckProductController::showDenialOfferingAutoplay(KeyboardDuckLiveSyncDenialReason reason) {
    // With the modal presenters this blocks until answered; only the Autoplay choice is recorded.
    const auto choice = environment_.alerts.denial(KeyboardDuckLiveSyncDenialContent::forReason(reason));
    if (choice == KeyboardDuckLiveSyncDenialChoice::useAutoplay) {
        permissionUX_.noteUserChoseNonLiveFallback();
        stopAutoplay();
    }
}

// Education recurses once into the action the permission UX returns for the choice, unless the
// user chose Autoplay; the denial branch clears Live Sync before asking.
void KeyboardDuckProductController::handleLiveSyncIntentAction(const KeyboardDuckLiveSyncIntentAction& action) {
    using Kind = KeyboardDuckLiveSyncIntentAction::Kind;
    switch (action.kind) {
        case Kind::presentEducation: {
            // An education action without content does nothing.
            if (!action.education) return;
            const auto choice = environment_.alerts.education(*action.education);
            const KeyboardDuckLiveSyncIntentAction next = permissionUX_.applyEducationChoice(choice);
            if (choice == KeyboardDuckLiveSyncEducationChoice::useAutoplay) stopAutoplay();
            else handleLiveSyncIntentAction(next);
            return;
        }
        case Kind::offerDenialFallback:
            apply(mode_.clearLiveSyncToNonLiveKeepingStage());
            showDenialOfferingAutoplay(
                action.denialReason.value_or(KeyboardDuckLiveSyncDenialReason::permissionDeniedOrUnavailable));
            return;
        case Kind::proceedToObservation: beginLiveSyncObservation(); return;
        case Kind::ignored: return;
    }
}

void KeyboardDuckProductController::beginLiveSyncObservation() {
    apply(mode_.selectLiveSync());
    // Returns when observation is not wanted or an observer is running; otherwise selecting Live
    // Sync started nothing, which is handled as a denial.
    if (!mode_.state().observationWanted || cgObserver_ || activityObserver_) return;
    permissionUX_.denyCooldownActive = true;
    apply(mode_.clearLiveSyncToNonLiveKeepingStage());
    showDenialOfferingAutoplay(KeyboardDuckLiveSyncDenialReason::permissionDeniedOrUnavailable);
}

// MARK: Faults

void KeyboardDuckProductController::noteHostTopologyInvalidated(KeyboardDuckHostTopologySignal) {
    // Clears the cooldown, takes the recovery's four effects, and always forces stopping
    // observation and clearing the presentation.
    permissionUX_.denyCooldownActive = false;
    const KeyboardDuckProductModeEffects cleared =
        KeyboardDuckLifecycleFaultRecovery::clearActivePerformanceKeepingStage(mode_);
    KeyboardDuckProductModeEffects effects;
    effects.deployStage = cleared.deployStage;
    effects.teardownStage = cleared.teardownStage;
    effects.startObservation = cleared.startObservation;
    effects.setRearViewEnabled = cleared.setRearViewEnabled;
    effects.stopObservation = true;
    effects.clearLightsAndChoreography = true;
    apply(effects);
    // The new generation and interruption use a different reason from the one clearPresentation
    // uses, and the snapshot is cleared again after them.
    coalescer_.beginNewGeneration(KeyboardObservationCapability::unknown, KeyboardSemanticInputSourceMode::synthetic);
    if (coordinator_) {
        coordinator_->interruptPerformance(Reason::beginNewGeneration);
        coordinator_->clearSnapshot();
    }
    stopObservation();
    refreshAccessibilitySummary();
}

// MARK: Menu actions

namespace KeyboardDuckProductMenuActions {

namespace {

using Action = KeyboardDuckProductMenuAction;

// Maps each action to its selector string; both lookups scan this table from the start.
constexpr std::array<std::pair<Action, std::string_view>, 6> selectors{{
    {Action::showKeyboard, "showKeyboard:"},
    {Action::hideKeyboard, "hideKeyboard:"},
    {Action::selectAutoplay, "selectAutoplay:"},
    {Action::selectLiveSync, "selectLiveSync:"},
    {Action::toggleRearView, "toggleRearView:"},
    {Action::stopPerformance, "stopPerformance:"},
}};

}  // namespace

std::string_view selector(KeyboardDuckProductMenuAction action) {
    for (const auto& [candidate, name] : selectors) {
        if (candidate == action) return name;
    }
    // An action not in the table gets an empty selector.
    return {};
}

std::optional<KeyboardDuckProductMenuAction> actionFromSelector(std::string_view name) {
    for (const auto& [candidate, known] : selectors) {
        if (known == name) return candidate;
    }
    return std::nullopt;
}

void perform(KeyboardDuckProductController& product, KeyboardDuckProductMenuAction action) {
    KeyboardDuckProductModeController& mode = product.mode();
    switch (action) {
        case Action::showKeyboard:  // parked: showing the keyboard hides it
        case Action::hideKeyboard:
            product.clearLiveSyncDenyCooldown();
            product.apply(mode.hideKeyboard());
            return;
        case Action::selectAutoplay:
            // Parked: nothing drives Autoplay, so choosing it only stops it.
            product.clearLiveSyncDenyCooldown();
            product.stopAutoplay();
            return;
        case Action::selectLiveSync:
            // Autoplay-only ignores the item; Live Sync already wanted just reapplies the
            // selection, and otherwise the permission UX decides whether to educate, deny or
            // proceed.
            if (mode.capability() == Capability::autoplayOnly) return;
            if (mode.state().mode == UserMode::liveSync && mode.state().observationWanted) {
                product.apply(mode.selectLiveSync());
                return;
            }
            product.handleLiveSyncIntentAction(product.permissionUX().evaluateLiveSyncIntent(mode.capability()));
            return;
        case Action::toggleRearView:
            // Rear view and stopping only act while the stage is visible.
            if (mode.state().stageVisible) product.apply(mode.toggleRearView());
            return;
        case Action::stopPerformance:
            product.clearLiveSyncDenyCooldown();
            if (mode.state().stageVisible) product.apply(mode.stopPerformance());
            return;
    }
}

void validateMenuItem(const KeyboardDuckProductController& product, QAction& item) {
    // The item's data string is matched against the selectors; an item that matches none stays
    // enabled.
    const auto action = actionFromSelector(item.data().toString().toStdString());
    if (!action) {
        item.setEnabled(true);
        return;
    }
    const KeyboardDuckProductMenuVisibility visibility = product.mode().menuVisibility();
    const KeyboardDuckProductModeState& state = product.mode().state();
    // Only the items given a check state are made checkable.
    const auto check = [&item](bool on) {
        item.setCheckable(true);
        item.setChecked(on);
    };
    switch (*action) {
        case Action::showKeyboard: item.setEnabled(visibility.showKeyboardEnabled); return;
        case Action::hideKeyboard: item.setEnabled(visibility.hideKeyboardEnabled); return;
        case Action::selectAutoplay:
            check(state.mode == UserMode::autoplay);
            item.setEnabled(visibility.autoplayEnabled);
            return;
        case Action::selectLiveSync:
            check(state.mode == UserMode::liveSync);
            item.setVisible(visibility.liveSyncVisible);
            item.setEnabled(visibility.liveSyncEnabled);
            return;
        case Action::toggleRearView:
            check(state.rearViewEnabled);
            item.setEnabled(visibility.rearViewEnabled);
            return;
        case Action::stopPerformance: item.setEnabled(visibility.stopPerformanceEnabled); return;
    }
}

}  // namespace KeyboardDuckProductMenuActions

}  // namespace glimmets
