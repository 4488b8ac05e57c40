#pragma once

#include "Foundation/GlimmetActivityPolicy.h"
#include "World/AmbientEventCandidate.h"
#include "World/RareLifeDecisionOutcome.h"
#include "World/RareLifeDirectorDebugSnapshot.h"
#include "World/RareLifeSeededGenerator.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glimmets {

// An event that started and has not yet finished.
struct RareLifeActiveEvent {
    std::uint64_t sessionID = 0;
    std::string eventID;
    std::string ownerID;
    AmbientEventImportance importance = AmbientEventImportance::minor;
    std::optional<std::string> repeatGroup;
    AmbientEventCooldownClass cooldownClass = AmbientEventCooldownClass::short_;

    bool operator==(const RareLifeActiveEvent&) const = default;
};

// Keeps rare ambient events rare and varied. When a decision window closes it picks at most one of
// the candidates its host offered on that frame, rolls the offer chance and asks the host to start
// it; reactive offers are admitted or declined at once under the same rules. What ran is remembered
// (recent ids and repeat groups, cooldown stamps, once-per-session blocks) when it finishes, so the
// same beat does not come back soon. A plain value: the host feeds it the frame time, the mode,
// whether any creature is visible and the candidates. Main thread only.
class RareLifeAmbientEventDirector {
public:
    using StartHandler = std::function<bool(const AmbientEventCandidate&)>;

    static constexpr double defaultDecisionInterval = 20;
    static constexpr double quietDecisionInterval = 45;
    static constexpr double playfulDecisionInterval = 12;
    static constexpr std::size_t maxRecentHistory = 8;
    static constexpr double shortCooldown = 30;
    static constexpr double mediumCooldown = 120;
    static constexpr double longCooldown = 300;

    RareLifeAmbientEventDirector(GlimmetActivityMode activityMode, std::uint64_t seed);

    GlimmetActivityMode activityMode() const { return activityMode_; }
    // False while no creature is visible.
    bool isSimulationActive() const { return isSimulationActive_; }
    double accumulatedTowardDecision() const { return accumulatedTowardDecision_; }
    // Oldest first.
    const std::vector<RareLifeActiveEvent>& activeEvents() const { return activeEvents_; }
    // Finished events, newest first, at most `maxRecentHistory`.
    const std::vector<std::string>& recentEventIDs() const { return recentEventIDs_; }
    const std::vector<std::string>& recentRepeatGroups() const { return recentRepeatGroups_; }
    // Session-clock time at which each event last finished.
    const std::map<std::string, double, std::less<>>& lastRunByEventID() const { return lastRunByEventID_; }
    const std::set<std::string, std::less<>>& sessionBlockedEventIDs() const { return sessionBlockedEventIDs_; }
    const RareLifeDecisionOutcome& lastOutcome() const { return lastOutcome_; }
    std::uint64_t decisionCount() const { return decisionCount_; }
    // Active simulation time since the session began; cooldowns run on it.
    double sessionClock() const { return sessionClock_; }
    std::uint64_t nextSessionID() const { return nextSessionID_; }
    int lastSubmittedCandidateCount() const { return lastSubmittedCandidateCount_; }
    const std::optional<std::string>& lastSelectedEventID() const { return lastSelectedEventID_; }
    std::uint64_t startedCount() const { return startedCount_; }
    // Decisions and offers that ended without a start (waiting and idle excluded).
    std::uint64_t declinedCount() const { return declinedCount_; }
    const RareLifeSeededGenerator& generator() const { return generator_; }
    const std::vector<AmbientEventCandidate>& pendingCandidates() const { return pendingCandidates_; }

    GlimmetActivityPolicy policy() const { return GlimmetActivityPolicy::forMode(activityMode_); }
    double decisionInterval() const;
    double remainingUntilDecision() const;
    const RareLifeActiveEvent* activeMajor() const;
    int activeMinorCount() const;
    RareLifeDirectorDebugSnapshot debugSnapshot() const;

    // Takes effect at once: a shorter interval may close the window on the next frame.
    void setActivityMode(GlimmetActivityMode mode) { activityMode_ = mode; }
    // Making the simulation inactive empties the decision window.
    void setSimulationActive(bool active);
    // Replaces the offer of the last frame.
    void submitCandidates(std::vector<AmbientEventCandidate> candidates);

    // One frame. A bad time step (infinite, NaN, negative) changes nothing and returns the last
    // outcome; inactive frames move neither the window nor the cooldowns.
    RareLifeDecisionOutcome advance(double deltaTime, const StartHandler& startHandler);
    // Decides one offered event at once; a recent repeat does not stop it.
    RareLifeDecisionOutcome admitReactiveOffer(const AmbientEventCandidate& candidate,
                                               const StartHandler& startHandler);

    // End an active event and start its cooldown and history; false for an unknown session id.
    // Only a completed once-per-session event is blocked for the session by name.
    bool complete(std::uint64_t sessionID);
    bool cancel(std::uint64_t sessionID);

    // Teardown: active and pending events are dropped without history; history, cooldowns,
    // counters and the generator stay.
    void putAwayAll();
    // A new session: history, cooldowns and counters start over; session ids keep growing.
    void resetSessionHistory();

    bool operator==(const RareLifeAmbientEventDirector&) const = default;

private:
    bool isEligible(const AmbientEventCandidate& candidate, const GlimmetActivityPolicy& policy,
                    bool suppressRepeats) const;
    RareLifeDecisionOutcome decide(const StartHandler& startHandler);
    // The chance roll and the start of one chosen candidate.
    RareLifeDecisionOutcome offer(const AmbientEventCandidate& candidate, const GlimmetActivityPolicy& policy,
                                  const StartHandler& startHandler);
    bool finish(std::uint64_t sessionID, bool completed);

    GlimmetActivityMode activityMode_;
    bool isSimulationActive_ = true;
    double accumulatedTowardDecision_ = 0;
    std::vector<RareLifeActiveEvent> activeEvents_;
    std::vector<std::string> recentEventIDs_;
    std::vector<std::string> recentRepeatGroups_;
    std::map<std::string, double, std::less<>> lastRunByEventID_;
    std::set<std::string, std::less<>> sessionBlockedEventIDs_;
    RareLifeDecisionOutcome lastOutcome_;
    std::uint64_t decisionCount_ = 0;
    double sessionClock_ = 0;
    std::uint64_t nextSessionID_ = 1;
    int lastSubmittedCandidateCount_ = 0;
    std::optional<std::string> lastSelectedEventID_;
    std::uint64_t startedCount_ = 0;
    std::uint64_t declinedCount_ = 0;
    RareLifeSeededGenerator generator_;
    std::vector<AmbientEventCandidate> pendingCandidates_;
};

}  // namespace glimmets
