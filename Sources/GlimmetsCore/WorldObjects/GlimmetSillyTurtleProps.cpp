/*
 * Builds the Silly Turtles' tuning records, clamping their inputs in the initialisers, and works
 * out where Didida stands to dig and where a dig site without a prop would lie. The catalogue
 * tuning template is defined here and instantiated once for each of the three catalogue prop
 * types, matching the extern declarations in the header.
 */
#include "WorldObjects/GlimmetSillyTurtleProps.h"

#include "Motion/MotionMath.h"
#include "WorldObjects/GlimmetWorldObjectEncounter.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

constexpr double smallestSide = 8;

using motion::atLeast;

// At least 1 when finite, the fallback otherwise.
double lifetimeOr(double value, double fallback) { return std::isfinite(value) ? std::max(value, 1.0) : fallback; }

// Each side is clamped on its own, so a small width does not change the height.
DesktopSize clampedSize(DesktopSize size) {
    return {atLeast(size.width, smallestSide), atLeast(size.height, smallestSide)};
}

}  // namespace

// Through lifetimeOr, a lifetime of 0.3 becomes 1, and an infinite or NaN one becomes 90.
DuvivedClueNoteWorldTuning::DuvivedClueNoteWorldTuning(double clueLifetime, DesktopSize clueSize,
                                                       double spawnAheadDistance)
    : clueLifetime(lifetimeOr(clueLifetime, 90)),
      clueSize(clampedSize(clueSize)),
      spawnAheadDistance(atLeast(spawnAheadDistance, smallestSide)) {}

DididaDigSiteWorldTuning::DididaDigSiteWorldTuning(double digSiteLifetime, DesktopSize digSiteSize,
                                                   double spawnAheadDistance)
    : digSiteLifetime(lifetimeOr(digSiteLifetime, 90)),
      digSiteSize(clampedSize(digSiteSize)),
      spawnAheadDistance(atLeast(spawnAheadDistance, smallestSide)) {}

DesktopRect DididaDigSiteInteractionPolicy::dididaStandOffFrame(DesktopSize dididaSize, const DesktopRect& digSiteFrame,
                                                                double facing, double floorY) const {
    const double w = atLeast(dididaSize.width, 1);
    const double h = atLeast(dididaSize.height, 1);
    // Facing 0 or more, he stands to the left: a site at minX 300 and a 40-wide Didida give x =
    // 300 − reach − 40, so his right edge sits the reach short of the site. Facing negative, he
    // stands the reach past the site's right edge.
    const double x = facing >= 0 ? digSiteFrame.minX() - horizontalReach - w : digSiteFrame.maxX() + horizontalReach;
    return {x, floorY, w, h};
}

DesktopRect DididaDigSiteInteractionPolicy::virtualDigSiteFrame(const DesktopRect& dididaFrame, double facing,
                                                                DesktopSize digSiteSize) const {
    const double w = atLeast(digSiteSize.width, smallestSide);
    const double h = atLeast(digSiteSize.height, smallestSide);
    // The mirror of the stand-off: facing 0 or more, the site starts the reach past his right
    // edge. It shares his minY.
    const double x = facing >= 0 ? dididaFrame.maxX() + horizontalReach : dididaFrame.minX() - horizontalReach - w;
    return {x, dididaFrame.minY(), w, h};
}

// The maximum reads this->minimumAmbientSpawnInterval, which is already clamped because that
// member is declared first. So (240, 100) gives a maximum of 240, and a NaN minimum with an
// infinite maximum gives 240 and 480.
template <class Prop>
GlimmetPropCatalogWorldTuning<Prop>::GlimmetPropCatalogWorldTuning(double propLifetime, double spawnAheadDistance,
                                                                   double minimumAmbientSpawnInterval,
                                                                   double maximumAmbientSpawnInterval)
    : propLifetime(lifetimeOr(propLifetime, 120)),
      spawnAheadDistance(atLeast(spawnAheadDistance, smallestSide)),
      minimumAmbientSpawnInterval(lifetimeOr(minimumAmbientSpawnInterval, 240)),
      maximumAmbientSpawnInterval(std::isfinite(maximumAmbientSpawnInterval)
                                      ? std::max(maximumAmbientSpawnInterval, this->minimumAmbientSpawnInterval)
                                      : std::max(this->minimumAmbientSpawnInterval, 480.0)) {}

template <class Prop>
bool GlimmetPropCatalogWorldTuning<Prop>::admitsAutonomousOpportunity(bool hasLiveProp, bool canInteract,
                                                                      bool isWalking, double elapsed,
                                                                      double interval) {
    // No live prop, free to act and walking, with 300 s elapsed against a 240 s interval, gives
    // true. A NaN or infinite elapsed time or interval always gives false.
    return !hasLiveProp && canInteract && isWalking && std::isfinite(elapsed) && std::isfinite(interval) &&
           elapsed >= interval;
}

// Only these three prop types have definitions; another Prop would find no instantiation of these
// members here.
template struct GlimmetPropCatalogWorldTuning<DovevaLibraryProp>;
template struct GlimmetPropCatalogWorldTuning<DoreduMailProp>;
template struct GlimmetPropCatalogWorldTuning<VidazMechanicProp>;

}  // namespace glimmets
