#pragma once

#include "PenguinEdgeJoyrideCoordinator.h"

namespace glimmets {

class GlimmetRoster;

// Vuzi's soapbox joyride: only ever on the user's request (the menu's Joyride walks Vuzi to the nearer
// side, and the ride starts there with force); Vuzi walks off, the soapbox kart with Vuzi aboard races
// across the screen on the floor line, and Vuzi stands again 48 points inside the side he left by.
class VuziSoapboxJoyrideInteractionCoordinator final
    : public PenguinEdgeJoyrideCoordinatorOf<VuziSoapboxJoyrideInteractionCoordinator,
                                             GlimmetInteractionCoordinatorSlot::vuziSoapboxJoyride> {
public:
    explicit VuziSoapboxJoyrideInteractionCoordinator(Services services = {});

    // The roster's ride for the passenger at the side; false without a coordinator.
    static bool tryBeginVuziSoapboxEdgeExitJoyride(const GlimmetRoster& roster, Participant& passenger, Side side,
                                                   bool force) {
        return tryBeginIn(roster, passenger, side, force);
    }

    // Starts the ride: only forced, only when none runs, for a visible, free "vuzi" whose model walks
    // toward a side on request and is not yet leaving. False (nothing changes) otherwise.
    bool tryBeginEdgeExit(Participant& passenger, Side side, bool force);

protected:
    GlimmetEdgeExitJoyriding* riderOf(const Participant& participant) const override;
    bool modelMaySetOff(const GlimmetBehavior& model) const override;
    void beginModelEdgeExit(GlimmetBehavior& model, Side side) override;
    std::unique_ptr<EdgeExitJoyrideFlyby> makeSpeciesFlyby() const override;
};

}  // namespace glimmets
