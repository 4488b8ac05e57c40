/*
 * Simulates one bobblehead toy: a body state machine (idle, grabbed, flying, landing) drives a
 * spring rig for the head, with the face chosen from the current state, an ambient bobble timer,
 * an idle "doze and snap awake" sequence, agitation stress that can request a failure, and, for
 * the head-pop species, a scripted loose-head animation. Callers advance time through `step` and
 * feed input through grab, drag, release, wall, ceiling, landing and head-gesture calls; each one
 * updates the rig and then calls `refreshExpression`, so the face follows the latest state. Time
 * comes from the injected clock or, without one, from `steppedTime_`, which only `step` advances.
 * Most interactions restart the idle-surprise quiet timer, which postpones the doze.
 */
#include "VodizadaBobbleheadModel.h"

#include "BobbleheadHitTesting.h"
#include "Catalog/GlimmetPackIdentities.h"
#include "VodizadaBobbleheadGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace glimmets {

namespace {

// `step` clamps longer frame gaps to this, so a stall cannot fling the head in one step.
constexpr double maxStep = 0.05;
// The panel's stop is felt over one display frame.
constexpr double panelStopDeltaTime = 1.0 / 60.0;
// Panel samples closer together than this, or farther apart than the maximum, break the velocity
// chain instead of producing a spike.
constexpr double panelSampleMinInterval = 0.0001;
constexpr double panelSampleMaxInterval = 0.12;
constexpr double panelStopEnergyScale = 0.35;
// A wall reverses horizontal speed and keeps 55% of it.
constexpr double wallBounce = 0.55;
constexpr double wallAngularScale = 0.01;
constexpr double ceilingBounce = 0.38;
constexpr double landingDownScale = 0.25;
constexpr double landingSideScale = 0.15;
// Angular speed counts this many times toward the agitation that looks dizzy.
constexpr double angularAgitationWeight = 40;
constexpr double reducedMotionAgitationScale = 1.25;
// With reduced motion the automatic surprise only tips the head this share of the droop.
constexpr double reducedMotionDroopShare = 0.28;
constexpr double headTapStress = 0.25;
constexpr double landingStress = 0.4;

// The head pop: the loose head's phases, full and with reduced motion (seconds).
constexpr double popFallingDuration = 0.42;
constexpr double popFallingDurationReduced = 0.22;
constexpr double popRollingDuration = 0.7;
constexpr double popSittingDuration = 2.2;
constexpr double popSittingDurationReduced = 0.7;
constexpr double popSnappingDuration = 0.34;
constexpr double popSnappingDurationReduced = 0.2;
// Where it lands, rolls to and sits (design points from the seat), and how far it tips (radians).
constexpr double popFloorClearance = 6;
constexpr double popFloorShareReduced = 0.42;
constexpr double popLandingX = 22;
constexpr double popLandingXReduced = 10;
constexpr double popRestX = 38;
constexpr double popRestXReduced = 10;
constexpr double popRestAngle = 0.55;
constexpr double popRestAngleReduced = 0.35;
constexpr double popTumbleTurns = 0.55;
constexpr double popTumbleTurnsReduced = 0.15;
constexpr double popRollDistance = 16;
constexpr double popRollSpin = 2.4;
constexpr double popReleaseTilt = 0.15;
constexpr double popSideThreshold = 0.5;
constexpr double popRecoveryLift = 1.4;

// Smoothstep: 0 maps to 0, 0.5 to 0.5 and 1 to 1, with zero slope at both ends.
double smooth(double p) { return p * p * (3 - 2 * p); }

double length(DesktopPoint v) { return std::hypot(v.x, v.y); }

// The skirt's pivot in view points, from the definition's pivot given from the art's top left.
std::optional<DesktopPoint> skirtPivot(const BobbleheadDefinition& definition, const DesktopRect& in) {
    // A definition without a skirt pivot yields none, and `hitTarget` passes that on.
    if (!definition.skirtPivotFromImageTop) return std::nullopt;
    const DesktopRect art = VodizadaBobbleheadGeometry::contentRect(in);
    const DesktopPoint pivot = *definition.skirtPivotFromImageTop;
    // y is flipped: the fraction is measured down from the art's top edge in y-up view
    // coordinates.
    return DesktopPoint{art.minX() + art.width * pivot.x, art.maxY() - art.height * pivot.y};
}

// Design-to-view scale of one axis; 1 when the design dimension is not positive.
double axisScale(double view, double design) { return design > 0 ? view / design : 1; }

}  // namespace

namespace VodizadaBobbleheadExpressions {

// Sleeping falls back to the neutral stem when the definition has no sleep art; the line after the
// switch catches enum values outside the listed cases.
const std::string& assetStem(VodizadaBobbleheadExpression expression, const BobbleheadDefinition& definition) {
    switch (expression) {
        case VodizadaBobbleheadExpression::neutral: return definition.headNeutralStem;
        case VodizadaBobbleheadExpression::surprised: return definition.headSurprisedStem;
        case VodizadaBobbleheadExpression::angry: return definition.headAngryStem;
        case VodizadaBobbleheadExpression::dizzy: return definition.headDizzyStem;
        case VodizadaBobbleheadExpression::sleeping:
            return definition.headSleepStem ? *definition.headSleepStem : definition.headNeutralStem;
    }
    return definition.headNeutralStem;
}

}  // namespace VodizadaBobbleheadExpressions

const BobbleheadGeometryDefinition& VodizadaBobbleheadModel::defaultGeometry() {
    return VodizadaBobbleheadGeometry::definition();
}

