#pragma once

#include "Hosting/GlimmetPresentationForms.h"
#include "Hosting/GlimmetStateBehavior.h"

#include <cstdint>

namespace glimmets {

enum class BalloonState : std::uint8_t { idle, grabbed, rising };

struct BalloonTuning {
    double buoyancy = 420;          // pt/s² upward while rising
    double maxRiseSpeed = 180;      // pt/s cap on the vertical speed while rising
    double wallBounce = 0.35;       // share of the horizontal speed kept, reversed, at a side
    double ceilingBob = 0.22;       // share of the upward speed turned into a bob down at the top edge
    double minCeilingSettle = 50;   // pt/s: at or below this it settles against the top edge
    double floorKick = 90;          // pt/s: the least upward speed after touching the floor

    bool operator==(const BalloonTuning&) const = default;
};

// The Balloon: it rises from the moment it is shown, speeding up to its top rise speed, bobs against
// the top edge and settles there; touching the floor kicks it back up. The clown's released balloon is
// this creature, sent off through GlimmetBalloonForm. Main thread only.
class BalloonModel final : public GlimmetBodyBehavior<BalloonState, BalloonState::rising>,
                           public GlimmetBalloonForm {
public:
    static constexpr const char* speciesID = "balloon";
    // Sideways speed kept per second while rising.
    static constexpr double horizontalDecayPerSecond = 0.97;

    // Shown already rising.
    explicit BalloonModel(const BalloonTuning& tuning = {})
        : GlimmetBodyBehavior(BalloonState::rising), tuning_(tuning) {
        velocity_ = {0, 40};
    }

    const BalloonTuning& tuning() const { return tuning_; }

    // GlimmetBalloonForm
    void startRising(DesktopPoint velocity) override;

    // GlimmetBehavior
    bool isHeld() const override { return false; }
    GlimmetPresentation presentation() const override { return {}; }
    void grab() override;
    void release(DesktopPoint velocity) override { startRising(velocity); }
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override { velocity_.x = -velocity_.x * tuning_.wallBounce; }
    // Fast: a bob down; slow: it settles.
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

private:
    BalloonTuning tuning_;
};

}  // namespace glimmets
