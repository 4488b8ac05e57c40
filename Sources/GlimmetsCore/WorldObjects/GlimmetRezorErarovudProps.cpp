/*
 * Small stateless helpers for the penguin props: a check for the penguin kinds, the life and
 * starting velocity by kind, where a thrown snowball starts, one deceleration step of the ice
 * block, and which picture the little fish shows. Callers pass in the clocks, frames and steps.
 */
#include "WorldObjects/GlimmetRezorErarovudProps.h"

#include <algorithm>
#include <cmath>

namespace glimmets::GlimmetRezorErarovudProps {

bool isRezorErarovudKind(GlimmetWorldObjectKind kind) {
    // The test relies on the penguin kinds lying next to each other in the enum, from icePatch to
    // iceBlock.
    const auto raw = static_cast<int>(kind);
    return raw >= static_cast<int>(GlimmetWorldObjectKind::icePatch) &&
           raw <= static_cast<int>(GlimmetWorldObjectKind::iceBlock);
}

// A facing of exactly 0 counts as positive.
double facingSign(double facing) { return facing >= 0 ? 1.0 : -1.0; }

double initialLife(GlimmetWorldObjectKind kind) {
    return kind == GlimmetWorldObjectKind::snowball ? snowballLifetime : lifetime;
}

DesktopVector initialVelocity(GlimmetWorldObjectKind kind, double facing) {
    if (kind == GlimmetWorldObjectKind::snowball) return {facingSign(facing) * snowballSpeed, 0};
    if (kind == GlimmetWorldObjectKind::iceBlock) return {facingSign(facing) * iceBlockSpeed, 0};
    return {};
}

DesktopRect snowballFrame(const DesktopRect& panel, const DesktopRect& area, double facing) {
    const DesktopSize size = designSize(GlimmetWorldObjectKind::snowball).value_or(DesktopSize{32, 32});
    const double w = size.width;
    const double h = size.height;
    // Raised to the low limit first, then lowered to the high one: in an area narrower than the ball
    // the high limit wins.
    double x = panel.midX() + facingSign(facing) * panel.width * 0.28;
    x = std::min(std::max(x, area.minX() + w / 2), area.maxX() - w / 2);
    double y = panel.minY() + panel.height * 0.58;
    y = std::min(std::max(y, area.minY() + h / 2), area.maxY() - h / 2);
    return {x - w / 2, y - h / 2, w, h};
}

IceBlockGlide iceBlockGlide(const DesktopRect& frame, const DesktopVector& velocity, const DesktopRect& area,
                            double deltaTime) {
    // A NaN or non-positive step returns the inputs untouched, vertical speed included.
    if (!(deltaTime > 0)) return {frame, velocity};
    IceBlockGlide glide{frame, velocity};
    // Only the horizontal edges are checked, on the frame as given. A block past an edge is pulled
    // flush with it and stopped.
    if (frame.minX() < area.minX()) {
        glide.frame.x = area.minX();
        glide.velocity.dx = 0;
    } else if (frame.maxX() > area.maxX()) {
        glide.frame.x = area.maxX() - frame.width;
        glide.velocity.dx = 0;
    } else {
        // At 140 points per second and a 0.5 s step the speed falls to 140 − 90 = 50. The sign is
        // kept and the speed stops at 0, so the block never slides back.
        const double speed = std::max(0.0, std::abs(velocity.dx) - iceBlockDeceleration * deltaTime);
        glide.velocity.dx = velocity.dx > 0 ? speed : velocity.dx < 0 ? -speed : 0.0;
    }
    glide.velocity.dy = 0;
    return glide;
}

int littleFishVariant(double elapsed) {
    // A remainder within the period: at 7.9 s the phase is 3.9, at or past 3.82, so the twitch
    // shows; at 5 s it is 1, so it does not. A negative clock gives a negative phase and always 0.
    const double phase = elapsed - littleFishTwitchPeriod * std::trunc(elapsed / littleFishTwitchPeriod);
    return phase >= littleFishTwitchStart ? 1 : 0;
}

}  // namespace glimmets::GlimmetRezorErarovudProps
