/*
 * Runs the clown's hide-behind prank as a small transaction. Each world pass first checks any
 * running prank against the roster, advances the evaluation timer while a clown panel shows, and
 * tries to start a prank only when no clown handle or reservation is live. tryBeginPrank reserves
 * a clown and target pair and starts the walk. tick then moves the clown from approachBehind to
 * hiding, keeping his window below the target's until hideBehindDuration has passed. Every ending
 * goes through finishTransaction, which logs interruptions, sets the cooldown when needed, brings
 * the clown to the front, releases the reservation and clears the handles.
 */
#include "Interactions/Circus/ClownPrankInteractionCoordinator.h"

#include "Interactions/Circus/CircusParticipants.h"

#include "Characters/C130/C130Model.h"
#include "Characters/Circus/CannonModel.h"
#include "Characters/Circus/CircusActivityLog.h"
#include "Characters/Circus/ClownModel.h"

#include <typeinfo>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;
using circus::centreOf;
using circus::clownOf;
using circus::isClown;
using circus::takesPart;
using PrankReason = ClownPrankTeardownReason;

// Compares exact dynamic types, so a class derived from one of these models is not excluded.
bool isNeverHiddenBehind(const Participant& p) {
    const std::type_info& type = typeid(p.behavior());
    return type == typeid(ClownModel) || type == typeid(CannonModel) || type == typeid(C130Model);
}

}  // namespace

ClownPrankInteractionCoordinator::ClownPrankInteractionCoordinator(std::shared_ptr<CircusActPanels> panels)
    : panels_(panels ? std::move(panels) : controllerPanels()) {}

bool ClownPrankInteractionCoordinator::handles(const Participant& source) { return isClown(source); }

void ClownPrankInteractionCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    reconcileActiveTransaction(participants);
    const bool clownShows = std::any_of(participants.begin(), participants.end(),
                                        [](const Participant* p) { return p && isClown(*p) && p->isPanelVisible(); });
    // Adds a fixed passDuration per pass, not real frame time, and drops to 0 whenever no clown
    // panel is visible. An interval of 5 therefore needs 300 consecutive passes.
    prankEvaluationElapsed_ = clownShows ? prankEvaluationElapsed_ + passDuration : 0;
    // A live handle or any leftover reservation blocks a new prank, so only one prank runs at a
    // time.
    if (activeClown_.get() || interaction_.activeReservationCount() > 0) return;
    tryBeginPrank(participants);
}

