#include "GlimmetShellHooks.h"

#include "Foundation/Log.h"
#include "Keyboard/KeyboardObservationSeam.h"
#include "Runtime/GlimmetRuntimeMetrics.h"

#include <string>

namespace glimmets {

void GlimmetKeyboardStageHooks::teardownObservation() {
    KeyboardObservationSession& session = KeyboardObservationHost::session();
    session.teardown();
    // What the session shows afterwards, for runtime diagnostics; never anything about what was typed.
    if (GlimmetRuntimeMetrics::isEnabled()) {
        const bool idle = session.phase() == KeyboardObservationPhase::idle;
        logLine("GlimmetRuntime", std::string("keyboard observation torn down phase=") + (idle ? "idle" : "active") +
                                      " subscriber=" + (session.onSampleChanged ? "set" : "none"));
    }
}

}  // namespace glimmets
