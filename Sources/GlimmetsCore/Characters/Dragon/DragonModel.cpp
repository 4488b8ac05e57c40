/*
 * Runs the Dragon's life as one state machine, driven by poke, step and the host's grab, collision
 * and battle calls. state_ is what is happening now. seated_ is the resting stage to go back to
 * after a blink, a breath or a grab, and grab and release save and restore through it. step
 * advances the timers, turns a baby into an adult after growDuration, and returns the frame's
 * displacement. A take-off's extra upward speed and panel lift are queued and each is consumed
 * once.
 */
#include "Characters/Dragon/DragonModel.h"

#include "Foundation/Uuid.h"
#include "Hosting/GlimmetHostTick.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

// A throw slower than this sideways leaves the adult's facing alone.
constexpr double facingThrowThreshold = 24;
// These are fractions of the full bob, used while breathing fire and while holding station.
constexpr double fireBobScale = 0.22;
constexpr double holdStationBobScale = 0.35;

// An empty maker is replaced by one that returns a fresh random UUID string on every call, so each
// hatch or adulthood gets a distinct id.
DragonModel::OccurrenceIDMaker orUuid(DragonModel::OccurrenceIDMaker maker) {
    if (maker) return maker;
    return [] { return Uuid::random().uuidString(); };
}

// Zero counts as positive. Callers only use this past facingThrowThreshold, where the value cannot
// be zero.
double sign(double value) { return value < 0 ? -1 : 1; }

}  // namespace

// Defaults are filled in here so later code can call the id makers and random_ without checks;
// only the lifecycle callbacks may stay empty.
DragonModel::DragonModel(const DragonTuning& tuning, OccurrenceIDMaker hatchOccurrenceID,
                         OccurrenceIDMaker adultOccurrenceID, LifecycleCallback onHatched,
                         LifecycleCallback onBecameAdult, UnitRandom random)
    : tuning_(tuning),
      hatchOccurrenceID_(orUuid(std::move(hatchOccurrenceID))),
      adultOccurrenceID_(orUuid(std::move(adultOccurrenceID))),
      onHatched_(std::move(onHatched)),
      onBecameAdult_(std::move(onBecameAdult)),
      random_(random ? std::move(random) : UnitRandom([] { return motion::systemUnitRandom(); })) {}

double DragonModel::fireProgress() const {
    if (state_ != DragonState::adultFire) return 0;
    // The 0.001 floor keeps a zero or negative fireDuration from dividing by zero. For example,
    // 0.475 s into a 0.95 s breath gives 0.5.
    return std::clamp(fireElapsed_ / std::max(tuning_.fireDuration, 0.001), 0.0, 1.0);
}

