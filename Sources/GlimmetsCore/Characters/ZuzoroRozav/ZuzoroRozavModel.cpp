/*
 * Runs a floor walker's state machine one host tick at a time. step advances the clock of the
 * current state and returns that tick's displacement. Host callbacks (grab, release, land, wall
 * and ceiling hits) and requests (manual, click and prop beats, stand-still) switch states between
 * ticks. When an idle ends, the walker either starts an ambient beat on every stride-th idle end,
 * offers a chance-gated one, or wanders. Starting an idle, a wander, a beat or the long pose
 * zeroes the shared clocks and drops any pending follow-up. Every random draw comes from
 * randomUnit_: the initial facing, each sampled duration, each offer and each ambient pick.
 */
#include "ZuzoroRozavModel.h"

#include "Foundation/Uuid.h"
#include "Hosting/GlimmetHostTick.h"
#include "World/GlimmetLocalLife.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace glimmets {

// beat_ starts at the table's first beat, so beatFrame has a beat to read before any action has
// run. The rest target starts at the hold minimum and is drawn again for each long pose.
ZuzoroRozavModel::ZuzoroRozavModel(const ZuzoroRozavTuning& tuning, const ZuzoroRozavBeatTable& beats,
                                   std::optional<double> initialFacing, GlimmetActivityPolicySource activityPolicy,
                                   UnitRandom randomUnit, ZuzoroRozavHoldRange longPoseHold,
                                   ZuzoroRozavBeatReport report)
    : beat_(beats.firstBeat),
      tuning_(tuning),
      beats_(beats),
      wanderTargetDuration_(tuning.wanderDuration),
      longPoseHold_(longPoseHold),
      restTargetDuration_(longPoseHold.minimum),
      activityPolicy_(activityPolicy ? std::move(activityPolicy)
                                     : GlimmetActivityPolicySource([] {
                                           // The policy source is called again at each idle end
                                           // that consults it, so a supplied source can change the
                                           // mode while the creature runs.
                                           return GlimmetActivityPolicy::forMode(GlimmetActivityMode::normal);
                                       })),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(&motion::systemUnitRandom)),
      report_(std::move(report)) {
    // Filled in here so that stepAction can call occurrenceID without a check whenever a
    // completion is present.
    if (!report_.occurrenceID) report_.occurrenceID = [] { return Uuid::random().uuidString(); };
    if (initialFacing) {
        // Any non-negative value, 0 included, faces right; for example, -0.2 faces left.
        facing_ = *initialFacing >= 0 ? 1 : -1;
    } else {
        // This draw comes before the idle-length draw below, so a replayed random source always
        // spends its first value on the facing.
        facing_ = drawUnit() < 0.5 ? -1 : 1;
    }
    // The first idle gets its own sampled length, just like every later idle that enterIdle
    // starts.
    idleTargetDuration_ = sampleDuration(tuning_.idleDuration, tuning_.maximumIdleDuration);
}

// Every duration, facing and offer draw is cleaned here first; beginAmbientBeat instead passes the
// raw value straight to selectAmbient.
double ZuzoroRozavModel::drawUnit() const { return ZuzoroRozavBeats::cleanedUnit(randomUnit_()); }

// Scales one draw between the bounds. The minimum is floored at 0.01 (a non-finite minimum becomes
// 0.01), and a non-finite or smaller maximum collapses to the minimum, which is then returned
// without drawing. For example, (2, 5) with a draw of 0.4 gives 2 + 3 × 0.4 = 3.2; (2, 1) gives 2
// and spends no random value.
double ZuzoroRozavModel::sampleDuration(double minimum, double maximum) const {
    const double lo = std::isfinite(minimum) ? std::max(minimum, 0.01) : 0.01;
    const double hi = std::isfinite(maximum) && maximum >= lo ? maximum : lo;
    if (!(lo < hi)) return lo;
    return lo + (hi - lo) * drawUnit();
}

