/*
 * Runs the state machine shared by the personality penguins. `step` advances the current state by
 * a bounded time step and returns the displacement for the host to apply. Host callbacks such as
 * boundary hits, ceiling hits and landing, plus input such as grab, release, impulses, Stand Still
 * and peeks, move the penguin between states. Finished idle periods are counted and, by the
 * policy's cadence and the pose cooldown, become a weighted ambient pose or a walk. Joyride flags
 * set through `walkTowardSide` stop turning at sides, halting for Stand Still and starting poses;
 * grab, release, landing and `enterControlled` clear them.
 */
#include "PersonalityPenguinModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/GlimmetWalkCycle.h"
#include "World/GlimmetLocalLife.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmets {

namespace {

using S = PersonalityPenguinState;

// An input of 0 or -2 becomes 0.01.
double shortestDuration(double value) { return value >= 0.01 ? value : 0.01; }  // NaN too

// Zero and NaN both give +1, so callers that must keep the facing on those values check for them
// first.
double sign(double value) { return value < 0 ? -1.0 : 1.0; }

}  // namespace

PersonalityPenguinTuning::PersonalityPenguinTuning(double gravity, double walkSpeed, double idleDuration,
                                                   double landingDuration, double airDragPerSecond,
                                                   double walkFrameDuration, double personalityPoseDuration,
                                                   double personalityClipFrameDuration, double personalityCooldown,
                                                   int personalityEveryNthIdle, double nonFiniteCooldown)
    : gravity(gravity),
      walkSpeed(walkSpeed),
      idleDuration(idleDuration),
      landingDuration(landingDuration),
      airDragPerSecond(airDragPerSecond),
      walkFrameDuration(walkFrameDuration),
      personalityPoseDuration(shortestDuration(personalityPoseDuration)),
      personalityClipFrameDuration(shortestDuration(personalityClipFrameDuration)),
      personalityCooldown(std::isfinite(personalityCooldown) ? std::max(personalityCooldown, 0.0) : nonFiniteCooldown),
      personalityEveryNthIdle(std::max(personalityEveryNthIdle, 1)) {}

const PersonalityPoseDefinition& PersonalityPenguinPoseTable::definition(int pose) const {
    // A shared empty definition keeps the returned reference valid when the table has no
    // definitions.
    static const PersonalityPoseDefinition none;
    if (definitions.empty()) return none;
    const int last = static_cast<int>(definitions.size()) - 1;
    // Out-of-range poses are clamped: -3 reads pose 0, and 99 reads the last definition.
    return definitions[static_cast<std::size_t>(std::clamp(pose, 0, last))];
}

PersonalityPenguinPoseSet::PersonalityPenguinPoseSet(std::vector<PersonalityPoseDefinition> definitions,
                                                     std::span<const PersonalityPenguinAmbientEntry> ambientRoster,
                                                     int firstPose, int clickPose)
    : definitions_(std::move(definitions)),
      table_{.definitions = definitions_, .ambientRoster = ambientRoster, .firstPose = firstPose, .clickPose = clickPose},
      assetStems_(personalityPoseAssetStems(definitions_)) {}

namespace PersonalityPenguinDesign {

std::optional<std::int64_t> ambientCadence(const GlimmetActivityPolicy& policy, int everyNthIdle) {
    // A stride below 1 is raised to 1 before the policy scales it.
    return policy.ambientIdleStride(std::max(everyNthIdle, 1));
}

int selectAmbient(std::span<const PersonalityPenguinAmbientEntry> roster, std::optional<int> excluding,
                  double randomUnit, int fallback) {
    return GlimmetLocalLife::selectWeighted(roster, excluding, randomUnit, fallback,
                                            &PersonalityPenguinAmbientEntry::pose,
                                            &PersonalityPenguinAmbientEntry::weight);
}

bool isAmbientPoseDue(const GlimmetActivityPolicy& policy, int everyNthIdle, std::int64_t idleCompletionCount,
                      double cooldownRemaining) {
    const auto cadence = ambientCadence(policy, everyNthIdle);
    // With cadence 3 and no cooldown left, counts 3 and 6 are due but 7 is not. A cadence of 0 is
    // ruled out before the modulo.
    return cadence && *cadence > 0 && idleCompletionCount % *cadence == 0 && cooldownRemaining <= 0;
}

std::optional<DesktopPoint> resumedFlight(std::optional<DesktopPoint> resuming, DesktopPoint suspended) {
    const DesktopPoint velocity = resuming.value_or(suspended);
    // The negated test also turns a NaN speed into none. A speed of (0.6, 0.6), about 0.85
    // points/s, means the creature stands.
    if (!(std::hypot(velocity.x, velocity.y) >= 1)) return std::nullopt;
    return velocity;
}

}  // namespace PersonalityPenguinDesign

