/*
 * Runs the Peanut Butter and Jelly pair act through at most one session, in choreography, combined
 * or separating mode. A combine request resolves a Peanut Butter–Jelly pair: the nearest free
 * partner on the same display, or a summoned one. The pair sequence then steps through its phases,
 * with enterCurrentPhase setting poses on each phase change and applyCurrentPhase sliding the
 * frames on every tick. When the sequence completes, the stage presents the combined creature and
 * the session follows it. A finished separation asks the stage for the halves, drops the session
 * and starts the cooldown; ApplicationStage is the default Stage.
 */
#include "Interactions/PeanutButterJelly/PeanutButterJellyInteractionCoordinator.h"

#include "Characters/PeanutButterJelly/PeanutButterJellyAchievementBridge.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyActivityLog.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyCombinedModel.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyTransform.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyViews.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Interaction/GlimmetCoordinatorInstall.h"
#include "Runtime/Interaction/GlimmetExactModel.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetCreatureStage.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;
using Kind = PeanutButterJellyStandaloneKind;
using Phase = PeanutButterJellyPairPhase;
using Pose = PeanutButterJellyPairPose;

// standaloneOf and combinedOf give null for any participant whose model is not exactly that type.
PeanutButterJellyStandaloneModel* standaloneOf(const Participant& p) {
    return exactModel<PeanutButterJellyStandaloneModel>(p);
}
PeanutButterJellyCombinedModel* combinedOf(const Participant& p) { return exactModel<PeanutButterJellyCombinedModel>(p); }

// Any kind other than peanutButter maps to peanutButter.
Kind otherKind(Kind kind) { return kind == Kind::peanutButter ? Kind::jelly : Kind::peanutButter; }

bool isIdleOrWalking(const PeanutButterJellyStandaloneModel& model) {
    return model.state() == PeanutButterJellyStandaloneState::idle ||
           model.state() == PeanutButterJellyStandaloneState::walking;
}

// A creature already holding a pair pose counts as present even when it is not idle or walking, so
// the choreography's own poses do not cancel it.
bool isPresentForChoreography(const Participant& p, const PeanutButterJellyStandaloneModel& model) {
    return p.isPanelVisible() && !p.isUserDragging() && !p.isHeldByAnotherCreature() && !p.isPhotoPaused() &&
           (model.pairPose() != Pose::none || isIdleOrWalking(model));
}

// Smaller mid-x first; on the same mid-x the smaller interaction id (in text order).
bool stableControllerOrder(const Participant& a, const Participant& b) {
    // Centres within 0.001 of each other count as equal and fall through to the id comparison.
    const double ax = a.panelFrame().midX();
    const double bx = b.panelFrame().midX();
    if (std::abs(ax - bx) > 0.001) return ax < bx;
    // Ids are compared as decimal text, so id 10 sorts before id 9 because "10" < "9".
    return std::to_string(a.participantId()) < std::to_string(b.participantId());
}

// The application's stage: the shared roster's creature stage and the creature hosts' screens.
class ApplicationStage final : public PeanutButterJellyInteractionCoordinator::Stage {
public:
    // Each override looks the host up afresh and gives null or false while the roster has no
    // creature stage.
    bool hasTransformHost() override { return host() != nullptr; }
    Participant* presentCombined(DesktopPoint origin) override {
        const auto h = host();
        return h ? PeanutButterJellyTransform::presentCombined(*h, origin).get() : nullptr;
    }
    Participant* ensureStandaloneVisible(const std::string& speciesId, DesktopPoint origin) override {
        const auto h = host();
        return h ? PeanutButterJellyTransform::ensureStandaloneVisible(*h, speciesId, origin).get() : nullptr;
    }
    bool canSummonStandalone(const std::string& speciesId) override {
        const auto h = host();
        return h && PeanutButterJellyTransform::canSummonStandalone(*h, speciesId);
    }
    bool presentSeparated(DesktopPoint midBottom) override {
        const auto h = host();
        return h && PeanutButterJellyTransform::presentSeparated(*h, midBottom);
    }
    // Falls back from the screen holding the frame, to the screen containing its centre, to the
    // main screen. The identifier is the visible frame's four values cut to whole numbers and
    // joined with colons; for example, a frame of 0, 25, 1440.5, 875 becomes "0:25:1440:875".
    std::string screenIdentifier(const Participant& creature) override {
        DesktopRect visible{};
        if (const auto* controller = dynamic_cast<const GlimmetWindowController*>(&creature)) {
            const GlimmetScreenSource& screens = controller->environment().screens;
            const DesktopRect frame = creature.panelFrame();
            auto screen = screens.screenOfFrame(frame);
            if (!screen) screen = screens.screenWithFrameContaining({frame.midX(), frame.midY()});
            if (!screen) screen = screens.mainScreen();
            if (screen) visible = screen->visibleFrame;
        }
        const auto whole = [](double v) { return std::to_string(static_cast<long long>(v)); };
        return whole(visible.x) + ":" + whole(visible.y) + ":" + whole(visible.width) + ":" + whole(visible.height);
    }
    // The occurrence is stamped with the sink's own clock.
    void recordTransformAchievement() override {
        const auto sink = GlimmetCreatureServices::achievementSink();
        PeanutButterJellyAchievementBridge::recordDesktopTransformCommitted(
            PeanutButterJellyAchievementBridge::makeOccurrenceID(), sink->now(), *sink);
    }

private:
    static std::shared_ptr<GlimmetCreatureStage> host() {
        return GlimmetRoster::shared().presentationHost<GlimmetCreatureStage>();
    }
};

}  // namespace

