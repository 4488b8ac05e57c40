#pragma once

#include "Characters/RezorErarovud/PersonalityPenguinModel.h"
#include "Characters/RezorErarovud/ZevirizPersonalityPose.h"
#include "Characters/RezorErarovud/ZevirizPlaneJoyrideEdgeExit.h"
#include "Hosting/GlimmetEdgeExitJoyriding.h"
#include "Hosting/GlimmetInteractionControlled.h"

#include <cstdint>
#include <optional>

namespace glimmets {

enum class ZevirizState : std::uint8_t { idle, taxiing, personality, gliding, grabbed, flying, landing, controlled };

// Zeviriz's tuning, in field order. Durations are seconds, speeds points/s.
struct ZevirizTuning {
    double gravity = 0;
    double taxiSpeed = 0;
    double idleDuration = 0;
    double taxiDuration = 0;
    double glideSpeed = 0;
    double glideLift = 0;
    double glideGravity = 0;
    double glideDuration = 0;
    double landingDuration = 0;
    double airDragPerSecond = 0;
    double personalityPoseDuration = 0;
    double personalityCooldown = 0;
    int personalityEveryNthIdle = 1;
    double walkFrameDuration = 0;

    // Stored as given, except a negative cooldown (0) or a non-finite one (12) and a stride below 1 (1).
    ZevirizTuning(double gravity, double taxiSpeed, double idleDuration, double taxiDuration, double glideSpeed,
                  double glideLift, double glideGravity, double glideDuration, double landingDuration,
                  double airDragPerSecond, double personalityPoseDuration, double personalityCooldown,
                  int personalityEveryNthIdle, double walkFrameDuration);

    // The values the catalogue passes.
    static ZevirizTuning catalogue() { return {-1700, 68, 1.8, 0.72, 148, 118, -420, 1.05, 0.3, 0.02, 2.0, 12, 3, 0.12}; }

    bool operator==(const ZevirizTuning&) const = default;
};

// Zeviriz, the aviator penguin: idle periods on the cadence and weighted pose choice of the
// personality penguins, but on the floor it taxis like a small plane and after a short taxi takes off
// into a powered glide, then flies on as a thrown creature does and lands. A side met while taxiing
// turns it round and stops it; on the way to a side for the plane joyride (on the user's request or
// while leaving) it neither turns nor takes off. A window peek holds its poses and its taxi, and an
// interaction coordinator takes it over while it is off screen. Main thread only; randomness only
// through `randomUnit`.
class ZevirizModel : public GlimmetStateBehavior<ZevirizState>,
                     public GlimmetInteractionControlled,
                     public GlimmetDragFacing,
                     public GlimmetStandStillControlling,
                     public GlimmetClickReacting,
                     public WindowPeekAttaching,
                     public GlimmetEdgeExitJoyriding {
public:
    using Side = ZevirizPlaneJoyrideEdgeExit::Side;
    static constexpr int walkFrameCount = 6;

    // No initial facing draws one (below 0.5 faces left). Without a random source the system's
    // generator draws; without a policy the normal activity mode's applies.
    ZevirizModel(const ZevirizTuning& tuning, std::optional<double> initialFacing,
                 GlimmetActivityPolicySource activityPolicy, UnitRandom randomUnit);

    DesktopPoint velocity() const { return velocity_; }
    DesktopPoint suspendedVelocity() const { return suspendedVelocity_; }
    const ZevirizTuning& tuning() const { return tuning_; }
    ZevirizPersonalityPose personalityPose() const { return personalityPose_; }
    std::optional<ZevirizPersonalityPose> lastPersonalityPose() const { return lastPersonalityPose_; }
    double personalityCooldownRemaining() const { return personalityCooldownRemaining_; }
    std::int64_t idleCompletionCount() const { return idleCompletionCount_; }
    bool isEdgeExiting() const override { return isEdgeExiting_; }
    bool isApproachingForcedJoyride() const override { return isApproachingForcedJoyride_; }
    // The host lets the panel leave the screen sideways while it taxis off for the joyride.
    bool allowsOffscreenHorizontal() const { return isEdgeExiting_; }

    // 0…5 while taxiing, else 0.
    int walkFrame() const;
    // The clip frame of the pose playing; 0 outside a pose.
    int personalityFrame() const;

    // Idle, taxiing, a pose or landing; not peeking, leaving by a side or heading for one.
    bool canBeginPersonalityClip() const;
    bool canBeginTakeoff() const { return canBeginPersonalityClip(); }
    bool canBeginDreamy() const { return canBeginPersonalityClip(); }
    bool canBeginSalute() const { return canBeginPersonalityClip(); }
    bool startTakeoff() { return startPersonalityClip(ZevirizPersonalityPose::takeoffDash); }
    bool startDreamy() { return startPersonalityClip(ZevirizPersonalityPose::dreamyFlightRest); }
    bool startSalute() { return startPersonalityClip(ZevirizPersonalityPose::proudSalute); }
    // Only the poses with clip frames; false (nothing changes) unless a pose may begin.
    bool startPersonalityClip(ZevirizPersonalityPose pose);

    // Not peeking, neither held nor controlled, and not already leaving by a side.
    bool canBeginForcedJoyrideApproach() const;
    // Taxis toward the side for the user's joyride (ignored while leaving by a side); callers test
    // canBeginForcedJoyrideApproach first.
    void beginForcedJoyrideApproach(Side side);
    void cancelForcedJoyrideApproach() override { isApproachingForcedJoyride_ = false; }
    void beginEdgeExit(Side side);
    void endEdgeExit() override { isEdgeExiting_ = false; }

    // GlimmetClickReacting: a click salutes.
    bool reactToClick() override { return startSalute(); }

    // WindowPeekAttaching
    double facing() const override { return facing_; }
    std::optional<WindowPeekPose> windowPeek() const override { return windowPeek_; }
    void presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;
    void stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) override;
    void clearWindowPeek() override { windowPeek_.reset(); }