PersonalityPenguinModel::PersonalityPenguinModel(const PersonalityPenguinTuning& tuning,
                                                 const PersonalityPenguinPoseTable& poses, PeekRule peekRule,
                                                 std::optional<double> initialFacing,
                                                 GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit)
    : personalityPose_(poses.firstPose),
      tuning_(tuning),
      poses_(poses),
      peekRule_(peekRule),
      activityPolicy_(std::move(activityPolicy)),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(&motion::systemUnitRandom)) {
    // The facing is drawn in the body, after `randomUnit_` has been set up, since the draw may
    // call it.
    facing_ = motion::initialFacing(initialFacing, randomUnit_);
}

int PersonalityPenguinModel::walkFrame() const {
    if (state_ != S::walking) return 0;
    return motion::loopingFrame(walkElapsed_, tuning_.walkFrameDuration, PersonalityPenguinDesign::walkFrameCount);
}

int PersonalityPenguinModel::personalityFrame() const {
    if (state_ != S::personality) return 0;
    return activePersonalityDefinition().frameIndex(personalityElapsed_, tuning_.personalityClipFrameDuration);
}

bool PersonalityPenguinModel::canBeginPersonalityClip() const {
    if (isEdgeExiting_ || isApproachingForcedJoyride_ || isPeekBlocking()) return false;
    return state_ == S::idle || state_ == S::walking || state_ == S::personality || state_ == S::landing;
}

bool PersonalityPenguinModel::startPersonality(int pose) {
    // Unlike `definition()`, an out-of-range pose is refused here rather than clamped.
    if (pose < 0 || pose >= static_cast<int>(poses_.definitions.size()) || !canBeginPersonalityClip()) return false;
    beginPersonality(pose);
    return true;
}

bool PersonalityPenguinModel::startPersonalityClipRaw(int pose) {
    if (pose < 0 || pose >= static_cast<int>(poses_.definitions.size())) return false;
    // A pose with no clip frames is refused even where `startPersonality` would accept it.
    if (poses_.definition(pose).clipFrameCount <= 0) return false;
    return startPersonality(pose);
}

void PersonalityPenguinModel::beginPersonality(int pose) {
    personalityPose_ = pose;
    // The last pose is what the next ambient pick excludes. The cooldown restarts at every pose
    // start, including poses started on demand.
    lastPersonalityPose_ = pose;
    personalityCooldownRemaining_ = tuning_.personalityCooldown;
    idleElapsed_ = 0;
    walkElapsed_ = 0;
    personalityElapsed_ = 0;
    velocity_ = {};
    state_ = S::personality;
}

void PersonalityPenguinModel::clearJoyrideFlags() {
    isEdgeExiting_ = false;
    isApproachingForcedJoyride_ = false;
}

void PersonalityPenguinModel::resetTimers() {
    idleElapsed_ = 0;
    landingElapsed_ = 0;
    walkElapsed_ = 0;
    personalityElapsed_ = 0;
}

void PersonalityPenguinModel::presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) {
    windowPeek_ = pose;
    facing_ = adoptedFacing(facing_, facing);
}

void PersonalityPenguinModel::stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) {
    presentWindowPeek(pose, facing);
    // After this the penguin is idle with no speed. `stepIdle` then holds it still for as long as
    // the peek stays.
    velocity_ = {};
    suspendedVelocity_ = {};
    resetTimers();
    state_ = S::idle;
}

bool PersonalityPenguinModel::wantsGroundMotion() const {
    return state_ == S::walking && !standStill_ && !isPeekBlocking();
}

GlimmetPresentation PersonalityPenguinModel::presentation() const {
    switch (state_) {
    case S::grabbed:
    case S::flying:
    case S::controlled: return {false, false, 0};
    default: return {false, true, 1};
    }
}

