/*
 * Forwards a change of the screens to the Dock probe as a sampling of every screen, tagged with
 * the screen-parameters reason.
 */
#include "GlimmetDockProbeObservationHooks.h"

#include "Runtime/Windowing/MacDockGeometryProbe.h"

namespace glimmets {

void GlimmetDockProbeObservationHooks::sampleDockForScreenChange() {
    probe_.sampleAllScreens(MacDockGeometrySamplePolicy::screenParametersChanged);
}

}  // namespace glimmets