bool DragonModel::poke() {
    switch (state_) {
    case DragonState::adult:
    case DragonState::adultFire:
    case DragonState::grabbed: return false;
    // The first three clicks each move the egg one stage on, and state and seated move together
    // because these are resting stages.
    case DragonState::egg: state_ = seated_ = DragonState::cracked; return true;
    case DragonState::cracked: state_ = seated_ = DragonState::eyes; return true;
    case DragonState::eyes:
        // The third click hatches: growth restarts from zero, and an id is made only when a hatch
        // callback is set.
        state_ = seated_ = DragonState::baby;
        growElapsed_ = 0;
        if (onHatched_) onHatched_(hatchOccurrenceID_());
        return true;
    case DragonState::baby:
    case DragonState::blinking:
        // A click during a blink starts it again.
        state_ = DragonState::blinking;
        // seated_ stays baby so that both a grab mid-blink and the blink's end return to the baby.
        seated_ = DragonState::baby;
        blinkElapsed_ = 0;
        return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

GlimmetPresentation DragonModel::presentation() const {
    // Eggs and babies draw fully settled in their landed pose, while adults and a held Dragon show
    // no landing.
    const bool resting = !isAdultState(state_) && state_ != DragonState::grabbed;
    return GlimmetPresentation{.isParachuteVisible = false, .landing = resting, .landingProgress = resting ? 1.0 : 0.0};
}

void DragonModel::grab() {
    // A repeated grab keeps the stage saved by the first one, so seated_ never becomes grabbed; a
    // blink saves baby and a breath saves adult.
    if (state_ != DragonState::grabbed) {
        seated_ = state_ == DragonState::adultFire  ? DragonState::adult
                  : state_ == DragonState::blinking ? DragonState::baby
                                                    : state_;
    }
    // Grabbing cancels any fall, blink, breath, hold and motion, and release decides what comes
    // next.
    state_ = DragonState::grabbed;
    dropping_ = false;
    blinkElapsed_ = 0;
    fireElapsed_ = 0;
    holdStation_ = false;
    velocity_ = {};
}

void DragonModel::release(DesktopPoint throwVelocity) {
    // Goes back to the stage saved at the grab.
    state_ = seated_;
    if (state_ != DragonState::adult) {
        // Eggs and babies drop straight down, whatever the throw.
        velocity_ = {};
        dropping_ = true;
        return;
    }
    const DesktopPoint v = motion::finiteOrZero(throwVelocity);
    // The throw only sets the direction; the adult flies off at its own speed.
    if (std::abs(v.x) > facingThrowThreshold) facing_ = sign(v.x);
    velocity_ = {tuning_.cruiseSpeed * facing_, std::max(v.y, 0.4 * tuning_.floorKick)};
}

// Only adults take a knock. The impulse replaces the velocity outright, and a sideways part past
// the threshold also turns the Dragon.
void DragonModel::applyContactImpulse(DesktopPoint impulse) {
    if (!isAdultState(state_)) return;
    velocity_ = motion::finiteOrZero(impulse);
    if (std::abs(velocity_.x) > facingThrowThreshold) facing_ = sign(velocity_.x);
}

// Gives the vertical bob speed as a sine of flight time. For example, at 0.45 s into a 1.8 s
// period the sine is 1, so full scale gives 48 points per second upward. The 0.01 floor guards
// against a zero period.
double DragonModel::bob(double scale) const {
    const double phase = 2 * std::numbers::pi * flyElapsed_ / std::max(tuning_.bobPeriod, 0.01);
    return scale * std::sin(phase) * tuning_.bobSpeed;
}

// The queued kick is paid out in a single step and then cleared.
double DragonModel::takeLift() {
    const double lift = pendingLift_;
    pendingLift_ = 0;
    return lift;
}

DesktopPoint DragonModel::step(double deltaTime) {
    // A zero or negative clamped delta advances nothing and moves nothing.
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (dt <= 0) return {};
    DesktopPoint drop{};
    // Only resting stages fall, and only their y speed builds up. For example, one 1/60 s step
    // from rest reaches about -28.3 points per second and drops about 0.47 points.
    if (dropping_ && !isAdultState(state_) && state_ != DragonState::grabbed) {
        velocity_ = {0, velocity_.y + tuning_.dropGravity * dt};
        drop = {0, velocity_.y * dt};
    }
    switch (state_) {
    case DragonState::egg:
    case DragonState::cracked:
    case DragonState::eyes: return drop;
    // While held, the pointer moves the panel, so the model reports no displacement.
    case DragonState::grabbed: return {};
    case DragonState::baby:
        growElapsed_ += dt;
        // Growth also counts while blinking. Reaching growDuration makes the baby an adult
        // mid-step, and that step returns no movement.
        if (growElapsed_ >= tuning_.growDuration) becomeAdult();
        return isAdultState(state_) ? DesktopPoint{} : drop;
    case DragonState::blinking:
        blinkElapsed_ += dt;
        growElapsed_ += dt;
        // When growing up and the end of the blink fall due in the same step, growing up wins.
        if (growElapsed_ >= tuning_.growDuration) {
            becomeAdult();
        } else if (blinkElapsed_ >= tuning_.blinkDuration) {
            state_ = seated_ = DragonState::baby;
            blinkElapsed_ = 0;
        }
        return isAdultState(state_) ? DesktopPoint{} : drop;
    case DragonState::adult: {
        // The cooldown only runs down in plain flight, because a breath sets it again when it
        // ends.
        fireCooldownRemaining_ = std::max(fireCooldownRemaining_ - dt, 0.0);
        const double lift = takeLift();
        flyElapsed_ += dt;
        // Holding station stops horizontal flight and shrinks the bob to 0.35. On a take-off step,
        // a lift of 110 plus a bob at its peak of 48 gives 158 upward.
        velocity_.x = holdStation_ ? 0 : tuning_.cruiseSpeed * facing_;
        velocity_.y = lift + bob(holdStation_ ? holdStationBobScale : 1);
        return {velocity_.x * dt, velocity_.y * dt};
    }
    case DragonState::adultFire: {
        // The breath hovers: there is no horizontal motion and the bob is small.
        fireElapsed_ += dt;
        flyElapsed_ += dt;
        const double lift = takeLift();
        velocity_ = {0, lift + bob(fireBobScale)};
        if (fireElapsed_ >= tuning_.fireDuration) {
            state_ = seated_ = DragonState::adult;
            fireElapsed_ = 0;
            // While holding station, a cooldown longer than 1.15 s is cut to 1.15. For example,
            // the default 4.0 becomes 1.15, while a 0.8 cooldown stays 0.8.
            fireCooldownRemaining_ = holdStation_ && tuning_.fireCooldown > holdStationCooldown ? holdStationCooldown
                                                                                                : tuning_.fireCooldown;
        }
        return {0, velocity_.y * dt};
    }
    }
    return {};
}

// The wasAdult check means the adulthood callback fires only on the change into adulthood. Growth
// is pinned at growDuration, and a draw below 0.5 faces left.
void DragonModel::becomeAdult() {
    const bool wasAdult = isAdultState(state_);
    state_ = seated_ = DragonState::adult;
    dropping_ = false;
    blinkElapsed_ = 0;
    growElapsed_ = tuning_.growDuration;
    facing_ = random_() < 0.5 ? -1 : 1;
    fireElapsed_ = 0;
    fireCooldownRemaining_ = 0;
    velocity_.x = facing_ * tuning_.cruiseSpeed;
    queueFloorTakeOff();
    if (!wasAdult && onBecameAdult_) onBecameAdult_(adultOccurrenceID_());
}

// Queues a floor take-off. The kick goes to the next adult step, the hover lift goes to
// consumeOriginLift, and the bob restarts at its upward peak. The y speed becomes at least the
// kick right away.
void DragonModel::queueFloorTakeOff() {
    pendingLift_ = tuning_.floorKick;
    pendingOriginLift_ = std::max(tuning_.hoverAltitude, 0.0);
    // The bob starts at its upward peak.
    flyElapsed_ = std::max(tuning_.bobPeriod, 0.01) * 0.25;
    velocity_.y = std::max(std::abs(velocity_.y), tuning_.floorKick);
}

// An adult turns at the screen sides, but while breathing fire it only turns and stays still
// sideways.
void DragonModel::hitHorizontalBoundary() {
    if (!isAdultState(state_)) return;
    facing_ = -facing_;
    velocity_.x = state_ == DragonState::adult ? tuning_.cruiseSpeed * facing_ : 0;
}

void DragonModel::hitCeiling() {
    // Only an adult moving up reacts, and NaN is rejected too. Half a period puts the sine into
    // its opposite phase, so the following steps bob down.
    if (!isAdultState(state_) || !(velocity_.y > 0)) return;
    // Flip the bob to its downward half.
    flyElapsed_ += tuning_.bobPeriod * 0.5;
    velocity_.y = -std::abs(tuning_.bobSpeed);
}

// Adults bounce back up off the floor, a falling resting stage settles, and any other state
// ignores the floor.
void DragonModel::land() {
    if (isAdultState(state_)) {
        queueFloorTakeOff();
    } else if (dropping_) {
        dropping_ = false;
        velocity_ = {};
    }
}

// A falling Dragon is realtime whatever its stage. Otherwise eggs report sleeping, the peeking egg
// and the baby idle, and flying or held states realtime.
GlimmetActivityClass DragonModel::simulationActivityClass() const {
    if (dropping_) return GlimmetActivityClass::realtime;
    switch (state_) {
    case DragonState::egg:
    case DragonState::cracked: return GlimmetActivityClass::sleeping;
    case DragonState::eyes:
    case DragonState::baby:
    case DragonState::blinking: return GlimmetActivityClass::idle;
    case DragonState::adult:
    case DragonState::adultFire:
    case DragonState::grabbed: return GlimmetActivityClass::realtime;
    }
    return GlimmetActivityClass::realtime;
}

void DragonModel::faceToward(double horizontalDirection) {
    // Resting stages keep their facing. The current facing is always -1 or 1, so the int cast is
    // exact.
    if (!isAdultState(state_) && state_ != DragonState::grabbed) return;
    facing_ = GlimmetDragFacing::strictFacing(static_cast<int>(facing_), horizontalDirection);
}

// A hold request before adulthood is dropped, but a release always clears the flag.
void DragonModel::setHoldStation(bool hold) {
    if (isAdultState(state_)) {
        holdStation_ = hold;
        if (hold) velocity_.x = 0;
    } else if (!hold) {
        holdStation_ = false;
    }
}

bool DragonModel::beginFire() {
    // Fails during a cooldown and in every state except plain adult, including mid-breath.
    if (state_ != DragonState::adult || fireCooldownRemaining_ > 0) return false;
    state_ = DragonState::adultFire;
    // Seated as adult so that a grab during the breath returns to flight.
    seated_ = DragonState::adult;
    fireElapsed_ = 0;
    velocity_.x = 0;
    return true;
}

// The lift is paid once per take-off, and later calls return 0 until the next take-off.
double DragonModel::consumeOriginLift() {
    const double lift = pendingOriginLift_;
    pendingOriginLift_ = 0;
    return lift;
}

// Every timer and queued lift starts again from zero, and facing goes back to right.
void DragonModel::resetToEgg() {
    state_ = seated_ = DragonState::egg;
    facing_ = 1;
    velocity_ = {};
    blinkElapsed_ = growElapsed_ = flyElapsed_ = fireElapsed_ = fireCooldownRemaining_ = 0;
    pendingLift_ = pendingOriginLift_ = 0;
    holdStation_ = false;
    // Shown again where it was put away, or at the spawn point above the floor.
    dropping_ = true;
}

}  // namespace glimmets
