/*
 * Implements the shared readings that need more than a header: the distance between panel centres,
 * the free test, the clamped act step and an activity-mode source read from the hosting window
 * controller.
 */
#include "Interactions/SurvivorZombie/SurvivorZombieParticipants.h"

#include "Hosting/GlimmetSettings.h"
#include "Motion/GlimmetInteractionGeometry.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <algorithm>

namespace glimmets::SurvivorZombieParticipants {

double distance(const Participant& a, const Participant& b) {
    return GlimmetInteractionGeometry::centerDistance(a.panelFrame(), b.panelFrame());
}

bool isFree(const Participant& p) { return p.isPanelVisible() && !p.isUserDragging() && !p.isHeldByAnotherCreature(); }

// A zero or negative delta gives no step, and a 0.2 s frame is cut to 0.05 s.
double clampedStep(double deltaTime) { return deltaTime > 0 ? std::min(deltaTime, 0.05) : 0.0; }

ActivityModeSource hostActivityMode() {
    return [](const Participant& p) {
        const auto* host = dynamic_cast<const GlimmetWindowController*>(&p);
        // A participant not hosted by a window controller reads as normal mode.
        return host ? host->environment().settings().activityMode() : GlimmetActivityMode::normal;
    };
}

}  // namespace glimmets::SurvivorZombieParticipants