void PersonalityPenguinModel::grab() {
    clearJoyrideFlags();
    // Grabbing ends any joyride walk and any peek.
    windowPeek_.reset();
    state_ = S::grabbed;
    velocity_ = {};
    suspendedVelocity_ = {};
    resetTimers();
}

void PersonalityPenguinModel::release(DesktopPoint velocity) {
    clearJoyrideFlags();
    windowPeek_.reset();
    // A zero or NaN horizontal speed keeps the current facing.
    if (velocity.x != 0 && !std::isnan(velocity.x)) facing_ = sign(velocity.x);
    velocity_ = velocity;
    suspendedVelocity_ = {};
    state_ = S::flying;
    resetTimers();
}

void PersonalityPenguinModel::applyContactImpulse(DesktopPoint impulse) {
    switch (state_) {
    case S::controlled: return;
    // In flight, the impulse replaces the velocity outright; a controlled creature ignores it.
    case S::flying: velocity_ = impulse; return;
    default:
        // In other states, only an impulse of at least `minimumContactImpulse` throws the penguin;
        // a weaker one does nothing.
        if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) release(impulse);
        return;
    }
}

DesktopPoint PersonalityPenguinModel::stepIdle(double dt) {
    // A peeking penguin holds still where the host put it: no walk, no ambient pose.
    if (windowPeek_) return {};
    idleElapsed_ += dt;
    if (idleElapsed_ < tuning_.idleDuration) return {};
    // Time beyond `idleDuration` is dropped, not carried into the next period.
    idleElapsed_ = 0;
    ++idleCompletionCount_;
    // The policy is fetched on each completed period, so policy changes take effect at the next
    // idle end.
    const GlimmetActivityPolicy policy = activityPolicy_ ? activityPolicy_() : GlimmetActivityPolicy{};
    if (PersonalityPenguinDesign::isAmbientPoseDue(policy, tuning_.personalityEveryNthIdle, idleCompletionCount_,
                                                   personalityCooldownRemaining_)) {
        const double unit = randomUnit_();
        beginPersonality(
            PersonalityPenguinDesign::selectAmbient(poses_.ambientRoster, lastPersonalityPose_, unit, poses_.firstPose));
        return {};
    }
    // The completion was already counted, so the ambient cadence keeps advancing while the penguin
    // stands still.
    if (standStill_) return {};  // a new idle period begins
    walkElapsed_ = 0;
    state_ = S::walking;
    return {};
}

DesktopPoint PersonalityPenguinModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // On a zero step nothing changes, including the cooldown.
    if (dt == 0) return {};
    // The cooldown runs down in every state and stops at 0.
    personalityCooldownRemaining_ = std::max(0.0, personalityCooldownRemaining_ - dt);
    switch (state_) {
    case S::idle: return stepIdle(dt);
    case S::walking:
        // Stand Still ends an ordinary walk but not a joyride walk or an approach.
        if (standStill_ && !isEdgeExiting_ && !isApproachingForcedJoyride_) {
            state_ = S::idle;
            idleElapsed_ = 0;
            walkElapsed_ = 0;
            return {};
        }
        walkElapsed_ += dt;
        return {tuning_.walkSpeed * facing_ * dt, 0};
    case S::personality: {
        personalityElapsed_ += dt;
        const PersonalityPoseDefinition& definition = activePersonalityDefinition();
        if (personalityElapsed_ >= definition.playbackDuration(tuning_.personalityPoseDuration,
                                                               tuning_.personalityClipFrameDuration)) {
            idleElapsed_ = 0;
            walkElapsed_ = 0;
            personalityElapsed_ = 0;
            // Stand Still forces idle even when the pose would end in a walk.
            const bool walksOn = !standStill_ && definition.completion == PersonalityPoseDefinition::Completion::walk;
            state_ = walksOn ? S::walking : S::idle;
        }
        return {};
    }
    case S::flying: {
        velocity_.y += tuning_.gravity * dt;
        // The horizontal speed keeps (1 - drag)^dt of itself. With drag 0.5 and dt 0.1 that is
        // about 0.933; a drag of 1 or more stops it.
        velocity_.x *= std::pow(std::max(0.0, 1 - tuning_.airDragPerSecond), dt);
        return {velocity_.x * dt, velocity_.y * dt};
    }
    case S::landing:
        landingElapsed_ += dt;
        if (landingElapsed_ >= tuning_.landingDuration) {
            state_ = S::idle;
            resetTimers();
        }
        return {};
    case S::grabbed:
    case S::controlled: return {};
    }
    return {};
}

