/*
 * Chooses and follows roaming waypoints for a creature whose position is tracked by its feet, the
 * bottom centre of its panel. A waypoint is drawn at a random spot in a centred interior of the
 * allowed panel origins, after that interior is trimmed away from playfield edges the creature is
 * close to. Floor walkers keep the waypoint on the playfield floor. movementToward and hasArrived
 * then move the feet toward it, while feetPosition and origin convert between the two reference
 * points.
 */
#include "GlimmetGroundRoaming.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

// A draw outside [0, 1] (or NaN) would place the waypoint outside the interior.
double unitDraw(const UnitRandom& randomUnit) {
    const double u = randomUnit ? randomUnit() : motion::systemUnitRandom();
    // NaN maps to 0, the interior's low edge; other values are clamped into [0, 1].
    return std::isnan(u) ? 0 : motion::bounded(u, 0, 1);
}

// The edge shifts move the interior as a whole and may carry it past the allowed rectangle's far
// side; cut it back so every drawn origin keeps the panel inside the playfield.
void keepInside(double& origin, double& length, double allowedMax) {
    // Example: origin 50, length 400 and allowedMax 300 give length 250; an origin already past
    // allowedMax gives 0.
    length = std::max(0.0, std::min(origin + length, allowedMax) - origin);
}

}  // namespace

void GlimmetGroundRoaming::beginToward(const GlimmetRoamingContext& context, const GlimmetGroundRoamingPolicy& policy,
                                       const UnitRandom& randomUnit) {
    target = chooseWaypoint(context.feet(), context.playfield, context.panelSize, policy, context.locksToFloor,
                            randomUnit);
}

DesktopRect GlimmetGroundRoaming::allowedOriginRect(const DesktopRect& playfield, DesktopSize panelSize) {
    const DesktopRect p = playfield.normalized();
    // Example: a 1000-wide playfield and a 120-wide panel allow origins across 880; a panel larger
    // than the playfield leaves zero size.
    return DesktopRect{p.x, p.y, std::max(0.0, p.width - panelSize.width), std::max(0.0, p.height - panelSize.height)};
}

DesktopRect GlimmetGroundRoaming::interiorOriginRect(const DesktopRect& allowed, double interiorFraction) {
    // A fraction outside (0, 1], or NaN, keeps the whole allowed rect. Example: 0.825 of an
    // 880-wide rect insets 77 per side, leaving 726.
    if (!(interiorFraction > 0 && interiorFraction <= 1)) return allowed;
    const DesktopRect a = allowed.normalized();
    const double insetX = (1 - interiorFraction) * a.width * 0.5;
    const double insetY = (1 - interiorFraction) * a.height * 0.5;
    return motion::outset(a, -insetX, -insetY);
}

