/*
 * Drives Didida as a state machine over SillyTurtleState together with a separate trexPhase_. Idle
 * turns into walking after idleDuration, a plain action plays for its playback duration, and grab,
 * release and land move him through the flight states. The T-rex beat runs dig, then surprise,
 * then flee. The dig and the surprise are timed inside the action state. The flee is a fast walk
 * away from the reveal that lasts until the host calls completeTrexFleeOffscreen or the 30 s
 * watchdog fires. Grabbing or releasing cancels the beat in any phase.
 */
#include "Characters/SillyTurtles/DididaModel.h"

#include "Characters/SillyTurtles/SillyTurtleWalkingWords.h"
#include "Foundation/Uuid.h"
#include "Hosting/GlimmetHostTick.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// An empty occurrence-id maker falls back to a random UUID string. Walking lines are looked up in
// Didida's walking-words list by the index the speech helper passes.
DididaModel::DididaModel(const DididaTuning& tuning, OccurrenceIDMaker trexFleeOccurrenceID,
                         FleeCompletion onTrexFleeCompleted, UnitRandom systemRandom)
    : SillyTurtleBody(systemRandom),
      tuning_(tuning),
      lineAt_([](std::int64_t index) { return SillyTurtleWalkingWords::didida().line(index); }),
      trexFleeOccurrenceID_(trexFleeOccurrenceID ? std::move(trexFleeOccurrenceID)
                                                 : OccurrenceIDMaker([] { return Uuid::random().uuidString(); })),
      onTrexFleeCompleted_(std::move(onTrexFleeCompleted)) {}

bool DididaModel::canBeginWorldObjectInteraction() const {
    // Stand Still or a running T-rex phase blocks any object interaction.
    return isRestingOnFloor(state_) && !isStandStillEnabled_ && trexPhase_ == DididaTrexPhase::inactive;
}

bool DididaModel::beginExcavationFromObject() {
    if (!canBeginWorldObjectInteraction()) return false;
    // Passes back the anchor already stored, so beginTrexSignature keeps the dig site instead of
    // clearing it.
    beginTrexSignature(digSiteAnchor_);
    return true;
}

int DididaModel::walkFrame() const {
    if (state_ != SillyTurtleState::walking) return 0;
    // During the flee the legs use the shorter panic frame time, so the walk cycle speeds up along
    // with the 2.6x flee speed.
    const double frameDuration =
        trexPhase_ == DididaTrexPhase::flee ? DididaActions::panicWalkFrameDuration : tuning_.walkFrameDuration;
    return wholeFramesModulo(walkElapsed_, frameDuration, DididaTuning::walkFrameCount);
}

int DididaModel::trexEmergeFrame() const {
    // actionElapsed_ is reset to 0 on entering the surprise, so the reveal starts at its first
    // frame.
    return trexPhase_ == DididaTrexPhase::surprise ? frameIndex(DididaAction::trexReveal, actionElapsed_) : 0;
}

int DididaModel::trexChaseFrame() const {
    if (trexPhase_ != DididaTrexPhase::flee) return 0;
    // For example, 0.35 s into the flee with 0.1 s frames over 6 frames gives frame 3.
    return wholeFramesModulo(fleeElapsed_, DididaActions::trexChaseFrameDuration, DididaActions::trexChaseFrameCount);
}

int DididaModel::actionFrame() const {
    if (state_ != SillyTurtleState::action) return 0;
    // In the dig phase action_ is digSiteEngage, for which frameIndex answers 0.
    const DididaAction shown = trexPhase_ == DididaTrexPhase::surprise ? DididaAction::trexReveal : action_;
    return frameIndex(shown, actionElapsed_);
}

double DididaModel::actionProgress() const {
    if (state_ != SillyTurtleState::action) return 0;
    return playbackProgress(actionElapsed_, playbackDuration(action_));
}

bool DididaModel::actionPoseVisible() const {
    if (state_ != SillyTurtleState::action) return false;
    // Any running T-rex phase forces the pose visible and skips the lead-in check that plain
    // actions go through.
    return trexPhase_ != DididaTrexPhase::inactive || isPoseVisible(action_, actionElapsed_);
}

std::string_view DididaModel::bodyAssetStem() const {
    static constexpr std::string_view idle = "didida-idle";
    // The T-rex phase picks the body before the state does. The flee uses the idle body.
    switch (trexPhase_) {
    case DididaTrexPhase::surprise: return "didida-surprised";
    case DididaTrexPhase::flee: return idle;
    case DididaTrexPhase::dig: return "didida-dig";
    case DididaTrexPhase::inactive: break;
    }
    // action_ stays trexReveal after a flee ends. This check keeps the reveal's stem from being
    // used as a body.
    if (state_ != SillyTurtleState::action || action_ == DididaAction::trexReveal) return idle;
    return assetStem(action_);
}

