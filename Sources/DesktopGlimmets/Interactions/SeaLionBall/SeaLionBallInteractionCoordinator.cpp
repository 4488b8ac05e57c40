/*
 * Runs the sea lion's ball-catch act. A released ball creature is caught by the winning free sea
 * lion on its stool. Both are claimed in `interaction_` and remembered by handle, the ball is
 * taken out of its own behaviour, and it is re-pinned to the nose on each of the sea lion's ticks.
 * Each world pass first checks the act against the live participant list, then tells waiting sea
 * lions about any ball the user is carrying. Every ending, whatever its cause, goes through
 * `finishCapture`, which releases the ball, settles the sea lion's state, frees the claims and
 * clears both handles.
 */
#include "Interactions/SeaLionBall/SeaLionBallInteractionCoordinator.h"

#include "Characters/SeaLion/SeaLionModel.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Runtime/Interaction/GlimmetExactModel.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/Windowing/GlimmetHostCompanion.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "World/GlimmetRosterSlots.h"

#include <cmath>
#include <vector>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;
using Reason = SeaLionBallTeardownReason;

SeaLionModel* seaLionOf(const Participant& p) { return exactModel<SeaLionModel>(p); }
// Null when the participant's behaviour cannot be taken over. A creature must pass this to count
// as a ball, and the act keeps checking it every tick.
GlimmetInteractionControlled* controlledOf(const Participant& p) {
    return dynamic_cast<GlimmetInteractionControlled*>(&p.behavior());
}

// The id the claim table knows a creature by; never reused.
std::string interactionId(const Participant& p) { return std::to_string(p.participantId()); }

// The sea lion must pass this both to catch a ball and to get hints: visible, not dragged by the
// user and not held by another creature.
bool isFree(const Participant& p) { return p.isPanelVisible() && !p.isUserDragging() && !p.isHeldByAnotherCreature(); }

// Both tests rely on the order of `SeaLionState`. Stool states are those up to `stoolReady`, and
// ball states run from `ballCaught` through `ballFlourish` inclusive, so reordering the enum
// changes both sets.
bool isStoolState(SeaLionState state) { return state <= SeaLionState::stoolReady; }
bool isBallState(SeaLionState state) { return state >= SeaLionState::ballCaught && state <= SeaLionState::ballFlourish; }

DesktopPoint centreOf(const DesktopRect& r) { return {r.midX(), r.midY()}; }

double distanceBetween(DesktopPoint a, DesktopPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A click on the ball held on a nose is used up by knocking it off.
class KnockOffCompanion final : public GlimmetHostCompanion {
public:
    // The coordinator is looked up on each click rather than kept. With no coordinator installed
    // the click is not taken, and it is also not taken when the host is not the active ball.
    bool takesClick(GlimmetWindowController& host) override {
        SeaLionBallInteractionCoordinator* coordinator =
            SeaLionBallInteractionCoordinator::installed(GlimmetRoster::shared());
        return coordinator && coordinator->tryKnockOff(host);
    }
};

}  // namespace

void SeaLionBallInteractionCoordinator::installIn(GlimmetRoster& roster) {
    // Installing is idempotent, so the attach of a second sea lion leaves the first coordinator
    // and its hook in place.
    if (installed(roster)) return;
    auto coordinator = std::make_shared<SeaLionBallInteractionCoordinator>();
    // The hook captures only a weak pointer, so the roster's closure does not keep the coordinator
    // alive. Once the coordinator is gone, `lock` fails and every release is declined.
    std::weak_ptr<SeaLionBallInteractionCoordinator> weak = coordinator;
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::seaLionBall, coordinator);
    roster.setReleaseCapture(GlimmetReleaseCaptureSlot::seaLionBallCatch,
                             [weak](Participant& released, const GlimmetRoster::ParticipantList& live) {
                                 const auto self = weak.lock();
                                 if (!self || !isBallCreature(released)) return GlimmetReleaseCaptureOutcome::declined;
                                 // The roster hands over owning pointers; they are flattened to
                                 // raw pointers because the catch takes a span of those.
                                 std::vector<Participant*> participants;
                                 participants.reserve(live.size());
                                 for (const auto& p : live) participants.push_back(p.get());
                                 return self->tryCaptureOnUserRelease(released, participants)
                                            ? GlimmetReleaseCaptureOutcome::takenAndSyncView
                                            : GlimmetReleaseCaptureOutcome::declined;
                             });
}

SeaLionBallInteractionCoordinator* SeaLionBallInteractionCoordinator::installed(const GlimmetRoster& roster) {
    return dynamic_cast<SeaLionBallInteractionCoordinator*>(roster.coordinator(GlimmetInteractionCoordinatorSlot::seaLionBall));
}

