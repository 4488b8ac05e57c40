#pragma once

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStandStillControlling.h"

#include <cstdint>

namespace glimmets {

// The five states every plain walker shares, in this order.
enum class WalkerState : std::uint8_t { idle, walking, grabbed, flying, landing };

// The physics and timing of one walker (points, seconds; gravity is negative, desktop y grows up).
struct WalkerTuning {
    double gravity = -1700;
    double walkSpeed = 0;
    double idleDuration = 0;
    double landingDuration = 0;
    double airDragPerSecond = 0;  // share of the horizontal flight speed lost per second

    bool operator==(const WalkerTuning&) const = default;
};

// Where a member departs from the plain walker: its click reaction and its walk-frame clock.
struct WalkerRules {
    enum class ClickReaction : std::uint8_t { none, blink, sip };
    // continuous: the clock runs on over walks and landings and only a grab restarts it;
    // perWalk: every walk starts its cycle at frame 0.
    enum class WalkClock : std::uint8_t { none, continuous, perWalk };

    ClickReaction clickReaction = ClickReaction::blink;
    double clickReactionDuration = 0.16;
    // An idle creature in its click reaction is stepped as active (a sip is animated, a blink is not).
    bool reactionKeepsActive = false;
    WalkClock walkClock = WalkClock::none;
    double walkFrameDuration = 0;
    int walkFrameCount = 1;
};

// The plainest behaviour: idle for a while, walk along the floor in its facing (turning at the screen
// sides), grabbed, thrown or knocked into flight under gravity with horizontal air drag, a short landing
// and idle again. A click reaction stops a walk for its duration and walks on the same way. Members are
// thin types that bring their tuning and rules. Main thread only; random only in the initial facing.
class WalkerModel : public GlimmetBehavior, public GlimmetDragFacing, public GlimmetStandStillControlling {
public:
    static constexpr double wallBounce = -0.3;

    WalkerState state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }
    // +1 faces right, -1 left.
    double facing() const { return facing_; }
    // True while the click reaction (blink or sip) runs.
    bool isReacting() const { return reacting_; }
    // The walk cycle's frame while walking with a positive frame duration, 0 otherwise.
    int walkFrame() const;
    const WalkerTuning& walkerTuning() const { return tuning_; }
    const WalkerRules& rules() const { return rules_; }

    // The timers, for inspection.
    double idleElapsed() const { return idleElapsed_; }
    double landingElapsed() const { return landingElapsed_; }
    double walkElapsed() const { return walkElapsed_; }
    double reactionRemaining() const { return reactionRemaining_; }

    // The click reaction: refused (false, no change) without one, while one runs, and while grabbed,
    // flying or landing. A walk pauses (idle) and resumes the same way when it ends, unless Stand Still
    // is on by then.
    bool beginClickReaction();

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == WalkerState::flying; }
    bool isHeld() const override { return state_ == WalkerState::grabbed; }
    bool wantsGroundMotion() const override;
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    GlimmetActivityClass simulationActivityClass() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;

    // GlimmetStandStillControlling: turning it on stops a walk and zeroes the velocity in every state.
    bool isStandStillEnabled() const override { return standStill_; }
    void setStandStillEnabled(bool enabled) override;

    // GlimmetDragFacing: any nonzero direction turns.
    void faceToward(double horizontalDirection) override;

    // The facing a unit draw gives: below 0.5, or not a number, faces left.
    static double facingFromUnit(double unit);
    // One draw of the system random source.
    static double randomFacing();

protected:
    WalkerModel(const WalkerTuning& tuning, const WalkerRules& rules, double initialFacing);

private:
    void beginWalking();
    void restartWalkClockIfPerWalk();
    void clearReaction();
    void turnToward(double horizontal);

    WalkerTuning tuning_;
    WalkerRules rules_;
    WalkerState state_ = WalkerState::idle;
    DesktopPoint velocity_;
    double facing_ = 1;
    bool standStill_ = false;
    bool reacting_ = false;
    double idleElapsed_ = 0;
    double landingElapsed_ = 0;
    double walkElapsed_ = 0;
    double reactionRemaining_ = 0;
    bool resumeWalkAfterReaction_ = false;
};

}  // namespace glimmets
