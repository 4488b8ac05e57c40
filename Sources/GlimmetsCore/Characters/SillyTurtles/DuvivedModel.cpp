/*
 * Runs Duvived's state machine: step() sends each tick to the handler for the current state, and
 * every transition zeroes the elapsed timers of the states it leaves. One clue note chains five
 * actions through stepAction. UFO thoughts run only while idle, and only one that ends naturally
 * arms the cooldown; every interruption goes through endThoughtWithoutCooldown. The walk mumble
 * cadence is restarted on every state change and advanced only while walking.
 */
#include "Characters/SillyTurtles/DuvivedModel.h"

#include "Characters/SillyTurtles/DuvivedMumbleCopy.h"
#include "Hosting/GlimmetHostTick.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Not a number, or below the floor, gives the floor.
double atLeast(double value, double floor) { return value >= floor ? value : floor; }

// The action that follows `action` in the clue sequence; none after the confirmation.
std::optional<DuvivedAction> nextInClueSequence(DuvivedAction action) {
    // For example, attachClue gives realization, while conspiracyConfirmed and any action outside
    // the sequence give nothing, so the chain ends.
    const auto& sequence = DuvivedActions::clueSequence;
    const auto found = std::find(sequence.begin(), sequence.end(), action);
    if (found == sequence.end() || found + 1 == sequence.end()) return std::nullopt;
    return *(found + 1);
}

}  // namespace

// A NaN fails the comparison in atLeast and so becomes the floor. An infinite or NaN cooldown
// becomes 16 s. ufoThoughtEveryNthIdle is held at 1 or more because enterIdle takes a modulo by
// it.
DuvivedTuning::DuvivedTuning(double gravity, double walkSpeed, double idleDuration, double landingDuration,
                             double airDragPerSecond, double walkFrameDuration, double ufoThoughtDuration,
                             double ufoThoughtCooldown, int ufoThoughtEveryNthIdle, double ufoThoughtIdlePresence,
                             double walkMumbleDuration, double walkMumbleGap, double walkMumbleFirstDelay)
    : SillyTurtleBodyTuning(gravity, walkSpeed, idleDuration, landingDuration, airDragPerSecond, walkFrameDuration),
      ufoThoughtDuration(atLeast(ufoThoughtDuration, 0.01)),
      ufoThoughtCooldown(!std::isfinite(ufoThoughtCooldown) ? 16 : std::max(0.0, ufoThoughtCooldown)),
      ufoThoughtEveryNthIdle(std::max(1, ufoThoughtEveryNthIdle)),
      ufoThoughtIdlePresence(atLeast(ufoThoughtIdlePresence, 0.01)),
      walkMumbleDuration(atLeast(walkMumbleDuration, 0.01)),
      walkMumbleGap(atLeast(walkMumbleGap, 0.01)),
      walkMumbleFirstDelay(atLeast(walkMumbleFirstDelay, 0)) {}

// In constructor order: gravity −1700, walk speed 42, idle 1.6 s, landing 0.24 s, drag 0.02, walk
// frame 0.14 s, thought 2.2 s, cooldown 16 s, every 3rd idle entry, 10 s presence, mumble 1.6 s,
// gap 2.8 s, first delay 0.7 s.
DuvivedTuning SillyTurtleTunings::duvived() { return {-1700, 42, 1.6, 0.24, 0.02, 0.14, 2.2, 16, 3, 10, 1.6, 2.8, 0.7}; }

DuvivedModel::DuvivedModel(const DuvivedTuning& tuning, UnitRandom systemRandom)
    : SillyTurtleBody(systemRandom), tuning_(tuning) {}

int DuvivedModel::walkFrame() const {
    if (state_ != SillyTurtleState::walking) return 0;
    // Counts whole frame durations into the walk and wraps them by the walk frame count, so the
    // cycle repeats for as long as the walk lasts.
    return wholeFramesModulo(walkElapsed_, tuning_.walkFrameDuration, DuvivedTuning::walkFrameCount);
}

