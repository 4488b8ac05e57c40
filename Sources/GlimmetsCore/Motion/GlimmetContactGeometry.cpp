/*
 * Works out contact geometry between desktop rectangles and the velocities that follow a contact.
 * contactFrame trims a panel by insets. resolution finds the smallest push that separates two
 * overlapping rectangles. The reaction helpers turn that contact's axis or push into a bounce or
 * knock velocity, and separationPasses bounds how many separation passes run.
 */
#include "GlimmetContactGeometry.h"

#include <algorithm>
#include <cmath>

#include "MotionMath.h"

namespace glimmets {

DesktopRect GlimmetContactGeometry::contactFrame(const DesktopRect& panel, double top, double left, double bottom,
                                                 double right) {
    const DesktopRect p = panel.normalized();
    const double width = p.width - left - right;
    const double height = p.height - top - bottom;
    // Example: a 200x100 panel at (0,0) with insets top 10, left 20, bottom 5, right 20 gives (20,
    // 5, 160, 85); the fallback returns the panel as passed, not normalized.
    if (width > 0 && height > 0) return DesktopRect{p.x + left, p.y + bottom, width, height};
    return panel;
}

std::optional<GlimmetContactResolution> GlimmetContactGeometry::resolution(const DesktopRect& moving,
                                                                           const DesktopRect& against) {
    const DesktopRect a = moving.normalized();
    const DesktopRect b = against.normalized();
    if (!(a.width > 0 && a.height > 0 && b.width > 0 && b.height > 0)) return std::nullopt;
    const double overlapX = std::min(a.maxX(), b.maxX()) - std::max(a.minX(), b.minX());
    const double overlapY = std::min(a.maxY(), b.maxY()) - std::max(a.minY(), b.minY());
    if (!(overlapX > 0 && overlapY > 0)) return std::nullopt;
    // Example: overlapX 10 and overlapY 30 give a horizontal push of -10 when the moving centre
    // lies left of the other's; the strict < sends equal centres the positive way.
    if (overlapX <= overlapY) {
        return GlimmetContactResolution{GlimmetContactAxis::horizontal,
                                        DesktopPoint{a.midX() < b.midX() ? -overlapX : overlapX, 0}};
    }
    return GlimmetContactResolution{GlimmetContactAxis::vertical,
                                    DesktopPoint{0, a.midY() < b.midY() ? -overlapY : overlapY}};
}

DesktopPoint GlimmetContactReaction::bounceVelocity(DesktopPoint incident, GlimmetContactAxis axis, double restitution,
                                                    double minSpeed) {
    if (axis == GlimmetContactAxis::vertical) return incident;
    const double r = motion::nonNegativeOrZero(restitution);
    const double m = motion::nonNegativeOrZero(minSpeed);
    // Example: incident dx 200 with restitution 0.38 gives -76, kept since 76 >= 48; incident dx
    // 100 gives -38, below 48, so horizontal motion stops.
    const double dx = -incident.x * r;
    return DesktopPoint{std::fabs(dx) >= m ? dx : 0, incident.y};
}

DesktopPoint GlimmetContactReaction::knockVelocity(DesktopPoint translation, double speed, double lift) {
    const double s = motion::nonNegativeOrZero(speed);
    const double l = motion::nonNegativeOrZero(lift);
    // The translation's sign picks the direction and zero gives no horizontal knock but still the
    // lift; a NaN x matches neither test and keeps -s.
    double dx = -s;
    if (translation.x > 0) dx = s;
    if (translation.x == 0) dx = 0;
    return DesktopPoint{dx, l};
}

int GlimmetContactWork::separationPasses(int otherCount) {
    // Always at least one pass, even with no others, and never more than maxSeparationPasses.
    return std::min(std::max(otherCount, 1), maxSeparationPasses);
}

}  // namespace glimmets
