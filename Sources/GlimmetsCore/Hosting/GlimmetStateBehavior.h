#pragma once

#include "Hosting/GlimmetBehavior.h"
#include "Motion/GlimmetBodyMotion.h"

namespace glimmets {

// A behaviour driven by its own state enumeration `State`, which names `grabbed` and the flight state
// (`flying` unless the model names another) and starts in `idle` unless the model hands its own first
// state to the constructor: airborne while in the flight state, held while grabbed, never under a
// parachute. A model that flies in more states overrides isAirborne.
template <class State, State flightState = State::flying>
class GlimmetStateBehavior : public GlimmetBehavior {
public:
    State state() const { return state_; }

    bool isAirborne() const override { return state_ == flightState; }
    bool isHeld() const override { return state_ == State::grabbed; }
    bool isParachuteVisible() const override { return false; }

protected:
    GlimmetStateBehavior() = default;
    explicit GlimmetStateBehavior(State initial) : state_(initial) {}

    State state_ = State::idle;
};

// A body that is grabbed, thrown and flies under its own physics: a state machine as above plus a
// velocity. It never steers along the floor and stops rising at the top edge while in flight. A push
// is taken as GlimmetBodyMotion::takeImpulse says, from minimumContactImpulse; a body it knocks off
// is released with it.
template <class State, State flightState = State::flying>
class GlimmetBodyBehavior : public GlimmetStateBehavior<State, flightState> {
public:
    DesktopPoint velocity() const { return velocity_; }

    bool wantsGroundMotion() const override { return false; }
    void applyContactImpulse(DesktopPoint impulse) override {
        const bool flying = this->state_ == flightState;
        if (GlimmetBodyMotion::takeImpulse(flying, velocity_, impulse, GlimmetBehavior::minimumContactImpulse)) {
            this->release(impulse);
        }
    }
    void hitCeiling() override {
        if (this->state_ == flightState && velocity_.y > 0) velocity_.y = 0;
    }

protected:
    using GlimmetStateBehavior<State, flightState>::GlimmetStateBehavior;

    DesktopPoint flightStep(double dt, double gravity, double airDragPerSecond) {
        return GlimmetBodyMotion::flightStep(velocity_, dt, gravity, airDragPerSecond);
    }

    DesktopPoint velocity_;
};

}  // namespace glimmets
