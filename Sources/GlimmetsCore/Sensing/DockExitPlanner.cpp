/*
 * Decides, for a creature near a bottom Dock, which surface carries it, what floor height applies,
 * when it must drop to the glass, and when a drop from a drag puts it on the island; it also
 * filters which species take part. Every Dock rule first requires a usable island (present, with
 * positive standardised width and height). Without one, plan stays, resolvedFloorY returns the
 * fail-soft floor and mounting is refused. The horizontal tests share one inclusive span widened
 * by a hysteresis clamped at zero. The live policy reuses the planner with its own tolerance.
 */
#include "Sensing/DockExitPlanner.h"

#include <cmath>

namespace glimmets {

namespace {

// Negative and NaN values both fail >= 0 and become 0, e.g. -3 → 0 and 4 → 4.
double clampedHysteresis(double hysteresis) { return hysteresis >= 0 ? hysteresis : 0; }

bool withinIslandSpan(double feetX, const DesktopRect& island, double hysteresis) {
    const double h = clampedHysteresis(hysteresis);
    // Inclusive on both ends: an island from 100 to 300 with h 4 accepts feet from 96 through 304.
    // A NaN feetX fails both comparisons and counts as off the island.
    return island.minX() - h <= feetX && feetX <= island.maxX() + h;
}

}  // namespace

bool DockExitPlanner::isUsableIsland(const std::optional<DesktopRect>& island) {
    if (!island) return false;
    // Judged on the normalized rectangle; a zero-width or zero-height island is unusable.
    const DesktopRect standardised = island->normalized();
    return standardised.width > 0 && standardised.height > 0;
}

// Ignores feetX and hysteresis: the surface depends only on the on-Dock flag and on whether the
// island is usable.
DockExitSurface DockExitPlanner::supportingSurface(double /*feetX*/, bool onDock,
                                                   const std::optional<DesktopRect>& island, double /*hysteresis*/) {
    return onDock && isUsableIsland(island) ? DockExitSurface::dock : DockExitSurface::glass;
}

double DockExitPlanner::floorY(DockExitSurface surface, double glassY, double dockTopY) {
    return surface == DockExitSurface::dock ? dockTopY : glassY;
}

bool DockExitPlanner::isFeetOnDockIsland(double feetX, const DesktopRect& island, double hysteresis) {
    return withinIslandSpan(feetX, island, hysteresis);
}

DockExitCommand DockExitPlanner::plan(double feetX, bool onDock, const std::optional<DesktopRect>& island,
                                      double glassY, double /*dockTopY*/, double hysteresis) {
    if (!onDock || !isUsableIsland(island)) return DockExitCommand::stay();
    if (withinIslandSpan(feetX, *island, hysteresis)) return DockExitCommand::stay();
    // Example: island 100–300, hysteresis 4, feetX 305 → fallToGlass(glassY). dockTopY never
    // affects the command.
    return DockExitCommand::fallToGlass(glassY);
}

double DockExitPlanner::resolvedFloorY(bool participates, bool orientationIsBottom, double feetX, bool onDock,
                                       const std::optional<DesktopRect>& island, double glassY, double dockTopY,
                                       double failSoftFloorY, double hysteresis) {
    // A non-participant, a Dock not at the bottom, or an unusable island all get failSoftFloorY,
    // whatever onDock says.
    if (!participates || !orientationIsBottom || !isUsableIsland(island)) return failSoftFloorY;
    return floorY(supportingSurface(feetX, onDock, island, hysteresis), glassY, dockTopY);
}

bool DockExitPlanner::shouldMountFromDragPlacement(double feetX, double feetY,
                                                   const std::optional<DesktopRect>& island, double dockTopY,
                                                   double ySlop, double hysteresis) {
    if (!isUsableIsland(island)) return false;
    // Written as a negated <= so that a NaN feetY or dockTopY refuses the mount. Example: dockTopY
    // 50 with ySlop 6 accepts feetY from 44 to 56.
    if (!(std::fabs(feetY - dockTopY) <= ySlop)) return false;
    return withinIslandSpan(feetX, *island, hysteresis);
}

bool DockExitLivePolicy::isNearDockBand(double feetY, double dockTopY, bool onDock, double pad) {
    // An on-Dock creature is always near. Otherwise any feetY up to dockTopY + pad counts; e.g.
    // top 80 with pad 120 accepts 200 but not 201. A negative or NaN pad counts as 0.
    if (onDock) return true;
    return feetY <= dockTopY + (pad >= 0 ? pad : 0);
}

bool DockExitLivePolicy::shouldClearStickyOnDock(bool orientationIsBottom, double stripInset, double minimumStrip) {
    return !orientationIsBottom || stripInset < minimumStrip;
}

DockExitCommand DockExitLivePolicy::planLive(double feetX, bool onDock, const std::optional<DesktopRect>& island,
                                             double glassY, double dockTopY, double hysteresis) {
    return DockExitPlanner::plan(feetX, onDock, island, glassY, dockTopY, hysteresis);
}

// Passes participates as true, so only the orientation and island usability can select the
// fail-soft floor.
double DockExitLivePolicy::rideFloorY(bool onDock, const std::optional<DesktopRect>& island, double glassY,
                                      double dockTopY, double failSoftFloorY, bool orientationIsBottom) {
    // The feet position and tolerance do not enter the floor choice.
    return DockExitPlanner::resolvedFloorY(true, orientationIsBottom, 0, onDock, island, glassY, dockTopY,
                                           failSoftFloorY, liveHysteresis);
}

const std::unordered_set<std::string>& DockExitParticipantPolicy::excludedSpeciesIds() {
    // Built once; function-local statics are initialised thread-safely.
    static const std::unordered_set<std::string> ids{
        "c130", "balloon", "magnet", "washer", "screenwalker", "climber", "circus-cannon",
        "rex-tape", "sir-ludwig", "princess-dazovov", "captain-crayon", "professor-scribbles", "ghostie",
    };
    return ids;
}

bool DockExitParticipantPolicy::participates(std::string_view speciesId, bool isMechaRooster) {
    // The rooster is excluded only in its mecha form. A plain rooster, or the mecha flag paired
    // with another id, falls through to the set lookup.
    if (isMechaRooster && speciesId == "rooster") return false;
    // Copies the view into a std::string for the set's lookup; the match is exact, including case.
    return !excludedSpeciesIds().contains(std::string(speciesId));
}

}  // namespace glimmets
