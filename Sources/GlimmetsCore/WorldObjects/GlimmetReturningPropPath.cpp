/*
 * Geometry for a prop thrown out past a target and back to its thrower. Points move along straight
 * legs and are bowed sideways by a sine arc. The outbound leg is kept off the target's contact
 * disk by pushing the turning point outward from the target's centre. constrainPath joins these
 * steps: it clamps into an inset playfield, halves the arc, pulls the turning point toward the
 * target and finally falls back to a straight path through the midpoint. Every containment and
 * contact test samples the legs at discrete points rather than solving exactly.
 */
#include "GlimmetReturningPropPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glimmets {

namespace GlimmetReturningPropGeometry {

namespace {

// Below this amplitude or leg length (negligibleLeg, next) no arc is drawn; below
// negligibleDirection a push direction is replaced by a fallback.
constexpr double negligibleArc = 0.0001;
constexpr double negligibleLeg = 0.0001;
constexpr double negligibleDirection = 0.001;
// The gap beyond the contact disk that constrainPath asks pushOut for.
constexpr double pathMargin = 1;

double clampedT(double t) {
    // Needed because std::clamp passes a NaN through, since every comparison with it is false.
    if (std::isnan(t)) return 0;
    return std::clamp(t, 0.0, 1.0);
}

// The far edges are outside, as a panel placed there would stick out.
bool contains(const DesktopRect& rect, DesktopPoint p) {
    const DesktopRect r = rect.normalized();
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

bool segmentMissesDisk(DesktopPoint a, DesktopPoint b, DesktopPoint center, double radius) {
    // Uses a strict comparison, so a leg that only touches the radius counts as entering the disk.
    return pointToSegmentDistance(center, a, b) > radius;
}

// Moves the near-miss point out along the ray from the target centre through it (or the throw's left
// normal when it sits on the centre) until the leg from the launch point misses the disk.
DesktopPoint pushOut(DesktopPoint launch, DesktopPoint nearMiss, DesktopPoint target, double radius, double margin) {
    double dx = nearMiss.x - target.x;
    double dy = nearMiss.y - target.y;
    double length = std::hypot(dx, dy);
    if (length < negligibleDirection) {
        // The vector (-dy, dx) is the launch-to-target direction turned a quarter turn
        // counterclockwise, which is to the left with y up.
        dx = -(target.y - launch.y);
        dy = target.x - launch.x;
        length = std::hypot(dx, dy);
        if (length < negligibleDirection) {
            // Launch and target coincide as well, so the push goes straight up.
            dx = 0;
            dy = 1;
            length = 1;
        }
    }
    // Written so that a margin that is not a number falls back to the radius share.
    const double step = (radius + std::max(0.05 * radius, margin)) / length;
    const DesktopPoint first{target.x + dx * step, target.y + dy * step};
    if (segmentMissesDisk(launch, first, target, radius)) return first;
    // Each retry moves the candidate farther out by factors 1.5, 2.25 and so on; the eighth try is
    // about 25.6 times the first distance. The first candidate is returned when none clears.
    double k = 1.5;
    for (int attempt = 0; attempt < maximumPushOutTries; ++attempt, k *= 1.5) {
        const DesktopPoint candidate{target.x + dx * step * k, target.y + dy * step * k};
        if (segmentMissesDisk(launch, candidate, target, radius)) return candidate;
    }
    return first;
}

}  // namespace

DesktopPoint lerp(DesktopPoint a, DesktopPoint b, double t) {
    const double u = clampedT(t);
    // std::lerp lands exactly on b at t = 1, so a clamped end point stays where it was clamped.
    return {std::lerp(a.x, b.x, u), std::lerp(a.y, b.y, u)};
}

double distance(DesktopPoint a, DesktopPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

double pointToSegmentDistance(DesktopPoint point, DesktopPoint a, DesktopPoint b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // A zero-length segment would divide by zero in the projection below.
    if (lengthSquared == 0) return distance(point, a);
    // Projects the point onto the segment's line and clamps the parameter, so the nearest point is
    // an endpoint whenever the projection falls outside the segment.
    const double u = std::clamp(((point.x - a.x) * dx + (point.y - a.y) * dy) / lengthSquared, 0.0, 1.0);
    return distance(point, {a.x + dx * u, a.y + dy * u});
}

DesktopPoint clampPoint(DesktopPoint point, const DesktopRect& into) {
    const DesktopRect r = into.normalized();
    // Written as negations so a NaN width or height also leaves the point unchanged. This also
    // keeps std::clamp from ever receiving a low bound above its high bound.
    if (!(r.width > 0) || !(r.height > 0)) return point;
    return {std::clamp(point.x, r.x, r.x + r.width), std::clamp(point.y, r.y, r.y + r.height)};
}

DesktopRect insetPlayfield(const DesktopRect& rect, double halfExtent) {
    const DesktopRect r = rect.normalized();
    // A NaN half extent also counts as 0, because NaN > 0 is false.
    const double inset = halfExtent > 0 ? halfExtent : 0;
    const DesktopRect inner{r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset};
    // Example: a playfield 100 wide with half extent 60 leaves a width of -20, so the 1 x 1
    // rectangle at the centre is returned.
    if (inner.width < 1 || inner.height < 1) return {r.midX() - 0.5, r.midY() - 0.5, 1, 1};
    return inner;
}

DesktopPoint arcedPoint(DesktopPoint a, DesktopPoint b, double t, double amplitude) {
    const double u = clampedT(t);
    const DesktopPoint straight = lerp(a, b, u);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    // The length test also guards the division by length below.
    if (std::fabs(amplitude) <= negligibleArc || length <= negligibleLeg) return straight;
    // Exactly no bow at the ends: sin(pi) is not quite 0 in floating point.
    const double bow = (u <= 0 || u >= 1) ? 0 : std::sin(std::numbers::pi * u);
    // Dividing by the length turns (-dy, dx) into a unit normal, so the sideways offset is
    // amplitude * bow. Example: leg (0,0) to (100,0), amplitude 10, t 0.5 gives push 0.1 and the
    // point (50, 10).
    const double push = amplitude * bow / length;
    return {straight.x - dy * push, straight.y + dx * push};
}

bool outboundClearsContact(DesktopPoint launch, DesktopPoint nearMiss, DesktopPoint targetCenter,
                           double contactRadius) {
    // A radius of 0 or less, or NaN, means there is no disk, so the leg always clears.
    if (!(contactRadius > 0)) return true;
    return segmentMissesDisk(launch, nearMiss, targetCenter, contactRadius);
}

DesktopPoint resolvedNearMiss(DesktopPoint launch, DesktopPoint nearMiss, DesktopPoint targetCenter,
                              double contactRadius, double margin) {
    if (outboundClearsContact(launch, nearMiss, targetCenter, contactRadius)) return nearMiss;
    return pushOut(launch, nearMiss, targetCenter, contactRadius, margin);
}

bool arcEntersDisk(DesktopPoint from, DesktopPoint to, double amplitude, DesktopPoint center, double radius,
                   int sampleCount) {
    if (!(radius > 0)) return false;
    // n is the number of intervals. A sampleCount below 3 checks only the two ends; otherwise
    // exactly sampleCount points are tested, e.g. 32 gives t = 0, 1/31, and so on up to 1.
    const int n = sampleCount < 3 ? 1 : sampleCount - 1;
    for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        if (distance(arcedPoint(from, to, t, amplitude), center) <= radius) return true;
    }
    return false;
}

bool samplesContained(DesktopPoint launch, DesktopPoint nearMiss, DesktopPoint ownerReturn,
                      const DesktopRect& playfield, double arcAmplitude, int sampleCount) {
    // Both legs are tested at the same t values, and each leg gets n points including its ends.
    const int n = sampleCount < 3 ? 2 : sampleCount;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / (n - 1);
        if (!contains(playfield, arcedPoint(launch, nearMiss, t, arcAmplitude))) return false;
        if (!contains(playfield, arcedPoint(nearMiss, ownerReturn, t, arcAmplitude))) return false;
    }
    return true;
}

GlimmetReturningPropPathConstraintResult constrainPath(const GlimmetReturningPropPath& path,
                                                       const DesktopRect& playfield, double halfExtent,
                                                       double authoredArcAmplitude) {
    // Clamping every point into the inset rectangle keeps a prop of this half extent inside the
    // playfield at the sampled points. The contact radius is kept as given.
    const DesktopRect inner = insetPlayfield(playfield, halfExtent);
    const DesktopPoint launch = clampPoint(path.launch, inner);
    const DesktopPoint target = clampPoint(path.targetCenter, inner);
    const DesktopPoint ownerReturn = clampPoint(path.ownerReturn, inner);
    const double radius = path.contactRadius;
    DesktopPoint nearMiss = clampPoint(path.nearMiss, inner);

    // Captures nearMiss by reference, so each call tests and updates the current turning point.
    const auto clearContact = [&] {
        if (radius > 0 && !segmentMissesDisk(launch, nearMiss, target, radius)) {
            nearMiss = pushOut(launch, nearMiss, target, radius, pathMargin);
        }
    };
    const auto fits = [&](double amplitude) {
        return samplesContained(launch, nearMiss, ownerReturn, inner, amplitude, constraintSampleCount);
    };

    clearContact();
    // Containment takes precedence over clearance: the pushed point is re-clamped even if that
    // moves it back.
    nearMiss = clampPoint(nearMiss, inner);

    const bool hasAuthoredArc = std::fabs(authoredArcAmplitude) > negligibleArc;
    double amplitude = authoredArcAmplitude;
    bool didReduceArc = false;
    if (hasAuthoredArc) {
        int halvings = 0;
        // The loop stops after 24 halvings without testing the last halved value, so the check
        // after the loop tests it and drops the arc to 0 if it still does not fit. Together these
        // make at most 25 tests.
        while (halvings < maximumArcHalvings && !fits(amplitude)) {
            amplitude /= 2;
            didReduceArc = true;
            ++halvings;
        }
        if (halvings == maximumArcHalvings && !fits(amplitude)) amplitude = 0;
    }

    bool shortened = false;
    for (int step = 0; step < maximumShorteningSteps && !fits(amplitude); ++step) {
        // Each step moves the turning point 35% of the way toward a spot 55% along the
        // launch-to-target line. Example: launch (0,0), target (100,0) and turning point (80,40)
        // give aim (55,0) and a new point (71.25, 26).
        const DesktopPoint aim{launch.x + 0.55 * (target.x - launch.x), launch.y + 0.55 * (target.y - launch.y)};
        nearMiss = clampPoint({nearMiss.x + (aim.x - nearMiss.x) * 0.35, nearMiss.y + (aim.y - nearMiss.y) * 0.35},
                              inner);
        clearContact();
        nearMiss = clampPoint(nearMiss, inner);
        shortened = true;
    }

    if (!fits(amplitude)) {
        // Last resort: a straight line through the midpoint of launch and return, with no arc.
        nearMiss = clampPoint(lerp(launch, ownerReturn, 0.5), inner);
        amplitude = 0;
        shortened = true;
        if (hasAuthoredArc) didReduceArc = true;
    }

    GlimmetReturningPropPathConstraintResult result;
    // The stored turning point is the clamped and possibly pushed one. The containment check below
    // uses resolvedNearMiss, which pushes again with margin 1 if the outbound leg still meets the
    // disk.
    result.path = {launch, nearMiss, target, radius, ownerReturn};
    result.arcAmplitude = amplitude;
    result.didReduceArc = didReduceArc;
    result.isFullyContained = samplesContained(launch, result.path.resolvedNearMiss(), ownerReturn, inner, amplitude,
                                               constraintSampleCount);
    // Also set when clamping moved the launch or the return point, or when the turning point ended
    // more than half a point from where it was authored. A clamped target does not count.
    result.didShorten = shortened || launch != path.launch || ownerReturn != path.ownerReturn ||
                        distance(nearMiss, path.nearMiss) > 0.5;
    return result;
}

}  // namespace GlimmetReturningPropGeometry

DesktopPoint GlimmetReturningPropPath::resolvedNearMiss() const {
    // The margin is fixed at 1, the same as pathMargin, so the resolved point matches what
    // constrainPath aims for.
    return GlimmetReturningPropGeometry::resolvedNearMiss(launch, nearMiss, targetCenter, contactRadius, 1);
}

bool GlimmetReturningPropPath::outboundClearsContact() const {
    return GlimmetReturningPropGeometry::outboundClearsContact(launch, resolvedNearMiss(), targetCenter,
                                                               contactRadius);
}

}  // namespace glimmets
