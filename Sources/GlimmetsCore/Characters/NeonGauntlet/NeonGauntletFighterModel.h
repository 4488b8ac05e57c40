#pragma once

#include "Characters/NeonGauntlet/NeonGauntletBeatTable.h"
#include "Characters/NeonGauntlet/NeonGauntletFighterLife.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetModelConformance.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "World/GlimmetLocalLife.h"
#include "WorldObjects/GlimmetWorldObjectApproaching.h"

#include <cmath>
#include <optional>

namespace glimmets {

// What both street fighters' models do alike, over their own vocabularies: the free life of idle, walks,
// ambient and combat poses; grab, throw, flight and landing; the click blink; hits and knockdowns from
// blows; Stand Still; the fight coordinator's guard; and the approach to a prop. `Traits` names the
// fighter's state, tuning, pose tables and the props' interface he adopts; `Fighter` (the model itself)
// adds his attacks and prop beats through a few hooks:
//   resetClocks(keep)  restarts the clock of every state of his own but `keep`'s (none: all of them);
//   isNeonPropSequenceBusy()  whether a prop beat runs (no fight control, no impulses then);
//   attackOnClick()  what a click in a combat pose starts;
//   endCombatPose()  what follows when a free combat pose has been held its time;
//   stepOwnState(dt)  the step of a state of his own.
// Main thread only.
template <class Fighter, class Traits>
class NeonGauntletFighterModel : public GlimmetBehavior,
                                 public GlimmetDragFacing,
                                 public GlimmetStandStillControlling,
                                 public GlimmetClickReacting,
                                 public GlimmetWorldObjectApproaching,
                                 public GlimmetWorldObjectCapabilityResponding,
                                 public Traits::Fighting {
public:
    using State = typename Traits::State;
    using Tuning = typename Traits::Tuning;
    using AmbientPose = typename Traits::AmbientPose;
    using CombatPose = typename Traits::CombatPose;
    using HitPose = typename Traits::HitPose;
    using KnockdownBeat = typename Traits::KnockdownBeat;
    using FacingSource = NeonGauntletFighterLife::FacingSource;
    using IntervalSource = NeonGauntletFighterLife::IntervalSource;
    using UnitSource = NeonGauntletFighterLife::UnitSource;

    const Tuning& tuning() const { return tuning_; }
    State state() const override { return state_; }
    DesktopPoint velocity() const { return life_.velocity; }
    double facing() const override { return life_.facing; }
    void setFacing(double facing) override { life_.facing = facing; }
    bool eyesClosed() const { return life_.eyesClosed; }
    bool isFightControlled() const override { return life_.fightControlled; }
    AmbientPose ambientPose() const { return ambientPose_; }
    CombatPose combatPose() const { return combatPose_; }
    HitPose hitPose() const { return hitPose_; }
    std::optional<HitPose> lastHitPose() const { return lastHitPose_; }
    KnockdownBeat knockdownBeat() const { return knockdown_.beat; }
    double nextStandStillDelay() const { return life_.nextStandStillDelay; }
    double clickBlinkRemaining() const { return life_.clickBlinkRemaining; }
    double ambientPoseCooldownRemaining() const { return life_.ambientCooldown; }
    double combatPoseCooldownRemaining() const { return life_.combatCooldown; }
    bool isKnockdownBusy() const { return state_ == State::knockdown; }

    // 0 unless walking; then the walk time in frames, wrapped over the six frames.
    int walkFrame() const {
        return life_.walkFrame(state_ == State::walking, tuning_.walkFrameDuration, Tuning::walkFrameCount);
    }
    double landingProgress() const { return life_.landingProgress(state_ == State::landing, tuning_.landingDuration); }

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == State::flying; }
    bool isHeld() const override { return state_ == State::grabbed; }
    bool wantsGroundMotion() const override {
        return state_ == State::walking && !life_.standStill && !life_.fightControlled;
    }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override {
        return GlimmetWalkerRule::presentation(neonGauntletWalkerRole(state_), landingProgress());
    }
    GlimmetActivityClass simulationActivityClass() const override {
        return GlimmetWalkerRule::activity(neonGauntletWalkerRole(state_), GlimmetActivityClass::active);
    }
    // From any state: fight control ends.
    void grab() override {
        life_.fightControlled = false;
        life_.velocity = {};
        life_.clearBlink();
        transition(State::grabbed);
    }
    // From any state; fight control is left as it is.
    void release(DesktopPoint velocity) override {
        life_.faceToward(velocity.x);
        life_.velocity = velocity;
        life_.eyesClosed = false;
        transition(State::flying);
    }
    // Ignored under fight control and during a prop beat, held or landing; steers a flight; otherwise a
    // blow of 16 points a second or more makes him reel (or fall, when heavy).
    void applyContactImpulse(DesktopPoint impulse) override {
        if (life_.fightControlled || fighter().isNeonPropSequenceBusy()) return;
        if (state_ == State::flying) {
            life_.velocity = impulse;
            return;
        }
        if (state_ == State::grabbed || state_ == State::landing) return;
        if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) beginHit(impulse);
    }
    DesktopPoint step(double deltaTime) override;
    void hitHorizontalBoundary() override {
        life_.hitHorizontalBoundary(state_ == State::walking, state_ == State::flying);
    }
    void hitCeiling() override { life_.hitCeiling(state_ == State::flying); }
    void land() override {
        if (state_ != State::flying) return;
        life_.velocity = {};
        life_.eyesClosed = false;
        transition(State::landing);
    }

    // GlimmetDragFacing
    void faceToward(double horizontalDirection) override { life_.faceToward(horizontalDirection); }
    // GlimmetStandStillControlling: turning it on ends fight control and settles him in idle.
    bool isStandStillEnabled() const override { return life_.standStill; }
    void setStandStillEnabled(bool enabled) override {
        if (enabled == life_.standStill) return;
        if (!enabled) {
            life_.standStill = false;
            return;
        }
        if (life_.fightControlled) endFightControl();
        life_.standStill = true;
        if (state_ != State::idle && state_ != State::grabbed && state_ != State::flying && state_ != State::landing) {
            transition(State::idle);
        }
        life_.velocity = {};
        life_.newStandStillWait();
    }
    // GlimmetClickReacting
    bool reactToClick() override { return beginClickBlink(); }
    // A blink of 0.16 s (a walk stops and resumes after it), or the fighter's attack in a combat pose.
    bool beginClickBlink() {
        if (life_.fightControlled || life_.clickBlinkRemaining > 0) return false;
        switch (state_) {
        case State::combat:
            fighter().attackOnClick();
            return true;
        case State::ambient:
            life_.resumeWalkAfterClickBlink = false;
            transition(State::idle);
            break;
        case State::walking:
            life_.resumeWalkAfterClickBlink = !life_.standStill;
            transition(State::idle);
            break;
        case State::idle: life_.resumeWalkAfterClickBlink = false; break;
        default: return false;
        }
        life_.startClickBlink();
        return true;
    }

    // Fight control, for the fight coordinator. Every call but the first is refused unless he is held.
    // Refused under Stand Still, held, in the air, landing or during a prop beat.
    bool beginFightControl(CombatPose guardPose, double horizontalDirection) {
        if (life_.standStill || fighter().isNeonPropSequenceBusy()) return false;
        if (state_ == State::grabbed || state_ == State::flying || state_ == State::landing) return false;
        life_.fightControlled = true;
        fightGuardPose_ = guardPose;
        combatPose_ = guardPose;
        faceToward(horizontalDirection);
        life_.clearBlink();
        life_.velocity = {};
        transition(State::combat);
        return true;
    }
    bool fightGuard(CombatPose pose) {
        if (refusesFight()) return false;
        fightGuardPose_ = pose;
        combatPose_ = pose;
        transition(State::combat);
        return true;
    }
    bool fightKnockdown() {
        if (refusesFight()) return false;
        beginKnockdown();
        return true;
    }
    void endFightControl() {
        if (refusesFight()) return;
        life_.fightControlled = false;
        life_.clearBlink();
        life_.velocity = {};
        transition(State::idle);
    }
    // The knockdown without the fight-control test.
    void beginKnockdown() {
        life_.velocity = {};
        life_.clearBlink();
        transition(State::knockdown);
        knockdown_.restart(Traits::knockdown());
    }

    // World objects: a free state (idle, walking, ambient, combat) without Stand Still or fight control.
    bool canBeginWorldObjectInteraction() const override {
        return life_.mayInteract(state_ == State::idle || state_ == State::walking || state_ == State::ambient ||
                                 state_ == State::combat);
    }
    bool canBeginWorldObjectApproach() const override { return canBeginWorldObjectInteraction(); }
    double worldObjectApproachSpeed() const override { return tuning_.walkSpeed; }
    bool beginOrContinueWorldObjectApproach(double horizontalDirection) override {
        if (!canBeginWorldObjectInteraction()) return false;
        faceToward(horizontalDirection);
        if (state_ != State::walking) transition(State::walking);
        return true;
    }

