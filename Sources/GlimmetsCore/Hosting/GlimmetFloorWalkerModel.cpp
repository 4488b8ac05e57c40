/*
 * Shared body code for floor walkers: flight physics, the wall, ceiling and landing responses,
 * drag facing and the optional ambient blink. The concrete model supplies enterLanding and
 * turnAtWall. The roaming subclass adds waypoint walks that delegate to GlimmetGroundWaypointWalk
 * with its own roaming state, context, policy and random source. A waypoint is picked only when
 * chooseWaypoint or one of its wrappers runs.
 */
#include "Hosting/GlimmetFloorWalkerModel.h"

#include "Hosting/GlimmetModelConformance.h"
#include "Motion/GlimmetGroundWaypointWalk.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// A draw below 0.5 faces -1, and any other draw faces +1.
double randomFacing() { return motion::systemUnitRandom() < 0.5 ? -1.0 : 1.0; }

}  // namespace

// An empty chooser is replaced here, so chooseRandomFacing can always call chooseFacing_ without a
// check.
GlimmetFloorWalkerModel::GlimmetFloorWalkerModel(Body body, const GlimmetAmbientBlinkTuning& blink,
                                                 FacingChooser chooseFacing, IntervalSource randomBlinkInterval)
    : body_(body),
      ambientBlink_(std::in_place, blink, std::move(randomBlinkInterval)),
      chooseFacing_(chooseFacing ? std::move(chooseFacing) : FacingChooser(randomFacing)) {}

GlimmetFloorWalkerModel::GlimmetFloorWalkerModel(Body body, FacingChooser chooseFacing)
    : body_(body), chooseFacing_(chooseFacing ? std::move(chooseFacing) : FacingChooser(randomFacing)) {}

GlimmetPresentation GlimmetFloorWalkerModel::presentation() const {
    const bool inHand = isHeld() || isAirborne();
    return {.isParachuteVisible = false, .landing = !inHand, .landingProgress = inHand ? 0.0 : 1.0};
}

// Unlike the base rule, a push during flight replaces the velocity when flightTakesImpulse is set.
// A non-finite impulse is dropped before either case.
void GlimmetFloorWalkerModel::applyContactImpulse(DesktopPoint impulse) {
    if (!motion::isFinite(impulse)) return;
    if (isAirborne()) {
        if (body_.flightTakesImpulse) velocity_ = impulse;
        return;
    }
    if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) release(impulse);
}

void GlimmetFloorWalkerModel::hitHorizontalBoundary() {
    if (isAirborne()) {
        // With wallBounce 0.3, a horizontal speed of 200 becomes -60.
        velocity_.x *= -body_.wallBounce;
    } else {
        turnAtWall();
    }
}

void GlimmetFloorWalkerModel::hitCeiling() {
    if (isAirborne()) GlimmetContactResponse::stopRising(velocity_);
}

// The early return keeps a repeated or grounded landing from zeroing the velocity or restarting
// the landing beat.
void GlimmetFloorWalkerModel::land() {
    if (!isAirborne()) return;
    velocity_ = {};
    enterLanding();
}

void GlimmetFloorWalkerModel::faceToward(double horizontalDirection) {
    // facing_ is collapsed to ±1 first, so the shared rules always receive a clean current value.
    const int current = facing_ > 0 ? 1 : -1;
    facing_ = body_.strictFacing ? GlimmetDragFacing::strictFacing(current, horizontalDirection)
                                 : GlimmetDragFacing::tolerantFacing(current, horizontalDirection);
}

void GlimmetFloorWalkerModel::stepBlink(double dt, bool calm) {
    if (!ambientBlink_) return;
    ambientBlink_->step(dt, calm);
    eyesClosed_ = ambientBlink_->eyesClosed();
}

DesktopPoint GlimmetFloorWalkerModel::flightStep(double dt, double gravity, double airDragPerSecond) {
    // Gravity changes only the vertical speed, and the returned move uses the already updated
    // velocity.
    velocity_.y += gravity * dt;
    // The horizontal speed keeps (1 - drag) of itself per second, compounded over dt. Drag 0.5
    // with dt 0.5 keeps about 0.71 of it, and a drag of 1 or more stops it for any positive dt.
    velocity_.x *= std::pow(std::max(0.0, 1 - airDragPerSecond), dt);
    return {velocity_.x * dt, velocity_.y * dt};
}

GlimmetRoamingFloorWalkerModel::GlimmetRoamingFloorWalkerModel(Body body, const GlimmetAmbientBlinkTuning& blink,
                                                               FacingChooser chooseFacing,
                                                               IntervalSource randomBlinkInterval, UnitRandom randomUnit)
    : GlimmetFloorWalkerModel(body, blink, std::move(chooseFacing), std::move(randomBlinkInterval)),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(motion::systemUnitRandom)) {}

void GlimmetRoamingFloorWalkerModel::startWaypointWalk() {
    // The facing is chosen first so that the waypoint search prefers that side.
    chooseRandomFacing();
    chooseWaypoint(facing_);
}

void GlimmetRoamingFloorWalkerModel::chooseWaypoint(double preferredFacing) {
    GlimmetGroundWaypointWalk::chooseWaypoint(groundRoaming_, roamingContext_, roamingPolicy_, randomUnit_,
                                              preferredFacing, facing_);
}

void GlimmetRoamingFloorWalkerModel::turnBackOnWaypointWalk() {
    facing_ = -facing_;
    chooseWaypoint(facing_);
}

GlimmetRoamingFloorWalkerModel::TimedWalkStep GlimmetRoamingFloorWalkerModel::walkTowardWaypointWithin(
    double& elapsed, double duration, double speed, double dt) {
    // elapsed grows before the check. With duration 3, elapsed 2.95 and dt 0.1, it reaches 3.05
    // and the walk ends with no move.
    elapsed += dt;
    if (elapsed >= duration) return {{}, true};
    const auto walked = GlimmetGroundWaypointWalk::walk(groundRoaming_, roamingContext_, roamingPolicy_, randomUnit_,
                                                        speed, dt, facing_);
    return {walked.displacement, walked.arrived};
}

}  // namespace glimmets
