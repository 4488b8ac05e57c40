/*
 * Picks one pair of zombies and plays a short act between them. Each world pass rebuilds the pair
 * from the sorted candidates and keeps the previous one while it stays close. tick runs once per
 * creature: every creature first advances any leftover bumped or annoyed pose, but only the
 * primary's tick counts down the cooldown, starts an act and advances it. finishCurrent ends the
 * models' act poses, and startReaction then keeps the knocked zombie's pose alive for its own
 * length. Removal, dragging and dismiss end the act and drop the assignment.
 */
#include "Interactions/SurvivorZombie/ZombiePairInteractionCoordinator.h"

#include "Motion/GlimmetInteractionGeometry.h"
#include "Runtime/Interaction/GlimmetCoordinatorInstall.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

namespace {

using namespace SurvivorZombieParticipants;

// Assumes p is a zombie; callers pass only candidates, which zombieOf has already checked.
bool isRusher(const Participant& p) { return zombieOf(p)->profile() == ZombieProfile::rusher; }

// The first of the profile and the nearest other of it, ties to the earlier one.
std::optional<std::pair<Participant*, Participant*>> sameProfilePair(const std::vector<Participant*>& candidates,
                                                                     ZombieProfile profile) {
    std::vector<Participant*> kind;
    for (Participant* p : candidates) {
        if (zombieOf(*p)->profile() == profile) kind.push_back(p);
    }
    // With fewer than two zombies of the profile there is no pair.
    if (kind.size() < 2) return std::nullopt;
    std::vector<DesktopRect> others;
    // others leaves out the first zombie, so the index nearestIndex returns is one short of its
    // place in kind, hence the +1.
    for (auto it = kind.begin() + 1; it != kind.end(); ++it) others.push_back((*it)->panelFrame());
    const auto nearest = GlimmetInteractionGeometry::nearestIndex(kind.front()->panelFrame(), others);
    if (!nearest) return std::nullopt;
    return std::pair{kind.front(), kind[*nearest + 1]};
}

}  // namespace

ZombiePairInteractionCoordinator::ZombiePairInteractionCoordinator(ActivityModeSource activityMode)
    : activityMode_(activityMode ? std::move(activityMode) : hostActivityMode()) {}

void ZombiePairInteractionCoordinator::installIn(GlimmetRoster& roster) {
    GlimmetCoordinatorInstall::installIn<ZombiePairInteractionCoordinator>(roster, GlimmetInteractionCoordinatorSlot::zombiePair);
}

ZombiePairInteractionCoordinator* ZombiePairInteractionCoordinator::installed(const GlimmetRoster& roster) {
    return GlimmetCoordinatorInstall::installed<ZombiePairInteractionCoordinator>(roster, GlimmetInteractionCoordinatorSlot::zombiePair);
}

bool ZombiePairInteractionCoordinator::handles(const Participant& source) { return zombieOf(source) != nullptr; }

bool ZombiePairInteractionCoordinator::isCandidate(const Participant& participant) {
    const ZombieModel* zombie = zombieOf(participant);
    // Outcome-locked zombies still count as candidates, so a pair survives the lock, while tick,
    // which checks isEligible, ends any act.
    return zombie && isFree(participant) && zombie->state() != ZombieState::flying && !zombie->isTargetLocked();
}

bool ZombiePairInteractionCoordinator::isEligible(const Participant& participant) {
    return isCandidate(participant) && !zombieOf(participant)->isOutcomeInteractionLocked();
}

std::vector<ZombiePairInteractionCoordinator::Participant*> ZombiePairInteractionCoordinator::eligibleZombies(
    std::span<Participant* const> participants) {
    std::vector<Participant*> candidates;
    for (Participant* p : participants) {
        if (p && isCandidate(*p)) candidates.push_back(p);
    }
    // The fixed order makes the choice of pair repeatable from pass to pass; stable_sort keeps
    // input order when both keys tie.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Participant* a, const Participant* b) {
        if (a->positionStoreId() != b->positionStoreId()) return a->positionStoreId() < b->positionStoreId();
        return a->panelFrame().minX() < b->panelFrame().minX();
    });
    return candidates;
}

void ZombiePairInteractionCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    refreshPairAssignment(participants);
}

