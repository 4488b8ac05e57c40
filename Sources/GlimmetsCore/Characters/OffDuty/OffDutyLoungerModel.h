#pragma once

#include "Characters/OffDuty/OffDutyLounger.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetClickReacting.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetLoungeToggling.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Hosting/GlimmetThermosDrinking.h"
#include "Motion/GlimmetAmbientBlink.h"
#include "Motion/GlimmetFacing.h"
#include "Sensing/WindowPeek/WindowPeekAttaching.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace glimmets {

// What the off-duty loungers' models (Vizud, Zavo, Vozeruzo) share: being grabbed, thrown and landing,
// walking and flying, the chosen edge and the stand-still toggle, the window peek, the blink and the
// step's common start. `State` is the lounger's state enumeration; it names idle, walking, edgeChill,
// poking, grabbed, flying and landing like every lounger's. `Tuning` is the lounger's numbers, kept
// cleaned (`Tuning::cleaned`); the shared rules read the fields every lounger's tuning has. A lounger's
// own states and offers stay its own: it implements `transition`. Main thread only.
template <class State, class Tuning>
class OffDutyLoungerModel : public GlimmetBehavior,
                            public GlimmetDragFacing,
                            public GlimmetStandStillControlling,
                            public GlimmetLoungeToggling,
                            public GlimmetEdgeChillChoosing,
                            public GlimmetThermosDrinking,
                            public WindowPeekAttaching,
                            public GlimmetClickReacting {
public:
    // A step never moves a lounger by more than this much time.
    static constexpr double maximumMotionStep = 0.05;

    const Tuning& tuning() const { return tuning_; }
    State state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }
    bool eyesClosed() const { return eyesClosed_; }
    bool isLoungeEnabled() const { return loungeEnabled_; }
    bool holdsPropAdmission() const { return holdsPropAdmission_; }
    bool hasCompletedWanderSinceAmbient() const { return hasCompletedWanderSinceAmbient_; }
    double ambientCooldownRemaining() const { return ambientCooldownRemaining_; }
    double stateElapsed() const { return stateElapsed_; }
    double actionElapsed() const { return actionElapsed_; }
    double walkElapsed() const { return walkElapsed_; }
    bool isEdgeChillSipping() const { return edgeChillSipping_; }
    double landingProgress() const {
        if (state_ != State::landing) return 0;
        return std::clamp(stateElapsed_ / tuning_.landingDuration, 0.0, 1.0);
    }

    // MARK: GlimmetBehavior

    bool isAirborne() const override { return state_ == State::flying; }
    bool isHeld() const override { return state_ == State::grabbed; }
    bool wantsGroundMotion() const override { return !windowPeek_ && state_ == State::walking && !standStill_; }
    bool isParachuteVisible() const override { return false; }
    // Timers advance by the whole step, motion by at most 0.05 s; a step not above 0 or not finite does
    // nothing. A peek holds him still; the lounge toggle asks for the chair, a chosen edge draws him to it.
    DesktopPoint step(double deltaTime) override {
        if (!(deltaTime > 0) || !std::isfinite(deltaTime)) return {};
        const double dt = deltaTime;
        const double motionDt = std::min(dt, maximumMotionStep);
        beforeStep(dt);
        if (!beginStep(dt)) return {};
        if (loungeEnabled_) {
            askForLounge();
        } else {
            maintainEdgeSeek();
        }
        switch (state_) {
        case State::grabbed: return {};
        case State::flying: return stepFlying(motionDt);
        case State::landing:
            stepLanding(dt);
            return {};
        default: return stepState(dt, motionDt);
        }
    }
    GlimmetPresentation presentation() const override {
        if (state_ == State::landing) return {false, true, landingProgress()};
        if (state_ == State::grabbed || state_ == State::flying) return {false, false, 0};
        return {false, true, 1};
    }
    void grab() override {
        windowPeek_.reset();
        velocity_ = {};
        eyesClosed_ = false;
        resumeWalkAfterPoke_ = false;
        transition(State::grabbed);
    }
    void release(DesktopPoint velocity) override {
        windowPeek_.reset();
        faceSignOf(velocity.x);
        velocity_ = velocity;
        eyesClosed_ = false;
        transition(State::flying);
    }
    void dropFromMagnet() override { release(DesktopPoint{}); }
    void leaveSupport() override { release(DesktopPoint{}); }
    void applyContactImpulse(DesktopPoint impulse) override {
        if (state_ == State::flying) {
            velocity_ = impulse;
        } else if (std::hypot(impulse.x, impulse.y) >= minimumContactImpulse) {
            release(impulse);
        }
    }
    void hitHorizontalBoundary() override {
        if (state_ == State::flying) {
            velocity_.x *= -0.3;
            return;
        }
        if (state_ != State::walking) return;
        facing_ = -facing_;
        if (chosenEdgeChill_ || sources_.rollEdgeChill()) {
            edgeChillTargetDuration_ = drawBetween(tuning_.edgeChillDuration, tuning_.maximumEdgeChillDuration);
            transition(State::edgeChill);
        }
    }
    void hitCeiling() override {
        if (state_ == State::flying && velocity_.y > 0) velocity_.y = 0;
    }
    void land() override {
        if (state_ != State::flying) return;
        velocity_ = {};
        eyesClosed_ = false;
        transition(State::landing);
    }

    // MARK: Capabilities

    void faceToward(double horizontalDirection) override { faceSignOf(horizontalDirection); }
    bool isStandStillEnabled() const override { return standStill_; }
    void setStandStillEnabled(bool enabled) override {
        if (enabled == standStill_) return;
        standStill_ = enabled;
        if (!enabled) return;
        if (state_ == State::walking) transition(State::idle);
        velocity_ = {};
    }
    std::optional<GlimmetEdgeSide> chosenEdgeChill() const override { return chosenEdgeChill_; }
    void setEdgeChill(std::optional<GlimmetEdgeSide> side) override {
        chosenEdgeChill_ = side;
        if (side) {
            loungeEnabled_ = false;
            maintainEdgeSeek();
        } else if (state_ == State::edgeChill) {
            beginWalking(false);
        }
    }
    double facing() const override { return facing_; }
    std::optional<WindowPeekPose> windowPeek() const override { return windowPeek_; }
    void presentWindowPeek(WindowPeekPose pose, std::optional<double> facing) override {
        windowPeek_ = pose;
        facing_ = adoptedFacing(facing_, facing);
    }
    void stickWindowPeek(WindowPeekPose pose, std::optional<double> facing) override {
        presentWindowPeek(pose, facing);
        velocity_ = {};
        if (state_ != State::idle) transition(State::idle);
    }
    void clearWindowPeek() override { windowPeek_.reset(); }

    // The click reaction: a poke for the lounger's hold (a walk resumes afterwards with the same facing),
    // refused while peeking, poked, held, flying, landing or in a chair the lounge toggle holds.
    bool beginClickPoke() {
        if (windowPeek_ || state_ == State::poking || inHandOrAir()) return false;
        if (loungeEnabled_ && inChair()) return false;
        resumeWalkAfterPoke_ = state_ == State::walking && !standStill_;
        transition(State::poking);
        return true;
    }
    bool reactToClick() override { return beginClickPoke(); }

