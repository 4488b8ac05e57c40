/*
 * Puts a creature dropped on a cannon inside it, keeps the pair together and shoots the creature
 * from the muzzle. A load starts in `tryLoadOnUserRelease` or `adoptLoadedFromPrank`. Each of
 * these claims the cannon–payload pair in `interaction_`, stores the active handles and saves the
 * payload's design size for later. Firing goes through `launchPayload`, which releases the claim,
 * places the payload at the muzzle with a launch velocity and records the shot. World passes,
 * ticks, removals and drags check the pair and end it through `finishLoad`, which follows a
 * teardown plan for the reason and always clears both handles.
 */
#include "Interactions/Circus/CannonPayloadInteractionCoordinator.h"

#include "Interactions/Circus/CircusParticipants.h"

#include "Characters/Circus/CannonLoadRules.h"
#include "Characters/Circus/CannonModel.h"
#include "Characters/Circus/CircusActivityLog.h"
#include "Characters/Circus/CircusCannonAchievementBridge.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Rendering/GlimmetPoseLayout.h"
#include "Runtime/Windowing/GlimmetWindowController.h"

#include <chrono>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;
using circus::cannonOf;
using circus::takesPart;
using PayloadReason = CannonPayloadTeardownReason;

// The cast gives null when the creature's behavior cannot be interaction-controlled. Loading
// refuses such a payload, and teardown skips the exit step for it.
GlimmetInteractionControlled* controlledOf(const Participant& p) {
    return dynamic_cast<GlimmetInteractionControlled*>(&p.behavior());
}

// A firing goes to the creatures' achievement sink, which writes it in the background.
void recordFiringOnDesktop(const std::string& payloadSpeciesID, const std::optional<std::string>& payloadInstanceID,
                           const std::string& occurrenceID, AchievementDate occurredAt) {
    // `launchEvent` may give no event; in that case nothing reaches the sink.
    auto event = CircusCannonAchievementBridge::launchEvent(CircusActivityEvent::cannonFired(), payloadSpeciesID,
                                                            payloadInstanceID, occurrenceID, occurredAt);
    if (event) GlimmetCreatureServices::achievementSink()->record(std::move(*event));
}

}  // namespace

// An empty `panels` falls back to the shared `controllerPanels()` instance. An empty recorder
// falls back to `recordFiringOnDesktop`.
CannonPayloadInteractionCoordinator::CannonPayloadInteractionCoordinator(std::shared_ptr<CircusActPanels> panels,
                                                                         FiringRecorder recordFiring)
    : panels_(panels ? std::move(panels) : controllerPanels()),
      recordFiring_(recordFiring ? std::move(recordFiring) : FiringRecorder(&recordFiringOnDesktop)) {}

bool CannonPayloadInteractionCoordinator::handles(const Participant& source) { return cannonOf(source) != nullptr; }

// MARK: Loading

bool CannonPayloadInteractionCoordinator::tryLoadOnUserRelease(Participant& payload,
                                                               std::span<Participant* const> participants) {
    // Any failed guard returns false, so the caller goes on to handle the release as an ordinary
    // throw. The payload is checked in this order: visible, not held by another creature, allowed
    // to load now, interaction-controlled, and not already owned by a cannon.
    if (!payload.isPanelVisible() || payload.isHeldByAnotherCreature()) return false;
    if (!GlimmetCannonPayloadAdapter::canLoadNow(payload.positionStoreId()) || !controlledOf(payload)) return false;
    const std::string payloadId = circusInteractionId(payload);
    if (interaction_.owner(payloadId)) return false;
    const DesktopRect frame = payload.panelFrame();
    // The payload's panel centre is the point tested against each cannon.
    const std::optional<Winner> winner = winningCannon({frame.midX(), frame.midY()}, participants, payloadId);
    if (!winner) return false;
    // `interaction_` can still refuse the claim; then nothing has been changed yet.
    if (!interaction_.tryClaim(circusInteractionId(*winner->cannon), payloadId)) return false;
    beginLoad(*winner->cannon, *winner->model, payload);
    return true;
}

