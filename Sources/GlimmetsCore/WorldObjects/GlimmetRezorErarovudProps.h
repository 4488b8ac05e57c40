#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Foundation/DesktopVector.h"
#include "WorldObjects/GlimmetWorldObjectKind.h"

namespace glimmets {

// The penguins' props: scenery that the user gives a penguin (one kind per species), never spawned on
// their own and never walked to. What moves is the snowball (thrown straight and level until its life
// ends or it leaves the screen), the ice block (sliding until it stops or reaches an edge) and the
// little fish (which twitches now and then).
namespace GlimmetRezorErarovudProps {

inline constexpr double lifetime = 300;              // seconds, every kind but the snowball
inline constexpr double snowballLifetime = 2.6;      // seconds
inline constexpr double snowballSpeed = 240;         // points per second
inline constexpr double iceBlockSpeed = 140;         // points per second
inline constexpr double iceBlockDeceleration = 180;  // points per second, each second
// The little fish shows its twitch (variant 1) from this point of every period to the period's end.
inline constexpr double littleFishTwitchPeriod = 4;
inline constexpr double littleFishTwitchStart = 3.82;

// The eight penguin kinds, icePatch to iceBlock.
bool isRezorErarovudKind(GlimmetWorldObjectKind kind);

// +1 for a facing of 0 or more, else -1.
double facingSign(double facing);

// The life of a new prop of the kind.
double initialLife(GlimmetWorldObjectKind kind);
// The snowball and the ice block start moving toward the facing; every other kind stands still.
DesktopVector initialVelocity(GlimmetWorldObjectKind kind, double facing);

// Where a tossed snowball starts: beside the penguin toward its facing, a little above the middle of
// its panel, kept inside the area (the visible frame).
DesktopRect snowballFrame(const DesktopRect& panel, const DesktopRect& area, double facing);

struct IceBlockGlide {
    DesktopRect frame;
    DesktopVector velocity;

    bool operator==(const IceBlockGlide&) const = default;
};
// One step of the ice block's slide after its motion step: flush with an edge of the area it crossed,
// and stopped there; otherwise slower by the deceleration. A step that is not positive changes nothing.
IceBlockGlide iceBlockGlide(const DesktopRect& frame, const DesktopVector& velocity, const DesktopRect& area,
                            double deltaTime);

// The fish's picture at a clock of `elapsed` seconds since it was placed: 1 in the twitch, else 0.
int littleFishVariant(double elapsed);

}  // namespace GlimmetRezorErarovudProps

}  // namespace glimmets