// Without a random source the model draws from `motion::systemUnitRandom`; without a clock,
// `now()` reads `steppedTime_`.
VodizadaBobbleheadModel::VodizadaBobbleheadModel(BobbleheadDefinition definition, VodizadaBobbleheadTuning tuning,
                                                 BobbleheadGeometryDefinition geometry, Clock clock, Delay ambientDelay,
                                                 Delay idleSurpriseDelay, UnitRandom randomUnit)
    : definition_(std::move(definition)),
      tuning_(std::move(tuning)),
      geometry_(std::move(geometry)),
      baseBobbleTuning_([this] {
          // Runs during member initialization, so `tuning_` and `definition_` must already be
          // built. Only the offsets are scaled: a travel scale of 0.5 halves `maxOffsetX` and
          // `maxOffsetY` but leaves `maxAngle` unchanged.
          BobbleheadTuning base = tuning_.bobble;
          base.maxOffsetX *= definition_.movingPartTravelScale;
          base.maxOffsetY *= definition_.movingPartTravelScale;
          return base;
      }()),
      rig_(baseBobbleTuning_),
      clock_(std::move(clock)),
      ambientDelayOverride_(std::move(ambientDelay)),
      idleSurpriseDelayOverride_(std::move(idleSurpriseDelay)),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(&motion::systemUnitRandom)) {}

// MARK: Time and chance

double VodizadaBobbleheadModel::now() const { return clock_ ? clock_() : steppedTime_; }

double VodizadaBobbleheadModel::reducedMotionScale() const {
    // Reduced motion scales impulses by the tuning's factor; otherwise by 1.
    return isReducedMotionEnabled_ ? tuning_.reducedMotion.impulseScale : 1;
}

double VodizadaBobbleheadModel::unitDraw() const {
    const double u = randomUnit_();
    // NaN or infinite draws become 0; others are clamped to [0, 1].
    return std::isfinite(u) ? std::clamp(u, 0.0, 1.0) : 0;
}

// An override is used only when it returns a finite positive delay. Otherwise the bounds may come
// in either order: min 8 and max 3 draw from [3, 8]; equal bounds return that value without
// drawing.
double VodizadaBobbleheadModel::rollDelay(const Delay& override, double first, double second) const {
    if (override) {
        const double delay = override();
        if (std::isfinite(delay) && delay > 0) return delay;
    }
    const double lo = std::min(first, second);
    const double hi = std::max(first, second);
    if (lo == hi) return lo;
    return motion::drawFromRange(lo, hi, unitDraw());
}

double VodizadaBobbleheadModel::rollAmbientDelay() const {
    return rollDelay(ambientDelayOverride_, tuning_.ambientIntervalMin, tuning_.ambientIntervalMax);
}

double VodizadaBobbleheadModel::rollIdleSurpriseDelay() const {
    return rollDelay(idleSurpriseDelayOverride_, tuning_.idleSurpriseIntervalMin, tuning_.idleSurpriseIntervalMax);
}

bool VodizadaBobbleheadModel::isHeadPopSpecies() const {
    return definition_.speciesID == TinyKaijuBobbleheadIdentity::vodizadaSpeciesID;
}

// MARK: Settings

void VodizadaBobbleheadModel::setAmbientBobbleEnabled(bool on) {
    if (on == isAmbientBobbleEnabled_) return;
    isAmbientBobbleEnabled_ = on;
    // Turning on schedules the first bobble one random delay ahead; turning off clears the
    // schedule.
    nextAmbientBobbleAt_ = on ? std::optional<double>(now() + rollAmbientDelay()) : std::nullopt;
}

void VodizadaBobbleheadModel::setScreenPointerBobbleEnabled(bool on) {
    if (on == isScreenPointerBobbleEnabled_) return;
    isScreenPointerBobbleEnabled_ = on;
    // Clearing the latch lets the next pointer nudge fire even in the same direction.
    if (!on) latchedHoverDirection_.reset();
}

void VodizadaBobbleheadModel::setIdleSurpriseEnabled(bool on) {
    if (on == isIdleSurpriseEnabled_) return;
    isIdleSurpriseEnabled_ = on;
    // The restart schedules the next doze when the setting is on and clears it when off.
    restartIdleSurpriseQuietTimer();
}

void VodizadaBobbleheadModel::setReducedMotionEnabled(bool on) {
    if (on == isReducedMotionEnabled_) return;
    isReducedMotionEnabled_ = on;
    applyMotionProfile();
    const double t = now();
    // Only when turning on: the remaining dizzy time shrinks by the hold scale, so 2 s left with a
    // scale of 0.5 becomes 1 s.
    if (on && t < dizzyUntil_) dizzyUntil_ = t + (dizzyUntil_ - t) * tuning_.reducedMotion.expressionHoldScale;
    refreshExpression();
    // Only a sequence in progress is restarted; a waiting timer keeps its scheduled time.
    if (idleSurprisePhase_ != IdleSurprisePhase::waiting) restartIdleSurpriseQuietTimer();
}

void VodizadaBobbleheadModel::applyMotionProfile() {
    // Always rebuilt from the base tuning, so toggling repeatedly never compounds the scales.
    BobbleheadTuning profile = baseBobbleTuning_;
    if (isReducedMotionEnabled_) {
        const VodizadaBobbleheadReducedMotionTuning& r = tuning_.reducedMotion;
        profile.dampingC *= r.dampingMultiplier;
        profile.angularDamping *= r.dampingMultiplier;
        profile.maxOffsetX *= r.maxOffsetScale;
        profile.maxOffsetY *= r.maxOffsetScale;
        profile.maxAngle *= r.maxAngleScale;
        // Every speed and impulse cap, and the body-acceleration scale, shrink by the same impulse
        // factor.
        for (double* cap : {&profile.maxTapSpeed, &profile.maxReleaseSpeed, &profile.maxImpactSpeed,
                            &profile.maxLinearSpeed, &profile.maxAngularImpulse, &profile.maxAngularSpeed,
                            &profile.bodyAccelerationScale}) {
            *cap *= r.impulseScale;
        }
    }
    rig_.tuning = profile;
}

// MARK: Expression

