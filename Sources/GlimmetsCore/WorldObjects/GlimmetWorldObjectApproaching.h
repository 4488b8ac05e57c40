#pragma once

#include "WorldObjects/GlimmetWorldObjectCapability.h"

namespace glimmets {

// A creature model that can walk up to a prop reserved for it. The world-object coordinator asks it
// whether it may go now, how fast, and has it start or keep walking that way.
class GlimmetWorldObjectApproaching {
public:
    virtual ~GlimmetWorldObjectApproaching() = default;
    virtual bool canBeginWorldObjectApproach() const = 0;
    // Points per second.
    virtual double worldObjectApproachSpeed() const = 0;
    // `horizontalDirection` is the signed distance from the creature's panel centre to the prop's
    // centre; true while the creature is (still) approaching.
    virtual bool beginOrContinueWorldObjectApproach(double horizontalDirection) = 0;
};

// A creature model that reacts to props offering any of these capabilities; the coordinator pairs it
// only with such props.
class GlimmetWorldObjectCapabilityResponding {
public:
    virtual ~GlimmetWorldObjectCapabilityResponding() = default;
    virtual GlimmetWorldObjectCapabilitySet worldObjectResponseCapabilities() const = 0;
};

}  // namespace glimmets