std::unique_ptr<GlimmetHostCompanion> SeaLionBallInteractionCoordinator::makeKnockOffCompanion() {
    return std::make_unique<KnockOffCompanion>();
}

bool SeaLionBallInteractionCoordinator::isBallCreature(const Participant& participant) {
    // Only the partner species whose behaviour can be taken over qualify, so a species match alone
    // is not enough.
    return SeaLionBallCatch::isPartnerSpecies(participant.positionStoreId()) && controlledOf(participant) != nullptr;
}

bool SeaLionBallInteractionCoordinator::handles(const Participant& source) { return seaLionOf(source) != nullptr; }

// MARK: - Catch

bool SeaLionBallInteractionCoordinator::tryCaptureOnUserRelease(Participant& ball,
                                                                std::span<Participant* const> participants) {
    // A hidden ball, or one a creature holds by magnet, is never caught.
    if (!isBallCreature(ball) || !ball.isPanelVisible() || ball.isHeldByAnotherCreature()) return false;
    const std::string ballId = interactionId(ball);
    // A ball already owned in the claim table is never caught a second time.
    if (interaction_.owner(ballId)) return false;
    const Winner winner = winningSeaLion(centreOf(ball.panelFrame()), participants, ballId);
    if (!winner.seaLion) return false;
    // If the claim fails, nothing has been changed yet, so both creatures are left exactly as they
    // were.
    if (!interaction_.tryClaim(interactionId(*winner.seaLion), ballId)) return false;
    // The handles are stored before any model or view call, so a teardown reached from those calls
    // finds the act and can undo it.
    activeSeaLion_ = winner.seaLion->handle();
    activeBall_ = ball.handle();
    winner.model->beginBallCatch({});
    winner.seaLion->syncViewFromBehavior();
    controlledOf(ball)->enterInteractionControlled();
    ball.syncViewFromBehavior();
    // The ball is placed at once, so it sits on the nose in the same frame it was let go rather
    // than one tick later.
    placeBall(ball, *winner.seaLion, winner.model->stagePresentation());
    return true;
}

SeaLionBallInteractionCoordinator::Winner SeaLionBallInteractionCoordinator::winningSeaLion(
    DesktopPoint ballPoint, std::span<Participant* const> among, const std::string& ballId) const {
    // Only free sea lions in a stool state whose nose region holds the ball centre become
    // candidates. Each is scored by squared distance to its catch centre: ball (100,50) against
    // centre (103,54) gives 9+16=25.
    std::vector<SeaLionBallCatch::SeaLionCandidate> candidates;
    for (Participant* p : among) {
        SeaLionModel* model = p ? seaLionOf(*p) : nullptr;
        if (!model || !isFree(*p) || !isStoolState(model->state())) continue;
        const DesktopRect frame = p->panelFrame();
        if (!SeaLionBallCatch::containsBallCenter(ballPoint, frame, model->noseAnchor())) continue;
        const DesktopPoint c = model->noseAnchor().catchCenter(frame);
        const std::string id = interactionId(*p);
        // This marks a sea lion that already owns a different ball; owning this same ball does not
        // count as an existing claim.
        const auto held = interaction_.ownsBall(id);
        candidates.push_back({.id = id,
                              .distanceSquared = (ballPoint.x - c.x) * (ballPoint.x - c.x) +
                                                 (ballPoint.y - c.y) * (ballPoint.y - c.y),
                              .hasExistingClaim = held && *held != ballId});
    }
    const auto winnerId = SeaLionBallCatch::pickWinningSeaLion(candidates);
    if (!winnerId) return {};
    // Candidates carry only ids, so the chosen id is matched back to its participant with a second
    // scan.
    for (Participant* p : among) {
        if (p && interactionId(*p) == *winnerId) return {p, seaLionOf(*p)};
    }
    return {};
}

// Centred over the nose with its bottom on it, moved by the act's offset scaled to the sea lion's
// on-screen height. A creature's panel is centred on the width its view's design size takes on screen
// and framed at that size in the same step: the panel it had when let go may be wider than the held ball.
void SeaLionBallInteractionCoordinator::placeBall(Participant& ball, const Participant& seaLion,
                                                  const SeaLionPresentation& presentation) {
    const DesktopRect frame = seaLion.panelFrame();
    // Offsets are authored for the design panel height and scaled by the real height: a sea lion
    // drawn at twice that height gets `k`=2, so an offset of (4,-10) becomes (8,-20).
    const double k = frame.height / SeaLionNoseAnchor::designPanelHeight;
    const DesktopPoint c = presentation.noseAnchor.catchCenter(frame);
    const DesktopRect now = ball.panelFrame();
    auto* host = dynamic_cast<GlimmetWindowController*>(&ball);
    // A participant that is not a window controller keeps its current size.
    const DesktopSize display = host ? host->scaledSize(host->preferredSize()) : DesktopSize{now.width, now.height};
    // With catch centre x 200, offset x 4, `k` 2 and width 104, the origin x is 200+8-52=156,
    // which centres the ball on the nose. The origin y is the nose point plus the scaled offset,
    // with no height term.
    const DesktopPoint origin{c.x + presentation.ballOffsetFromNose.x * k - display.width * 0.5,
                              c.y + presentation.ballOffsetFromNose.y * k};
    // Size is compared as well, so a panel at the wrong size is re-placed even when its origin
    // already matches; an unchanged frame causes no call.
    if (now.x != origin.x || now.y != origin.y || now.width != display.width || now.height != display.height) {
        ball.setPanelOrigin(origin);
    }
}

