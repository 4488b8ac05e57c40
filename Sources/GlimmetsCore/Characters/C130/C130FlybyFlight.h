#pragma once

#include "Foundation/DesktopGeometry.h"

#include <functional>
#include <optional>

namespace glimmets {

// The course of one airdrop flyby: the plane's panel crosses the screen a fixed step per timer fire
// (the speed is per fire, not per elapsed time) and drops the Paratrooper once on the way, at the
// latest just before it has left the screen. Pure; the flyby's timer fires it.
class C130FlybyFlight {
public:
    // A number drawn uniformly from [low, high].
    using Uniform = std::function<double(double low, double high)>;

    static constexpr DesktopSize designSize{374, 204};
    static constexpr double firesPerSecond = 60;
    static constexpr double speed = 130;
    static constexpr double largeSpeed = 175;
    // The drop happens only while the plane is this far inside the screen.
    static constexpr double dropMargin = 40;
    // Past the far side by this much the flight is over.
    static constexpr double exitMargin = 24;
    // Where the Paratrooper's panel starts, from a point along the plane's underside.
    static constexpr double dropOffsetX = -52;
    static constexpr double dropOffsetY = 8;
    static constexpr double dropFractionLow = 0.28;
    static constexpr double dropFractionHigh = 0.72;
    // Above the top of the screen when the flight enters from a side.
    static constexpr double enteringTopGap = 36;

    // The panel scale: 35/26 at the large pixel scale, else 1.
    static double scale(double pixelScaleSetting);

    // From the parked origin when one is given, else just beyond the side it enters from.
    static C130FlybyFlight begin(bool fromLeft, const DesktopRect& visible, std::optional<DesktopPoint> startOrigin,
                                 double pixelScaleSetting, const Uniform& uniform);

    struct Fire {
        std::optional<DesktopPoint> drop;  // where the Paratrooper's panel starts, on the fire he jumps
        bool finished = false;             // the plane has left the screen
    };
    Fire advance(const Uniform& uniform);

    DesktopPoint origin() const { return origin_; }
    DesktopSize size() const { return size_; }
    DesktopRect frame() const { return DesktopRect::at(origin_, size_); }
    double facing() const { return facing_; }
    double speedPerSecond() const { return speed_; }
    double dropAfter() const { return dropAfter_; }
    double traveled() const { return traveled_; }
    bool dropped() const { return dropped_; }

private:
    DesktopPoint dropPoint(double fraction) const;

    DesktopRect visible_;
    DesktopPoint origin_;
    DesktopSize size_ = designSize;
    double facing_ = -1;
    double speed_ = speed;
    double dropAfter_ = 0;
    double traveled_ = 0;
    bool dropped_ = false;
};

}  // namespace glimmets
