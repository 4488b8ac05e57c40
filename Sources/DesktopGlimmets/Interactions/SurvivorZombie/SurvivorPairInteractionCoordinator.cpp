/*
 * Pairs one scout survivor with one scrapper and plays short timed beats between them: a scout
 * report, a greeting or a back-to-back watch. Each world pass keeps the current pair while both
 * are eligible and within the reset distance; otherwise it pairs the first eligible scout with its
 * nearest eligible scrapper. Only the scout's tick drives the beat, and both cooldowns count down
 * only between beats. A beat holds a claim in `interaction_` and a `session_`, and every ending
 * runs through `finish`, which clears both, ends the models' pair state and sometimes forgets the
 * pair.
 */
#include "Interactions/SurvivorZombie/SurvivorPairInteractionCoordinator.h"

#include "Motion/GlimmetInteractionGeometry.h"
#include "Runtime/Interaction/GlimmetCoordinatorInstall.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <cmath>
#include <vector>

namespace glimmets {

namespace {

using namespace SurvivorZombieParticipants;

// NaN and infinite distances count as out of range.
bool isFiniteAtMost(double distance, double limit) { return std::isfinite(distance) && distance <= limit; }

}  // namespace

SurvivorPairInteractionCoordinator::SurvivorPairInteractionCoordinator(UnitRandom randomUnit,
                                                                       ActivityModeSource activityMode)
    : randomUnit_(randomUnit ? std::move(randomUnit) : UnitRandom(&motion::systemUnitRandom)),
      activityMode_(activityMode ? std::move(activityMode) : hostActivityMode()) {}

void SurvivorPairInteractionCoordinator::installIn(GlimmetRoster& roster) {
    GlimmetCoordinatorInstall::installIn<SurvivorPairInteractionCoordinator>(roster, GlimmetInteractionCoordinatorSlot::survivorPair);
}

SurvivorPairInteractionCoordinator* SurvivorPairInteractionCoordinator::installed(const GlimmetRoster& roster) {
    return GlimmetCoordinatorInstall::installed<SurvivorPairInteractionCoordinator>(roster, GlimmetInteractionCoordinatorSlot::survivorPair);
}

bool SurvivorPairInteractionCoordinator::handles(const Participant& source) { return survivorOf(source) != nullptr; }

bool SurvivorPairInteractionCoordinator::isEligible(const Participant& participant) {
    const SurvivorModel* survivor = survivorOf(participant);
    if (!survivor || !isFree(participant)) return false;
    const SurvivorState state = survivor->state();
    // Flying, victory, threat-locked or outcome-locked survivors cannot pair or keep a pair.
    return state != SurvivorState::flying && state != SurvivorState::victory && !survivor->isThreatLocked() &&
           !survivor->isOutcomeInteractionLocked();
}

void SurvivorPairInteractionCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    refreshPairAssignment(participants);
}

void SurvivorPairInteractionCoordinator::refreshPairAssignment(std::span<Participant* const> participants) {
    std::vector<Participant*> scouts;
    std::vector<Participant*> scrappers;
    for (Participant* p : participants) {
        if (!p || !isEligible(*p)) continue;
        (survivorOf(*p)->profile() == SurvivorProfile::scout ? scouts : scrappers).push_back(p);
    }
    // Ids are looked up only among eligible survivors, so an assigned member that became
    // ineligible is not kept.
    auto find = [](const std::vector<Participant*>& among, std::optional<std::uint64_t> id) -> Participant* {
        if (!id) return nullptr;
        for (Participant* p : among) {
            if (p->participantId() == *id) return p;
        }
        return nullptr;
    };
    Participant* keptScout = find(scouts, assignedScoutId_);
    Participant* keptScrapper = find(scrappers, assignedScrapperId_);
    // An existing pair is kept out to `resetDistance`, which is wider than the start distance, so
    // a pair drifting slightly apart is not re-chosen.
    if (keptScout && keptScrapper && isFiniteAtMost(distance(*keptScout, *keptScrapper), resetDistance)) {
        scoutController_ = keptScout->handle();
        scrapperController_ = keptScrapper->handle();
        return;
    }
    if (scouts.empty() || scrappers.empty()) {
        clearPair();
        return;
    }
    // The new scout is the first eligible one in pass order, paired with the scrapper whose frame
    // is nearest.
    Participant* scout = scouts.front();
    std::vector<DesktopRect> frames;
    frames.reserve(scrappers.size());
    for (Participant* p : scrappers) frames.push_back(p->panelFrame());
    const auto nearest = GlimmetInteractionGeometry::nearestIndex(scout->panelFrame(), frames);
    if (!nearest) {
        clearPair();
        return;
    }
    Participant* scrapper = scrappers[*nearest];
    assignedScoutId_ = scout->participantId();
    assignedScrapperId_ = scrapper->participantId();
    scoutController_ = scout->handle();
    scrapperController_ = scrapper->handle();
}

