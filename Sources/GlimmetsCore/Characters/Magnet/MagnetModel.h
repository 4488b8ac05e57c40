#pragma once

#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetStateBehavior.h"

#include <cstdint>

namespace glimmets {

enum class MagnetState : std::uint8_t { idle, grabbed, flying };

struct MagnetTuning {
    double gravity = -900;              // pt/s² while flying
    double airDragPerSecond = 0.04;     // share of the speed lost per second while flying, on both axes
    double attractAcceleration = 2400;  // pt/s² along the pull while flying
    double friendAttractSpeed = 280;    // pt/s at which a dragged Magnet draws other creatures

    bool operator==(const MagnetTuning&) const = default;
};

// The pull that draws something toward a point.
namespace MagnetField {

// The displacement of one step of dt seconds (capped at 0.05 s) from p straight toward t at `speed`,
// stopping `standoff` points short of t and never passing that circle; zero for a step or a speed that
// is not positive, and from inside the standoff.
DesktopPoint displacement(DesktopPoint from, DesktopPoint toward, double deltaTime, double speed, double standoff);

}  // namespace MagnetField

// The Magnet: left alone it flies toward the nearest edge of its screen (the host tells it which one
// pulls before each step) under its own gravity and sticks, idle, at the first side, top or floor it
// meets, until it is grabbed, thrown or bumped hard. While the user drags it, the host draws the other
// creatures to it with MagnetField. Main thread only.
class MagnetModel final : public GlimmetBodyBehavior<MagnetState>, public GlimmetScreenEdgePulling {
public:
    static constexpr const char* speciesID = "magnet";

    // A new Magnet falls and is drawn to an edge at once.
    explicit MagnetModel(const MagnetTuning& tuning = {}) : GlimmetBodyBehavior(MagnetState::flying), tuning_(tuning) {}

    const MagnetTuning& tuning() const { return tuning_; }
    DesktopPoint pull() const { return pull_; }

    // GlimmetScreenEdgePulling: the unit vector toward the nearest screen edge.
    void setPull(DesktopPoint direction) override { pull_ = direction; }

    // GlimmetBehavior
    bool isHeld() const override { return false; }
    // Stuck (idle) shows the landed pose.
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    DesktopPoint step(double deltaTime) override;
    // Any contact sticks it where it is.
    void hitHorizontalBoundary() override { stick(); }
    void hitCeiling() override { stick(); }
    void land() override { stick(); }
    // Realtime in flight, idle otherwise.
    GlimmetActivityClass simulationActivityClass() const override;

private:
    void stick();

    MagnetTuning tuning_;
    DesktopPoint pull_;
};

}  // namespace glimmets
