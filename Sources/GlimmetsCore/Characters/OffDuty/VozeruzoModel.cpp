/*
 * Builds Vozeruzo's behaviour on top of the lounger base. transition resets the clocks and gives
 * back the admission token when he leaves a chair state. endIdle combines nextStateAfterIdle,
 * requestAdmission and the drink offer to choose what follows an idle. stepState advances the
 * current state each step. The frame getters turn the elapsed clocks into sheet indices for the
 * view. A camouflage runs without the token.
 */
#include "VozeruzoModel.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using S = VozeruzoState;
using OffDutyLounger::wholeFrames;

// The poke lasts the whole 14-frame sheet, so its length scales with pokeFrameDuration.
constexpr double pokeDurationIn(const VozeruzoTuning& t) { return VozeruzoTuning::pokeFrameCount * t.pokeFrameDuration; }
// With his default 0.12 s frames, a drink lasts 8 × 0.12 = 0.96 s.
constexpr double drinkDurationIn(const VozeruzoTuning& t) { return VozeruzoTuning::drinkFrameCount * t.drinkFrameDuration; }

}  // namespace

VozeruzoModel::VozeruzoModel(const VozeruzoTuning& tuning, Sources sources)
    : OffDutyLoungerModel(tuning, sources),
      forcedAfterIdle_(std::move(sources.forcedAfterIdle)),
      camouflageTargetDuration_(tuning_.camouflageDuration) {}

// MARK: Transitions

void VozeruzoModel::transition(VozeruzoState next) {
    // Leaving the chair gives the token back; a camouflage never held it.
    if (isVozeruzoChairState(state_) && !isVozeruzoChairState(next)) giveBackAdmission(tuning_.ambientCooldown);
    state_ = next;
    stateElapsed_ = 0;
    actionElapsed_ = 0;
    walkElapsed_ = 0;
    // Idle returns before eyesClosed_ is cleared, so entering idle keeps the eyes as they were.
    if (next == S::idle) {
        idleTargetDuration_ = drawIdleDuration();
        return;
    }
    if (next == S::edgeChill) {
        // An edge chill starts between sips, with a fresh wait drawn between the sip-interval
        // bounds.
        edgeChillSipping_ = false;
        startSipWait(tuning_.edgeChillSipInterval, tuning_.maximumEdgeChillSipInterval);
    }
    eyesClosed_ = false;
}

void VozeruzoModel::prepareChairTargets() {
    lawnChairLoungeTargetDuration_ = drawBetween(tuning_.lawnChairLoungeDuration, tuning_.maximumLawnChairLoungeDuration);
    lawnChairAwayTargetDuration_ = drawBetween(tuning_.lawnChairAwayDuration, tuning_.maximumLawnChairAwayDuration);
}

void VozeruzoModel::askForLounge() {
    // Does nothing while a chair is already being sat in, lounged in or left, or while he is held
    // or airborne.
    if (state_ == S::lawnChairSit || state_ == S::lawnChairLounge || state_ == S::lawnChairExit || inHandOrAir()) {
        return;
    }
    if (state_ == S::lawnChairAway) {
        // Coming back from away resumes lounging without a new token request or new targets.
        transition(S::lawnChairLounge);
        return;
    }
    // Requests the token only when none is held, so a second ask never takes a second token.
    if (!holdsPropAdmission_) holdsPropAdmission_ = sources_.requestAdmission();
    prepareChairTargets();
    // Into the chair even when refused: the user asked for it.
    transition(S::lawnChairSit);
}

// MARK: The idle's end

VozeruzoState VozeruzoModel::nextStateAfterIdle() {
    if (forcedAfterIdle_) return forcedAfterIdle_();
    // He keeps walking until a wander has finished since the last ambient and the cooldown has run
    // out.
    if (!hasCompletedWanderSinceAmbient_ || ambientCooldownRemaining_ > 0) return S::walking;
    const double chair = tuning_.lawnChairChanceAfterIdle;
    const double total = chair + tuning_.camouflageChanceAfterIdle;
    const std::optional<double> offer = sources_.policy().ambientOfferChance(total);
    // No offer from the policy, or a first draw at or above it, means a walk.
    if (!offer || sources_.unitDraw() >= *offer) return S::walking;
    // A second draw splits the total. With chances 0.06 and 0.1, a draw of 0.3 gives 0.048, which
    // picks the chair, while 0.5 gives 0.08, which picks camouflage. The floor keeps a zero total
    // from matching anything.
    const double pick = sources_.unitDraw() * std::max(total, 0.000001);
    if (pick < chair) return S::lawnChairSit;
    if (pick < total) return S::camouflage;
    return S::walking;
}