protected:
    NeonGauntletFighterModel(const Tuning& tuning, FacingSource chooseFacing, IntervalSource randomBlinkInterval,
                             UnitSource randomUnit)
        : tuning_(tuning),
          life_(tuning.ambientBlink, tuning.standStillAmbientMinDelay, tuning.standStillAmbientMaxDelay,
                std::move(chooseFacing), std::move(randomBlinkInterval), std::move(randomUnit)) {}

    Fighter& fighter() { return static_cast<Fighter&>(*this); }
    bool refusesFight() const { return !life_.fightControlled; }

    // The state set, its time at 0, every other state's time and beat restarted, the eyes open outside idle.
    void transition(State next) {
        state_ = next;
        life_.stateElapsed = 0;
        if (next != State::walking) life_.walkElapsed = 0;
        if (next != State::ambient) ambientElapsed_ = 0;
        if (next != State::combat) combatElapsed_ = 0;
        if (next != State::hit) hitElapsed_ = 0;
        if (next != State::knockdown) knockdown_.restart(Traits::knockdown());
        fighter().resetClocks(next);
        if (next != State::idle) life_.eyesClosed = false;
    }
    // A state of his own from its first beat: velocity zero, eyes open, no click blink.
    void beginOwnState(State next) {
        life_.velocity = {};
        life_.clearBlink();
        transition(next);
        fighter().resetClocks(std::nullopt);
    }
    // A prop beat from its first beat, when a world-object beat may begin.
    bool beginPropBeat(State beat) {
        if (!canBeginWorldObjectInteraction()) return false;
        beginOwnState(beat);
        return true;
    }
    void backToGuard() {
        combatPose_ = fightGuardPose_;
        combatElapsed_ = 0;
        life_.velocity = {};
        transition(State::combat);
    }
    // A reaction's end: the guard while fight-controlled, else idle.
    void endReaction() {
        if (life_.fightControlled) {
            backToGuard();
        } else {
            transition(State::idle);
        }
    }
    void beginHitPose(HitPose pose) {
        life_.velocity = {};
        life_.clearBlink();
        hitPose_ = pose;
        hitElapsed_ = 0;
        transition(State::hit);
    }
    // A non-zero impulse turns him to its sign; a heavy one may knock him down (one draw), otherwise a hit
    // pose other than the last free one is drawn.
    void beginHit(DesktopPoint impulse) {
        life_.faceToward(impulse.x);
        life_.velocity = {};
        life_.clearBlink();
        if (std::hypot(impulse.x, impulse.y) >= tuning_.knockdownImpulseThreshold &&
            life_.passes(0, tuning_.knockdownFromHeavyImpulseChance)) {
            beginKnockdown();
            return;
        }
        const auto pick = GlimmetLocalLife::selectUniform(Traits::hit().allCases(), lastHitPose_, life_.drawUnit());
        const HitPose pose = pick.value_or(Traits::hitFallback);
        lastHitPose_ = pose;
        beginHitPose(pose);
    }

    Tuning tuning_;
    NeonGauntletFighterLife life_;
    State state_ = State::idle;
    AmbientPose ambientPose_ = Traits::ambientFallback;
    CombatPose combatPose_ = Traits::combatFallback;
    HitPose hitPose_ = Traits::hitFallback;
    NeonGauntletBeatClock<KnockdownBeat> knockdown_{};
    double ambientElapsed_ = 0;
    double combatElapsed_ = 0;
    double hitElapsed_ = 0;
    std::optional<AmbientPose> lastAmbientPose_;
    std::optional<CombatPose> lastCombatPose_;
    std::optional<HitPose> lastHitPose_;
    CombatPose fightGuardPose_ = Traits::combatFallback;

