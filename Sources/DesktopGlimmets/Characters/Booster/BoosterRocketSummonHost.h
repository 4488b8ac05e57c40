#pragma once

#include <memory>

namespace glimmets {

class GlimmetWindowController;

// The application brings the Booster's rocket and spring, beside the creature that asked.
// The roster holds it weakly (GlimmetRoster::presentationHost); a caller that finds none does nothing.
// Main thread only.
class BoosterRocketSummonHost {
public:
    virtual ~BoosterRocketSummonHost() = default;
    virtual std::shared_ptr<GlimmetWindowController> ensureBoosterRocketVisible(GlimmetWindowController& near) = 0;
    virtual std::shared_ptr<GlimmetWindowController> ensureBoosterSpringVisible(GlimmetWindowController& near) = 0;
};

}  // namespace glimmets
