/*
 * Runs one flight of a returning prop as a phase machine: outbound to the near-miss point, a pause
 * there, a return leg toward the owner, an optional contact window, then the owner's return and
 * completion. The constructor fits the path into the frozen playfield once, when a playfield is
 * given. Only tick() moves time: it clamps the step, advances at most one phase, tests contact
 * during the return leg and shortens the rest of that leg after contact. position() and progress()
 * are worked out from the phase and clock on each call, and cancel() and complete() jump to a
 * terminal phase that later ticks leave alone.
 */
#include "GlimmetReturningPropSession.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmets {

namespace Geometry = GlimmetReturningPropGeometry;
using Phase = GlimmetReturningPropSessionPhase;

namespace {

// A tick moves the clock by at most 0.05 s, so a 0.3 s stall advances only 0.05 s; phases are not
// jumped over and the per-frame contact test sees positions close together.
constexpr double maximumStep = 0.05;

}  // namespace

// Without a path, effectivePath_ and resolvedNearMiss_ stay empty, so position() and
// returnTarget() give the default point and no contact can fire.
GlimmetReturningPropSession::GlimmetReturningPropSession(GlimmetReturningPropSessionInputs inputs)
    : inputs_(std::move(inputs)) {
    if (!inputs_.path) return;
    if (!inputs_.playfield) {
        effectivePath_ = inputs_.path;
    } else {
        // The constraint result is kept because arcAmplitude() takes its amplitude in place of the
        // authored one.
        pathConstraint_ = Geometry::constrainPath(*inputs_.path, inputs_.playfield->rect, playfieldHalfExtent,
                                                  inputs_.authoredArcAmplitude);
        effectivePath_ = pathConstraint_->path;
    }
    // Resolved once here; position() and the contact tests read this cached point instead of
    // asking the path again.
    resolvedNearMiss_ = effectivePath_->resolvedNearMiss();
}

// The fitted path, near-miss point and constraint are kept. A live owner point is dropped, so the
// return leg aims at the path's owner return until the next update.
void GlimmetReturningPropSession::begin() {
    phase_ = Phase::outbound;
    elapsed_ = 0;
    didFireContact_ = false;
    didCatchComplete_ = false;
    liveOwnerReturn_.reset();
}

GlimmetReturningPropSessionSample GlimmetReturningPropSession::tick(double deltaTime) {
    if (isTerminal()) return sample();
    // A delta of 0.016 stays 0.016, 0.2 becomes 0.05, and a negative or NaN delta becomes 0, so
    // the tick returns the sample without moving time.
    const double step = std::isnan(deltaTime) ? 0 : std::clamp(deltaTime, 0.0, maximumStep);
    if (step == 0) return sample();

    elapsed_ += step;
    advanceIfDue();

    // The live test only looks at the current frame's position, and contactPossible() stops it
    // once contact has fired, so it fires at most once.
    if (phase_ == Phase::returning && contactPossible() &&
        Geometry::distance(position(), effectivePath_->targetCenter) <= effectivePath_->contactRadius) {
        didFireContact_ = true;
    }

    if (didFireContact_ && phase_ == Phase::returning) {
        const double returning = duration(Phase::returning);
        // With a 1.0 s return leg and contact at 0.3 s, 0.7 s remain, which is more than 0.24, so
        // the clock jumps to 0.76 and the prop jumps ahead along its arc. Contact at 0.9 s leaves
        // 0.1 s and changes nothing.
        if (returning > 0 && returning - elapsed_ > hurryAfterContact) {
            elapsed_ = returning - hurryAfterContact;
            advanceIfDue();
        }
    }
    return sample();
}

// Ignored after the flight ends or under the fixed-snapshot policy. The point is clamped into the
// inset playfield, and since returnTarget() reads it on every call, the return leg bends toward an
// owner that moves.
void GlimmetReturningPropSession::updateLiveOwnerReturn(DesktopPoint point) {
    if (isTerminal() || inputs_.returnAnchorPolicy != GlimmetReturningPropReturnAnchorPolicy::followLiveOwner) return;
    if (inputs_.playfield) {
        point = Geometry::clampPoint(point, Geometry::insetPlayfield(inputs_.playfield->rect, playfieldHalfExtent));
    }
    liveOwnerReturn_ = point;
}

void GlimmetReturningPropSession::notifyOwnerInvalidated() { cancel(); }

void GlimmetReturningPropSession::cancel() {
    // Terminal phases are final, so cancelling a completed flight leaves it complete.
    if (isTerminal()) return;
    enter(Phase::cancelled);
}

void GlimmetReturningPropSession::complete() {
    if (isTerminal()) return;
    // Only an early completion from ownerReturn counts as a catch; from any earlier phase the
    // flight ends without catchCompleted.
    if (phase_ == Phase::ownerReturn) didCatchComplete_ = true;
    enter(Phase::complete);
}

double GlimmetReturningPropSession::arcAmplitude() const {
    return pathConstraint_ ? pathConstraint_->arcAmplitude : inputs_.authoredArcAmplitude;
}

DesktopPoint GlimmetReturningPropSession::returnTarget() const {
    // The live point is used only under followLiveOwner and after at least one update. Otherwise
    // it is the path's owner return, or the default point when there is no path.
    if (inputs_.returnAnchorPolicy == GlimmetReturningPropReturnAnchorPolicy::followLiveOwner && liveOwnerReturn_) {
        return *liveOwnerReturn_;
    }
    return effectivePath_ ? effectivePath_->ownerReturn : DesktopPoint{};
}