int DuvivedModel::actionFrame() const {
    return state_ == SillyTurtleState::action ? frameIndex(action_, actionElapsed_) : 0;
}

bool DuvivedModel::actionPoseVisible() const {
    return state_ == SillyTurtleState::action && isPoseVisible(action_, actionElapsed_);
}

double DuvivedModel::actionProgress() const {
    if (state_ != SillyTurtleState::action) return 0;
    return playbackProgress(actionElapsed_, playbackDuration(action_));
}

// Example: at p = 0.4 the lift is 0.22 / 0.44 = 0.5; at p = 0.9 it is 1 − 0.08 / 0.18 ≈ 0.56. A
// NaN or non-positive p gives 0 through the first guard.
double DuvivedModel::ufoLiftProgress() const {
    if (state_ != SillyTurtleState::action || action_ != DuvivedAction::ufoTractorBeam) return 0;
    double p = actionElapsed_ / playbackDuration(action_);
    if (!(p > 0)) return 0;
    p = std::min(p, 1.0);
    if (p < 0.18) return 0;
    if (p < 0.62) return (p - 0.18) / 0.44;
    if (p < 0.82) return 1;
    return std::max(0.0, 1 - (p - 0.82) / 0.18);
}

bool DuvivedModel::canBeginAction() const { return isRestingOnFloor(state_) || state_ == SillyTurtleState::action; }

// Clearing the flag stops a named action from chaining into the clue sequence when it ends.
bool DuvivedModel::startAction(DuvivedAction action) {
    if (!canBeginAction()) return false;
    clueSequenceActive_ = false;
    beginAction(action);
    return true;
}

bool DuvivedModel::beginClueInvestigationFromObject() {
    if (!isFreeForWorldObjects()) return false;
    // The flag is set before beginAction, which leaves it alone, so stepAction sees it and moves
    // on to attachClue.
    clueSequenceActive_ = true;
    beginAction(DuvivedAction::clueDiscovery);
    return true;
}

bool DuvivedModel::canStartUFOThought() const {
    return !ufoThoughtActive_ && ufoThoughtCooldownRemaining_ <= 0 && state_ == SillyTurtleState::idle;
}

bool DuvivedModel::startUFOThought() {
    if (!canStartUFOThought()) return false;
    ufoThoughtActive_ = true;
    ufoThoughtElapsed_ = 0;
    return true;
}

bool DuvivedModel::isFreeForWorldObjects() const { return isRestingOnFloor(state_) && !isStandStillEnabled_; }

// Restarting the action timer is what lets a new action cut into a running one. Velocity and the
// thought are dropped, and the caller decides whether the clue flag holds.
void DuvivedModel::beginAction(DuvivedAction action) {
    endThoughtWithoutCooldown();
    beginWalkMumbleCadence();
    action_ = action;
    idlePresenceElapsed_ = 0;
    velocity_ = {};
    idleElapsed_ = walkElapsed_ = actionElapsed_ = landingElapsed_ = 0;
    state_ = SillyTurtleState::action;
}

void DuvivedModel::enterIdle() {
    beginWalkMumbleCadence();
    idlePresenceElapsed_ = idleElapsed_ = walkElapsed_ = 0;
    state_ = SillyTurtleState::idle;
    // Every idle entry counts, whether it comes after landing, after an action or after a Stand
    // Still stop. With n = 3, entries 3, 6 and 9 can start a thought, provided the cooldown has
    // run out.
    ++idleVisitCount_;
    // A running thought carries on into the new idle period.
    if (autonomousRareLifeOffersEnabled_ && idleVisitCount_ % tuning_.ufoThoughtEveryNthIdle == 0 &&
        !ufoThoughtActive_ && ufoThoughtCooldownRemaining_ <= 0) {
        ufoThoughtActive_ = true;
        ufoThoughtElapsed_ = 0;
    }
}

