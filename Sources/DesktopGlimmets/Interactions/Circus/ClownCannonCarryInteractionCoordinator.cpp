/*
 * Runs the clown's cannon prank: a clown walks to a sea lion, picks it up, carries it to a cannon,
 * hands it to the cannon payload coordinator and fires. beginWorldInteractionPass reconciles any
 * running carry with the pass's participants and advances the evaluation clock. It then tries a
 * menu-requested carry first and otherwise may start one at random. tick then advances the steps
 * approachTarget, pickupHold, carryToCannon, loadHold and loadedAnticipation, but only for ticks
 * of the active clown. A carry holds a joint reservation of clown, sea lion and cannon in
 * interaction_ plus handles to all three, and finishTransaction restores the creatures and clears
 * that state. The shared payload coordinator learns which cannons are reserved through a callback
 * installed here.
 */
#include "Interactions/Circus/ClownCannonCarryInteractionCoordinator.h"

#include "Interactions/Circus/CircusParticipants.h"

#include "Characters/Circus/CannonModel.h"
#include "Characters/Circus/CircusActivityLog.h"
#include "Characters/Circus/ClownModel.h"
#include "Characters/SeaLion/SeaLionModel.h"
#include "Hosting/GlimmetInteractionControlled.h"
#include "Rendering/GlimmetPoseLayout.h"

#include <typeinfo>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;
using circus::cannonOf;
using circus::centreOf;
using circus::clownOf;
using circus::isClown;
using circus::takesPart;
using CarryReason = ClownCannonCarryTeardownReason;

// Null unless the participant's behavior is a SeaLionModel.
SeaLionModel* seaLionOf(const Participant& p) { return dynamic_cast<SeaLionModel*>(&p.behavior()); }

// Each role in a carry must pass this: shown, not being dragged by the user and not held by
// another creature.
bool isFree(const Participant& p) { return p.isPanelVisible() && !p.isUserDragging() && !p.isHeldByAnotherCreature(); }

// Maps carry teardown reasons onto the prank log's reasons. Reasons without a prank counterpart,
// cannonPutAway among them, are logged as putAwayOrGone.
ClownPrankTeardownReason prankReason(ClownCannonCarryTeardownReason reason) {
    switch (reason) {
    case CarryReason::userInterruptedClown: return ClownPrankTeardownReason::userInterruptedClown;
    case CarryReason::userInterruptedTarget: return ClownPrankTeardownReason::userInterruptedTarget;
    case CarryReason::magnetPreempt: return ClownPrankTeardownReason::magnetPreempt;
    case CarryReason::targetPutAway: return ClownPrankTeardownReason::targetPutAway;
    case CarryReason::clownPutAway: return ClownPrankTeardownReason::clownPutAway;
    default: return ClownPrankTeardownReason::putAwayOrGone;
    }
}

}  // namespace

ClownCannonCarryInteractionCoordinator::ClownCannonCarryInteractionCoordinator(
    std::shared_ptr<CannonPayloadInteractionCoordinator> cannonPayloadCoordinator, std::shared_ptr<CircusActPanels> panels,
    UnitRandom randomUnit)
    : cannonPayloadCoordinator_(std::move(cannonPayloadCoordinator)),
      panels_(panels ? std::move(panels) : controllerPanels()),
      randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(&motion::systemUnitRandom)) {
    // The payload coordinator may outlive this one, so the callback checks alive_ through a weak
    // pointer before touching interaction_. Once alive_ is released it answers false.
    if (cannonPayloadCoordinator_) {
        cannonPayloadCoordinator_->isCannonReservedForPrank = [this, alive = std::weak_ptr<bool>(alive_)](const std::string& id) {
            return !alive.expired() && interaction_.isCannonReserved(id);
        };
    }
}

// Claims every clown as a source; tick still acts only for the active clown.
bool ClownCannonCarryInteractionCoordinator::handles(const Participant& source) { return isClown(source); }

