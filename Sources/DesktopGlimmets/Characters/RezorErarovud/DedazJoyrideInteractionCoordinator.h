#pragma once

#include "Characters/RezorErarovud/DedazJoyrideEdgeExit.h"
#include "Characters/RezorErarovud/DedazJoyrideInteraction.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

class DedazModel;
class GlimmetRoster;

// Dedaz's rides with Viraze. Viraze let go with his centre over a parked truck's bed boards it (his
// panel is hidden and his model held by the ride, the truck draws the two of them); the truck may be
// dragged and thrown with him aboard. Split, the user taking Viraze or the empty truck, the magnet,
// put-away and stale state end the ride through one teardown, which puts Viraze back 12 points beside
// the truck. One ride at a time, reserved in the claim table by the participants' never-reused ids;
// the partners are held weakly. The ambient seek and edge-exit rides run on the same state. Main
// thread only.
class DedazJoyrideInteractionCoordinator final : public GlimmetInteractionCoordinator {
public:
    // Viraze's design size, at which he is put back, and the gap beside the truck.
    static constexpr DesktopSize passengerDesignSize{104, 80};
    static constexpr double besideGap = 12;
    // How far inside the side he left by Viraze comes back after an edge exit.
    static constexpr double edgeReturnInset = 48;

    enum class AmbientSeekPhase : std::uint8_t { inactive, seeking, riding, settling };

    // What a ride does to the creatures' panels beyond what every participant offers, and where their
    // screens are. The application's is the creature host's; tests bring their own.
    class Panels {
    public:
        virtual ~Panels() = default;
        // Hides the panel for the ride (and takes it off the display clock).
        virtual void suppressInteractionPresentation(GlimmetInteractionParticipant& participant) = 0;
        // Shows it again, on the display clock, in front.
        virtual void restoreInteractionPresentation(GlimmetInteractionParticipant& participant) = 0;
        // Frames the panel at the origin with the design size scaled as the creature's host scales it.
        virtual void applyFrame(GlimmetInteractionParticipant& participant, DesktopPoint origin, DesktopSize design) = 0;
        // The visible frame of the screen holding the panel, else of the main screen; none without one.
        virtual std::optional<DesktopRect> visibleFrame(const GlimmetInteractionParticipant& participant) = 0;
    };

    // Without panels, those of the application's creature hosts; without a clock, the system uptime.
    explicit DedazJoyrideInteractionCoordinator(std::shared_ptr<Panels> panels = nullptr,
                                                std::function<double()> uptime = nullptr);
    ~DedazJoyrideInteractionCoordinator() override;

    // Fills the roster's ride slot and its boarding release capture unless a coordinator of this kind
    // is already there.
    static void installIn(GlimmetRoster& roster);
    // The roster's ride coordinator; none before it was installed.
    static DedazJoyrideInteractionCoordinator* installed(const GlimmetRoster& roster);
    // The menu's Split through the roster; false (nothing happens) without a coordinator.
    static bool trySplitCarrying(const GlimmetRoster& roster, GlimmetInteractionParticipant& dedaz);

    // The text by which the claim table and the session name a creature.
    static std::string interactionId(const GlimmetInteractionParticipant& participant);