void SurvivorPairInteractionCoordinator::clearPair() {
    assignedScoutId_.reset();
    assignedScrapperId_.reset();
    scoutController_ = {};
    scrapperController_ = {};
}

bool SurvivorPairInteractionCoordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    Participant* scout = scoutController_.get();
    Participant* scrapper = scrapperController_.get();
    const bool pairPresent = scout && scrapper;
    // With a pair present, only the scout's tick counts. With no pair, any survivor's tick falls
    // through to the readiness check below.
    if (pairPresent && &context.source != scout) return false;
    const bool ready = pairPresent && survivorOf(*scout) && survivorOf(*scrapper) &&
                       survivorOf(*scout)->profile() == SurvivorProfile::scout &&
                       survivorOf(*scrapper)->profile() == SurvivorProfile::scrapper && isEligible(*scout) &&
                       isEligible(*scrapper);
    if (!ready) {
        // When the pair is not ready, any live session, beat or leftover claim is torn down as
        // ineligible.
        if (session_.isLive() || activeBeat_ != Interaction::none || interaction_.hasActiveOwnership()) {
            finish(SurvivorPairTeardownReason::ineligible);
            return true;
        }
        return false;
    }
    const double dx = centreX(*scrapper) - centreX(*scout);
    const double gap = distance(*scout, *scrapper);
    if (activeBeat_ == Interaction::none) {
        // The clamp at zero lets the exact `== 0` test below succeed. Starting also needs a finite
        // gap within `maximumStartDistance` and an activity mode other than quiet.
        cooldownRemaining_ = std::max(0.0, cooldownRemaining_ - deltaTime);
        greetingCooldownRemaining_ = std::max(0.0, greetingCooldownRemaining_ - deltaTime);
        const bool mayBegin = isFiniteAtMost(gap, maximumStartDistance) && std::isfinite(cooldownRemaining_) &&
                              cooldownRemaining_ == 0 && activityMode_(*scout) != GlimmetActivityMode::quiet;
        return mayBegin && beginNextInteraction(*scout, *scrapper, dx);
    }
    // Mid-beat, only a finite gap beyond `resetDistance` ends the beat; a non-finite gap lets it
    // go on.
    if (std::isfinite(gap) && gap > resetDistance) {
        finish(SurvivorPairTeardownReason::distanceReset);
        return true;
    }
    interactionElapsed_ += clampedStep(deltaTime);
    return advanceBeat(*scout, *scrapper, dx);
}

bool SurvivorPairInteractionCoordinator::advanceBeat(Participant& scout, Participant& scrapper, double dx) {
    SurvivorModel& scoutModel = *survivorOf(scout);
    SurvivorModel& scrapperModel = *survivorOf(scrapper);
    const SurvivorTuning& scoutTuning = scoutModel.tuning();
    const SurvivorTuning& scrapperTuning = scrapperModel.tuning();
    switch (activeBeat_) {
        case Interaction::none: return true;
        case Interaction::scoutReport:
            // The scrapper relaxes once the scout's pointing time is past, and the beat completes
            // after pointing plus relaxing. For example, 1.2 s of pointing and 0.8 s of relaxing
            // end it at 2.0 s.
            if (interactionElapsed_ >= scoutTuning.pointDuration) scrapperModel.beginRelax();
            if (interactionElapsed_ >= scoutTuning.pointDuration + scrapperTuning.relaxDuration) {
                finish(SurvivorPairTeardownReason::completed);
            }
            return true;
        case Interaction::greeting:
            // The greeting lasts as long as the longer of the wave and the nod.
            if (interactionElapsed_ >= std::max(scoutTuning.waveDuration, scrapperTuning.nodDuration)) {
                finish(SurvivorPairTeardownReason::completed);
            }
            return true;
        case Interaction::backToBack:
            if (interactionElapsed_ >= scoutTuning.backWatchDuration) {
                // With the scrapper to the right (`dx` > 0), the scout is nudged left and the
                // scrapper right by the step, so they part as the beat completes.
                const double apart = sign(dx) * backToBackStepApart;
                scout.nudgeFrame({-apart, 0});
                scrapper.nudgeFrame({apart, 0});
                finish(SurvivorPairTeardownReason::completed);
            }
            return true;
    }
    return true;
}

