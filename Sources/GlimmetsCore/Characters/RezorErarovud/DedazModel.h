#pragma once

#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStateBehavior.h"

#include <cstdint>

namespace glimmets {

enum class DedazState : std::uint8_t { idle, grabbed, flying, landing };

// The second axis of the truck: a joyride drives it at a fixed speed while gravity, drag and the state
// machine wait.
enum class DedazJoyridePhase : std::uint8_t { inactive, departing, pausingOffscreen, crossing };

// Dedaz's constants, in field order (no defaults). Speeds in points per second, times in seconds.
struct DedazTuning {
    double gravity;
    double landingDuration;
    double airDragPerSecond;
    double joyrideSpeed;
    double joyrideOffscreenPause;

    bool operator==(const DedazTuning&) const = default;

    // The values the catalogue passes.
    static DedazTuning catalogue() { return {-1700, 0.32, 0.02, 220, 0.55}; }
};

// The truck's size at the application's pixel-scale setting, shared by its view and its flyby.
namespace DedazHostScale {

// 35/26 at a setting of 1.5 or more, else 1: at the 2x setting the truck grows less than twice.
double pixelScale(double applicationPixelScale);

}  // namespace DedazHostScale

// Dedaz the dump truck: it never walks or acts by itself. It stands, is grabbed and thrown, flies
// under gravity with air drag on its horizontal speed and lands; its joyride coordinator makes it
// carry Viraze in its bed (the ride art) and drive joyrides. Main thread only.
class DedazModel : public GlimmetStateBehavior<DedazState>, public GlimmetDragFacing {
public:
    // Impulses below this length do not move a resting truck.
    static constexpr double minimumImpulse = 16;

    explicit DedazModel(const DedazTuning& tuning);

    DesktopPoint velocity() const { return velocity_; }
    double facing() const { return facing_; }
    DedazJoyridePhase joyridePhase() const { return joyridePhase_; }
    const DedazTuning& tuning() const { return tuning_; }
    double landingElapsed() const { return landingElapsed_; }

    // Viraze sits in the bed; the coordinator clears it directly when a ride ends.
    bool isCarryingPassenger() const { return isCarryingPassenger_; }
    void setCarryingPassenger(bool carrying) { isCarryingPassenger_ = carrying; }

    bool isJoyriding() const { return joyridePhase_ != DedazJoyridePhase::inactive; }
    // The host lets the panel leave the screen sideways only while the truck drives a joyride.
    bool allowsOffscreenHorizontal() const { return isJoyriding(); }
    // Truck and passenger drawn as one picture: while joyriding or carrying, also when grabbed or flying.
    bool showsRideComposite() const { return isJoyriding() || isCarryingPassenger_; }

    // Ride operations of the joyride coordinator.
    void beginCarrying();
    void endCarrying() { isCarryingPassenger_ = false; }
    void beginJoyride();
    void endJoyride();
    // Only from departing.
    void beginJoyrideOffscreenPause();
    // False unless pausing off screen; otherwise adds the clamped step and tells whether the pause is over.
    bool advanceJoyridePause(double deltaTime);
    // Only from pausing off screen.
    void beginJoyrideCrossing();
    // Straight into the crossing, driving right for a facing of 0 or more.
    void beginJoyrideCrossingFromEdge(double facing);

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

    // GlimmetDragFacing
    void faceToward(double horizontalDirection) override;

private:
    void resetRideTimers();

    DesktopPoint velocity_;
    double facing_ = -1;
    DedazJoyridePhase joyridePhase_ = DedazJoyridePhase::inactive;
    bool isCarryingPassenger_ = false;
    DedazTuning tuning_;
    double landingElapsed_ = 0;
    double joyridePauseElapsed_ = 0;
};

}  // namespace glimmets
