#pragma once

#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Hosting/GlimmetStateBehavior.h"
#include "Motion/GlimmetFacing.h"
#include "Motion/MotionMath.h"

#include <cstdint>
#include <optional>

namespace glimmets {

enum class BoosterState : std::uint8_t { idle, walking, edgeChill, grabbed, flying, landing, controlled };

// Rirarez's physics and timing (points, seconds; gravity negative, desktop y up).
struct BoosterTuning {
    static constexpr int walkFrameCount = 6;
    // The two clocks that divide or compare are kept above this, so a zero cannot stall them.
    static constexpr double minimumDuration = 0.01;

    double gravity = -1700;
    double walkSpeed = 42;
    double idleDuration = 1.6;
    double landingDuration = 0.32;
    double airDragPerSecond = 0.02;
    double blinkDuration = 0.4;
    double walkFrameDuration = 0.12;
    double edgeChillDuration = 180;

    BoosterTuning() = default;
    BoosterTuning(double gravity, double walkSpeed, double idleDuration, double landingDuration,
                  double airDragPerSecond, double blinkDuration, double walkFrameDuration, double edgeChillDuration);

    bool operator==(const BoosterTuning&) const = default;
};

// Rirarez: stands a moment, walks until a screen edge, rests there (facing away) for a while and walks
// off the other way. A click blink does not stop a walk. The rocket ride takes him over as `controlled`
// and always gives him back standing. Main thread only; the first facing is the only draw.
class BoosterModel final : public GlimmetBodyBehavior<BoosterState>,
                           public GlimmetInteractionControlled,
                           public GlimmetDragFacing,
                           public GlimmetStandStillControlling,
                           public GlimmetEdgeChillChoosing,
                           public GlimmetClickReacting {
public:
    // The coin decides the first facing: below 0.5 faces left. None draws from the system source.
    explicit BoosterModel(BoosterTuning tuning = {}, UnitRandom coin = {});

    DesktopPoint suspendedVelocity() const { return suspendedVelocity_; }
    double facing() const { return facing_; }
    bool isBlinking() const { return isBlinking_; }
    const BoosterTuning& tuning() const { return tuning_; }
    double idleElapsed() const { return idleElapsed_; }
    double landingElapsed() const { return landingElapsed_; }
    double blinkRemaining() const { return blinkRemaining_; }
    double walkElapsed() const { return walkElapsed_; }
    double edgeChillElapsed() const { return edgeChillElapsed_; }
    int walkFrame() const;

    // The rocket ride sends him walking to his ship.
    void beginDirectedWalk();
    // Refused (false, nothing changes) while a blink runs and while grabbed, flying, landing or controlled.
    bool beginClickBlink();

    // GlimmetBehavior
    bool wantsGroundMotion() const override { return state_ == BoosterState::walking && !standStill_; }
    GlimmetPresentation presentation() const override;
    GlimmetActivityClass simulationActivityClass() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    // Ignored while the ride has him.
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void land() override;

    // GlimmetInteractionControlled: the resuming velocity is not used, he comes back standing.
    bool isInteractionControlled() const override { return state_ == BoosterState::controlled; }
    void enterInteractionControlled() override;
    void exitInteractionControlled(std::optional<DesktopPoint> resuming) override;

    // GlimmetDragFacing: any non-zero direction turns.
    void faceToward(double horizontalDirection) override;

    // GlimmetStandStillControlling
    bool isStandStillEnabled() const override { return standStill_; }
    void setStandStillEnabled(bool enabled) override;

    // GlimmetEdgeChillChoosing: a side sends him walking to that edge; none ends a walk or a rest.
    std::optional<GlimmetEdgeSide> chosenEdgeChill() const override { return chosenEdgeChill_; }
    void setEdgeChill(std::optional<GlimmetEdgeSide> side) override;

    // GlimmetClickReacting: the click blink.
    bool reactToClick() override { return beginClickBlink(); }

private:
    bool isOnFoot() const;
    void clearBlink();
    void standIdle();
    void startWalking();

    DesktopPoint suspendedVelocity_{};
    double facing_ = 1;
    bool isBlinking_ = false;
    bool standStill_ = false;
    std::optional<GlimmetEdgeSide> chosenEdgeChill_;
    BoosterTuning tuning_;
    double idleElapsed_ = 0;
    double landingElapsed_ = 0;
    double blinkRemaining_ = 0;
    double walkElapsed_ = 0;
    double edgeChillElapsed_ = 0;
};

}  // namespace glimmets
