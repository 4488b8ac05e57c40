#include "Runtime/World/GlimmetMicroSceneNotice.h"

#include "Runtime/Core/GlimmetContentView.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

namespace glimmets {

// Forwards a user's grab of a creature view to the micro-scene coordinator, found through the
// shared roster's slot.
void GlimmetMicroSceneNotice::userTookHold(const GlimmetContentView& view) {
    // The view's delegate must be a window controller; any other delegate, or none, ends the call
    // here.
    auto* host = dynamic_cast<GlimmetWindowController*>(view.glimmetDelegate());
    if (!host) return;
    if (GlimmetInteractionCoordinator* scenes =
            GlimmetRoster::shared().coordinator(GlimmetInteractionCoordinatorSlot::microScene)) {
        scenes->participantBeganDirectManipulation(*host);
    }
}

}  // namespace glimmets