// MARK: Starting

void ClownCannonCarryInteractionCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    // Reconciling first ends a carry whose members left the list or were interrupted, so the start
    // attempts below see the current state.
    reconcileActiveTransaction(participants);
    const bool clownShows = std::any_of(participants.begin(), participants.end(),
                                        [](const Participant* p) { return p && isClown(*p) && p->isPanelVisible(); });
    // The random evaluation clock runs only while some clown is visible, adding passDuration per
    // pass. With no visible clown it drops to zero, so a clown shown again waits a full interval.
    evaluationElapsed_ = clownShows ? evaluationElapsed_ + passDuration : 0;
    if (hasPendingRequest_) {
        hasPendingRequest_ = false;
        // A pending request is consumed on this pass whether or not it starts. If the forced start
        // fails, control falls through to the random attempt.
        Participant* forced = std::exchange(pendingForcedTarget_, {}).get();
        if (forced && tryBeginCarry(forced, participants)) return;
    }
    if (isRunning()) return;
    tryBeginAutonomousCarry(participants);
}

// forMenu picks the availability rule: the menu-launch rule for requested carries, the prank rule
// for random ones. An airborne clown, or one already in a reservation, never qualifies.
bool ClownCannonCarryInteractionCoordinator::isEligibleClown(const Participant& p, bool forMenu) const {
    const ClownModel* clown = isClown(p) ? clownOf(p) : nullptr;
    if (!clown || !isFree(p) || clown->state() == ClownState::airborne) return false;
    if (interaction_.reservation(circusInteractionId(p))) return false;
    return forMenu ? clown->isAvailableForClownLaunchMenu() : clown->isPrankEligible();
}

bool ClownCannonCarryInteractionCoordinator::isEligibleSeaLion(const Participant& p, const Participant* excludingClown) const {
    // Only the species named by mvpSpeciesId can be carried. A sea lion that is controlled,
    // airborne or busy with a ball is excluded, as is one already reserved as a target or loaded
    // as the cannon's current payload.
    if (&p == excludingClown || p.positionStoreId() != ClownCannonCarryEligibility::mvpSpeciesId) return false;
    const SeaLionModel* seaLion = seaLionOf(p);
    if (!seaLion || !isFree(p)) return false;
    switch (seaLion->state()) {
    case SeaLionState::controlled:
    case SeaLionState::airborne:
    case SeaLionState::ballCaught:
    case SeaLionState::ballBalance:
    case SeaLionState::ballBounce:
    case SeaLionState::ballFlourish: return false;
    default: break;
    }
    if (interaction_.ownsTarget(circusInteractionId(p))) return false;
    return !cannonPayloadCoordinator_ || cannonPayloadCoordinator_->activePayload() != &p;
}

// Ranks shown, loadable, non-flying cannons on the given screen by squared distance from `from`.
// Cannons reserved by this carry, or reported reserved through the payload coordinator's callback,
// are skipped.
Participant* ClownCannonCarryInteractionCoordinator::pickNearestCannon(const std::string& screenId, DesktopPoint from,
                                                                       std::span<Participant* const> participants) {
    std::vector<ClownPrankSelection::RankedCandidate> candidates;
    for (Participant* p : participants) {
        const CannonModel* cannon = p ? cannonOf(*p) : nullptr;
        if (!cannon || !isFree(*p) || cannon->state() == CannonState::flying || !cannon->acceptsLoad()) continue;
        const std::string id = circusInteractionId(*p);
        if (interaction_.isCannonReserved(id)) continue;
        if (cannonPayloadCoordinator_ && cannonPayloadCoordinator_->isCannonReservedForPrank &&
            cannonPayloadCoordinator_->isCannonReservedForPrank(id)) {
            continue;
        }
        if (panels_->screenId(*p) != screenId) continue;
        candidates.push_back({id, ClownPrankSelection::distanceSquared(from, centreOf(*p))});
    }
    // The winning id is mapped back to its participant by a second scan; the result is null when
    // nothing qualified.
    const std::optional<std::string> picked = ClownPrankSelection::pickNearest(candidates, {});
    if (!picked) return nullptr;
    for (Participant* p : participants) {
        if (p && circusInteractionId(*p) == *picked) return p;
    }
    return nullptr;
}

