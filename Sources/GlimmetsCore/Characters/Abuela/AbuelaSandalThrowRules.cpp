/*
 * Implements the sandal gag's stateless rules: which reactor responds, the sandal's out-and-back
 * path, how a presentation profile turns into session timings and a path, and when a flight is
 * cancelled or the hug ends. Profiles pass their own miss lengths and throw distance into the
 * geometry functions, while the contact radius stays at the geometry default.
 */
#include "Characters/Abuela/AbuelaSandalThrowRules.h"

#include <cmath>

namespace glimmets {

std::optional<std::string> AbuelaSandalReactionSelection::pickReactor(std::span<const Reactor> among,
                                                                      DesktopPoint actorCenter,
                                                                      double maximumDistance) {
    const Reactor* best = nullptr;
    double bestDistance = 0;
    for (const Reactor& reactor : among) {
        const double distance = std::hypot(reactor.center.x - actorCenter.x, reactor.center.y - actorCenter.y);
        // Written as a negated <= so that a NaN distance is skipped as well. A reactor exactly at
        // maximumDistance still counts.
        if (!(distance <= maximumDistance)) continue;
        // The id tie-break makes the pick independent of list order. For example, two reactors
        // both 300 points away with ids "b" then "a" yield "a".
        if (!best || distance < bestDistance || (distance == bestDistance && reactor.id < best->id)) {
            best = &reactor;
            bestDistance = distance;
        }
    }
    if (!best) return std::nullopt;
    return best->id;
}

std::optional<std::string> AbuelaSandalReactionSelection::pickPreferredOrNearest(
    std::span<const Reactor> among, DesktopPoint referenceCenter, const std::optional<std::string>& preferredId,
    double maximumDistance) {
    // The preferred reactor is returned even when it is beyond maximumDistance. With duplicate
    // ids, the first one is used, and a preferred id missing from the list falls back to the
    // nearest reactor.
    if (preferredId) {
        for (const Reactor& reactor : among) {
            if (reactor.id == *preferredId) return reactor.id;
        }
    }
    return pickReactor(among, referenceCenter, maximumDistance);
}

DesktopPoint AbuelaSandalThrowGeometry::phantomTargetCenter(DesktopPoint launch, double facing, double distance) {
    // A NaN facing fails the >= test, so the sandal is thrown to the left.
    return {facing >= 0 ? launch.x + distance : launch.x - distance, launch.y + 36};
}

GlimmetReturningPropPath AbuelaSandalThrowGeometry::makePath(DesktopPoint launch, DesktopPoint targetCenter,
                                                             double contactRadius, double lateralMiss,
                                                             double alongMiss) {
    const DesktopPoint d = targetCenter - launch;
    const double length = std::hypot(d.x, d.y);
    // Below 1 point the direction is unreliable, or undefined at zero length, so it is fixed at
    // +x.
    const DesktopPoint u = length < 1 ? DesktopPoint{1, 0} : d / length;
    // {-u.y, u.x} is u turned a quarter turn counter-clockwise, which in y-up coordinates lies
    // left of the flight. With the full profile, launch (0,0) and target (100,0) give u = (1,0)
    // and a near miss at (100 + 56, 52) = (156, 52).
    const DesktopPoint nearMiss = targetCenter + DesktopPoint{-u.y, u.x} * lateralMiss + u * alongMiss;
    return {.launch = launch,
            .nearMiss = nearMiss,
            .targetCenter = targetCenter,
            .contactRadius = contactRadius,
            .ownerReturn = launch};
}

const AbuelaSandalThrowPresentationProfile& AbuelaSandalThrowPresentationProfile::profile(bool reduced) {
    return reduced ? reducedMotion : full;
}

GlimmetReturningPropSessionTuning AbuelaSandalThrowPresentationProfile::sessionTuning(bool hasLiveTarget) const {
    // Only the near-miss beat depends on the target; every other duration is copied straight from
    // the profile.
    return {.outboundDuration = outboundDuration,
            .nearMissDuration = hasLiveTarget ? pairNearMissDuration : soloNearMissDuration,
            .returningDuration = returningDuration,
            .optionalContactDuration = optionalContactDuration,
            .ownerReturnDuration = ownerReturnDuration};
}

GlimmetReturningPropPath AbuelaSandalThrowPresentationProfile::makePath(DesktopPoint launch,
                                                                        DesktopPoint targetCenter) const {
    return AbuelaSandalThrowGeometry::makePath(launch, targetCenter, AbuelaSandalThrowGeometry::defaultContactRadius,
                                               lateralMiss, alongMiss);
}

DesktopPoint AbuelaSandalThrowPresentationProfile::phantomTargetCenter(DesktopPoint launch, double facing) const {
    return AbuelaSandalThrowGeometry::phantomTargetCenter(launch, facing, phantomThrowDistance);
}

bool AbuelaSandalPlayfieldInterrupt::shouldCancelSession(const std::optional<GlimmetReturningPropFrozenPlayfield>& frozen,
                                                         const std::optional<DesktopRect>& liveVisibleFrame,
                                                         const std::optional<DesktopPoint>& ownerCenter,
                                                         bool ownerDisplayStillPresent) {
    // With no playfield captured there is nothing to compare against, so the flight is never
    // cancelled. Once a playfield is captured, a missing owner centre always cancels.
    if (!frozen) return false;
    if (!ownerCenter) return true;
    const DesktopRect& rect = frozen->rect;
    // The bounds are half-open, so a centre lying exactly on the maxX or maxY edge counts as
    // outside.
    const bool ownerInside = ownerCenter->x >= rect.minX() && ownerCenter->x < rect.maxX() &&
                             ownerCenter->y >= rect.minY() && ownerCenter->y < rect.maxY();
    if (!ownerDisplayStillPresent || !liveVisibleFrame || !ownerInside) return true;
    const DesktopRect& live = *liveVisibleFrame;
    // Each of x, y, width and height has a one-point tolerance. A width off by 1.0 keeps the
    // flight going, while a width off by 1.5 cancels it.
    return std::fabs(live.x - rect.x) > 1 || std::fabs(live.y - rect.y) > 1 || std::fabs(live.width - rect.width) > 1 ||
           std::fabs(live.height - rect.height) > 1;
}

bool AbuelaSandalDirectManipulationInterrupt::shouldEndReconcile(bool ownerPresent, bool ownerDragging,
                                                                 bool ownerGrabbed, bool ownerHeldByMagnet,
                                                                 bool hasTarget, bool targetPresent,
                                                                 bool targetDragging, bool targetGrabbed,
                                                                 bool targetHeldByMagnet) {
    if (!ownerPresent || ownerDragging || ownerGrabbed || ownerHeldByMagnet) return true;
    // Without a target only the owner's flags matter, and the target arguments are ignored.
    if (!hasTarget) return false;
    if (!targetPresent || targetDragging || targetGrabbed) return true;
    return targetHeldByMagnet;
}

}  // namespace glimmets
