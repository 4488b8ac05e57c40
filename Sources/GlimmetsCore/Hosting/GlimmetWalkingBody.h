#pragma once

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetDragFacing.h"
#include "Hosting/GlimmetStandStillControlling.h"
#include "Motion/MotionMath.h"

#include <cmath>

namespace glimmets {

// Stand Still as a plain switch the model reads.
class GlimmetStandStillSwitch : public GlimmetStandStillControlling {
public:
    bool isStandStillEnabled() const override { return standStill_; }

protected:
    bool standStill_ = false;
};

// The body of a creature driven by its own state enumeration `State`, which names `flying` and
// `grabbed`: the state and velocity it keeps and what they alone decide. Airborne exactly while
// flying, held exactly while grabbed, never under a parachute; a model that answers otherwise overrides.
template <class State>
class GlimmetWalkingBody : public GlimmetBehavior {
public:
    State state() const { return state_; }
    DesktopPoint velocity() const { return velocity_; }

    // GlimmetBehavior
    bool isAirborne() const override { return state_ == State::flying; }
    bool isHeld() const override { return state_ == State::grabbed; }
    bool isParachuteVisible() const override { return false; }
    // In flight the push, made finite, becomes the velocity; at rest a finite one at least
    // minimumContactImpulse long throws the creature with it.
    void applyContactImpulse(DesktopPoint impulse) override {
        if (state_ == State::flying) {
            velocity_ = motion::finiteOrZero(impulse);
            return;
        }
        const double length = std::hypot(impulse.x, impulse.y);
        if (std::isfinite(length) && length >= minimumContactImpulse) release(impulse);
    }
    // In flight an upward velocity stops; elsewhere the ceiling changes nothing.
    void hitCeiling() override {
        if (state_ == State::flying && velocity_.y > 0) velocity_.y = 0;
    }
    // Only from flight: the velocity goes and the model's landing begins.
    void land() override {
        if (state_ != State::flying) return;
        velocity_ = {};
        enterLanding();
    }

protected:
    explicit GlimmetWalkingBody(State initial) : state_(initial) {}

    // What a landing from flight starts; a model that lands otherwise overrides land instead.
    virtual void enterLanding() {}

    State state_;
    DesktopPoint velocity_{};
};

// A walking body the user turns by dragging and stops with Stand Still: any non-zero direction turns
// it, zero and NaN leave the facing alone.
template <class State>
class GlimmetSteeredWalkingBody : public GlimmetWalkingBody<State>,
                                  public GlimmetDragFacing,
                                  public GlimmetStandStillSwitch {
public:
    // +1 faces and walks to the screen's right, -1 to the left.
    double facing() const { return facing_; }

    // GlimmetDragFacing
    void faceToward(double horizontalDirection) override {
        facing_ = strictFacing(facing_ > 0 ? 1 : -1, horizontalDirection);
    }

protected:
    using GlimmetWalkingBody<State>::GlimmetWalkingBody;

    double facing_ = 1;
};

}  // namespace glimmets
