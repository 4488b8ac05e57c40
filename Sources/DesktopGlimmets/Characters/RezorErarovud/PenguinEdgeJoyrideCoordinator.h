#pragma once

#include "EdgeExitJoyrideFlyby.h"
#include "Characters/RezorErarovud/EdgeExitJoyrideClock.h"
#include "Characters/RezorErarovud/VuziSoapboxJoyrideEdgeExit.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Interaction/GlimmetRideCoordinator.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace glimmets {

class GlimmetRoster;

class GlimmetBehavior;
class GlimmetEdgeExitJoyriding;

// Why an edge-exit joyride ended. Only completed differs in its outcome (a completed plane ride starts
// the cooldown and is noted as completed).
enum class PenguinEdgeJoyrideTeardownReason { completed, passengerPutAway, userTookPassenger, putAwayOrGone };

// The edge-exit joyride shared by Vuzi's soapbox kart and Zeviriz's plane: the passenger walks or
// taxis off a screen side (put 8 points past it after the depart timeout), is hidden and held, a flyby
// vehicle enters from that side after the entrance pause and crosses the screen on its own timer, and
// after the settle pause the passenger stands again 48 points inside the side on the floor line it left
// from. One ride at a time; the passenger is held weakly and checked on every world pass; every end
// goes through one guarded finishRide. Species say who may ride and what the vehicle looks like.
// Main thread only.
class PenguinEdgeJoyrideCoordinator : public GlimmetInteractionCoordinator {
public:
    using Side = VuziSoapboxJoyrideEdgeExit::Side;
    using Phase = VuziSoapboxJoyrideEdgeExit::Phase;
    using Participant = GlimmetInteractionParticipant;
    using TeardownReason = PenguinEdgeJoyrideTeardownReason;

    static constexpr DesktopSize passengerDesignSize{104, 80};
    // How far past the side a passenger that has not left in time is put, and how far inside it
    // returns.
    static constexpr double offscreenMargin = 8;
    static constexpr double returnInset = 48;

    // What a ride asks of the creature hosts (a ride's panels) and the screens.
    class Hosts : public GlimmetRidePanels {
    public:
        // The visible frame of the screen the panel is on; none off every screen.
        virtual std::optional<DesktopRect> visibleFrame(const Participant& participant) const = 0;
        // The main screen's visible frame, as the creature's host knows the screens; none without one.
        virtual std::optional<DesktopRect> mainVisibleFrame(const Participant& participant) const = 0;
        // The stored pixel scale and the automatic-joyrides switch as the creature's settings hold them.
        virtual double pixelScale(const Participant& participant) const = 0;
        virtual bool automaticJoyridesEnabled(const Participant& participant) const = 0;
    };

    struct Services {
        // None: the application's creature hosts and screens.
        std::shared_ptr<Hosts> hosts;
        // Monotonic seconds; none: the system uptime.
        std::function<double()> uptime;
        // Makes the vehicle of one crossing; none: the species' own panel.
        std::function<std::unique_ptr<EdgeExitJoyrideFlyby>()> makeFlyby;
    };

    ~PenguinEdgeJoyrideCoordinator() override;

    // GlimmetInteractionCoordinator
    bool handles(const Participant& source) override;
    void beginWorldInteractionPass(std::span<Participant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Participant& participant) override;
    void participantBeganDirectManipulation(Participant& participant) override;
    void dismiss() override;

    // The running ride, for tests and diagnostics.
    Phase edgePhase() const { return clock_.phase(); }
    std::optional<Side> edgeExitSide() const { return edgeExitSide_; }
    Participant* activePassenger() const { return activePassenger_.get(); }
    EdgeExitJoyrideFlyby* edgeFlyby() const { return edgeFlyby_.get(); }
    const EdgeExitJoyrideClock& clock() const { return clock_; }
    std::optional<TeardownReason> lastTeardownReason() const { return lastTeardownReason_; }

protected:
    PenguinEdgeJoyrideCoordinator(Services services, EdgeExitJoyrideTiming timing);

