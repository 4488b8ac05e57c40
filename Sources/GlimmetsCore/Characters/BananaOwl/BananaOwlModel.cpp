/*
 * Runs the Banana Owl's floor walking and its birthday-cake sequence as one state machine. step
 * advances the timed poses and walks, poke and friendReachedEdge move birthdayProgress_ forward,
 * and grab, release and land start the sequence over. Every timed pose shares poseElapsed_, which
 * enter restarts, so each timer counts from the moment its state began. Ground beats come from
 * chooseGroundBeat_, which the constructor fills with an equal-chance random chooser when none is
 * given.
 */
#include "Characters/BananaOwl/BananaOwlModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/MotionMath.h"
#include "Motion/UniformDraws.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

BananaOwlGroundBeat randomGroundBeat() {
    // A draw in [0, 1) times 3 truncates to 0, 1 or 2, and the min caps it at 2. For example, 0.7
    // gives 2.1, which becomes 2 and picks idleWithCake.
    const int index = std::min(static_cast<int>(motion::systemHalfOpenUnitRandom() * 3), 2);
    if (index == 0) return BananaOwlGroundBeat::walkLeft;
    return index == 1 ? BananaOwlGroundBeat::walkRight : BananaOwlGroundBeat::idleWithCake;
}

}  // namespace

BananaOwlModel::BananaOwlModel(const BananaOwlTuning& tuning, GroundBeatChooser chooseGroundBeat)
    : GlimmetFloorWalkerModel({.wallBounce = 0, .strictFacing = true}),
      tuning_(tuning),
      chooseGroundBeat_(chooseGroundBeat ? std::move(chooseGroundBeat) : GroundBeatChooser(randomGroundBeat)) {}

// Outside a walk, or with a non-positive frame time, the frame is 0 and nothing is divided. With
// 0.12 s frames, 0.40 s gives floor(3.33) = 3, and 0.50 s gives 4, which wraps to frame 0.
int BananaOwlModel::walkFrame() const {
    if (state_ != BananaOwlState::walking || !(tuning_.walkFrameDuration > 0)) return 0;
    const double frames = std::floor(poseElapsed_ / tuning_.walkFrameDuration);
    return static_cast<int>(std::fmod(frames, walkFrameCount));
}

bool BananaOwlModel::isSmashArmed() const {
    return state_ == BananaOwlState::presentingCake && birthdayProgress_ == BananaOwlBirthdayProgress::cakeArmed &&
           !smashTriggered_;
}

GlimmetPresentation BananaOwlModel::presentation() const {
    // Only idle and landing report a finished landing, at progress 1.
    const bool settled = state_ == BananaOwlState::idle || state_ == BananaOwlState::landing;
    return {.isParachuteVisible = false, .landing = settled, .landingProgress = settled ? 1.0 : 0.0};
}

void BananaOwlModel::enter(BananaOwlState next) {
    state_ = next;
    poseElapsed_ = 0;
}

bool BananaOwlModel::timerReached(double dt, double duration) {
    // The time is added before the comparison, so the tick that crosses the duration already
    // reports true.
    poseElapsed_ += dt;
    return poseElapsed_ >= duration;
}

void BananaOwlModel::clearCakePiece() {
    cakePiece_ = BananaOwlCakePiece::inactive();
    cakePieceLaunchedThisSequence_ = false;
    cakePieceFlightElapsed_ = 0;
}

void BananaOwlModel::finishCleaning() {
    enter(BananaOwlState::idle);
    birthdayProgress_ = BananaOwlBirthdayProgress::awaitingBlinkSmile;
    smashTriggered_ = false;
    clearCakePiece();
    velocity_ = {};
}

bool BananaOwlModel::poke() {
    switch (state_) {
    case BananaOwlState::cakeOnHead:
    // A click on a cake-covered owl cleans it at once, going straight to idle without the cleaning
    // pose.
    case BananaOwlState::cakeCoveredSad: finishCleaning(); return true;
    case BananaOwlState::idle:
        if (birthdayProgress_ == BananaOwlBirthdayProgress::awaitingBlinkSmile) {
            enter(BananaOwlState::blinkSmile);
            return true;
        }
        if (birthdayProgress_ == BananaOwlBirthdayProgress::awaitingCakePresent) {
            enter(BananaOwlState::presentingCake);
            birthdayProgress_ = BananaOwlBirthdayProgress::cakeArmed;
            smashTriggered_ = false;
            return true;
        }
        // An idle owl whose progress is neither of these ignores the click.
        return false;
    default: return false;
    }
}

bool BananaOwlModel::friendReachedEdge() {
    if (!isSmashArmed()) return false;
    // The latch, together with leaving presentingCake, lets one arming smash only once.
    smashTriggered_ = true;
    enter(BananaOwlState::cakeImpact);
    birthdayProgress_ = BananaOwlBirthdayProgress::smashLatched;
    return true;
}

void BananaOwlModel::resetBirthdaySequence() {
    enter(BananaOwlState::idle);
    birthdayProgress_ = BananaOwlBirthdayProgress::awaitingBlinkSmile;
    smashTriggered_ = false;
    velocity_ = {};
    facing_ = 1;
    clearCakePiece();
}

void BananaOwlModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    // Switching it off only clears the flag. Switching it on stops a walk and clears the velocity
    // in every state, a flight included.
    if (!enabled) return;
    if (state_ == BananaOwlState::walking) enter(BananaOwlState::idle);
    velocity_ = {};
}

void BananaOwlModel::grab() {
    resetBirthdaySequence();
    // Set directly after the reset, so poseElapsed_ is already 0 and the owl faces right.
    state_ = BananaOwlState::grabbed;
    velocity_ = {};
}

