#pragma once

#include "PenguinEdgeJoyrideCoordinator.h"

#include <limits>

namespace glimmets {

class GlimmetRoster;
class RareLifeAmbientEventHost;

// Zeviriz's plane joyride: Zeviriz taxis off a side, a plane flies across under the top of the screen,
// and Zeviriz stands again 48 points inside that side. On the user's request (the menu's Joyride) it
// starts at the side; on its own only while automatic joyrides are on, 30 s after the last completed
// ride, and when the rare-life host admits the offer. Every end is reported to that host.
class ZevirizPlaneJoyrideInteractionCoordinator final
    : public PenguinEdgeJoyrideCoordinatorOf<ZevirizPlaneJoyrideInteractionCoordinator,
                                             GlimmetInteractionCoordinatorSlot::zevirizPlaneJoyride> {
public:
    // Without a host, the application's.
    explicit ZevirizPlaneJoyrideInteractionCoordinator(Services services = {},
                                                       RareLifeAmbientEventHost* rareLife = nullptr);

    static bool tryBeginZevirizPlaneEdgeExitJoyride(const GlimmetRoster& roster, Participant& passenger, Side side,
                                                    bool force) {
        return tryBeginIn(roster, passenger, side, force);
    }

    // Starts the ride for a visible, free "zeviriz" that taxis and is not yet leaving, while none runs:
    // at once when forced, else as an automatic ride (switch, cooldown, admission). False otherwise.
    bool tryBeginEdgeExit(Participant& passenger, Side side, bool force);

    double lastJoyrideCompletedUptime() const { return lastJoyrideCompletedUptime_; }

protected:
    GlimmetEdgeExitJoyriding* riderOf(const Participant& participant) const override;
    bool modelMaySetOff(const GlimmetBehavior& model) const override;
    void beginModelEdgeExit(GlimmetBehavior& model, Side side) override;
    std::unique_ptr<EdgeExitJoyrideFlyby> makeSpeciesFlyby() const override;
    void rideDidEnd(TeardownReason reason, double now) override;

private:
    RareLifeAmbientEventHost& rareLife() const;

    RareLifeAmbientEventHost* rareLife_;
    double lastJoyrideCompletedUptime_ = -std::numeric_limits<double>::infinity();
};

}  // namespace glimmets
