#pragma once

namespace glimmets {

// A behaviour model whose context menu offers a Stand Still toggle. While Stand Still is on, the
// model's wantsGroundMotion() is false.
class GlimmetStandStillControlling {
public:
    virtual ~GlimmetStandStillControlling() = default;
    virtual bool isStandStillEnabled() const = 0;
    // Stores the flag; whatever else happens at that moment is the model's own rule.
    virtual void setStandStillEnabled(bool enabled) = 0;
};

}  // namespace glimmets