void VodizadaBobbleheadModel::refreshExpression() {
    using Pop = HeadPopPhase;
    // Priority order: a loose head (except while it wobbles back) shows surprise over everything
    // below.
    if (headPopPhase_ != Pop::inactive && headPopPhase_ != Pop::wobbling) {
        expression_ = VodizadaBobbleheadExpression::surprised;
        return;
    }
    const IdleSurprisePhase surprise = idleSurprisePhase_;
    // Dozing shows sleep; under reduced motion settling does too, because the short form never
    // sets a surprise window.
    if (surprise == IdleSurprisePhase::drooping || surprise == IdleSurprisePhase::holding ||
        (surprise == IdleSurprisePhase::settling && isReducedMotionEnabled_)) {
        expression_ = VodizadaBobbleheadExpression::sleeping;
        return;
    }
    // While the snap's surprise window is open the face is surprised; once it ends it is cleared,
    // and a settling toy goes straight to neutral or angry, skipping the held and dizzy checks.
    if (idleSurpriseSurpriseUntil_) {
        if (now() < *idleSurpriseSurpriseUntil_) {
            expression_ = VodizadaBobbleheadExpression::surprised;
            return;
        }
        idleSurpriseSurpriseUntil_.reset();
        if (surprise == IdleSurprisePhase::settling) {
            expression_ = scowlSelected_ ? VodizadaBobbleheadExpression::angry : VodizadaBobbleheadExpression::neutral;
            return;
        }
    }
    if (isHeadHeld()) {
        expression_ = VodizadaBobbleheadExpression::surprised;
        return;
    }
    if (now() < dizzyUntil_) {
        expression_ = VodizadaBobbleheadExpression::dizzy;
        return;
    }
    // Example: linear speed 30 and angular speed 1 give 30 + 40 × 1 = 70.
    const double agitation = std::hypot(rig_.velocityX(), rig_.velocityY()) +
                             angularAgitationWeight * std::fabs(rig_.angularVelocity());
    // Under reduced motion the threshold is 1.25 times higher, so more shaking is needed to look
    // dizzy.
    const double threshold =
        tuning_.dizzyAgitationThreshold * (isReducedMotionEnabled_ ? reducedMotionAgitationScale : 1);
    if (agitation >= threshold) {
        expression_ = VodizadaBobbleheadExpression::dizzy;
        return;
    }
    expression_ = scowlSelected_ ? VodizadaBobbleheadExpression::angry : VodizadaBobbleheadExpression::neutral;
}

void VodizadaBobbleheadModel::registerImpactEnergy(double energy) {
    const VodizadaBobbleheadReducedMotionTuning& r = tuning_.reducedMotion;
    // The threshold shrinks by the same factor that scales the impulses, so scaled-down impacts
    // can still reach it.
    const double threshold = tuning_.dizzyImpactThreshold * (isReducedMotionEnabled_ ? r.impulseScale : 1);
    const double hold = tuning_.dizzyHold * (isReducedMotionEnabled_ ? r.expressionHoldScale : 1);
    if (energy >= threshold) dizzyUntil_ = now() + hold;
}

void VodizadaBobbleheadModel::noteAgitationAmount(double amount) {
    // `!(amount > 0)` also rejects NaN; other species gather no stress.
    if (!isHeadPopSpecies() || !(amount > 0)) return;
    agitation_.contribute(amount);
    const bool canFail = BobbleheadAgitation::armingGate(
        state_ == VodizadaBobbleheadState::grabbed || isHeadHeld(), state_ == VodizadaBobbleheadState::flying,
        isReducedMotionEnabled_);
    // A granted failure starts the recovery cooldown and latches `failureRequested_` until
    // `consumeFailureRequest` reads it.
    if (agitation_.requestFailureIfNeeded(canFail)) {
        agitation_.beginRecovery(BobbleheadAgitation::suggestedRecoveryCooldown);
        failureRequested_ = true;
    }
}

bool VodizadaBobbleheadModel::consumeFailureRequest() {
    // Read and clear, so each failure is reported once.
    const bool requested = failureRequested_;
    failureRequested_ = false;
    return requested;
}

VodizadaStressReadout VodizadaBobbleheadModel::stressReadout() const {
    VodizadaStressReadout readout;
    readout.threshold = BobbleheadAgitation::failureThreshold;
    readout.cooldownRemaining = agitation_.cooldownRemaining;
    readout.headPopActive = isHeadPopActive();
    // Other species report the threshold and cooldown but no energy.
    if (!isHeadPopSpecies()) {
        readout.blockedBecause = "not Vodizada";
        return readout;
    }
    readout.energy = agitation_.energy;
    // The first matching reason wins; when none applies, `blockedBecause` keeps its default.
    if (isReducedMotionEnabled_) {
        readout.blockedBecause = "Reduce Motion";
    } else if (state_ == VodizadaBobbleheadState::grabbed || isHeadHeld()) {
        readout.blockedBecause = "grabbed";
    } else if (state_ == VodizadaBobbleheadState::flying) {
        readout.blockedBecause = "in the air";
    } else if (agitation_.cooldownRemaining > 0) {
        char text[48];
        // The text is bounded to 48 bytes; a cooldown of 3.04 reads "cooldown 3.0s".
        std::snprintf(text, sizeof text, "cooldown %.1fs", agitation_.cooldownRemaining);
        readout.blockedBecause = text;
    }
    return readout;
}

// MARK: Body

GlimmetPresentation VodizadaBobbleheadModel::presentation() const {
    // Landing counts as resting, with its progress shown as complete.
    const bool resting = state_ == VodizadaBobbleheadState::idle || state_ == VodizadaBobbleheadState::landing;
    return GlimmetPresentation{.isParachuteVisible = false, .landing = resting, .landingProgress = resting ? 1.0 : 0.0};
}

void VodizadaBobbleheadModel::clearPanelSamples() {
    lastPanelSamplePoint_.reset();
    lastPanelSampleTime_.reset();
    lastPanelVelocity_ = {};
    hasPanelVelocity_ = false;
}