std::optional<CannonPayloadInteractionCoordinator::Winner> CannonPayloadInteractionCoordinator::winningCannon(
    DesktopPoint payloadPoint, std::span<Participant* const> participants, const std::string& excludingPayloadId) const {
    // A cannon is skipped when it is hidden, being dragged, held, flying, not accepting a load, or
    // reserved by the prank. Distance is squared, so no square root is needed. For example, centre
    // (110, 200), frame origin (100, 150) and mouth (20, 30) give dx = −10, dy = 20 and a distance
    // of 500. The third field flags a cannon that already owns a different payload.
    std::vector<CannonLoadCatch::CannonCandidate> candidates;
    for (Participant* p : participants) {
        CannonModel* model = p ? cannonOf(*p) : nullptr;
        if (!model || !p->isPanelVisible() || p->isUserDragging() || p->isHeldByAnotherCreature()) continue;
        if (model->state() == CannonState::flying || !model->acceptsLoad()) continue;
        const std::string id = circusInteractionId(*p);
        if (isCannonReservedForPrank && isCannonReservedForPrank(id)) continue;
        const GlimmetCannonLoadProfile profile = model->effectiveLoadProfile();
        const DesktopRect frame = p->panelFrame();
        if (!CannonLoadCatch::containsPayloadCenter(payloadPoint, frame, profile)) continue;
        const DesktopPoint mouth = profile.barrelMouth(frame.size());
        const double dx = payloadPoint.x - (frame.x + mouth.x);
        const double dy = payloadPoint.y - (frame.y + mouth.y);
        const std::optional<std::string> claimed = interaction_.ownsPayload(id);
        candidates.push_back({id, dx * dx + dy * dy, claimed && *claimed != excludingPayloadId});
    }
    // Candidates carry only ids, so the second loop maps the picked id back to its participant and
    // model. If no participant matches, the result is nullopt.
    const std::optional<std::string> picked = CannonLoadCatch::pickWinningCannon(candidates);
    if (!picked) return std::nullopt;
    for (Participant* p : participants) {
        if (p && circusInteractionId(*p) == *picked) return Winner{p, cannonOf(*p)};
    }
    return std::nullopt;
}

void CannonPayloadInteractionCoordinator::beginLoad(Participant& cannon, CannonModel& model, Participant& payload) {
    activeCannon_ = cannon.handle();
    activePayload_ = payload.handle();
    // The size is saved before the panel is hidden, so the shot or a teardown can restore it
    // later. When the content view gives no size, 104×144 is used.
    payloadRestoredDesignSizes_[payload.participantId()] = panels_->preferredSize(payload).value_or(loadFallbackDesignSize);
    // The payload becomes controlled and syncs before its presentation is suppressed. Only then
    // does the cannon model take the load and the cannon view sync.
    if (auto* controlled = controlledOf(payload)) controlled->enterInteractionControlled();
    payload.syncViewFromBehavior();
    panels_->suppressInteractionPresentation(payload);
    model.markLoaded(payload.positionStoreId());
    cannon.syncViewFromBehavior();
}

bool CannonPayloadInteractionCoordinator::adoptLoadedFromPrank(Participant& cannon, Participant& payload,
                                                               DesktopSize restoredDesignSize) {
    CannonModel* model = cannonOf(cannon);
    // On the prank path the payload is already controlled and hidden, so this skips entering
    // control and suppressing presentation. The caller supplies the size to restore, and the claim
    // is made before any state changes.
    if (!model || !model->acceptsLoad() || !controlledOf(payload)) return false;
    if (!interaction_.tryClaim(circusInteractionId(cannon), circusInteractionId(payload))) return false;
    activeCannon_ = cannon.handle();
    activePayload_ = payload.handle();
    payloadRestoredDesignSizes_[payload.participantId()] = restoredDesignSize;
    model->markLoaded(payload.positionStoreId());
    cannon.syncViewFromBehavior();
    return true;
}

// MARK: Firing

bool CannonPayloadInteractionCoordinator::tryFireLoadedCannon(Participant& cannon) {
    // Only the cannon holding the active load can fire. Its model must still show a payload in the
    // loaded semantic state, and `registerClickIntent` may refuse the click.
    if (activeCannon_.get() != &cannon) return false;
    CannonModel* model = cannonOf(cannon);
    Participant* payload = activePayload_.get();
    if (!model || !payload || !model->payloadPresent() || model->semanticState() != CannonSemanticState::loaded) {
        return false;
    }
    if (!model->registerClickIntent()) return false;
    launchPayload(cannon, *model, *payload);
    return true;
}

