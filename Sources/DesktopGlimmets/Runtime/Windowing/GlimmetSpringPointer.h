#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Motion/GlimmetPressDragGate.h"
#include "Motion/ThrowVelocityEstimator.h"

#include <functional>
#include <optional>

namespace glimmets {

class GlimmetContentView;

// One left-button press on a spring-mounted creature, followed to its release. The press either
// carries the whole panel (through the view's host, once the pointer has moved past the drag gate, and
// let go with its throw velocity) or pulls the creature on its spring (the view moves the spring; this
// keeps the gate and the throw samples). A press released before the gate opened is a click, which
// the view answers itself. Main thread only.
class GlimmetSpringPointer {
public:
    // `uptime`: the monotonic clock the samples are timed with.
    GlimmetSpringPointer(ThrowTuning tuning, std::function<double()> uptime);

    // A new press at the screen point, at `now` on the clock.
    void press(DesktopPoint screen, double now);

    // Carrying: the host hears of the drag's beginning (at the press point) and of every move after it.
    void carryTo(GlimmetContentView& view, DesktopPoint screen);
    // Let go: true when the panel was dragged and the host was told of the throw; false for a click.
    bool releaseCarry(GlimmetContentView& view, DesktopPoint screen);

    // Pulling: whether the pull began at this move, goes on, or still waits for the gate.
    GlimmetPressDragGate::Phase::Kind pullTo(DesktopPoint screen);
    // Let go: the throw velocity of a pull that began; none for a click.
    std::optional<DesktopPoint> releasePull(DesktopPoint screen);

    // The press ends without a release of either kind.
    void cancel() { gate_ = GlimmetPressDragGate{}; }

private:
    // Ends the press; true when it had become a drag, whose last sample is then taken.
    bool finish(DesktopPoint screen);

    std::function<double()> uptime_;
    GlimmetPressDragGate gate_;
    ThrowVelocityEstimator velocity_;
};

}  // namespace glimmets
