#pragma once

#include "Characters/Booster/BoosterRocketFlight.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetPresentationForms.h"
#include "Hosting/GlimmetStateBehavior.h"

#include <cstdint>
#include <optional>

namespace glimmets {

enum class BoosterRocketState : std::uint8_t { idle, grabbed, flying, landing };

// The ship's physics (points, seconds; gravity negative, desktop y up).
struct BoosterRocketTuning {
    double gravity = -1700;
    double landingDuration = 0.32;
    double airDragPerSecond = 0.02;

    bool operator==(const BoosterRocketTuning&) const = default;
};

// Rirarez's rocket ship: it stands, is grabbed and thrown, and carries him. It never walks; during a
// ride the ride moves its panel itself and only sets its pose and whether it may leave the screen
// sideways. An occupied ship ignores pushes, so a passing creature cannot knock the ride over.
class BoosterRocketModel final : public GlimmetBodyBehavior<BoosterRocketState>,
                                 public GlimmetDragFacing,
                                 public GlimmetBoosterRocketForm {
public:
    // A push at least this long (points per second) moves a standing empty ship.
    static constexpr double minimumImpulse = 16;

    explicit BoosterRocketModel(BoosterRocketTuning tuning = {}) : tuning_(tuning) {}

    double facing() const { return facing_; }
    bool isOccupied() const { return isOccupied_; }
    const std::optional<BoosterRocketFlightPose>& flightPose() const { return flightPose_; }
    bool allowsOffscreenHorizontal() const { return allowsOffscreenHorizontal_; }
    const BoosterRocketTuning& tuning() const { return tuning_; }
    double landingElapsed() const { return landingElapsed_; }

    void beginOccupied();
    void endOccupied() { isOccupied_ = false; }
    void setFlightPose(std::optional<BoosterRocketFlightPose> pose) { flightPose_ = pose; }
    void setAllowsOffscreenHorizontal(bool allows) { allowsOffscreenHorizontal_ = allows; }

    // GlimmetBehavior
    GlimmetPresentation presentation() const override;
    GlimmetActivityClass simulationActivityClass() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void land() override;

    // GlimmetDragFacing: any non-zero direction turns.
    void faceToward(double horizontalDirection) override;

private:
    double facing_ = 1;
    bool isOccupied_ = false;
    std::optional<BoosterRocketFlightPose> flightPose_;
    bool allowsOffscreenHorizontal_ = false;
    BoosterRocketTuning tuning_;
    double landingElapsed_ = 0;
};

}  // namespace glimmets
