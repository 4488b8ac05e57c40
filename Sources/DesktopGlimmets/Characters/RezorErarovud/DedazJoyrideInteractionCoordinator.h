#pragma once

#include "EdgeExitJoyrideFlyby.h"
#include "Characters/RezorErarovud/DedazJoyrideEdgeExit.h"
#include "Characters/RezorErarovud/DedazJoyrideInteraction.h"
#include "Characters/RezorErarovud/EdgeExitJoyrideClock.h"
#include "Foundation/DesktopGeometry.h"
#include "Motion/MotionMath.h"
#include "Runtime/Interaction/GlimmetRideCoordinator.h"
#include "World/GlimmetRosterSlots.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

class DedazModel;
class VirazeModel;

// Dedaz's rides with Viraze. Viraze let go with his centre over a parked truck's bed boards it (his
// panel is hidden and his model held by the ride, the truck draws the two of them); the truck may be
// dragged and thrown with him aboard. Split, the user taking Viraze or the empty truck, the magnet,
// put-away and stale state end the ride through one teardown, which puts Viraze back 12 points beside
// the truck. One ride at a time, reserved in the claim table by the participants' never-reused ids;
// the partners are held weakly. The ambient seek and edge-exit rides run on the same state: with
// automatic joyrides on and 30 s since the last ride, Viraze walks to an idle truck on his screen, climbs
// in, and the truck drives off the nearer side and is put away (it leaves the desktop for good); 2 s
// later he stands in the middle of the screen. Walking into a side (by chance, or on request) he leaves
// the screen, and the truck with him aboard crosses it as a flyby before he stands 48 points inside
// the side again. Main thread only.
class DedazJoyrideInteractionCoordinator final
    : public GlimmetRideCoordinatorOf<DedazJoyrideInteractionCoordinator,
                                      GlimmetInteractionCoordinatorSlot::dedazJoyride,
                                      GlimmetReleaseCaptureSlot::dedazJoyride> {
public:
    // Viraze's design size, at which he is put back, and the gap beside the truck.
    static constexpr DesktopSize passengerDesignSize{104, 80};
    static constexpr double besideGap = 12;
    // How far inside the side he left by Viraze comes back after an edge exit.
    static constexpr double edgeReturnInset = 48;
    // How far past the side a Viraze that has not left in time is put.
    static constexpr double edgeOffscreenMargin = 8;
    // After an ambient ride's truck is gone, until Viraze stands mid-screen.
    static constexpr double ambientSettleDuration = 2;
    // How much of a pass's time step counts at most, and on the first pass.
    static constexpr double maximumPassDelta = 0.1;
    static constexpr double firstPassDelta = 1.0 / 60;

    enum class AmbientSeekPhase : std::uint8_t { inactive, seeking, riding, settling };

    // The ride's panels, and where their screens are.
    class Panels : public GlimmetRidePanels {
    public:
        // The visible frame of the screen holding the panel, else of the main screen; none without one.
        virtual std::optional<DesktopRect> visibleFrame(const GlimmetInteractionParticipant& participant) = 0;
        // Takes the creature off the desktop.
        virtual void putAway(GlimmetInteractionParticipant& participant) = 0;
        // The stored pixel scale and the automatic-joyrides switch as the creature's settings hold them.
        virtual double pixelScale(const GlimmetInteractionParticipant& participant) = 0;
        virtual bool automaticJoyridesEnabled(const GlimmetInteractionParticipant& participant) = 0;
    };

    // Makes the flyby of one crossing.
    using MakeFlyby = std::function<std::unique_ptr<EdgeExitJoyrideFlyby>()>;

    // Without panels, those of the application's creature hosts; without a clock, the system uptime;
    // without a random source, the system generator; without a flyby maker, the truck's own panel.
    explicit DedazJoyrideInteractionCoordinator(std::shared_ptr<Panels> panels = nullptr,
                                                std::function<double()> uptime = nullptr,
                                                UnitRandom randomUnit = nullptr, MakeFlyby makeFlyby = nullptr);
    ~DedazJoyrideInteractionCoordinator() override;

    // The menu's Split through the roster; false (nothing happens) without a coordinator.
    static bool trySplitCarrying(const GlimmetRoster& roster, GlimmetInteractionParticipant& dedaz);
    // The roster's edge exit for Viraze at the side; false (nothing happens) without a coordinator.
    static bool tryBeginDedazEdgeExitJoyride(const GlimmetRoster& roster, GlimmetInteractionParticipant& passenger,
                                             DedazJoyrideEdgeExit::Side side, bool force);

    // The released creature boards the truck whose bed holds its centre: true when it now rides (the
    // host must not throw it). Only a visible Viraze the magnet does not hold, with a controllable
    // model, riding nothing, boards; only a parked, free, empty, unclaimed truck takes him.
    bool tryBoardOnUserRelease(GlimmetInteractionParticipant& passenger,
                               std::span<GlimmetInteractionParticipant* const> participants);
    // Ends the ride with split when the truck is the riding one and carries, and no ambient or edge
    // ride runs; false with no effect otherwise.
    bool trySplitCarrying(GlimmetInteractionParticipant& dedaz);
    // Viraze sets off toward the side to leave the screen: false with no effect while any ride runs,
    // for a hidden, held, dragged or non-walking Viraze, or (unless forced) with automatic joyrides off,
    // within the cooldown or when the roll fails. A forced exit first drops this Viraze's seek.
    bool tryBeginEdgeExit(GlimmetInteractionParticipant& passenger, DedazJoyrideEdgeExit::Side side, bool force);

    // GlimmetInteractionCoordinator
    bool handles(const GlimmetInteractionParticipant& source) override;
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const GlimmetInteractionParticipant& participant) override;
    void participantBeganDirectManipulation(GlimmetInteractionParticipant& participant) override;
    void dismiss() override;

    // The state, for tests and diagnostics.
    const DedazJoyrideInteraction& interaction() const { return interaction_; }
    const DedazJoyrideSession& session() const { return session_; }
    GlimmetInteractionParticipant* activeDedaz() const { return activeDedaz_.get(); }
    GlimmetInteractionParticipant* activePassenger() const { return activePassenger_.get(); }
    std::optional<double> parkedFloorY() const { return parkedFloorY_; }
    DedazJoyrideEdgeExit::Phase edgePhase() const;
    std::optional<DedazJoyrideEdgeExit::Side> edgeExitSide() const { return edgeExitSide_; }
    double edgePauseElapsed() const { return edgeClock_.pauseElapsed(); }
    double lastJoyrideCompletedUptime() const { return lastJoyrideCompletedUptime_; }
    bool isEdgeWanderRide() const { return isEdgeWanderRide_; }
    AmbientSeekPhase ambientSeekPhase() const { return ambientSeekPhase_; }
    double ambientSettleElapsed() const { return ambientSettleElapsed_; }
    std::span<GlimmetInteractionParticipant* const> lastParticipants() const { return lastParticipants_; }
    std::optional<double> lastEdgeWorldPassUptime() const { return lastEdgeWorldPassUptime_; }
    std::optional<DesktopRect> edgePlayfield() const { return edgePlayfield_; }
    std::optional<double> edgeRideStartedUptime() const { return edgeClock_.startedUptime(); }
    double edgeDepartElapsed() const { return edgeClock_.departElapsed(); }
    const EdgeExitJoyrideClock& edgeClock() const { return edgeClock_; }
    EdgeExitJoyrideFlyby* edgeFlyby() const { return edgeFlyby_.get(); }
    GlimmetInteractionParticipant* hiddenParkedDedaz() const { return hiddenParkedDedaz_.get(); }
    // Why the latest ride ended; none before the first one ended.
    std::optional<DedazJoyrideTeardownReason> lastTeardownReason() const { return lastTeardownReason_; }

