/*
 * Runs Zuvudo's behaviour as a state machine over ZuvudoState, with one elapsed clock per activity
 * that each transition zeroes as it needs. The host calls step each tick and moves her panel by
 * the displacement it returns. The fetch coordinator calls the begin and advance operations, which
 * move fetchPhase_; while a phase is set, step returns no motion unless she is flying. Every
 * interruption (grab, fall, peek, stand still) first cancels the fetch and petting and clears the
 * speech bubble. Guide lessons are handed to speech_ as they happen.
 */
#include "Characters/Zuvudo/ZuvudoModel.h"

#include "Hosting/GlimmetHostTick.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// The share of horizontal speed a thrown Zuvudo keeps, reversed, off a side wall.
constexpr double wallBounce = 0.3;

// Any delta beyond the cap counts as the cap, an infinite one too; a NaN or a negative one as nothing.
double clampedStep(double deltaTime) {
    // The cap test runs first, so an infinite delta yields maxDeltaTime; every other value is left
    // to clampedDeltaTime.
    return deltaTime > GlimmetHostTick::maxDeltaTime ? GlimmetHostTick::maxDeltaTime
                                                     : GlimmetHostTick::clampedDeltaTime(deltaTime);
}

// Zero counts as positive: signOf(0) is 1.0, so callers test for a nonzero value before using it.
double signOf(double value) { return value < 0 ? -1.0 : 1.0; }

}  // namespace

ZuvudoModel::ZuvudoModel(ZuvudoTuning tuning, ActivityPolicyProvider activityPolicy,
                         const UnitRandom& randomUnit)
    : GlimmetPeekingWalkingBody(ZuvudoState::idle), tuning_(tuning), speech_(tuning, std::move(activityPolicy)) {
    const double unit = randomUnit ? randomUnit() : motion::systemUnitRandom();
    // 0.5 itself faces right (1); 0.49 faces left (-1).
    facing_ = std::isfinite(unit) && unit >= 0.5 ? 1 : -1;
}

bool ZuvudoModel::isMouthHoldingBone() const {
    return fetchPhase_.kind == ZuvudoFetchPhase::Kind::pickingUp ||
           fetchPhase_.kind == ZuvudoFetchPhase::Kind::returning;
}

int ZuvudoModel::walkFrame() const {
    // A zero, negative or NaN frame duration gives frame 0 instead of dividing by it.
    if (state_ != ZuvudoState::walking || !(tuning_.walkFrameDuration > 0)) return 0;
    const double frames = std::floor(walkElapsed_ / tuning_.walkFrameDuration);
    // Keeps the int conversion defined when the walk clock has grown infinite.
    if (!std::isfinite(frames)) return 0;
    return static_cast<int>(std::fmod(frames, ZuvudoTuning::walkFrameCount));
}

ZuvudoSpeechSituation ZuvudoModel::speechSituation() const {
    // The cadence sees whether she peeks or fetches as well as her state.
    return {state_, windowPeek_.has_value(), isFetching()};
}

// MARK: The first-run guide

void ZuvudoModel::enableFirstRunGuide(std::shared_ptr<ZuvudoGuideProgressStore> store) {
    speech_.enableFirstRunGuide(std::move(store));
}

void ZuvudoModel::restartFirstRunGuide() { speech_.restartFirstRunGuide(); }

void ZuvudoModel::recordGuideContextMenuOpened() { speech_.record(ZuvudoGuideEvent::contextMenuOpened); }

// MARK: GlimmetBehavior

bool ZuvudoModel::wantsGroundMotion() const {
    return !windowPeek_ && state_ == ZuvudoState::walking && !standStill_ && !isFetching();
}

GlimmetPresentation ZuvudoModel::presentation() const {
    if (state_ == ZuvudoState::grabbed || state_ == ZuvudoState::flying) return {false, false, 0};
    return {false, true, 1};
}

