#pragma once

#include "Foundation/DesktopGeometry.h"
#include "Runtime/Interaction/GlimmetInteractionCoordinator.h"
#include "World/GlimmetRosterSlots.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace glimmets {

class GlimmetRoster;

// What a ride does to the creatures' panels beyond what every participant offers. The application's
// are the creature hosts'; tests bring their own.
class GlimmetRidePanels {
public:
    virtual ~GlimmetRidePanels() = default;
    // Hides the panel for the ride (and takes it off the display clock).
    virtual void suppressInteractionPresentation(GlimmetInteractionParticipant& participant) = 0;
    // Shows it again, on the display clock, in front.
    virtual void restoreInteractionPresentation(GlimmetInteractionParticipant& participant) = 0;
    // Frames the panel at the origin with the design size scaled as the creature's host scales it.
    virtual void applyFrame(GlimmetInteractionParticipant& participant, DesktopPoint origin, DesktopSize design) = 0;
};

// The creature hosts' side of the ride panels; a creature without a host is left alone.
namespace GlimmetRideHosts {
void suppressInteractionPresentation(GlimmetInteractionParticipant& participant);
void restoreInteractionPresentation(GlimmetInteractionParticipant& participant);
void applyFrame(GlimmetInteractionParticipant& participant, DesktopPoint origin, DesktopSize design);
}  // namespace GlimmetRideHosts

// A ride's panels as the application's creature hosts answer them; `Panels` is the ride's panel
// interface, and a ride that asks more answers the rest itself.
template <class Panels>
class GlimmetControllerRidePanels : public Panels {
public:
    void suppressInteractionPresentation(GlimmetInteractionParticipant& participant) override {
        GlimmetRideHosts::suppressInteractionPresentation(participant);
    }
    void restoreInteractionPresentation(GlimmetInteractionParticipant& participant) override {
        GlimmetRideHosts::restoreInteractionPresentation(participant);
    }
    void applyFrame(GlimmetInteractionParticipant& participant, DesktopPoint origin, DesktopSize design) override {
        GlimmetRideHosts::applyFrame(participant, origin, design);
    }
};

// The vehicle a passenger boards: its participant and its model.
template <class Model>
struct GlimmetRideVehicle {
    GlimmetInteractionParticipant* participant = nullptr;
    Model* model = nullptr;
};

// A ride one creature boards by being let go over another: installed in a roster slot with a release
// capture that offers every released creature to it.
class GlimmetRideCoordinator : public GlimmetInteractionCoordinator {
public:
    // The text by which a ride's claim table names a creature: its never-reused participant id.
    static std::string interactionId(const GlimmetInteractionParticipant& participant);

protected:
    // Whether a released creature may board at all; only then is the pass's list gathered.
    virtual bool acceptsReleased(const GlimmetInteractionParticipant& released) const = 0;
    // Boards the released creature: true when it now rides (the host must not throw it).
    virtual bool boardReleased(GlimmetInteractionParticipant& released,
                               std::span<GlimmetInteractionParticipant* const> participants) = 0;

    // What a ride's pass ends it for. While the vehicle, its model and the passenger are all there only
    // the vehicle's own pass looks, and `interruption()` says why (none: the ride goes on); a ride that
    // lost any of them, or a claim left without them, ends as `gone`. None: nothing ends.
    template <class Reason, class Interruption>
    static std::optional<Reason> endingOfPass(const GlimmetInteractionContext& context,
                                              const GlimmetInteractionParticipant* vehicle, bool hasModel,
                                              const GlimmetInteractionParticipant* passenger, bool holdsClaim,
                                              Reason gone, const Interruption& interruption) {
        if (vehicle && hasModel && passenger) {
            if (&context.source != vehicle) return std::nullopt;
            return interruption();
        }
        if (vehicle || passenger || holdsClaim) return gone;
        return std::nullopt;
    }

    // The partners' part of why a ride under way stops: the user drags the passenger, a magnet holds
    // either of them, or the passenger's model has left the ride's control. `Reason` names the first
    // and last `userTookPassenger` and the second `magnetPreempt`.
    template <class Reason>
    static std::optional<Reason> partnerInterruption(const GlimmetInteractionParticipant& vehicle,
                                                     const GlimmetInteractionParticipant& passenger,
                                                     bool needsControl) {
        if (passenger.isUserDragging()) return Reason::userTookPassenger;
        if (vehicle.isHeldByAnotherCreature() || passenger.isHeldByAnotherCreature()) return Reason::magnetPreempt;
        if (passengerLeftControl(passenger, needsControl)) return Reason::userTookPassenger;
        return std::nullopt;
    }
    // Whether the passenger's model has left the ride's control; a model without such control has
    // left it only where `needsControl`.
    static bool passengerLeftControl(const GlimmetInteractionParticipant& passenger, bool needsControl);

    // Fills the roster's slot with the coordinator and the capture slot with its boarding.
    static void install(GlimmetRoster& roster, GlimmetInteractionCoordinatorSlot slot,
                        GlimmetReleaseCaptureSlot captureSlot, std::shared_ptr<GlimmetRideCoordinator> coordinator);
    static GlimmetInteractionCoordinator* coordinatorIn(const GlimmetRoster& roster,
                                                        GlimmetInteractionCoordinatorSlot slot);
};

// A ride's install and look-up by its slots.
template <class Coordinator, GlimmetInteractionCoordinatorSlot Slot, GlimmetReleaseCaptureSlot CaptureSlot>
class GlimmetRideCoordinatorOf : public GlimmetRideCoordinator {
public:
    // Fills the roster's ride slot and its boarding release capture unless a coordinator of this kind
    // is already there.
    static void installIn(GlimmetRoster& roster) {
        if (!installed(roster)) install(roster, Slot, CaptureSlot, std::make_shared<Coordinator>());
    }
    // The roster's ride coordinator; none before it was installed.
    static Coordinator* installed(const GlimmetRoster& roster) {
        return dynamic_cast<Coordinator*>(coordinatorIn(roster, Slot));
    }
};

}  // namespace glimmets
