#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Motion/GlimmetGroundRoaming.h"
#include "Motion/MotionMath.h"

#include <functional>
#include <initializer_list>
#include <optional>

namespace glimmets {

// What survivors and zombies share: the state timer, the facing, the Stand Still flag, the lock flags,
// the waypoint roaming, the flight physics and the random source. Each model keeps its own states
// and rules and uses these parts; main thread only.
class SurvivorZombieBody {
public:
    using FacingChooser = std::function<double()>;

    // Motion never advances more than this per step; state timers take the whole step.
    static constexpr double motionStepLimit = 0.05;
    // Share of the horizontal speed kept, reversed, when a flight or slide meets a screen side.
    static constexpr double sideBounce = -0.3;

    // An empty chooser is a fair −1/+1 draw from the shared random source. Without a unit source the
    // draws come from the chooser: 0.75 when it gives 0 or more, 0.25 otherwise.
    SurvivorZombieBody(FacingChooser chooseFacing, UnitRandom randomUnit);

    // The step's time: negative and non-finite times count as none.
    static double stepTime(double deltaTime);
    static double motionStep(double dt) { return dt < motionStepLimit ? dt : motionStepLimit; }
    // Long enough to launch a resting creature.
    static bool isStrongContact(DesktopPoint impulse);

    template <class State>
    static constexpr bool isOneOf(State state, std::initializer_list<State> states) {
        for (State s : states) {
            if (s == state) return true;
        }
        return false;
    }

    double draw() { return randomUnit_(); }
    // Turns to the direction's sign when it is longer than 0.001.
    void turnToward(double horizontalDirection);
    // On starting to walk: towards a new waypoint with a roaming context, else a random side.
    void chooseRoamFacing();
    // A side of the screen met while walking: a new waypoint when one is being walked to, else about turn.
    void turnAtSide();

    struct Walk {
        DesktopPoint displacement;
        bool arrived = false;   // at the waypoint, which is then cleared
        bool timedOut = false;  // a straight walk reached its duration; no displacement
    };
    // One walking step: to the waypoint when there are a context and a target (no timer), else straight
    // ahead along the facing until `duration`.
    Walk walk(double speed, double dt, double duration);
    // Gravity, then air drag, then the move with the new velocity.
    DesktopPoint fly(double gravity, double airDragPerSecond, double motion);

    DesktopPoint velocity{};
    double facing = 1;
    bool standStill = false;
    double stateElapsed = 0;
    std::optional<GlimmetRoamingContext> roamingContext;
    GlimmetGroundRoaming groundRoaming;
    GlimmetGroundRoamingPolicy roamingPolicy{0.825, 100, 14};
    bool soloAmbientPending = false;
    bool pairInteractionLocked = false;
    bool combatInteractionLocked = false;
    bool outcomeInteractionLocked = false;

private:
    UnitRandom randomUnit_;
};

}  // namespace glimmets