void ClownPrankInteractionCoordinator::tryBeginPrank(std::span<Participant* const> participants) {
    // The first eligible clown by id in text order.
    Participant* clownController = nullptr;
    std::string clownId;
    for (Participant* p : participants) {
        const ClownModel* clown = p && isClown(*p) ? clownOf(*p) : nullptr;
        if (!clown || !p->isPanelVisible() || p->isUserDragging() || p->isHeldByAnotherCreature()) continue;
        if (clown->state() == ClownState::airborne || !clown->isPrankEligible()) continue;
        const std::string id = circusInteractionId(*p);
        if (interaction_.reservation(id)) continue;
        // Keeps the lowest id by string comparison, so "clown10" beats "clown9".
        if (!clownController || id < clownId) clownController = p, clownId = id;
    }
    if (!clownController) return;
    ClownModel& clown = *clownOf(*clownController);
    // The timer is not reset here, so a later pass retries once the chosen clown's interval has
    // passed.
    if (prankEvaluationElapsed_ < clown.tuning().prankEvaluationInterval) return;

    const std::string screen = panels_->screenId(*clownController);
    const DesktopPoint from = centreOf(*clownController);
    std::vector<ClownPrankSelection::RankedCandidate> candidates;
    std::set<std::string> reservedTargets;
    for (Participant* p : participants) {
        if (!p || p == clownController || !p->isPanelVisible() || p->isUserDragging() || p->isHeldByAnotherCreature()) continue;
        if (isNeverHiddenBehind(*p)) continue;
        const std::string id = circusInteractionId(*p);
        // Targets already reserved go into reservedTargets before the screen check, so pickNearest
        // hears of them wherever they stand.
        if (interaction_.ownsTarget(id)) {
            reservedTargets.insert(id);
            continue;
        }
        if (panels_->screenId(*p) != screen) continue;
        candidates.push_back({id, ClownPrankSelection::distanceSquared(from, centreOf(*p))});
    }
    const std::optional<std::string> targetId = ClownPrankSelection::pickNearest(candidates, reservedTargets);
    if (!targetId) return;
    Participant* target = nullptr;
    // If two participants share an id, the later one is used.
    for (Participant* p : participants) {
        if (p && circusInteractionId(*p) == *targetId) target = p;
    }
    // If the reservation fails, nothing has changed yet, so plain return is enough.
    if (!target || !interaction_.tryReserve({clownId, *targetId})) return;
    // If the clown refuses the approach, the fresh reservation is released so the pair is not left
    // locked.
    if (!clown.beginPrankApproach()) {
        interaction_.release(clownId, std::nullopt);
        return;
    }
    CircusActivityLog::record(CircusActivityEvent::prankStarted());
    activeClown_ = clownController->handle();
    activeTarget_ = target->handle();
    step_ = Step::approachBehind;
    stepElapsed_ = 0;
    // Resets the timer so the next prank waits a full interval after this one starts.
    prankEvaluationElapsed_ = 0;
    clown.beginDirectedWalk(ClownHideBehindGeometry::hideFeetTarget(target->panelFrame(), hideVerticalInset));
    clownController->syncViewFromBehavior();
}

bool ClownPrankInteractionCoordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    Participant* clownController = activeClown_.get();
    ClownModel* clown = clownController ? clownOf(*clownController) : nullptr;
    // The clown handle or its model is gone but state remains: tear down rather than leave a stale
    // reservation.
    if (!clown) {
        if (clownController || interaction_.activeReservationCount() > 0) {
            finishTransaction(PrankReason::putAwayOrGone);
            return true;
        }
        return false;
    }
    // Only the active clown's own tick drives the prank. Every other source gets false.
    if (&context.source != clownController) return false;
    if (const auto reason = interruptionReason(*clownController, *clown)) {
        finishTransaction(*reason);
        return true;
    }
    // Step time uses the real deltaTime, unlike the evaluation timer.
    stepElapsed_ += deltaTime;
    Participant* target = activeTarget_.get();
    if (!target) {
        finishTransaction(PrankReason::putAwayOrGone);
        return true;
    }
    switch (step_) {
    case Step::approachBehind: {
        // Recomputed each tick so the clown follows a target that moves.
        const DesktopPoint spot = ClownHideBehindGeometry::hideFeetTarget(target->panelFrame(), hideVerticalInset);
        clown->beginDirectedWalk(spot);
        panels_->orderBelow(*clownController, *target);
        // 784 is 28 squared, so the clown arrives within 28 points of the spot, or when his walk
        // reports arrival.
        if (ClownPrankSelection::distanceSquared(centreOf(*clownController), spot) <= arriveDistanceSquared ||
            clown->hasArrivedAtWalkTarget()) {
            clown->beginPrankHide();
            step_ = Step::hiding;
            stepElapsed_ = 0;
            panels_->orderBelow(*clownController, *target);
            clownController->syncViewFromBehavior();
        }
        break;
    }
    case Step::hiding:
        panels_->orderBelow(*clownController, *target);
        // Celebration and cooldown are set here, so finishTransaction with completedHide adds
        // neither.
        if (stepElapsed_ >= clown->tuning().hideBehindDuration) {
            clown->beginPrankCelebrate();
            clown->beginPrankCooldown(clown->tuning().prankCooldownDuration);
            finishTransaction(PrankReason::completedHide);
        }
        break;
    }
    return true;
}

