#pragma once

#include "Characters/Booster/BoosterRocketFlight.h"
#include "Characters/Booster/BoosterRocketInteraction.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Interaction/GlimmetRideCoordinator.h"
#include "World/GlimmetRosterSlots.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace glimmets {

class BoosterModel;
class BoosterRocketModel;
class GlimmetRoster;
class GlimmetWindowController;

// Rirarez's rides in his rocket ship. He boards an empty standing ship by walking into it or being
// dropped on it (his panel is hidden, the ship draws him); "Rocket flight" sends him to the ship and
// flies it off one side of the screen, back down onto its spot, shows the landing and flowers and lets
// him out beside it. The user taking either, a magnet, "Exit ship" and put-away end a ride. One ride at
// a time, claimed by the participants' never-reused ids; both are held weakly. Main thread only.
class BoosterRocketInteractionCoordinator final
    : public GlimmetRideCoordinatorOf<BoosterRocketInteractionCoordinator,
                                      GlimmetInteractionCoordinatorSlot::boosterRocket,
                                      GlimmetReleaseCaptureSlot::boosterRocketBoard> {
public:
    using Participant = GlimmetInteractionParticipant;
    using Phase = BoosterRocketFlightSequence::Phase;

    static constexpr double flightSpeed = 560;
    static constexpr DesktopSize shipDesignSize{148, 240};
    // Rirarez steps out this far left of the ship.
    static constexpr double besideGap = 28;
    static constexpr BoosterRocketFlightSequence::Timing flightTiming{0.85, 1.0, 1.15, 1.8};

    // The ride's panels, and where their screens are.
    class Panels : public GlimmetRidePanels {
    public:
        // The visible frame of the panel's screen, else of the main screen; none without a screen.
        virtual std::optional<DesktopRect> visibleFrame(const Participant& participant) const = 0;
    };

    // Without panels, those of the application's creature hosts.
    explicit BoosterRocketInteractionCoordinator(std::shared_ptr<Panels> panels = nullptr);
    ~BoosterRocketInteractionCoordinator() override;

    // The menu's entry points; each is false (nothing happens) for a creature that is not Rirarez, or
    // without the roster's creature stage or the coordinator.
    static bool spawnBoosterRocket(const GlimmetRoster& roster, GlimmetWindowController& near);
    static bool beginBoosterRocketFlight(const GlimmetRoster& roster, GlimmetWindowController& near);
    // "Exit ship": ends the ride of the occupied active ship; false for any other creature.
    static bool tryExitBoosterRocket(const GlimmetRoster& roster, Participant& ship);

    static std::string interactionId(const Participant& participant);

    // Whether a released creature may board: a visible, free Rirarez with a controllable model who rides
    // nothing, while no ride has a passenger.
    bool canBoard(const Participant& passenger) const;
    // Boards him onto the nearest empty standing ship his panel overlaps; true when he is aboard.
    bool board(Participant& passenger, std::span<Participant* const> among);
    // Starts a ride: he walks to the empty ship, or the occupied one lifts off with him.
    bool beginFlight(Participant& passenger, Participant& ship);
    bool tryExit(const Participant& ship);
    // Ends the ride; ignored while a ride is being ended.
    void finishRide(BoosterRocketTeardownReason reason);

    // GlimmetInteractionCoordinator
    bool handles(const Participant& source) override;
    void beginWorldInteractionPass(std::span<Participant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const Participant& participant) override;
    void participantBeganDirectManipulation(Participant& participant) override;
    void dismiss() override;

    // The running ride, for tests and diagnostics.
    const BoosterRocketInteraction& interaction() const { return interaction_; }
    const std::optional<BoosterRocketFlightSequence>& flight() const { return flight_; }
    const std::optional<DesktopPoint>& flightHome() const { return flightHome_; }
    const std::optional<DesktopPoint>& flightExit() const { return flightExit_; }
    Participant* activeShip() const { return activeShip_.get(); }
    Participant* activePassenger() const { return activePassenger_.get(); }
    // Why the latest ride ended; none before the first one ended.
    std::optional<BoosterRocketTeardownReason> lastTeardownReason() const { return lastTeardownReason_; }

protected:
    bool acceptsReleased(const Participant& released) const override { return canBoard(released); }
    bool boardReleased(Participant& released, std::span<Participant* const> participants) override {
        return board(released, participants);
    }

private:
    struct Winner {
        Participant* ship = nullptr;
        BoosterRocketModel* model = nullptr;
    };
    Winner winningShip(const DesktopRect& passengerFrame, std::span<Participant* const> among) const;
    void seat(Participant& passenger, Participant& ship, BoosterRocketModel& model);
    void tryBoardWalkers(std::span<Participant* const> participants);
    void reconcileActiveRide(std::span<Participant* const> participants);
    std::optional<BoosterRocketTeardownReason> interruptionReason(const Participant& ship, const Participant& passenger,
                                                                  const BoosterRocketModel& model) const;
    void advanceFlight(double deltaTime);
    void approach(Participant& ship, BoosterRocketModel& model, Participant& passenger, BoosterModel& rirarez);
    void fly(Participant& ship, BoosterRocketModel& model, double deltaTime);
    void completeFlight();
    void cancelFlight();
    void dropFlight(BoosterRocketModel* model);
    void placeShip(Participant& ship, DesktopPoint origin);
    void placePassengerBesideShip(Participant& passenger, const Participant& ship);
    DesktopRect visibleFrame(const Participant& ship) const;
    void forget();

    std::shared_ptr<Panels> panels_;
    BoosterRocketInteraction interaction_;
    bool isFinishing_ = false;
    std::optional<BoosterRocketFlightSequence> flight_;
    std::optional<DesktopPoint> flightHome_;
    std::optional<DesktopPoint> flightExit_;
    GlimmetParticipantHandle activeShip_;
    GlimmetParticipantHandle activePassenger_;
    // The ride's keys, kept so that a ride whose partners are both gone still releases its claim.
    std::optional<std::uint64_t> activeShipId_;
    std::optional<std::uint64_t> activePassengerId_;
    std::optional<BoosterRocketTeardownReason> lastTeardownReason_;
};

}  // namespace glimmets
