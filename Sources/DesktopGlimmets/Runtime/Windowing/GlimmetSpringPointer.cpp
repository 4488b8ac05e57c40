/*
 * Follows one press on a spring-mounted creature through a drag gate and a throw-velocity
 * estimator. press resets both; carryTo or pullTo feed the moves. releaseCarry and releasePull end
 * the press through finish, which clears the gate and adds a last sample only when a drag began.
 * Carrying reports to the view's delegate, while pulling returns phases and velocity to the
 * caller.
 */
#include "GlimmetSpringPointer.h"

#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Core/GlimmetViewDelegate.h"

#include <utility>

namespace glimmets {

GlimmetSpringPointer::GlimmetSpringPointer(ThrowTuning tuning, std::function<double()> uptime)
    : uptime_(std::move(uptime)), velocity_(tuning) {}

void GlimmetSpringPointer::press(DesktopPoint screen, double now) {
    velocity_.reset(screen, now);
    // A fresh gate discards whatever an earlier, unreleased press left behind.
    gate_ = GlimmetPressDragGate{};
    gate_.recordPress(screen);
}

void GlimmetSpringPointer::carryTo(GlimmetContentView& view, DesktopPoint screen) {
    const GlimmetPressDragGate::Phase phase = gate_.update(screen);
    // Moves still inside the gate are not sampled, so a click adds no throw samples.
    if (phase.kind == GlimmetPressDragGate::Phase::Kind::waiting) return;
    const double now = uptime_();
    if (phase.kind == GlimmetPressDragGate::Phase::Kind::began) {
        // Sampling restarts at the gate's anchor, so the throw begins where the drag is said to
        // begin. The delegate hears of the beginning before the first move.
        velocity_.reset(phase.anchor, now);
        if (GlimmetViewDelegate* host = view.glimmetDelegate()) host->glimmetViewDidBeginDrag(view, phase.anchor);
    }
    velocity_.append(screen, now);
    if (GlimmetViewDelegate* host = view.glimmetDelegate()) host->glimmetViewDidDragTo(view, screen);
}

bool GlimmetSpringPointer::releaseCarry(GlimmetContentView& view, DesktopPoint screen) {
    // A click returns false without telling the host, leaving the view to answer it.
    if (!finish(screen)) return false;
    if (GlimmetViewDelegate* host = view.glimmetDelegate()) {
        host->glimmetViewDidRelease(view, screen, velocity_.estimate());
    }
    return true;
}

GlimmetPressDragGate::Phase::Kind GlimmetSpringPointer::pullTo(DesktopPoint screen) {
    const GlimmetPressDragGate::Phase phase = gate_.update(screen);
    switch (phase.kind) {
    case GlimmetPressDragGate::Phase::Kind::began:
        // The spring starts from where the pointer is now, not from the press.
        velocity_.reset(screen, uptime_());
        break;
    case GlimmetPressDragGate::Phase::Kind::dragging:
        // Each move after the gate opened adds a timed sample for the throw estimate.
        velocity_.append(screen, uptime_());
        break;
    case GlimmetPressDragGate::Phase::Kind::waiting:
        break;
    }
    return phase.kind;
}

std::optional<DesktopPoint> GlimmetSpringPointer::releasePull(DesktopPoint screen) {
    if (!finish(screen)) return std::nullopt;
    return velocity_.estimate();
}

bool GlimmetSpringPointer::finish(DesktopPoint screen) {
    // This is read before the gate is reset, since a fresh gate reports no drag.
    const bool dragged = gate_.dragStarted;
    gate_ = GlimmetPressDragGate{};
    // The release point is sampled only for drags, so the estimate ends at the point of release.
    if (dragged) velocity_.append(screen, uptime_());
    return dragged;
}

}  // namespace glimmets
