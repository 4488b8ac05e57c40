/*
 * Keeps the pose of a creature that hangs by sticky pads. Each pad is either stuck at a world
 * point, held at the drag point, or placed at its rest offset from the body. Sticking, peeling,
 * flipping and applying a saved pose all end in snapToStuckPads, which derives the body centre and
 * rotation from the stuck pads, so the body follows the pads. A drag is dragPad followed by
 * endPadDrag, which sticks the pad where it was let go, or by cancelPadDrag. step moves the body
 * under gravity while isFalling holds, and hitFloor lands it and resets every pad to rest.
 */
#include "TuckitStickyModel.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// Caps a single integration step; a deltaTime of 0.2 advances only 0.05.
constexpr double maximumStep = 0.05;

// Counterclockwise rotation of the offset by angle radians.
DesktopPoint rotated(DesktopPoint offset, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {offset.x * c - offset.y * s, offset.x * s + offset.y * c};
}

double distance(DesktopPoint a, DesktopPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

std::string_view rawValue(TuckitStickyPad pad) { return rawValueOf(tuckitStickyPadRawValueTable, pad); }

std::optional<TuckitStickyPad> tuckitStickyPadFromRawValue(std::string_view raw) {
    return caseForRawValue(tuckitStickyPadRawValueTable, raw);
}

TuckitStickyModel::TuckitStickyModel(DesktopPoint bodyCenter, double bodyRotation, TuckitStickyTuning tuning)
    : tuning_(tuning), bodyCenter_(bodyCenter), bodyRotation_(bodyRotation) {
    stickAllInRestPose();
}

// Hands sit at the body's sides, 0.55 of the half-height up; feet sit at 0.7 of the half-width, a
// full half-height down. With w = 10 and h = 20, leftHand is (-10, 11) and rightFoot is (7, -20).
// The final return covers values outside the listed cases.
DesktopPoint TuckitStickyModel::restOffset(TuckitStickyPad pad) const {
    const double w = tuning_.restHalfWidth;
    const double h = tuning_.restHalfHeight;
    switch (pad) {
        case TuckitStickyPad::leftHand: return {-w, 0.55 * h};
        case TuckitStickyPad::rightHand: return {w, 0.55 * h};
        case TuckitStickyPad::leftFoot: return {-0.7 * w, -h};
        case TuckitStickyPad::rightFoot: return {0.7 * w, -h};
    }
    return {};
}

DesktopPoint TuckitStickyModel::restWorldPosition(TuckitStickyPad pad) const {
    return bodyCenter_ + rotated(restOffset(pad), bodyRotation_);
}

DesktopPoint TuckitStickyModel::worldPosition(TuckitStickyPad pad) const {
    if (heldPad_ == pad && heldPosition_) return *heldPosition_;
    if (const auto found = stuck_.find(pad); found != stuck_.end()) return found->second;
    return restWorldPosition(pad);
}

void TuckitStickyModel::stickAllInRestPose() {
    stuck_.clear();
    heldPad_.reset();
    heldPosition_.reset();
    velocity_ = DesktopVector::zero;
    for (const TuckitStickyPad pad : allTuckitStickyPads) stuck_[pad] = restWorldPosition(pad);
}

// The first stuck pad sits exactly at its rest place; the first two keep their rest angle in the body.
void TuckitStickyModel::snapToStuckPads() {
    // Uses the first two entries in stuck_'s iteration order. Example: the hands stuck at (0, 0)
    // and (0, 20) with w = 10 give a rest vector (20, 0) at angle 0 and a stuck vector at angle
    // π/2, so the rotation becomes π/2. With one stuck pad the rotation is kept and only the
    // centre moves.
    if (stuck_.empty()) return;
    auto first = stuck_.begin();
    if (stuck_.size() >= 2) {
        const auto second = std::next(first);
        const DesktopPoint between = second->second - first->second;
        const DesktopPoint restBetween = restOffset(second->first) - restOffset(first->first);
        bodyRotation_ = std::atan2(between.y, between.x) - std::atan2(restBetween.y, restBetween.x);
    }
    bodyCenter_ = first->second - rotated(restOffset(first->first), bodyRotation_);
}

void TuckitStickyModel::stick(TuckitStickyPad pad, DesktopPoint point) {
    stuck_[pad] = point;
    if (heldPad_ == pad) {
        heldPad_.reset();
        heldPosition_.reset();
    }
    // Sticking stops any fall under way.
    velocity_ = DesktopVector::zero;
    snapToStuckPads();
}

void TuckitStickyModel::peel(TuckitStickyPad pad) {
    stuck_.erase(pad);
    snapToStuckPads();
}

// A stuck pad moved less than peelDistance from where it is stuck stays stuck and the call returns
// false. Moved further, it is peeled, which resnaps the body to the remaining pads. A pad that is
// not stuck is simply held at the point.
bool TuckitStickyModel::dragPad(TuckitStickyPad pad, DesktopPoint point) {
    if (const auto found = stuck_.find(pad); found != stuck_.end()) {
        if (distance(point, found->second) < tuning_.peelDistance) return false;
        peel(pad);
    }
    heldPad_ = pad;
    heldPosition_ = point;
    return true;
}

// Does nothing unless this pad is the held one, so ending a drag on a different pad changes
// nothing.
void TuckitStickyModel::endPadDrag(TuckitStickyPad pad) {
    if (heldPad_ == pad && heldPosition_) stick(pad, *heldPosition_);
}

void TuckitStickyModel::cancelPadDrag() {
    heldPad_.reset();
    heldPosition_.reset();
}

// With two or more stuck pads, snapToStuckPads recomputes the rotation from them. The added angle
// therefore lasts only when exactly one pad is stuck, turning the body about that pad.
void TuckitStickyModel::flip(double angle) {
    if (stuck_.empty()) return;
    bodyRotation_ += angle;
    snapToStuckPads();
}

TuckitStickyPose TuckitStickyModel::pose() const { return {bodyCenter_, bodyRotation_, stuck_}; }

// Replaces the stuck pads wholesale and drops any held pad and velocity. The snap then makes the
// centre and rotation agree with the restored pads.
void TuckitStickyModel::apply(const TuckitStickyPose& pose) {
    bodyCenter_ = pose.bodyCenter;
    bodyRotation_ = pose.bodyRotation;
    stuck_ = pose.stuckWorldPositions;
    heldPad_.reset();
    heldPosition_.reset();
    velocity_ = DesktopVector::zero;
    snapToStuckPads();
}

void TuckitStickyModel::relocateBody(DesktopPoint point) {
    bodyCenter_ = point;
    bodyRotation_ = 0;
    stickAllInRestPose();
}

// A deltaTime that is zero, negative or NaN fails the test and moves nothing. Velocity is
// integrated before position. A downward speed is capped at maxFallSpeed; upward speed is not
// capped. The displacement is returned so the caller can move along with the body.
DesktopVector TuckitStickyModel::step(double deltaTime) {
    if (!(deltaTime > 0) || !isFalling()) return DesktopVector::zero;
    const double dt = std::min(deltaTime, maximumStep);
    velocity_.dy += tuning_.gravity * dt;
    if (velocity_.dy <= -tuning_.maxFallSpeed) velocity_.dy = -tuning_.maxFallSpeed;
    const DesktopVector displacement{velocity_.dx * dt, velocity_.dy * dt};
    bodyCenter_ += DesktopPoint{displacement.dx, displacement.dy};
    return displacement;
}

// Landing resets every pad to rest around the body at the floor height.
void TuckitStickyModel::hitFloor(double y) {
    bodyCenter_.y = y;
    velocity_ = DesktopVector::zero;
    stickAllInRestPose();
}

// radius is the starting best distance, so a pad counts only within it, and nothing nearby gives
// nullopt. Because ties use <=, a later pad in allTuckitStickyPads wins over an earlier one at the
// same distance.
std::optional<TuckitStickyPad> TuckitStickyModel::nearestPad(DesktopPoint point, double radius) const {
    std::optional<TuckitStickyPad> nearest;
    double best = radius;
    for (const TuckitStickyPad pad : allTuckitStickyPads) {
        const double d = distance(worldPosition(pad), point);
        if (d <= best) {
            nearest = pad;
            best = d;
        }
    }
    return nearest;
}

}  // namespace glimmets