void VodizadaBobbleheadModel::grab() {
    restartIdleSurpriseQuietTimer();
    cancelHeadPopAndReseat();
    // Any loose head is reseated before the body switches to grabbed.
    state_ = VodizadaBobbleheadState::grabbed;
    landingElapsed_ = 0;
    velocity_ = {};
    clearPanelSamples();
}

void VodizadaBobbleheadModel::notePanelDrag(DesktopPoint panelPosition, double time) {
    if (state_ != VodizadaBobbleheadState::grabbed || isHeadHeld()) return;
    if (lastPanelSamplePoint_ && lastPanelSampleTime_) {
        const double dt = time - *lastPanelSampleTime_;
        // Velocity is taken only over intervals inside the allowed range; an interval outside it
        // resets the chain, so the next good interval only seeds a velocity.
        if (dt > panelSampleMinInterval && dt < panelSampleMaxInterval) {
            const DesktopPoint v = (panelPosition - *lastPanelSamplePoint_) / dt;
            if (hasPanelVelocity_) {
                // Acceleration needs two velocities in a row, so three good samples. Example:
                // positions 0, 10 and 30 at 0, 0.01 and 0.02 s give velocities 1000 and 2000, and
                // an acceleration of 100000 over 0.01 s.
                rig_.applyBodyAcceleration((v - lastPanelVelocity_) / dt, dt);
                refreshExpression();
            }
            lastPanelVelocity_ = v;
            hasPanelVelocity_ = true;
        } else {
            hasPanelVelocity_ = false;
        }
    }
    // The point and time are stored even when the interval is rejected, so the next sample
    // measures from here.
    lastPanelSamplePoint_ = panelPosition;
    lastPanelSampleTime_ = time;
}

void VodizadaBobbleheadModel::release(DesktopPoint velocity) {
    restartIdleSurpriseQuietTimer();
    if (hasPanelVelocity_) {
        // The panel stops at once; the head carries on in the panel's direction.
        const double k = tuning_.panelStopScale * reducedMotionScale();
        // Takes the panel from its last velocity to zero over one frame; the head's spring carries
        // on.
        rig_.applyBodyAcceleration(lastPanelVelocity_ * -k, panelStopDeltaTime);
        registerImpactEnergy(length(lastPanelVelocity_) * panelStopEnergyScale);
    }
    // The caller's release velocity replaces any panel velocity for the flight.
    velocity_ = velocity;
    state_ = VodizadaBobbleheadState::flying;
    landingElapsed_ = 0;
    clearPanelSamples();
    refreshExpression();
}

DesktopPoint VodizadaBobbleheadModel::step(double deltaTime) {
    // Negative deltas become 0 and long ones 0.05; NaN passes through both and is rejected below.
    const double dt = std::min(std::max(deltaTime, 0.0), maxStep);
    if (!(dt > 0)) return {};
    // Advanced first, so a model without a clock sees the new time in everything below.
    steppedTime_ += dt;

    DesktopPoint movement;
    switch (state_) {
        case VodizadaBobbleheadState::idle:
        case VodizadaBobbleheadState::grabbed: break;
        case VodizadaBobbleheadState::flying: {
            const DesktopPoint before = velocity_;
            const double vy = before.y + dt * tuning_.gravity;
            // Example: with 0.3 drag per second and a 0.05 s step, vx is multiplied by 0.7^0.05 ≈
            // 0.982. Drag of 1 or more clamps the base to 0, which stops horizontal motion.
            const double vx = before.x * std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
            velocity_ = {vx, vy};
            // The body's change in velocity is fed to the rig as acceleration, which makes the
            // head lag behind the flight.
            rig_.applyBodyAcceleration((velocity_ - before) / dt, dt);
            // The returned displacement lets the caller move the window; other states return zero.
            movement = velocity_ * dt;
            break;
        }
        case VodizadaBobbleheadState::landing:
            landingElapsed_ += dt;
            if (landingElapsed_ >= tuning_.landingDuration) {
                state_ = VodizadaBobbleheadState::idle;
                landingElapsed_ = 0;
            }
            break;
    }

    // Agitation decays and counts down its cooldown only for the head-pop species.
    if (isHeadPopSpecies()) agitation_.advance(dt);
    advanceHeadPop(dt);
    // Neither the ambient bobble nor the doze advances while a loose head is out.
    if (!isHeadPopActive()) {
        advanceAmbientBobbleIfDue();
        advanceIdleSurpriseIfDue();
    }

    // An awake rig or a moving body steps and refreshes every frame.
    if (!rig_.isAsleep() || state_ != VodizadaBobbleheadState::idle) {
        rig_.step(dt);
        refreshExpression();
        return movement;
    }
    // A toy at rest stays as it is unless something is still due to change its face.
    const bool wasHeld = isHeadHeld();
    rig_.step(dt);
    // A resting toy skips the refresh only if the head was not held, the rig is still asleep, the
    // face is neutral and the dizzy time is over; an angry face therefore refreshes every step.
    const bool settled = !wasHeld && rig_.isAsleep() && expression_ == VodizadaBobbleheadExpression::neutral &&
                         now() >= dizzyUntil_;
    if (!settled) refreshExpression();
    return movement;
}

void VodizadaBobbleheadModel::hitHorizontalBoundary() {
    if (state_ != VodizadaBobbleheadState::flying) return;
    const double vx = velocity_.x;
    const double s = reducedMotionScale();
    velocity_.x = -wallBounce * vx;
    // The angular impulse has the opposite sign to the horizontal speed.
    rig_.applyImpact({-vx * tuning_.wallImpactScale * s, 0}, -wallAngularScale * vx * s);
    registerImpactEnergy(std::fabs(vx) * tuning_.wallImpactScale * s);
    refreshExpression();
}

