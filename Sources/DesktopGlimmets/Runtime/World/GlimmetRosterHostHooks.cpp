/*
 * Builds the callbacks through which creature window hosts reach the roster, and connects a host
 * environment to the application's shared roster, grab pointer, window observation and window
 * element control. Each hook captures the roster by reference, so the roster must outlive any
 * environment that holds these hooks. Putting a creature away tells both the roster's coordinators
 * and the observation hub, while a creature that only leaves the clock releases just its
 * observations.
 */
#include "Runtime/World/GlimmetRosterHostHooks.h"

#include "Runtime/Interaction/GlimmetGrabPointer.h"
#include "Runtime/Platform/GlimmetPlatformServices.h"
#include "Runtime/WindowPhysics/MacWindowObservationService.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetInteractiveEyeTrackingPass.h"
#include "Runtime/World/GlimmetRoster.h"
#include "Runtime/World/GlimmetWorldObservationHub.h"

namespace glimmets {

GlimmetHostRosterHooks makeGlimmetHostRosterHooks(GlimmetRoster& roster) {
    GlimmetHostRosterHooks hooks;
    // shared_from_this needs the controller to be owned by a shared_ptr already; the roster then
    // keeps only a weak reference keyed by participant id.
    hooks.registerParticipant = [&roster](GlimmetWindowController& c) { roster.registerParticipant(c.shared_from_this()); };
    hooks.unregisterParticipant = [&roster](GlimmetWindowController& c) { roster.unregisterParticipant(c); };
    // Coordinators are told first, then the hub cancels any observation still assigned to this
    // creature and resyncs its view.
    hooks.participantUnavailable = [&roster](GlimmetWindowController& c) {
        roster.notifyParticipantUnavailable(c);
        roster.observationHub().participantBecameUnavailable(c);
    };
    // Leaving the clock does not end acts in the coordinators; only the observation is released.
    hooks.participantLeftClock = [&roster](GlimmetWindowController& c) {
        roster.observationHub().participantBecameUnavailable(c);
    };
    hooks.participantBeganDirectManipulation = [&roster](GlimmetWindowController& c) {
        roster.notifyParticipantBeganDirectManipulation(c);
    };
    hooks.prepareReservedApproach = [&roster](GlimmetWindowController& c) { roster.prepareReservedApproach(c); };
    hooks.offerUserRelease = [&roster](GlimmetWindowController& c, DesktopPoint point, DesktopPoint velocity) {
        return roster.offerUserRelease(c, point, velocity);
    };
    // Goes through allControllers, so dead entries are pruned first and the registration order is
    // kept; participants that are not window controllers are skipped.
    hooks.allControllers = [&roster] {
        std::vector<GlimmetWindowController*> hosts;
        for (const auto& participant : roster.allControllers()) {
            if (auto* host = dynamic_cast<GlimmetWindowController*>(participant.get())) hosts.push_back(host);
        }
        return hosts;
    };
    return hooks;
}

void connectToSharedWorld(GlimmetHostEnvironment& environment) {
    GlimmetRoster& roster = GlimmetRoster::shared();
    // Attaching hooks the roster's frame caches, context builder and world passes into this
    // environment's display clock; the eye-tracking pass is then installed on the same roster.
    roster.attach(environment.clock);
    GlimmetInteractiveEyeTrackingPass::install(roster);
    environment.roster = makeGlimmetHostRosterHooks(roster);
    environment.grabPointer = &GlimmetGrabPointer::shared();
    environment.windowObservation = &MacWindowObservationService::shared();
    environment.windowElements = &GlimmetPlatformServices::shared().windowElementControl();
}

}  // namespace glimmets