void BananaOwlModel::release(DesktopPoint velocity) {
    velocity_ = motion::finiteOrZero(velocity);
    // A purely vertical throw keeps the previous facing.
    if (velocity_.x != 0) facing_ = velocity_.x > 0 ? 1 : -1;
    enter(BananaOwlState::airborne);
    birthdayProgress_ = BananaOwlBirthdayProgress::awaitingBlinkSmile;
    smashTriggered_ = false;
    clearCakePiece();
}

void BananaOwlModel::applyContactImpulse(DesktopPoint impulse) {
    impulse = motion::finiteOrZero(impulse);
    if (state_ == BananaOwlState::airborne) {
        // In flight, any push replaces the velocity, whatever its size.
        velocity_ = impulse;
        return;
    }
    // On the ground, a push shorter than minimumContactImpulse is ignored. A stronger one launches
    // the owl through release, which restarts the birthday sequence.
    if (std::hypot(impulse.x, impulse.y) < minimumContactImpulse) return;
    release(impulse);
}

bool BananaOwlModel::chooseGroundBeat() {
    // With Stand Still on, the chooser is not consulted.
    if (standStill_) return false;
    switch (chooseGroundBeat_()) {
    case BananaOwlGroundBeat::walkLeft:
        facing_ = -1;
        enter(BananaOwlState::walking);
        return true;
    case BananaOwlGroundBeat::walkRight:
        facing_ = 1;
        enter(BananaOwlState::walking);
        return true;
    case BananaOwlGroundBeat::idleWithCake:
        enter(BananaOwlState::presentingCake);
        birthdayProgress_ = BananaOwlBirthdayProgress::cakeArmed;
        smashTriggered_ = false;
        // Raising the cake is not a walk, so the caller moves nothing this step.
        return false;
    }
    return false;
}

DesktopPoint BananaOwlModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (!(dt > 0)) return {};

    switch (state_) {
    case BananaOwlState::idle:
        if (standStill_) return {};
        // Any beat leaves idle, so without Stand Still idle lasts a single step.
        return chooseGroundBeat() ? walkingDisplacement(dt) : DesktopPoint{};
    case BananaOwlState::walking:
        if (standStill_) {
            enter(BananaOwlState::idle);
            return {};
        }
        if (!timerReached(dt, tuning_.walkDuration)) return walkingDisplacement(dt);
        // A newly chosen walk restarts the timer through enter, even in the same direction.
        return chooseGroundBeat() ? walkingDisplacement(dt) : DesktopPoint{};
    case BananaOwlState::blinkSmile:
        if (timerReached(dt, tuning_.blinkSmileDuration)) {
            enter(BananaOwlState::idle);
            birthdayProgress_ = BananaOwlBirthdayProgress::awaitingCakePresent;
        }
        return {};
    case BananaOwlState::presentingCake:
        // A walk chosen here starts moving at the next step.
        if (timerReached(dt, tuning_.cakeBringOutDelay)) chooseGroundBeat();
        return {};
    case BananaOwlState::cakeImpact:
        if (timerReached(dt, tuning_.cakeImpactDuration)) enter(BananaOwlState::faceInCake);
        return {};
    case BananaOwlState::faceInCake:
    case BananaOwlState::cakePieceAirborne:
        // cakePieceAirborne skips the wait. faceInCake holds for faceInCakeDuration. Both place
        // the piece, already landed and still, at the floor anchor.
        if (state_ == BananaOwlState::cakePieceAirborne || timerReached(dt, tuning_.faceInCakeDuration)) {
            cakePiece_ = {BananaOwlCakePiecePhase::landed, tuning_.cakePieceFloorAnchor, {}};
            cakePieceLaunchedThisSequence_ = true;
            cakePieceFlightElapsed_ = 0;
            enter(BananaOwlState::cakeOnHead);
        }
        return {};
    case BananaOwlState::cakeOnHead:
    case BananaOwlState::cakeCoveredSad:
    case BananaOwlState::grabbed: return {};
    case BananaOwlState::cleaning:
        if (timerReached(dt, tuning_.cleaningDuration)) finishCleaning();
        return {};
    case BananaOwlState::airborne:
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case BananaOwlState::landing:
        // After landing the owl is idle and waiting for the blink-and-smile click.
        if (timerReached(dt, tuning_.landingDuration)) {
            enter(BananaOwlState::idle);
            birthdayProgress_ = BananaOwlBirthdayProgress::awaitingBlinkSmile;
        }
        return {};
    }
    return {};
}

void BananaOwlModel::land() {
    // Ignored unless the owl is held or flying, so a walking or cake-covered owl keeps its state.
    if (state_ != BananaOwlState::grabbed && state_ != BananaOwlState::airborne) return;
    birthdayProgress_ = BananaOwlBirthdayProgress::awaitingBlinkSmile;
    smashTriggered_ = false;
    cakePiece_ = BananaOwlCakePiece::inactive();
    cakePieceLaunchedThisSequence_ = false;
    velocity_ = {};
    enter(BananaOwlState::landing);
}

GlimmetActivityClass BananaOwlModel::simulationActivityClass() const {
    switch (state_) {
    case BananaOwlState::grabbed:
    // Held and thrown owls need realtime ticks. Resting and waiting poses are idle, and the other
    // timed beats are active.
    case BananaOwlState::airborne: return GlimmetActivityClass::realtime;
    case BananaOwlState::idle:
    case BananaOwlState::presentingCake:
    case BananaOwlState::cakeOnHead:
    case BananaOwlState::cakeCoveredSad: return GlimmetActivityClass::idle;
    default: return GlimmetActivityClass::active;
    }
}

}  // namespace glimmets
