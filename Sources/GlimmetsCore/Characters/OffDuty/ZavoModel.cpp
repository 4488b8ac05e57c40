/*
 * Builds Zavo's behaviour on the same lounger base. Here the prop states (by isZavoPropState) hold
 * the admission token, a chosen left edge sips without pause, a poke shows a single raised-mug
 * frame, and a snowball can interrupt calm states. transition resets the clocks and gives the
 * token back. endIdle chooses between a chair, the mountain mug, lunch, a drink and a walk.
 * stepState advances the current state and the frame getters map its clocks to sheets.
 */
#include "ZavoModel.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

constexpr double sipDuration = ZavoTuning::edgeChillFrameCount * ZavoTuning::edgeChillFrameDuration;
// The impact plays its frames, then holds the gaze for the extra time before it returns to idle.
constexpr double snowballImpactDuration = ZavoTuning::snowballImpactFrameCount * ZavoTuning::snowballImpactFrameDuration +
                                          ZavoTuning::snowballImpactGazeHoldDuration;
constexpr double drinkDuration = ZavoTuning::drinkFrameCount * ZavoTuning::drinkFrameDuration;

}  // namespace

ZavoModel::ZavoModel(const ZavoTuning& tuning, Sources sources)
    : OffDutyLoungerModel(tuning, sources),
      forcedAfterIdle_(std::move(sources.forcedAfterIdle)) {}

// MARK: Transitions

void ZavoModel::transition(ZavoState next) {
    // The token is given back only when he leaves a prop state for a state that is not one.
    if (!isZavoPropState(next) && isZavoPropState(state_)) giveBackAdmission(tuning_.ambientCooldown);
    state_ = next;
    stateElapsed_ = 0;
    actionElapsed_ = 0;
    // A poke keeps the walk cycle where it was, so a walk it interrupts resumes in step.
    if (next != ZavoState::walking && next != ZavoState::poking) walkElapsed_ = 0;
    switch (next) {
    case ZavoState::edgeChill:
        // At a chosen left edge sipping is on from the first step; elsewhere it waits for the
        // drawn interval.
        edgeChillSipping_ = chosenEdgeChill_ == GlimmetEdgeSide::left;
        startSipWait(tuning_.edgeChillSipInterval, tuning_.maximumEdgeChillSipInterval);
        eyesClosed_ = false;
        break;
    case ZavoState::idle:
        // Idle leaves eyesClosed_ untouched, like Vozeruzo's.
        idleTargetDuration_ = drawIdleDuration();
        break;
    default:
        eyesClosed_ = false;
        break;
    }
}

void ZavoModel::askForLounge() {
    // From any other state, including the deploy, away and exit chair states, he jumps straight to
    // lounging. No new lounge or away targets are drawn here, unlike in endIdle.
    if (state_ == ZavoState::lawnChairLounge || state_ == ZavoState::grabbed || state_ == ZavoState::flying ||
        state_ == ZavoState::landing) {
        return;
    }
    if (!holdsPropAdmission_) {
        holdsPropAdmission_ = sources_.requestAdmission();
    }
    // Into the chair even when refused: the user asked for it.
    transition(ZavoState::lawnChairLounge);
}

// MARK: The idle choice

ZavoState ZavoModel::nextStateAfterIdle() {
    if (forcedAfterIdle_) return forcedAfterIdle_();
    // He keeps walking until a wander has finished since the last ambient and the cooldown has run
    // out.
    if (!hasCompletedWanderSinceAmbient_ || ambientCooldownRemaining_ > 0) return ZavoState::walking;
    const double chair = tuning_.lawnChairChanceAfterIdle;
    const double mug = tuning_.mountainMugChanceAfterIdle;
    const double total = chair + mug + tuning_.lunchChanceAfterIdle;
    const std::optional<double> offer = sources_.policy().ambientOfferChance(total);
    if (!offer || sources_.unitDraw() >= *offer) return ZavoState::walking;
    // With chances 0.1, 0.1 and 0.2 (total 0.4), a draw of 0.3 gives 0.12: past the chair and
    // under 0.2, so mountainMug.
    const double pick = std::max(total, 0.000001) * sources_.unitDraw();
    if (pick < chair) return ZavoState::lawnChairDeploy;
    if (pick < chair + mug) return ZavoState::mountainMug;
    if (pick < total) return ZavoState::lunch;
    return ZavoState::walking;
}