bool SeaLionBallInteractionCoordinator::tryKnockOff(Participant& ball) {
    // Only the ball of the current act, still under control, can be knocked off.
    if (activeBall_.get() != &ball || !controlledOf(ball)) return false;
    finishCapture(Reason::partnerClickedOff);
    return true;
}

// MARK: - The act

std::optional<SeaLionBallTeardownReason> SeaLionBallInteractionCoordinator::failedCheck(
    const Participant& seaLion, const SeaLionModel& model, const Participant& ball,
    const GlimmetInteractionControlled& controlled) {
    // The first matching test gives the reason. For example, a ball dragged while the sea lion is
    // also dragged reports `userTookBall`, not `performerInterrupted`.
    if (!seaLion.isPanelVisible() || !ball.isPanelVisible()) return Reason::putAwayOrGone;
    if (ball.isUserDragging()) return Reason::userTookBall;
    if (ball.isHeldByAnotherCreature()) return Reason::magnetPreempt;
    // Control lost without a drag is still counted as the user taking the ball.
    if (!controlled.isInteractionControlled()) return Reason::userTookBall;
    if (seaLion.isUserDragging() || seaLion.isHeldByAnotherCreature()) return Reason::performerInterrupted;
    // Airborne is tested before the ball-state range, so a leap is an interruption rather than the
    // act being over.
    if (model.state() == SeaLionState::airborne) return Reason::performerInterrupted;
    if (!isBallState(model.state())) return Reason::putAwayOrGone;
    return std::nullopt;
}

bool SeaLionBallInteractionCoordinator::tick(const GlimmetInteractionContext& context, double /*deltaTime*/) {
    Participant* seaLion = activeSeaLion_.get();
    Participant* ball = activeBall_.get();
    SeaLionModel* model = seaLion ? seaLionOf(*seaLion) : nullptr;
    GlimmetInteractionControlled* controlled = ball ? controlledOf(*ball) : nullptr;
    if (model && controlled) {
        // The act advances once a frame, on the active sea lion's own tick. Ticks from other
        // sources report false.
        if (&context.source != seaLion) return false;
        if (const auto reason = failedCheck(*seaLion, *model, *ball, *controlled)) {
            finishCapture(*reason);
        } else {
            placeBall(*ball, *seaLion, model->stagePresentation());
        }
        return true;
    }
    // Only half of an act, or a leftover claim, still exists. It is torn down so the next catch
    // starts clean.
    if (seaLion || ball || interaction_.hasActiveOwnership()) {
        finishCapture(Reason::putAwayOrGone);
        return true;
    }
    return false;
}

void SeaLionBallInteractionCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    // Reconciling first means a sea lion freed by a teardown in this pass already gets hints in
    // the same pass.
    reconcileActiveAct(participants);
    refreshHeldBallHints(participants);
}

void SeaLionBallInteractionCoordinator::reconcileActiveAct(std::span<Participant* const> participants) {
    Participant* seaLion = activeSeaLion_.get();
    Participant* ball = activeBall_.get();
    if (!seaLion && !ball && !interaction_.hasActiveOwnership()) return;
    // A participant that is missing from this pass's list counts as gone, even if its handle still
    // resolves.
    const auto listed = [&](const Participant* wanted) {
        for (Participant* p : participants) {
            if (p == wanted) return true;
        }
        return false;
    };
    SeaLionModel* model = seaLion ? seaLionOf(*seaLion) : nullptr;
    GlimmetInteractionControlled* controlled = ball ? controlledOf(*ball) : nullptr;
    if (model && controlled && listed(seaLion) && listed(ball)) {
        if (const auto reason = failedCheck(*seaLion, *model, *ball, *controlled)) finishCapture(*reason);
        return;
    }
    finishCapture(Reason::putAwayOrGone);
}

