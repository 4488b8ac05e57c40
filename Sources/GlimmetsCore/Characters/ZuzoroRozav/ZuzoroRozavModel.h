#pragma once

#include "Characters/ZuzoroRozav/ZuzoroRozavBeats.h"
#include "Characters/ZuzoroRozav/ZuzoroRozavTuning.h"
#include "Foundation/GlimmetActivityPolicy.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Motion/MotionMath.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace glimmets {

enum class ZuzoroRozavState : std::uint8_t { idle, walking, grabbed, flying, landing, action };

using GlimmetActivityPolicySource = std::function<GlimmetActivityPolicy()>;

// The behaviour every Zuzoro Rozav floor walker shares: idle, wander, now and then a weighted ambient
// beat that never repeats the last one, beats on demand, grab and throw, flight under gravity with
// air drag, and a short landing. Species bring their tuning and their beat table; beats are their
// action indices. Main thread only; randomness only through `randomUnit`, so runs replay exactly.
class ZuzoroRozavModel : public GlimmetBehavior, public GlimmetStandStillControlling, public GlimmetDragFacing {
public:
    // No initial facing draws one (below 0.5 faces left). Without a random source the draws come
    // from the system generator; without an activity policy the normal mode's applies.
    ZuzoroRozavModel(const ZuzoroRozavTuning& tuning, const ZuzoroRozavBeatTable& beats,
                     std::optional<double> initialFacing, GlimmetActivityPolicySource activityPolicy,
                     UnitRandom randomUnit = nullptr);

    ZuzoroRozavState state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }
    double facing() const { return facing_; }
    const ZuzoroRozavTuning& tuning() const { return tuning_; }
    // The current (or last) beat; meaningful in the action state.
    int beat() const { return beat_; }
    // 0 unless walking; cycles through the walk frames at the tuning's frame duration.
    int walkFrame() const;
    int beatFrame() const;
    bool canBeginAction() const;

    // A manual beat: refused (false, nothing changes) when the beat is not on the manual roster or
    // the creature cannot begin one. Ignores stand-still and the cooldown and is not remembered by
    // the no-repeat rule.
    bool startBeat(int beat);
    void cancelAction();

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == ZuzoroRozavState::flying; }
    bool isHeld() const override { return state_ == ZuzoroRozavState::grabbed; }
    bool wantsGroundMotion() const override { return state_ == ZuzoroRozavState::walking && !standStill_; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override;
    void grab() override;
    void release(DesktopPoint velocity) override;
    void dropFromMagnet() override { release({}); }
    void leaveSupport() override { release({}); }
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
    double drawUnit() const;
    double sampleDuration(double minimum, double maximum) const;
    void resetClocks();
    void enterIdle();
    void startWandering();
    void beginAction(int beat, bool isAmbient);
    void stepIdle(double dt);

    ZuzoroRozavState state_ = ZuzoroRozavState::idle;
    DesktopPoint velocity_;
    double facing_ = 1;
    bool standStill_ = false;
    int beat_ = 0;
    ZuzoroRozavTuning tuning_;
    ZuzoroRozavBeatTable beats_;
    double idleElapsed_ = 0;
    double idleTargetDuration_ = 0;
    double landingElapsed_ = 0;
    double walkElapsed_ = 0;
    double wanderTargetDuration_ = 0;
    double actionElapsed_ = 0;
    double ambientActionCooldownRemaining_ = 0;
    std::optional<int> lastAmbientBeat_;
    bool activeActionIsAmbient_ = false;
    bool hasCompletedWanderSinceAction_ = false;
    GlimmetActivityPolicySource activityPolicy_;
    UnitRandom randomUnit_;
};

}  // namespace glimmets