GlimmetActivityClass ZuvudoModel::simulationActivityClass() const {
    // A fetch is realtime in every state.
    if (isFetching()) return GlimmetActivityClass::realtime;
    switch (state_) {
    case ZuvudoState::idle: return GlimmetActivityClass::idle;
    case ZuvudoState::walking:
    case ZuvudoState::petting: return GlimmetActivityClass::active;
    case ZuvudoState::grabbed:
    case ZuvudoState::flying:
    case ZuvudoState::landing: return GlimmetActivityClass::realtime;
    }
    // Reached only for a value outside the enumerators.
    return GlimmetActivityClass::idle;
}

void ZuvudoModel::zeroWalkClocks() {
    idleElapsed_ = 0;
    walkElapsed_ = 0;
    wanderElapsed_ = 0;
}

void ZuvudoModel::zeroClocks() {
    // The pet and fetch-beat clocks are not touched here.
    zeroWalkClocks();
    landingElapsed_ = 0;
}

void ZuvudoModel::grab() {
    // Every other activity ends first, so no peek, fetch, petting or bubble survives in the hand.
    windowPeek_.reset();
    cancelFetch();
    endPettingIfNeeded();
    speech_.clearBubble();
    speech_.resetTipWait();
    state_ = ZuvudoState::grabbed;
    petElapsed_ = 0;
    velocity_ = {};
    zeroClocks();
    speech_.record(ZuvudoGuideEvent::pickedUp);
}

void ZuvudoModel::release(DesktopPoint velocity) {
    fall(velocity);
    // Only a release records the toss; leaveSupport calls fall directly and records nothing.
    speech_.record(ZuvudoGuideEvent::tossed);
}

void ZuvudoModel::leaveSupport() { fall(DesktopPoint{}); }

void ZuvudoModel::fall(DesktopPoint velocity) {
    // A broken estimate must not carry the panel off to nowhere: non-finite components count as 0.
    velocity = {motion::finiteOrZero(velocity.x), motion::finiteOrZero(velocity.y)};
    windowPeek_.reset();
    cancelFetch();
    endPettingIfNeeded();
    speech_.clearBubble();
    speech_.resetTipWait();
    // A purely vertical throw keeps her facing, because signOf would turn 0 into right.
    if (velocity.x != 0) facing_ = signOf(velocity.x);
    velocity_ = velocity;
    state_ = ZuvudoState::flying;
    petElapsed_ = 0;
    zeroClocks();
}

DesktopPoint ZuvudoModel::step(double deltaTime) {
    const double dt = clampedStep(deltaTime);
    // A zero, negative or NaN step does nothing at all, not even the tip cadence.
    if (!(dt > 0)) return {};
    // Runs before the fetch return, so the tip clock keeps going during a fetch.
    speech_.advanceTipCadence(dt, speechSituation());
    // The fetch coordinator moves her panel and drives her phases.
    if (isFetching() && state_ != ZuvudoState::flying) return {};

    switch (state_) {
    case ZuvudoState::idle:
        // Peeking or standing still freezes the idle clock, so she never sets off while either
        // holds.
        if (windowPeek_ || standStill_) return {};
        idleElapsed_ += dt;
        // With idleDuration 3, the walk starts on the tick that brings idleElapsed to 3 or more,
        // with fresh walk clocks.
        if (idleElapsed_ >= tuning_.idleDuration) {
            zeroWalkClocks();
            state_ = ZuvudoState::walking;
        }
        return {};
    case ZuvudoState::walking:
        if (windowPeek_ || standStill_) {
            state_ = ZuvudoState::idle;
            zeroWalkClocks();
            return {};
        }
        walkElapsed_ += dt;
        wanderElapsed_ += dt;
        // For example, dt 0.02 at walkSpeed 50 facing -1 gives x = -1; the wander clock ends the
        // walk after walkDuration.
        if (wanderElapsed_ < tuning_.walkDuration) return {dt * tuning_.walkSpeed * facing_, 0};
        state_ = ZuvudoState::idle;
        zeroWalkClocks();
        return {};
    case ZuvudoState::petting:
        petElapsed_ += dt;
        if (petElapsed_ >= tuning_.petDuration) finishPetting();
        return {};
    case ZuvudoState::grabbed: return {};
    case ZuvudoState::flying:
        // Drag is exponential per second: airDragPerSecond 0.5 over dt 0.02 multiplies x by
        // 0.5^0.02, about 0.986; a drag of 1 or more gives base 0 and stops horizontal motion.
        velocity_.y += tuning_.gravity * dt;
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        // The displacement uses the velocity already updated for this tick.
        return {velocity_.x * dt, velocity_.y * dt};
    case ZuvudoState::landing:
        landingElapsed_ += dt;
        // When the landing is over she is idle with every clock, the bubble and the tip wait
        // reset.
        if (landingElapsed_ >= tuning_.landingDuration) {
            state_ = ZuvudoState::idle;
            zeroClocks();
            speech_.clearBubble();
            speech_.resetTipWait();
        }
        return {};
    }
    return {};
}