// Counts the whole frame durations elapsed, then wraps them by the frame count (at least 1). For
// example, 0.35 s at 0.1 s per frame over 3 frames gives floor 3, and 3 mod 3 = 0.
int ZuzoroRozavModel::walkFrame() const {
    if (state_ != ZuzoroRozavState::walking || !(tuning_.walkFrameDuration > 0)) return 0;
    const double frames = std::floor(walkElapsed_ / tuning_.walkFrameDuration);
    // Keeps an infinite or NaN count away from fmod and the int conversion.
    if (!std::isfinite(frames)) return 0;
    return static_cast<int>(std::fmod(frames, std::max(beats_.walkFrameCount, 1)));
}

// Uses the same arithmetic as walkFrame, applied to the time held and the table's dangling frame
// count.
int ZuzoroRozavModel::grabbedFrame() const {
    if (state_ != ZuzoroRozavState::grabbed || !(tuning_.grabbedFrameDuration > 0)) return 0;
    const double frames = std::floor(grabbedElapsed_ / tuning_.grabbedFrameDuration);
    if (!std::isfinite(frames)) return 0;
    return static_cast<int>(std::fmod(frames, std::max(beats_.grabbedFrameCount, 1)));
}

// The long pose's frames follow the way-in frames. The way in shows 0 to n-1 by its own durations,
// the hold shows n and the way out shows n+1; with three way-in frames, the hold is frame 3 and
// the way out is frame 4.
int ZuzoroRozavModel::beatFrame() const {
    const int enterFrames = static_cast<int>(beats_.longPose.enterFrameDurations.size());
    switch (state_) {
    case ZuzoroRozavState::restEntering:
        return ZuzoroRozavBeats::sequenceFrame(beats_.longPose.enterFrameDurations, restElapsed_);
    case ZuzoroRozavState::resting:
        return enterFrames;
    case ZuzoroRozavState::restExiting:
        return enterFrames + 1;
    // A running beat always shows its own frame. Other states show the table's frame outside beats
    // when it has one, and otherwise also fall back to the beat's frame.
    case ZuzoroRozavState::action:
        break;
    default:
        if (beats_.frameOutsideBeats) return *beats_.frameOutsideBeats;
        break;
    }
    return beatFrameAt(beat_, actionElapsed_);
}

bool ZuzoroRozavModel::isInLongPose() const {
    return state_ == ZuzoroRozavState::restEntering || state_ == ZuzoroRozavState::resting ||
           state_ == ZuzoroRozavState::restExiting;
}

bool ZuzoroRozavModel::canBeginAction() const {
    return state_ == ZuzoroRozavState::idle || state_ == ZuzoroRozavState::walking ||
           state_ == ZuzoroRozavState::action || isInLongPose();
}

bool ZuzoroRozavModel::startBeat(int beat) {
    if (!beats_.isManual(beat) || !canBeginAction()) return false;
    // When idle ends are counted, a manual beat is still recorded as the last ambient beat and
    // restarts the ambient cooldown, so the next ambient pick avoids it and has to wait.
    if (countsIdleEnds()) {
        lastAmbientBeat_ = beat;
        ambientActionCooldownRemaining_ = tuning_.ambientActionCooldown;
    }
    // Manual beats start as non-ambient, so when they end they idle instead of walking on.
    beginAction(beat, false);
    return true;
}

// The cut beat is never reported, because the report fires only in stepAction once a beat has run
// its full duration.
void ZuzoroRozavModel::cancelAction() {
    if (state_ != ZuzoroRozavState::action && !isInLongPose()) return;
    activeActionIsAmbient_ = false;
    enterIdle();
}

bool ZuzoroRozavModel::startEncounterBeat(int beat, ZuzoroRozavEncounterEnd end, std::optional<int> followUp) {
    if (!wantsGroundMotion()) return false;
    // likeAmbient makes the beat walk on when it ends, unless stand-still holds or idle ends are
    // counted.
    beginAction(beat, end == ZuzoroRozavEncounterEnd::likeAmbient);
    // Must come after beginAction, because the clock reset there clears the pending follow-up.
    pendingFollowUp_ = followUp;
    return true;
}

