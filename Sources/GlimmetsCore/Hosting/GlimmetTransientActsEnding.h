#pragma once

namespace glimmets {

// A behaviour model with short acts of its own that must stop when the registry calls every
// interaction off or the creature leaves the world (a hop in progress, a standoff with the pointer).
class GlimmetTransientActsEnding {
public:
    virtual ~GlimmetTransientActsEnding() = default;
    // Ends them at once; true when something was running (the host then re-applies the model).
    virtual bool endTransientActs() = 0;
};

}  // namespace glimmets