// Tuning comes from the first eligible clown in list order. A draw happens only once the interval
// has elapsed, and the clock restarts whether or not the draw succeeds. For example, with a chance
// of 0.2, a draw of 0.15 tries a carry and a draw of 0.5 waits another full interval.
void ClownCannonCarryInteractionCoordinator::tryBeginAutonomousCarry(std::span<Participant* const> participants) {
    const auto first = std::find_if(participants.begin(), participants.end(),
                                    [this](const Participant* p) { return p && isEligibleClown(*p, false); });
    if (first == participants.end()) return;
    const ClownTuning& tuning = clownOf(**first)->tuning();
    if (evaluationElapsed_ < tuning.cannonCarryEvaluationInterval) return;
    evaluationElapsed_ = 0;
    if (randomUnit_() < tuning.cannonCarryChance) tryBeginCarry(nullptr, participants);
}

// A forced start takes the given sea lion and needs a menu-available clown on its screen. A random
// start takes the first prank-eligible clown and the nearest eligible sea lion on that clown's
// screen. Either way, the cannon is the nearest free one to the clown on that screen.
bool ClownCannonCarryInteractionCoordinator::tryBeginCarry(Participant* forcedTarget,
                                                           std::span<Participant* const> participants) {
    if (isRunning()) return false;
    Participant* clownController = nullptr;
    Participant* target = nullptr;
    std::string screen;
    if (forcedTarget) {
        screen = panels_->screenId(*forcedTarget);
        for (Participant* p : participants) {
            if (p && isEligibleClown(*p, true) && panels_->screenId(*p) == screen) {
                clownController = p;
                break;
            }
        }
        if (!clownController || !isEligibleSeaLion(*forcedTarget, clownController)) return false;
        target = forcedTarget;
    } else {
        for (Participant* p : participants) {
            if (p && isEligibleClown(*p, false)) {
                clownController = p;
                break;
            }
        }
        if (!clownController) return false;
        screen = panels_->screenId(*clownController);
        const DesktopPoint from = centreOf(*clownController);
        std::vector<ClownPrankSelection::RankedCandidate> candidates;
        for (Participant* p : participants) {
            if (!p || !isEligibleSeaLion(*p, clownController) || panels_->screenId(*p) != screen) continue;
            candidates.push_back({circusInteractionId(*p), ClownPrankSelection::distanceSquared(from, centreOf(*p))});
        }
        const std::optional<std::string> picked = ClownPrankSelection::pickNearest(candidates, {});
        if (!picked) return false;
        for (Participant* p : participants) {
            if (p && circusInteractionId(*p) == *picked) target = p;
        }
        if (!target) return false;
    }
    Participant* cannon = pickNearestCannon(screen, centreOf(*clownController), participants);
    if (!cannon) return false;
    const std::string clownId = circusInteractionId(*clownController);
    // All three ids are reserved together. If any is taken, nothing starts and no state has been
    // changed yet.
    if (!interaction_.tryReserve({clownId, circusInteractionId(*target), circusInteractionId(*cannon)})) return false;
    ClownModel& clown = *clownOf(*clownController);
    // A requested launch may take a clown that is busy with a prank. The prank coordinator is
    // asked to yield it, and any prank phase it is in is cancelled before the approach begins.
    if (forcedTarget) {
        if (yieldHideBehindForClown) yieldHideBehindForClown(*clownController);
        if (clown.prankPhase() != ClownPrankPhase::none) clown.cancelPrankTransaction();
    }
    // If the clown will not start its approach, the reservation just taken is released so the
    // three ids are free again.
    if (!clown.beginPrankApproach()) {
        interaction_.release(clownId, std::nullopt, std::nullopt);
        return false;
    }
    CircusActivityLog::record(CircusActivityEvent::prankStarted());
    // Later steps read these handles through get() and treat a null result as that member being
    // gone.
    activeClown_ = clownController->handle();
    activeTarget_ = target->handle();
    activeCannon_ = cannon->handle();
    activeClownId_ = clownId;
    step_ = Step::approachTarget;
    stepElapsed_ = 0;
    evaluationElapsed_ = 0;
    payloadRestoredDesignSize_.reset();
    refreshWalkToTarget();
    clownController->syncViewFromBehavior();
    return true;
}

