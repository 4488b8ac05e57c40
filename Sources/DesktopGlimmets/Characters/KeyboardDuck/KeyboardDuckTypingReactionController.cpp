/*
 * Turns live keyboard observation into reaction poses on every keyboard duck. `startObservation`
 * builds a listen-only observer. Its key-down events and a repeating tick feed the reaction
 * policy, whose decision replaces the reaction memory and sets the pose on each duck. Revoked
 * permission, a system disable and secure input are each posted to the main loop and end the run;
 * a run counter drops stale notices. Stopping with `clearPose` also empties the memory and returns
 * the ducks to idle. The menu helpers expose the toggle as a checkable item.
 */
#include "KeyboardDuckTypingReactionController.h"

#include "Characters/KeyboardDuck/KeyboardDuckGlimmetModel.h"
#include "Foundation/Log.h"
#include "Runtime/Input/KeyboardObservation/CGListenOnlyKeyboardObserver.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <string>
#include <utility>

namespace glimmets {

namespace {

KeyboardDuckGlimmetModel* duckOf(const GlimmetInteractionParticipant& creature) {
    // Null for creatures whose behaviour is not a keyboard duck; callers use this to skip them.
    return dynamic_cast<KeyboardDuckGlimmetModel*>(&creature.behavior());
}

}  // namespace

KeyboardDuckTypingReactionController& KeyboardDuckTypingReactionController::shared() {
    static KeyboardDuckTypingReactionController controller;
    return controller;
}

KeyboardDuckTypingReactionController::KeyboardDuckTypingReactionController(Environment environment)
    : environment_(std::move(environment)), observation_(environment_.observation.completed()) {}

KeyboardDuckTypingReactionController::~KeyboardDuckTypingReactionController() {
    tickTimer_.reset();
    observer_.reset();
}

void KeyboardDuckTypingReactionController::startObservation() {
    // Passing false drops any earlier observer and timer but leaves the poses alone.
    stopObservation(false);
    memory_ = KeyboardDuckReactionMemory::empty;
    reactToTypingEnabled_ = true;
    // Each start bumps the run, so a notice from run 2 arriving during run 3 is ignored by
    // `observationLost`.
    const std::uint64_t run = ++run_;

    observer_ = std::make_unique<CGListenOnlyKeyboardObserver>(observation_);
    observer_->allowListenAccessRequest = true;
    observer_->productObservationEnabled = true;
    observer_->semanticGeneration = KeyboardSemanticInputGeneration{1};
    observer_->onSemanticInput = [this](const KeyboardSemanticInputEvent& event) { receive(event); };
    // The observer has stopped itself by the time it calls: the rest waits for the main loop.
    const auto lost = [this, run] {
        // An injected poster wins. Otherwise the notice is queued on the Qt application, and with
        // no application it runs at once.
        if (environment_.postToMainThread) {
            environment_.postToMainThread([this, run] { observationLost(run); });
        } else if (auto* application = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(application, [this, run] { observationLost(run); }, Qt::QueuedConnection);
        } else {
            observationLost(run);
        }
    };
    observer_->onPermissionRevoked = lost;
    observer_->onSystemDisabled = lost;
    // Secure input stops the observer as well; the item must not stay ticked over a silent observer.
    observer_->onSecureInputActive = lost;
    if (environment_.prepareObserver) environment_.prepareObserver(*observer_);

    // The samples are not needed: the events carry everything the reactions use.
    const KeyboardObservationStartOutcome outcome = observer_->start([](const KeyboardObservationSample&) {});
    // Any outcome other than started or already observing undoes the start. The observer is
    // released, the toggle goes off, the ducks go idle, the outcome name is logged, and no timer
    // is made.
    if (outcome != KeyboardObservationStartOutcome::started &&
        outcome != KeyboardObservationStartOutcome::alreadyObserving) {
        observer_.reset();
        reactToTypingEnabled_ = false;
        memory_ = KeyboardDuckReactionMemory::empty;
        setPoseOnEveryDuck(KeyboardDuckReactionPose::idle);
        log("typing reactions unavailable (" + std::string(toString(outcome)) + ")");
        return;
    }
    tickTimer_.reset();
    // The tick lets the policy move the pose on between key presses.
    tickTimer_ = observation_.timers->repeating(tickInterval, [this] { tick(); });
}

void KeyboardDuckTypingReactionController::stopObservation(bool clearPose) {
    tickTimer_.reset();
    if (observer_) {
        observer_->stop();
        observer_.reset();
    }
    if (!clearPose) return;
    // Only a pose-clearing stop turns the toggle off. The non-clearing stop in `startObservation`
    // is followed by a fresh start.
    reactToTypingEnabled_ = false;
    memory_ = KeyboardDuckReactionMemory::empty;
    setPoseOnEveryDuck(KeyboardDuckReactionPose::idle);
}

void KeyboardDuckTypingReactionController::noteDuckRemoved(const GlimmetInteractionParticipant* leaving) {
    // The leaving duck is skipped by pointer. With two ducks, one leaving and the other visible,
    // observation keeps running.
    for (const auto& creature : liveCreatures()) {
        if (!creature || creature.get() == leaving || !duckOf(*creature)) continue;
        if (creature->isPanelVisible()) return;
    }
    stopObservation(true);
}

void KeyboardDuckTypingReactionController::toggleReactToTyping() {
    if (reactToTypingEnabled_) {
        stopObservation(true);
    } else {
        startObservation();
    }
}

void KeyboardDuckTypingReactionController::receive(const KeyboardSemanticInputEvent& event) {
    if (!reactToTypingEnabled_ || event.phase != KeyboardSemanticInputPhase::down) return;
    const double at = event.monotonicTimestamp;
    // Roles the policy calls special gags give a special key-down. Any other role, and events with
    // no role, count only as typing activity.
    const KeyboardDuckReactionInput input = event.role && KeyboardDuckReactionPolicy::isSpecialGagRole(*event.role)
                                                ? KeyboardDuckReactionInput::specialKeyDown(*event.role, at)
                                                : KeyboardDuckReactionInput::typingActivity(at);
    // Everything but key-downs while enabled returns early, leaving memory and poses unchanged.
    apply(KeyboardDuckReactionPolicy::pose(input, memory_));
}

void KeyboardDuckTypingReactionController::tick() {
    if (!reactToTypingEnabled_) return;
    // Uses the observation clock, since no event supplies a timestamp here.
    apply(KeyboardDuckReactionPolicy::pose(KeyboardDuckReactionInput::tick(observation_.uptime()), memory_));
}

void KeyboardDuckTypingReactionController::apply(const KeyboardDuckReactionDecision& decision) {
    // The memory is replaced before the poses are set, so the next event or tick builds on this
    // decision.
    memory_ = decision.memory;
    setPoseOnEveryDuck(decision.pose);
}

void KeyboardDuckTypingReactionController::setPoseOnEveryDuck(KeyboardDuckReactionPose pose) {
    for (const auto& creature : liveCreatures()) {
        if (!creature) continue;
        KeyboardDuckGlimmetModel* duck = duckOf(*creature);
        if (!duck) continue;
        // The same pose again is no new pose: the sit it owes still counts from its start.
        if (duck->reactionPose() == pose) continue;
        // Idle is reached by clearing the reaction pose, not by setting one.
        if (pose == KeyboardDuckReactionPose::idle) {
            duck->clearReactionPose();
        } else {
            duck->setReactionPose(pose);
        }
        // Only ducks whose pose changed have their view synced.
        creature->syncViewFromBehavior();
    }
}

void KeyboardDuckTypingReactionController::observationLost(std::uint64_t run) {
    // A notice of an earlier run, or of one the user already ended, changes nothing.
    if (run != run_ || !observer_) return;
    // `observer_` is null when the user has already stopped this run.
    stopObservation(true);
}

KeyboardDuckTypingReactionController::Creatures KeyboardDuckTypingReactionController::liveCreatures() const {
    // An injected list wins; otherwise every controller on the shared roster is used.
    if (environment_.liveCreatures) return environment_.liveCreatures();
    return GlimmetRoster::shared().allControllers();
}

void KeyboardDuckTypingReactionController::log(std::string_view message) const {
    if (environment_.log) {
        environment_.log(message);
    } else {
        // Without an injected sink, lines go to the shared log under the "KeyboardDuck" tag.
        logLine("KeyboardDuck", message);
    }
}

namespace KeyboardDuckTypingReactionMenuActions {

QAction* appendReactToTyping(QMenu& menu, KeyboardDuckTypingReactionController& controller) {
    QAction* item = menu.addAction(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
    item->setCheckable(true);
    validateMenuItem(*item, controller);
    // The item is the connection's context, so the connection ends with the item. The controller
    // is captured by reference and must outlive the item.
    QObject::connect(item, &QAction::triggered, item, [&controller] { controller.toggleReactToTyping(); });
    return item;
}

void validateMenuItem(QAction& item, const KeyboardDuckTypingReactionController& controller) {
    // The tick mirrors the toggle, and the item stays enabled even when observation could not
    // start.
    item.setChecked(controller.reactToTypingEnabled());
    item.setEnabled(true);
}

}  // namespace KeyboardDuckTypingReactionMenuActions

}  // namespace glimmets