// One pair act: the halves' handles during choreography, then only the combined handle once the
// transform commits.
struct PeanutButterJellyInteractionCoordinator::Session {
    GlimmetParticipantHandle peanutButter;
    GlimmetParticipantHandle jelly;
    GlimmetParticipantHandle combined;
    PeanutButterJellyPairSequence sequence;
    SessionMode mode = SessionMode::choreography;
    // Meeting point and floors are captured when noticing or approaching begins and stay fixed for
    // the rest of the choreography.
    double meetingX = 0;
    double peanutButterFloorY = 0;
    double jellyFloorY = 0;
    // Approach start centres: the interpolation origin for the approaching phase.
    double peanutButterApproachStartX = 0;
    double jellyApproachStartX = 0;
    // Reach start centres: the interpolation origin for the fingertip touch.
    double peanutButterReachStartX = 0;
    double jellyReachStartX = 0;
    // Set before the separated halves are presented, so the separation commits at most once.
    bool separationCommitIssued = false;
};

// A null stage means the application's own ApplicationStage.
PeanutButterJellyInteractionCoordinator::PeanutButterJellyInteractionCoordinator(std::unique_ptr<Stage> stage,
                                                                                 PeanutButterJellyPairTuning tuning)
    : stage_(stage ? std::move(stage) : std::make_unique<ApplicationStage>()), tuning_(tuning) {}

PeanutButterJellyInteractionCoordinator::~PeanutButterJellyInteractionCoordinator() = default;

void PeanutButterJellyInteractionCoordinator::installIn(GlimmetRoster& roster) {
    GlimmetCoordinatorInstall::installIn<PeanutButterJellyInteractionCoordinator>(
        roster, GlimmetInteractionCoordinatorSlot::peanutButterJelly);
}

std::optional<PeanutButterJellyInteractionCoordinator::SessionMode> PeanutButterJellyInteractionCoordinator::sessionMode()
    const {
    if (!session_) return std::nullopt;
    return session_->mode;
}

std::optional<PeanutButterJellyPairPhase> PeanutButterJellyInteractionCoordinator::phase() const {
    if (!session_) return std::nullopt;
    return session_->sequence.phase();
}

// Without a session the meeting point reads as 0.
double PeanutButterJellyInteractionCoordinator::meetingX() const { return session_ ? session_->meetingX : 0; }

GlimmetInteractionParticipant* PeanutButterJellyInteractionCoordinator::sessionPeanutButter() const {
    return session_ ? session_->peanutButter.get() : nullptr;
}
GlimmetInteractionParticipant* PeanutButterJellyInteractionCoordinator::sessionJelly() const {
    return session_ ? session_->jelly.get() : nullptr;
}
GlimmetInteractionParticipant* PeanutButterJellyInteractionCoordinator::sessionCombined() const {
    return session_ ? session_->combined.get() : nullptr;
}

// Jelly's ticks never reach this coordinator, so Peanut Butter drives the choreography and the
// combined creature drives separation.
bool PeanutButterJellyInteractionCoordinator::handles(const Participant& source) {
    if (combinedOf(source)) return true;
    const auto* standalone = standaloneOf(source);
    return standalone && standalone->kind() == Kind::peanutButter;
}

// MARK: - Finding the pair