bool ZavoModel::shouldBeginDrink() { return sources_.takesOffer(tuning_.drinkChanceAfterIdle); }

void ZavoModel::endIdle() {
    const ZavoState next = nextStateAfterIdle();
    const bool prop = next == ZavoState::lawnChairDeploy || next == ZavoState::mountainMug || next == ZavoState::lunch;
    // Only prop outcomes ask for the token; a refusal falls through to the drink offer.
    if (prop && sources_.requestAdmission()) {
        holdsPropAdmission_ = true;
        // Chair targets are drawn only for the chair; the mug and lunch use fixed tuning
        // durations.
        if (next == ZavoState::lawnChairDeploy) {
            lawnChairLoungeTargetDuration_ =
                drawBetween(tuning_.lawnChairLoungeDuration, tuning_.maximumLawnChairLoungeDuration);
            lawnChairAwayTargetDuration_ = drawBetween(tuning_.lawnChairAwayDuration, tuning_.maximumLawnChairAwayDuration);
        }
        transition(next);
        return;
    }
    if (shouldBeginDrink()) {
        transition(ZavoState::drink);
        return;
    }
    // A refused prop becomes a walk.
    if (next == ZavoState::walking || isZavoPropState(next)) {
        beginWalking(false);
        return;
    }
    // Only forcedAfterIdle can lead here.
    transition(next);
}

// MARK: Stepping

DesktopPoint ZavoModel::stepState(double dt, double motionDt) {
    switch (state_) {
    case ZavoState::idle:
        stepIdle(dt);
        return {};
    case ZavoState::walking: return stepWalking(dt, motionDt);
    case ZavoState::edgeChill:
        actionElapsed_ += dt;
        // At a chosen left edge he sips without pause.
        if (chosenEdgeChill_ == GlimmetEdgeSide::left) {
            edgeChillSipping_ = true;
        } else {
            stepSips(sipDuration, tuning_.edgeChillSipInterval, tuning_.maximumEdgeChillSipInterval);
        }
        stepEdgeChillClock(dt);
        return {};
    case ZavoState::poking:
        // The poke holds for a fixed time and does not follow a sheet.
        if (runAction(dt, ZavoTuning::pokeHoldDuration)) endPoke();
        return {};
    case ZavoState::lawnChairDeploy:
    case ZavoState::lawnChairLounge:
    case ZavoState::lawnChairAway:
    case ZavoState::lawnChairExit:
        // The deploy frame duration is passed as the length of the entry.
        stepChair(dt, ZavoState::lawnChairDeploy, ZavoState::lawnChairExit, tuning_.lawnChairDeployFrameDuration);
        return {};
    case ZavoState::mountainMug:
        if (runAction(dt, tuning_.mountainMugDuration())) finishGag();
        return {};
    case ZavoState::lunch:
        if (runAction(dt, tuning_.lunchDuration())) finishGag();
        return {};
    case ZavoState::snowballImpact:
        // Impact and drink both return to idle rather than through finishGag.
        if (runAction(dt, snowballImpactDuration)) transition(ZavoState::idle);
        return {};
    case ZavoState::drink:
        if (runAction(dt, drinkDuration)) transition(ZavoState::idle);
        return {};
    case ZavoState::grabbed:
    case ZavoState::flying:
    case ZavoState::landing: return {};  // stepped by the lounger
    }
    return {};
}

// MARK: Events from the host

GlimmetActivityClass ZavoModel::simulationActivityClass() const {
    switch (state_) {
    case ZavoState::grabbed:
    case ZavoState::flying:
    case ZavoState::landing: return GlimmetActivityClass::realtime;
    case ZavoState::walking:
    case ZavoState::poking:
    case ZavoState::snowballImpact:
    case ZavoState::drink: return GlimmetActivityClass::active;
    default: return GlimmetActivityClass::idle;
    }
}

