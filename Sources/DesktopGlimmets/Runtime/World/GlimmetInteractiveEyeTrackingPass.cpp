#include "GlimmetInteractiveEyeTrackingPass.h"

#include "Runtime/Rendering/GlimmetInteractiveEyeTracking.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <QWidget>

namespace glimmets {

void GlimmetInteractiveEyeTrackingPass::run(const GlimmetWorldFrameContext& context) {
    std::optional<DesktopPoint> pointer;
    if (context.pointerMicroPhysics) pointer = context.pointerMicroPhysics->sample.position;
    for (const auto& participant : context.participants) {
        auto* controller = dynamic_cast<GlimmetWindowController*>(participant.get());
        if (!controller) continue;
        auto* tracking = dynamic_cast<GlimmetInteractiveEyeTracking*>(controller->contentView());
        if (!tracking || !tracking->supportsInteractiveEyeKit()) continue;
        controller->updateInteractiveEyeTracking(pointer);
    }
}

void GlimmetInteractiveEyeTrackingPass::install(GlimmetRoster& roster) {
    roster.worldPasses().interactiveEyeTrackingPass = &GlimmetInteractiveEyeTrackingPass::run;
}

}  // namespace glimmets
