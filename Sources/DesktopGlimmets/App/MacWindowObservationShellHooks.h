#pragma once

#include "App/GlimmetShellHooks.h"

namespace glimmets {

class MacDockGeometryProbe;
class MacWindowObservationService;

// The shell's window-observation steps: the service goes live at launch and starts or stops with the
// window-interactions setting (the shell decides when), and the Dock probe resamples every screen when
// the screens change.
class MacWindowObservationShellHooks final : public GlimmetWindowObservationHooks {
public:
    MacWindowObservationShellHooks(MacWindowObservationService& service, MacDockGeometryProbe& dockProbe)
        : service_(service), dockProbe_(dockProbe) {}

    void useLiveDesktop() override;
    void start() override;
    void stop() override;
    void sampleDockForScreenChange() override;

private:
    MacWindowObservationService& service_;
    MacDockGeometryProbe& dockProbe_;
};

}  // namespace glimmets