void PersonalityPenguinModel::hitHorizontalBoundary() {
    if (state_ == S::walking) {
        // Joyride walks keep their facing at a side.
        if (isEdgeExiting_ || isApproachingForcedJoyride_) return;
        facing_ = -facing_;
    } else if (state_ == S::flying) {
        // The bounce reverses and keeps 30% of the speed: 200 becomes -60, and the facing follows
        // the new direction.
        velocity_.x *= -0.3;
        if (velocity_.x != 0 && !std::isnan(velocity_.x)) facing_ = sign(velocity_.x);
    }
}

void PersonalityPenguinModel::hitCeiling() {
    // Only upward (positive) speed is removed; a fall keeps its speed.
    if (state_ == S::flying) velocity_.y = std::min(velocity_.y, 0.0);
}

void PersonalityPenguinModel::land() {
    // Only a flying penguin lands; calls in any other state are ignored.
    if (state_ != S::flying) return;
    clearJoyrideFlags();
    velocity_ = {};
    walkElapsed_ = 0;
    personalityElapsed_ = 0;
    landingElapsed_ = 0;
    state_ = S::landing;
}

GlimmetActivityClass PersonalityPenguinModel::simulationActivityClass() const {
    switch (state_) {
    case S::idle: return GlimmetActivityClass::idle;
    case S::walking:
    case S::personality: return GlimmetActivityClass::active;
    // Grabbed, flying, landing and controlled all count as realtime.
    default: return GlimmetActivityClass::realtime;
    }
}

void PersonalityPenguinModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    // A joyride walk keeps walking. The velocity is cleared in every state, so a flying penguin
    // drops from gravity alone.
    if (state_ == S::walking && !isEdgeExiting_ && !isApproachingForcedJoyride_) {
        state_ = S::idle;
        idleElapsed_ = 0;
        walkElapsed_ = 0;
    }
    // In every state: a penguin in flight loses its speed and drops.
    velocity_ = {};
}

void PersonalityPenguinModel::faceToward(double horizontalDirection) {
    if (horizontalDirection != 0 && !std::isnan(horizontalDirection)) facing_ = sign(horizontalDirection);
}

void PersonalityPenguinModel::walkTowardSide(double sideFacing, bool edgeExit) {
    // Stand Still is switched off directly; the halt logic of `setStandStillEnabled` does not run.
    standStill_ = false;
    // A zero facing gives +1.
    facing_ = sign(sideFacing);
    if (edgeExit) {
        isApproachingForcedJoyride_ = false;
        isEdgeExiting_ = true;
    } else {
        // An approach leaves `isEdgeExiting_` as it was.
        isApproachingForcedJoyride_ = true;
    }
    velocity_ = {};
    suspendedVelocity_ = {};
    idleElapsed_ = 0;
    landingElapsed_ = 0;
    personalityElapsed_ = 0;
    // A penguin already walking keeps its walk clock, so the walk frames continue without a
    // restart.
    if (state_ != S::walking) {
        walkElapsed_ = 0;
        state_ = S::walking;
    }
}

void PersonalityPenguinModel::enterControlled() {
    clearJoyrideFlags();
    // A held creature has no speed to put aside (nor time on its clocks); a controlled one keeps what
    // it put aside.
    if (state_ != S::controlled) suspendedVelocity_ = velocity_;
    velocity_ = {};
    resetTimers();
    state_ = S::controlled;
}

void PersonalityPenguinModel::exitControlled(std::optional<DesktopPoint> resuming) {
    if (state_ != S::controlled) return;
    // The exchange empties the put-aside speed, so a later exit cannot reuse it.
    const auto flight = PersonalityPenguinDesign::resumedFlight(resuming, std::exchange(suspendedVelocity_, {}));
    velocity_ = flight.value_or(DesktopPoint{});
    state_ = flight ? S::flying : S::idle;
    // Only the idle path restarts the idle clock; a flying exit keeps the timers that
    // `enterControlled` cleared.
    if (!flight) idleElapsed_ = 0;
}

}  // namespace glimmets