bool ZuzoroRozavModel::canBeginWorldObjectApproach() const {
    return (state_ == ZuzoroRozavState::idle || state_ == ZuzoroRozavState::walking) && !standStill_;
}

bool ZuzoroRozavModel::beginOrContinueWorldObjectApproach(double horizontalDirection) {
    if (!canBeginWorldObjectApproach()) return false;
    // A direction of zero or a non-finite one keeps the current facing.
    if (horizontalDirection != 0 && std::isfinite(horizontalDirection)) facing_ = horizontalDirection > 0 ? 1 : -1;
    // From idle this starts a fresh wander with its own drawn length; from walking, the current
    // wander keeps running.
    if (state_ == ZuzoroRozavState::idle) startWandering();
    // The current walk lasts at least another half second.
    wanderTargetDuration_ = std::max(wanderTargetDuration_, walkElapsed_ + 0.5);
    return true;
}

// Without a click beat this refuses; otherwise the beat passes through startBeat's roster and
// state checks.
bool ZuzoroRozavModel::reactToClick() { return beats_.clickBeat && startBeat(*beats_.clickBeat); }

GlimmetPresentation ZuzoroRozavModel::presentation() const {
    // Held or in flight counts as unsettled (0.0); every other state counts as settled (1.0).
    const bool settled = state_ != ZuzoroRozavState::grabbed && state_ != ZuzoroRozavState::flying;
    return {false, settled, settled ? 1.0 : 0.0};
}

// Zeroes the idle, walk, action and rest clocks and the velocity, and drops the follow-up and the
// rest-to-wander flag. The landing and held clocks, the ambient flag and the completed-wander mark
// are left for callers to reset.
void ZuzoroRozavModel::resetClocks() {
    idleElapsed_ = 0;
    walkElapsed_ = 0;
    actionElapsed_ = 0;
    restElapsed_ = 0;
    restResumesWander_ = false;
    pendingFollowUp_.reset();
    velocity_ = {};
}

void ZuzoroRozavModel::enterIdle() {
    resetClocks();
    idleTargetDuration_ = sampleDuration(tuning_.idleDuration, tuning_.maximumIdleDuration);
    state_ = ZuzoroRozavState::idle;
}

// Also clears the landing clock and the ambient flag, which enterIdle leaves untouched.
void ZuzoroRozavModel::settleInIdle() {
    landingElapsed_ = 0;
    activeActionIsAmbient_ = false;
    enterIdle();
}

void ZuzoroRozavModel::startWandering() {
    resetClocks();
    wanderTargetDuration_ = sampleDuration(tuning_.wanderDuration, tuning_.maximumWanderDuration);
    state_ = ZuzoroRozavState::walking;
}

void ZuzoroRozavModel::beginAction(int beat, bool isAmbient) {
    // The long pose's beat goes to beginLongPose, which sets the hold length and the
    // rest-to-wander flag that resetClocks would otherwise clear.
    if (beat == beats_.longPose.beat) {
        beat_ = beat;
        beginLongPose(isAmbient);
        return;
    }
    beat_ = beat;
    resetClocks();
    landingElapsed_ = 0;
    activeActionIsAmbient_ = isAmbient;
    // Every beat clears this mark, so the chance-gated offer needs one whole wander after a beat
    // before it will offer another.
    hasCompletedWanderSinceAction_ = false;
    state_ = ZuzoroRozavState::action;
}

void ZuzoroRozavModel::beginLongPose(bool isAmbient) {
    pendingFollowUp_.reset();
    actionElapsed_ = 0;
    restElapsed_ = 0;
    // The hold length is drawn again for each long pose; with the default zero range,
    // sampleDuration gives a 0.01 s hold.
    restTargetDuration_ = sampleDuration(longPoseHold_.minimum, longPoseHold_.maximum);
    // An ambient long pose walks on when it finishes; a manual one idles.
    restResumesWander_ = isAmbient;
    idleElapsed_ = 0;
    landingElapsed_ = 0;
    walkElapsed_ = 0;
    velocity_ = {};
    activeActionIsAmbient_ = isAmbient;
    hasCompletedWanderSinceAction_ = false;
    // A long pose with no way-in frames goes straight into the hold.
    state_ = beats_.longPose.enterFrameDurations.empty() ? ZuzoroRozavState::resting : ZuzoroRozavState::restEntering;
}

