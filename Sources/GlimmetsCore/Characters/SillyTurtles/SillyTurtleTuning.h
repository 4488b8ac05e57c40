#pragma once

namespace glimmets {

// What a turtle's tuning falls back to for a Stand Still delay that is not finite.
struct SillyTurtleStandStillDefaults {
    double minimumDelay = 8;
    double maximumDelay = 18;
};

// What every turtle's body is tuned by, repaired when made: a walk-frame time of at least 0.01 s (0.01
// when not a number). Gravity is negative: y points up.
struct SillyTurtleBodyTuning {
    static constexpr int walkFrameCount = 6;

    double gravity = 0;               // points/s²
    double walkSpeed = 0;             // points/s, also toward a prop
    double idleDuration = 0;          // s
    double landingDuration = 0;       // s
    double airDragPerSecond = 0;      // horizontal speed lost per second of flight
    double walkFrameDuration = 0.01;  // s

    SillyTurtleBodyTuning(double gravity, double walkSpeed, double idleDuration, double landingDuration,
                          double airDragPerSecond, double walkFrameDuration);

    bool operator==(const SillyTurtleBodyTuning&) const = default;
};

// Didida's constants are his body's alone.
using DididaTuning = SillyTurtleBodyTuning;

// The constants of one template turtle, repaired when made: the body's, a walk of at least 0.05 s (6 s
// when not finite), a wander chance in 0...1 (0.35 when not finite), a cooldown of at least 0 (16 s when
// not finite), a Stand Still delay of at least 0.01 s and a longest delay no shorter than the shortest
// (the family's defaults when not finite).
struct SillyTurtleTuning : SillyTurtleBodyTuning {
    double wanderDuration = 6;              // s
    double wanderPersonalityChance = 0.35;  // base chance, before the activity policy
    double wanderPersonalityCooldown = 16;  // s of walking and idle time
    double standStillActionMinDelay = 8;    // s
    double standStillActionMaxDelay = 18;   // s

    SillyTurtleTuning(double gravity, double walkSpeed, double idleDuration, double wanderDuration,
                      double wanderPersonalityChance, double wanderPersonalityCooldown, double landingDuration,
                      double airDragPerSecond, double walkFrameDuration, double standStillActionMinDelay,
                      double standStillActionMaxDelay, SillyTurtleStandStillDefaults defaults = {});

    // A turtle without walk lengths or wander beats (Radov): only the frame time and the Stand Still
    // delays are repaired; the wander fields keep their defaults and are never read.
    static SillyTurtleTuning withoutWander(double gravity, double walkSpeed, double idleDuration,
                                           double landingDuration, double airDragPerSecond, double walkFrameDuration,
                                           double standStillActionMinDelay, double standStillActionMaxDelay);

    bool operator==(const SillyTurtleTuning&) const = default;
};

using DovevaTuning = SillyTurtleTuning;
using RadovTuning = SillyTurtleTuning;
using DoreduTuning = SillyTurtleTuning;
using VidazTuning = SillyTurtleTuning;

// The values the app passes for each turtle.
namespace SillyTurtleTunings {

// Doredu's Stand Still delays fall back to 18 and 40 s.
inline constexpr SillyTurtleStandStillDefaults doreduStandStillDefaults{18, 40};

SillyTurtleTuning doveva();
SillyTurtleTuning radov();
SillyTurtleTuning doredu();
SillyTurtleTuning vidaz();
DididaTuning didida();

}  // namespace SillyTurtleTunings

}  // namespace glimmets