bool DididaModel::canBeginAction() const {
    return state_ != SillyTurtleState::grabbed && state_ != SillyTurtleState::flying &&
           state_ != SillyTurtleState::landing && trexPhase_ == DididaTrexPhase::inactive;
}

bool DididaModel::startAction(DididaAction action, std::optional<DesktopRect> emergeAnchor) {
    // Actions are refused while he is held, in the air or landing, and during any T-rex phase.
    if (!canBeginAction()) return false;
    walkingSpeech_.beginWalking();
    // Asking for the T-rex reveal starts the whole beat at the dig, anchored at emergeAnchor. Any
    // other action drops a stored dig site and runs as a plain timed action.
    if (action == DididaAction::trexReveal) {
        beginTrexSignature(emergeAnchor);
    } else {
        digSiteAnchor_.reset();
        fleeElapsed_ = 0;
        beginAction(action);
    }
    return true;
}

void DididaModel::completeTrexFleeOffscreen() {
    // Ignored outside the flee, so a second call does nothing. Otherwise he walks on at normal
    // speed in the direction he fled, and the callback receives one id from the maker for each
    // completed flee.
    if (trexPhase_ != DididaTrexPhase::flee) return;
    trexPhase_ = DididaTrexPhase::inactive;
    digSiteAnchor_.reset();
    velocity_ = {};
    idleElapsed_ = walkElapsed_ = actionElapsed_ = fleeElapsed_ = 0;
    walkingSpeech_.beginWalking();
    state_ = SillyTurtleState::walking;
    if (onTrexFleeCompleted_) onTrexFleeCompleted_(trexFleeOccurrenceID_());
}

void DididaModel::zeroTimers() { idleElapsed_ = walkElapsed_ = actionElapsed_ = landingElapsed_ = fleeElapsed_ = 0; }

void DididaModel::beginAction(DididaAction action) {
    walkingSpeech_.beginWalking();
    action_ = action;
    velocity_ = {};
    // Zeroing every timer lets the action's clock start at 0 whatever state came before.
    zeroTimers();
    state_ = SillyTurtleState::action;
}

void DididaModel::beginTrexSignature(std::optional<DesktopRect> anchor) {
    walkingSpeech_.beginWalking();
    digSiteAnchor_ = anchor;
    // Same reset as beginAction, but it also puts the beat into its dig phase, with the dig clip
    // as action_.
    trexPhase_ = DididaTrexPhase::dig;
    action_ = DididaAction::digSiteEngage;
    velocity_ = {};
    zeroTimers();
    state_ = SillyTurtleState::action;
}

// Entered from the surprise once the reveal's playback ends.
void DididaModel::enterFleePhase() {
    walkingSpeech_.beginWalking();
    trexPhase_ = DididaTrexPhase::flee;
    action_ = DididaAction::trexReveal;
    fleeElapsed_ = walkElapsed_ = actionElapsed_ = 0;
    velocity_ = {};
    // He turns away from the T-rex.
    facing_ = -facing_;
    // state_ becomes walking, but step's walking branch checks the flee first, so Stand Still and
    // speech stepping are skipped while he flees.
    state_ = SillyTurtleState::walking;
}

bool DididaModel::wantsGroundMotion() const {
    // The flee wants ground motion even with Stand Still on.
    if (trexPhase_ == DididaTrexPhase::flee) return true;
    return state_ == SillyTurtleState::walking && !isStandStillEnabled_;
}

DesktopPoint DididaModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // A clamped time that is not positive returns before any timer is touched.
    if (!(dt > 0)) return {};
    switch (state_) {
    case SillyTurtleState::idle:
        // Stand Still freezes the idle count instead of resetting it.
        if (isStandStillEnabled_) return {};
        idleElapsed_ += dt;
        if (idleElapsed_ >= tuning_.idleDuration) {
            idleElapsed_ = walkElapsed_ = 0;
            walkingSpeech_.beginWalking();
            state_ = SillyTurtleState::walking;
        }
        return {};
    case SillyTurtleState::walking:
        if (trexPhase_ == DididaTrexPhase::flee) {
            fleeElapsed_ += dt;
            // The watchdog runs on fleeElapsed_, so a flee the host never reports as offscreen
            // still ends 30 s after it began.
            if (fleeElapsed_ >= DididaActions::fleeWatchdog) {
                completeTrexFleeOffscreen();
                return {};
            }
            walkElapsed_ += dt;
            // For example, walkSpeed 40 and dt 0.05 move him 0.05 × 40 × 2.6 = 5.2 points in the
            // direction he faces.
            return {dt * tuning_.walkSpeed * DididaActions::fleeSpeedMultiplier * facing_, 0};
        }
        // A flee that ends with Stand Still on leaves him walking. This branch sends him to idle
        // on the next step.
        if (isStandStillEnabled_) {
            walkingSpeech_.beginWalking();
            state_ = SillyTurtleState::idle;
            idleElapsed_ = walkElapsed_ = 0;
            return {};
        }
        walkElapsed_ += dt;
        walkingSpeech_.step(dt, lineAt_);
        return {dt * tuning_.walkSpeed * facing_, 0};
    case SillyTurtleState::action: return stepAction(dt);
    case SillyTurtleState::grabbed: return {};
    case SillyTurtleState::flying: return stepFlight(dt, tuning_.gravity, tuning_.airDragPerSecond);
    // Leftover landing time is dropped, and idle starts counting from 0.
    case SillyTurtleState::landing:
        landingElapsed_ += dt;
        if (landingElapsed_ >= tuning_.landingDuration) {
            landingElapsed_ = 0;
            state_ = SillyTurtleState::idle;
            idleElapsed_ = walkElapsed_ = 0;
        }
        return {};
    }
    return {};
}

