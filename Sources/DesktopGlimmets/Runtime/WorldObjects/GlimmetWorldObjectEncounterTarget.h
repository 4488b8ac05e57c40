#pragma once

#include "Runtime/WorldObjects/GlimmetWorldObjectCoordinator.h"
#include "WorldObjects/GlimmetWorldObjectRules.h"

#include <string_view>
#include <vector>

namespace glimmets {

// The prop a family's encounter rule looks at in a creature's tick: the prop the creature has reserved
// when it has one (of whatever kind: the caller refuses a kind it does not meet), else the nearest of
// the owner's props that are eligible, not handled and reserved by no one. Null for none. `scratch`
// is the caller's, kept between calls so that a frame allocates nothing.
template <class Eligible>
const GlimmetWorldObject* worldObjectEncounterTarget(const GlimmetWorldObjectCoordinator& coordinator,
                                                     const GlimmetInteractionParticipant& source,
                                                     std::string_view ownerId,
                                                     std::vector<const GlimmetWorldObject*>& scratch,
                                                     Eligible&& eligible) {
    if (const GlimmetWorldObject* reserved = coordinator.reservedObject(source)) return reserved;
    scratch.clear();
    for (const GlimmetWorldObject* candidate : coordinator.objectsOwnedBy(ownerId)) {
        if (!eligible(*candidate) || coordinator.isHandled(candidate->id(), ownerId) ||
            coordinator.claimant(candidate->id())) {
            continue;
        }
        scratch.push_back(candidate);
    }
    return GlimmetWorldObjectTargeting::nearestAmong(source.panelFrame(), scratch);
}

// The nearest to `panel` of the owner's props that are eligible and not handled, reserved or not; for
// props that drift to the creature rather than being walked to. Null for none.
template <class Eligible>
const GlimmetWorldObject* nearestUnhandledWorldObject(const GlimmetWorldObjectCoordinator& coordinator,
                                                      std::string_view ownerId, const DesktopRect& panel,
                                                      std::vector<const GlimmetWorldObject*>& scratch,
                                                      Eligible&& eligible) {
    scratch.clear();
    for (const GlimmetWorldObject* candidate : coordinator.objectsOwnedBy(ownerId)) {
        if (eligible(*candidate) && !coordinator.isHandled(candidate->id(), ownerId)) scratch.push_back(candidate);
    }
    return GlimmetWorldObjectTargeting::nearestAmong(panel, scratch);
}

}  // namespace glimmets