bool PeanutButterJellyInteractionCoordinator::isFreeStandalone(const Participant& p) {
    // Free means no pair pose, idle or walking, and present for choreography.
    const auto* model = standaloneOf(p);
    return model && model->pairPose() == Pose::none && isIdleOrWalking(*model) && isPresentForChoreography(p, *model);
}

// Nearest free partner of the given kind on the initiator's screen. Distances within 0.001 are
// ties settled by stableControllerOrder. Example: an initiator at 300 with Jellies at 250 and 350
// picks the one at 250.
GlimmetInteractionParticipant* PeanutButterJellyInteractionCoordinator::findEligibleSameDisplayPartner(
    Participant& initiator, Kind partnerKind, std::span<Participant* const> participants) {
    const std::string screen = stage_->screenIdentifier(initiator);
    const double x = initiator.panelFrame().midX();
    Participant* best = nullptr;
    double bestDistance = 0;
    for (Participant* p : participants) {
        if (!p || p == &initiator || !isFreeStandalone(*p) || standaloneOf(*p)->kind() != partnerKind) continue;
        if (stage_->screenIdentifier(*p) != screen) continue;
        const double d = std::abs(p->panelFrame().midX() - x);
        const bool better = !best || (std::abs(d - bestDistance) <= 0.001 ? stableControllerOrder(*p, *best) : d < bestDistance);
        if (better) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

// Checks without summoning: a present partner, or a transform host that could summon one.
bool PeanutButterJellyInteractionCoordinator::canResolveCombinePair(Participant& from,
                                                                    std::span<Participant* const> participants) {
    if (!isFreeStandalone(from)) return false;
    const Kind partnerKind = otherKind(standaloneOf(from)->kind());
    if (findEligibleSameDisplayPartner(from, partnerKind, participants)) return true;
    return stage_->hasTransformHost() && stage_->canSummonStandalone(std::string(speciesID(partnerKind)));
}

std::optional<std::pair<GlimmetInteractionParticipant*, GlimmetInteractionParticipant*>>
PeanutButterJellyInteractionCoordinator::resolveCombinePair(Participant& from, std::span<Participant* const> participants) {
    if (!isFreeStandalone(from)) return std::nullopt;
    const Kind initiatorKind = standaloneOf(from)->kind();
    const Kind partnerKind = otherKind(initiatorKind);
    Participant* partner = findEligibleSameDisplayPartner(from, partnerKind, participants);
    if (!partner) {
        // Summoned beside the initiator: Jelly to the right of Peanut Butter, Peanut Butter to the left of Jelly.
        const DesktopRect frame = from.panelFrame();
        // The panel origin is placed so the summoned centre lands approachSeparation from the
        // initiator's centre. Example: Peanut Butter at 400 with a separation of 120 puts Jelly's
        // centre at 520, origin 520 minus halfPanelWidth.
        const double side = partnerKind == Kind::jelly ? 1 : -1;
        Participant* summoned = stage_->ensureStandaloneVisible(
            std::string(speciesID(partnerKind)),
            {frame.midX() + side * tuning_.approachSeparation - halfPanelWidth, frame.y});
        // A summoned creature is used only if it is itself free and of the expected kind.
        if (summoned && isFreeStandalone(*summoned) && standaloneOf(*summoned)->kind() == partnerKind) partner = summoned;
    }
    if (!partner) return std::nullopt;
    // The pair is always ordered Peanut Butter first, whichever half asked.
    if (initiatorKind == Kind::peanutButter) return std::pair{&from, partner};
    return std::pair{partner, &from};
}

bool PeanutButterJellyInteractionCoordinator::canRequestActiveCombine(Participant& from,
                                                                      std::span<Participant* const> participants) {
    // The same gates as requestCombine, without summoning or starting anything.
    return !session_ && cooldownRemaining_ <= 0 && canResolveCombinePair(from, participants);
}

// MARK: - Combining

bool PeanutButterJellyInteractionCoordinator::requestCombine(Participant& from, std::span<Participant* const> participants) {
    if (session_ || cooldownRemaining_ > 0) return false;
    const auto pair = resolveCombinePair(from, participants);
    if (!pair) return false;
    PeanutButterJellyPairSequence sequence(0, tuning_);
    sequence.beginImmediately();
    // The session is stored before enterCurrentPhase, which reads it to set the first poses.
    session_ = std::make_unique<Session>(Session{.peanutButter = pair->first->handle(),
                                                 .jelly = pair->second->handle(),
                                                 .combined = {},
                                                 .sequence = sequence});
    enterCurrentPhase(*session_);
    return true;
}

// Runs once per phase change: it captures the geometry the following ticks interpolate from and
// sets both halves' poses. Either half missing or not standalone leaves everything unchanged.
void PeanutButterJellyInteractionCoordinator::enterCurrentPhase(Session& session) {
    Participant* pb = session.peanutButter.get();
    Participant* jelly = session.jelly.get();
    if (!pb || !jelly) return;
    auto* pbModel = standaloneOf(*pb);
    auto* jellyModel = standaloneOf(*jelly);
    if (!pbModel || !jellyModel) return;
    const DesktopRect pbFrame = pb->panelFrame();
    const DesktopRect jellyFrame = jelly->panelFrame();
    Pose pose = Pose::none;
    switch (session.sequence.phase()) {
    case Phase::noticing:
    case Phase::approaching:
        // The meeting point is recomputed from the halves' current centres, and the floors are
        // captured with it.
        session.meetingX = PeanutButterJellyPairGeometry::meetingX(pbFrame.midX(), jellyFrame.midX());
        session.peanutButterFloorY = pbFrame.y;
        session.jellyFloorY = jellyFrame.y;
        if (session.sequence.phase() == Phase::approaching) {
            session.peanutButterApproachStartX = pbFrame.midX();
            session.jellyApproachStartX = jellyFrame.midX();
            pose = Pose::approach;
        } else {
            pose = Pose::notice;
        }
        break;
    case Phase::reaching:
        // The reach start is recorded before the snap to the approach spots.
        session.peanutButterReachStartX = pbFrame.midX();
        session.jellyReachStartX = jellyFrame.midX();
        placeAtApproach(session);
        pose = Pose::reach;
        break;
    case Phase::fingertipTouch: pose = Pose::fingertipTouch; break;
    case Phase::waiting:
    // Waiting and complete set no pose.
    case Phase::complete: return;
    }
    // Both halves take the same pose, with opposite signs for the two sides.
    pbModel->setPairPose(pose, 1);
    jellyModel->setPairPose(pose, -1);
    pb->syncViewFromBehavior();
    jelly->syncViewFromBehavior();
}

namespace {

// Moved only when it is off by more than a hundredth of a point.
void moveTo(Participant& creature, double midX, double minY) {
    const DesktopRect frame = creature.panelFrame();
    const double dx = midX - frame.midX();
    const double dy = minY - frame.y;
    // Both offsets must be within 0.01 for the creature to stay put.
    if (std::abs(dx) <= 0.01 && std::abs(dy) <= 0.01) return;
    creature.nudgeFrame({dx, dy});
}

}  // namespace

// Snaps both halves to their approach centres on their captured floors.
void PeanutButterJellyInteractionCoordinator::placeAtApproach(Session& session) {
    Participant* pb = session.peanutButter.get();
    Participant* jelly = session.jelly.get();
    if (!pb || !jelly) return;
    using namespace PeanutButterJellyPairGeometry;
    moveTo(*pb, approachCenterX(session.meetingX, true, tuning_), session.peanutButterFloorY);
    moveTo(*jelly, approachCenterX(session.meetingX, false, tuning_), session.jellyFloorY);
}

// The progress is clamped to [0, 1]. Approaching slides toward the approach centres, reaching
// holds them, and the fingertip touch slides from the reach start toward the contact centres.
// Other phases move nothing and return false.
bool PeanutButterJellyInteractionCoordinator::applyCurrentPhase(Session& session) {
    Participant* pb = session.peanutButter.get();
    Participant* jelly = session.jelly.get();
    if (!pb || !jelly) return false;
    using namespace PeanutButterJellyPairGeometry;
    const double p = std::clamp(session.sequence.phaseProgress(), 0.0, 1.0);
    switch (session.sequence.phase()) {
    case Phase::approaching: {
        moveTo(*pb, interpolate(session.peanutButterApproachStartX, approachCenterX(session.meetingX, true, tuning_), p),
               session.peanutButterFloorY);
        moveTo(*jelly, interpolate(session.jellyApproachStartX, approachCenterX(session.meetingX, false, tuning_), p),
               session.jellyFloorY);
        return true;
    }
    case Phase::reaching: placeAtApproach(session); return true;
    case Phase::fingertipTouch: {
        moveTo(*pb, interpolate(session.peanutButterReachStartX, contactCenterX(session.meetingX, true, tuning_), p),
               session.peanutButterFloorY);
        moveTo(*jelly, interpolate(session.jellyReachStartX, contactCenterX(session.meetingX, false, tuning_), p),
               session.jellyFloorY);
        return true;
    }
    default: return false;
    }
}

void PeanutButterJellyInteractionCoordinator::commitTransform(Session& session) {
    Participant* pb = session.peanutButter.get();
    Participant* jelly = session.jelly.get();
    // Choreography on both halves is cancelled before the combined creature appears.
    if (pb) standaloneOf(*pb)->cancelPairChoreography();
    if (jelly) standaloneOf(*jelly)->cancelPairChoreography();
    // While this flag is up, participantRemoved only clears a half's handle instead of cancelling
    // the session, since presentCombined may remove the halves.
    isCommittingTransform_ = true;
    Participant* combined = stage_->hasTransformHost()
                                ? stage_->presentCombined({session.meetingX - halfPanelWidth,
                                                           std::min(session.peanutButterFloorY, session.jellyFloorY)})
                                : nullptr;
    isCommittingTransform_ = false;
    // With no host or a failed presentation, the session is cancelled and no transform is logged.
    if (!combined) {
        cancelSession(nullptr);
        return;
    }
    PeanutButterJellyActivityLog::record(PeanutButterJellyActivityEvent::transformCommitted);
    stage_->recordTransformAchievement();
    session.peanutButter = {};
    session.jelly = {};
    session.combined = combined->handle();
    session.mode = SessionMode::combined;
    session.separationCommitIssued = false;
}

// Only Peanut Butter's tick steps the sequence. Losing either half, its presence or a shared
// screen cancels the session; that still counts as handled, so it returns true.
bool PeanutButterJellyInteractionCoordinator::tickChoreography(Participant& source, double deltaTime) {
    Session& session = *session_;
    if (&source != session.peanutButter.get()) return false;
    Participant* pb = session.peanutButter.get();
    Participant* jelly = session.jelly.get();
    auto* pbModel = pb ? standaloneOf(*pb) : nullptr;
    auto* jellyModel = jelly ? standaloneOf(*jelly) : nullptr;
    const bool holds = pbModel && jellyModel && isPresentForChoreography(*pb, *pbModel) &&
                       isPresentForChoreography(*jelly, *jellyModel) &&
                       stage_->screenIdentifier(*pb) == stage_->screenIdentifier(*jelly);
    if (!holds) {
        cancelSession(nullptr);
        return true;
    }
    // A negative delta becomes 0, so the sequence never runs backward.
    const bool changed = session.sequence.advance(std::max(0.0, deltaTime));
    if (changed) enterCurrentPhase(session);
    const bool positioned = applyCurrentPhase(session);
    // Reaching complete commits the transform on the same tick.
    if (session.sequence.phase() == Phase::complete) {
        commitTransform(session);
        return true;
    }
    return changed || positioned;
}

// MARK: - Ticking

bool PeanutButterJellyInteractionCoordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    // Without a session the cooldown counts down on positive deltas only.
    if (!session_) {
        if (deltaTime > 0) cooldownRemaining_ = std::max(0.0, cooldownRemaining_ - deltaTime);
        return false;
    }
    Participant& source = context.source;
    if (session_->mode == SessionMode::choreography) return tickChoreography(source, deltaTime);
    Participant* combined = session_->combined.get();
    PeanutButterJellyCombinedModel* model = combined == &source ? combinedOf(source) : nullptr;
    // In combined mode, the visible combined creature entering its separating state on its own
    // moves the session to separating mode.
    if (model && session_->mode == SessionMode::combined && source.isPanelVisible()) {
        if (model->state() != PeanutButterJellyCombinedState::separating) return false;
        session_->mode = SessionMode::separating;
        return true;
    }
    // While separating, the session commits once the model's separation phase is complete and
    // otherwise stays handled for as long as the model is separating.
    if (model && session_->mode == SessionMode::separating) {
        if (model->separationPhase() == PeanutButterJellySeparationPhase::complete) {
            commitSeparation(source);
            return true;
        }
        return model->state() == PeanutButterJellyCombinedState::separating;
    }
    // Every other case cancels the session.
    cancelSession(nullptr);
    return true;
}

// MARK: - Separating

bool PeanutButterJellyInteractionCoordinator::requestSeparation(Participant& from) {
    PeanutButterJellyCombinedModel* model = combinedOf(from);
    if (!model) return false;
    // With no session, a visible combined creature off cooldown is adopted into a fresh
    // combined-mode session. If beginSeparation then refuses, that session stays in combined mode.
    if (!session_ && from.isPanelVisible() && cooldownRemaining_ <= 0) {
        session_ = std::make_unique<Session>(Session{.peanutButter = {},
                                                     .jelly = {},
                                                     .combined = from.handle(),
                                                     .sequence = PeanutButterJellyPairSequence(0, tuning_),
                                                     .mode = SessionMode::combined});
    }
    if (!session_ || session_->mode != SessionMode::combined || session_->combined.get() != &from) return false;
    if (!model->beginSeparation()) return false;
    session_->mode = SessionMode::separating;
    session_->separationCommitIssued = false;
    from.syncViewFromBehavior();
    return true;
}

void PeanutButterJellyInteractionCoordinator::commitSeparation(Participant& combined) {
    // The flag is set before presentSeparated runs, so a nested call returns at once.
    if (!session_ || session_->separationCommitIssued) return;
    session_->separationCommitIssued = true;
    const DesktopRect frame = combined.panelFrame();
    // The application puts the combined sandwich away, which drops the session already.
    stage_->presentSeparated({frame.midX(), frame.y});
    PeanutButterJellyActivityLog::record(PeanutButterJellyActivityEvent::separateCommitted);
    session_.reset();
    // The cooldown starts only after the session is gone.
    cooldownRemaining_ = postCompleteCooldown;
}

// MARK: - Endings

void PeanutButterJellyInteractionCoordinator::cancelSession(const Participant* removedParticipant) {
    if (!session_) return;
    // The session is moved out first, so any call made during the cleanup sees no session.
    const std::unique_ptr<Session> session = std::move(session_);
    if (session->mode == SessionMode::choreography) {
        PeanutButterJellyActivityLog::record(PeanutButterJellyActivityEvent::pairCancelledBeforeTransform);
    }
    for (Participant* half : {session->peanutButter.get(), session->jelly.get()}) {
        if (!half) continue;
        auto* model = standaloneOf(*half);
        if (!model) continue;
        model->cancelPairChoreography();
        // The removed participant's view is not synced.
        if (half != removedParticipant) half->syncViewFromBehavior();
    }
}

void PeanutButterJellyInteractionCoordinator::participantRemoved(const Participant& participant) {
    if (!session_) return;
    Session& session = *session_;
    if (session.mode == SessionMode::choreography) {
        const bool isPeanutButter = session.peanutButter.get() == &participant;
        const bool isJelly = session.jelly.get() == &participant;
        if (!isPeanutButter && !isJelly) return;
        // During a transform commit a removed half only loses its handle; otherwise the whole
        // choreography is cancelled.
        if (isCommittingTransform_) {
            (isPeanutButter ? session.peanutButter : session.jelly) = {};
        } else {
            cancelSession(&participant);
        }
        return;
    }
    // Removing the combined creature drops the session without logging and starts the cooldown.
    if (session.combined.get() == &participant) {
        session_.reset();
        cooldownRemaining_ = postCompleteCooldown;
    }
}

// MARK: - The menus

bool PeanutButterJellyInteractionCoordinator::canRequestActiveCombine(const PeanutButterJellyStandaloneView& view) {
    // The view's delegate must be a window controller, and the candidates are all of the shared
    // roster's controllers.
    auto* controller = dynamic_cast<GlimmetWindowController*>(view.glimmetDelegate());
    if (!controller || session_ || cooldownRemaining_ > 0) return false;
    const GlimmetRoster::ParticipantList live = GlimmetRoster::shared().allControllers();
    std::vector<Participant*> participants;
    participants.reserve(live.size());
    for (const auto& p : live) participants.push_back(p.get());
    return canRequestActiveCombine(*controller, participants);
}

void PeanutButterJellyInteractionCoordinator::requestCombine(GlimmetWindowController& from,
                                                             const GlimmetRoster::ParticipantList& live) {
    std::vector<Participant*> participants;
    participants.reserve(live.size());
    for (const auto& p : live) participants.push_back(p.get());
    // The cast selects the span overload that does the work.
    requestCombine(static_cast<Participant&>(from), participants);
}

void PeanutButterJellyInteractionCoordinator::requestSeparation(GlimmetWindowController& from) {
    requestSeparation(static_cast<Participant&>(from));
}

}  // namespace glimmets