void VodizadaBobbleheadModel::hitCeiling() {
    // Only upward motion is stopped by the ceiling.
    if (state_ != VodizadaBobbleheadState::flying || !(velocity_.y > 0)) return;
    const double vy = velocity_.y;
    const double s = reducedMotionScale();
    velocity_.y = -ceilingBounce * vy;
    rig_.applyImpact({0, -vy * tuning_.ceilingImpactScale * s}, 0);
    registerImpactEnergy(vy * tuning_.ceilingImpactScale * s);
    refreshExpression();
}

void VodizadaBobbleheadModel::land() {
    if (state_ != VodizadaBobbleheadState::flying) return;
    restartIdleSurpriseQuietTimer();
    const double s = reducedMotionScale();
    const double vx = velocity_.x;
    const double vy = velocity_.y;
    // Only downward speed softens the landing: vy −400 gives down = 100, so the vertical impulse
    // is (landImpactY − 100) × s.
    const double down = vy <= 0 ? -landingDownScale * vy : 0;
    // The sideways part is the body's slide, which reduced motion leaves as it is.
    const DesktopPoint impulse{landingSideScale * vx, (tuning_.landImpactY - down) * s};
    rig_.applyImpact(impulse, s * vx * tuning_.landAngularScale);
    registerImpactEnergy(length(impulse));
    // Each landing adds a fixed stress to the head-pop species' agitation.
    noteAgitationAmount(landingStress);
    state_ = VodizadaBobbleheadState::landing;
    landingElapsed_ = 0;
    velocity_ = {};
    refreshExpression();
}

GlimmetActivityClass VodizadaBobbleheadModel::simulationActivityClass() const {
    // A loose head moves on its own while the spring rests: it needs every frame too.
    if (state_ != VodizadaBobbleheadState::idle || isBobbleAwake() || isHeadPopActive()) {
        return GlimmetActivityClass::realtime;
    }
    return GlimmetActivityClass::idle;
}

void VodizadaBobbleheadModel::faceToward(double horizontalDirection) {
    // A zero direction keeps the current facing.
    if (horizontalDirection > 0) facing_ = 1;
    if (horizontalDirection < 0) facing_ = -1;
}

// MARK: Ambient bobble

void VodizadaBobbleheadModel::advanceAmbientBobbleIfDue() {
    if (!isAmbientBobbleEnabled_ || !nextAmbientBobbleAt_) return;
    const double t = now();
    if (t < *nextAmbientBobbleAt_) return;
    // Due, but it waits until the toy rests with its head still.
    if (state_ != VodizadaBobbleheadState::idle || isHeadHeld() || !rig_.isAsleep()) return;
    // A random direction from a uniform angle; the tap has no turn.
    const double theta = 2 * std::numbers::pi * unitDraw();
    rig_.tap(DesktopPoint{std::cos(theta), std::sin(theta)} * effectiveAmbientImpulseSpeed(), 0);
    refreshExpression();
    // The next bobble is scheduled from now, not from when it was due.
    nextAmbientBobbleAt_ = t + rollAmbientDelay();
}

// MARK: Gestures

BobbleheadHitTarget VodizadaBobbleheadModel::hitTarget(DesktopPoint localPoint, const DesktopRect& in) const {
    const BobbleheadPose live = rig_.pose();
    // Head and skirt are hit-tested in their drawn poses derived from the live rig pose; a toy
    // without a skirt pivot passes none.
    return BobbleheadHitTesting::target(localPoint, in, geometry_,
                                        definition_.drawPose(BobbleheadMovingPart::head, live),
                                        definition_.skirtHitRegion, skirtPivot(definition_, in),
                                        definition_.drawPose(BobbleheadMovingPart::skirt, live));
}

void VodizadaBobbleheadModel::headTap(DesktopPoint localPoint, const DesktopRect& in) {
    const DesktopPoint direction = geometry_.headTapUnitDirection(localPoint, in, rig_.pose());
    const double speed = effectiveTapImpulseSpeed();
    restartIdleSurpriseQuietTimer();
    // With reduced motion the angular part is scaled twice, once through the speed.
    rig_.tap(direction * speed, speed * direction.x * tuning_.tapAngularScale * reducedMotionScale());
    refreshExpression();
    // Each head tap adds a fixed stress.
    noteAgitationAmount(headTapStress);
}

void VodizadaBobbleheadModel::toggleScowlHead() {
    scowlSelected_ = !scowlSelected_;
    refreshExpression();
}

void VodizadaBobbleheadModel::nudge(DesktopPoint impulse, double angularImpulse) {
    restartIdleSurpriseQuietTimer();
    rig_.tap(impulse, angularImpulse);
    refreshExpression();
}

bool VodizadaBobbleheadModel::nudgeToward(DesktopPoint direction) {
    // The same direction twice in a row (exact equality) is ignored and reported as no nudge.
    if (latchedHoverDirection_ && *latchedHoverDirection_ == direction) return false;
    latchedHoverDirection_ = direction;
    const double speed = effectiveHoverImpulseSpeed();
    nudge(direction * speed, speed * direction.x * tuning_.tapAngularScale * reducedMotionScale());
    return true;
}

bool VodizadaBobbleheadModel::noteHeadHover(DesktopPoint localPoint, const DesktopRect& in) {
    if (state_ == VodizadaBobbleheadState::grabbed || isHeadHeld()) return false;
    return nudgeToward(geometry_.headTapUnitDirection(localPoint, in, rig_.pose()));
}

bool VodizadaBobbleheadModel::noteScreenPointer(DesktopPoint pointer, DesktopPoint figureCenter, double deadZone) {
    if (!isScreenPointerBobbleEnabled_ || state_ == VodizadaBobbleheadState::grabbed || isHeadHeld()) return false;
    const DesktopPoint d = pointer - figureCenter;
    // Inside the dead zone the direction is (0, −1). Outside it, the larger axis wins and a tie
    // goes horizontal; a pointer offset of (3, 10) gives (0, −1).
    DesktopPoint direction{0, -1};
    if (length(d) >= deadZone) {
        if (std::fabs(d.y) <= std::fabs(d.x)) {
            direction = {d.x > 0 ? 1.0 : -1.0, 0};
        } else {
            direction = {0, d.y > 0 ? -1.0 : 1.0};
        }
    }
    return nudgeToward(direction);
}

