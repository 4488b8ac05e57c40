#pragma once

#include "Characters/KeyboardDuck/KeyboardDuckReactionPose.h"
#include "Characters/KeyboardDuck/KeyboardDuckStandStill.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Motion/GlimmetAmbientBlink.h"

#include <cstdint>
#include <functional>

namespace glimmets {

enum class KeyboardDuckGlimmetState : std::uint8_t { idle, walking, grabbed, airborne, landing };

struct KeyboardDuckGlimmetTuning {
    double gravity = 0;             // points/s², negative: y grows upward
    double walkSpeed = 0;           // points/s
    double sitDuration = 0;         // seconds sat out after a landing or a held pose
    double airDragPerSecond = 0;    // share of horizontal speed lost per second of flight
    double wallBounce = 0;          // share of horizontal speed kept, reversed, at a side wall
    double ceilingBounce = 0;       // share of upward speed kept, reversed, at the ceiling
    double landingBounce = 0;       // share of vertical speed kept, upward, when a landing bounces
    double minimumBounceSpeed = 0;  // vertical speed (points/s) from which a landing bounces
    GlimmetAmbientBlinkTuning ambientBlink;
    KeyboardDuckStandStillTuning standStill;

    // The species' values.
    static const KeyboardDuckGlimmetTuning species;

    bool operator==(const KeyboardDuckGlimmetTuning&) const = default;
};

inline const KeyboardDuckGlimmetTuning KeyboardDuckGlimmetTuning::species{
    -1650.0, 48.0, 2.2, 0.03, 0.35, 0.3, 0.32, 170.0, {2.8, 6.5, 0.14}, {8.0, 18.0}};

// The desktop duck: walks the floor and turns at the screen sides, sits a while after every landing and
// then walks off either way, can be grabbed and thrown and bounces off walls, ceiling and floor, blinks
// while it stands or walks freely, holds still while a typing-reaction pose other than idle or the
// wing tap is set from outside, and in Stand Still stays put, cycling through three moods. Main
// thread only; every random draw comes from the injected sources.
class KeyboardDuckGlimmetModel final : public GlimmetBehavior,
                                       public GlimmetDragFacing,
                                       public GlimmetStandStillControlling {
public:
    // Without `standStillIntervalRandom` mood intervals are drawn uniformly from the tuning's closed
    // range; without `unitRandom` (values in [0, 1)) the facing after a sit is drawn from the system
    // generator; without `blinkOpenInterval` the blink draws its own. The tuning's ranges must be
    // finite and ordered.
    explicit KeyboardDuckGlimmetModel(const KeyboardDuckGlimmetTuning& tuning = KeyboardDuckGlimmetTuning::species,
                                      std::function<double()> standStillIntervalRandom = nullptr,
                                      std::function<double()> unitRandom = nullptr,
                                      std::function<double()> blinkOpenInterval = nullptr);

    KeyboardDuckGlimmetState state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }
    // +1 faces right, -1 left.
    double facing() const { return facing_; }
    KeyboardDuckReactionPose reactionPose() const { return reactionPose_; }
    bool eyesClosed() const { return eyesClosed_; }
    KeyboardDuckStandStillMood standStillMood() const { return standStillMood_; }
    const KeyboardDuckGlimmetTuning& tuning() const { return tuning_; }
    bool isSitting() const { return isSitting_; }
    double sitElapsed() const { return sitElapsed_; }
    const KeyboardDuckStandStillCycle& standStillCycle() const { return standStillCycle_; }

    // A holding pose stops a walking duck where it is; the sit it then owes counts from now.
    void setReactionPose(KeyboardDuckReactionPose pose);
    void clearReactionPose() { reactionPose_ = KeyboardDuckReactionPose::idle; }

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == KeyboardDuckGlimmetState::airborne; }
    bool isHeld() const override { return state_ == KeyboardDuckGlimmetState::grabbed; }
    bool wantsGroundMotion() const override;
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void dropFromMagnet() override { fall(); }
    void leaveSupport() override { fall(); }
    void applyContactImpulse(DesktopPoint impulse) override;
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override;
    void hitCeiling() override;
    void land() override;
    GlimmetActivityClass simulationActivityClass() const override;

    // GlimmetDragFacing
    void faceToward(double horizontalDirection) override;

    // GlimmetStandStillControlling
    bool isStandStillEnabled() const override { return isStandStillEnabled_; }
    void setStandStillEnabled(bool enabled) override;

private:
    void fall();
    void takeOff(DesktopPoint velocity);
    DesktopPoint stepOnTheGround(double dt);
    double drawMoodInterval();

    KeyboardDuckGlimmetState state_ = KeyboardDuckGlimmetState::walking;
    DesktopPoint velocity_;
    double facing_ = 1;
    KeyboardDuckReactionPose reactionPose_ = KeyboardDuckReactionPose::idle;
    bool eyesClosed_ = false;
    bool isStandStillEnabled_ = false;
    KeyboardDuckStandStillMood standStillMood_ = KeyboardDuckStandStillMood::happy;
    KeyboardDuckGlimmetTuning tuning_;
    double sitElapsed_ = 0;
    bool isSitting_ = false;
    GlimmetAmbientBlink ambientBlink_;
    KeyboardDuckStandStillCycle standStillCycle_;
    std::function<double()> standStillIntervalRandom_;
    std::function<double()> unitRandom_;
};

}  // namespace glimmets