    // The passenger's model when it is the species' rider; none otherwise.
    virtual GlimmetEdgeExitJoyriding* riderOf(const Participant& participant) const = 0;
    // The model may set off now (walking or taxiing, not yet leaving).
    virtual bool modelMaySetOff(const GlimmetBehavior& model) const = 0;
    virtual void beginModelEdgeExit(GlimmetBehavior& model, Side side) = 0;
    // The species' vehicle, for a crossing that starts now.
    virtual std::unique_ptr<EdgeExitJoyrideFlyby> makeSpeciesFlyby() const = 0;
    // Told once per ride, after the passenger is back.
    virtual void rideDidEnd(TeardownReason, double /*now*/) {}

    // No ride runs and no passenger of an earlier one lives.
    bool isIdle() const;
    // Visible, neither held by another creature nor dragged.
    static bool isFree(const Participant& participant);
    // Sets the passenger off toward the side; true.
    bool beginEdgeExit(Participant& passenger, Side side);
    double now() const;
    Hosts& hosts() const { return *hosts_; }

    // Fills the roster's slot with the coordinator, and the one in the slot.
    static void install(GlimmetRoster& roster, GlimmetInteractionCoordinatorSlot slot,
                        std::shared_ptr<PenguinEdgeJoyrideCoordinator> coordinator);
    static GlimmetInteractionCoordinator* coordinatorIn(const GlimmetRoster& roster,
                                                        GlimmetInteractionCoordinatorSlot slot);

private:
    std::optional<DesktopRect> visibleFrame(const Participant& participant) const;
    std::optional<DesktopRect> playfield(const Participant* passenger) const;
    void reconcileActiveRide(std::span<Participant* const> participants);
    void advancePassengerDeparting(Participant& passenger);
    void advanceAwaitingEntrance(double dt);
    void flybyDidFinish();
    void placePassengerAfterEdgeExit(Participant& passenger, Side side);
    void finishRide(TeardownReason reason);

    std::shared_ptr<Hosts> hosts_;
    std::function<double()> uptime_;
    std::function<std::unique_ptr<EdgeExitJoyrideFlyby>()> makeFlyby_;
    EdgeExitJoyrideClock clock_;
    bool isFinishing_ = false;
    GlimmetParticipantHandle activePassenger_;
    std::optional<double> parkedFloorY_;
    std::optional<Side> edgeExitSide_;
    std::optional<DesktopRect> edgePlayfield_;
    std::unique_ptr<EdgeExitJoyrideFlyby> edgeFlyby_;
    // A flyby whose crossing just finished: kept until the next pass, as its own timer called back.
    std::unique_ptr<EdgeExitJoyrideFlyby> finishedFlyby_;
    std::vector<Participant*> lastParticipants_;
    std::optional<TeardownReason> lastTeardownReason_;
};

// A penguin edge joyride's install and look-up by its roster slot, and the roster's ride start.
template <class Coordinator, GlimmetInteractionCoordinatorSlot Slot>
class PenguinEdgeJoyrideCoordinatorOf : public PenguinEdgeJoyrideCoordinator {
public:
    // Fills the roster's slot unless a coordinator of this kind is already there.
    static void installIn(GlimmetRoster& roster) {
        if (!installed(roster)) install(roster, Slot, std::make_shared<Coordinator>());
    }
    // The roster's coordinator; none before it was installed.
    static Coordinator* installed(const GlimmetRoster& roster) {
        return dynamic_cast<Coordinator*>(coordinatorIn(roster, Slot));
    }

protected:
    using PenguinEdgeJoyrideCoordinator::PenguinEdgeJoyrideCoordinator;

    // The roster's ride for the passenger at the side; false without a coordinator.
    static bool tryBeginIn(const GlimmetRoster& roster, Participant& passenger, Side side, bool force) {
        Coordinator* rides = installed(roster);
        return rides && rides->tryBeginEdgeExit(passenger, side, force);
    }
};

}  // namespace glimmets
