#pragma once

#include "Hosting/GlimmetBehavior.h"

namespace glimmets {

// A behaviour driven by its own state enumeration `State`, which names `idle` (where it starts),
// `flying` and `grabbed`: airborne while flying, held while grabbed, never under a parachute. A model
// that flies in more states overrides isAirborne.
template <class State>
class GlimmetStateBehavior : public GlimmetBehavior {
public:
    State state() const { return state_; }

    bool isAirborne() const override { return state_ == State::flying; }
    bool isHeld() const override { return state_ == State::grabbed; }
    bool isParachuteVisible() const override { return false; }

protected:
    State state_ = State::idle;
};

}  // namespace glimmets
