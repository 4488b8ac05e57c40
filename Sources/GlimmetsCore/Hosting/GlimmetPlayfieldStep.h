#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>

namespace glimmets {

class GlimmetBehavior;

// The lowest and highest panel origins a creature may take on its screen.
struct GlimmetPlayfieldLimits {
    double minX = 0;
    double maxX = 0;
    double minY = 0;
    double maxY = 0;

    bool operator==(const GlimmetPlayfieldLimits&) const = default;
};

// A creature that lives half hidden at the screen's bottom edge, as the playfield sees it.
struct GlimmetBottomEdgeDock {
    bool isPuppet = false;
    bool isHomed = false;
    bool isReturning = false;
    double depth = 0;  // how far the panel hangs below the visible frame
    double bobAmplitude = 0;

    // From the model's bottom-edge capability, for a panel of this height; none when it has none.
    static GlimmetBottomEdgeDock of(const GlimmetBehavior& behavior, double panelHeight);
};

// Everything of a creature's screen that limits where its panel may go.
struct GlimmetPlayfield {
    DesktopRect visible;
    // The floor: the visible frame's bottom, or the Dock's top while the creature stands on the Dock.
    double floorY = 0;
    // Limits of the creature's own instead of the visible frame (spring-loaded placement).
    std::optional<GlimmetPlayfieldLimits> ownLimits;
    // Side limits do not apply (joyrides, fleeing, a rocket allowed off screen).
    bool allowsOffscreenHorizontal = false;
    // Only the floor limits a clamped panel.
    bool isLimitedOnlyByFloor = false;
    GlimmetBottomEdgeDock bottomEdge;
};

// What a collision ran into, in the order the host tells the model.
struct GlimmetPlayfieldHits {
    bool leftSide = false;   // moving outward past the left limit
    bool rightSide = false;  // moving outward past the right limit
    bool ceiling = false;
    bool floor = false;              // the host lands the model if it was arriving
    bool bottomEdgeArrival = false;  // a returning bottom-edge creature reached its edge

    bool operator==(const GlimmetPlayfieldHits&) const = default;
};

struct GlimmetPlayfieldCollision {
    DesktopPoint origin;
    GlimmetPlayfieldHits hits;
};

// Whether the floor pin holds a creature this frame.
struct GlimmetFloorPinState {
    bool freePlaceEnabled = false;
    bool groundGravityEnabled = false;
    bool isHeldByAnotherCreature = false;
    bool isAirborne = false;
    bool isHeld = false;
    bool isUserDragging = false;
    bool isBottomEdgeHomed = false;
    bool isFloorPinned = false;  // the model stands on the floor whatever it does
    bool wantsGroundMotion = false;
};

// Where a creature's panel may go on its screen: pure rules over values. The host finds the screen,
// the floor and the capabilities, applies the origin and tells the model of the hits.
namespace GlimmetPlayfieldStep {

// The limits a collision clamps to: the creature's own, else the visible frame above the floor.
GlimmetPlayfieldLimits limits(const GlimmetPlayfield& field, DesktopSize size);

// The panel moved by `movement` to `origin`: clamped to the limits, with the edges it ran into.
GlimmetPlayfieldCollision collide(DesktopPoint origin, DesktopSize size, DesktopPoint movement,
                                  const GlimmetPlayfield& field);

// The panel kept inside its screen without reporting anything: the top limit wins over the floor,
// the right limit over the left.
DesktopPoint constrain(DesktopPoint origin, DesktopSize size, const GlimmetPlayfield& field);

// A dragged panel: a strip of `reachableWidth` and a band of `reachableBand` of its height always stay
// on screen (the floor wins over the top).
DesktopPoint constrainUserDrag(DesktopPoint origin, DesktopSize size, const GlimmetPlayfield& field,
                               double reachableWidth, double reachableBand);

bool shouldPinToFloor(const GlimmetFloorPinState& state);
// The origin on the floor (a homed bottom-edge creature hangs below it).
DesktopPoint groundGravityPin(DesktopPoint origin, const GlimmetPlayfield& field);
// A homed bottom-edge creature at the screen's own bottom edge, the Dock ignored; others unchanged.
DesktopPoint bottomEdgeDock(DesktopPoint origin, DesktopSize size, const GlimmetPlayfield& field);

// The floor a Dock-walking creature stands on, from one Dock sample; standing on the Dock ends when
// the Dock is no longer a bottom strip of at least `minimumStrip`.
struct DockFloor {
    double floorY = 0;
    bool onDock = false;
};
struct DockSample {
    bool isBottom = false;
    double stripInset = 0;
    std::optional<DesktopRect> island;
    double screenMinY = 0;
    double visibleMinY = 0;
};
DockFloor dockFloor(bool onDock, const DockSample& sample, double visibleMinY, double minimumStrip);

}  // namespace GlimmetPlayfieldStep

}  // namespace glimmets