std::optional<ClownPrankTeardownReason> ClownPrankInteractionCoordinator::interruptionReason(Participant& clownController,
                                                                                             ClownModel& clown) const {
    if (!clownController.isPanelVisible()) return PrankReason::clownPutAway;
    if (clownController.isUserDragging() || clownController.isHeldByAnotherCreature() ||
        clown.state() == ClownState::grabbed) {
        return PrankReason::userInterruptedClown;
    }
    if (const Participant* target = activeTarget_.get()) {
        if (!target->isPanelVisible()) return PrankReason::targetPutAway;
        if (target->isUserDragging() || target->isHeldByAnotherCreature()) return PrankReason::userInterruptedTarget;
    }
    // The clown and target checks come first. Past them, the prank goes on while the clown is in a
    // prank phase or hiding, and a clown that has left his prank phase ends it.
    if (clown.prankPhase() != ClownPrankPhase::none || step_ == Step::hiding) return std::nullopt;
    return PrankReason::putAwayOrGone;
}

void ClownPrankInteractionCoordinator::reconcileActiveTransaction(std::span<Participant* const> participants) {
    Participant* clownController = activeClown_.get();
    if (!clownController && interaction_.activeReservationCount() == 0) return;
    ClownModel* clown = clownController ? clownOf(*clownController) : nullptr;
    // Also catches a clown that has dropped out of this pass's participants.
    if (!clown || !takesPart(participants, clownController)) {
        finishTransaction(PrankReason::putAwayOrGone);
        return;
    }
    if (const auto reason = interruptionReason(*clownController, *clown)) finishTransaction(*reason);
}

void ClownPrankInteractionCoordinator::finishTransaction(ClownPrankTeardownReason reason) {
    // A nested call during teardown returns at once, so the handles are released only once.
    if (isFinishing_) return;
    isFinishing_ = true;
    Participant* clownController = activeClown_.get();
    // Completion and yielding are normal endings and are not logged as interruptions.
    if (clownController && reason != PrankReason::completedHide && reason != PrankReason::yieldedToCannonCarry) {
        CircusActivityLog::record(CircusActivityEvent::prankInterrupted(reason));
    }
    if (ClownModel* clown = clownController ? clownOf(*clownController) : nullptr) {
        // Yielding skips the cooldown so the cannon carry can use the clown at once. completedHide
        // takes neither branch because tick already set its cooldown.
        if (reason == PrankReason::yieldedToCannonCarry) {
            clown->cancelPrankTransaction();
        } else if (reason != PrankReason::completedHide) {
            clown->beginPrankCooldown(clown->tuning().prankCooldownDuration);
            clown->cancelPrankTransaction();
        }
        panels_->orderFront(*clownController);
        clownController->syncViewFromBehavior();
    }
    const std::string clownId = clownController ? circusInteractionId(*clownController) : std::string();
    // Without a clown his id is unknown, so every reservation is dropped instead.
    if (clownController) {
        interaction_.release(clownId, std::nullopt);
    } else {
        interaction_.reset();
    }
    isFinishing_ = false;
    activeClown_ = {};
    activeTarget_ = {};
    step_ = Step::approachBehind;
    stepElapsed_ = 0;
}

void ClownPrankInteractionCoordinator::endFor(const Participant& participant) {
    // Only the active clown or target ends the prank. Other participants are ignored.
    if (activeClown_.get() == &participant) {
        finishTransaction(PrankReason::clownPutAway);
    } else if (activeTarget_.get() == &participant) {
        finishTransaction(PrankReason::targetPutAway);
    }
}

void ClownPrankInteractionCoordinator::yieldClownToCannonCarry(const Participant& clown) {
    if (activeClown_.get() == &clown) finishTransaction(PrankReason::yieldedToCannonCarry);
}

void ClownPrankInteractionCoordinator::dismiss() {
    finishTransaction(PrankReason::putAwayOrGone);
    // Clears reservations even when finishTransaction released only the clown's own.
    interaction_.reset();
}

}  // namespace glimmets
