/*
 * Runs Mopson's life one step at a time. step() clamps the host's delta, advances the three
 * cooldown clocks and the timed props, places any props that were waiting for geometry and checks
 * whether he has reached the dust bait, then hands off to one branch per state. Only idle and
 * walking move him on their own; flying applies gravity and drag, and landing, duck gag, incident
 * and action clip return no displacement. Interruptions go through cancelRunningActivity, so
 * cooldowns and the idle timer are set the same way as when an activity ends by itself.
 */
#include "Characters/Mopson/MopsonModel.h"

#include "Hosting/GlimmetHostTick.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Characters/Mopson/MopsonTimers.h"
#include "Motion/UniformDraws.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// Each cooldown clock starts at its full length, so a new Mopson may roll a duck gag, inspect or
// incident at the first chance; tuning_ is declared first, so these reads see the clamped values.
MopsonModel::MopsonModel(const MopsonTuning& tuning, UnitRandom random)
    : GlimmetSteeredWalkingBody(MopsonState::idle),
      tuning_(tuning.clamped()),
      random_(random ? std::move(random) : UnitRandom(motion::systemHalfOpenUnitRandom)),
      timeSinceDuckGag_(tuning_.duckGagCooldown),
      timeSinceInspect_(tuning_.inspectCooldown),
      timeSinceIncident_(tuning_.incidentCooldown) {
    // Facing comes from the constructor's one draw, so a fixed random source fixes the starting
    // direction; a draw below 0.5 gives −1.
    facing_ = draw() < 0.5 ? -1 : 1;
}

std::unique_ptr<MopsonModel> MopsonModel::catalogued(UnitRandom random) {
    auto model = std::make_unique<MopsonModel>(MopsonTuning{}, std::move(random));
    model->autonomousRareLifeOffersEnabled = false;
    return model;
}

double MopsonModel::draw() { return random_(); }

// The cycle wraps: with 0.1 s frames and a count of 4, 0.95 s gives floor(9.5) = 9 periods and
// frame 9 mod 4 = 1; the slack lets an exact multiple reach the next frame despite rounding.
int MopsonModel::walkFrame() const {
    if (state_ != MopsonState::walking) return 0;
    const double periods = std::floor(MopsonTimers::tolerant(walkElapsed_ / tuning_.walkFrameDuration));
    return static_cast<int>(std::fmod(std::max(periods, 0.0), MopsonTuning::walkFrameCount));
}

// Unlike the walk cycle, the clip holds its last frame rather than wrapping, until step() ends the
// clip.
int MopsonModel::actionClipFrame() const {
    if (state_ != MopsonState::actionClip) return 0;
    const double periods = std::floor(MopsonTimers::tolerant(actionClipElapsed_ / tuning_.actionClipFrameDuration));
    return static_cast<int>(std::clamp(periods, 0.0, double(MopsonArt::actionClipFrameCount - 1)));
}

// Clips start only from idle or walking, and never while a hunt's bait is pending or on the floor.
bool MopsonModel::canBeginActionClip() const {
    return (state_ == MopsonState::idle || state_ == MopsonState::walking) && !hasDustBait();
}

// Starting a clip turns stand-still off; resetTimers zeroes actionClipElapsed_, so frames run from
// 0.
bool MopsonModel::startActionClip(MopsonActionClip clip) {
    if (!canBeginActionClip()) return false;
    standStill_ = false;
    resetTimers();
    actionClip_ = clip;
    state_ = MopsonState::actionClip;
    return true;
}

// Cooldown clocks and assistElapsed_ are left alone.
void MopsonModel::resetTimers() {
    idleElapsed_ = landingElapsed_ = walkElapsed_ = gagElapsed_ = actionClipElapsed_ = incidentElapsed_ = 0;
    zeroWalkChecks();
}

void MopsonModel::zeroWalkChecks() { walkCheckElapsed_ = incidentWalkCheckElapsed_ = 0; }

// Only the idle timer and the walk checks are zeroed; callers zero walkElapsed_ themselves where
// they need to.
void MopsonModel::enterIdle() {
    idleElapsed_ = 0;
    zeroWalkChecks();
    state_ = MopsonState::idle;
}

// Serves both a clip cut short and one played out; an inspect clip restarts its cooldown either
// way, while deadpan and salute have none.
void MopsonModel::cancelActionClip() {
    actionClipElapsed_ = 0;
    if (actionClip_ == MopsonActionClip::inspect) timeSinceInspect_ = 0;
    enterIdle();
}