// MARK: Commands

void ZavoModel::setLoungeEnabled(bool enabled) {
    applyLoungeToggle(enabled, ZavoState::lawnChairDeploy, ZavoState::lawnChairExit);
}

bool ZavoModel::beginThermosDrink() { return beginDrink(ZavoState::drink); }

bool ZavoModel::inChair() const { return isZavoLawnChairState(state_); }

bool ZavoModel::beginSnowballImpact(double facing) {
    // A snowball is ignored while he is attached to a window or the lounge is on.
    if (windowPeek_ || loungeEnabled_) return false;
    // Only calm states accept a hit; a poke, a chair, being held or flying, or an impact already
    // running refuses, so repeated hits never restart it.
    switch (state_) {
    case ZavoState::idle:
    case ZavoState::walking:
    case ZavoState::edgeChill:
    case ZavoState::mountainMug:
    case ZavoState::lunch:
    case ZavoState::drink: break;
    default: return false;
    }
    faceSignOf(facing);
    transition(ZavoState::snowballImpact);
    return true;
}

// MARK: Frames

namespace {

using OffDutyLounger::segmentFrame;
using OffDutyLounger::wholeFrames;

}  // namespace

int ZavoModel::walkFrame() const {
    if (state_ != ZavoState::walking) return 0;
    // Reads walkElapsed_, which a poke leaves alone, so an interrupted walk resumes its cycle at
    // the same frame.
    return wholeFrames(walkElapsed_, tuning_.walkFrameDuration) % ZavoTuning::walkFrameCount;
}

int ZavoModel::pokeFrame() const { return state_ == ZavoState::poking ? ZavoTuning::pokeRaisedMugFrame : 0; }

int ZavoModel::drinkFrame() const {
    if (state_ != ZavoState::drink) return 0;
    // min holds the last drink frame until the action ends.
    return std::min(wholeFrames(actionElapsed_, ZavoTuning::drinkFrameDuration), ZavoTuning::drinkFrameCount - 1);
}

int ZavoModel::snowballImpactFrame() const {
    if (state_ != ZavoState::snowballImpact) return 0;
    return std::min(wholeFrames(actionElapsed_, ZavoTuning::snowballImpactFrameDuration),
                    ZavoTuning::snowballImpactFrameCount - 1);
}

int ZavoModel::edgeChillFrame() const {
    if (state_ != ZavoState::edgeChill) return -1;
    constexpr int frames = ZavoTuning::edgeChillFrameCount;
    const int n = wholeFrames(actionElapsed_, ZavoTuning::edgeChillFrameDuration);
    // At a chosen left edge the sip sheet loops eight times, then holds its first frame.
    if (chosenEdgeChill_ == GlimmetEdgeSide::left) return std::min(n, frames * frames) % frames;
    // Away from the left edge, a sip holds its last frame and -1 marks the rest between sips.
    return edgeChillSipping_ ? std::min(n, frames - 1) : -1;
}

int ZavoModel::mountainMugFrame() const {
    if (state_ != ZavoState::mountainMug) return 0;
    const double f = tuning_.mountainMugFrameDuration;
    // Each length pairs with the frame at the same index: frame 0 for 1.5 frames, frame 1 for one,
    // frame 2 for the hold, then frame 0 again.
    const double lengths[] = {1.5 * f, f, tuning_.mountainMugHoldDuration, 1.2 * f};
    constexpr int frames[] = {0, 1, 2, 0};
    return segmentFrame(actionElapsed_, lengths, frames);
}

int ZavoModel::lunchFrame() const {
    if (state_ != ZavoState::lunch) return 0;
    const double f = tuning_.lunchFrameDuration;
    // The 0, 1, 0 pattern runs before frame 2 holds for lunchHoldDuration, then frame 0 closes.
    const double lengths[] = {2 * f, f, 2 * f, tuning_.lunchHoldDuration, 2 * f};
    constexpr int frames[] = {0, 1, 0, 2, 0};
    return segmentFrame(actionElapsed_, lengths, frames);
}

}  // namespace glimmets
