#pragma once

#include "Foundation/GlimmetActivityPolicy.h"
#include "Runtime/World/GlimmetWorldFrameContext.h"
#include "World/AmbientEventCandidate.h"
#include "World/RareLifeAmbientEventDirector.h"
#include "World/RareLifeSoloBeats.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace glimmets {

class GlimmetBehavior;
class GlimmetInteractionParticipant;
class GlimmetRoster;

// Connects the rare-life director to the live creatures. Once per frame, after the observation and
// eye-tracking passes, it ends the events whose beat is over, tells the director the activity mode
// and whether any creature is visible, offers one candidate per species that can play a solo beat,
// advances the director and starts the chosen beat on its creature. Coordinators bring their
// encounters as reactive offers and report their end. Main thread only.
class RareLifeAmbientEventHost {
public:
    // The director's generator starts from the same state in every run.
    static constexpr std::uint64_t directorSeed = 0x0D10C10C;
    using ActivityModeSource = std::function<GlimmetActivityMode()>;

    // The application's host; lives for the whole process.
    static RareLifeAmbientEventHost& shared();

    // The mode is read on every pass and every reactive offer; without a source it is normal.
    explicit RareLifeAmbientEventHost(ActivityModeSource activityMode = {});
    ~RareLifeAmbientEventHost();
    RareLifeAmbientEventHost(const RareLifeAmbientEventHost&) = delete;
    RareLifeAmbientEventHost& operator=(const RareLifeAmbientEventHost&) = delete;

    // Fills the roster's rare-life slot with runPass and makes the director's debug line the runtime
    // diagnostics' rare-life line. The roster must outlive this host; a destroyed host takes both back.
    void install(GlimmetRoster& roster, ActivityModeSource activityMode);

    void runPass(const GlimmetWorldFrameContext& context);
    // Every frame while an event it started is live; otherwise until the director's next decision.
    double secondsUntilDue() const;

    // True when the director admitted the encounter and `start` started it; the coordinator then
    // reports its end by event id.
    bool admitReactiveOffer(const AmbientEventCandidate& candidate, const std::function<bool()>& start);
    // Reports for an event id without an admitted encounter, or reported twice, are ignored.
    void noteEncounterCompleted(std::string_view eventID);
    void noteEncounterCancelled(std::string_view eventID);

    // Teardown: watched events and admitted encounters are dropped without entering the history.
    void clearAmbientEvents();

    const RareLifeAmbientEventDirector& director() const { return director_; }
    // The director's "GlimmetRareLife: " line.
    std::string logLine() const;

    // Frame-started events still watched, as event ids in start order.
    std::vector<std::string> liveSessionEventIDs() const;
    const std::map<std::string, std::uint64_t, std::less<>>& liveEncounterSessionIDs() const {
        return liveEncounterSessionIDs_;
    }
    // How watched events and encounters ended, since the host was made.
    std::uint64_t completedSessionCount() const { return completedSessionCount_; }
    std::uint64_t cancelledSessionCount() const { return cancelledSessionCount_; }

private:
    struct LiveSession {
        std::uint64_t sessionID = 0;
        std::string eventID;
        std::weak_ptr<GlimmetInteractionParticipant> controller;
    };
    using Participants = std::vector<std::shared_ptr<GlimmetInteractionParticipant>>;

    void reconcileCompletedSessions();
    bool isBeatStillLive(std::string_view eventID, const GlimmetInteractionParticipant& controller) const;
    std::vector<AmbientEventCandidate> gatherCandidates(const Participants& participants) const;
    RareLifeSoloBeats::RowSet playedRows(const GlimmetBehavior& model) const;
    bool start(const AmbientEventCandidate& candidate, const Participants& participants);
    std::shared_ptr<GlimmetInteractionParticipant> controller(std::string_view eventID,
                                                              const std::vector<std::string>& participantIDs,
                                                              const Participants& participants) const;
    void complete(std::uint64_t sessionID);
    void cancel(std::uint64_t sessionID);
    GlimmetActivityMode currentActivityMode() const;

    RareLifeAmbientEventDirector director_{GlimmetActivityMode::normal, directorSeed};
    std::vector<LiveSession> liveSessions_;
    std::map<std::string, std::uint64_t, std::less<>> liveEncounterSessionIDs_;
    // The creature on which the start handler last succeeded within the current frame.
    std::weak_ptr<GlimmetInteractionParticipant> lastStartedController_;
    ActivityModeSource activityMode_;
    std::uint64_t completedSessionCount_ = 0;
    std::uint64_t cancelledSessionCount_ = 0;
    GlimmetRoster* installedRoster_ = nullptr;
    // The solo beats of each model class met so far, found out once per class: casting is the costly
    // part of a pass. At most one entry per model class of the program.
    mutable std::vector<std::pair<const std::type_info*, RareLifeSoloBeats::RowSet>> playedRowsByClass_;
};

}  // namespace glimmets
