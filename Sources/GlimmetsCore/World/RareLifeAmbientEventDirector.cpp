/*
 * Schedules rare ambient events. Callers submit candidates and advance adds frame time. Each time
 * the accumulated time reaches the mode's interval, decide filters the candidates, picks one
 * owner's candidate at random and offers it to the start handler. Started events stay in
 * activeEvents_ until complete or cancel moves them into the recent lists and the cooldown stamps.
 * admitReactiveOffer skips the window and offers one candidate directly. Cooldowns are measured on
 * sessionClock_, which moves only while the simulation is active.
 */
#include "World/RareLifeAmbientEventDirector.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace glimmets {

namespace {

// Frame times add up with rounding error; a window that is this close to its end counts as over.
constexpr double decisionTolerance = 0.0000001;

// Newest first; the oldest entries at the tail are cut beyond maxRecentHistory, so repeat
// suppression remembers only that many.
void pushRecent(std::vector<std::string>& list, const std::string& value) {
    list.insert(list.begin(), value);
    if (list.size() > RareLifeAmbientEventDirector::maxRecentHistory) {
        list.resize(RareLifeAmbientEventDirector::maxRecentHistory);
    }
}

bool contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

RareLifeAmbientEventDirector::RareLifeAmbientEventDirector(GlimmetActivityMode activityMode, std::uint64_t seed)
    : activityMode_(activityMode), generator_(seed) {}

double RareLifeAmbientEventDirector::decisionInterval() const {
    switch (activityMode_) {
        case GlimmetActivityMode::quiet: return quietDecisionInterval;
        case GlimmetActivityMode::normal: return defaultDecisionInterval;
        case GlimmetActivityMode::playful: return playfulDecisionInterval;
    }
    // Reached only for a mode value outside the three cases.
    return defaultDecisionInterval;
}

// Clamped at zero, so a snapshot never shows negative time left.
double RareLifeAmbientEventDirector::remainingUntilDecision() const {
    return std::max(decisionInterval() - accumulatedTowardDecision_, 0.0);
}

// Returns the first active major event, or null when none runs.
const RareLifeActiveEvent* RareLifeAmbientEventDirector::activeMajor() const {
    for (const auto& event : activeEvents_) {
        if (event.importance == AmbientEventImportance::major) return &event;
    }
    return nullptr;
}

int RareLifeAmbientEventDirector::activeMinorCount() const {
    return static_cast<int>(std::count_if(activeEvents_.begin(), activeEvents_.end(), [](const auto& event) {
        return event.importance == AmbientEventImportance::minor;
    }));
}

// When no major event runs, the three major fields keep the snapshot's defaults.
RareLifeDirectorDebugSnapshot RareLifeAmbientEventDirector::debugSnapshot() const {
    RareLifeDirectorDebugSnapshot snapshot;
    snapshot.activityMode = activityMode_;
    snapshot.isSimulationActive = isSimulationActive_;
    snapshot.accumulatedTowardDecision = accumulatedTowardDecision_;
    snapshot.decisionInterval = decisionInterval();
    snapshot.remainingUntilDecision = remainingUntilDecision();
    if (const auto* major = activeMajor()) {
        snapshot.activeMajorSessionID = major->sessionID;
        snapshot.activeMajorEventID = major->eventID;
        snapshot.activeMajorOwnerID = major->ownerID;
    }
    snapshot.activeMinorCount = activeMinorCount();
    snapshot.lastSubmittedCandidateCount = lastSubmittedCandidateCount_;
    snapshot.lastSelectedEventID = lastSelectedEventID_;
    snapshot.recentEventIDs = recentEventIDs_;
    snapshot.lastOutcome = lastOutcome_;
    snapshot.decisionCount = decisionCount_;
    snapshot.startedCount = startedCount_;
    snapshot.declinedCount = declinedCount_;
    return snapshot;
}

// Pausing zeroes the accumulator, so after resuming a full interval must pass before the next
// decision. Active events and cooldown stamps are kept.
void RareLifeAmbientEventDirector::setSimulationActive(bool active) {
    isSimulationActive_ = active;
    if (active) return;
    accumulatedTowardDecision_ = 0;
    lastOutcome_ = RareLifeDecisionOutcome::waitingForDecisionWindow();
}

// Replaces the pending list rather than appending to it. advance clears the list after each
// decision, so candidates must be submitted again for every window.
void RareLifeAmbientEventDirector::submitCandidates(std::vector<AmbientEventCandidate> candidates) {
    pendingCandidates_ = std::move(candidates);
    lastSubmittedCandidateCount_ = static_cast<int>(pendingCandidates_.size());
}

RareLifeDecisionOutcome RareLifeAmbientEventDirector::advance(double deltaTime, const StartHandler& startHandler) {
    // A NaN, infinite or negative step returns the last outcome and moves no clock. A zero step
    // falls through and reports waiting.
    if (!std::isfinite(deltaTime) || deltaTime < 0) return lastOutcome_;
    if (isSimulationActive_) {
        sessionClock_ += deltaTime;
        accumulatedTowardDecision_ += deltaTime;
        // Example: with an interval of 10, steps that sum to 9.99999999 still decide because of
        // the tolerance. Any time past the interval is dropped, not carried into the next window.
        if (accumulatedTowardDecision_ + decisionTolerance >= decisionInterval()) {
            accumulatedTowardDecision_ = 0;
            ++decisionCount_;
            RareLifeDecisionOutcome outcome = decide(startHandler);
            if (outcome.isStarted()) {
                lastSelectedEventID_ = outcome.eventID;
                ++startedCount_;
            } else {
                ++declinedCount_;  // a decision never ends idle or waiting
            }
            lastOutcome_ = outcome;
            // Cleared whatever the outcome, so a stale list never gets a second draw.
            pendingCandidates_.clear();
            return outcome;
        }
    }
    // Reached while inactive or before the window closes; it overwrites the outcome of the last
    // decision.
    lastOutcome_ = RareLifeDecisionOutcome::waitingForDecisionWindow();
    return lastOutcome_;
}

RareLifeDecisionOutcome RareLifeAmbientEventDirector::admitReactiveOffer(const AmbientEventCandidate& candidate,
                                                                         const StartHandler& startHandler) {
    // Refused while inactive, and not counted as a decline.
    if (!isSimulationActive_) {
        lastOutcome_ = RareLifeDecisionOutcome::waitingForDecisionWindow();
        return lastOutcome_;
    }
    // Repeats are not suppressed for reactive offers; an ineligible offer reports noCandidates and
    // counts as declined.
    const GlimmetActivityPolicy currentPolicy = policy();
    RareLifeDecisionOutcome outcome = isEligible(candidate, currentPolicy, false)
                                          ? offer(candidate, currentPolicy, startHandler)
                                          : RareLifeDecisionOutcome::noCandidates();
    if (outcome.isStarted()) {
        lastSelectedEventID_ = outcome.eventID;
        ++startedCount_;
    } else {
        ++declinedCount_;
    }
    lastOutcome_ = outcome;
    return outcome;
}

// Checks in order: resource admission and the session block. Then, for a major event, the policy
// must allow rare events, a non-solo event needs major-encounter eligibility, and no major may be
// running; any other importance needs a non-suppressed frequency. Next comes the cooldown since
// the event last finished, and optionally the recent-event and repeat-group lists.
bool RareLifeAmbientEventDirector::isEligible(const AmbientEventCandidate& candidate,
                                              const GlimmetActivityPolicy& policy, bool suppressRepeats) const {
    if (!candidate.resourceAdmitted) return false;
    if (sessionBlockedEventIDs_.contains(candidate.eventID)) return false;
    if (candidate.importance == AmbientEventImportance::major) {
        if (!policy.rareEventEligibility) return false;
        if (!policy.majorEncounterEligibility && candidate.eventClass != AmbientEventClass::solo) return false;
        if (activeMajor()) return false;
    } else if (policy.ambientFrequencyClass == GlimmetActivityFrequencyClass::suppressed) {
        return false;
    }
    // Example: an event finished at session time 100 with a medium cooldown is refused until
    // sessionClock_ reaches 100 + mediumCooldown. An event that never finished has no stamp and
    // skips this check.
    if (const auto lastRun = lastRunByEventID_.find(candidate.eventID); lastRun != lastRunByEventID_.end()) {
        const double sinceLastRun = sessionClock_ - lastRun->second;
        switch (candidate.cooldownClass) {
            case AmbientEventCooldownClass::short_:
                if (sinceLastRun < shortCooldown) return false;
                break;
            case AmbientEventCooldownClass::medium:
                if (sinceLastRun < mediumCooldown) return false;
                break;
            case AmbientEventCooldownClass::long_:
                if (sinceLastRun < longCooldown) return false;
                break;
            // Any stamp refuses a sessionOnce event, whether it was cancelled or completed, until
            // resetSessionHistory.
            case AmbientEventCooldownClass::sessionOnce: return false;
        }
    }
    if (suppressRepeats) {
        if (contains(recentEventIDs_, candidate.eventID)) return false;
        if (candidate.repeatGroup && contains(recentRepeatGroups_, *candidate.repeatGroup)) return false;
    }
    return true;
}

RareLifeDecisionOutcome RareLifeAmbientEventDirector::decide(const StartHandler& startHandler) {
    const GlimmetActivityPolicy currentPolicy = policy();
    std::vector<std::size_t> eligible;
    for (const bool suppressRepeats : {true, false}) {
        // Without repeat suppression only when nothing else is left: a recent event beats none.
        for (std::size_t i = 0; i < pendingCandidates_.size(); ++i) {
            if (isEligible(pendingCandidates_[i], currentPolicy, suppressRepeats)) eligible.push_back(i);
        }
        if (!eligible.empty()) break;
    }
    // Also the result for an empty pending list.
    if (eligible.empty()) return RareLifeDecisionOutcome::noCandidates();

    std::vector<std::size_t> kept;  // the first candidate of each owner
    // Each owner gets one entry however many candidates it submits: an owner with three candidates
    // and one with a single candidate get an even chance.
    for (const std::size_t index : eligible) {
        const std::string& owner = pendingCandidates_[index].ownerID;
        const bool ownerSeen = std::any_of(kept.begin(), kept.end(), [&](std::size_t k) {
            return pendingCandidates_[k].ownerID == owner;
        });
        if (!ownerSeen) kept.push_back(index);
    }
    // kept is non-empty because eligible was; the modulo maps the generator's value onto it.
    const std::size_t pick = kept[static_cast<std::size_t>(generator_.next() % kept.size())];
    // A copy: the start handler may run code that offers new candidates.
    const AmbientEventCandidate chosen = pendingCandidates_[pick];
    return offer(chosen, currentPolicy, startHandler);
}

RareLifeDecisionOutcome RareLifeAmbientEventDirector::offer(const AmbientEventCandidate& candidate,
                                                            const GlimmetActivityPolicy& policy,
                                                            const StartHandler& startHandler) {
    // NaN is not below 1, so it counts as always.
    if (candidate.authoredOfferChance < 1) {
        // Authored chances below 1 go through the policy. A returned chance is rolled: with 0.3, a
        // roll of 0.3 or more declines. No chance means a major event is declined by the mode and
        // any other event goes on to the start handler.
        if (const std::optional<double> chance = policy.optionalOfferChance(candidate.authoredOfferChance)) {
            if (generator_.unitDouble() >= *chance) return RareLifeDecisionOutcome::chanceDeclined();
        } else if (candidate.importance == AmbientEventImportance::major) {
            return RareLifeDecisionOutcome::modeDeclined();
        }
    }
    // A missing handler, or one that returns false, rejects the start, and no session id is spent.
    if (!startHandler || !startHandler(candidate)) return RareLifeDecisionOutcome::startRejected(candidate.eventID);
    // resetSessionHistory does not rewind nextSessionID_, so a session id from before a reset
    // cannot match a new event.
    const std::uint64_t sessionID = nextSessionID_++;
    activeEvents_.push_back({sessionID, candidate.eventID, candidate.ownerID, candidate.importance,
                             candidate.repeatGroup, candidate.cooldownClass});
    return RareLifeDecisionOutcome::started(sessionID, candidate.eventID);
}

// False for an unknown or already finished session, so completing or cancelling twice has no
// further effect.
bool RareLifeAmbientEventDirector::complete(std::uint64_t sessionID) { return finish(sessionID, true); }

bool RareLifeAmbientEventDirector::cancel(std::uint64_t sessionID) { return finish(sessionID, false); }

bool RareLifeAmbientEventDirector::finish(std::uint64_t sessionID, bool completed) {
    const auto found = std::find_if(activeEvents_.begin(), activeEvents_.end(),
                                     [&](const RareLifeActiveEvent& event) { return event.sessionID == sessionID; });
    if (found == activeEvents_.end()) return false;
    // Moved out before the erase, since the erase invalidates found.
    const RareLifeActiveEvent event = std::move(*found);
    activeEvents_.erase(found);
    pushRecent(recentEventIDs_, event.eventID);
    if (event.repeatGroup) pushRecent(recentRepeatGroups_, *event.repeatGroup);
    // Every cooldown check in isEligible counts from this session time.
    lastRunByEventID_[event.eventID] = sessionClock_;
    // A cancelled once-per-session event stays blocked through its cooldown stamp all the same.
    if (completed && event.cooldownClass == AmbientEventCooldownClass::sessionOnce) {
        sessionBlockedEventIDs_.insert(event.eventID);
    }
    return true;
}

// Drops running and pending events without recording them: they leave no recent entries or
// cooldown stamps, and finishing them later returns false. History and counters stay.
void RareLifeAmbientEventDirector::putAwayAll() {
    activeEvents_.clear();
    pendingCandidates_.clear();
    accumulatedTowardDecision_ = 0;
    lastOutcome_ = RareLifeDecisionOutcome::idle();
}

// Begins a new session by clearing everything putAwayAll does, plus the history, cooldowns,
// blocks, clock and counters. nextSessionID_, the mode and the active flag are kept.
void RareLifeAmbientEventDirector::resetSessionHistory() {
    recentEventIDs_.clear();
    recentRepeatGroups_.clear();
    lastRunByEventID_.clear();
    sessionBlockedEventIDs_.clear();
    activeEvents_.clear();
    pendingCandidates_.clear();
    accumulatedTowardDecision_ = 0;
    lastSubmittedCandidateCount_ = 0;
    decisionCount_ = 0;
    sessionClock_ = 0;
    startedCount_ = 0;
    declinedCount_ = 0;
    lastSelectedEventID_.reset();
    lastOutcome_ = RareLifeDecisionOutcome::idle();
}

}  // namespace glimmets