void ZombiePairInteractionCoordinator::refreshPairAssignment(std::span<Participant* const> participants) {
    const std::vector<Participant*> candidates = eligibleZombies(participants);
    // Searches only the current candidates, so a kept id whose zombie is no longer a candidate
    // gives null and forces a new choice.
    auto find = [&](std::optional<std::uint64_t> id) -> Participant* {
        if (!id) return nullptr;
        for (Participant* p : candidates) {
            if (p->participantId() == *id) return p;
        }
        return nullptr;
    };
    Participant* keptPrimary = find(assignedPrimaryId_);
    Participant* keptSecondary = find(assignedSecondaryId_);
    // The old pair is kept while both remain candidates within 400 points: at 380 apart it stays,
    // at 420 it is chosen again.
    if (keptPrimary && keptSecondary && distance(*keptPrimary, *keptSecondary) <= resetDistance) {
        primaryController_ = keptPrimary->handle();
        secondaryController_ = keptSecondary->handle();
        return;
    }
    if (candidates.size() < 2) {
        assignedPrimaryId_.reset();
        assignedSecondaryId_.reset();
        primaryController_ = {};
        secondaryController_ = {};
        return;
    }
    std::optional<std::pair<Participant*, Participant*>> pair;
    // The first rusher and the first other zombie in sorted order are paired if within 400 points,
    // with the rusher as primary so that tick shoves.
    const auto rusher = std::find_if(candidates.begin(), candidates.end(), [](Participant* p) { return isRusher(*p); });
    const auto shambler = std::find_if(candidates.begin(), candidates.end(), [](Participant* p) { return !isRusher(*p); });
    if (rusher != candidates.end() && shambler != candidates.end() && distance(**rusher, **shambler) <= resetDistance) {
        pair = std::pair{*rusher, *shambler};
    }
    if (!pair) pair = sameProfilePair(candidates, ZombieProfile::shambler);
    if (!pair) pair = sameProfilePair(candidates, ZombieProfile::rusher);
    // Reached, for example, by one rusher and one shambler 500 apart: neither profile has two, so
    // the first two candidates pair anyway, and no act can start until they are within 280.
    if (!pair) pair = std::pair{candidates[0], candidates[1]};
    primaryController_ = pair->first->handle();
    secondaryController_ = pair->second->handle();
    assignedPrimaryId_ = pair->first->participantId();
    assignedSecondaryId_ = pair->second->participantId();
}

bool ZombiePairInteractionCoordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    // Every creature's tick advances the reaction first, so a knocked zombie's pose ends on its
    // own ticks even when it is not the primary.
    const bool reacted = tickReaction(context.source, deltaTime);
    Participant* primary = primaryController_.get();
    Participant* secondary = secondaryController_.get();
    const bool pairPresent = primary && secondary;
    // Only the primary drives the pair; other creatures just report their reaction.
    if (pairPresent && &context.source != primary) return reacted;
    if (!pairPresent || !isEligible(*primary) || !isEligible(*secondary)) {
        // Finishing an active act claims the tick; with no act running there is nothing to end.
        if (interaction_ == Interaction::none) return reacted;
        finishCurrent();
        return true;
    }
    const double dx = centreX(*secondary) - centreX(*primary);
    const double gap = distance(*primary, *secondary);
    if (interaction_ == Interaction::none) {
        // The cooldown runs down only while no act runs, and only on the primary's ticks, so the 9
        // s set at each start actually elapse after the act ends.
        cooldownRemaining_ = std::max(0.0, cooldownRemaining_ - deltaTime);
        // Quiet mode on the primary's host blocks new acts but not ones already running.
        if (gap <= maximumDistance && cooldownRemaining_ == 0 && activityMode_(*primary) != GlimmetActivityMode::quiet) {
            beginNextInteraction(*primary, *secondary, dx);
            return true;
        }
        return reacted;
    }
    // A running act ends once the pair drifts past 400 points.
    if (gap > resetDistance) {
        finishCurrent();
        return true;
    }
    const double step = clampedStep(deltaTime);
    // Act time uses the clamped step: a 0.1 s frame adds 0.05 s.
    interactionElapsed_ += step;
    advanceAct(*primary, *secondary, dx, step);
    return true;
}

void ZombiePairInteractionCoordinator::advanceAct(Participant& primary, Participant& secondary, double dx, double step) {
    switch (interaction_) {
        case Interaction::none: return;
        case Interaction::packDrift:
            // Nothing moves here; the models drift on their own until 8.5 s, the mean of 5 and 12,
            // have passed.
            if (interactionElapsed_ >= interactionLimit_) finishCurrent();
            return;
        case Interaction::rusherChase:
            // The chaser closes at 42 points per second, for example 2.1 points in a 0.05 s step.
            primary.nudgeFrame({sign(dx) * rusherChaseSpeed * step, 0});
            if (interactionElapsed_ >= interactionLimit_) {
                // finishCurrent ends both models' act poses, so the annoyed pose is started only
                // after it and then carried by the reaction.
                finishCurrent();
                ZombieModel& chased = *zombieOf(secondary);
                chased.beginAnnoyed(-dx);
                startReaction(secondary, chased.tuning().annoyedDuration);
            }
            return;
        case Interaction::shove:
            // The shove lasts the primary's own shoveDuration, the same value beginNextInteraction
            // stored as the limit.
            if (interactionElapsed_ >= zombieOf(primary)->tuning().shoveDuration) {
                const double s = sign(dx);
                // dx runs from primary to secondary, so the secondary is knocked 24 points away
                // from the shover.
                secondary.nudgeFrame({shoveKnockAside * s, 0});
                finishCurrent();
                ZombieModel& shoved = *zombieOf(secondary);
                shoved.beginBumped(s);
                startReaction(secondary, shoved.tuning().bumpedDuration);
            }
            return;
    }
}

