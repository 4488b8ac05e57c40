#pragma once

#include "Characters/SurvivorZombie/SurvivorZombieBody.h"
#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetHostCapabilities.h"
#include "Hosting/GlimmetStandStillControlling.h"

namespace glimmets {

// The one model design survivors and zombies share: the host's answers that do not depend on the
// species, over a SurvivorZombieBody. `Model` changes state only through its own
// transition(State, bool preserveLock); `State` has idle, grabbed, flying and landing.
template <class Model, class State>
class SurvivorZombieModelBase : public GlimmetBehavior,
                                public GlimmetDragFacing,
                                public GlimmetStandStillControlling,
                                public GlimmetRoamingContextReceiving {
public:
    using FacingChooser = SurvivorZombieBody::FacingChooser;

    State state() const { return state_; }
    DesktopPoint velocity() const { return body_.velocity; }
    double facing() const { return body_.facing; }
    double stateElapsed() const { return body_.stateElapsed; }
    const std::optional<DesktopPoint>& roamingTarget() const { return body_.groundRoaming.target; }
    bool isSoloAmbientPending() const { return body_.soloAmbientPending; }
    bool isCombatInteractionLocked() const { return body_.combatInteractionLocked; }
    bool isOutcomeInteractionLocked() const { return body_.outcomeInteractionLocked; }

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == State::flying; }
    bool isHeld() const override { return state_ == State::grabbed; }
    bool isParachuteVisible() const override { return false; }
    GlimmetPresentation presentation() const override {
        const bool inHand = state_ == State::grabbed || state_ == State::flying;
        return {.isParachuteVisible = false, .landing = !inHand, .landingProgress = inHand ? 0.0 : 1.0};
    }
    void release(DesktopPoint velocity) override {
        body_.velocity = motion::finiteOrZero(velocity);
        model().transition(State::flying, false);
    }
    // Replaces a flight's velocity; launches a resting creature only when strong enough.
    void applyContactImpulse(DesktopPoint impulse) override {
        if (!motion::isFinite(impulse)) return;
        if (state_ == State::flying) {
            body_.velocity = impulse;
        } else if (SurvivorZombieBody::isStrongContact(impulse)) {
            body_.velocity = impulse;
            model().transition(State::flying, false);
        }
    }
    void hitCeiling() override {
        if (state_ == State::flying && body_.velocity.y > 0) body_.velocity.y = 0;
    }
    void land() override {
        if (state_ != State::flying) return;
        body_.velocity = {};
        model().transition(State::landing, false);
    }

    // GlimmetDragFacing: a direction longer than 0.001 turns it.
    void faceToward(double horizontalDirection) override { body_.turnToward(horizontalDirection); }

    // GlimmetStandStillControlling
    bool isStandStillEnabled() const override { return body_.standStill; }

    // GlimmetRoamingContextReceiving; the host passes it every step.
    void updateRoamingContext(const GlimmetRoamingContext& context) override { body_.roamingContext = context; }
    void clearRoamingContext() { body_.roamingContext.reset(); }
    const std::optional<GlimmetRoamingContext>& roamingContext() const { return body_.roamingContext; }

protected:
    SurvivorZombieModelBase(FacingChooser chooseFacing, UnitRandom randomUnit)
        : body_(std::move(chooseFacing), std::move(randomUnit)) {}

    // Moves on to `next` once the timer, advanced by the whole step, reaches `duration`.
    void timed(double dt, double duration, State next, bool preserveLock = false) {
        body_.stateElapsed += dt;
        if (body_.stateElapsed >= duration) model().transition(next, preserveLock);
    }
    // Idle: once a roam's pause is over its solo beat `solo`, otherwise after the idle time the next
    // roam; the timer runs on while held aside, but nothing starts.
    DesktopPoint idleStep(double dt, bool heldAside, double postRoamPause, double idleDuration, State solo, State roam) {
        body_.stateElapsed += dt;
        if (heldAside) return {};
        if (body_.soloAmbientPending) {
            if (body_.stateElapsed >= postRoamPause) {
                body_.soloAmbientPending = false;
                model().transition(solo, false);
            }
        } else if (body_.stateElapsed >= idleDuration) {
            model().transition(roam, false);
        }
        return {};
    }
    // A grab ends every beat, pair, fight and outcome the creature was held in.
    void dropEveryLock() {
        body_.soloAmbientPending = false;
        body_.pairInteractionLocked = false;
        body_.combatInteractionLocked = false;
        body_.outcomeInteractionLocked = false;
    }
    static constexpr bool isOneOf(State state, std::initializer_list<State> states) {
        return SurvivorZombieBody::isOneOf(state, states);
    }

    State state_ = State::idle;
    SurvivorZombieBody body_;

private:
    Model& model() { return static_cast<Model&>(*this); }
};

}  // namespace glimmets
