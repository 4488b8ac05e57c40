#include "Characters/Ruzara/RuzaraPointerRivalryCoordinator.h"

#include "Characters/Ruzara/RuzaraModel.h"
#include "Foundation/DesktopGeometry.h"

namespace glimmets {

namespace RuzaraPointerRivalryCoordinator {

void runPass(const GlimmetWorldFrameContext& context) {
    if (!context.pointerMicroPhysics) return;
    const GlimmetPointerMicroPhysicsWorldFrame& frame = *context.pointerMicroPhysics;
    if (frame.relations.empty()) return;
    const GlimmetPointerMicroPhysicsSample& sample = frame.sample;
    for (const auto& participant : context.participants) {
        if (!participant) continue;
        // The pointer's relations first: they name a few creatures, and the cast is the dearer test.
        const auto relation = frame.relations.find(participant->participantId());
        if (relation == frame.relations.end()) continue;
        auto* ruzara = dynamic_cast<RuzaraModel*>(&participant->behavior());
        if (!ruzara) continue;
        if (!sample.isContinuous) {
            // The pointer jumped: whatever it was doing to him is over.
            if (ruzara->pointerRivalryPhase() == RuzaraPointerRivalryPhase::clear) continue;
            ruzara->cancelPointerRivalry();
            participant->syncViewFromBehavior();
            continue;
        }
        // The body as drawn: the design insets scaled to the panel's actual size.
        const DesktopRect body = participant->scaledContactFrame();
        const RuzaraPointerRivalryInput input(relation->second, sample.position.x - body.midX(),
                                              sample.position.y - body.midY(), sample.velocity, true,
                                              frame.contactCrossings.contains(participant->participantId()));
        if (ruzara->updatePointerRivalry(input)) participant->syncViewFromBehavior();
    }
}

}  // namespace RuzaraPointerRivalryCoordinator

}  // namespace glimmets