void ZuvudoModel::hitHorizontalBoundary() {
    // The fetch coordinator steers her while she fetches.
    if (isFetching()) return;
    if (state_ == ZuvudoState::walking) {
        facing_ = -facing_;
    } else if (state_ == ZuvudoState::flying) {
        // For example, 200 becomes -60; facing follows the new sign unless it became 0.
        velocity_.x = -wallBounce * velocity_.x;
        if (velocity_.x != 0) facing_ = signOf(velocity_.x);
    }
}

void ZuvudoModel::enterLanding() {
    // The idle clock is left as fall or grab left it.
    walkElapsed_ = 0;
    wanderElapsed_ = 0;
    landingElapsed_ = 0;
    state_ = ZuvudoState::landing;
    speech_.clearBubble();
    speech_.resetTipWait();
}

// MARK: Capabilities

void ZuvudoModel::setStandStillEnabled(bool enabled) {
    // A repeated value does nothing; disabling only clears the flag, and the idle clock runs again
    // on the next step.
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    // Enabling stops a fetch and petting and turns a walk into idle; held, flying and landing go
    // on.
    cancelFetch();
    endPettingIfNeeded();
    if (state_ == ZuvudoState::walking) {
        state_ = ZuvudoState::idle;
        zeroWalkClocks();
        velocity_ = {};
    }
}

void ZuvudoModel::stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) {
    cancelFetch();
    endPettingIfNeeded();
    speech_.clearBubble();
    speech_.resetTipWait();
    windowPeek_ = pose;
    facing_ = adoptedFacing(facing_, facing);
    petElapsed_ = 0;
    velocity_ = {};
    zeroClocks();
    // She is left idle with every clock zeroed, and step holds her still while the pose is set.
    state_ = ZuvudoState::idle;
}

bool ZuvudoModel::beginPet() {
    if (windowPeek_ || isFetching()) return false;
    if (state_ == ZuvudoState::grabbed || state_ == ZuvudoState::flying || state_ == ZuvudoState::landing) {
        return false;
    }
    speech_.showPetReaction();
    state_ = ZuvudoState::petting;
    petElapsed_ = 0;
    velocity_ = {};
    // After petting she waits the full idleDuration again before walking.
    zeroWalkClocks();
    return true;
}

void ZuvudoModel::endPettingIfNeeded() {
    // Clears only the timer and reaction; the caller sets the next state.
    if (state_ != ZuvudoState::petting) return;
    petElapsed_ = 0;
    speech_.clearPetReaction();
}

// Reached from step once petElapsed reaches petDuration.
void ZuvudoModel::finishPetting() {
    petElapsed_ = 0;
    state_ = ZuvudoState::idle;
    zeroWalkClocks();
    speech_.finishPetReaction();
}

// MARK: The fetch

void ZuvudoModel::enterFetchWalk() {
    speech_.clearBubble();
    speech_.cutShowingTip();
    // She is walking while a phase is set, so step gives no motion and the coordinator moves her.
    state_ = ZuvudoState::walking;
    idleElapsed_ = 0;
    wanderElapsed_ = 0;
    petElapsed_ = 0;
    velocity_ = {};
    // The walk clock keeps running so that the walk cycle does not jump.
}

