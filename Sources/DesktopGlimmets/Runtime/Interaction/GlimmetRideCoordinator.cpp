/*
 * Connects rides to the roster and to creature hosts. The host-side panel calls reach a
 * participant only when it is a window controller. install puts a coordinator in its roster slot
 * along with a release capture that offers each released creature to that slot's ride for
 * boarding. The file also decides whether a passenger's model has left the ride's control and
 * names creatures by their participant id.
 */
#include "GlimmetRideCoordinator.h"

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"

#include <vector>

namespace glimmets {

namespace {

// Null for any participant that is not a window controller, such as a test's own, and then the
// three host calls do nothing.
GlimmetWindowController* controller(GlimmetInteractionParticipant& participant) {
    return dynamic_cast<GlimmetWindowController*>(&participant);
}

}  // namespace

bool GlimmetRideCoordinator::passengerLeftControl(const GlimmetInteractionParticipant& passenger, bool needsControl) {
    const auto* controlled = dynamic_cast<const GlimmetInteractionControlled*>(&passenger.behavior());
    // A behaviour without the controlled role cannot report leaving, so needsControl decides: with
    // it, such a passenger counts as having left.
    return controlled ? !controlled->isInteractionControlled() : needsControl;
}

void GlimmetRideHosts::suppressInteractionPresentation(GlimmetInteractionParticipant& participant) {
    if (auto* host = controller(participant)) host->suppressInteractionPresentation();
}

void GlimmetRideHosts::restoreInteractionPresentation(GlimmetInteractionParticipant& participant) {
    if (auto* host = controller(participant)) host->restoreInteractionPresentation();
}

void GlimmetRideHosts::applyFrame(GlimmetInteractionParticipant& participant, DesktopPoint origin,
                                  DesktopSize design) {
    if (auto* host = controller(participant)) host->applyFrame(origin, design);
}

std::string GlimmetRideCoordinator::interactionId(const GlimmetInteractionParticipant& participant) {
    // Decimal text of the id, for example participant 42 is "42"; ids are never reused, so one
    // text never names two creatures.
    return std::to_string(participant.participantId());
}

void GlimmetRideCoordinator::install(GlimmetRoster& roster, GlimmetInteractionCoordinatorSlot slot,
                                     GlimmetReleaseCaptureSlot captureSlot,
                                     std::shared_ptr<GlimmetRideCoordinator> coordinator) {
    // Filled before the capture is set, so a release after install finds the coordinator in its
    // slot.
    roster.setCoordinator(slot, std::move(coordinator));
    // The lambda holds a reference to the roster, so the roster must outlive it; it captures the
    // slot by value and never the coordinator.
    roster.setReleaseCapture(captureSlot, [&roster, slot](GlimmetInteractionParticipant& released,
                                                          const GlimmetRoster::ParticipantList& live) {
        // Looked up at every release: the slot may have been emptied or filled again since.
        auto* rides = dynamic_cast<GlimmetRideCoordinator*>(roster.coordinator(slot));
        // acceptsReleased is asked first, so that the participant list is built only for a
        // creature that may board.
        if (!rides || !rides->acceptsReleased(released)) return GlimmetReleaseCaptureOutcome::declined;
        std::vector<GlimmetInteractionParticipant*> participants;
        participants.reserve(live.size());
        // Raw pointers are copied out of the live list into the span that boardReleased takes.
        for (const auto& p : live) participants.push_back(p.get());
        // A boarding tells the roster that the release is taken and the view needs syncing; a
        // refusal leaves the release to the host.
        return rides->boardReleased(released, participants) ? GlimmetReleaseCaptureOutcome::takenAndSyncView
                                                            : GlimmetReleaseCaptureOutcome::declined;
    });
}

GlimmetInteractionCoordinator* GlimmetRideCoordinator::coordinatorIn(const GlimmetRoster& roster,
                                                                      GlimmetInteractionCoordinatorSlot slot) {
    // Hands back whatever fills the slot; installed() narrows it with dynamic_cast, so a
    // coordinator of another kind reads as none.
    return roster.coordinator(slot);
}

}  // namespace glimmets