// Mirrors the forced path of tryBeginCarry without reserving anything. The cannon is measured from
// the sea lion here but from the clown in tryBeginCarry, so the cannon used later can differ.
bool ClownCannonCarryInteractionCoordinator::canOfferClownLaunch(const Participant& seaLion,
                                                                 std::span<Participant* const> participants) {
    if (seaLion.positionStoreId() != ClownCannonCarryEligibility::mvpSpeciesId || !isFree(seaLion) || isRunning()) {
        return false;
    }
    if (interaction_.ownsTarget(circusInteractionId(seaLion))) return false;
    const std::string screen = panels_->screenId(seaLion);
    const bool hasClown = std::any_of(participants.begin(), participants.end(), [&](const Participant* p) {
        return p && isEligibleClown(*p, true) && panels_->screenId(*p) == screen;
    });
    return hasClown && pickNearestCannon(screen, centreOf(seaLion), participants) != nullptr;
}

// Only records the request. The carry starts, if it still can, at the next
// beginWorldInteractionPass, which rechecks everything; a second request before then replaces the
// first.
bool ClownCannonCarryInteractionCoordinator::requestClownLaunch(Participant& seaLion) {
    if (seaLion.positionStoreId() != ClownCannonCarryEligibility::mvpSpeciesId || !seaLionOf(seaLion) || !isFree(seaLion) ||
        isRunning()) {
        return false;
    }
    pendingForcedTarget_ = seaLion.handle();
    hasPendingRequest_ = true;
    return true;
}

// MARK: Playing

void ClownCannonCarryInteractionCoordinator::refreshWalkToTarget() {
    // Re-aimed on every approach tick so the clown follows a sea lion that moves. The goal is the
    // middle of the sea lion's frame at its minimum y.
    Participant* clownController = activeClown_.get();
    Participant* target = activeTarget_.get();
    ClownModel* clown = clownController ? clownOf(*clownController) : nullptr;
    if (!clown || !target) return;
    const DesktopRect frame = target->panelFrame();
    clown->beginDirectedWalk({frame.midX(), frame.minY()});
}

// The sea lion's preferred size is saved before pickup so pinning and the later hand-off use one
// steady size, with the fallback used when there is none. The sea lion is put under interaction
// control and synced before the clown's pickup begins, then pinned at the hand.
void ClownCannonCarryInteractionCoordinator::beginPickup(ClownModel& clown, Participant& clownController, Participant& target) {
    payloadRestoredDesignSize_ = panels_->preferredSize(target).value_or(pickupFallbackDesignSize);
    if (auto* controlled = dynamic_cast<GlimmetInteractionControlled*>(&target.behavior())) {
        controlled->enterInteractionControlled();
    }
    target.syncViewFromBehavior();
    clown.beginPrankPickup();
    step_ = Step::pickupHold;
    stepElapsed_ = 0;
    pinCarriedTarget();
    clownController.syncViewFromBehavior();
    target.syncViewFromBehavior();
}

