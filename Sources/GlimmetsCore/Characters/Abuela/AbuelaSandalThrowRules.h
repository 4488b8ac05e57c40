#pragma once

#include "Foundation/DesktopGeometry.h"
#include "WorldObjects/GlimmetReturningPropPath.h"
#include "WorldObjects/GlimmetReturningPropSession.h"

#include <optional>
#include <span>
#include <string>

namespace glimmets {

// The pure rules Abuela's sandal gag is built from: who reacts, where the sandal flies, how a throw is
// timed, and when a flight or the hug afterwards must stop. No state; any thread.

namespace AbuelaSandalReactionSelection {

inline constexpr double defaultMaximumDistance = 920;

// A creature that may react: its host's position-store id and its panel's centre in desktop points.
struct Reactor {
    std::string id;
    DesktopPoint center;

    bool operator==(const Reactor&) const = default;
};

// The nearest reactor within the distance (inclusive); equal distances go to the smaller id.
std::optional<std::string> pickReactor(std::span<const Reactor> among, DesktopPoint actorCenter,
                                       double maximumDistance = defaultMaximumDistance);
// The preferred id wherever it is, when it is in the list; otherwise the nearest rule.
std::optional<std::string> pickPreferredOrNearest(std::span<const Reactor> among, DesktopPoint referenceCenter,
                                                  const std::optional<std::string>& preferredId,
                                                  double maximumDistance = defaultMaximumDistance);

}  // namespace AbuelaSandalReactionSelection

namespace AbuelaSandalThrowGeometry {

inline constexpr double defaultContactRadius = 40;
inline constexpr double defaultLateralMiss = 52;
inline constexpr double defaultAlongMiss = 56;
inline constexpr double defaultPhantomThrowDistance = 220;

inline bool contactEnabled(bool hasLiveTarget) { return hasLiveTarget; }
// Where a throw at nobody goes: the distance ahead (right for a facing of 0 or more), 36 points up.
DesktopPoint phantomTargetCenter(DesktopPoint launch, double facing, double distance);
// Out to a turning point left of the line of flight (seen from Abuela) and past the target, back to
// the launch point. A target closer than 1 point counts as straight to the right.
GlimmetReturningPropPath makePath(DesktopPoint launch, DesktopPoint targetCenter, double contactRadius,
                                  double lateralMiss, double alongMiss);

}  // namespace AbuelaSandalThrowGeometry

// How a throw looks and is timed; lengths in points, durations in seconds.
struct AbuelaSandalThrowPresentationProfile {
    double lateralMiss = 0;
    double alongMiss = 0;
    double phantomThrowDistance = 0;
    double authoredArcAmplitude = 0;
    double spinRadiansPerSecond = 0;
    double pairWindUpDuration = 0;
    double soloWindUpDuration = 0;
    double outboundDuration = 0;
    double pairNearMissDuration = 0;
    double soloNearMissDuration = 0;
    double returningDuration = 0;
    double optionalContactDuration = 0;
    double ownerReturnDuration = 0;
    double reconcileDuration = 0;
    double knockImpulseScale = 0;  // carried along; the throw knocks with a zero impulse

    static const AbuelaSandalThrowPresentationProfile full;
    static const AbuelaSandalThrowPresentationProfile reducedMotion;

    static const AbuelaSandalThrowPresentationProfile& profile(bool reducedMotion);
    GlimmetReturningPropSessionTuning sessionTuning(bool hasLiveTarget) const;
    GlimmetReturningPropPath makePath(DesktopPoint launch, DesktopPoint targetCenter) const;
    DesktopPoint phantomTargetCenter(DesktopPoint launch, double facing) const;

    bool operator==(const AbuelaSandalThrowPresentationProfile&) const = default;
};

inline const AbuelaSandalThrowPresentationProfile AbuelaSandalThrowPresentationProfile::full{
    .lateralMiss = 52,
    .alongMiss = 56,
    .phantomThrowDistance = 220,
    .authoredArcAmplitude = 20,
    .spinRadiansPerSecond = 4.5,
    .pairWindUpDuration = 0.62,
    .soloWindUpDuration = 0.24,
    .outboundDuration = 0.28,
    .pairNearMissDuration = 0,
    .soloNearMissDuration = 0.06,
    .returningDuration = 0.36,
    .optionalContactDuration = 0,
    .ownerReturnDuration = 0.16,
    .reconcileDuration = 0.6,
    .knockImpulseScale = 1.0,
};

inline const AbuelaSandalThrowPresentationProfile AbuelaSandalThrowPresentationProfile::reducedMotion{
    .lateralMiss = 26,
    .alongMiss = 14,
    .phantomThrowDistance = 110,
    .authoredArcAmplitude = 0,
    .spinRadiansPerSecond = 0,
    .pairWindUpDuration = 0.34,
    .soloWindUpDuration = 0.15,
    .outboundDuration = 0.24,
    .pairNearMissDuration = 0,
    .soloNearMissDuration = 0.06,
    .returningDuration = 0.28,
    .optionalContactDuration = 0,
    .ownerReturnDuration = 0.12,
    .reconcileDuration = 0.42,
    .knockImpulseScale = 0.35,
};

namespace AbuelaSandalMischiefArbitration {
// At most one throw comes from one drained batch of mischief.
inline constexpr int maxAcquisitionsPerDrainedBatch = 1;
inline bool shouldProcessDrainedMischief(bool throwBusy, double cooldownRemaining) {
    return !throwBusy && cooldownRemaining <= 0;
}
}  // namespace AbuelaSandalMischiefArbitration

namespace AbuelaSandalPlayfieldInterrupt {
// A flight stops when Abuela's screen went, she left the area captured at the throw, or that area moved
// or changed size by more than a point.
bool shouldCancelSession(const std::optional<GlimmetReturningPropFrozenPlayfield>& frozen,
                         const std::optional<DesktopRect>& liveVisibleFrame,
                         const std::optional<DesktopPoint>& ownerCenter, bool ownerDisplayStillPresent);
}  // namespace AbuelaSandalPlayfieldInterrupt

// Present: the creature still exists and its panel is visible.
namespace AbuelaSandalDirectManipulationInterrupt {
inline bool canAcquireParticipant(bool present, bool dragging, bool heldByMagnet) {
    return present && !dragging && !heldByMagnet;
}
// The hug ends once the user takes hold of either of the two, or one of them is gone.
bool shouldEndReconcile(bool ownerPresent, bool ownerDragging, bool ownerGrabbed, bool ownerHeldByMagnet,
                        bool hasTarget, bool targetPresent, bool targetDragging, bool targetGrabbed,
                        bool targetHeldByMagnet);
}  // namespace AbuelaSandalDirectManipulationInterrupt

}  // namespace glimmets