// Two walks over the pass with no carried ball, and nothing allocated either way.
void SeaLionBallInteractionCoordinator::refreshHeldBallHints(std::span<Participant* const> participants) {
    const auto isCarriedBall = [](const Participant& p) {
        return p.isUserDragging() && p.isPanelVisible() && !p.isHeldByAnotherCreature() && isBallCreature(p);
    };
    // The first walk only finds out whether any ball is carried. When none is, each free stool sea
    // lion gets its hints cleared.
    bool anyCarried = false;
    for (Participant* p : participants) {
        if (p && isCarriedBall(*p)) {
            anyCarried = true;
            break;
        }
    }
    for (Participant* p : participants) {
        SeaLionModel* model = p ? seaLionOf(*p) : nullptr;
        if (!model || !isStoolState(model->state()) || !isFree(*p)) continue;
        if (!anyCarried) {
            model->updateBallPerformanceHints(false, 0, false);
            continue;
        }
        const DesktopRect frame = p->panelFrame();
        const DesktopPoint c = model->noseAnchor().catchCenter(frame);
        const Participant* nearest = nullptr;
        double nearestDistance = 0;
        // `nearest` cannot stay null here, because the same test found at least one carried ball
        // in the same list.
        for (Participant* b : participants) {
            if (!b || !isCarriedBall(*b)) continue;
            const double d = distanceBetween(centreOf(b->panelFrame()), c);
            if (!nearest || d < nearestDistance) {
                nearest = b;
                nearestDistance = d;
            }
        }
        const DesktopPoint ballCentre = centreOf(nearest->panelFrame());
        // The radius is 220 points. A ball centre 80 points away and 50 to the right of the catch
        // centre is nearby with offset 50. The over-nose flag is sent whatever the distance.
        const bool nearby = nearestDistance <= heldBallHintRadius;
        model->updateBallPerformanceHints(nearby, nearby ? ballCentre.x - c.x : 0,
                                          model->noseAnchor().contains(ballCentre, frame));
    }
}

// MARK: - Endings

void SeaLionBallInteractionCoordinator::participantRemoved(const Participant& participant) {
    // Losing either creature ends the act.
    if (&participant == activeSeaLion_.get() || &participant == activeBall_.get()) finishCapture(Reason::putAwayOrGone);
}

void SeaLionBallInteractionCoordinator::participantBeganDirectManipulation(Participant& participant) {
    // A grab on the ball ends the act as `userTookBall`, which leaves the ball where the user has
    // it. A grab on the sea lion ends it as `performerInterrupted`.
    if (&participant == activeBall_.get()) {
        finishCapture(Reason::userTookBall);
    } else if (&participant == activeSeaLion_.get()) {
        finishCapture(Reason::performerInterrupted);
    }
}

void SeaLionBallInteractionCoordinator::dismiss() {
    finishCapture(Reason::putAwayOrGone);
    // The reset after the teardown clears any claims that were not tied to the act's two
    // creatures.
    interaction_.reset();
}

void SeaLionBallInteractionCoordinator::finishCapture(SeaLionBallTeardownReason reason) {
    // A nested call that reaches `finishCapture` while a teardown is running returns without
    // effect.
    if (isFinishing_) return;
    isFinishing_ = true;
    Participant* seaLion = activeSeaLion_.get();
    Participant* ball = activeBall_.get();
    // The ids are taken before the handles are cleared, so the claims can still be released by
    // name.
    const std::optional<std::string> seaLionId = seaLion ? std::optional(interactionId(*seaLion)) : std::nullopt;
    const std::optional<std::string> ballId = ball ? std::optional(interactionId(*ball)) : std::nullopt;
    // When the user took the ball it is already theirs. Otherwise the ball is let go, with the
    // knock-off velocity for a click and standing still for any other reason.
    if (ball && reason != Reason::userTookBall) {
        GlimmetInteractionControlled* controlled = controlledOf(*ball);
        if (controlled && controlled->isInteractionControlled()) {
            controlled->exitInteractionControlled(reason == Reason::partnerClickedOff ? SeaLionBallCatch::knockOffVelocity
                                                                                      : DesktopPoint{0, 0});
            ball->syncViewFromBehavior();
        }
    }
    if (SeaLionModel* model = seaLion ? seaLionOf(*seaLion) : nullptr) {
        // Reasons other than `putAwayOrGone` interrupt an act still under way. `putAwayOrGone`, or
        // a `ballLost` state, resets the sea lion to stool idle. Any other state is left as it is.
        const bool breaksOff = reason != Reason::putAwayOrGone && isBallState(model->state());
        if (breaksOff) {
            model->interruptBallAct();
        } else if (isBallState(model->state()) || model->state() == SeaLionState::ballLost) {
            model->resetToStoolIdle();
        }
        seaLion->syncViewFromBehavior();
    }
    interaction_.release(seaLionId, ballId);
    // An ending with no creature involved, such as dismissing an idle coordinator, keeps the
    // previous reason.
    if (seaLion || ball) lastTeardownReason_ = reason;
    activeSeaLion_ = {};
    activeBall_ = {};
    isFinishing_ = false;
}

}  // namespace glimmets