private:
    void beginAmbientPose() {
        const auto pick =
            GlimmetLocalLife::selectUniform(Traits::ambient().allCases(), lastAmbientPose_, life_.drawUnit());
        ambientPose_ = pick.value_or(Traits::ambientFallback);
        lastAmbientPose_ = ambientPose_;
        ambientElapsed_ = 0;
        life_.ambientCooldown = tuning_.ambientPoseCooldown;
        life_.standStillElapsed = 0;
        life_.eyesClosed = false;
        transition(State::ambient);
    }
    void beginCombatPose() {
        const auto pick = GlimmetLocalLife::selectUniform(Traits::combat().allCases(), lastCombatPose_, life_.drawUnit());
        combatPose_ = pick.value_or(Traits::combatFallback);
        lastCombatPose_ = combatPose_;
        combatElapsed_ = 0;
        life_.combatCooldown = tuning_.combatPoseCooldown;
        life_.standStillElapsed = 0;
        life_.eyesClosed = false;
        transition(State::combat);
    }
    void stepIdle(double dt) {
        if (life_.fightControlled) {
            backToGuard();
            return;
        }
        if (life_.standStill) {
            if (life_.stepStandStillWait(dt)) beginAmbientPose();
            return;
        }
        using Decision = NeonGauntletFighterLife::IdleDecision;
        switch (life_.stepIdle(dt, tuning_.idleDuration, tuning_.ambientPoseChance, tuning_.combatPoseChance)) {
        case Decision::none: break;
        case Decision::ambient: beginAmbientPose(); break;
        case Decision::combat: beginCombatPose(); break;
        case Decision::walk: transition(State::walking); break;
        }
    }
    DesktopPoint stepWalking(double dt) {
        if (life_.fightControlled) {
            backToGuard();
        } else if (life_.standStill || life_.stepWalkClocks(dt, tuning_.walkDuration)) {
            transition(State::idle);
        } else {
            return {dt * tuning_.walkSpeed * life_.facing, 0};
        }
        return {};
    }
    void stepAmbient(double dt) {
        if (life_.fightControlled) {
            backToGuard();
            return;
        }
        ambientElapsed_ = GlimmetLocalLife::advancedElapsed(ambientElapsed_, dt);
        if (ambientElapsed_ < Traits::ambient().seconds(ambientPose_)) return;
        ambientElapsed_ = 0;
        life_.newStandStillWait();
        transition(State::idle);
    }
    void stepCombat(double dt) {
        if (life_.fightControlled) return;  // the guard holds; no time passes
        if (life_.standStill) {
            transition(State::idle);
            return;
        }
        combatElapsed_ = GlimmetLocalLife::advancedElapsed(combatElapsed_, dt);
        if (combatElapsed_ < Traits::combat().seconds(combatPose_)) return;
        combatElapsed_ = 0;
        fighter().endCombatPose();
    }
};

