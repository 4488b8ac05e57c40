#pragma once

#include "Characters/RezorErarovud/RaridozOvaInteraction.h"
#include "Foundation/DesktopGeometry.h"
#include "Runtime/Interaction/GlimmetRideCoordinator.h"
#include "World/GlimmetRosterSlots.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace glimmets {

class RaridozOvaModel;

// Raridoz Ova rides: Vuzi let go over a parked kart's cockpit boards it (his panel is hidden and his
// model held by the ride, the kart draws the two of them); the pair is dragged and thrown as one. Split,
// the user taking Vuzi or the empty kart, the magnet and put-away end the ride; Vuzi then stands 12
// points beside the kart. One ride at a time, reserved in the claim table by the participants' ids;
// the partners are held weakly. Main thread only.
class RaridozOvaInteractionCoordinator final
    : public GlimmetRideCoordinatorOf<RaridozOvaInteractionCoordinator, GlimmetInteractionCoordinatorSlot::raridozOva,
                                      GlimmetReleaseCaptureSlot::raridozOvaBoard> {
public:
    // Vuzi's design size, at which he is put back beside the kart, and the gap between them.
    static constexpr DesktopSize passengerDesignSize{104, 80};
    static constexpr double besideGap = 12;

    // The kart asks nothing of the panels beyond what every ride does.
    using Panels = GlimmetRidePanels;

    // Without panels, those of the application's creature hosts.
    explicit RaridozOvaInteractionCoordinator(std::shared_ptr<Panels> panels = nullptr);
    ~RaridozOvaInteractionCoordinator() override;

    // The menu's Split: ends the ride with split when the kart is the riding one and carries; false
    // (nothing happens) otherwise, also without a coordinator.
    static bool trySplitCarrying(const GlimmetRoster& roster, GlimmetInteractionParticipant& car);

    // The released creature boards the kart whose cockpit holds its centre: true when it now rides (the
    // host must not throw it). Only a visible, free Vuzi with a controllable model that rides nothing
    // boards, only while no ride runs, and only a parked, free, empty, unclaimed kart takes him.
    bool tryBoardOnUserRelease(GlimmetInteractionParticipant& passenger,
                               std::span<GlimmetInteractionParticipant* const> participants);
    bool trySplitCarrying(GlimmetInteractionParticipant& car);

    // GlimmetInteractionCoordinator
    bool handles(const GlimmetInteractionParticipant& source) override;
    void beginWorldInteractionPass(std::span<GlimmetInteractionParticipant* const> participants) override;
    bool tick(const GlimmetInteractionContext& context, double deltaTime) override;
    void participantRemoved(const GlimmetInteractionParticipant& participant) override;
    void participantBeganDirectManipulation(GlimmetInteractionParticipant& participant) override;
    void dismiss() override;

    // The running ride, for tests and diagnostics.
    const RaridozOvaInteraction& interaction() const { return interaction_; }
    GlimmetInteractionParticipant* activeCar() const { return activeCar_.get(); }
    GlimmetInteractionParticipant* activePassenger() const { return activePassenger_.get(); }
    // Why the latest ride ended; none before the first one ended.
    std::optional<RaridozOvaTeardownReason> lastTeardownReason() const { return lastTeardownReason_; }

private:
    using Winner = GlimmetRideVehicle<RaridozOvaModel>;
    void reconcileActiveRide(std::span<GlimmetInteractionParticipant* const> participants);
    std::optional<Winner> winningCar(DesktopPoint point, std::span<GlimmetInteractionParticipant* const> participants);
    void placePassengerBesideCar(GlimmetInteractionParticipant& passenger, const GlimmetInteractionParticipant* car);
    std::optional<RaridozOvaTeardownReason> interruptionReason(const GlimmetInteractionParticipant& car,
                                                               const RaridozOvaModel& model,
                                                               const GlimmetInteractionParticipant& passenger) const;
    void finishRide(RaridozOvaTeardownReason reason);
    // A released Vuzi with a controllable model is offered to the parked karts.
    bool acceptsReleased(const GlimmetInteractionParticipant& released) const override;
    bool boardReleased(GlimmetInteractionParticipant& released,
                       std::span<GlimmetInteractionParticipant* const> participants) override;

    std::shared_ptr<Panels> panels_;
    RaridozOvaInteraction interaction_;
    bool isFinishing_ = false;
    std::optional<RaridozOvaTeardownReason> lastTeardownReason_;
    GlimmetParticipantHandle activeCar_;
    GlimmetParticipantHandle activePassenger_;
    // The ride's keys, kept so that a ride whose partners are both gone still releases its claim.
    std::optional<std::uint64_t> activeCarId_;
    std::optional<std::uint64_t> activePassengerId_;
    // The latest pass's participants (read during that pass only); the storage is reused.
    std::vector<GlimmetInteractionParticipant*> lastParticipants_;
};

}  // namespace glimmets
