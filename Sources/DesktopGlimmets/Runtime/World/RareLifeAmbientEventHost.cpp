/*
 * Connects the rare-life director to the frame's creatures and to encounter coordinators. Each
 * runPass first settles the watched sessions: a session whose creature is gone is cancelled, and
 * one whose beat has ended is completed or cancelled. It then gives the director the activity mode
 * and whether any panel is visible, offers candidates, and advances the director with a start
 * handler. That handler records the creature it started in lastStartedController_, and a started
 * outcome becomes a LiveSession holding only a weak pointer to that creature. Reactive encounters
 * skip the frame path; their session ids wait by event id until the coordinator reports how they
 * ended.
 */
#include "Runtime/World/RareLifeAmbientEventHost.h"

#include "Hosting/GlimmetBehavior.h"
#include "Runtime/Interaction/GlimmetInteractionParticipant.h"
#include "Runtime/GlimmetRuntimeDiagnostics.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/RareLifeSoloPilot.h"

#include <array>
#include <utility>

namespace glimmets {

RareLifeAmbientEventHost& RareLifeAmbientEventHost::shared() {
    // Lives for the whole process, like the roster whose pass it fills.
    static auto* host = new RareLifeAmbientEventHost();
    return *host;
}

RareLifeAmbientEventHost::RareLifeAmbientEventHost(ActivityModeSource activityMode)
    : activityMode_(std::move(activityMode)) {}

RareLifeAmbientEventHost::~RareLifeAmbientEventHost() {
    // Only a host that ran install has hooks to take back. The slots and the diagnostics provider
    // hold lambdas capturing this, so they must be cleared before the host goes.
    if (!installedRoster_) return;
    installedRoster_->worldPasses().rareLifeAmbientPass = nullptr;
    installedRoster_->worldPasses().rareLifeAmbientDue = nullptr;
    GlimmetRuntimeDiagnostics::setRareLifeLogLineProvider({});
}

void RareLifeAmbientEventHost::install(GlimmetRoster& roster, ActivityModeSource activityMode) {
    // A second install replaces the activity source and points the slots at this host again;
    // installedRoster_ remembers only the latest roster.
    activityMode_ = std::move(activityMode);
    installedRoster_ = &roster;
    roster.worldPasses().rareLifeAmbientPass = [this](const GlimmetWorldFrameContext& context) { runPass(context); };
    roster.worldPasses().rareLifeAmbientDue = [this] { return secondsUntilDue(); };
    GlimmetRuntimeDiagnostics::setRareLifeLogLineProvider([this] { return logLine(); });
}

GlimmetActivityMode RareLifeAmbientEventHost::currentActivityMode() const {
    return activityMode_ ? activityMode_() : GlimmetActivityMode::normal;
}

std::string RareLifeAmbientEventHost::logLine() const { return director_.debugSnapshot().logLine(); }

std::vector<std::string> RareLifeAmbientEventHost::liveSessionEventIDs() const {
    std::vector<std::string> ids;
    for (const auto& session : liveSessions_) ids.push_back(session.eventID);
    return ids;
}

// MARK: The frame

double RareLifeAmbientEventHost::secondsUntilDue() const {
    // Any watched event makes the host due every frame so that its end is noticed at once. A
    // paused simulation is never due on its own.
    if (!liveSessions_.empty()) return 0;
    if (!director_.isSimulationActive()) return std::numeric_limits<double>::infinity();
    return director_.remainingUntilDecision();
}

void RareLifeAmbientEventHost::runPass(const GlimmetWorldFrameContext& context) {
    // Settling first means a beat that ended this frame has closed its session before the director
    // is asked for a new one.
    reconcileCompletedSessions();
    director_.setActivityMode(currentActivityMode());

    bool anyVisible = false;
    for (const auto& participant : context.participants) {
        if (participant->isPanelVisible()) {
            anyVisible = true;
            break;
        }
    }
    director_.setSimulationActive(anyVisible);

    director_.submitCandidates(gatherCandidates(context.participants));
    // Cleared so that a creature recorded in an earlier frame can never be attached to this
    // frame's outcome.
    lastStartedController_.reset();
    // The handler runs inside advance() only, while this host and the frame's creatures are alive.
    const RareLifeDecisionOutcome outcome =
        director_.advance(context.deltaTime, [this, &context](const AmbientEventCandidate& candidate) {
            return start(candidate, context.participants);
        });
    if (outcome.isStarted()) {
        // An empty pointer here means no creature was recorded or it has already gone. The session
        // is then cancelled rather than left unwatched.
        if (auto controller = lastStartedController_.lock()) {
            liveSessions_.push_back({outcome.sessionID, outcome.eventID, std::move(controller)});
        } else {
            // No active event may be left without a watcher.
            cancel(outcome.sessionID);
        }
    }
    lastStartedController_.reset();
}

void RareLifeAmbientEventHost::reconcileCompletedSessions() {
    std::size_t kept = 0;
    // Compacts in place while keeping start order. For [A live, B creature gone, C live], A stays
    // at 0, B is cancelled, C moves to 1, and the list is resized to 2.
    for (std::size_t i = 0; i < liveSessions_.size(); ++i) {
        LiveSession& session = liveSessions_[i];
        const auto controller = session.controller.lock();
        if (!controller) {
            cancel(session.sessionID);
            continue;
        }
        if (isBeatStillLive(session.eventID, *controller)) {
            if (kept != i) liveSessions_[kept] = std::move(session);
            ++kept;
            continue;
        }
        // An event id without a row cannot be broken off, so its session counts as completed.
        const auto row = RareLifeSoloBeats::row(session.eventID);
        if (row && RareLifeSoloBeats::wasBrokenOff(*row, controller->behavior())) {
            cancel(session.sessionID);  // the user broke the beat off
        } else {
            complete(session.sessionID);
        }
    }
    liveSessions_.resize(kept);
}

bool RareLifeAmbientEventHost::isBeatStillLive(std::string_view eventID,
                                               const GlimmetInteractionParticipant& controller) const {
    const auto row = RareLifeSoloBeats::row(eventID);
    // An unknown event id counts as not live, which sends its session to completion.
    return row && RareLifeSoloBeats::isBeatStillLive(*row, controller.behavior());
}

std::vector<AmbientEventCandidate> RareLifeAmbientEventHost::gatherCandidates(const Participants& participants) const {
    std::vector<AmbientEventCandidate> candidates;
    // Indexed by row, so the first creature in participant order that offers a row owns it. Later
    // creatures offering the same row are skipped.
    std::array<bool, RareLifeSoloBeats::rowCount> ownerUsed{};  // one owner per row
    for (const auto& participant : participants) {
        // Hidden, photo-paused, dragged and suppressed creatures offer nothing this frame.
        if (!participant->isPanelVisible() || participant->isPhotoPaused() || participant->isUserDragging() ||
            participant->isInteractionPresentationSuppressed()) {
            continue;
        }
        const GlimmetBehavior& model = participant->behavior();
        const RareLifeSoloBeats::RowSet played = playedRows(model);
        if (played == 0) continue;
        const auto row = RareLifeSoloBeats::offeredRow(model, played);
        if (!row) continue;
        bool& used = ownerUsed[static_cast<std::size_t>(*row)];
        if (used) continue;
        used = true;
        candidates.push_back(RareLifeSoloBeats::candidate(*row, participant->positionStoreId()));
    }
    return candidates;
}

RareLifeSoloBeats::RowSet RareLifeAmbientEventHost::playedRows(const GlimmetBehavior& model) const {
    // Keyed by the model's dynamic type and scanned linearly. The first model of a class pays for
    // RareLifeSoloBeats::playedRows, and every later one reuses the result.
    const std::type_info* type = &typeid(model);
    for (const auto& [known, rows] : playedRowsByClass_) {
        if (known == type) return rows;
    }
    const RareLifeSoloBeats::RowSet rows = RareLifeSoloBeats::playedRows(model);
    playedRowsByClass_.emplace_back(type, rows);
    return rows;
}

std::shared_ptr<GlimmetInteractionParticipant> RareLifeAmbientEventHost::controller(
    std::string_view eventID, const std::vector<std::string>& participantIDs, const Participants& participants) const {
    // Only the first listed participant id is matched. If it is absent or not found, the first
    // creature whose behavior plays the event's row is used instead.
    if (!participantIDs.empty()) {
        for (const auto& participant : participants) {
            if (participant->positionStoreId() == participantIDs.front()) return participant;
        }
    }
    const auto row = RareLifeSoloBeats::row(eventID);
    if (!row) return nullptr;
    for (const auto& participant : participants) {
        if (RareLifeSoloBeats::plays(*row, participant->behavior())) return participant;
    }
    return nullptr;
}

bool RareLifeAmbientEventHost::start(const AmbientEventCandidate& candidate, const Participants& participants) {
    // Held here until the start is over, whatever the beat does to the frame's list.
    const auto found = controller(candidate.eventID, candidate.participantIDs, participants);
    if (!found) return false;
    // Encounters come in only as reactive offers: no row, never started here.
    const auto row = RareLifeSoloBeats::row(candidate.eventID);
    if (!row) return false;
    // lastStartedController_ is set only when every step succeeds; a false return leaves it as
    // runPass reset it.
    if (!RareLifeSoloBeats::start(*row, found->behavior())) return false;
    // The duck shows on the same frame; a refused gag leaves the view as it is.
    if (candidate.eventID == RareLifeSoloPilot::mopsonDuckGagEventID) found->syncViewFromBehavior();
    lastStartedController_ = found;
    return true;
}

void RareLifeAmbientEventHost::complete(std::uint64_t sessionID) {
    // The count rises only when the director accepts the call, so a session that was already
    // settled is not counted twice.
    if (director_.complete(sessionID)) ++completedSessionCount_;
}

void RareLifeAmbientEventHost::cancel(std::uint64_t sessionID) {
    if (director_.cancel(sessionID)) ++cancelledSessionCount_;
}

// MARK: Reactive offers

bool RareLifeAmbientEventHost::admitReactiveOffer(const AmbientEventCandidate& candidate,
                                                  const std::function<bool()>& start) {
    // Refreshed here because offers can arrive between passes, when the mode may have changed.
    director_.setActivityMode(currentActivityMode());
    const RareLifeDecisionOutcome outcome = director_.admitReactiveOffer(
        candidate, [&start](const AmbientEventCandidate&) { return start && start(); });
    if (!outcome.isStarted()) return false;
    // A second admitted encounter under the same event id replaces the stored session id, so the
    // earlier session can no longer be reported through this map.
    liveEncounterSessionIDs_.insert_or_assign(outcome.eventID, outcome.sessionID);
    return true;
}

void RareLifeAmbientEventHost::noteEncounterCompleted(std::string_view eventID) {
    const auto found = liveEncounterSessionIDs_.find(eventID);
    if (found == liveEncounterSessionIDs_.end()) return;
    const std::uint64_t sessionID = found->second;
    // Erased before completing, so a repeated report finds nothing and is ignored.
    liveEncounterSessionIDs_.erase(found);
    complete(sessionID);
}

void RareLifeAmbientEventHost::noteEncounterCancelled(std::string_view eventID) {
    const auto found = liveEncounterSessionIDs_.find(eventID);
    if (found == liveEncounterSessionIDs_.end()) return;
    const std::uint64_t sessionID = found->second;
    liveEncounterSessionIDs_.erase(found);
    cancel(sessionID);
}

void RareLifeAmbientEventHost::clearAmbientEvents() {
    // Neither list goes through complete or cancel, so the counters stay as they were.
    liveSessions_.clear();
    liveEncounterSessionIDs_.clear();
    director_.putAwayAll();
}

}  // namespace glimmets