void ZuzoroRozavModel::finishLongPose() {
    // The flag is read before it is cleared because it picks the next state; stand-still turns a
    // resumed wander into idle.
    const bool resumesWander = restResumesWander_;
    restElapsed_ = 0;
    restResumesWander_ = false;
    activeActionIsAmbient_ = false;
    if (resumesWander && !standStill_) {
        startWandering();
    } else {
        enterIdle();
    }
}

// Cuts any beat or long pose without a report and restarts the dangling clock from 0.
void ZuzoroRozavModel::grab() {
    resetClocks();
    grabbedElapsed_ = 0;
    landingElapsed_ = 0;
    activeActionIsAmbient_ = false;
    hasCompletedWanderSinceAction_ = false;
    state_ = ZuzoroRozavState::grabbed;
}

void ZuzoroRozavModel::release(DesktopPoint velocity) {
    // Reuses grab's resets, then switches the state to flying.
    grab();
    // A broken estimate must not poison the flight: non-finite components count as 0.
    velocity_ = {motion::finiteOrZero(velocity.x), motion::finiteOrZero(velocity.y)};
    // A throw with no horizontal speed keeps the old facing.
    if (velocity_.x != 0) facing_ = velocity_.x > 0 ? 1 : -1;
    state_ = ZuzoroRozavState::flying;
}

void ZuzoroRozavModel::applyContactImpulse(DesktopPoint impulse) {
    if (state_ == ZuzoroRozavState::flying) {
        // In flight the impulse replaces the velocity outright. On the ground only an impulse at
        // least minimumContactImpulse long throws the creature, through release; for example, (3,
        // 4) has length 5.
        velocity_ = impulse;
    } else if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) {
        release(impulse);
    }
}

DesktopPoint ZuzoroRozavModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // On a non-positive clamped step nothing advances, not even the cooldown.
    if (!(dt > 0)) return {};
    // The cooldown counts down in every state and stops at 0.
    ambientActionCooldownRemaining_ = std::max(ambientActionCooldownRemaining_ - dt, 0.0);
    switch (state_) {
    case ZuzoroRozavState::idle:
        stepIdle(dt);
        return {};
    case ZuzoroRozavState::walking: {
        // Stand-still ends a walk on the next tick without moving the creature.
        if (standStill_) {
            enterIdle();
            return {};
        }
        walkElapsed_ += dt;
        // Signed by facing; for example, a 0.02 s tick at speed 50 facing left moves -1.
        const double dx = dt * tuning_.walkSpeed * facing_;
        // When idle ends are counted, step never ends a walk; otherwise, reaching the drawn length
        // marks a completed wander and returns to idle.
        if (!countsIdleEnds() && walkElapsed_ >= wanderTargetDuration_) {
            hasCompletedWanderSinceAction_ = true;
            enterIdle();
        }
        return {dx, 0};  // the tick that ends the wander still moves
    }
    case ZuzoroRozavState::grabbed:
        grabbedElapsed_ += dt;
        return {};  // the host moves the panel with the pointer
    case ZuzoroRozavState::flying:
        // Velocity is updated before the displacement is taken. Horizontal speed keeps (1 − drag)
        // per second: with drag 0.5, a 0.5 s tick keeps √0.5 ≈ 0.71 of it, and drag at or above 1
        // stops it at once.
        velocity_.y += tuning_.gravity * dt;
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return {velocity_.x * dt, velocity_.y * dt};
    case ZuzoroRozavState::landing:
        landingElapsed_ += dt;
        // At the end of a landing the ambient flag and the completed-wander mark are cleared, and
        // the creature idles.
        if (landingElapsed_ >= tuning_.landingDuration) {
            landingElapsed_ = 0;
            activeActionIsAmbient_ = false;
            hasCompletedWanderSinceAction_ = false;
            enterIdle();
        }
        return {};
    case ZuzoroRozavState::restEntering:
        // Stand-still neither freezes nor ends the long pose.
        restElapsed_ += dt;
        // The clock restarts at 0 so the hold is timed on its own.
        if (restElapsed_ >= beats_.longPose.enterDuration()) {
            restElapsed_ = 0;
            state_ = ZuzoroRozavState::resting;
        }
        return {};
    case ZuzoroRozavState::resting:
        restElapsed_ += dt;
        if (restElapsed_ >= restTargetDuration_) {
            restElapsed_ = 0;
            // A way out of zero length is skipped, and the long pose finishes on the tick the hold
            // ends.
            if (beats_.longPose.exitDuration > 0) {
                state_ = ZuzoroRozavState::restExiting;
            } else {
                finishLongPose();
            }
        }
        return {};
    case ZuzoroRozavState::restExiting:
        restElapsed_ += dt;
        if (restElapsed_ >= beats_.longPose.exitDuration) finishLongPose();
        return {};
    case ZuzoroRozavState::action:
        return stepAction(dt);
    }
    return {};
}

