#pragma once

#include <memory>

namespace glimmets {

class GlimmetWindowController;

// The application brings the bone and the bobblehead Zuvudo fetches, beside the creature that asked.
// The roster holds it weakly (GlimmetRoster::presentationHost); a caller that finds none does nothing.
// Main thread only.
class ZuvudoBoneSpawnHost {
public:
    virtual ~ZuvudoBoneSpawnHost() = default;
    virtual std::shared_ptr<GlimmetWindowController> ensureGuideBoneVisible(GlimmetWindowController& near) = 0;
    virtual std::shared_ptr<GlimmetWindowController> ensureZuvudoBobbleheadVisible(GlimmetWindowController& near) = 0;
};

}  // namespace glimmets
