#include "GlimmetInteractiveEyeTrackingPass.h"

#include "Runtime/Rendering/GlimmetInteractiveEyeTracking.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QWidget>

namespace glimmets {

// Hands the frame's pointer position to each creature window whose eye tracking is supported, once
// per world frame.
void GlimmetInteractiveEyeTrackingPass::run(const GlimmetWorldFrameContext& context) {
    std::optional<DesktopPoint> pointer;
    // Without a pointer frame the position stays empty and is still passed on.
    if (context.pointerMicroPhysics) pointer = context.pointerMicroPhysics->sample.position;
    for (const auto& participant : context.participants) {
        const GlimmetInteractiveEyeTracking* tracking = participant->interactiveEyeTracking();
        if (!tracking || !tracking->supportsInteractiveEyeKit()) continue;
        // Participants that are not window controllers are skipped, since the update is a
        // controller method.
        auto* controller = dynamic_cast<GlimmetWindowController*>(participant.get());
        if (!controller) continue;
        controller->updateInteractiveEyeTracking(pointer);
    }
}

void GlimmetInteractiveEyeTrackingPass::install(GlimmetRoster& roster) {
    roster.worldPasses().interactiveEyeTrackingPass = &GlimmetInteractiveEyeTrackingPass::run;
}

}  // namespace glimmets
