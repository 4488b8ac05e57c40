/*
 * Forwards the shell's observation calls to the service and the Dock probe, both held by
 * reference. A screen change resamples every screen under the screen-parameters-changed policy.
 */
#include "App/MacWindowObservationShellHooks.h"

#include "Runtime/WindowPhysics/MacWindowObservationService.h"
#include "Runtime/Windowing/MacDockGeometryProbe.h"

namespace glimmets {

void MacWindowObservationShellHooks::useLiveDesktop() { service_.useLiveDesktop(); }

void MacWindowObservationShellHooks::start() { service_.start(); }

void MacWindowObservationShellHooks::stop() { service_.stop(); }

void MacWindowObservationShellHooks::sampleDockForScreenChange() {
    dockProbe_.sampleAllScreens(MacDockGeometrySamplePolicy::screenParametersChanged);
}

}  // namespace glimmets