bool SurvivorPairInteractionCoordinator::beginNextInteraction(Participant& scout, Participant& scrapper, double dx) {
    const std::string scoutId = reservationId(scout);
    const std::string scrapperId = reservationId(scrapper);
    // The claim is taken before the session begins. If the session refuses, the claim is released
    // and no beat starts.
    if (!interaction_.tryClaim(scoutId, scrapperId)) return false;
    // A greeting is possible only once its own cooldown has reached zero.
    const bool greetingReady = greetingCooldownRemaining_ == 0;
    const SurvivorPairBeat beat = SurvivorPairBeats::next(greetingReady, SurvivorPairBeats::greetingChance, randomUnit_);
    if (!session_.begin(scoutId, scrapperId, beat)) {
        interaction_.release(scoutId, scrapperId);
        return false;
    }
    interactionElapsed_ = 0;
    SurvivorModel& scoutModel = *survivorOf(scout);
    SurvivorModel& scrapperModel = *survivorOf(scrapper);
    switch (beat) {
        case SurvivorPairBeat::scoutReport:
            activeBeat_ = Interaction::scoutReport;
            scoutModel.beginPoint(dx);
            scrapperModel.beginReady(dx);
            break;
        case SurvivorPairBeat::greeting:
            activeBeat_ = Interaction::greeting;
            scoutModel.beginWave(dx);
            scrapperModel.beginNod(-dx);
            greetingCooldownRemaining_ = greetingCooldown;
            break;
        case SurvivorPairBeat::backToBack:
            activeBeat_ = Interaction::backToBack;
            scoutModel.beginBackWatch(-dx);
            scrapperModel.beginBackWatch(dx);
            break;
    }
    // Every started beat resets the loop cooldown, whichever beat it is.
    cooldownRemaining_ = loopCooldown;
    return true;
}

void SurvivorPairInteractionCoordinator::finish(SurvivorPairTeardownReason reason) {
    if (isFinishing_) return;
    // A live session is completed or cancelled. Without one, the teardown runs only for a leftover
    // beat or claim, or for a dismissal; otherwise nothing changes.
    if (session_.isLive()) {
        isFinishing_ = true;
        if (reason == SurvivorPairTeardownReason::completed) {
            session_.complete();
        } else {
            session_.cancel(reason);
        }
    } else if (activeBeat_ != Interaction::none || interaction_.hasActiveOwnership() ||
               reason == SurvivorPairTeardownReason::dismissed) {
        isFinishing_ = true;
    } else {
        return;
    }
    lastTeardownReason_ = reason;
    Participant* scout = scoutController_.get();
    Participant* scrapper = scrapperController_.get();
    for (Participant* p : {scout, scrapper}) {
        if (SurvivorModel* survivor = p ? survivorOf(*p) : nullptr) survivor->endPairInteraction();
    }
    // When a handle is gone, the id stored in the session is used, so its claim can still be
    // released.
    const std::optional<std::string> scoutId = scout ? std::optional(reservationId(*scout)) : session_.scoutId;
    const std::optional<std::string> scrapperId =
        scrapper ? std::optional(reservationId(*scrapper)) : session_.scrapperId;
    // With no id known on either side, the whole claim table is reset.
    if (scoutId || scrapperId) {
        interaction_.release(scoutId, scrapperId);
    } else {
        interaction_.reset();
    }
    // Only removal and dismissal forget the pair. Other endings keep it, so the same two can play
    // again after the cooldown.
    if (reason == SurvivorPairTeardownReason::participantRemoved || reason == SurvivorPairTeardownReason::dismissed) {
        clearPair();
    }
    if (session_.isTerminal()) session_.resetAfterTerminal();
    activeBeat_ = Interaction::none;
    interactionElapsed_ = 0;
    isFinishing_ = false;
}

void SurvivorPairInteractionCoordinator::participantRemoved(const Participant& participant) {
    const std::uint64_t id = participant.participantId();
    const bool isScout = assignedScoutId_ == id || scoutController_.get() == &participant;
    const bool isScrapper = assignedScrapperId_ == id || scrapperController_.get() == &participant;
    if (!isScout && !isScrapper) return;
    finish(SurvivorPairTeardownReason::participantRemoved);
    // When `finish` had something to tear down it has already cleared the pair; otherwise only the
    // removed side's assignment is dropped here.
    if (isScout) assignedScoutId_.reset();
    if (isScrapper) assignedScrapperId_.reset();
}

void SurvivorPairInteractionCoordinator::participantBeganDirectManipulation(Participant& participant) {
    if (scoutController_.get() == &participant || scrapperController_.get() == &participant) {
        finish(SurvivorPairTeardownReason::userInterrupted);
    }
}

void SurvivorPairInteractionCoordinator::dismiss() { finish(SurvivorPairTeardownReason::dismissed); }

}  // namespace glimmets
