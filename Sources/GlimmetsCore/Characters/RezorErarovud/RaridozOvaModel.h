#pragma once

#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStateBehavior.h"

#include <cstdint>

namespace glimmets {

enum class RaridozOvaState : std::uint8_t { idle, grabbed, flying, landing };

// The kart's physics: gravity (points/s², negative pulls down), the landing pause (seconds) and the
// fraction of horizontal speed lost per second of flight. No defaults: the catalogue passes them.
struct RaridozOvaTuning {
    double gravity;
    double landingDuration;
    double airDragPerSecond;

    static RaridozOvaTuning catalogue() { return {-1700, 0.32, 0.02}; }

    bool operator==(const RaridozOvaTuning&) const = default;
};

// The Raridoz Ova: an empty soapbox kart that never walks. It parks, can be grabbed, thrown and
// pushed, flies under gravity and lands; while a passenger rides it, it ignores pushes and shows the
// ride composite. The host decides when a flight meets the floor. Main thread only.
class RaridozOvaModel final : public GlimmetStateBehavior<RaridozOvaState>, public GlimmetDragFacing {
public:
    // A push shorter than this (points per second) does not move a parked kart.
    static constexpr double minimumPush = 16;
    static constexpr double sideBounce = -0.3;

    explicit RaridozOvaModel(const RaridozOvaTuning& tuning = RaridozOvaTuning::catalogue()) : tuning_(tuning) {}

    DesktopPoint velocity() const { return velocity_; }
    double facing() const { return facing_; }
    bool isCarryingPassenger() const { return isCarryingPassenger_; }
    const RaridozOvaTuning& tuning() const { return tuning_; }
    double landingElapsed() const { return landingElapsed_; }
    bool showsRideComposite() const { return isCarryingPassenger_; }
    // The host keeps the kart on screen.
    bool allowsOffscreenHorizontal() const { return false; }

    // A passenger boards: the kart parks where it is.
    void beginCarrying();
    void endCarrying() { isCarryingPassenger_ = false; }

    // GlimmetBehavior
    bool wantsGroundMotion() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetDragFacing: a non-zero direction turns the kart toward it.
    void faceToward(double horizontalDirection) override;

private:
    void launch(DesktopPoint velocity);

    DesktopPoint velocity_;
    double facing_ = -1;
    bool isCarryingPassenger_ = false;
    RaridozOvaTuning tuning_;
    double landingElapsed_ = 0;
};

}  // namespace glimmets