private:
    using Winner = GlimmetRideVehicle<DedazModel>;
    bool isEdgeExitRunning() const;
    void reconcileActiveRide(std::span<GlimmetInteractionParticipant* const> participants);
    std::optional<Winner> winningDedaz(DesktopPoint passengerCentre,
                                       std::span<GlimmetInteractionParticipant* const> participants);
    void beginDropInRide(GlimmetInteractionParticipant& dedaz, DedazModel& model,
                         GlimmetInteractionParticipant& passenger);
    bool tickDropIn(const GlimmetInteractionContext& context);
    // A released Viraze with a controllable model is offered to the parked trucks.
    bool acceptsReleased(const GlimmetInteractionParticipant& released) const override;
    bool boardReleased(GlimmetInteractionParticipant& released,
                       std::span<GlimmetInteractionParticipant* const> participants) override;
    std::optional<DedazJoyrideTeardownReason> interruptionReason(const GlimmetInteractionParticipant& dedaz,
                                                                 const DedazModel& model,
                                                                 const GlimmetInteractionParticipant& passenger) const;
    void cancelAmbientSeekWithoutRestore();
    // The ambient seek.
    void tryBeginAmbientSeek(std::span<GlimmetInteractionParticipant* const> participants, double now);
    void advanceAmbientSeekWorldPass(double delta, std::span<GlimmetInteractionParticipant* const> participants);
    void refreshSeekFacing(GlimmetInteractionParticipant& passenger, VirazeModel& viraze,
                           const GlimmetInteractionParticipant& dedaz);
    void beginAmbientRideOff(GlimmetInteractionParticipant& dedaz, DedazModel& model,
                             GlimmetInteractionParticipant& passenger);
    bool tickAmbientRide(const GlimmetInteractionContext& context);
    // The edge exit.
    void advanceEdgeWanderWorldPass(double delta, double now);
    bool tickEdgeWander(const GlimmetInteractionContext& context);
    void advancePassengerDeparting(GlimmetInteractionParticipant& passenger);
    void advanceAwaitingEntrance(double delta);
    void flybyDidFinish();
    void finishRide(DedazJoyrideTeardownReason reason);
    void placePassengerBesideDedaz(GlimmetInteractionParticipant& passenger, GlimmetInteractionParticipant* dedaz);
    void placePassengerAfterAmbientDespawn(GlimmetInteractionParticipant& passenger, std::optional<double> floorY);
    void placePassengerAfterEdgeExit(GlimmetInteractionParticipant& passenger, DedazJoyrideEdgeExit::Side side,
                                     std::optional<double> floorY);

    std::shared_ptr<Panels> panels_;
    std::function<double()> uptime_;
    UnitRandom randomUnit_;
    MakeFlyby makeFlyby_;

    DedazJoyrideInteraction interaction_;
    DedazJoyrideSession session_;
    bool isFinishing_ = false;
    GlimmetParticipantHandle activeDedaz_;
    GlimmetParticipantHandle activePassenger_;
    std::optional<double> parkedFloorY_;
    // The edge exit's phases, pauses and watchdog (grown by the flyby's crossing time).
    EdgeExitJoyrideClock edgeClock_;
    std::optional<DedazJoyrideEdgeExit::Side> edgeExitSide_;
    double lastJoyrideCompletedUptime_ = 0;
    bool isEdgeWanderRide_ = false;
    AmbientSeekPhase ambientSeekPhase_ = AmbientSeekPhase::inactive;
    double ambientSettleElapsed_ = 0;
    // The latest pass's participants (read during that pass only); the storage is reused.
    std::vector<GlimmetInteractionParticipant*> lastParticipants_;
    std::optional<double> lastEdgeWorldPassUptime_;
    std::optional<DesktopRect> edgePlayfield_;
    std::unique_ptr<EdgeExitJoyrideFlyby> edgeFlyby_;
    // A flyby whose crossing just finished: kept until the next pass, as its own timer called back.
    std::unique_ptr<EdgeExitJoyrideFlyby> finishedFlyby_;
    GlimmetParticipantHandle hiddenParkedDedaz_;
    std::optional<DedazJoyrideTeardownReason> lastTeardownReason_;
};

}  // namespace glimmets
