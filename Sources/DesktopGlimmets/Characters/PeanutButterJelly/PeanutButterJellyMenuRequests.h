#pragma once

#include "Runtime/World/GlimmetRoster.h"

namespace glimmets {

class GlimmetWindowController;
class PeanutButterJellyStandaloneView;

// What the sandwiches' menus ask of the sandwich coordinator in the roster's peanutButterJelly slot:
// the coordinator adopts this beside GlimmetInteractionCoordinator. With no such coordinator in the
// slot "Combine" is disabled and "Separate" does nothing. Main thread only.
class PeanutButterJellyMenuRequests {
public:
    virtual ~PeanutButterJellyMenuRequests() = default;
    // Whether the coordinator is idle and can find a partner to combine with for this sandwich.
    virtual bool canRequestActiveCombine(const PeanutButterJellyStandaloneView& view) = 0;
    // The user asked this sandwich to run to its partner and combine; `participants` are every live
    // creature.
    virtual void requestCombine(GlimmetWindowController& from, const GlimmetRoster::ParticipantList& participants) = 0;
    // The user asked the combined sandwich to split back into two.
    virtual void requestSeparation(GlimmetWindowController& from) = 0;

    // The active one: the coordinator in the roster's slot, when it takes these requests.
    static PeanutButterJellyMenuRequests* activeInstance();
};

}  // namespace glimmets