// Places the carried sea lion's panel at the clown's hand, raised by carryLift, and orders it
// above the clown. Does nothing once the sea lion's presentation is suppressed, which happens when
// it is handed to the cannon.
void ClownCannonCarryInteractionCoordinator::pinCarriedTarget() {
    Participant* clownController = activeClown_.get();
    Participant* target = activeTarget_.get();
    const ClownModel* clown = clownController ? clownOf(*clownController) : nullptr;
    if (!clown || !target || target->isInteractionPresentationSuppressed()) return;
    // Size priority: the size saved at pickup, then the current preferred size, then
    // pinFallbackDesignSize.
    const DesktopSize design =
        payloadRestoredDesignSize_.value_or(panels_->preferredSize(*target).value_or(pinFallbackDesignSize));
    const DesktopSize display = GlimmetCharacterPanel::displaySize(design, panels_->pixelScale(*target));
    panels_->applyFrame(*target,
                        ClownCarryGeometry::carriedPayloadOrigin(clownController->panelFrame(), clown->handAnchor(), display,
                                                                 carryLift),
                        design);
    panels_->orderAbove(*target, *clownController);
    target->syncViewFromBehavior();
}

// A missing member or a refusal by adoptLoadedFromPrank tears the carry down as putAwayOrGone.
// Presentation is suppressed before adoption, so after a refusal finishTransaction is what
// restores it.
void ClownCannonCarryInteractionCoordinator::beginLoadTransfer(ClownModel& clown, Participant& clownController) {
    Participant* target = activeTarget_.get();
    Participant* cannon = activeCannon_.get();
    if (!target || !cannon || !cannonPayloadCoordinator_) {
        finishTransaction(CarryReason::putAwayOrGone);
        return;
    }
    const DesktopSize design =
        payloadRestoredDesignSize_.value_or(panels_->preferredSize(*target).value_or(pickupFallbackDesignSize));
    panels_->suppressInteractionPresentation(*target);
    if (!cannonPayloadCoordinator_->adoptLoadedFromPrank(*cannon, *target, design)) {
        finishTransaction(CarryReason::putAwayOrGone);
        return;
    }
    CircusActivityLog::record(CircusActivityEvent::prankTargetLoaded());
    clown.beginPrankLoad();
    step_ = Step::loadHold;
    stepElapsed_ = 0;
    clownController.syncViewFromBehavior();
}

