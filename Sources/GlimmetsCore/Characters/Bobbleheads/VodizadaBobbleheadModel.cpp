#include "VodizadaBobbleheadModel.h"

#include "BobbleheadHitTesting.h"
#include "VodizadaBobbleheadGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace {

constexpr double maxStep = 0.05;
// The panel's stop is felt over one display frame.
constexpr double panelStopDeltaTime = 1.0 / 60.0;
constexpr double panelSampleMinInterval = 0.0001;
constexpr double panelSampleMaxInterval = 0.12;
constexpr double panelStopEnergyScale = 0.35;
constexpr double wallBounce = 0.55;
constexpr double wallAngularScale = 0.01;
constexpr double ceilingBounce = 0.38;
constexpr double landingDownScale = 0.25;
constexpr double landingSideScale = 0.15;
// Angular speed counts this many times toward the agitation that looks dizzy.
constexpr double angularAgitationWeight = 40;
constexpr double reducedMotionAgitationScale = 1.25;

double length(DesktopPoint v) { return std::hypot(v.x, v.y); }

// The skirt's pivot in view points, from the definition's pivot given from the art's top left.
std::optional<DesktopPoint> skirtPivot(const BobbleheadDefinition& definition, const DesktopRect& in) {
    if (!definition.skirtPivotFromImageTop) return std::nullopt;
    const DesktopRect art = VodizadaBobbleheadGeometry::contentRect(in);
    const DesktopPoint pivot = *definition.skirtPivotFromImageTop;
    return DesktopPoint{art.minX() + art.width * pivot.x, art.maxY() - art.height * pivot.y};
}

// Design-to-view scale of one axis; 1 when the design dimension is not positive.
double axisScale(double view, double design) { return design > 0 ? view / design : 1; }

}  // namespace

namespace VodizadaBobbleheadExpressions {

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

VodizadaBobbleheadModel::VodizadaBobbleheadModel(BobbleheadDefinition definition, VodizadaBobbleheadTuning tuning,
                                                 BobbleheadGeometryDefinition geometry, Clock clock, Delay ambientDelay,
                                                 UnitRandom randomUnit)
    : definition_(std::move(definition)),
      tuning_(std::move(tuning)),
      geometry_(std::move(geometry)),
      baseBobbleTuning_([this] {
          BobbleheadTuning base = tuning_.bobble;
          base.maxOffsetX *= definition_.movingPartTravelScale;
          base.maxOffsetY *= definition_.movingPartTravelScale;
          return base;
      }()),
      rig_(baseBobbleTuning_),
      clock_(std::move(clock)),
      ambientDelayOverride_(std::move(ambientDelay)),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(&motion::systemUnitRandom)) {}

// MARK: Time and chance

double VodizadaBobbleheadModel::now() const { return clock_ ? clock_() : steppedTime_; }

double VodizadaBobbleheadModel::reducedMotionScale() const {
    return isReducedMotionEnabled_ ? tuning_.reducedMotion.impulseScale : 1;
}

double VodizadaBobbleheadModel::unitDraw() const {
    const double u = randomUnit_();
    return std::isfinite(u) ? std::clamp(u, 0.0, 1.0) : 0;
}

double VodizadaBobbleheadModel::rollAmbientDelay() const {
    if (ambientDelayOverride_) {
        const double delay = ambientDelayOverride_();
        if (std::isfinite(delay) && delay > 0) return delay;
    }
    const double lo = std::min(tuning_.ambientIntervalMin, tuning_.ambientIntervalMax);
    const double hi = std::max(tuning_.ambientIntervalMin, tuning_.ambientIntervalMax);
    if (lo == hi) return lo;
    return motion::drawFromRange(lo, hi, unitDraw());
}

// MARK: Settings

void VodizadaBobbleheadModel::setAmbientBobbleEnabled(bool on) {
    if (on == isAmbientBobbleEnabled_) return;
    isAmbientBobbleEnabled_ = on;
    nextAmbientBobbleAt_ = on ? std::optional<double>(now() + rollAmbientDelay()) : std::nullopt;
}

void VodizadaBobbleheadModel::setScreenPointerBobbleEnabled(bool on) {
    if (on == isScreenPointerBobbleEnabled_) return;
    isScreenPointerBobbleEnabled_ = on;
    if (!on) latchedHoverDirection_.reset();
}

void VodizadaBobbleheadModel::setReducedMotionEnabled(bool on) {
    if (on == isReducedMotionEnabled_) return;
    isReducedMotionEnabled_ = on;
    applyMotionProfile();
    const double t = now();
    if (on && t < dizzyUntil_) dizzyUntil_ = t + (dizzyUntil_ - t) * tuning_.reducedMotion.expressionHoldScale;
    refreshExpression();
}

