/*
 * Plans one airdrop crossing. begin fixes the scaled size, the facing, the speed and the start
 * origin, and draws how far the plane must travel before it may drop. advance runs once per timer
 * fire: it moves the plane by a fixed step, reports the single drop, and signals when the plane
 * has left. Random draws go through the supplied Uniform.
 */
#include "Characters/C130/C130FlybyFlight.h"

#include "Hosting/GlimmetViewRules.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

double C130FlybyFlight::scale(double pixelScaleSetting) {
    return GlimmetViewRules::vehiclePixelScaleOverride(pixelScaleSetting);
}

C130FlybyFlight C130FlybyFlight::begin(bool fromLeft, const DesktopRect& visible,
                                       std::optional<DesktopPoint> startOrigin, double pixelScaleSetting,
                                       const Uniform& uniform) {
    C130FlybyFlight flight;
    const double k = scale(pixelScaleSetting);
    flight.visible_ = visible;
    flight.size_ = {designSize.width * k, designSize.height * k};
    flight.facing_ = fromLeft ? 1 : -1;
    // Any scale above 1 uses the faster speed.
    flight.speed_ = k > 1 ? largeSpeed : speed;
    const double w = flight.size_.width;
    if (startOrigin) {
        flight.origin_ = *startOrigin;
        // A parked start may drop sooner. With a width of 374 and a visible width of 1440, the
        // draw is from [149.6, 504]; from a side it is from [299.2, 792].
        flight.dropAfter_ = uniform(0.4 * w, std::max(w, 0.35 * visible.width));
    } else {
        // From the left the plane begins wholly off-screen; from the right its left edge sits at
        // the visible edge. Its top is 36 points below the visible top.
        flight.origin_ = {fromLeft ? visible.minX() - w : visible.maxX(), visible.maxY() - flight.size_.height - enteringTopGap};
        flight.dropAfter_ = uniform(0.8 * w, std::max(w, 0.55 * visible.width));
    }
    return flight;
}

C130FlybyFlight::Fire C130FlybyFlight::advance(const Uniform& uniform) {
    Fire fire;
    // At 130 pt/s facing left, each fire moves the plane about -2.17 points.
    const double step = speed_ * facing_ / firesPerSecond;
    origin_.x += step;
    traveled_ += std::abs(step);
    const double x = origin_.x;
    const double w = size_.width;
    // A drop needs both enough travel and the plane overlapping the screen, inset by dropMargin.
    if (!dropped_ && traveled_ >= dropAfter_ && x + w > visible_.minX() + dropMargin &&
        x < visible_.maxX() - dropMargin) {
        dropped_ = true;
        fire.drop = dropPoint(uniform(dropFractionLow, dropFractionHigh));
    }
    // The flight is over once the whole panel is exitMargin past the side it heads toward.
    const bool gone = facing_ < 0 ? x + w < visible_.minX() - exitMargin : x > visible_.maxX() + exitMargin;
    if (gone) {
        // A plane that never dropped drops at its middle on this last fire, so one Fire can carry
        // both a drop and the finish.
        if (!dropped_) {
            dropped_ = true;
            fire.drop = dropPoint(0.5);
        }
        fire.finished = true;
    }
    return fire;
}

DesktopPoint C130FlybyFlight::dropPoint(double fraction) const {
    // At fraction 0.5 and width 374, the drop point is origin.x + 135, origin.y + 8.
    return {origin_.x + size_.width * fraction + dropOffsetX, origin_.y + dropOffsetY};
}

}  // namespace glimmets
