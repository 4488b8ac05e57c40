#pragma once

#include "Rendering/GlimmetFailedKeyMemory.h"
#include "Runtime/World/GlimmetWorldFrameContext.h"
#include "WorldObjects/GlimmetWorldObservation.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// Lets creatures notice world events: one session per event, each unassigned event offered to the
// best available observer, the observer followed while it watches, completions remembered in a
// bounded history, and observers released when they become unavailable. Main thread only.
class GlimmetWorldObservationHub {
public:
    static constexpr std::size_t completedHistoryLimit = 256;
    // An unassigned event loses at most this much lifetime per frame.
    static constexpr double maximumLifetimeStep = 0.25;

    static GlimmetWorldObservationHub& shared();

    // Stores a new unassigned session with the event's whole lifetime; an event whose id already has
    // a session is ignored.
    void post(const GlimmetWorldObservationEvent& event);

    void runPass(const GlimmetWorldFrameContext& context);
    void participantBecameUnavailable(GlimmetInteractionParticipant& participant);
    // Cancels every watched event on its observer among `live` and empties the sessions; the history
    // stays.
    void cancelAll(const std::vector<std::shared_ptr<GlimmetInteractionParticipant>>& live);

    bool hasSession(const std::string& eventID) const { return sessions_.contains(eventID); }
    bool hasSessions() const { return !sessions_.empty(); }
    std::optional<double> remainingLifetime(const std::string& eventID) const;
    std::optional<std::uint64_t> assignedObserver(const std::string& eventID) const;
    bool rememberedCompleted(const std::string& eventID) const { return completed_.contains(eventID); }
    std::size_t completedCount() const { return completed_.size(); }

private:
    struct Session {
        GlimmetWorldObservationEvent event;
        double remainingLifetime = 0;
        std::optional<std::uint64_t> assignedObserver;  // participant id
    };

    std::map<std::string, Session> sessions_;  // ordered: passes visit ids ascending
    // The newest completed event ids; a repeated id keeps its place.
    GlimmetFailedKeyMemory completed_{static_cast<int>(completedHistoryLimit)};
};

}  // namespace glimmets
