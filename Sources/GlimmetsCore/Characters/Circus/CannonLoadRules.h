#pragma once

#include "Catalog/GlimmetLaunchCapability.h"
#include "Foundation/DesktopGeometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The cannon's operations on its load profile. Points are panel-local (origin bottom-left); normalised
// points are fractions of the panel's width and height for a cannon facing right.
namespace CannonLoadProfile {

// Mouth (0.78, 0.55), capture radius 40, muzzle (0.92, 0.62), launch direction (1, 0.45).
GlimmetCannonLoadProfile compactDefault();
bool capturesLoadPoint(const GlimmetCannonLoadProfile& profile, DesktopPoint point, DesktopSize panelSize);
double squaredDistanceToBarrelMouth(const GlimmetCannonLoadProfile& profile, DesktopPoint point, DesktopSize panelSize);
// Of unit length; a direction 0.001 long or shorter gives (1, 0.45) as it is.
DesktopPoint normalizedLaunchDirection(const GlimmetCannonLoadProfile& profile);
// Facing left mirrors the mouth, the muzzle and the launch direction; any other facing keeps the profile.
GlimmetCannonLoadProfile facingAdjusted(const GlimmetCannonLoadProfile& profile, double facing);

}  // namespace CannonLoadProfile

// The pure rules used when a creature is dropped near cannons. Frames are in desktop space.
namespace CannonLoadCatch {

inline constexpr double defaultLaunchSpeed = 820;

// One cannon a dropped creature could go into.
struct CannonCandidate {
    std::string id;
    double distanceSquared = 0;     // from the creature's centre to the barrel mouth, points²
    bool hasExistingClaim = false;  // the cannon already claims this very creature

    bool operator==(const CannonCandidate&) const = default;
};

// Launchable now or adaptable; every other id is not.
bool isEligiblePayloadSpecies(std::string_view speciesId);
// Within the capture radius of the mouth, or inside the frame shrunk by 2 points on every side.
bool containsPayloadCenter(DesktopPoint centre, const DesktopRect& cannonPanelFrame,
                           const GlimmetCannonLoadProfile& loadProfile);
// A claim first, then the nearer, then the smaller id; none for no candidates.
std::optional<std::string> pickWinningCannon(const std::vector<CannonCandidate>& candidates);
DesktopPoint launchVelocity(const GlimmetCannonLoadProfile& profile, double speed = defaultLaunchSpeed);
DesktopPoint muzzleWorldPoint(const DesktopRect& cannonPanelFrame, const GlimmetCannonLoadProfile& loadProfile);
// The launched creature's panel: centred on the muzzle, its lowest 15 % below it.
DesktopPoint payloadPanelOrigin(DesktopPoint muzzle, DesktopSize payloadPanelSize);

}  // namespace CannonLoadCatch

// Which species the cannon can load.
namespace GlimmetCannonPayloadAdapter {

// The species a coordinator can take over today.
bool canLoadNow(std::string_view speciesId);
bool isCatalogEligible(std::string_view speciesId);
// Adaptable but not launchable yet.
bool isDeferredAdapterSpecies(std::string_view speciesId);

}  // namespace GlimmetCannonPayloadAdapter

}  // namespace glimmets