// Returns true when this tick belonged to the carry. With no live clown model, any leftover handle
// or reservation is torn down. Otherwise, ticks from any source but the active clown are ignored,
// and interruptions are checked before the step clock advances.
bool ClownCannonCarryInteractionCoordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    Participant* clownController = activeClown_.get();
    ClownModel* clown = clownController ? clownOf(*clownController) : nullptr;
    if (!clown) {
        if (clownController || interaction_.activeReservationCount() > 0) {
            finishTransaction(CarryReason::putAwayOrGone);
            return true;
        }
        return false;
    }
    if (&context.source != clownController) return false;
    if (const auto reason = interruptionReason(*clownController, *clown)) {
        finishTransaction(*reason);
        return true;
    }
    stepElapsed_ += deltaTime;
    const ClownTuning& tuning = clown->tuning();
    switch (step_) {
    case Step::approachTarget: {
        Participant* target = activeTarget_.get();
        if (!target) {
            finishTransaction(CarryReason::putAwayOrGone);
            break;
        }
        refreshWalkToTarget();
        // Pickup starts either within pickupDistanceSquared of the sea lion's centre or when the
        // walk reports arrival, whichever comes first.
        if (ClownPrankSelection::distanceSquared(centreOf(*clownController), centreOf(*target)) <= pickupDistanceSquared ||
            clown->hasArrivedAtWalkTarget()) {
            beginPickup(*clown, *clownController, *target);
        }
        break;
    }
    // The sea lion stays pinned each tick while the hold lasts. Afterwards the clown switches to
    // carrying and walks to the cannon's load spot.
    case Step::pickupHold:
        pinCarriedTarget();
        if (stepElapsed_ >= tuning.pickupHoldDuration) {
            clown->beginPrankCarry();
            clown->beginPrankReturn();
            step_ = Step::carryToCannon;
            stepElapsed_ = 0;
            if (Participant* cannon = activeCannon_.get()) {
                clown->beginDirectedWalk(ClownCarryGeometry::loadFeetTarget(cannon->panelFrame(), loadHorizontalInset));
            }
            clownController->syncViewFromBehavior();
        }
        break;
    // The load spot is recomputed every tick so a cannon that has moved is still reached.
    case Step::carryToCannon: {
        Participant* cannon = activeCannon_.get();
        if (!cannon) {
            finishTransaction(CarryReason::putAwayOrGone);
            break;
        }
        pinCarriedTarget();
        const DesktopPoint spot = ClownCarryGeometry::loadFeetTarget(cannon->panelFrame(), loadHorizontalInset);
        clown->beginDirectedWalk(spot);
        if (ClownPrankSelection::distanceSquared(centreOf(*clownController), spot) <= loadDistanceSquared ||
            clown->hasArrivedAtWalkTarget()) {
            beginLoadTransfer(*clown, *clownController);
        }
        break;
    }
    case Step::loadHold:
        if (stepElapsed_ >= tuning.loadHoldDuration) {
            clown->beginPrankLoadedAnticipation();
            step_ = Step::loadedAnticipation;
            stepElapsed_ = 0;
            clownController->syncViewFromBehavior();
        }
        break;
    // If the cannon fails to fire, the carry ends as putAwayOrGone instead of a completed launch.
    case Step::loadedAnticipation:
        if (stepElapsed_ >= tuning.loadedAnticipationDuration) {
            Participant* cannon = activeCannon_.get();
            if (cannon && cannonPayloadCoordinator_ && cannonPayloadCoordinator_->tryFireLoadedCannon(*cannon)) {
                CircusActivityLog::record(CircusActivityEvent::cannonFired());
                clown->beginPrankCelebrate();
                clown->beginPrankCooldown(tuning.prankCooldownDuration);
                // The celebrate phase is already set here, so finishTransaction does not restart
                // it.
                finishTransaction(CarryReason::completedLaunch);
            } else {
                finishTransaction(CarryReason::putAwayOrGone);
            }
        }
        break;
    }
    return true;
}

// Checked in this order: clown hidden; clown dragged, held or grabbed; sea lion dragged or held
// while still being brought; cannon hidden, dragged or held. Once loaded, the sea lion's own drag
// no longer interrupts. With none of these, the carry continues only while the clown is in some
// prank phase.
std::optional<ClownCannonCarryTeardownReason> ClownCannonCarryInteractionCoordinator::interruptionReason(
    Participant& clownController, ClownModel& clown) const {
    if (!clownController.isPanelVisible()) return CarryReason::clownPutAway;
    if (clownController.isUserDragging() || clownController.isHeldByAnotherCreature() || clown.state() == ClownState::grabbed) {
        return CarryReason::userInterruptedClown;
    }
    const bool carrying = step_ == Step::approachTarget || step_ == Step::pickupHold || step_ == Step::carryToCannon;
    if (const Participant* target = activeTarget_.get();
        carrying && target && (target->isUserDragging() || target->isHeldByAnotherCreature())) {
        return CarryReason::userInterruptedTarget;
    }
    if (const Participant* cannon = activeCannon_.get();
        cannon && (!cannon->isPanelVisible() || cannon->isUserDragging() || cannon->isHeldByAnotherCreature())) {
        return CarryReason::cannonPutAway;
    }
    if (clown.prankPhase() != ClownPrankPhase::none) return std::nullopt;
    return CarryReason::putAwayOrGone;
}