bool VodizadaBobbleheadModel::noteClickTrack() {
    // Each tracked click gives a random-direction nudge with no turn.
    if (!isClickTrackEnabled_ || state_ == VodizadaBobbleheadState::grabbed || isHeadHeld()) return false;
    const double theta = 2 * std::numbers::pi * unitDraw();
    nudge(DesktopPoint{std::cos(theta), std::sin(theta)} * effectiveHoverImpulseSpeed(), 0);
    return true;
}

void VodizadaBobbleheadModel::beginHeadDrag(DesktopPoint localPoint, const DesktopRect&) {
    restartIdleSurpriseQuietTimer();
    if (isHeadPopActive()) cancelHeadPopAndReseat();
    headDragStartLocalPoint_ = localPoint;
    // The drag starts from the rig's current offset, so grabbing a moving head does not jump it
    // back.
    headDragStartOffset_ = DesktopPoint{rig_.offsetX(), rig_.offsetY()};
    rig_.beginHeadDrag(headDragStartOffset_);
    refreshExpression();
}

void VodizadaBobbleheadModel::updateHeadDrag(DesktopPoint localPoint, const DesktopRect& in) {
    if (isHeadPopActive()) return;
    if (!headDragStartLocalPoint_) {
        beginHeadDrag(localPoint, in);
        return;
    }
    // View-to-design scale: a 118-wide view of a 236-wide design gives 0.5, so a 10-point pointer
    // move becomes 20 design points, with x mirrored by `facing_`.
    const double sx = axisScale(in.width, geometry_.designSize.width);
    const double sy = axisScale(in.height, geometry_.designSize.height);
    const DesktopPoint start = *headDragStartLocalPoint_;
    restartIdleSurpriseQuietTimer();
    rig_.updateHeadDrag({headDragStartOffset_.x + (localPoint.x - start.x) / sx * facing_,
                         headDragStartOffset_.y + (localPoint.y - start.y) / sy});
    refreshExpression();
}

void VodizadaBobbleheadModel::noteHeadPullTravel(double travel, double span) {
    if (!isHeadPopSpecies() || !isHeadHeld() || isHeadPopActive()) return;
    // The pull must cover at least half the span: with a span of 40, 20 is enough. A span of 1 or
    // less, or any non-finite value, is rejected.
    if (!std::isfinite(span) || !(span > 1) || !std::isfinite(travel) || !(travel >= span / 2)) return;
    beginPulledHeadPop({rig_.offsetX(), rig_.offsetY()});
}

void VodizadaBobbleheadModel::endHeadDrag(DesktopPoint releaseVelocityLocal, const DesktopRect& in) {
    // If the head popped during the drag, the release velocity is dropped and only the drag
    // anchors are cleared.
    if (!isHeadPopActive()) {
        restartIdleSurpriseQuietTimer();
        const double sx = axisScale(in.width, geometry_.designSize.width);
        const double sy = axisScale(in.height, geometry_.designSize.height);
        // Converted to design units, mirrored by facing, then scaled for reduced motion.
        DesktopPoint release{releaseVelocityLocal.x / sx * facing_, releaseVelocityLocal.y / sy};
        release = release * reducedMotionScale();
        rig_.endHeadDrag(release);
        refreshExpression();
    }
    headDragStartLocalPoint_.reset();
    headDragStartOffset_ = {};
}

void VodizadaBobbleheadModel::seedBobblePose(DesktopPoint offset, double angle) {
    rig_.seedPose(offset, angle);
    refreshExpression();
}

// MARK: Reactive stimuli

bool VodizadaBobbleheadModel::receiveReactiveStimulus(const BobbleheadReactiveStimulus& stimulus) {
    using Kind = BobbleheadReactiveStimulus::Kind;
    // Typing and nearby windows have their own switches; any other kind is governed by the
    // idle-surprise switch.
    const bool switchedOn = stimulus.kind == Kind::typing         ? isReactToTypingEnabled_
                            : stimulus.kind == Kind::nearbyWindow ? isReactToNearbyWindowsEnabled_
                                                                  : isIdleSurpriseEnabled_;
    if (!switchedOn) return false;
    if (state_ == VodizadaBobbleheadState::grabbed || isHeadHeld()) return false;
    const std::optional<BobbleheadReactiveImpulse> impulse =
        BobbleheadReactiveInput::impulse(stimulus, effectiveHoverImpulseSpeed(), effectiveTapImpulseSpeed());
    // A rejected impulse changes nothing, not even the quiet timer.
    if (!impulse) return false;
    restartIdleSurpriseQuietTimer();
    const double speed = impulse->speed;
    // Typing pushes the head sideways without a turn.
    const double angular = stimulus.kind == Kind::typing
                               ? 0
                               : tuning_.tapAngularScale * impulse->direction.x * speed * reducedMotionScale();
    rig_.tap(impulse->direction * speed, angular);
    refreshExpression();
    double stress = 0;
    switch (stimulus.kind) {
        // An idle wake adds no stress.
        case Kind::typing: stress = BobbleheadAgitationSource::typing(stimulus.intensity).amount(); break;
        case Kind::nearbyWindow: stress = BobbleheadAgitationSource::nearbyWindow(stimulus.strength).amount(); break;
        case Kind::idleWake: break;
    }
    noteAgitationAmount(stress);
    return true;
}

// MARK: Idle surprise