// Only a thought that runs to its end sets the cooldown.
void DuvivedModel::endThoughtWithoutCooldown() {
    ufoThoughtActive_ = false;
    ufoThoughtElapsed_ = 0;
}

void DuvivedModel::beginWalkMumbleCadence() {
    // The bubble is cleared, but mumbleIndex_ is kept, so the next walk continues through the
    // lines.
    speechBubble_ = {};
    mumbleCadence_ = MumbleCadence::waitingFirst;
    mumbleElapsed_ = 0;
}

void DuvivedModel::showNextWalkMumble() {
    speechBubble_.mumble = DuvivedMumbleCopy::line(mumbleIndex_);
    ++mumbleIndex_;
    mumbleCadence_ = MumbleCadence::showing;
    mumbleElapsed_ = 0;
}

// With the defaults, lines appear at 0.7, 5.1 and 9.5 s into a walk, each shown for 1.6 s. Any
// time past a threshold is dropped, because each transition zeroes mumbleElapsed_.
void DuvivedModel::stepWalkMumble(double dt) {
    if (!isWalkMumbleEnabled_ || state_ != SillyTurtleState::walking || isStandStillEnabled_) {
        beginWalkMumbleCadence();
        return;
    }
    mumbleElapsed_ += dt;
    switch (mumbleCadence_) {
    case MumbleCadence::waitingFirst:
        if (mumbleElapsed_ >= tuning_.walkMumbleFirstDelay) showNextWalkMumble();
        break;
    case MumbleCadence::showing:
        if (mumbleElapsed_ >= tuning_.walkMumbleDuration) {
            speechBubble_ = {};
            mumbleCadence_ = MumbleCadence::gap;
            mumbleElapsed_ = 0;
        }
        break;
    case MumbleCadence::gap:
        if (mumbleElapsed_ >= tuning_.walkMumbleGap) showNextWalkMumble();
        break;
    }
}

DesktopPoint DuvivedModel::step(double deltaTime) {
    // A zero, negative or NaN step returns before anything else runs, so even the cooldown does
    // not tick. Any other step ticks the cooldown in every state, including grabbed.
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};
    ufoThoughtCooldownRemaining_ = std::max(0.0, ufoThoughtCooldownRemaining_ - dt);
    switch (state_) {
    case SillyTurtleState::idle: return stepIdle(dt);
    case SillyTurtleState::walking: return stepWalking(dt);
    case SillyTurtleState::action: return stepAction(dt);
    case SillyTurtleState::grabbed: return {};
    case SillyTurtleState::flying: return stepFlight(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case SillyTurtleState::landing:
        landingElapsed_ += dt;
        if (landingElapsed_ >= tuning_.landingDuration) {
            landingElapsed_ = 0;
            enterIdle();
        }
        return {};
    }
    return {};
}

// Presence time keeps counting while Stand Still holds him. With the defaults, idle ends at 1.6 s,
// long before the 10 s presence mark, so the presence thought mostly fires under Stand Still.
DesktopPoint DuvivedModel::stepIdle(double dt) {
    idlePresenceElapsed_ += dt;
    if (ufoThoughtActive_) {
        ufoThoughtElapsed_ += dt;
        if (ufoThoughtElapsed_ >= tuning_.ufoThoughtDuration) {
            endThoughtWithoutCooldown();
            ufoThoughtCooldownRemaining_ = tuning_.ufoThoughtCooldown;
        }
    } else if (autonomousRareLifeOffersEnabled_ && idlePresenceElapsed_ >= tuning_.ufoThoughtIdlePresence &&
               ufoThoughtCooldownRemaining_ <= 0) {
        ufoThoughtActive_ = true;
        ufoThoughtElapsed_ = 0;
    }
    if (isStandStillEnabled_) return {};
    idleElapsed_ += dt;
    // Walking away ends the thought without arming the cooldown, so the next idle period can start
    // one again.
    if (idleElapsed_ >= tuning_.idleDuration) {
        endThoughtWithoutCooldown();
        idlePresenceElapsed_ = idleElapsed_ = walkElapsed_ = 0;
        beginWalkMumbleCadence();
        state_ = SillyTurtleState::walking;
    }
    return {};
}

