/*
 * Keeps the open world observation events as sessions keyed by event id and, on each world pass,
 * assigns each session to a creature that can watch it. A session without an observer loses
 * lifetime every frame and asks the assignment policy for a candidate among the frame's
 * participants. A session with an observer keeps its lifetime frozen until that creature reports
 * completion, stops being available or is no longer in the frame. Completed events are recorded in
 * the space activity log and remembered, and both completed and expired sessions are erased only
 * after the walk.
 */
#include "Runtime/World/GlimmetWorldObservationHub.h"

#include "Hosting/GlimmetBehavior.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "World/GlimmetWorldObservationReceiver.h"
#include "WorldObjects/SpaceActivityLog.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace glimmets {

namespace {

// A creature takes part in observations only when its behavior implements the receiver interface;
// otherwise this is null and the creature is never a candidate.
GlimmetWorldObservationReceiver* receiverOf(const GlimmetInteractionParticipant& participant) {
    return dynamic_cast<GlimmetWorldObservationReceiver*>(&participant.behavior());
}

// Available means visible, not dragged by the user, not held by another creature, not
// photo-paused, not held or airborne in its model, and not under interaction control.
bool isAvailableObserver(const GlimmetInteractionParticipant& p) {
    if (!p.isPanelVisible() || p.isUserDragging() || p.isHeldByAnotherCreature() || p.isPhotoPaused()) return false;
    const auto& model = p.behavior();
    if (model.isHeld() || model.isAirborne()) return false;
    const auto* controlled = dynamic_cast<const GlimmetInteractionControlled*>(&model);
    return !(controlled && controlled->isInteractionControlled());
}

// Linear search of this frame's participants; null when the id is not among them.
GlimmetInteractionParticipant* findParticipant(const GlimmetWorldFrameContext& context, std::uint64_t id) {
    for (const auto& p : context.participants) {
        if (p->participantId() == id) return p.get();
    }
    return nullptr;
}

// Every creature offers the same capability, built once on first use.
const GlimmetObservationCapability& observerCapability() {
    static const GlimmetObservationCapability capability(
        {GlimmetObservationCategory::space, GlimmetObservationCategory::atmospheric, GlimmetObservationCategory::unusual},
        0, true);
    return capability;
}

DesktopPoint panelCentre(const GlimmetInteractionParticipant& p) {
    const auto frame = p.panelFrame();
    return {frame.midX(), frame.midY()};
}

}  // namespace

GlimmetWorldObservationHub& GlimmetWorldObservationHub::shared() {
    static GlimmetWorldObservationHub hub;
    return hub;
}

void GlimmetWorldObservationHub::post(const GlimmetWorldObservationEvent& event) {
    // try_emplace keeps an existing session when the same id is posted again, so a repeat post
    // neither resets the lifetime nor the observer.
    sessions_.try_emplace(event.id(), Session{event, event.lifetime(), std::nullopt});
}

std::optional<double> GlimmetWorldObservationHub::remainingLifetime(const std::string& eventID) const {
    const auto it = sessions_.find(eventID);
    if (it == sessions_.end()) return std::nullopt;
    return it->second.remainingLifetime;
}

std::optional<std::uint64_t> GlimmetWorldObservationHub::assignedObserver(const std::string& eventID) const {
    const auto it = sessions_.find(eventID);
    if (it == sessions_.end()) return std::nullopt;
    return it->second.assignedObserver;
}