// The clamped step: the click blink (which suspends everything else), the ambient blink in idle without
// fight control, then the rule of the state.
template <class Fighter, class Traits>
DesktopPoint NeonGauntletFighterModel<Fighter, Traits>::step(double deltaTime) {
    const double dt = NeonGauntletFighterLife::clampedStep(deltaTime);
    if (!(dt > 0)) return {};

    switch (life_.stepClickBlink(dt, state_ == State::idle)) {
    case NeonGauntletFighterLife::ClickBlinkStep::endedResumingWalk: transition(State::walking); return {};
    case NeonGauntletFighterLife::ClickBlinkStep::running: return {};
    case NeonGauntletFighterLife::ClickBlinkStep::notRunning: break;
    }
    life_.stepAmbientBlink(dt, state_ == State::idle && !life_.fightControlled);

    switch (state_) {
    case State::idle: stepIdle(dt); return {};
    case State::walking: return stepWalking(dt);
    case State::grabbed: return {};
    case State::flying: return life_.stepFlight(dt, tuning_.gravity, tuning_.airDragPerSecond);
    case State::landing:
        life_.stateElapsed = GlimmetLocalLife::advancedElapsed(life_.stateElapsed, dt);
        if (life_.stateElapsed >= tuning_.landingDuration) transition(State::idle);
        return {};
    case State::ambient: stepAmbient(dt); return {};
    case State::combat: stepCombat(dt); return {};
    case State::hit:
        hitElapsed_ = GlimmetLocalLife::advancedElapsed(hitElapsed_, dt);
        if (hitElapsed_ >= Traits::hit().seconds(hitPose_)) endReaction();
        return {};
    case State::knockdown:
        if (!knockdown_.advance(Traits::knockdown(), dt)) endReaction();
        return {};
    default: fighter().stepOwnState(dt); return {};
    }
}

}  // namespace glimmets