void VozeruzoModel::endIdle() {
    const VozeruzoState next = nextStateAfterIdle();
    if (next == S::camouflage) {
        camouflageTargetDuration_ = drawBetween(tuning_.camouflageDuration, tuning_.maximumCamouflageDuration);
        transition(S::camouflage);
    } else if (next == S::lawnChairSit && sources_.requestAdmission()) {
        holdsPropAdmission_ = true;
        prepareChairTargets();
        transition(S::lawnChairSit);
    } else if (sources_.takesOffer(tuning_.drinkChanceAfterIdle)) {
        transition(S::drink);
    } else if (next == S::walking || next == S::lawnChairSit) {
        beginWalking(false);
    } else {
        // Only forcedAfterIdle can lead here.
        transition(next);
    }
}

// MARK: Stepping

void VozeruzoModel::beforeStep(double) {
    // The lounge lets go of a window peek; without it a peek holds him still.
    if (loungeEnabled_) windowPeek_.reset();
}

// Only walking returns a value from stepWalking; every other state returns an empty DesktopPoint.
DesktopPoint VozeruzoModel::stepState(double dt, double motionDt) {
    switch (state_) {
    case S::idle:
        stepIdle(dt);
        return {};
    case S::walking: return stepWalking(dt, motionDt);
    case S::edgeChill:
        actionElapsed_ += dt;
        // A sip plays the whole edge-chill sheet: 18 × 0.12 = 2.16 s.
        stepSips(sipDuration, tuning_.edgeChillSipInterval, tuning_.maximumEdgeChillSipInterval);
        stepEdgeChillClock(dt);
        return {};
    case S::poking:
        if (runAction(dt, pokeDurationIn(tuning_))) endPoke();
        return {};
    case S::camouflage:
        stateElapsed_ += dt;
        if (stateElapsed_ >= camouflageTargetDuration_) finishGag();
        return {};
    case S::lawnChairSit:
    case S::lawnChairLounge:
    case S::lawnChairAway:
    case S::lawnChairExit:
        // All four chair states share one stepper, with lawnChairSit as the entry and
        // lawnChairSitDuration as its length.
        stepChair(dt, S::lawnChairSit, S::lawnChairExit, tuning_.lawnChairSitDuration);
        return {};
    case S::drink:
        if (runAction(dt, drinkDurationIn(tuning_))) transition(S::idle);
        return {};
    case S::grabbed:
    case S::flying:
    case S::landing: return {};  // stepped by the lounger
    }
    return {};
}

// MARK: Events from the host

GlimmetActivityClass VozeruzoModel::simulationActivityClass() const {
    switch (state_) {
    case S::walking:
    case S::poking:
    case S::drink: return GlimmetActivityClass::active;
    case S::grabbed:
    case S::flying:
    case S::landing: return GlimmetActivityClass::realtime;
    default: return GlimmetActivityClass::idle;
    }
}

// MARK: Commands

bool VozeruzoModel::isLoungeToggleOn() const { return loungeEnabled_ || isSeated(S::lawnChairSit); }

// Clearing the peek first means the chair never starts while he is attached to a window.
void VozeruzoModel::setLoungeEnabled(bool enabled) {
    // The chair lets go of a window first.
    if (enabled) windowPeek_.reset();
    applyLoungeToggle(enabled, S::lawnChairSit, S::lawnChairExit);
}

bool VozeruzoModel::beginThermosDrink() { return beginDrink(S::drink); }

bool VozeruzoModel::inChair() const { return isVozeruzoChairState(state_); }

// MARK: Frames

int VozeruzoModel::walkFrame() const {
    if (state_ != S::walking) return 0;
    // Reads stateElapsed_, which transition clears, so every walk starts its 14-frame loop at
    // frame 0.
    return wholeFrames(stateElapsed_, tuning_.walkFrameDuration) % VozeruzoTuning::walkFrameCount;
}

int VozeruzoModel::pokeFrame() const {
    if (state_ != S::poking) return 0;
    // The clamp holds the last poke frame until runAction ends the state.
    return std::clamp(wholeFrames(actionElapsed_, tuning_.pokeFrameDuration), 0, VozeruzoTuning::pokeFrameCount - 1);
}

int VozeruzoModel::drinkFrame() const {
    if (state_ != S::drink) return 0;
    return std::clamp(wholeFrames(actionElapsed_, tuning_.drinkFrameDuration), 0, VozeruzoTuning::drinkFrameCount - 1);
}

int VozeruzoModel::edgeChillFrame() const {
    // Returns -1 outside a sip so the view can tell resting apart from frame 0.
    if (state_ != S::edgeChill || !edgeChillSipping_) return -1;
    return std::clamp(wholeFrames(actionElapsed_, VozeruzoTuning::edgeChillFrameDuration), 0,
                      VozeruzoTuning::edgeChillFrameCount - 1);
}

}  // namespace glimmets