void GlimmetWorldObservationHub::runPass(const GlimmetWorldFrameContext& context) {
    if (sessions_.empty()) return;
    std::vector<std::string> ended;
    for (auto& [id, session] : sessions_) {
        if (session.assignedObserver) {
            auto* observer = findParticipant(context, *session.assignedObserver);
            auto* receiver = observer ? receiverOf(*observer) : nullptr;
            // The observer left the frame or no longer receives observations: the session is
            // unassigned without losing lifetime this frame, and becomes a candidate again on the
            // next pass.
            if (!receiver) {
                session.assignedObserver.reset();
                continue;
            }
            // Only a completion of this very event ends the session; it is logged, remembered and
            // queued for erasure.
            if (const auto completed = receiver->consumeCompletedObservationEventID(); completed == id) {
                SpaceActivityLog::record(SpaceActivityEvent::observationCompleted(id, session.event.kind().rawValue));
                completed_.remember(id);
                ended.push_back(id);
                continue;
            }
            // A watcher that is still available keeps the session. One that became unavailable has
            // its observation cancelled and its view resynced before the session is freed.
            if (receiver->activeObservationEventID() == id) {
                if (isAvailableObserver(*observer)) continue;  // still watching: the lifetime waits
                receiver->cancelObservation(id);
                observer->syncViewFromBehavior();
            }
            session.assignedObserver.reset();
            continue;
        }

        // Clamping keeps a long stall from expiring a session in one frame and a negative delta
        // from extending it. Example: lifetime 2.0 and delta 0.5 leave 1.5, provided the cap is at
        // least 0.5.
        const double step = std::clamp(context.deltaTime, 0.0, maximumLifetimeStep);
        const double remaining = session.remainingLifetime - step;
        // Written as !(remaining > 0) so that a NaN remainder also ends the session.
        if (!(remaining > 0)) {
            ended.push_back(id);
            continue;
        }
        session.remainingLifetime = remaining;

        std::vector<GlimmetObservationCandidate> candidates;
        std::unordered_map<std::string, GlimmetInteractionParticipant*> byObserverID;
        for (const auto& p : context.participants) {
            const auto* receiver = receiverOf(*p);
            if (!receiver) continue;
            // The store id plus the window number tells apart two windows of the same species,
            // e.g. "owl#41" and "owl#42". Unavailable creatures are still listed, with their
            // availability passed as a flag.
            std::string observerID = p->positionStoreId() + "#" + std::to_string(p->windowNumber());
            candidates.emplace_back(observerID, panelCentre(*p), observerCapability(), isAvailableObserver(*p),
                                    receiver->activeObservationImportance());
            byObserverID.emplace(std::move(observerID), p.get());
        }
        const auto assignment = GlimmetObservationAssignmentPolicy::assign(session.event, candidates);
        // No assignment, or an id that is not among this frame's candidates, leaves the session
        // unassigned to try again next frame.
        if (!assignment) continue;
        const auto found = byObserverID.find(assignment->observerID);
        if (found == byObserverID.end()) continue;
        auto* receiver = receiverOf(*found->second);
        // The assignment sticks only when the receiver accepts the observation at the event's
        // importance.
        if (receiver && receiver->beginObservation(id, session.event.importance())) {
            session.assignedObserver = found->second->participantId();
            found->second->syncViewFromBehavior();
        }
    }
    // Erased after the loop so the map is not changed while it is being iterated.
    for (const auto& id : ended) sessions_.erase(id);
}

// Cancels every session assigned to this participant. The view is resynced even when no session
// matched.
void GlimmetWorldObservationHub::participantBecameUnavailable(GlimmetInteractionParticipant& participant) {
    auto* receiver = receiverOf(participant);
    if (!receiver) return;
    for (auto& [id, session] : sessions_) {
        if (session.assignedObserver != participant.participantId()) continue;
        receiver->cancelObservation(id);
        session.assignedObserver.reset();
    }
    participant.syncViewFromBehavior();
}

// Only observers still present in `live` get their observation cancelled; all sessions are cleared
// either way.
void GlimmetWorldObservationHub::cancelAll(const std::vector<std::shared_ptr<GlimmetInteractionParticipant>>& live) {
    for (const auto& [id, session] : sessions_) {
        if (!session.assignedObserver) continue;
        const auto it = std::find_if(live.begin(), live.end(), [&](const auto& p) {
            return p->participantId() == *session.assignedObserver;
        });
        if (it == live.end()) continue;
        if (auto* receiver = receiverOf(**it)) {
            receiver->cancelObservation(session.event.id());
            (*it)->syncViewFromBehavior();
        }
    }
    sessions_.clear();
}

}  // namespace glimmets