void VodizadaBobbleheadModel::applyMotionProfile() {
    BobbleheadTuning profile = baseBobbleTuning_;
    if (isReducedMotionEnabled_) {
        const VodizadaBobbleheadReducedMotionTuning& r = tuning_.reducedMotion;
        profile.dampingC *= r.dampingMultiplier;
        profile.angularDamping *= r.dampingMultiplier;
        profile.maxOffsetX *= r.maxOffsetScale;
        profile.maxOffsetY *= r.maxOffsetScale;
        profile.maxAngle *= r.maxAngleScale;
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
    if (isHeadHeld()) {
        expression_ = VodizadaBobbleheadExpression::surprised;
        return;
    }
    if (now() < dizzyUntil_) {
        expression_ = VodizadaBobbleheadExpression::dizzy;
        return;
    }
    const double agitation = std::hypot(rig_.velocityX(), rig_.velocityY()) +
                             angularAgitationWeight * std::fabs(rig_.angularVelocity());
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
    const double threshold = tuning_.dizzyImpactThreshold * (isReducedMotionEnabled_ ? r.impulseScale : 1);
    const double hold = tuning_.dizzyHold * (isReducedMotionEnabled_ ? r.expressionHoldScale : 1);
    if (energy >= threshold) dizzyUntil_ = now() + hold;
}

// MARK: Body

GlimmetPresentation VodizadaBobbleheadModel::presentation() const {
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
    state_ = VodizadaBobbleheadState::grabbed;
    landingElapsed_ = 0;
    velocity_ = {};
    clearPanelSamples();
}

void VodizadaBobbleheadModel::notePanelDrag(DesktopPoint panelPosition, double time) {
    if (state_ != VodizadaBobbleheadState::grabbed || isHeadHeld()) return;
    if (lastPanelSamplePoint_ && lastPanelSampleTime_) {
        const double dt = time - *lastPanelSampleTime_;
        if (dt > panelSampleMinInterval && dt < panelSampleMaxInterval) {
            const DesktopPoint v = (panelPosition - *lastPanelSamplePoint_) / dt;
            if (hasPanelVelocity_) {
                rig_.applyBodyAcceleration((v - lastPanelVelocity_) / dt, dt);
                refreshExpression();
            }
            lastPanelVelocity_ = v;
            hasPanelVelocity_ = true;
        } else {
            hasPanelVelocity_ = false;
        }
    }
    lastPanelSamplePoint_ = panelPosition;
    lastPanelSampleTime_ = time;
}

void VodizadaBobbleheadModel::release(DesktopPoint velocity) {
    if (hasPanelVelocity_) {
        // The panel stops at once; the head carries on in the panel's direction.
        const double k = tuning_.panelStopScale * reducedMotionScale();
        rig_.applyBodyAcceleration(lastPanelVelocity_ * -k, panelStopDeltaTime);
        registerImpactEnergy(length(lastPanelVelocity_) * panelStopEnergyScale);
    }
    velocity_ = velocity;
    state_ = VodizadaBobbleheadState::flying;
    landingElapsed_ = 0;
    clearPanelSamples();
    refreshExpression();
}

DesktopPoint VodizadaBobbleheadModel::step(double deltaTime) {
    const double dt = std::min(std::max(deltaTime, 0.0), maxStep);
    if (!(dt > 0)) return {};
    steppedTime_ += dt;

    DesktopPoint movement;
    switch (state_) {
        case VodizadaBobbleheadState::idle:
        case VodizadaBobbleheadState::grabbed: break;
        case VodizadaBobbleheadState::flying: {
            const DesktopPoint before = velocity_;
            const double vy = before.y + dt * tuning_.gravity;
            const double vx = before.x * std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), dt);
            velocity_ = {vx, vy};
            rig_.applyBodyAcceleration((velocity_ - before) / dt, dt);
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

    advanceAmbientBobbleIfDue();

    if (!rig_.isAsleep() || state_ != VodizadaBobbleheadState::idle) {
        rig_.step(dt);
        refreshExpression();
        return movement;
    }
    // A toy at rest stays as it is unless something is still due to change its face.
    const bool wasHeld = isHeadHeld();
    rig_.step(dt);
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
    rig_.applyImpact({-vx * tuning_.wallImpactScale * s, 0}, -wallAngularScale * vx * s);
    registerImpactEnergy(std::fabs(vx) * tuning_.wallImpactScale * s);
    refreshExpression();
}

void VodizadaBobbleheadModel::hitCeiling() {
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
    const double s = reducedMotionScale();
    const double vx = velocity_.x;
    const double vy = velocity_.y;
    const double down = vy <= 0 ? -landingDownScale * vy : 0;
    // The sideways part is the body's slide, which reduced motion leaves as it is.
    const DesktopPoint impulse{landingSideScale * vx, (tuning_.landImpactY - down) * s};
    rig_.applyImpact(impulse, s * vx * tuning_.landAngularScale);
    registerImpactEnergy(length(impulse));
    state_ = VodizadaBobbleheadState::landing;
    landingElapsed_ = 0;
    velocity_ = {};
    refreshExpression();
}

GlimmetActivityClass VodizadaBobbleheadModel::simulationActivityClass() const {
    if (state_ != VodizadaBobbleheadState::idle || isBobbleAwake()) return GlimmetActivityClass::realtime;
    return GlimmetActivityClass::idle;
}

void VodizadaBobbleheadModel::faceToward(double horizontalDirection) {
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
    const double theta = 2 * std::numbers::pi * unitDraw();
    rig_.tap(DesktopPoint{std::cos(theta), std::sin(theta)} * effectiveAmbientImpulseSpeed(), 0);
    refreshExpression();
    nextAmbientBobbleAt_ = t + rollAmbientDelay();
}

// MARK: Gestures

BobbleheadHitTarget VodizadaBobbleheadModel::hitTarget(DesktopPoint localPoint, const DesktopRect& in) const {
    const BobbleheadPose live = rig_.pose();
    return BobbleheadHitTesting::target(localPoint, in, geometry_,
                                        definition_.drawPose(BobbleheadMovingPart::head, live),
                                        definition_.skirtHitRegion, skirtPivot(definition_, in),
                                        definition_.drawPose(BobbleheadMovingPart::skirt, live));
}

void VodizadaBobbleheadModel::headTap(DesktopPoint localPoint, const DesktopRect& in) {
    const DesktopPoint direction = geometry_.headTapUnitDirection(localPoint, in, rig_.pose());
    const double speed = effectiveTapImpulseSpeed();
    // With reduced motion the angular part is scaled twice, once through the speed.
    rig_.tap(direction * speed, speed * direction.x * tuning_.tapAngularScale * reducedMotionScale());
    refreshExpression();
}

void VodizadaBobbleheadModel::toggleScowlHead() {
    scowlSelected_ = !scowlSelected_;
    refreshExpression();
}

void VodizadaBobbleheadModel::nudge(DesktopPoint impulse, double angularImpulse) {
    rig_.tap(impulse, angularImpulse);
    refreshExpression();
}

bool VodizadaBobbleheadModel::nudgeToward(DesktopPoint direction) {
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
    if (!isClickTrackEnabled_ || state_ == VodizadaBobbleheadState::grabbed || isHeadHeld()) return false;
    const double theta = 2 * std::numbers::pi * unitDraw();
    nudge(DesktopPoint{std::cos(theta), std::sin(theta)} * effectiveHoverImpulseSpeed(), 0);
    return true;
}

void VodizadaBobbleheadModel::beginHeadDrag(DesktopPoint localPoint, const DesktopRect&) {
    headDragStartLocalPoint_ = localPoint;
    headDragStartOffset_ = DesktopPoint{rig_.offsetX(), rig_.offsetY()};
    rig_.beginHeadDrag(headDragStartOffset_);
    refreshExpression();
}

void VodizadaBobbleheadModel::updateHeadDrag(DesktopPoint localPoint, const DesktopRect& in) {
    if (!headDragStartLocalPoint_) {
        beginHeadDrag(localPoint, in);
        return;
    }
    const double sx = axisScale(in.width, geometry_.designSize.width);
    const double sy = axisScale(in.height, geometry_.designSize.height);
    const DesktopPoint start = *headDragStartLocalPoint_;
    rig_.updateHeadDrag({headDragStartOffset_.x + (localPoint.x - start.x) / sx * facing_,
                         headDragStartOffset_.y + (localPoint.y - start.y) / sy});
    refreshExpression();
}

void VodizadaBobbleheadModel::endHeadDrag(DesktopPoint releaseVelocityLocal, const DesktopRect& in) {
    const double sx = axisScale(in.width, geometry_.designSize.width);
    const double sy = axisScale(in.height, geometry_.designSize.height);
    DesktopPoint release{releaseVelocityLocal.x / sx * facing_, releaseVelocityLocal.y / sy};
    release = release * reducedMotionScale();
    rig_.endHeadDrag(release);
    refreshExpression();
    headDragStartLocalPoint_.reset();
    headDragStartOffset_ = {};
}

void VodizadaBobbleheadModel::seedBobblePose(DesktopPoint offset, double angle) {
    rig_.seedPose(offset, angle);
    refreshExpression();
}

}  // namespace glimmets