    // GlimmetInteractionControlled
    bool isInteractionControlled() const override { return state_ == ZevirizState::controlled; }
    void enterInteractionControlled() override;
    void exitInteractionControlled(std::optional<DesktopPoint> resuming) override;

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == ZevirizState::gliding || state_ == ZevirizState::flying; }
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

    // GlimmetStandStillControlling
    bool isStandStillEnabled() const override { return standStill_; }
    void setStandStillEnabled(bool enabled) override;

    // GlimmetDragFacing
    void faceToward(double horizontalDirection) override;

private:
    bool isOnTheWayToASide() const { return isEdgeExiting_ || isApproachingForcedJoyride_; }
    void beginPersonality(ZevirizPersonalityPose pose);
    void clearJoyrideFlags();
    void resetTimers();
    void stopTaxi();
    DesktopPoint stepIdle(double dt);
    DesktopPoint stepTaxi(double dt);

    DesktopPoint velocity_;
    double facing_ = 1;
    std::optional<WindowPeekPose> windowPeek_;
    ZevirizTuning tuning_;
    bool isEdgeExiting_ = false;
    bool isApproachingForcedJoyride_ = false;
    bool standStill_ = false;
    ZevirizPersonalityPose personalityPose_ = ZevirizPersonalityPose::happyIdle;
    double idleElapsed_ = 0;
    double taxiElapsed_ = 0;
    double walkElapsed_ = 0;
    double glideElapsed_ = 0;
    double landingElapsed_ = 0;
    double personalityElapsed_ = 0;
    std::int64_t idleCompletionCount_ = 0;
    std::optional<ZevirizPersonalityPose> lastPersonalityPose_;
    double personalityCooldownRemaining_ = 0;
    GlimmetActivityPolicySource activityPolicy_;
    UnitRandom randomUnit_;
    DesktopPoint suspendedVelocity_;
};

}  // namespace glimmets