protected:
    OffDutyLoungerModel(const Tuning& tuning, OffDutyLoungerSources sources)
        : tuning_(Tuning::cleaned(tuning)),
          sources_(std::move(sources)),
          ambientBlink_(tuning_.ambientBlink, sources_.randomBlinkInterval) {
        sources_.fillDefaults(tuning_.edgeChillChanceOnWall);
        idleTargetDuration_ = drawIdleDuration();
        walkTargetDuration_ = tuning_.walkDuration;
        edgeChillTargetDuration_ = tuning_.edgeChillDuration;
        lawnChairLoungeTargetDuration_ = tuning_.lawnChairLoungeDuration;
        lawnChairAwayTargetDuration_ = tuning_.lawnChairAwayDuration;
        ambientCooldownRemaining_ = tuning_.initialAmbientDelay;
    }
    // Gives the token back when the lounger still holds it.
    ~OffDutyLoungerModel() override {
        if (holdsPropAdmission_) sources_.releaseAdmission();
    }

    virtual void transition(State next) = 0;
    // In any of the lounger's chair states, from unfolding (or sitting down) to folding (or getting up).
    virtual bool inChair() const = 0;
    // The lounger's own clocks that run before anything else of a step, even while it peeks.
    virtual void beforeStep(double) {}
    // Every state but grabbed, flying and landing.
    virtual DesktopPoint stepState(double dt, double motionDt) = 0;
    // The idle's end, its next state chosen.
    virtual void endIdle() = 0;
    void stepIdle(double dt) {
        if (standStill_) return;
        stateElapsed_ += dt;
        if (stateElapsed_ >= idleTargetDuration_) endIdle();
    }

    double drawBetween(double lower, double upper) const { return sources_.drawBetween(lower, upper); }
    double drawIdleDuration() const { return drawBetween(tuning_.idleDuration, tuning_.maximumIdleDuration); }
    void faceSignOf(double direction) { facing_ = OffDutyLounger::facingSign(facing_, direction); }
    bool inHandOrAir() const { return state_ == State::grabbed || state_ == State::flying || state_ == State::landing; }

    void beginWalking(bool keepFacing) {
        if (!keepFacing) facing_ = sources_.chooseFacing() < 0 ? -1 : 1;
        walkTargetDuration_ = drawBetween(tuning_.walkDuration, tuning_.maximumWalkDuration);
        transition(State::walking);
    }
    // With a chosen edge he walks to it and chills there without end.
    void maintainEdgeSeek() {
        if (!chosenEdgeChill_ || inHandOrAir()) return;
        const double toward = OffDutyLounger::edgeDirection(*chosenEdgeChill_);
        if (state_ == State::edgeChill && facing_ == -toward) return;  // already chilling at that edge
        facing_ = toward;
        if (state_ != State::walking) beginWalking(true);
    }
    // The common start of a step: the cooldown, the blink (only when idle without a peek) and the peek,
    // which holds him still; false when the step ends there.
    bool beginStep(double dt) {
        ambientCooldownRemaining_ = std::max(ambientCooldownRemaining_ - dt, 0.0);
        const bool blinking = state_ == State::idle && !windowPeek_;
        ambientBlink_.step(dt, blinking);
        eyesClosed_ = blinking && ambientBlink_.eyesClosed();
        if (!windowPeek_) return true;
        velocity_ = {};
        return false;
    }
    // The walk: idle with stand-still on (no chosen edge), idle at the walk's end (no chosen edge),
    // else the step's displacement.
    DesktopPoint stepWalking(double dt, double motionDt) {
        if (standStill_ && !chosenEdgeChill_) {
            transition(State::idle);
            return {};
        }
        stateElapsed_ += dt;
        walkElapsed_ += dt;
        if (!chosenEdgeChill_ && stateElapsed_ >= walkTargetDuration_) {
            hasCompletedWanderSinceAmbient_ = true;
            transition(State::idle);
            return {};
        }
        return {motionDt * tuning_.walkSpeed * facing_, 0};
    }
    DesktopPoint stepFlying(double motionDt) {
        velocity_.y += tuning_.gravity * motionDt;
        velocity_.x *= std::pow(std::max(1 - tuning_.airDragPerSecond, 0.0), motionDt);
        return {velocity_.x * motionDt, velocity_.y * motionDt};
    }
    void stepLanding(double dt) {
        stateElapsed_ += dt;
        if (stateElapsed_ >= tuning_.landingDuration) transition(State::idle);
    }
    // The edge chill's own clock: without a chosen edge it ends at its drawn time in an idle that counts
    // as a wander.
    void stepEdgeChillClock(double dt) {
        stateElapsed_ += dt;
        if (!chosenEdgeChill_ && stateElapsed_ >= edgeChillTargetDuration_) {
            hasCompletedWanderSinceAmbient_ = true;
            transition(State::idle);
        }
    }
    // Sips at the edge, on the action clock: a sip of `sipDuration`, then a wait drawn in the range.
    void startSipWait(double minimumWait, double maximumWait) {
        edgeChillSipWait_ = drawBetween(minimumWait, maximumWait);
    }
    void stepSips(double sipDuration, double minimumWait, double maximumWait) {
        if (edgeChillSipping_) {
            if (actionElapsed_ < sipDuration) return;
            edgeChillSipping_ = false;
            actionElapsed_ = 0;
            startSipWait(minimumWait, maximumWait);
        } else if (actionElapsed_ >= edgeChillSipWait_) {
            edgeChillSipping_ = true;
            actionElapsed_ = 0;
        }
    }
    // The end of a poke: the walk it interrupted goes on with its facing unless he stands still; else idle.
    void endPoke() {
        const bool resume = resumeWalkAfterPoke_ && !standStill_;
        resumeWalkAfterPoke_ = false;
        if (resume) {
            beginWalking(true);
        } else {
            transition(State::idle);
        }
    }
    // A drink offered from the menu, refused while peeking, lounging, in a chair, held, flying, landing or
    // already drinking.
    bool beginDrink(State drink) {
        if (windowPeek_ || loungeEnabled_ || inChair() || inHandOrAir() || state_ == drink) return false;
        transition(drink);
        return true;
    }
    // Runs the action clock of a timed pose; true once it has run `duration`.
    bool runAction(double dt, double duration) {
        actionElapsed_ += dt;
        return actionElapsed_ >= duration;
    }
    // The chair, from `enter` (unfolding it or sitting down) to `leave` (folding it or getting up), each
    // of `changeDuration` on the action clock; leaving ends the gag. The lounge runs its drawn time into
    // away unless the user holds him there; away goes back to the lounge when the toggle comes on, else
    // runs its time into `leave`.
    void stepChair(double dt, State enter, State leave, double changeDuration) {
        if (state_ == enter) {
            if (runAction(dt, changeDuration)) transition(State::lawnChairLounge);
        } else if (state_ == State::lawnChairLounge) {
            if (loungeEnabled_) return;
            stateElapsed_ += dt;
            if (stateElapsed_ >= lawnChairLoungeTargetDuration_) transition(State::lawnChairAway);
        } else if (state_ == State::lawnChairAway) {
            if (loungeEnabled_) {
                transition(State::lawnChairLounge);
                return;
            }
            stateElapsed_ += dt;
            if (stateElapsed_ >= lawnChairAwayTargetDuration_) transition(leave);
        } else if (state_ == leave && runAction(dt, changeDuration)) {
            finishGag();
        }
    }
    // The lounge toggle: on clears the chosen edge and asks for the chair; off gets up from a running chair
    // (`seated`, the lounge or away) through `leave`.
    void applyLoungeToggle(bool enabled, State seated, State leave) {
        if (enabled) {
            chosenEdgeChill_.reset();
            loungeEnabled_ = true;
            askForLounge();
            return;
        }
        loungeEnabled_ = false;
        if (isSeated(seated)) transition(leave);
    }
    bool isSeated(State seated) const {
        return state_ == seated || state_ == State::lawnChairLounge || state_ == State::lawnChairAway;
    }
    // A gag over: a walk in a fresh direction, and a new wander before the next gag.
    void finishGag() {
        hasCompletedWanderSinceAmbient_ = false;
        beginWalking(false);
    }
    virtual void askForLounge() = 0;

    // Gives the token back and starts the pause before the next prop gag.
    void giveBackAdmission(double cooldown) {
        if (!holdsPropAdmission_) return;
        sources_.releaseAdmission();
        holdsPropAdmission_ = false;
        ambientCooldownRemaining_ = cooldown;
    }

    Tuning tuning_;
    OffDutyLoungerSources sources_;
    State state_ = State::idle;
    DesktopPoint velocity_;
    double facing_ = 1;
    bool eyesClosed_ = false;
    bool standStill_ = false;
    std::optional<WindowPeekPose> windowPeek_;
    bool loungeEnabled_ = false;
    std::optional<GlimmetEdgeSide> chosenEdgeChill_;
    double stateElapsed_ = 0;
    double walkElapsed_ = 0;
    double actionElapsed_ = 0;
    double idleTargetDuration_ = 0;
    double walkTargetDuration_ = 0;
    double edgeChillTargetDuration_ = 0;
    double lawnChairLoungeTargetDuration_ = 0;
    double lawnChairAwayTargetDuration_ = 0;
    double ambientCooldownRemaining_ = 0;
    bool hasCompletedWanderSinceAmbient_ = false;
    double edgeChillSipWait_ = 0;
    bool edgeChillSipping_ = false;
    bool holdsPropAdmission_ = false;
    bool resumeWalkAfterPoke_ = false;
    GlimmetAmbientBlink ambientBlink_;
};

}  // namespace glimmets
