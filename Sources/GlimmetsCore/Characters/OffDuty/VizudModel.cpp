/*
 * Vizud's side of the shared off-duty lounger model: the base runs each step and calls these
 * overrides for state changes, the idle's end, per-state stepping and the lawn-chair request.
 * transition resets the per-state clocks and gives the admission token back when he leaves the
 * chair states. endIdle picks between the chair, the thermos and a walk, and stepState advances
 * the current state's clock and sends a finished drink or throw back to idle. The frame methods
 * turn those clocks into sprite indices for the view.
 */
#include "VizudModel.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using S = VizudState;
using OffDutyLounger::segmentFrame;
using OffDutyLounger::wholeFrames;

// An animation that holds frame 0 for `still` seconds, then shows frames 1, 2 and 3 for `frame` each.
int stillThenThreeFrames(double elapsed, double still, double frame) {
    // The 0.01 floor keeps fmod off a zero cycle when still and frame are both 0. Example with the
    // idle defaults: still 8 and frame 0.42 give a 9.26 s cycle; at elapsed 8.5, c is 8.5,
    // floor(0.5 / 0.42) is 1, so frame 2.
    const double cycle = std::max(still + 3 * frame, 0.01);
    // A negative elapsed counts as 0, so the loop starts on the still frame.
    const double c = std::fmod(std::max(elapsed, 0.0), cycle);
    if (c < still) return 0;
    // The min keeps the result at 3 even when a tiny frame length against the 0.01 floor would
    // overshoot.
    return std::min(1 + static_cast<int>(std::floor((c - still) / frame)), 3);
}

}  // namespace

// The base is built from sources first, then the test-only chair roll is moved out; left empty,
// shouldBeginLawnChair falls back to the real chance.
VizudModel::VizudModel(const VizudTuning& tuning, Sources sources)
    : OffDutyLoungerModel(tuning, sources),
      forcedLawnChairRoll_(std::move(sources.forcedLawnChairRoll)) {}

// MARK: Transitions

void VizudModel::transition(VizudState next) {
    // Leaving the chair states returns the token and starts the ambient cooldown; moving between
    // two chair states keeps it.
    if (isVizudChairState(state_) && !isVizudChairState(next)) giveBackAdmission(tuning_.ambientCooldown);
    state_ = next;
    stateElapsed_ = 0;
    actionElapsed_ = 0;
    // The walk and dangling clocks run on into their own state, so a resumed walk keeps its step.
    if (next != S::walking) walkElapsed_ = 0;
    if (next != S::grabbed) grabbedElapsed_ = 0;
    // Each entry to the edge chill restarts its loop on the still frame.
    if (next == S::edgeChill) edgeChillAnimElapsed_ = 0;
    // Each idle draws a fresh target length and restarts its loop; every other state opens his
    // eyes.
    if (next == S::idle) {
        idleAnimElapsed_ = 0;
        idleTargetDuration_ = drawIdleDuration();
    } else {
        eyesClosed_ = false;
    }
}

void VizudModel::askForLounge() {
    // No request while a chair unfolds, runs or folds, or while he is held, flying or landing.
    if (state_ == S::lawnChairDeploy || state_ == S::lawnChairLounge || state_ == S::lawnChairPackUp ||
        inHandOrAir()) {
        return;
    }
    // From away he goes straight back to lounging with no new unfold.
    if (state_ == S::lawnChairAway) {
        transition(S::lawnChairLounge);
        return;
    }
    // A token already held is reused rather than asked for again.
    if (!holdsPropAdmission_) holdsPropAdmission_ = sources_.requestAdmission();
    // Refused: he goes on as he was and asks again on the next step.
    if (holdsPropAdmission_) transition(S::lawnChairDeploy);
}

// MARK: The idle's end

bool VizudModel::shouldBeginLawnChair() {
    // When set, the test hook decides alone, skipping the wander and cooldown checks.
    if (forcedLawnChairRoll_) return forcedLawnChairRoll_();
    // The chair is offered only after a wander since the last ambient and once the cooldown has
    // run out; only then is the chance rolled.
    if (!hasCompletedWanderSinceAmbient_ || ambientCooldownRemaining_ > 0) return false;
    return sources_.takesOffer(tuning_.lawnChairChanceAfterIdle);
}

void VizudModel::endIdle() {
    // The token is requested only after the roll succeeds, so a refusal falls through to the
    // thermos chance.
    if (shouldBeginLawnChair() && sources_.requestAdmission()) {
        holdsPropAdmission_ = true;
        // Both chair lengths are drawn once here, when the chair starts.
        lawnChairLoungeTargetDuration_ = drawBetween(tuning_.lawnChairLoungeDuration, tuning_.maximumLawnChairLoungeDuration);
        lawnChairAwayTargetDuration_ = drawBetween(tuning_.lawnChairAwayDuration, tuning_.maximumLawnChairAwayDuration);
        transition(S::lawnChairDeploy);
    } else if (sources_.takesOffer(tuning_.thermosDrinkChanceAfterIdle)) {
        transition(S::thermosDrink);
    } else {
        beginWalking(false);
    }
}

// MARK: Stepping

void VizudModel::beforeStep(double dt) {
    // The throw cooldown runs down in every state and stops at 0.
    snowTossCooldownRemaining_ = std::max(snowTossCooldownRemaining_ - dt, 0.0);
    // His dangling clock runs while he is held.
    if (state_ == S::grabbed) grabbedElapsed_ += dt;
}