void VodizadaBobbleheadModel::restartIdleSurpriseQuietTimer() {
    // Also clears the surprise window, so any interaction ends the snap's surprised face.
    idleSurprisePhase_ = IdleSurprisePhase::waiting;
    idleSurpriseSurpriseUntil_.reset();
    nextIdleSurpriseAt_ =
        isIdleSurpriseEnabled_ ? std::optional<double>(now() + rollIdleSurpriseDelay()) : std::nullopt;
}

void VodizadaBobbleheadModel::advanceIdleSurpriseIfDue() {
    if (!isIdleSurpriseEnabled_) return;
    const bool resting = state_ == VodizadaBobbleheadState::idle && !isHeadHeld();
    // A sequence under way is cut short as soon as the body moves or the head is held, with a
    // fresh delay.
    if (idleSurprisePhase_ != IdleSurprisePhase::waiting && !resting) {
        restartIdleSurpriseQuietTimer();
        return;
    }
    switch (idleSurprisePhase_) {
        case IdleSurprisePhase::drooping:
        case IdleSurprisePhase::holding: driveIdleSurpriseSequence(now()); break;
        case IdleSurprisePhase::settling:
            // Settling ends once the spring has come to rest.
            if (rig_.isAsleep()) idleSurprisePhase_ = IdleSurprisePhase::waiting;
            break;
        case IdleSurprisePhase::waiting: {
            // The doze starts only when the toy rests, the rig sleeps and a time is scheduled.
            if (!resting || !rig_.isAsleep() || !nextIdleSurpriseAt_) break;
            const double t = now();
            if (t >= *nextIdleSurpriseAt_) beginIdleSurpriseSequence(t, false);
            break;
        }
    }
}

void VodizadaBobbleheadModel::beginIdleSurpriseSequence(double at, bool playFullMotion) {
    idleSurpriseSequenceStartedAt_ = at;
    // Example: droop 1.5 s and hold 2 s starting at 10 s make the droop end at 11.5 s and the snap
    // happen at 13.5 s.
    idleSurpriseDroopEndsAt_ = at + tuning_.idleSurpriseDroopDuration;
    idleSurpriseSnapAt_ = idleSurpriseDroopEndsAt_ + tuning_.idleSurpriseHoldDuration;
    // The full form plays unless reduced motion is on; `playFullMotion` forces it anyway.
    if (!isReducedMotionEnabled_ || playFullMotion) {
        idleSurprisePhase_ = IdleSurprisePhase::drooping;
        driveIdleSurpriseSequence(at);
        return;
    }
    // The short form: the head only tips a little and springs back, without the start.
    idleSurprisePhase_ = IdleSurprisePhase::settling;
    // The short form seeds a tilt of 0.28 × droop angle × the reduced angle scale and leaves the
    // return to the spring.
    rig_.seedPose({0, 0},
                  -reducedMotionDroopShare * tuning_.idleSurpriseDroopAngle * tuning_.reducedMotion.maxAngleScale);
    refreshExpression();
    // With no snap to schedule the next doze, it is scheduled here.
    nextIdleSurpriseAt_ = at + rollIdleSurpriseDelay();
}

void VodizadaBobbleheadModel::driveIdleSurpriseSequence(double at) {
    // At or past the snap time the head snaps up, even if the droop was never seen.
    if (at >= idleSurpriseSnapAt_) {
        snapIdleSurpriseAwake();
        return;
    }
    double angle = -tuning_.idleSurpriseDroopAngle;
    if (at >= idleSurpriseDroopEndsAt_) {
        idleSurprisePhase_ = IdleSurprisePhase::holding;
    } else {
        idleSurprisePhase_ = IdleSurprisePhase::drooping;
        const double duration = tuning_.idleSurpriseDroopDuration;
        // The droop angle grows linearly: halfway through, the head is at half the angle; a zero
        // duration jumps straight to the full droop.
        const double q = duration > 0 ? std::clamp((at - idleSurpriseSequenceStartedAt_) / duration, 0.0, 1.0) : 1.0;
        angle *= q;
    }
    // Placed, not left to the spring, while it dozes.
    rig_.seedPose({0, 0}, angle);
    refreshExpression();
}

void VodizadaBobbleheadModel::snapIdleSurpriseAwake() {
    const double t = now();
    idleSurprisePhase_ = IdleSurprisePhase::settling;
    // `refreshExpression` shows surprise until this time.
    idleSurpriseSurpriseUntil_ = t + tuning_.idleSurpriseSurpriseDuration;
    // The snap is a pure angular tap.
    rig_.tap({0, 0}, tuning_.idleSurpriseSnapAngularImpulse);
    refreshExpression();
    nextIdleSurpriseAt_ = t + rollIdleSurpriseDelay();
}

bool VodizadaBobbleheadModel::triggerIdleSurpriseNow() {
    if (state_ != VodizadaBobbleheadState::idle || isHeadHeld()) return false;
    // Forces the setting on so the sequence is not cancelled by the check in
    // `advanceIdleSurpriseIfDue`.
    isIdleSurpriseEnabled_ = true;
    beginIdleSurpriseSequence(now(), true);
    return true;
}

// MARK: Head pop

void VodizadaBobbleheadModel::beginPulledHeadPop(DesktopPoint releaseOffset) {
    if (isHeadPopActive()) return;
    const DesktopPoint o = releaseOffset;
    // Near the centre horizontally the roll side follows y (downward pulls roll to −1); otherwise
    // it follows x, so (−2, 0) rolls to −1 and (0.6, 0) to +1.
    if (std::fabs(o.x) < popSideThreshold) {
        headPopRollSign_ = o.y < 0 ? -1 : 1;
    } else {
        headPopRollSign_ = o.x < -popSideThreshold ? -1 : 1;
    }
    headPopReleaseOffset_ = o;
    // The rig is released at rest and recentred; from here the loose-head pose carries the visible
    // head.
    rig_.endHeadDrag({0, 0});
    rig_.seedPose({0, 0}, 0);
    headDragStartLocalPoint_.reset();
    headDragStartOffset_ = {};
    restartIdleSurpriseQuietTimer();
    headPopPhase_ = HeadPopPhase::falling;
    headPopElapsed_ = 0;
    looseHeadPose_ = BobbleheadPose{o, headPopRollSign_ * popReleaseTilt, false, BobbleheadInteractionState::free};
    refreshExpression();
}