void ZombiePairInteractionCoordinator::beginNextInteraction(Participant& primary, Participant& secondary, double dx) {
    interactionElapsed_ = 0;
    // A dx of 0 faces the pack right.
    packFacing_ = sign(dx);
    ZombieModel& first = *zombieOf(primary);
    ZombieModel& second = *zombieOf(secondary);
    const bool firstRushes = first.profile() == ZombieProfile::rusher;
    const bool secondRushes = second.profile() == ZombieProfile::rusher;
    // A pair whose primary is not a rusher drifts as a pack, even if its secondary is one.
    if (firstRushes && secondRushes) {
        interaction_ = Interaction::rusherChase;
        interactionLimit_ = rusherChaseDuration;
        // -dx points the chased zombie back toward its chaser.
        second.beginAnnoyed(-dx);
    } else if (firstRushes) {
        interaction_ = Interaction::shove;
        interactionLimit_ = first.tuning().shoveDuration;
        first.beginShove(dx);
    } else {
        interaction_ = Interaction::packDrift;
        interactionLimit_ = packDriftDuration;
        first.beginPackDrift(packFacing_);
        second.beginPackDrift(packFacing_);
    }
    cooldownRemaining_ = cooldownDuration;
}

void ZombiePairInteractionCoordinator::finishCurrent() {
    for (Participant* p : {primaryController_.get(), secondaryController_.get()}) {
        // A handle that no longer resolves is skipped; the cooldown is left as it is.
        if (ZombieModel* zombie = p ? zombieOf(*p) : nullptr) {
            zombie->endPairInteraction();
            zombie->endPackDrift();
        }
    }
    interaction_ = Interaction::none;
    interactionElapsed_ = 0;
    interactionLimit_ = 0;
}

void ZombiePairInteractionCoordinator::startReaction(Participant& zombie, double duration) {
    const ZombieModel* model = zombieOf(zombie);
    // Records a reaction only if the model actually entered a bumped or annoyed pose, replacing
    // any earlier one.
    if (!model || (model->state() != ZombieState::bumped && model->state() != ZombieState::annoyed)) return;
    reaction_ = {zombie.handle(), duration};
}

bool ZombiePairInteractionCoordinator::tickReaction(Participant& source, double deltaTime) {
    Participant* zombie = reaction_.zombie.get();
    if (!zombie) return false;
    ZombieModel* model = zombieOf(*zombie);
    // A model that has left the pose by other means drops the reaction without ending it again.
    if (!model || (model->state() != ZombieState::bumped && model->state() != ZombieState::annoyed)) {
        reaction_ = {};
        return false;
    }
    if (&source != zombie) return false;
    reaction_.remaining -= clampedStep(deltaTime);
    // Returns true only on the tick that ends the pose.
    if (reaction_.remaining > 0) return false;
    endReaction();
    return true;
}

void ZombiePairInteractionCoordinator::endReaction() {
    if (Participant* zombie = reaction_.zombie.get()) {
        if (ZombieModel* model = zombieOf(*zombie)) model->endPairInteraction();
    }
    reaction_ = {};
}

void ZombiePairInteractionCoordinator::removal(const Participant& participant) {
    if (reaction_.zombie.get() == &participant) endReaction();
    const std::uint64_t id = participant.participantId();
    // Matching by id or by handle catches a participant that is assigned but not yet resolved, or
    // resolved under a stale id.
    const bool isPrimary = assignedPrimaryId_ == id || primaryController_.get() == &participant;
    const bool isSecondary = assignedSecondaryId_ == id || secondaryController_.get() == &participant;
    if (!isPrimary && !isSecondary) return;
    finishCurrent();
    if (isPrimary) assignedPrimaryId_.reset();
    // The handles stay until the next pass, which cannot find the cleared id and so chooses again.
    if (isSecondary) assignedSecondaryId_.reset();
}

void ZombiePairInteractionCoordinator::participantRemoved(const Participant& participant) { removal(participant); }

void ZombiePairInteractionCoordinator::participantBeganDirectManipulation(Participant& participant) {
    removal(participant);
}

void ZombiePairInteractionCoordinator::dismiss() {
    // The cooldown survives dismissal, so a new act cannot start at once.
    finishCurrent();
    endReaction();
    assignedPrimaryId_.reset();
    assignedSecondaryId_.reset();
    primaryController_ = {};
    secondaryController_ = {};
}

}  // namespace glimmets