// Each activity ends through the same path it uses when it finishes, so cooldowns are stamped; an
// interrupted incident never leaves a wet-floor sign.
void MopsonModel::cancelRunningActivity() {
    switch (state_) {
    case MopsonState::duckGag: cancelDuckGag(); break;
    case MopsonState::actionClip: cancelActionClip(); break;
    case MopsonState::incident: endIncident(false); break;
    default: break;
    }
}

// Turning stand-still on ends any activity, removes the bait and assist props and zeroes velocity;
// turning it off only clears the flag, and stepIdle resumes walking once the idle timer runs out.
void MopsonModel::setStandStillEnabled(bool enabled) {
    if (enabled == standStill_) return;
    standStill_ = enabled;
    if (!enabled) return;
    cancelRunningActivity();
    clearDustBait();
    closeAssistWindow();
    if (state_ == MopsonState::walking) {
        walkElapsed_ = 0;
        enterIdle();
    }
    velocity_ = {};
}

// He never shows a parachute; landing is shown as finished whenever he is neither held nor in the
// air.
GlimmetPresentation MopsonModel::presentation() const {
    const bool inHandOrAir = state_ == MopsonState::grabbed || state_ == MopsonState::flying;
    return {.isParachuteVisible = false, .landing = !inHandOrAir, .landingProgress = inHandOrAir ? 0.0 : 1.0};
}

// The order matters: cancelling the activity ends in enterIdle, and state is then overwritten with
// grabbed.
void MopsonModel::grab() {
    cancelRunningActivity();
    clearDustBait();
    closeAssistWindow();
    state_ = MopsonState::grabbed;
    velocity_ = {};
    resetTimers();
}

// A non-finite throw becomes zero, and a purely vertical throw keeps the facing; the gag and
// incident phases rewind to notice for the next start.
void MopsonModel::release(DesktopPoint velocity) {
    velocity_ = motion::finiteOrZero(velocity);
    if (velocity_.x != 0) facing_ = velocity_.x > 0 ? 1 : -1;
    state_ = MopsonState::flying;
    resetTimers();
    duckGagPhase_ = MopsonDuckGagPhase::notice;
    incidentPhase_ = MopsonIncidentPhase::notice;
}

// In the air any impulse replaces the velocity; on the ground only an impulse of at least
// minimumContactImpulse in length throws him, and a weaker one is ignored.
void MopsonModel::applyContactImpulse(DesktopPoint impulse) {
    if (state_ == MopsonState::flying) {
        velocity_ = motion::finiteOrZero(impulse);
    } else if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) {
        release(impulse);
    }
}

void MopsonModel::hitHorizontalBoundary() {
    GlimmetContactResponse::turnOrBounceOffSide(state_ == MopsonState::walking, state_ == MopsonState::flying,
                                                velocity_, facing_, 0.3);
}

// Landing zeroes the walk timers, so walking after landing starts from frame 0.
void MopsonModel::enterLanding() {
    landingElapsed_ = walkElapsed_ = 0;
    zeroWalkChecks();
    state_ = MopsonState::landing;
}

// Idle and walking each have their own class; every other state, held, airborne or scripted, asks
// for realtime.
GlimmetActivityClass MopsonModel::simulationActivityClass() const {
    switch (state_) {
    case MopsonState::idle: return GlimmetActivityClass::idle;
    case MopsonState::walking: return GlimmetActivityClass::active;
    default: return GlimmetActivityClass::realtime;
    }
}