DesktopPoint DuvivedModel::stepWalking(double dt) {
    if (isStandStillEnabled_) {
        enterIdle();
        return {};
    }
    walkElapsed_ += dt;
    stepWalkMumble(dt);
    // With facing 1, a full 0.05 s step moves 42 × 0.05 = 2.1 sideways and none vertically.
    return {tuning_.walkSpeed * facing_ * dt, 0};
}

DesktopPoint DuvivedModel::stepAction(double dt) {
    actionElapsed_ += dt;
    // Moving to the next clue action zeroes actionElapsed_, so time past the end of the current
    // action is not carried over.
    if (actionElapsed_ < playbackDuration(action_)) return {};
    if (clueSequenceActive_) {
        if (const std::optional<DuvivedAction> next = nextInClueSequence(action_)) {
            beginAction(*next);
            return {};
        }
    }
    clueSequenceActive_ = false;
    actionElapsed_ = 0;
    enterIdle();
    return {};
}

void DuvivedModel::grab() {
    endThoughtWithoutCooldown();
    beginWalkMumbleCadence();
    clueSequenceActive_ = false;
    state_ = SillyTurtleState::grabbed;
    idlePresenceElapsed_ = 0;
    velocity_ = {};
    idleElapsed_ = walkElapsed_ = actionElapsed_ = landingElapsed_ = 0;
}

// The timers are zeroed after beginFlight, so landing and idle start from zero once he comes down.
void DuvivedModel::release(DesktopPoint velocity) {
    clueSequenceActive_ = false;
    endThoughtWithoutCooldown();
    beginWalkMumbleCadence();
    beginFlight(velocity);
    idlePresenceElapsed_ = 0;
    idleElapsed_ = walkElapsed_ = actionElapsed_ = landingElapsed_ = 0;
}

void DuvivedModel::land() {
    // Calls outside flight are ignored, so a stray land cannot interrupt a walk or an action.
    if (state_ != SillyTurtleState::flying) return;
    endThoughtWithoutCooldown();
    beginWalkMumbleCadence();
    velocity_ = {};
    walkElapsed_ = actionElapsed_ = landingElapsed_ = 0;
    state_ = SillyTurtleState::landing;
}

void DuvivedModel::setStandStillEnabled(bool enabled) {
    // Repeated calls are ignored. Switching Stand Still off only lets idleElapsed_ start advancing
    // again from where it stopped.
    if (enabled == isStandStillEnabled_) return;
    isStandStillEnabled_ = enabled;
    if (!enabled) return;
    if (state_ == SillyTurtleState::walking) enterIdle();
    velocity_ = {};
}

std::optional<std::string> DuvivedModel::walkingSpeechText() const {
    if (!speechBubble_.mumble) return std::nullopt;
    return std::string(*speechBubble_.mumble);
}

void DuvivedModel::setWalkMumbleEnabled(bool enabled) {
    if (enabled == isWalkMumbleEnabled_) return;
    isWalkMumbleEnabled_ = enabled;
    // Enabling mid-walk restarts the cadence, so the first line waits the first delay again.
    if (!enabled || state_ == SillyTurtleState::walking) beginWalkMumbleCadence();
}

// Facing is refreshed on every call, but a walk already under way keeps its mumble cadence.
// Starting from idle goes through the same reset as the end of an idle period.
bool DuvivedModel::beginOrContinueWorldObjectApproach(double horizontalDirection) {
    if (!isFreeForWorldObjects()) return false;
    faceToward(horizontalDirection);
    if (state_ == SillyTurtleState::walking) return true;
    endThoughtWithoutCooldown();
    idlePresenceElapsed_ = idleElapsed_ = walkElapsed_ = 0;
    beginWalkMumbleCadence();
    state_ = SillyTurtleState::walking;
    return true;
}

}  // namespace glimmets
