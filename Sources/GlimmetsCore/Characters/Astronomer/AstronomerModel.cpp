/*
 * Runs the astronomer as a timed state machine. Idle leads to a wander away from the telescope or
 * an observation at it, observations end in a reaction, a sleep cycle or idle, and grabs, throws
 * and landings hand control to the floor-walker physics. Every timer lives in stateElapsed_, which
 * enter resets. Walking only changes localOffsetX_. World events arrive through beginObservation,
 * and their importance picks the reaction; a finished event's id waits for
 * consumeCompletedObservationEventID.
 */
#include "Characters/Astronomer/AstronomerModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Motion/MotionMath.h"
#include "WorldObjects/SpaceActivityLog.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmets {

namespace {

constexpr double telescopeTolerance = 0.5;
constexpr double largestUnit = 0.999999;
constexpr double minimumBlinkInterval = 3;
constexpr double maximumBlinkInterval = 7;

// Limits a probability to [0, 1], and NaN becomes 0, so a malformed tuning never takes that
// branch.
double chance(double p) { return std::isnan(p) ? 0 : std::clamp(p, 0.0, 1.0); }

// The blink keeps the eyes open outside these states.
bool blinks(AstronomerState state) {
    switch (state) {
    case AstronomerState::idle:
    case AstronomerState::wandering:
    case AstronomerState::returningToTelescope:
    case AstronomerState::notingObservation: return true;
    default: return false;
    }
}

bool isUnavailableForEvents(AstronomerState state) {
    switch (state) {
    case AstronomerState::drowsy:
    case AstronomerState::sleepingAtTelescope:
    case AstronomerState::waking:
    case AstronomerState::grabbed:
    case AstronomerState::flying:
    case AstronomerState::landing: return true;
    default: return false;
    }
}

}  // namespace

AstronomerTuning AstronomerTuning::normalized() const {
    AstronomerTuning t = *this;
    // A maximum below the minimum is raised to it, so the wander span is never negative.
    t.wanderDistanceMax = std::max(wanderDistanceMin, wanderDistanceMax);
    t.wanderProbability = chance(wanderProbability);
    t.noteProbability = chance(noteProbability);
    t.sleepProbability = chance(sleepProbability);
    return t;
}

AstronomerModel::AstronomerModel(const AstronomerTuning& tuning, UnitRandom randomUnit,
                                 std::function<double()> randomBlinkInterval)
    : GlimmetFloorWalkerModel({.strictFacing = true}, tuning.ambientBlink, {},
                              randomBlinkInterval ? std::move(randomBlinkInterval) : IntervalSource([] {
                                  // The fallback blink interval is uniform in [3, 7] seconds,
                                  // drawn from the system generator.
                                  return motion::drawFromRange(minimumBlinkInterval, maximumBlinkInterval,
                                                               motion::systemUnitRandom());
                              })),
      tuning_(tuning.normalized()),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(motion::systemUnitRandom)) {}

bool AstronomerModel::wantsLocalGroundMotion() const {
    return state_ == AstronomerState::wandering || state_ == AstronomerState::returningToTelescope;
}

bool AstronomerModel::isAtTelescope() const { return std::abs(localOffsetX_) <= telescopeTolerance; }

double AstronomerModel::landingProgress() const {
    // Returns zero outside landing and for a zero, negative or NaN duration, which also avoids
    // dividing by that duration.
    if (state_ != AstronomerState::landing || !(tuning_.landingDuration > 0)) return 0;
    return std::clamp(stateElapsed_ / tuning_.landingDuration, 0.0, 1.0);
}

GlimmetPresentation AstronomerModel::presentation() const {
    return {false, state_ == AstronomerState::landing, landingProgress()};
}

GlimmetActivityClass AstronomerModel::simulationActivityClass() const {
    switch (state_) {
    case AstronomerState::idle: return GlimmetActivityClass::idle;
    case AstronomerState::sleepingAtTelescope: return GlimmetActivityClass::sleeping;
    case AstronomerState::grabbed:
    case AstronomerState::flying:
    case AstronomerState::landing: return GlimmetActivityClass::realtime;
    default: return GlimmetActivityClass::active;
    }
}

// MARK: - Transitions

void AstronomerModel::enter(AstronomerState next) { enter(next, localOffsetX_); }

// Every transition restarts the state timer. The one-argument form keeps the current offset as the
// target, so no walk pulls the astronomer anywhere.
void AstronomerModel::enter(AstronomerState next, double target) {
    state_ = next;
    stateElapsed_ = 0;
    targetLocalOffsetX_ = target;
}

