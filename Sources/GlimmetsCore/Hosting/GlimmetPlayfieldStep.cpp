/*
 * Turns a creature's screen, floor and bottom-edge state into where its panel may go, as pure
 * functions of their arguments. limits gives the box that collide clamps a moved panel to while
 * reporting the edges it hit; constrain and constrainUserDrag keep a panel in bounds without
 * reporting anything; the pin and dock helpers give a resting spot. Y grows upward here: the floor
 * is minY and the ceiling maxY.
 */
#include "Hosting/GlimmetPlayfieldStep.h"

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetHostTick.h"
#include "Motion/GlimmetBottomEdgePuppet.h"
#include "Sensing/DockExitPlanner.h"

#include <algorithm>

namespace glimmets {

// Any behaviour that is not a bottom-edge puppet gets the default dock, all flags false and zero
// depth, so the rules below treat it as an ordinary creature.
GlimmetBottomEdgeDock GlimmetBottomEdgeDock::of(const GlimmetBehavior& behavior, double panelHeight) {
    const auto* puppet = dynamic_cast<const GlimmetBottomEdgePuppet*>(&behavior);
    if (!puppet) return {};
    return {true, puppet->isBottomEdgeHomed(), puppet->isReturningToBottomEdge(),
            GlimmetBottomEdgePuppetPresentation::dockHiddenHeight(panelHeight, puppet->bottomEdgeHiddenHeightFraction()),
            puppet->bottomEdgeBobAmplitude()};
}

namespace GlimmetPlayfieldStep {

namespace {

double clamp(double value, double low, double high) { return std::min(std::max(value, low), high); }

}  // namespace

GlimmetPlayfieldLimits limits(const GlimmetPlayfield& field, DesktopSize size) {
    if (field.ownLimits) return *field.ownLimits;
    // Example: visible x 0..1440 and width 100 give maxX 1340; the bottom limit is floorY, not the
    // frame's minY.
    return {field.visible.minX(), field.visible.maxX() - size.width, field.floorY, field.visible.maxY() - size.height};
}

GlimmetPlayfieldCollision collide(DesktopPoint origin, DesktopSize size, DesktopPoint movement,
                                  const GlimmetPlayfield& field) {
    const GlimmetPlayfieldLimits l = limits(field, size);
    GlimmetPlayfieldCollision result{origin, {}};
    DesktopPoint& o = result.origin;
    GlimmetPlayfieldHits& hits = result.hits;
    // The clamp happens whether or not a hit is reported, since reporting depends on the
    // movement's direction. Left is clamped before right, so a panel wider than the frame ends at
    // maxX.
    if (!field.allowsOffscreenHorizontal) {
        if (o.x < l.minX) {
            hits.leftSide = GlimmetHostTick::shouldReportHorizontalBoundary(movement.x, true);
            o.x = l.minX;
        }
        if (o.x > l.maxX) {
            hits.rightSide = GlimmetHostTick::shouldReportHorizontalBoundary(movement.x, false);
            o.x = l.maxX;
        }
    }
    if (o.y > l.maxY) {
        hits.ceiling = true;
        o.y = l.maxY;
    }
    // `<=` makes a panel resting exactly on the floor report a hit every frame. A returning
    // bottom-edge creature instead sinks past the floor unclamped until it is depth below it: with
    // floor 100 and depth 30, y 90 stays with no hit and y 60 becomes 70 with an arrival. Coming
    // after the ceiling check, the floor wins when the limits cross.
    if (o.y <= l.minY) {
        if (!field.allowsOffscreenHorizontal && field.bottomEdge.isPuppet && field.bottomEdge.isReturning) {
            const double lowered = l.minY - field.bottomEdge.depth;
            if (o.y <= lowered) {
                hits.bottomEdgeArrival = true;
                o.y = lowered;
            }
        } else {
            hits.floor = true;
            o.y = l.minY;
        }
    }
    return result;
}

DesktopPoint constrain(DesktopPoint origin, DesktopSize size, const GlimmetPlayfield& field) {
    const DesktopRect& visible = field.visible;
    if (const auto& own = field.ownLimits) return {clamp(origin.x, own->minX, own->maxX), clamp(origin.y, own->minY, own->maxY)};
    if (field.isLimitedOnlyByFloor) return {origin.x, std::max(origin.y, field.floorY)};
    double x = origin.x;
    double floor = field.floorY;
    if (!field.allowsOffscreenHorizontal) {
        x = std::min(std::max(x, visible.minX()), visible.maxX() - size.width);
        const GlimmetBottomEdgeDock& edge = field.bottomEdge;
        // A homed or returning puppet may sink by depth, bob and one more point, never above
        // floorY: floorY 100, depth 30 and bob 4 give 65. The top limit, applied last, wins over
        // this floor.
        if (edge.isPuppet && (edge.isHomed || edge.isReturning)) {
            floor = std::min(field.floorY - edge.depth - edge.bobAmplitude - 1, field.floorY);
        }
    }
    return {x, std::min(std::max(origin.y, floor), visible.maxY() - size.height)};
}

DesktopPoint constrainUserDrag(DesktopPoint origin, DesktopSize size, const GlimmetPlayfield& field,
                               double reachableWidth, double reachableBand) {
    const DesktopRect& visible = field.visible;
    if (const auto& own = field.ownLimits) return {clamp(origin.x, own->minX, own->maxX), clamp(origin.y, own->minY, own->maxY)};
    // Example: visible x 0..1000, width 200 and reachableWidth 40 allow x from −160 to 960,
    // keeping 40 points on screen at either side.
    const double x = std::min(std::max(origin.x, visible.minX() - size.width + reachableWidth), visible.maxX() - reachableWidth);
    const double band = std::min(reachableBand, size.height);
    double y = std::min(origin.y, visible.maxY() - band);
    // Applied after the top limit, the floor wins: height 100, band 30 and floorY 0 let the panel
    // sink to −70.
    y = std::max(y, field.floorY - (size.height - band));
    return {x, y};
}

bool shouldPinToFloor(const GlimmetFloorPinState& s) {
    // Holding, dragging, flight or free placement always release the pin; a homed bottom-edge
    // creature is pinned even with ground gravity off.
    if (s.freePlaceEnabled || s.isHeldByAnotherCreature || s.isAirborne || s.isHeld || s.isUserDragging) return false;
    if (s.isBottomEdgeHomed) return true;
    if (!s.groundGravityEnabled) return false;
    return s.isFloorPinned || s.wantsGroundMotion;
}

DesktopPoint groundGravityPin(DesktopPoint origin, const GlimmetPlayfield& field) {
    const GlimmetBottomEdgeDock& edge = field.bottomEdge;
    return {origin.x, field.floorY - (edge.isPuppet && edge.isHomed ? edge.depth : 0)};
}

DesktopPoint bottomEdgeDock(DesktopPoint origin, DesktopSize size, const GlimmetPlayfield& field) {
    const GlimmetBottomEdgeDock& edge = field.bottomEdge;
    // Measured from the visible frame's minY rather than floorY, so a Dock floor does not lift the
    // creature.
    if (!edge.isPuppet || !edge.isHomed) return origin;
    const DesktopRect& visible = field.visible;
    return {std::min(std::max(origin.x, visible.minX()), visible.maxX() - size.width), visible.minY() - edge.depth};
}

DockFloor dockFloor(bool onDock, const DockSample& sample, double visibleMinY, double minimumStrip) {
    // Standing on the Dock can end here but never start; the resulting flag then picks the floor
    // in rideFloorY.
    if (onDock && (!sample.isBottom || sample.stripInset < minimumStrip)) onDock = false;
    return {DockExitLivePolicy::rideFloorY(onDock, sample.island, sample.screenMinY, sample.visibleMinY, visibleMinY,
                                           sample.isBottom),
            onDock};
}

}  // namespace GlimmetPlayfieldStep

}  // namespace glimmets