// A delta that clamps to zero or below returns before any clock moves, so cooldowns and prop lives
// advance only with elapsed time.
DesktopPoint MopsonModel::step(double deltaTime) {
    const double dt = GlimmetHostTick::clampedDeltaTime(deltaTime);
    if (dt <= 0) return {};
    timeSinceDuckGag_ += dt;
    timeSinceInspect_ += dt;
    timeSinceIncident_ += dt;
    // Props age and pending props are placed before the state branch, so an expired sign is gone
    // and bait placed this step can already be collected.
    ageProps(dt);
    placePendingProps();
    tryCollectDustBait();

    switch (state_) {
    case MopsonState::idle: return stepIdle(dt);
    case MopsonState::walking: return stepWalking(dt);
    case MopsonState::grabbed: return {};
    case MopsonState::flying: {
        velocity_.y += tuning_.gravity * dt;
        // Drag compounds per second: with airDragPerSecond 0.5 and dt 0.5 s, x keeps √0.5 ≈ 71 %;
        // a drag of 1 or more stops x at once.
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
        return velocity_ * dt;
    }
    case MopsonState::landing:
        landingElapsed_ += dt;
        // Landing holds him still for landingDuration, then he goes idle.
        if (MopsonTimers::reached(landingElapsed_, tuning_.landingDuration)) {
            landingElapsed_ = walkElapsed_ = 0;
            enterIdle();
        }
        return {};
    case MopsonState::duckGag: advanceDuckGag(dt); return {};
    case MopsonState::incident: advanceIncident(dt); return {};
    case MopsonState::actionClip:
        actionClipElapsed_ += dt;
        // The clip ends once its last frame has shown for a full frame duration.
        const double clipLength = tuning_.actionClipFrameDuration * MopsonArt::actionClipFrameCount;
        if (MopsonTimers::reached(actionClipElapsed_, clipLength)) {
            cancelActionClip();  // the same bookkeeping as a clip played out
        }
        return {};
    }
    return {};
}

DesktopPoint MopsonModel::stepIdle(double dt) {
    if (standStill_) return {};
    // When bait is on the floor he skips the idle timer, starts walking and steps toward it on
    // this same step.
    if (firstProp(MopsonFloorPropKind::dustBait)) {
        state_ = MopsonState::walking;
        walkElapsed_ = 0;
        zeroWalkChecks();
        return seekDisplacement(dt);
    }
    idleElapsed_ += dt;
    if (!MopsonTimers::reached(idleElapsed_, tuning_.idleDuration)) return {};
    idleElapsed_ = walkElapsed_ = 0;
    zeroWalkChecks();

    // The incident is rolled first and uses its draw or override even when its cooldown is shut;
    // the inspect roll is taken only if no incident started, and if neither starts he walks.
    const double incidentRoll = MopsonTimers::take(nextIncidentRoll, [this] { return draw(); });
    if (tryAmbientIncident(incidentRoll, false)) return {};
    const double inspectRoll = MopsonTimers::take(nextInspectRoll, [this] { return draw(); });
    if (timeSinceInspect_ >= tuning_.inspectCooldown && tuning_.inspectIdleChance > 0 &&
        inspectRoll < tuning_.inspectIdleChance && startActionClip(MopsonActionClip::inspect)) {
        return {};
    }
    state_ = MopsonState::walking;
    return {};
}

DesktopPoint MopsonModel::stepWalking(double dt) {
    // Stand-still turned on mid-walk stops him on the next step.
    if (standStill_) {
        walkElapsed_ = 0;
        enterIdle();
        return {};
    }
    // While bait is on the floor the random checks pause and he steers straight at it.
    if (firstProp(MopsonFloorPropKind::dustBait)) {
        walkElapsed_ += dt;
        return seekDisplacement(dt);
    }
    walkElapsed_ += dt;
    walkCheckElapsed_ += dt;
    incidentWalkCheckElapsed_ += dt;
    // Incident and duck-gag checks run on separate intervals; an incident that starts, or a hunt
    // that lays bait, makes him seek instead of walking on.
    if (MopsonTimers::reached(incidentWalkCheckElapsed_, tuning_.incidentWalkCheckInterval)) {
        incidentWalkCheckElapsed_ = 0;
        tryAmbientIncident(MopsonTimers::take(nextIncidentRoll, [this] { return draw(); }), true);
    }
    if (state_ == MopsonState::incident || hasDustBait()) return seekDisplacement(dt);
    if (MopsonTimers::reached(walkCheckElapsed_, tuning_.duckGagWalkCheckInterval)) {
        walkCheckElapsed_ = 0;
        // The duck-gag roll is drawn on every check even when the gate is shut, so an override is
        // used up either way.
        const double roll = MopsonTimers::take(nextDuckGagRoll, [this] { return draw(); });
        if (autonomousRareLifeOffersEnabled && timeSinceDuckGag_ >= tuning_.duckGagCooldown &&
            tuning_.duckGagChance > 0 && roll < tuning_.duckGagChance) {
            startDuckGag();
        }
    }
    if (state_ == MopsonState::duckGag) return {};
    // Plain walking covers walkSpeed points per second along facing_: at 40 and dt 0.05 he moves 2
    // points.
    return {dt * tuning_.walkSpeed * facing_, 0};
}

}  // namespace glimmets