DesktopPoint GlimmetGroundRoaming::chooseWaypoint(DesktopPoint feet, const DesktopRect& playfield,
                                                  DesktopSize panelSize, const GlimmetGroundRoamingPolicy& policy,
                                                  bool locksToFloor, const UnitRandom& randomUnit) {
    if (!motion::isFinite(playfield) || !std::isfinite(panelSize.width) || !std::isfinite(panelSize.height)) {
        // Returning before unitDraw means no random draw is consumed.
        return feet;
    }
    const double fx = feet.x;
    const double fy = feet.y;
    const double w = panelSize.width;
    const double h = panelSize.height;
    const double half = w * 0.5;
    const double repel = policy.edgeRepelDistance;
    const DesktopRect field = playfield.normalized();
    const DesktopRect allowed = allowedOriginRect(field, panelSize);
    DesktopRect interior = interiorOriginRect(allowed, policy.interiorFraction);

    // The right and top gaps are measured from the panel's edges derived from the feet; bottomGap
    // is the feet's height above the floor.
    const double rightGap = field.maxX() - (fx + half);
    const double topGap = field.maxY() - (fy + h);
    const double bottomGap = fy - field.minY();

    if (locksToFloor) {
        // The allowed rect's horizontal centre, converted to a feet position by adding half the
        // width.
        const DesktopPoint fallback{allowed.midX() + half, field.minY()};
        if (!(interior.width > 0)) return fallback;
        const bool leftNear = (fx - half) - field.minX() < repel;
        const bool rightNear = rightGap < repel;
        // Example: repel 100 and a current origin x of 30 move the interior start to at least 85,
        // so the waypoint lies away from the left edge.
        if (leftNear) interior.x = std::max(interior.x, fx - half + 0.55 * repel);
        if (rightNear) {
            // The interior is cut to end 0.55 repel left of the current origin; near both edges
            // this can empty it and reach the fallback.
            interior.width = std::max(0.0, std::min(fx - half - 0.55 * repel, interior.x + interior.width) - interior.x);
        }
        keepInside(interior.x, interior.width, allowed.maxX());
        if (!(interior.width > 0)) return fallback;

        double u = unitDraw(randomUnit);
        // Near only the left edge u lands in [0.55, 1]; near only the right, in [0, 0.45]; near
        // both, it is left unbiased.
        if (leftNear && !rightNear) u = 0.55 + 0.45 * u;
        if (rightNear && !leftNear) u = 0.45 * u;
        return DesktopPoint{interior.x + u * interior.width + half, field.minY()};
    }

    const DesktopPoint fallback{allowed.midX() + half, allowed.midY()};
    if (!(interior.width > 0 && interior.height > 0)) return fallback;
    // Free movers use smaller offsets, 0.35 of repel horizontally and 0.25 vertically, and this
    // left test measures from the feet rather than the panel's left edge.
    if (fx - field.minX() < repel) interior.x = std::max(interior.x, fx - half + 0.35 * repel);
    if (rightGap < repel) {
        interior.width = std::max(0.0, std::min(fx - half - 0.35 * repel, interior.x + interior.width) - interior.x);
    }
    if (bottomGap < repel) interior.y = std::max(interior.y, fy + 0.25 * repel);
    if (topGap < repel) {
        interior.height = std::max(0.0, std::min(fy - 0.25 * repel, interior.y + interior.height) - interior.y);
    }
    keepInside(interior.x, interior.width, allowed.maxX());
    keepInside(interior.y, interior.height, allowed.maxY());
    if (!(interior.width > 0 && interior.height > 0)) return fallback;

    const double x = interior.x + unitDraw(randomUnit) * interior.width;
    const double y = interior.y + unitDraw(randomUnit) * interior.height;
    // Adding half converts the origin x to a feet x; y needs no change since feet and origin share
    // it.
    return DesktopPoint{x + half, y};
}

DesktopPoint GlimmetGroundRoaming::movementToward(DesktopPoint feet, DesktopPoint target, double speed,
                                                  double deltaTime, bool locksToFloor) {
    const double dx = target.x - feet.x;
    const double dy = locksToFloor ? 0 : target.y - feet.y;
    const double distance = std::hypot(dx, dy);
    // Anything within 0.001 counts as reached, which also avoids dividing by a near-zero distance
    // below.
    if (!(distance > 0.001)) return DesktopPoint{};
    const double reach = speed * deltaTime;
    if (!(reach > 0)) return DesktopPoint{};
    // Example: distance 50, speed 120 and deltaTime 0.5 give reach 60 and a step of 50, landing
    // exactly on the target.
    const double step = std::min(distance, reach);
    return DesktopPoint{dx / distance * step, dy / distance * step};
}

bool GlimmetGroundRoaming::hasArrived(DesktopPoint feet, DesktopPoint target, double threshold, bool locksToFloor) {
    const double dx = target.x - feet.x;
    // Floor walkers compare x only; free movers compare squared distances, so no square root is
    // needed.
    if (locksToFloor) return std::fabs(dx) <= threshold;
    const double dy = target.y - feet.y;
    return dx * dx + dy * dy <= threshold * threshold;
}

double GlimmetGroundRoaming::facing(double movementDelta) {
    // A movement of 0.001 or less faces right by default.
    if (std::fabs(movementDelta) > 0.001) return movementDelta > 0 ? 1 : -1;
    return 1;
}

DesktopPoint GlimmetGroundRoaming::feetPosition(DesktopPoint origin, DesktopSize panelSize) {
    return DesktopPoint{origin.x + panelSize.width * 0.5, origin.y};
}

DesktopPoint GlimmetGroundRoaming::origin(DesktopPoint feet, DesktopSize panelSize) {
    return DesktopPoint{feet.x - panelSize.width * 0.5, feet.y};
}

}  // namespace glimmets