// When close enough, the offset snaps to 0 and the requested state starts at once. Otherwise the
// astronomer walks back first, and on arrival returningToTelescope always continues to
// aligningTelescope, whatever state was requested here.
void AstronomerModel::headForTelescope(AstronomerState atTelescope) {
    if (isAtTelescope()) {
        localOffsetX_ = 0;
        enter(atTelescope, 0);
    } else {
        enter(AstronomerState::returningToTelescope, 0);
    }
}

// Adds the step before comparing, so a zero or negative duration fires on the first step.
bool AstronomerModel::after(double duration, double dt) {
    stateElapsed_ += dt;
    return stateElapsed_ >= std::max(duration, 0.0);
}

double AstronomerModel::unitDraw() {
    const double u = randomUnit_();
    // Infinite, NaN and negative draws become 0. The cap keeps results below 1 (1.0 becomes
    // 0.999999), so a probability of 1 always passes a < test.
    if (!std::isfinite(u) || !(u >= 0)) return 0;
    return std::min(u, largestUnit);
}

void AstronomerModel::clearActiveObservation() {
    activeEventID_.reset();
    activeImportance_.reset();
}

// MARK: - GlimmetBehavior

void AstronomerModel::grab() {
    // Dropping the observation here means it is never reported as completed.
    clearActiveObservation();
    velocity_ = {};
    enter(AstronomerState::grabbed);
}

void AstronomerModel::release(DesktopPoint velocity) {
    clearActiveObservation();
    // A purely vertical throw keeps the previous facing.
    if (velocity.x != 0) facing_ = velocity.x > 0 ? 1 : -1;
    velocity_ = velocity;
    enter(AstronomerState::flying);
}

DesktopPoint AstronomerModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    // The clamp comes from GlimmetHostTick; a NaN or non-positive step changes nothing and returns
    // zero.
    if (!(dt > 0)) return {};
    stepBlink(dt, blinks(state_));

    switch (state_) {
    case AstronomerState::idle:
        if (after(tuning_.idleDuration, dt)) beginPersonalityCycle();
        break;
    case AstronomerState::wandering:
        // Counted here rather than through after because wandering has two exits: the time limit,
        // or coming within half a point of the target.
        stateElapsed_ += dt;
        moveLocalAstronomer(targetLocalOffsetX_, dt);
        if (stateElapsed_ >= tuning_.wanderDuration ||
            std::abs(localOffsetX_ - targetLocalOffsetX_) <= telescopeTolerance) {
            enter(AstronomerState::returningToTelescope, 0);
        }
        break;
    case AstronomerState::returningToTelescope:
        moveLocalAstronomer(0, dt);
        if (isAtTelescope()) {
            localOffsetX_ = 0;
            enter(AstronomerState::aligningTelescope, 0);
        }
        break;
    case AstronomerState::aligningTelescope:
        if (after(tuning_.alignDuration, dt)) enter(AstronomerState::observing);
        break;
    case AstronomerState::observing:
        if (!after(tuning_.observeDuration, dt)) break;
        if (activeImportance_) {
            // Importance picks the reaction: 70 and above makes the astronomer excited, and 69 or
            // less leads to noting the observation.
            enter(*activeImportance_ >= 70 ? AstronomerState::excited : AstronomerState::notingObservation);
        } else if (!activeEventID_) {
            SpaceActivityLog::record(SpaceActivityEvent::astronomerAmbientObservationCompleted());
            chooseAftermath();
        }
        break;
    case AstronomerState::notingObservation:
        if (after(tuning_.noteDuration, dt)) finishReaction();
        break;
    case AstronomerState::excited:
        if (after(tuning_.excitedDuration, dt)) finishReaction();
        break;
    case AstronomerState::drowsy:
        if (after(tuning_.drowsyDuration, dt)) enter(AstronomerState::sleepingAtTelescope);
        break;
    case AstronomerState::sleepingAtTelescope:
        if (after(tuning_.sleepDuration, dt)) enter(AstronomerState::waking);
        break;
    case AstronomerState::waking:
        if (after(tuning_.wakeDuration, dt)) {
            SpaceActivityLog::record(SpaceActivityEvent::astronomerSleepCycleCompleted());
            enter(AstronomerState::idle);
        }
        break;
    case AstronomerState::grabbed: break;
    case AstronomerState::flying:
        // Flying is the only state that returns a displacement; every other state moves through
        // localOffsetX_ or not at all.
        return flightStep(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case AstronomerState::landing:
        if (!after(tuning_.landingDuration, dt)) break;
        velocity_ = {};
        headForTelescope(AstronomerState::idle);
        break;
    }
    return {};
}

