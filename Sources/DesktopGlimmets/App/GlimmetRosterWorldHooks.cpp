#include "GlimmetRosterWorldHooks.h"

#include "AppDelegate.h"
#include "GlimmetCreaturePresentationHost.h"
#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

void fillRosterHostSlots(GlimmetRoster& roster, const std::shared_ptr<GlimmetCreaturePresentationHost>& host) {
    roster.setSurvivorZombieOutcomeHost(host);
    roster.setClownBalloonReleaseHost(host);
    roster.setPeanutButterJellyTransformHost(host);
    roster.setDedazJoyrideSummonHost(host);
    roster.setZuvudoBoneSpawnHost(host);
    roster.setBoosterRocketSummonHost(host);
}

void GlimmetRosterWorldHooks::fillHostSlots(AppDelegate& host) { fillRosterHostSlots(roster_, host.presentationHost()); }

void GlimmetRosterWorldHooks::dismissAllInteractions() { roster_.dismissAllInteractions(); }

}  // namespace glimmets