// Runs at the start of each pass. A clown, sea lion or cannon missing from this pass's list ends
// the carry with the matching reason; otherwise the same interruption checks as tick apply.
void ClownCannonCarryInteractionCoordinator::reconcileActiveTransaction(std::span<Participant* const> participants) {
    Participant* clownController = activeClown_.get();
    // Nothing to reconcile when no clown handle and no reservation remain.
    if (!clownController && interaction_.activeReservationCount() == 0) return;
    ClownModel* clown = clownController ? clownOf(*clownController) : nullptr;
    if (!clown) {
        finishTransaction(CarryReason::putAwayOrGone);
        return;
    }
    if (!takesPart(participants, clownController)) {
        finishTransaction(CarryReason::putAwayOrGone);
    } else if (Participant* target = activeTarget_.get(); target && !takesPart(participants, target)) {
        finishTransaction(CarryReason::targetPutAway);
    } else if (Participant* cannon = activeCannon_.get(); cannon && !takesPart(participants, cannon)) {
        finishTransaction(CarryReason::cannonPutAway);
    } else if (const auto reason = interruptionReason(*clownController, *clown)) {
        finishTransaction(*reason);
    }
}

// isFinishing_ makes nested calls during teardown return at once. On a completed launch the clown
// keeps celebrating and the sea lion is left to the cannon. For any other reason the clown cools
// down and its prank is cancelled, and the sea lion leaves suppressed presentation and interaction
// control.
void ClownCannonCarryInteractionCoordinator::finishTransaction(ClownCannonCarryTeardownReason reason) {
    if (isFinishing_) return;
    isFinishing_ = true;
    if (reason != CarryReason::completedLaunch) CircusActivityLog::record(CircusActivityEvent::prankInterrupted(prankReason(reason)));
    Participant* clownController = activeClown_.get();
    if (ClownModel* clown = clownController ? clownOf(*clownController) : nullptr) {
        if (reason == CarryReason::completedLaunch) {
            if (clown->prankPhase() != ClownPrankPhase::celebrate) clown->beginPrankCelebrate();
        } else {
            clown->beginPrankCooldown(clown->tuning().prankCooldownDuration);
            clown->cancelPrankTransaction();
        }
        clownController->syncViewFromBehavior();
    }
    if (Participant* target = activeTarget_.get(); target && reason != CarryReason::completedLaunch) {
        if (target->isInteractionPresentationSuppressed()) panels_->restoreInteractionPresentation(*target);
        if (auto* controlled = dynamic_cast<GlimmetInteractionControlled*>(&target->behavior());
            controlled && controlled->isInteractionControlled()) {
            controlled->exitInteractionControlled(std::nullopt);
        }
        target->syncViewFromBehavior();
    }
    // The reservation is released by the clown's id. With no id recorded, the whole reservation
    // table is reset so no orphaned entry remains.
    if (!activeClownId_.empty()) {
        interaction_.release(activeClownId_, std::nullopt, std::nullopt);
    } else {
        interaction_.reset();
    }
    isFinishing_ = false;
    // Handles and step state are cleared after the guard drops, leaving the coordinator ready for
    // a new carry at approachTarget.
    activeClown_ = {};
    activeTarget_ = {};
    activeCannon_ = {};
    activeClownId_.clear();
    step_ = Step::approachTarget;
    stepElapsed_ = 0;
    payloadRestoredDesignSize_.reset();
}

// Ends the carry only when the participant holds one of its three roles, with that role's reason;
// anyone else is ignored.
void ClownCannonCarryInteractionCoordinator::endFor(const Participant& participant) {
    if (activeClown_.get() == &participant) {
        finishTransaction(CarryReason::clownPutAway);
    } else if (activeTarget_.get() == &participant) {
        finishTransaction(CarryReason::targetPutAway);
    } else if (activeCannon_.get() == &participant) {
        finishTransaction(CarryReason::cannonPutAway);
    }
}

// Beyond finishTransaction, this also resets every reservation and drops any pending menu request,
// so a queued launch does not start later.
void ClownCannonCarryInteractionCoordinator::dismiss() {
    finishTransaction(CarryReason::putAwayOrGone);
    interaction_.reset();
    hasPendingRequest_ = false;
    pendingForcedTarget_ = {};
}

}  // namespace glimmets