void CannonPayloadInteractionCoordinator::launchPayload(Participant& cannon, CannonModel& model, Participant& payload) {
    // The muzzle and the sizes are worked out from the cannon's current frame before anything
    // moves. `restoredDesignSize` uses up the saved entry, and the display size scales it by the
    // user's pixel scale.
    const GlimmetCannonLoadProfile profile = model.effectiveLoadProfile();
    const DesktopPoint muzzle = CannonLoadCatch::muzzleWorldPoint(cannon.panelFrame(), profile);
    const DesktopSize design = restoredDesignSize(payload);
    const DesktopSize display = GlimmetCharacterPanel::displaySize(design, panels_->pixelScale(payload));
    const DesktopPoint velocity = CannonLoadCatch::launchVelocity(profile, CannonLoadCatch::defaultLaunchSpeed);
    interaction_.release(circusInteractionId(cannon), circusInteractionId(payload));
    panels_->restoreInteractionPresentation(payload);
    panels_->applyFrame(payload, CannonLoadCatch::payloadPanelOrigin(muzzle, display), design);
    // The velocity goes to the payload's behavior as it leaves control, so it flies off from the
    // muzzle.
    if (auto* controlled = controlledOf(payload)) controlled->exitInteractionControlled(velocity);
    payload.syncViewFromBehavior();
    CircusActivityLog::record(CircusActivityEvent::cannonFired());
    // The time is truncated to microseconds for the achievement date.
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    try {
        recordFiring_(payload.positionStoreId(), std::nullopt, CircusCannonAchievementBridge::makeOccurrenceID(), now);
    } catch (...) {
        // The shot has happened; a failed record must not undo it.
    }
    // The handles are cleared only after the record. The final sync then shows the cannon with no
    // active load.
    activePayload_ = {};
    activeCannon_ = {};
    cannon.syncViewFromBehavior();
}

// "Launch Clown" is offered only for the active cannon, with a payload in the loaded state whose
// position store id is "clown".
bool CannonPayloadInteractionCoordinator::canOfferLaunchClown(const Participant& cannon) const {
    if (activeCannon_.get() != &cannon) return false;
    const CannonModel* model = cannonOf(cannon);
    const Participant* payload = activePayload_.get();
    return model && payload && model->payloadPresent() && model->semanticState() == CannonSemanticState::loaded &&
           payload->positionStoreId() == "clown";
}

bool CannonPayloadInteractionCoordinator::canOfferLaunchClown(const GlimmetWindowController& cannon) const {
    return canOfferLaunchClown(static_cast<const Participant&>(cannon));
}

// The result of the attempt is ignored; a refused click simply does nothing.
void CannonPayloadInteractionCoordinator::launchClown(GlimmetWindowController& cannon) { tryFireLoadedCannon(cannon); }

// MARK: Keeping the load

std::optional<CannonPayloadTeardownReason> CannonPayloadInteractionCoordinator::interruptionReason(
    Participant& cannon, CannonModel& model, Participant& payload) const {
    // Cannon problems are checked first and all map to `cannonPutAway`. Then come the payload's:
    // held maps to `magnetPreempt`; being dragged, or visible and no longer controlled, maps to
    // `userTookPayload`.
    if (!cannon.isPanelVisible() || cannon.isUserDragging() || cannon.isHeldByAnotherCreature()) return PayloadReason::cannonPutAway;
    if (payload.isHeldByAnotherCreature()) return PayloadReason::magnetPreempt;
    if (payload.isUserDragging()) return PayloadReason::userTookPayload;
    if (const auto* controlled = controlledOf(payload);
        controlled && !controlled->isInteractionControlled() && payload.isPanelVisible()) {
        return PayloadReason::userTookPayload;
    }
    // The load stays while the model holds a payload and is either not idle or still owned in
    // `interaction_`. Otherwise it counts as put away or gone.
    if (model.payloadPresent() && (model.semanticState() != CannonSemanticState::idle || interaction_.hasActiveOwnership())) {
        return std::nullopt;
    }
    return PayloadReason::putAwayOrGone;
}

