#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace glimmets {

// What carries a creature at a bottom Dock: the screen's bottom edge beside it, or the island's top.
enum class DockExitSurface { glass, dock };

// What a creature on the Dock must do.
struct DockExitCommand {
    enum class Kind { fallToGlass, stay };

    Kind kind = Kind::stay;
    double landingY = 0;  // meaningful for fallToGlass only

    static DockExitCommand fallToGlass(double landingY) { return {Kind::fallToGlass, landingY}; }
    static DockExitCommand stay() { return {Kind::stay, 0}; }

    // Landing heights compare as numbers, so a not-a-number landing equals nothing.
    friend bool operator==(const DockExitCommand& a, const DockExitCommand& b) {
        if (a.kind != b.kind) return false;
        return a.kind == Kind::stay || a.landingY == b.landingY;
    }
};

// Which surface carries a creature, its floor, and when it falls off or mounts the Dock's island.
// A negative or not-a-number hysteresis counts as 0.
namespace DockExitPlanner {

inline constexpr double defaultHysteresis = 4;

// Present with a width and height greater than 0.
bool isUsableIsland(const std::optional<DesktopRect>& island);
// The Dock while the host's flag stands and the island is usable; leaving the ends is the plan's business.
DockExitSurface supportingSurface(double feetX, bool onDock, const std::optional<DesktopRect>& island,
                                  double hysteresis);
double floorY(DockExitSurface surface, double glassY, double dockTopY);
// Inclusive of both ends widened by the hysteresis.
bool isFeetOnDockIsland(double feetX, const DesktopRect& island, double hysteresis);
// A creature on a usable island falls to the glass once its feet are beyond an end by more than the hysteresis.
DockExitCommand plan(double feetX, bool onDock, const std::optional<DesktopRect>& island, double glassY,
                     double dockTopY, double hysteresis);
double resolvedFloorY(bool participates, bool orientationIsBottom, double feetX, bool onDock,
                      const std::optional<DesktopRect>& island, double glassY, double dockTopY,
                      double failSoftFloorY, double hysteresis);
// A creature dropped within `ySlop` of the Dock's top (above or below) over the island mounts it.
bool shouldMountFromDragPlacement(double feetX, double feetY, const std::optional<DesktopRect>& island,
                                  double dockTopY, double ySlop, double hysteresis);

}  // namespace DockExitPlanner

// The same rules for the host's per-frame evaluation, with its own tolerance and sampling rate.
namespace DockExitLivePolicy {

inline constexpr double liveHysteresis = 8;
inline constexpr double nearDockYPad = 120;  // band above the Dock's top that counts as near it
inline constexpr int maxSampleHz = 4;
inline constexpr double minSampleInterval = 1.0 / maxSampleHz;  // seconds

bool isNearDockBand(double feetY, double dockTopY, bool onDock, double pad);
// The on-Dock flag goes once the Dock leaves the bottom or its strip is thinner than the minimum.
bool shouldClearStickyOnDock(bool orientationIsBottom, double stripInset, double minimumStrip);
DockExitCommand planLive(double feetX, bool onDock, const std::optional<DesktopRect>& island, double glassY,
                         double dockTopY, double hysteresis);
double rideFloorY(bool onDock, const std::optional<DesktopRect>& island, double glassY, double dockTopY,
                  double failSoftFloorY, bool orientationIsBottom);

}  // namespace DockExitLivePolicy

// Which species take part in Dock exit.
namespace DockExitParticipantPolicy {

const std::unordered_set<std::string>& excludedSpeciesIds();
// Any id outside the excluded set takes part, even one not in the catalogue; the rooster's mecha form does not.
bool participates(std::string_view speciesId, bool isMechaRooster);

}  // namespace DockExitParticipantPolicy

}  // namespace glimmets
