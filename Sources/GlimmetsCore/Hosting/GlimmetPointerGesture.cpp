/*
 * Turns a view's press, drag and release into host reports while feeding a throw-velocity
 * estimator. press always restarts the estimator at the press point; drag and release append
 * samples, and a release after a drag carries the estimated velocity. Gated mode waits on the gate
 * before any drag and turns a release without one into a click.
 */
#include "GlimmetPointerGesture.h"

namespace glimmets {

namespace {

using Kind = GlimmetPointerReport::Kind;

GlimmetPointerReport report(Kind kind, DesktopPoint point = {}, DesktopPoint velocity = {}) {
    return {kind, point, velocity};
}

}  // namespace

bool GlimmetPointerGesture::isDragging() const { return mode_ == Mode::immediate ? dragStarted_ : gate_.dragStarted; }

std::vector<GlimmetPointerReport> GlimmetPointerGesture::press(DesktopPoint point, double time) {
    estimator_.reset(point, time);
    pressTime_ = time;
    if (mode_ == Mode::gated) {
        gate_.recordPress(point);
        return {};
    }
    dragStarted_ = true;
    return {report(Kind::dragBegan, point)};
}

std::vector<GlimmetPointerReport> GlimmetPointerGesture::drag(DesktopPoint point, double time) {
    std::vector<GlimmetPointerReport> reports;
    if (mode_ == Mode::gated) {
        const auto phase = gate_.update(point);
        if (phase.kind == GlimmetPressDragGate::Phase::Kind::waiting) return reports;
        if (phase.kind == GlimmetPressDragGate::Phase::Kind::began) {
            // On the move that starts a gated drag the estimator restarts at the anchor, and this
            // single call returns dragBegan followed by draggedTo.
            estimator_.reset(phase.anchor, anchorTime_ == AnchorTime::press ? pressTime_ : time);
            reports.push_back(report(Kind::dragBegan, phase.anchor));
        }
    }
    estimator_.append(point, time);
    reports.push_back(report(Kind::draggedTo, point));
    return reports;
}

std::vector<GlimmetPointerReport> GlimmetPointerGesture::release(DesktopPoint point, double time) {
    bool dragged;
    if (mode_ == Mode::gated) {
        // A true result from the gate's end is taken as no drag having happened, which gives a
        // click; an immediate release without a press reports nothing.
        dragged = !gate_.end();
    } else {
        dragged = dragStarted_;
        dragStarted_ = false;
    }
    if (!dragged) return mode_ == Mode::gated ? std::vector{report(Kind::clicked)} : std::vector<GlimmetPointerReport>{};
    estimator_.append(point, time);
    return {report(Kind::released, point, estimator_.estimate())};
}

}  // namespace glimmets