    // The released creature boards the truck whose bed holds its centre: true when it now rides (the
    // host must not throw it). Only a visible Viraze the magnet does not hold, with a controllable
    // model, riding nothing, boards; only a parked, free, empty, unclaimed truck takes him.
    bool tryBoardOnUserRelease(GlimmetInteractionParticipant& passenger,
                               std::span<GlimmetInteractionParticipant* const> participants);
    // Ends the ride with split when the truck is the riding one and carries, and no ambient or edge
    // ride runs; false with no effect otherwise.
    bool trySplitCarrying(GlimmetInteractionParticipant& dedaz);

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
    DedazJoyrideEdgeExit::Phase edgePhase() const { return edgePhase_; }
    std::optional<DedazJoyrideEdgeExit::Side> edgeExitSide() const { return edgeExitSide_; }
    double edgePauseElapsed() const { return edgePauseElapsed_; }
    double lastJoyrideCompletedUptime() const { return lastJoyrideCompletedUptime_; }
    bool isEdgeWanderRide() const { return isEdgeWanderRide_; }
    AmbientSeekPhase ambientSeekPhase() const { return ambientSeekPhase_; }
    double ambientSettleElapsed() const { return ambientSettleElapsed_; }
    std::span<GlimmetInteractionParticipant* const> lastParticipants() const { return lastParticipants_; }
    std::optional<double> lastEdgeWorldPassUptime() const { return lastEdgeWorldPassUptime_; }
    std::optional<DesktopRect> edgePlayfield() const { return edgePlayfield_; }
    std::optional<double> edgeRideStartedUptime() const { return edgeRideStartedUptime_; }
    double edgeDepartElapsed() const { return edgeDepartElapsed_; }
    GlimmetInteractionParticipant* hiddenParkedDedaz() const { return hiddenParkedDedaz_.get(); }
    // Why the latest ride ended; none before the first one ended.
    std::optional<DedazJoyrideTeardownReason> lastTeardownReason() const { return lastTeardownReason_; }

private:
    struct Winner {
        GlimmetInteractionParticipant* dedaz;
        DedazModel* model;
    };
    bool isEdgeExitRunning() const;
    void reconcileActiveRide(std::span<GlimmetInteractionParticipant* const> participants);
    std::optional<Winner> winningDedaz(DesktopPoint passengerCentre,
                                       std::span<GlimmetInteractionParticipant* const> participants);
    void beginDropInRide(GlimmetInteractionParticipant& dedaz, DedazModel& model,
                         GlimmetInteractionParticipant& passenger);
    bool tickDropIn(const GlimmetInteractionContext& context);
    std::optional<DedazJoyrideTeardownReason> interruptionReason(const GlimmetInteractionParticipant& dedaz,
                                                                 const DedazModel& model,
                                                                 const GlimmetInteractionParticipant& passenger) const;
    void cancelAmbientSeekWithoutRestore();
    void finishRide(DedazJoyrideTeardownReason reason);
    void placePassengerBesideDedaz(GlimmetInteractionParticipant& passenger, GlimmetInteractionParticipant* dedaz);
    void placePassengerAfterAmbientDespawn(GlimmetInteractionParticipant& passenger, std::optional<double> floorY);
    void placePassengerAfterEdgeExit(GlimmetInteractionParticipant& passenger, DedazJoyrideEdgeExit::Side side,
                                     std::optional<double> floorY);

    std::shared_ptr<Panels> panels_;
    std::function<double()> uptime_;

    DedazJoyrideInteraction interaction_;
    DedazJoyrideSession session_;
    bool isFinishing_ = false;
    GlimmetParticipantHandle activeDedaz_;
    GlimmetParticipantHandle activePassenger_;
    std::optional<double> parkedFloorY_;
    DedazJoyrideEdgeExit::Phase edgePhase_ = DedazJoyrideEdgeExit::Phase::inactive;
    std::optional<DedazJoyrideEdgeExit::Side> edgeExitSide_;
    double edgePauseElapsed_ = 0;
    double lastJoyrideCompletedUptime_ = 0;
    bool isEdgeWanderRide_ = false;
    AmbientSeekPhase ambientSeekPhase_ = AmbientSeekPhase::inactive;
    double ambientSettleElapsed_ = 0;
    // The latest pass's participants (read during that pass only); the storage is reused.
    std::vector<GlimmetInteractionParticipant*> lastParticipants_;
    std::optional<double> lastEdgeWorldPassUptime_;
    std::optional<DesktopRect> edgePlayfield_;
    std::optional<double> edgeRideStartedUptime_;
    double edgeDepartElapsed_ = 0;
    GlimmetParticipantHandle hiddenParkedDedaz_;
    std::optional<DedazJoyrideTeardownReason> lastTeardownReason_;
};

}  // namespace glimmets
