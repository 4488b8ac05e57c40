#pragma once

#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <memory>

namespace glimmets::GlimmetCoordinatorInstall {

// The roster's coordinator in the slot when it is of this kind; none before one was installed.
template <class Coordinator>
Coordinator* installed(const GlimmetRoster& roster, GlimmetInteractionCoordinatorSlot slot) {
    return dynamic_cast<Coordinator*>(roster.coordinator(slot));
}

// Fills the slot with a new coordinator of this kind unless one is already there: every partner of an
// act may install it, whichever comes first.
template <class Coordinator>
void installIn(GlimmetRoster& roster, GlimmetInteractionCoordinatorSlot slot) {
    if (!installed<Coordinator>(roster, slot)) roster.setCoordinator(slot, std::make_shared<Coordinator>());
}

}  // namespace glimmets::GlimmetCoordinatorInstall