void CannonPayloadInteractionCoordinator::finishLoad(CannonPayloadTeardownReason reason) {
    // This blocks re-entry while teardown runs: a nested call returns without acting.
    if (isFinishing_) return;
    isFinishing_ = true;
    Participant* cannon = activeCannon_.get();
    Participant* payload = activePayload_.get();
    // Ids are captured before any step so that `release` gets both, even after a partner has lost
    // its handle.
    std::optional<std::string> cannonId = cannon ? std::optional(circusInteractionId(*cannon)) : std::nullopt;
    std::optional<std::string> payloadId = payload ? std::optional(circusInteractionId(*payload)) : std::nullopt;
    // The plan decides, for this reason, whether to exit control, restore the presentation and
    // clear the cannon. The payload then stays where it is, takes the design size saved at load,
    // or falls back to 104×80.
    const CannonPayloadTeardownPlan plan = CannonPayloadTeardownPlan::plan(reason);
    if (payload) {
        if (auto* controlled = controlledOf(*payload);
            plan.shouldExitPayloadControlled && controlled && controlled->isInteractionControlled()) {
            controlled->exitInteractionControlled(std::nullopt);
            payload->syncViewFromBehavior();
        }
        if (plan.shouldRestorePayloadPresentation) {
            panels_->restoreInteractionPresentation(*payload);
            panels_->applyFrame(*payload, payload->panelFrame().origin(), restoredDesignSize(*payload));
            payload->syncViewFromBehavior();
        }
    }
    if (cannon && plan.shouldClearCannonLoaded) {
        if (CannonModel* model = cannonOf(*cannon)) model->resetToCalm();
        cannon->syncViewFromBehavior();
    }
    // The release accepts missing ids, so a half-present pair is still cleared. The handles are
    // reset last.
    interaction_.release(cannonId, payloadId);
    isFinishing_ = false;
    activeCannon_ = {};
    activePayload_ = {};
}

void CannonPayloadInteractionCoordinator::reconcileActiveLoad(std::span<Participant* const> participants) {
    Participant* cannon = activeCannon_.get();
    Participant* payload = activePayload_.get();
    // With nothing active and no ownership, there is nothing to reconcile.
    if (!cannon && !payload && !interaction_.hasActiveOwnership()) return;
    CannonModel* model = cannon ? cannonOf(*cannon) : nullptr;
    // A full pair whose members are both still among the participants ends only when
    // `interruptionReason` gives a reason. Any partial pair, a non-cannon or a missing participant
    // ends as put away or gone.
    if (cannon && payload && model && takesPart(participants, cannon) && takesPart(participants, payload)) {
        if (const auto reason = interruptionReason(*cannon, *model, *payload)) finishLoad(*reason);
        return;
    }
    finishLoad(PayloadReason::putAwayOrGone);
}

void CannonPayloadInteractionCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    reconcileActiveLoad(participants);
}

bool CannonPayloadInteractionCoordinator::tick(const GlimmetInteractionContext& context, double) {
    Participant* cannon = activeCannon_.get();
    Participant* payload = activePayload_.get();
    CannonModel* model = cannon ? cannonOf(*cannon) : nullptr;
    if (cannon && payload && model) {
        // While the pair is whole, only the cannon's own tick checks it. True means this tick
        // ended the load.
        if (&context.source != cannon) return false;
        const auto reason = interruptionReason(*cannon, *model, *payload);
        if (!reason) return false;
        finishLoad(*reason);
        return true;
    }
    // Partial leftovers are cleaned up from any source's tick.
    if (cannon || payload || interaction_.hasActiveOwnership()) {
        finishLoad(PayloadReason::putAwayOrGone);
        return true;
    }
    return false;
}

void CannonPayloadInteractionCoordinator::participantRemoved(const Participant& participant) {
    if (activeCannon_.get() == &participant) {
        finishLoad(PayloadReason::cannonPutAway);
    } else if (activePayload_.get() == &participant) {
        finishLoad(PayloadReason::payloadPutAway);
    }
    // The saved size is erased in every case, so no entry outlives its participant.
    payloadRestoredDesignSizes_.erase(participant.participantId());
}

void CannonPayloadInteractionCoordinator::participantBeganDirectManipulation(Participant& participant) {
    if (activePayload_.get() == &participant) {
        finishLoad(PayloadReason::userTookPayload);
    } else if (activeCannon_.get() == &participant) {
        finishLoad(PayloadReason::cannonPutAway);
    }
}

// The reset clears any claims that `finishLoad` did not release.
void CannonPayloadInteractionCoordinator::dismiss() {
    finishLoad(PayloadReason::putAwayOrGone);
    interaction_.reset();
}

DesktopSize CannonPayloadInteractionCoordinator::restoredDesignSize(Participant& payload) {
    // Each saved entry is used once: a second call for the same payload falls back to its
    // preferred size or 104×80.
    if (const auto stored = payloadRestoredDesignSizes_.find(payload.participantId());
        stored != payloadRestoredDesignSizes_.end()) {
        const DesktopSize size = stored->second;
        payloadRestoredDesignSizes_.erase(stored);
        return size;
    }
    return panels_->preferredSize(payload).value_or(restoreFallbackDesignSize);
}

}  // namespace glimmets
