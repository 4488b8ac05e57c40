#pragma once

#include "Characters/RezorErarovud/EdgeExitFlybyCrossing.h"
#include "Foundation/DesktopGeometry.h"

#include <QRectF>

#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QTimer;

namespace glimmets {

class GlimmetOverlayPanel;

// The vehicle of an edge-exit joyride (Vuzi's soapbox kart, Zeviriz's plane) crossing the whole screen
// in a click-through panel of its own, moved by a 1/60 s timer on the main thread that keeps firing
// while menus are open. One crossing per start; the callback runs once, when the vehicle has gone past
// the far side, and never after a dismissal or a new start. Main thread only.
class EdgeExitJoyrideFlyby {
public:
    // Draws the vehicle in its design rectangle (y down), facing right; the flyby mirrors it for -1.
    using Drawing = std::function<void(QPainter& painter, const QRectF& design)>;

    EdgeExitJoyrideFlyby(EdgeExitFlybyCrossing::Parameters parameters, Drawing drawing);
    ~EdgeExitJoyrideFlyby();
    EdgeExitJoyrideFlyby(const EdgeExitJoyrideFlyby&) = delete;
    EdgeExitJoyrideFlyby& operator=(const EdgeExitJoyrideFlyby&) = delete;

    // Shows the vehicle entering from the side and starts its timer; a running crossing is dropped
    // without its callback first. floorY is the kart's floor line; the plane keeps under the top.
    void start(bool fromLeft, const DesktopRect& playfield, double floorY, double pixelScale,
               std::function<void()> onFinished);
    // Stops at once, hides the panel and drops the callback without calling it.
    void dismissWithoutFinishing();
    // One timer fire (the timer's own step; tests fire it by hand).
    void advanceOneFire();

    bool isCrossing() const { return crossing_.has_value(); }
    // The crossing as it stands; none when idle.
    const std::optional<EdgeExitFlybyCrossing>& crossing() const { return crossing_; }
    GlimmetOverlayPanel& panel() const { return *panel_; }
    double facing() const { return facing_; }

private:
    void applyFrame();

    EdgeExitFlybyCrossing::Parameters parameters_;
    std::unique_ptr<GlimmetOverlayPanel> panel_;
    std::unique_ptr<QTimer> timer_;
    std::optional<EdgeExitFlybyCrossing> crossing_;
    std::function<void()> onFinished_;
    double facing_ = 1;
};

}  // namespace glimmets
