#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace glimmets {

// What the rare-life director's last decision, offer or frame came to.
struct RareLifeDecisionOutcome {
    enum class Kind {
        // The start handler accepted the event (session id and event id set).
        started,
        // The start handler refused the chosen event (event id set).
        startRejected,
        // Nothing decided yet.
        idle,
        // The window is not over, or the simulation is inactive.
        waitingForDecisionWindow,
        noCandidates,
        // The activity policy forbids the chosen kind of event.
        modeDeclined,
        chanceDeclined,
    };

    Kind kind = Kind::idle;
    std::uint64_t sessionID = 0;
    std::string eventID;

    static RareLifeDecisionOutcome started(std::uint64_t sessionID, std::string eventID) {
        return {Kind::started, sessionID, std::move(eventID)};
    }
    static RareLifeDecisionOutcome startRejected(std::string eventID) {
        return {Kind::startRejected, 0, std::move(eventID)};
    }
    static RareLifeDecisionOutcome idle() { return {}; }
    static RareLifeDecisionOutcome waitingForDecisionWindow() { return {Kind::waitingForDecisionWindow, 0, {}}; }
    static RareLifeDecisionOutcome noCandidates() { return {Kind::noCandidates, 0, {}}; }
    static RareLifeDecisionOutcome modeDeclined() { return {Kind::modeDeclined, 0, {}}; }
    static RareLifeDecisionOutcome chanceDeclined() { return {Kind::chanceDeclined, 0, {}}; }

    bool isStarted() const { return kind == Kind::started; }
    // "started:<event id>", "startRejected:<event id>", "idle", "waiting", "noCandidates",
    // "modeDeclined" or "chanceDeclined".
    std::string diagnosticLabel() const;

    bool operator==(const RareLifeDecisionOutcome&) const = default;
};

}  // namespace glimmets
