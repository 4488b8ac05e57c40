#pragma once

#include "Foundation/DesktopGeometry.h"

#include <optional>

namespace glimmets {

// A behaviour model that an interaction coordinator can take over for a joint act and give back.
class GlimmetInteractionControlled {
public:
    virtual ~GlimmetInteractionControlled() = default;
    // True exactly while the model is in its controlled state.
    virtual bool isInteractionControlled() const = 0;
    // The coordinator takes over: the model enters its controlled state and keeps its velocity aside.
    virtual void enterInteractionControlled() = 0;
    // The coordinator gives the model back, with a velocity to resume or none (the model's own rule).
    virtual void exitInteractionControlled(std::optional<DesktopPoint> resuming) = 0;
};

}  // namespace glimmets