DesktopPoint DididaModel::stepAction(double dt) {
    switch (trexPhase_) {
    case DididaTrexPhase::inactive:
        actionElapsed_ += dt;
        if (actionElapsed_ >= playbackDuration(action_)) {
            state_ = SillyTurtleState::idle;
            idleElapsed_ = walkElapsed_ = actionElapsed_ = 0;
        }
        break;
    case DididaTrexPhase::dig:
        actionElapsed_ += dt;
        // Going into the surprise resets actionElapsed_ to 0, so any time past the dig's end is
        // dropped.
        if (actionElapsed_ >= playbackDuration(DididaAction::digSiteEngage)) {
            trexPhase_ = DididaTrexPhase::surprise;
            action_ = DididaAction::trexReveal;
            actionElapsed_ = 0;
            velocity_ = {};
            state_ = SillyTurtleState::action;
        }
        break;
    case DididaTrexPhase::surprise:
        actionElapsed_ += dt;
        // When the reveal's playback runs out he turns and flees.
        if (actionElapsed_ >= playbackDuration(DididaAction::trexReveal)) enterFleePhase();
        break;
    case DididaTrexPhase::flee: break;
    }
    return {};
}

// Cancels any T-rex phase. A flee cut short by a grab never reaches completeTrexFleeOffscreen, so
// no completion is reported for it.
void DididaModel::grab() {
    walkingSpeech_.beginWalking();
    trexPhase_ = DididaTrexPhase::inactive;
    digSiteAnchor_.reset();
    state_ = SillyTurtleState::grabbed;
    velocity_ = {};
    zeroTimers();
}

void DididaModel::release(DesktopPoint velocity) {
    walkingSpeech_.beginWalking();
    trexPhase_ = DididaTrexPhase::inactive;
    digSiteAnchor_.reset();
    // The T-rex phase is cleared before the flight begins, and the timers are zeroed after it, so
    // the flight starts with clean clocks.
    beginFlight(velocity);
    zeroTimers();
}

void DididaModel::hitHorizontalBoundary() {
    // During the flee the boundary is ignored, so he keeps running until the flee ends.
    if (trexPhase_ != DididaTrexPhase::flee) SillyTurtleBody::hitHorizontalBoundary();
}

void DididaModel::land() {
    // Only a flight can land. Any other state ignores the call.
    if (state_ != SillyTurtleState::flying) return;
    walkingSpeech_.beginWalking();
    velocity_ = {};
    actionElapsed_ = landingElapsed_ = walkElapsed_ = 0;
    state_ = SillyTurtleState::landing;
}

void DididaModel::setStandStillEnabled(bool enabled) {
    if (enabled == isStandStillEnabled_) return;
    isStandStillEnabled_ = enabled;
    // Turning Stand Still on during the flee changes nothing yet. The walking branch of step
    // applies it once the flee has ended.
    if (!enabled || trexPhase_ == DididaTrexPhase::flee) return;
    if (state_ == SillyTurtleState::walking) {
        walkingSpeech_.beginWalking();
        state_ = SillyTurtleState::idle;
        idleElapsed_ = walkElapsed_ = 0;
    }
    velocity_ = {};
}

void DididaModel::setWalkingSpeechEnabled(bool enabled) {
    // The helper is told whether he is walking right now, so it can react to the change at once.
    walkingSpeech_.setEnabled(enabled, state_ == SillyTurtleState::walking);
}

// Turns him toward the object and starts a walk, or keeps an existing walk going without resetting
// its timers. Returns false when no interaction can begin.
bool DididaModel::beginOrContinueWorldObjectApproach(double horizontalDirection) {
    if (!canBeginWorldObjectInteraction()) return false;
    faceToward(horizontalDirection);
    if (state_ == SillyTurtleState::walking) return true;
    idleElapsed_ = walkElapsed_ = 0;
    walkingSpeech_.beginWalking();
    state_ = SillyTurtleState::walking;
    return true;
}

}  // namespace glimmets
