#pragma once

#include "Characters/RezorErarovud/DedazJoyrideEdgeExit.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetEdgeExitJoyriding.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Hosting/GlimmetStateBehavior.h"
#include "Motion/MotionMath.h"
#include "Sensing/WindowPeek/WindowPeekAttaching.h"

#include <cstdint>
#include <optional>

namespace glimmets {

enum class VirazeState : std::uint8_t { idle, walking, grabbed, flying, landing, controlled };

// Viraze's constants, in field order (no defaults). Speeds in points per second, times in seconds.
struct VirazeTuning {
    double gravity;
    double walkSpeed;
    double idleDuration;
    double landingDuration;
    double airDragPerSecond;
    double walkFrameDuration;

    bool operator==(const VirazeTuning&) const = default;

    // The values the catalogue passes.
    static VirazeTuning catalogue() { return {-1700, 42, 1.8, 0.28, 0.02, 0.14}; }
};

// Viraze, the small penguin who rides in Dedaz's bed: he stands, walks back and forth until a side
// turns him, blinks when clicked, is grabbed and thrown, peeks over windows, and lets the Dedaz rides
// steer him (a walk to a truck, off a side, toward a side on request, and control while aboard).
// Zuva's glimmifier can put a top hat on him for a while, in which he sways. Main thread only.
class VirazeModel : public GlimmetStateBehavior<VirazeState>,
                    public GlimmetDragFacing,
                    public GlimmetEdgeExitJoyriding,
                    public GlimmetInteractionControlled,
                    public GlimmetStandStillControlling,
                    public GlimmetClickReacting,
                    public WindowPeekAttaching {
public:
    using Side = DedazJoyrideEdgeExit::Side;

    static constexpr int walkFrameCount = 4;
    static constexpr double clickBlinkDuration = 0.16;
    // The top hat's sway: 2.5 points at 9 radians a second.
    static constexpr double swayAmplitude = 2.5;
    static constexpr double swayAngularSpeed = 9;

    // Without an initial facing, a coin of `randomUnit` (the system generator when none) picks it.
    explicit VirazeModel(const VirazeTuning& tuning, std::optional<double> initialFacing = std::nullopt,
                         UnitRandom randomUnit = {});

    DesktopPoint velocity() const { return velocity_; }
    DesktopPoint suspendedVelocity() const { return suspendedVelocity_; }
    const VirazeTuning& tuning() const { return tuning_; }
    // The joyride coordinator steers a seeking Viraze toward its truck.
    void setFacing(double facing) { facing_ = facing < 0 ? -1.0 : 1.0; }

    bool isEdgeExiting() const override { return isEdgeExiting_; }
    bool isApproachingForcedJoyride() const override { return isApproachingForcedJoyride_; }
    bool isSeekingDedaz() const { return isSeekingDedaz_; }
    bool eyesClosed() const { return eyesClosed_; }
    double glimmifierGagRemaining() const { return glimmifierGagRemaining_; }
    bool glimmifierReducedMotion() const { return glimmifierReducedMotion_; }
    double idleElapsed() const { return idleElapsed_; }
    double walkElapsed() const { return walkElapsed_; }
    double landingElapsed() const { return landingElapsed_; }
    double clickBlinkRemaining() const { return clickBlinkRemaining_; }

    // 0…3 while walking, else 0.
    int walkFrame() const;
    bool hasGlimmifierTopHat() const { return glimmifierGagRemaining_ > 0; }
    // The sideways sway of the whole figure while he wears the hat (none with reduced motion).
    double glimmifierVirazeShift() const;
    bool canReceiveGlimmifierTopHat() const;
    bool canBeginForcedJoyrideApproach() const;
    bool canBeginSeekDedaz() const;
    // The host lets the panel leave the screen sideways while he walks off on an edge exit.
    bool allowsOffscreenHorizontal() const { return isEdgeExiting_; }

    // The click blink: false (nothing changes) while peeking, already blinking, on a joyride errand, or
    // in any state but idle and walking.
    bool beginClickBlink();

    // The Dedaz rides. Each walk switches Stand Still off and cancels the top hat.
    void beginForcedJoyrideApproach(Side side);
    void cancelForcedJoyrideApproach() override { isApproachingForcedJoyride_ = false; }
    void beginSeekDedaz();
    void cancelSeekDedaz() { isSeekingDedaz_ = false; }
    void beginEdgeExit(Side side);
    void endEdgeExit() override { isEdgeExiting_ = false; }

    // Zuva's glimmifier: false (nothing changes) unless he can receive the hat and the duration is positive.
    bool applyGlimmifierTopHat(double duration, bool reducedMotion);
    void clearGlimmifierGag();

    // GlimmetClickReacting
    bool reactToClick() override { return beginClickBlink(); }

    // WindowPeekAttaching
    double facing() const override { return facing_; }
    std::optional<WindowPeekPose> windowPeek() const override { return windowPeek_; }
    void presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;
    void stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;
    void clearWindowPeek() override { windowPeek_.reset(); }

    // GlimmetInteractionControlled
    bool isInteractionControlled() const override { return state_ == VirazeState::controlled; }
    void enterInteractionControlled() override;
    void exitInteractionControlled(std::optional<DesktopPoint> resuming) override;

    // GlimmetStandStillControlling
    bool isStandStillEnabled() const override { return isStandStillEnabled_; }
    void setStandStillEnabled(bool enabled) override;

    // GlimmetDragFacing
    void faceToward(double horizontalDirection) override;

    // GlimmetBehavior
    bool wantsGroundMotion() const override;
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

private:
    bool hasWalkFlag() const { return isEdgeExiting_ || isApproachingForcedJoyride_ || isSeekingDedaz_; }
    void clearWalkFlags();
    void resetTimers();
    // From the clearing of the hat on: what every joyride walk resets.
    void startErrandWalk();

    DesktopPoint velocity_;
    DesktopPoint suspendedVelocity_;
    double facing_ = 1;
    std::optional<WindowPeekPose> windowPeek_;
    bool isEdgeExiting_ = false;
    bool isApproachingForcedJoyride_ = false;
    bool isSeekingDedaz_ = false;
    bool isStandStillEnabled_ = false;
    bool eyesClosed_ = false;
    double glimmifierGagRemaining_ = 0;
    bool glimmifierReducedMotion_ = false;
    VirazeTuning tuning_;
    double glimmifierGagElapsed_ = 0;
    double idleElapsed_ = 0;
    double landingElapsed_ = 0;
    double walkElapsed_ = 0;
    double clickBlinkRemaining_ = 0;
    bool resumeWalkAfterClickBlink_ = false;
};

}  // namespace glimmets