void VodizadaBobbleheadModel::advanceHeadPop(double deltaTime) {
    if (!isHeadPopActive()) return;
    // Any body motion or held head reseats the head at once.
    if (state_ != VodizadaBobbleheadState::idle || isHeadHeld()) {
        cancelHeadPopAndReseat();
        return;
    }
    if (headPopPhase_ == HeadPopPhase::wobbling) {
        // The pop is over only when the spring has settled after the recovery tap.
        if (rig_.isAsleep()) {
            headPopPhase_ = HeadPopPhase::inactive;
            headPopElapsed_ = 0;
        }
        return;
    }

    const bool rm = isReducedMotionEnabled_;
    const double sigma = headPopRollSign_;
    // With the default geometry the head's bottom sits 81.25 points above the canvas floor, so the
    // floor is 6 − 81.25 = −75.25 (about −31.6 under reduced motion).
    const double floor = (rm ? popFloorShareReduced : 1) *
                         (popFloorClearance - geometry_.headVisualBounds.y * geometry_.designSize.height);
    const double landingX = sigma * (rm ? popLandingXReduced : popLandingX);
    const double restX = sigma * (rm ? popRestXReduced : popRestX);
    const double restAngle = sigma * (rm ? popRestAngleReduced : popRestAngle);
    const DesktopPoint o = headPopReleaseOffset_;

    // The rolling phase lasts 0 under reduced motion, and falling then goes straight to sitting.
    const auto duration = [rm](HeadPopPhase phase) {
        switch (phase) {
            case HeadPopPhase::falling: return rm ? popFallingDurationReduced : popFallingDuration;
            case HeadPopPhase::rolling: return rm ? 0.0 : popRollingDuration;
            case HeadPopPhase::sitting: return rm ? popSittingDurationReduced : popSittingDuration;
            case HeadPopPhase::snapping: return rm ? popSnappingDurationReduced : popSnappingDuration;
            default: return 0.0;
        }
    };
    const auto write = [this](DesktopPoint offset, double angle) {
        looseHeadPose_ = BobbleheadPose{offset, angle, false, BobbleheadInteractionState::free};
    };
    const auto writeSitting = [&] { write({restX, floor}, restAngle); };

    headPopElapsed_ += deltaTime;
    const double e = headPopElapsed_;
    const double phaseDuration = duration(headPopPhase_);
    // Progress is capped at 1; a zero-length phase counts as complete.
    const double p = phaseDuration > 0 ? std::min(e / phaseDuration, 1.0) : 1.0;
    switch (headPopPhase_) {
        case HeadPopPhase::falling: {
            const double k = smooth(p);
            const double tumble = rm ? popTumbleTurnsReduced : popTumbleTurns;
            // Position eases from the release offset to the landing spot; the tumble adds sin(πp),
            // zero at both ends, so the head lands exactly at the rest angle. At p = 0.5 with 0.55
            // turns the extra is about 3.46 rad.
            write({o.x + k * (landingX - o.x), o.y + k * (floor - o.y)},
                  k * restAngle + 2 * std::numbers::pi * sigma * tumble * std::sin(std::numbers::pi * p));
            break;
        }
        case HeadPopPhase::rolling:
            // The roll moves 16 points past the landing spot (22 + 16 = 38, the full rest x) while
            // the spin unwinds to the rest angle.
            write({landingX + p * sigma * popRollDistance, floor}, restAngle + (1 - p) * sigma * popRollSpin);
            break;
        case HeadPopPhase::sitting: writeSitting(); break;
        case HeadPopPhase::snapping: {
            const double k = 1 - smooth(p);
            // Eases the pose back to the seat: zero offset and zero angle.
            write({k * restX, k * floor}, k * restAngle);
            break;
        }
        default: break;
    }
    // Phases change only when elapsed time reaches the duration; the overshoot is dropped when
    // elapsed resets to 0.
    if (e < phaseDuration) return;

    headPopElapsed_ = 0;
    switch (headPopPhase_) {
        case HeadPopPhase::falling: headPopPhase_ = rm ? HeadPopPhase::sitting : HeadPopPhase::rolling; break;
        case HeadPopPhase::rolling:
            headPopPhase_ = HeadPopPhase::sitting;
            // Written at once so the first sitting frame is not left at the roll's last pose.
            writeSitting();
            break;
        case HeadPopPhase::sitting: headPopPhase_ = HeadPopPhase::snapping; break;
        case HeadPopPhase::snapping:
            headPopPhase_ = HeadPopPhase::wobbling;
            // The loose pose is cleared so the rig draws the head again, and the recovery tap
            // starts the wobble.
            looseHeadPose_.reset();
            applyHeadPopRecoveryViraze();
            break;
        default: break;
    }
}

void VodizadaBobbleheadModel::applyHeadPopRecoveryViraze() {
    const double s = reducedMotionScale();
    // An upward lift of 1.4 times the ambient speed, plus a turn, both scaled for reduced motion.
    rig_.tap({0, popRecoveryLift * tuning_.ambientImpulseSpeed * s},
             tuning_.ambientImpulseSpeed * tuning_.tapAngularScale * s);
    refreshExpression();
}

void VodizadaBobbleheadModel::cancelHeadPopAndReseat() {
    // Does nothing when no pop is active and no loose pose is left.
    if (!isHeadPopActive() && !looseHeadPose_) return;
    headPopPhase_ = HeadPopPhase::inactive;
    headPopElapsed_ = 0;
    looseHeadPose_.reset();
    headPopReleaseOffset_ = {};
    rig_.seedPose({0, 0}, 0);
    refreshExpression();
}

}  // namespace glimmets
