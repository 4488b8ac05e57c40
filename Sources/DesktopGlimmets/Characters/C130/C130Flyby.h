#pragma once

#include "Characters/C130/C130FlybyFlight.h"
#include "Foundation/DesktopGeometry.h"

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace glimmets {

class GlimmetOverlayPanel;

// The C130 taking off on an airdrop: a panel of its own crosses the screen in the direction the plane
// faces, moved a fixed step by a 1/60 s timer on the main thread that keeps firing while a menu is open,
// and drops the Paratrooper once on the way. A click on the flying plane banks or levels it.
// `onFinished` runs exactly once per start: when the plane has left the screen, at a dismissal, or
// when a new start replaces the flight. Main thread only.
class C130Flyby {
public:
    using Uniform = C130FlybyFlight::Uniform;

    // Without a uniform source the flight draws its numbers from a random engine.
    explicit C130Flyby(Uniform uniform = {});
    ~C130Flyby();
    C130Flyby(const C130Flyby&) = delete;
    C130Flyby& operator=(const C130Flyby&) = delete;

    // Finishes a flight under way first, then shows the plane and starts the timer. `visible` is the
    // screen's visible frame; without a start origin the plane enters from beyond a side.
    void start(bool fromLeft, const DesktopRect& visible, std::optional<DesktopPoint> startOrigin,
               double pixelScaleSetting, std::function<void(DesktopPoint)> onDrop, std::function<void()> onFinished);
    // Stops the timer, hides the plane, forgets the drop and finishes (a second call does nothing).
    void dismiss();
    // One timer fire (tests fire it by hand).
    void advanceOneFire();

    bool isFlying() const { return flight_.has_value(); }
    const std::optional<C130FlybyFlight>& flight() const { return flight_; }
    GlimmetOverlayPanel& panel() const { return *panel_; }
    bool banked() const;
    double facing() const;
    // The flight's timer (tests hold it and fire by hand).
    QTimer& timer() const { return *timer_; }

private:
    void place();

    Uniform uniform_;
    std::unique_ptr<GlimmetOverlayPanel> panel_;
    std::unique_ptr<QTimer> timer_;
    std::optional<C130FlybyFlight> flight_;
    std::function<void(DesktopPoint)> onDrop_;
    std::function<void()> onFinished_;
};

}  // namespace glimmets