// Returns the motion for this step; only walking moves him here, every other case returns a zero
// point.
DesktopPoint VizudModel::stepState(double dt, double motionDt) {
    switch (state_) {
    case S::idle:
        idleAnimElapsed_ += dt;
        stepIdle(dt);
        return {};
    case S::walking: return stepWalking(dt, motionDt);
    case S::edgeChill:
        edgeChillAnimElapsed_ += dt;
        stepEdgeChillClock(dt);
        return {};
    case S::poking:
        // Each timed action ends once runAction reports its length reached; the drink and the
        // throw go back to idle.
        if (runAction(dt, VizudTuning::pokeHoldDuration)) endPoke();
        return {};
    case S::thermosDrink:
        if (runAction(dt, VizudTuning::thermosDrinkDuration())) transition(S::idle);
        return {};
    case S::snowToss:
        if (runAction(dt, VizudTuning::snowTossDuration())) transition(S::idle);
        return {};
    case S::lawnChairDeploy:
    case S::lawnChairLounge:
    case S::lawnChairAway:
    case S::lawnChairPackUp:
        // All four chair states share one stepper, given the unfold and fold states and the fold
        // length: 4.1 deploy frames, 2.05 s by default.
        stepChair(dt, S::lawnChairDeploy, S::lawnChairPackUp, tuning_.lawnChairFoldDuration());
        return {};
    case S::grabbed:
    case S::flying:
    case S::landing: return {};  // stepped by the lounger
    }
    return {};
}

// MARK: Events from the host

GlimmetActivityClass VizudModel::simulationActivityClass() const {
    // Idle covers the resting states, both chair rests included; held, flying and landing need
    // realtime steps; walking, poking, drinking, throwing, unfolding and folding are active.
    switch (state_) {
    case S::idle:
    case S::edgeChill:
    case S::lawnChairLounge:
    case S::lawnChairAway: return GlimmetActivityClass::idle;
    case S::grabbed:
    case S::flying:
    case S::landing: return GlimmetActivityClass::realtime;
    default: return GlimmetActivityClass::active;
    }
}

// MARK: Commands

bool VizudModel::isLoungeToggleOn() const { return loungeEnabled_ || isSeated(S::lawnChairDeploy); }

void VizudModel::setLoungeEnabled(bool enabled) { applyLoungeToggle(enabled, S::lawnChairDeploy, S::lawnChairPackUp); }

bool VizudModel::beginThermosDrink() { return beginDrink(S::thermosDrink); }

bool VizudModel::inChair() const { return isVizudChairState(state_); }

bool VizudModel::beginSnowToss(double facing) {
    // Refused during a window peek, with the lounge on, or while the cooldown runs.
    if (windowPeek_ || loungeEnabled_ || snowTossCooldownRemaining_ > 0) return false;
    if (state_ != S::idle && state_ != S::walking && state_ != S::edgeChill) return false;
    faceSignOf(facing);
    // The 45 s cooldown counts from the throw's start.
    snowTossCooldownRemaining_ = VizudTuning::snowTossCooldown;
    transition(S::snowToss);
    return true;
}

// MARK: Frames

int VizudModel::idleFrame() const {
    if (state_ != S::idle) return 0;
    return stillThenThreeFrames(idleAnimElapsed_, tuning_.idleStillDuration, tuning_.idleFrameDuration);
}

int VizudModel::walkFrame() const {
    if (state_ != S::walking) return 0;
    // The walk loops over 7 frames of walkFrameDuration each.
    return wholeFrames(walkElapsed_, tuning_.walkFrameDuration) % VizudTuning::walkFrameCount;
}

int VizudModel::edgeChillFrame() const {
    if (state_ != S::edgeChill) return 0;
    return stillThenThreeFrames(edgeChillAnimElapsed_, tuning_.edgeChillStillDuration, tuning_.edgeChillFrameDuration);
}

int VizudModel::pokeFrame() const { return state_ == S::poking ? VizudTuning::pokeGogglesFrame : 0; }

int VizudModel::lawnChairDeployFrame() const {
    const double f = tuning_.lawnChairDeployFrameDuration;
    if (state_ == S::lawnChairDeploy) {
        // At the 0.5 default the segments are 0.25, 0.35, 0.5, 0.55 and 0.4 s, 2.05 s in all,
        // matching lawnChairFoldDuration; the pack-up plays the same lengths backwards.
        const double lengths[] = {0.5 * f, 0.7 * f, 1.0 * f, 1.1 * f, 0.8 * f};
        constexpr int frames[] = {0, 1, 2, 3, 4};
        return segmentFrame(actionElapsed_, lengths, frames);
    }
    if (state_ == S::lawnChairPackUp) {
        const double lengths[] = {0.8 * f, 1.1 * f, 1.0 * f, 0.7 * f, 0.5 * f};
        constexpr int frames[] = {4, 3, 2, 1, 0};
        return segmentFrame(actionElapsed_, lengths, frames);
    }
    return 0;
}

int VizudModel::grabbedFrame() const {
    if (state_ != S::grabbed) return 0;
    // The dangling loop cycles 4 frames of 0.16 s.
    return wholeFrames(grabbedElapsed_, VizudTuning::grabbedFrameDuration) % VizudTuning::grabbedFrameCount;
}

int VizudModel::thermosDrinkFrame() const {
    if (state_ != S::thermosDrink) return 0;
    // The clamp holds frame 16 if the clock passes 1.7 s before the step ends the drink.
    return std::clamp(wholeFrames(actionElapsed_, VizudTuning::thermosDrinkFrameDuration), 0,
                      VizudTuning::thermosDrinkFrameCount - 1);
}

int VizudModel::snowTossFrame() const {
    if (state_ != S::snowToss) return 0;
    // The clamp holds frame 17 if the clock passes 2.16 s before the step ends the throw.
    return std::clamp(wholeFrames(actionElapsed_, VizudTuning::snowTossFrameDuration), 0,
                      VizudTuning::snowTossFrameCount - 1);
}

}  // namespace glimmets