// For an outbound leg of 0.5 s at 0.2 s elapsed this gives 0.4. Terminal phases and phases of zero
// or negative length report 1.
double GlimmetReturningPropSession::progress() const {
    if (isTerminal()) return 1;
    const double length = duration(phase_);
    if (length <= 0) return 1;
    return std::clamp(elapsed_ / length, 0.0, 1.0);
}

DesktopPoint GlimmetReturningPropSession::position() const {
    if (!effectivePath_) return {};
    // Outbound and returning follow the bowed arc between their ends at the phase's progress, and
    // nearMiss holds still. Every later phase sits on the return target, which under
    // followLiveOwner keeps tracking the owner.
    switch (phase_) {
    case Phase::outbound:
        return Geometry::arcedPoint(effectivePath_->launch, *resolvedNearMiss_, progress(), arcAmplitude());
    case Phase::nearMiss:
        return *resolvedNearMiss_;
    case Phase::returning:
        return Geometry::arcedPoint(*resolvedNearMiss_, returnTarget(), progress(), arcAmplitude());
    case Phase::optionalContact:
    case Phase::ownerReturn:
    case Phase::complete:
    case Phase::cancelled:
        break;
    }
    return returnTarget();
}

bool GlimmetReturningPropSession::isTerminal() const {
    return phase_ == Phase::complete || phase_ == Phase::cancelled;
}

bool GlimmetReturningPropSession::outboundClearsContact() const {
    // Without a path the outbound leg counts as clearing the contact disk.
    if (!effectivePath_) return true;
    return Geometry::outboundClearsContact(effectivePath_->launch, *resolvedNearMiss_, effectivePath_->targetCenter,
                                           effectivePath_->contactRadius);
}

GlimmetReturningPropSessionSample GlimmetReturningPropSession::sample() const {
    return {phase_, progress(), position(), didFireContact_, didCatchComplete_};
}

double GlimmetReturningPropSession::duration(Phase phase) const {
    const GlimmetReturningPropSessionTuning& tuning = inputs_.tuning;
    double value = 0;
    switch (phase) {
    case Phase::outbound: value = tuning.outboundDuration; break;
    case Phase::nearMiss: value = tuning.nearMissDuration; break;
    case Phase::returning: value = tuning.returningDuration; break;
    case Phase::optionalContact: value = tuning.optionalContactDuration; break;
    case Phase::ownerReturn: value = tuning.ownerReturnDuration; break;
    case Phase::complete:
    // Terminal phases have no length.
    case Phase::cancelled: break;
    }
    // A duration that is not a number would hold its phase for ever.
    return std::isnan(value) ? 0 : value;
}

// At most one phase change per call; the change resets the phase clock, dropping any overshoot.
void GlimmetReturningPropSession::advanceIfDue() {
    // A duration of 0 or less is always reached, so that phase ends on the first tick that moves
    // time.
    if (isTerminal() || !(elapsed_ >= duration(phase_))) return;
    switch (phase_) {
    case Phase::outbound:
        enter(Phase::nearMiss);
        break;
    case Phase::nearMiss:
        enter(Phase::returning);
        break;
    case Phase::returning:
        // Frames may have skipped over the disk, so the whole leg is sampled before it ends. A leg
        // that touched goes straight to ownerReturn; an untouched one waits in optionalContact.
        if (inputs_.contactEnabled && !didFireContact_) fireContactIfReturnLegTouches();
        enter(!inputs_.contactEnabled || didFireContact_ ? Phase::ownerReturn : Phase::optionalContact);
        break;
    case Phase::optionalContact:
        // With contact on, every flight that reaches the owner has touched the target.
        if (inputs_.contactEnabled) didFireContact_ = true;
        enter(Phase::ownerReturn);
        break;
    case Phase::ownerReturn:
        // Running out ownerReturn's time counts as the catch.
        didCatchComplete_ = true;
        enter(Phase::complete);
        break;
    case Phase::complete:
    case Phase::cancelled:
        break;
    }
}

void GlimmetReturningPropSession::enter(Phase next) {
    phase_ = next;
    // Overshoot is dropped: with a 0.5 s outbound leg and the clock at 0.52, the near-miss phase
    // starts at 0 and not at 0.02.
    elapsed_ = 0;
}

// Frames can step over the disk; the whole return leg is checked once when it ends.
void GlimmetReturningPropSession::fireContactIfReturnLegTouches() {
    // A missing path, or a contact radius that is 0, negative or NaN, never touches.
    if (!effectivePath_ || !(effectivePath_->contactRadius > 0)) return;
    // The current return target is used, so under followLiveOwner the leg tested is the one toward
    // the last reported owner point.
    const DesktopPoint to = returnTarget();
    for (int i = 0; i < returnLegContactSamples; ++i) {
        // t goes from 0 to 1 inclusive, so both ends of the leg are tested; with 24 samples the
        // step is 1/23.
        const double t = static_cast<double>(i) / (returnLegContactSamples - 1);
        const DesktopPoint p = Geometry::arcedPoint(*resolvedNearMiss_, to, t, arcAmplitude());
        if (Geometry::distance(p, effectivePath_->targetCenter) <= effectivePath_->contactRadius) {
            didFireContact_ = true;
            return;
        }
    }
}

bool GlimmetReturningPropSession::contactPossible() const {
    // Contact needs contact enabled, a path, a positive radius and no earlier contact.
    return inputs_.contactEnabled && !didFireContact_ && effectivePath_ && effectivePath_->contactRadius > 0;
}

}  // namespace glimmets
