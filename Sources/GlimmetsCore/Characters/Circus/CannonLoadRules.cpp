/*
 * Pure rules for loading a creature into a cannon. Profile helpers turn normalised mouth and
 * muzzle fractions into panel-local points, test the capture radius and mirror the profile for
 * facing. The catch rules decide whether a dropped creature's centre is in a cannon, choose one
 * cannon among candidates, and place the launched creature and set its speed. The adapter answers
 * species questions from GlimmetLaunchCapability.
 */
#include "Characters/Circus/CannonLoadRules.h"

#include "Motion/MotionMath.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace glimmets {

namespace CannonLoadProfile {

namespace {

double squaredDistance(DesktopPoint a, DesktopPoint b) {
    const DesktopPoint d = a - b;
    // The distance is kept squared so callers compare against a squared radius without a square
    // root.
    return d.x * d.x + d.y * d.y;
}

}  // namespace

GlimmetCannonLoadProfile compactDefault() {
    return {.barrelMouthNormalized = {0.78, 0.55},
            .loadCaptureRadius = 40,
            .muzzleNormalized = {0.92, 0.62},
            .launchDirection = {1.0, 0.45}};
}

double squaredDistanceToBarrelMouth(const GlimmetCannonLoadProfile& profile, DesktopPoint point, DesktopSize panelSize) {
    return squaredDistance(point, profile.barrelMouth(panelSize));
}

bool capturesLoadPoint(const GlimmetCannonLoadProfile& profile, DesktopPoint point, DesktopSize panelSize) {
    // The radius check includes its edge. On a 200×100 panel the mouth is at (156, 55); the point
    // (180, 80) is 1201 away squared, within 1600, so it is captured.
    return squaredDistanceToBarrelMouth(profile, point, panelSize) <= profile.loadCaptureRadius * profile.loadCaptureRadius;
}

DesktopPoint normalizedLaunchDirection(const GlimmetCannonLoadProfile& profile) {
    const double length = std::hypot(profile.launchDirection.x, profile.launchDirection.y);
    // A degenerate profile still fires up and forward rather than nowhere.
    if (!(length > 0.001)) return {1.0, 0.45};
    // The default (1, 0.45) is about 1.097 long and becomes about (0.912, 0.410).
    return profile.launchDirection / length;
}

GlimmetCannonLoadProfile facingAdjusted(const GlimmetCannonLoadProfile& profile, double facing) {
    // Zero and NaN facings keep the right-facing profile.
    if (!(facing < 0)) return profile;
    GlimmetCannonLoadProfile mirrored = profile;
    // Only x is mirrored: a mouth at 0.78 moves to 0.22, and heights stay.
    mirrored.barrelMouthNormalized.x = 1 - profile.barrelMouthNormalized.x;
    mirrored.muzzleNormalized.x = 1 - profile.muzzleNormalized.x;
    mirrored.launchDirection.x = -profile.launchDirection.x;
    return mirrored;
}

}  // namespace CannonLoadProfile

namespace CannonLoadCatch {

bool isEligiblePayloadSpecies(std::string_view speciesId) {
    return GlimmetLaunchCapability::isEligibleCannonPayload(speciesId);
}

bool containsPayloadCenter(DesktopPoint centre, const DesktopRect& cannonPanelFrame,
                           const GlimmetCannonLoadProfile& loadProfile) {
    // The mouth test works in panel-local coordinates, while the inner-box test below uses desktop
    // ones.
    const DesktopPoint local = centre - cannonPanelFrame.origin();
    if (CannonLoadProfile::capturesLoadPoint(loadProfile, local, cannonPanelFrame.size())) return true;
    // Negative outsets shrink the frame, so a 100×80 frame becomes 96×76 for the fallback test.
    const DesktopRect inner = motion::outset(cannonPanelFrame, -2, -2);
    return centre.x >= inner.minX() && centre.x <= inner.maxX() && centre.y >= inner.minY() && centre.y <= inner.maxY();
}

std::optional<std::string> pickWinningCannon(const std::vector<CannonCandidate>& candidates) {
    const auto better = [](const CannonCandidate& a, const CannonCandidate& b) {
        // False sorts before true, so a claimed cannon beats any unclaimed one. A claimed cannon
        // at 900 beats an unclaimed one at 100; then distance decides, then the id in byte order.
        return std::make_tuple(!a.hasExistingClaim, a.distanceSquared, std::string_view(a.id)) <
               std::make_tuple(!b.hasExistingClaim, b.distanceSquared, std::string_view(b.id));
    };
    // If candidates tie on all three keys, the earlier one wins.
    const auto winner = std::min_element(candidates.begin(), candidates.end(), better);
    if (winner == candidates.end()) return std::nullopt;
    return winner->id;
}

DesktopPoint launchVelocity(const GlimmetCannonLoadProfile& profile, double speed) {
    // At the default speed of 820, the default profile fires at about (748, 337).
    return CannonLoadProfile::normalizedLaunchDirection(profile) * speed;
}

DesktopPoint muzzleWorldPoint(const DesktopRect& cannonPanelFrame, const GlimmetCannonLoadProfile& loadProfile) {
    // The muzzle is panel-local, so the frame origin shifts it into desktop space.
    return cannonPanelFrame.origin() + loadProfile.muzzle(cannonPanelFrame.size());
}

DesktopPoint payloadPanelOrigin(DesktopPoint muzzle, DesktopSize payloadPanelSize) {
    // A 60×80 creature at a muzzle of (500, 300) gets its origin at (470, 288).
    return {muzzle.x - 0.5 * payloadPanelSize.width, muzzle.y - 0.15 * payloadPanelSize.height};
}

}  // namespace CannonLoadCatch

namespace GlimmetCannonPayloadAdapter {

bool canLoadNow(std::string_view speciesId) {
    // The test is membership in the coordinator-controlled set of the catalog.
    return GlimmetLaunchCapability::interactionControlledSpeciesIds().contains(speciesId);
}

bool isCatalogEligible(std::string_view speciesId) { return CannonLoadCatch::isEligiblePayloadSpecies(speciesId); }

bool isDeferredAdapterSpecies(std::string_view speciesId) {
    // The species must be in the adaptable set and absent from the launchable-now set.
    return GlimmetLaunchCapability::adaptableSpeciesIds().contains(speciesId) &&
           !GlimmetLaunchCapability::launchableNowSpeciesIds().contains(speciesId);
}

}  // namespace GlimmetCannonPayloadAdapter

}  // namespace glimmets