DesktopPoint ZuzoroRozavModel::stepAction(double dt) {
    actionElapsed_ += dt;
    // Until the beat's duration has passed, the beat only ages. For example, a 1.6 s beat at 0.5 s
    // ticks ends on the fourth tick, at 2.0 s.
    if (actionElapsed_ < beatDuration(beat_)) return {};
    const int finished = beat_;
    // Read before the next state starts, because every branch below rewrites the flag.
    const bool ambient = activeActionIsAmbient_;
    activeActionIsAmbient_ = false;
    // A follow-up wins over the ambient ending and plays as a manual beat; exchange empties the
    // slot so the new beat starts with none pending.
    if (const std::optional<int> followUp = std::exchange(pendingFollowUp_, std::nullopt)) {
        beginAction(*followUp, false);
    } else if (ambient && !standStill_ && !countsIdleEnds()) {
        startWandering();
    } else {
        enterIdle();
    }
    // The report and didFinishBeat run only after the next state is set up, so both see the
    // creature already moved on. The occurrence id is asked for only when a completion exists.
    if (finished == report_.beat && report_.completion) report_.completion(report_.occurrenceID());
    didFinishBeat(finished);
    return {};
}

void ZuzoroRozavModel::stepIdle(double dt) {
    // While a hold pose pins the creature the idle clock stays frozen, and under stand-still it
    // also freezes unless idle ends are counted; with counted ends, the count keeps climbing
    // during stand-still.
    if (isIdleHeld() || (standStill_ && !countsIdleEnds())) return;  // the idle clock is frozen
    idleElapsed_ += dt;
    if (idleElapsed_ < idleTargetDuration_) return;
    // If the idle end starts nothing (stand-still with no beat due), the creature stays idle and
    // the next end comes after the same drawn length.
    idleElapsed_ = 0;
    if (countsIdleEnds()) {
        endCountedIdle();
    } else {
        offerAmbientBeat();
    }
}

void ZuzoroRozavModel::endCountedIdle() {
    ++idleCompletionCount_;
    const std::optional<std::int64_t> stride = activityPolicy_().ambientIdleStride(beats_.everyNthIdle);
    // Every stride-th end starts an ambient beat once the cooldown is over, even under
    // stand-still; for example, stride 3 picks ends 3, 6 and 9. A missing or non-positive stride
    // never starts one.
    if (stride && *stride > 0 && idleCompletionCount_ % *stride == 0 && ambientActionCooldownRemaining_ <= 0) {
        beginAmbientBeat();
    } else if (!standStill_) {
        startWandering();
    }
}

