#pragma once

#include "WorldObjects/GlimmetWorldObjectKindFwd.h"

namespace glimmets {

// A behaviour model that walks up to a prop it has reserved. The host asks it on every simulation
// step, before the model's own step, while a reservation is in force.
class GlimmetWorldObjectApproaching {
public:
    virtual ~GlimmetWorldObjectApproaching() = default;
    // Whether the creature may start or keep walking toward a prop now.
    virtual bool canBeginWorldObjectApproach() const = 0;
    // The walking speed used for such an approach, in points per second.
    virtual double worldObjectApproachSpeed() const = 0;
    // `horizontalDirection` is the signed distance from the creature's panel centre to the prop's
    // centre; the model walks that way and answers whether it is (still) approaching.
    virtual bool beginOrContinueWorldObjectApproach(double horizontalDirection) = 0;
};

// A behaviour model that responds to props offering any of these capabilities.
class GlimmetWorldObjectCapabilityResponding {
public:
    virtual ~GlimmetWorldObjectCapabilityResponding() = default;
    virtual GlimmetWorldObjectCapabilities worldObjectResponseCapabilities() const = 0;
};

}  // namespace glimmets