// MARK: - Personality

void AstronomerModel::beginPersonalityCycle() {
    // Uses up to three draws: whether to wander, which side, and how far. For example, distances
    // from 40 to 120 with a draw of 0.5 give a target 80 points to the left or right.
    if (unitDraw() < tuning_.wanderProbability) {
        const double direction = unitDraw() < 0.5 ? -1 : 1;
        const double span = std::max(tuning_.wanderDistanceMax - tuning_.wanderDistanceMin, 0.0);
        const double target = direction * (tuning_.wanderDistanceMin + span * unitDraw());
        facing_ = direction;
        enter(AstronomerState::wandering, target);
        return;
    }
    headForTelescope(AstronomerState::aligningTelescope);
}

void AstronomerModel::chooseAftermath() {
    // Splits one draw into consecutive bands. With sleep 0.2 and note 0.3, a draw of 0.1 goes
    // drowsy, 0.35 notes the observation and 0.6 idles. If the two probabilities add up to 1 or
    // more, idle is never chosen.
    const double u = unitDraw();
    if (u < tuning_.sleepProbability) {
        enter(AstronomerState::drowsy);
    } else if (u < tuning_.sleepProbability + tuning_.noteProbability) {
        enter(AstronomerState::notingObservation);
    } else {
        enter(AstronomerState::idle);
    }
}

void AstronomerModel::finishReaction() {
    if (activeEventID_) {
        // Hands the id to the completed slot, so consumeCompletedObservationEventID reports it a
        // single time.
        completedEventID_ = std::move(activeEventID_);
        clearActiveObservation();
    }
    enter(AstronomerState::idle);
}

void AstronomerModel::moveLocalAstronomer(double target, double dt) {
    const double distance = std::abs(target - localOffsetX_);
    // Within a thousandth of a point the astronomer snaps to the target, and facing is left
    // unchanged.
    if (distance <= 0.001) {
        localOffsetX_ = target;
        return;
    }
    const double direction = target > localOffsetX_ ? 1 : -1;
    facing_ = direction;
    const double stepLength = dt * std::max(tuning_.localWalkSpeed, 0.0);
    // The step never overshoots: at offset 10 heading for 0, with speed 30 and dt 0.5, the
    // 15-point step lands exactly on 0. The result is also kept within plus or minus
    // wanderDistanceMax.
    const double next = distance > stepLength ? localOffsetX_ + direction * stepLength : target;
    localOffsetX_ = std::clamp(next, -tuning_.wanderDistanceMax, tuning_.wanderDistanceMax);
}

// MARK: - World observation

bool AstronomerModel::beginObservation(const std::string& eventID, int importance) {
    if (eventID.empty() || isUnavailableForEvents(state_)) return false;
    // Announcing the active event again is accepted without restarting the alignment.
    if (activeEventID_ == eventID) return true;
    const int clamped = std::clamp(importance, 0, 100);
    // A new event must be strictly more important: an active 50 rejects another 50 but gives way
    // to 60. Replacing an event discards the earlier id without reporting it.
    if (activeImportance_ && *activeImportance_ >= clamped) return false;
    activeEventID_ = eventID;
    activeImportance_ = clamped;
    completedEventID_.reset();
    headForTelescope(AstronomerState::aligningTelescope);
    return true;
}

void AstronomerModel::cancelObservation(const std::string& eventID) {
    if (!activeEventID_ || *activeEventID_ != eventID) return;
    clearActiveObservation();
    if (state_ == AstronomerState::grabbed || state_ == AstronomerState::flying || state_ == AstronomerState::landing) {
        return;
    }
    headForTelescope(AstronomerState::idle);
}

std::optional<std::string> AstronomerModel::consumeCompletedObservationEventID() {
    // Returns and clears the id in one step, so a second call yields nullopt.
    return std::exchange(completedEventID_, std::nullopt);
}

bool AstronomerModel::beginExcitedReaction() {
    switch (state_) {
    case AstronomerState::idle:
    case AstronomerState::aligningTelescope:
    case AstronomerState::observing:
    // Only these four states can be interrupted by excitement. Any active observation is kept and
    // is reported when the excitement finishes.
    case AstronomerState::notingObservation: enter(AstronomerState::excited); return true;
    default: return false;
    }
}

void AstronomerModel::resetPersonality() {
    velocity_ = {};
    localOffsetX_ = 0;
    clearActiveObservation();
    completedEventID_.reset();
    enter(AstronomerState::idle, 0);
}

}  // namespace glimmets