void ZuzoroRozavModel::offerAmbientBeat() {
    bool accepted = false;
    // An offer is made only after a wander has completed since the last beat; stand-still never
    // gets here, because stepIdle freezes first.
    if (hasCompletedWanderSinceAction_) {
        if (beats_.ambientOffer == ZuzoroRozavAmbientOffer::atEveryIdleEnd) {
            // The policy and one random number are consumed at every offer, cooldown or not.
            const double chance = activityPolicy_().ambientOfferChance(tuning_.ambientActionChance).value_or(0);
            accepted = GlimmetLocalLife::acceptsChance(ambientActionCooldownRemaining_, chance, drawUnit());
        } else if (ambientActionCooldownRemaining_ <= 0) {
            const std::optional<double> chance = activityPolicy_().ambientOfferChance(tuning_.ambientActionChance);
            accepted = chance && GlimmetLocalLife::acceptsChance(ambientActionCooldownRemaining_, *chance, drawUnit());
        }
    }
    // A refused or skipped offer starts another wander.
    if (!accepted) {
        startWandering();
        return;
    }
    beginAmbientBeat();
}

void ZuzoroRozavModel::beginAmbientBeat() {
    // Avoids the last ambient beat. The table's fallback, or its first beat if it has none, is
    // passed as the fallback pick. The pick is remembered and the cooldown restarts.
    const int beat = ZuzoroRozavBeats::selectAmbient(beats_.ambientRoster, lastAmbientBeat_, randomUnit_(),
                                                     beats_.ambientFallback.value_or(beats_.firstBeat));
    lastAmbientBeat_ = beat;
    ambientActionCooldownRemaining_ = tuning_.ambientActionCooldown;
    beginAction(beat, true);
}

// A walker turns around. A flyer bounces back at 30% of its horizontal speed (200 becomes -60) and
// faces its new direction. Every other state ignores the wall.
void ZuzoroRozavModel::hitHorizontalBoundary() {
    if (state_ == ZuzoroRozavState::walking) {
        facing_ = -facing_;
    } else if (state_ == ZuzoroRozavState::flying) {
        velocity_.x *= -0.3;
        if (velocity_.x != 0) facing_ = velocity_.x > 0 ? 1 : -1;
    }
}

void ZuzoroRozavModel::hitCeiling() {
    // In flight, a positive vertical speed is zeroed at the ceiling, and a negative one is kept.
    if (state_ == ZuzoroRozavState::flying && velocity_.y > 0) velocity_.y = 0;
}

// Only a flyer lands. Beat leftovers and the velocity are cleared, and step idles once
// landingDuration has passed.
void ZuzoroRozavModel::land() {
    if (state_ != ZuzoroRozavState::flying) return;
    actionElapsed_ = 0;
    restElapsed_ = 0;
    restResumesWander_ = false;
    pendingFollowUp_.reset();
    activeActionIsAmbient_ = false;
    velocity_ = {};
    landingElapsed_ = 0;
    walkElapsed_ = 0;
    state_ = ZuzoroRozavState::landing;
}

GlimmetActivityClass ZuzoroRozavModel::simulationActivityClass() const {
    // The hold counts as idle, the way in and the way out as active, and being held, flight,
    // landing and beats as realtime.
    switch (state_) {
    case ZuzoroRozavState::idle:
    case ZuzoroRozavState::resting:
        return GlimmetActivityClass::idle;
    case ZuzoroRozavState::walking:
    case ZuzoroRozavState::restEntering:
    case ZuzoroRozavState::restExiting:
        return GlimmetActivityClass::active;
    default:
        return GlimmetActivityClass::realtime;
    }
}

void ZuzoroRozavModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    // Turning stand-still off changes nothing else.
    if (!enabled) return;
    // Clears the mark so that the next chance-gated offer waits for a new wander.
    hasCompletedWanderSinceAction_ = false;
    // Stops a walk, and cuts any beat when idle ends are not counted; the long pose keeps running.
    if (state_ == ZuzoroRozavState::walking || (state_ == ZuzoroRozavState::action && !countsIdleEnds())) {
        activeActionIsAmbient_ = false;
        enterIdle();
    }
    velocity_ = {};  // a creature in flight loses its momentum and falls from rest
}

void ZuzoroRozavModel::faceToward(double horizontalDirection) {
    facing_ = strictFacing(static_cast<int>(facing_), horizontalDirection);
}

}  // namespace glimmets