void ZuvudoModel::beginSeekingBone(const std::string& boneId) {
    if (windowPeek_) return;
    if (state_ == ZuvudoState::grabbed || state_ == ZuvudoState::flying || state_ == ZuvudoState::landing) return;
    endPettingIfNeeded();
    // The lesson is recorded only once the guards have passed.
    speech_.record(ZuvudoGuideEvent::boneThrown);
    speech_.clearBubble();
    speech_.cutShowingTip();
    fetchPhase_ = ZuvudoFetchPhase::seekingBone(boneId);
    fetchBeatElapsed_ = 0;
    enterFetchWalk();
}

void ZuvudoModel::beginWalkingToBone(const std::string& boneId) {
    // Already walking to this bone: nothing changes.
    if (fetchPhase_.is(ZuvudoFetchPhase::Kind::walkingToBone, boneId)) return;
    if (!fetchPhase_.is(ZuvudoFetchPhase::Kind::seekingBone, boneId)) {
        // From any other phase, another bone's included, it goes through seeking first, so the
        // guards and the lesson apply.
        beginSeekingBone(boneId);
        // Seeking keeps its guards: a held, flying, landing or peeking Zuvudo does not set off.
        if (!fetchPhase_.is(ZuvudoFetchPhase::Kind::seekingBone, boneId)) return;
    }
    fetchPhase_ = ZuvudoFetchPhase::walkingToBone(boneId);
    enterFetchWalk();
}

void ZuvudoModel::beginPickingUp(const std::string& boneId) {
    speech_.clearBubble();
    speech_.cutShowingTip();
    fetchPhase_ = ZuvudoFetchPhase::pickingUp(boneId);
    fetchBeatElapsed_ = 0;
    // Idle while the phase is set, so only advancePickup's beat clock runs.
    state_ = ZuvudoState::idle;
    velocity_ = {};
    walkElapsed_ = 0;
    wanderElapsed_ = 0;
}

bool ZuvudoModel::advancePickup(double deltaTime) {
    if (fetchPhase_.kind != ZuvudoFetchPhase::Kind::pickingUp) return false;
    fetchBeatElapsed_ += clampedStep(deltaTime);
    // With pickupDuration 0.5 and 1/60 s ticks this turns true after about 30 calls.
    return fetchBeatElapsed_ >= tuning_.pickupDuration;
}

void ZuvudoModel::beginReturning(const std::string& boneId, double presentX) {
    fetchPhase_ = ZuvudoFetchPhase::returning(boneId, presentX);
    fetchBeatElapsed_ = 0;
    enterFetchWalk();
}

void ZuvudoModel::beginPresenting(const std::string& boneId) {
    fetchPhase_ = ZuvudoFetchPhase::presenting(boneId);
    fetchBeatElapsed_ = 0;
    state_ = ZuvudoState::idle;
    velocity_ = {};
    walkElapsed_ = 0;
    wanderElapsed_ = 0;
}

bool ZuvudoModel::advancePresent(double deltaTime) {
    if (fetchPhase_.kind != ZuvudoFetchPhase::Kind::presenting) return false;
    fetchBeatElapsed_ += clampedStep(deltaTime);
    if (fetchBeatElapsed_ < tuning_.presentDuration) return false;
    // Recorded again on every call past the duration, since the beat clock only resets with a new
    // phase or cancelFetch.
    speech_.record(ZuvudoGuideEvent::fetchCompleted);
    return true;
}

void ZuvudoModel::advanceFetchWalk(double deltaTime) {
    if (!isFetching() || state_ != ZuvudoState::walking) return;
    // Only the walk-cycle clock moves; the coordinator supplies the displacement.
    walkElapsed_ += clampedStep(deltaTime);
}

void ZuvudoModel::cancelFetch() {
    // Without a fetch nothing changes, so the interruptions that call this leave speech and state
    // alone.
    if (!isFetching()) return;
    fetchPhase_ = ZuvudoFetchPhase::none();
    fetchBeatElapsed_ = 0;
    speech_.clearBubble();
    speech_.resetTipWait();
    // Only the ground states used during a fetch are reset; petting, held, flying or landing keep
    // their state.
    if (state_ == ZuvudoState::idle || state_ == ZuvudoState::walking) {
        state_ = ZuvudoState::idle;
        zeroWalkClocks();
        velocity_ = {};
    }
}

}  // namespace glimmets
