/*
 * Connects the shell's launch and stop steps to the roster and the rare-life host; the roster
 * keeps the presentation host only weakly, so the roster does not keep the host alive.
 */
#include "GlimmetRosterWorldHooks.h"

#include "AppDelegate.h"
#include "GlimmetCreaturePresentationHost.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/RareLifeAmbientEventHost.h"

namespace glimmets {

void fillRosterHostSlots(GlimmetRoster& roster, const std::shared_ptr<GlimmetCreaturePresentationHost>& host) {
    roster.setPresentationHost<GlimmetCreatureStage>(std::weak_ptr<GlimmetCreatureStage>(host));
}

GlimmetRosterWorldHooks::GlimmetRosterWorldHooks(GlimmetRoster& roster)
    : GlimmetRosterWorldHooks(roster, RareLifeAmbientEventHost::shared()) {}

void GlimmetRosterWorldHooks::fillHostSlots(AppDelegate& host) { fillRosterHostSlots(roster_, host.presentationHost()); }

void GlimmetRosterWorldHooks::dismissAllInteractions() { roster_.dismissAllInteractions(); }

void GlimmetRosterWorldHooks::clearAmbientEvents() { rareLife_.clearAmbientEvents(); }

}  // namespace glimmets
