#pragma once

#include "GlimmetShellHooks.h"

namespace glimmets {

class MacDockGeometryProbe;

// The Dock probe's part of the window-observation hooks: a change of the screens takes fresh Dock
// samples of every screen.
class GlimmetDockProbeObservationHooks final : public GlimmetWindowObservationHooks {
public:
    explicit GlimmetDockProbeObservationHooks(MacDockGeometryProbe& probe) : probe_(probe) {}
    void sampleDockForScreenChange() override;

private:
    MacDockGeometryProbe& probe_;
};

}  // namespace glimmets
