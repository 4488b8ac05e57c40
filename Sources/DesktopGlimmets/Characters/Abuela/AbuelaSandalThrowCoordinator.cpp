/*
 * Runs Abuela's sandal-throw gag through one coordinator kept in a roster slot: cooldown, wind-up,
 * flight, then a reconcile hug. A throw starts from her context menu or from drained
 * harmless-mischief entries by a grandson, picks a free Abuela and a free grandson target or a
 * phantom spot, claims session ownership and freezes the thrower's screen as the playfield. Each
 * world pass checks interrupts and drains mischief; tick then counts down the wind-up, drives the
 * returning-prop session and fires near-miss, contact and catch beats once each. finish and
 * endReconcile both forget the participants and restart the cooldown; services supply settings,
 * screens, sound and announcements.
 */
#include "Characters/Abuela/AbuelaSandalThrowCoordinator.h"

#include "Characters/Abuela/AbuelaModel.h"
#include "Characters/Abuela/AbuelaSandalAccessibilityCopy.h"
#include "Characters/Abuela/AbuelaSandalProp.h"
#include "Characters/Grandson/GrandsonModel.h"
#include "Hosting/GlimmetSettings.h"
#include "Runtime/Accessibility/GlimmetAccessibility.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Audio/GlimmetSoundPlayer.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetHarmlessMischiefCapability.h"
#include "World/HarmlessMischiefLog.h"
#include "World/GlimmetRosterSlots.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;
using Phase = GlimmetReturningPropSessionPhase;
using Reactor = AbuelaSandalReactionSelection::Reactor;

// A null result is how callers tell species apart: a failed cast means the participant is not that
// kind of creature.
AbuelaModel* abuelaOf(const Participant& p) { return dynamic_cast<AbuelaModel*>(&p.behavior()); }
GrandsonModel* grandsonOf(const Participant& p) { return dynamic_cast<GrandsonModel*>(&p.behavior()); }

// Panel centres are what every distance, nearest pick and facing decision in this file is measured
// between.
DesktopPoint centreOf(const Participant& p) {
    const DesktopRect frame = p.panelFrame();
    return {frame.midX(), frame.midY()};
}

// Visible, not dragged and not held by a magnet.
bool isFree(const Participant& p) {
    return AbuelaSandalDirectManipulationInterrupt::canAcquireParticipant(p.isPanelVisible(), p.isUserDragging(),
                                                                          p.isHeldByAnotherCreature());
}

// Creatures of one species share their position-store id; selection tells them apart by participant.
std::string reactorId(const Participant& p) { return p.positionStoreId() + "#" + std::to_string(p.participantId()); }

// Null when the participant is not a window controller, which each default service below treats as
// no host.
const GlimmetWindowController* hostOf(const Participant& p) { return dynamic_cast<const GlimmetWindowController*>(&p); }

// Fills only the services left empty, so anything supplied by the caller is kept.
AbuelaSandalThrowCoordinator::Services withDefaults(AbuelaSandalThrowCoordinator::Services services) {
    if (!services.reducedMotion) services.reducedMotion = [] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); };
    if (!services.soundEnabled) {
        services.soundEnabled = [](const Participant& owner) {
            const auto* host = hostOf(owner);
            // Without a host, sound counts as off, pixel scale as 1.0, and screens and panel as
            // absent.
            return host && host->environment().settings().soundEnabled();
        };
    }
    if (!services.pixelScale) {
        services.pixelScale = [](const Participant& owner) {
            const auto* host = hostOf(owner);
            return host ? host->environment().settings().pixelScale() : 1.0;
        };
    }
    if (!services.screens) {
        services.screens = [](const Participant& owner) -> const GlimmetScreenSource* {
            const auto* host = hostOf(owner);
            return host ? &host->environment().screens : nullptr;
        };
    }
    if (!services.panel) {
        services.panel = [](Participant& owner) -> GlimmetPanel* {
            const auto* host = hostOf(owner);
            return host ? &host->panel() : nullptr;
        };
    }
    if (!services.playCue) {
        // The application's player looks in the application's resources first; no cue ships a file yet,
        // and a missing one is silent.
        services.playCue = [](const std::string& stem, bool soundEnabled) {
            if (soundEnabled) GlimmetSoundPlayer::shared().play(stem);
        };
    }
    if (!services.announce) services.announce = [](std::string_view text) { GlimmetAccessibility::announce(text); };
    return services;
}

}  // namespace

// Empty services, so every one comes from withDefaults.
AbuelaSandalThrowCoordinator::AbuelaSandalThrowCoordinator() : AbuelaSandalThrowCoordinator(Services{}) {}

// presentation_ reads services_.sandalImage, so services_ has to be initialised first, which
// follows its declaration order.
AbuelaSandalThrowCoordinator::AbuelaSandalThrowCoordinator(Services services)
    : services_(withDefaults(std::move(services))),
      presentation_(AbuelaSandalProp::art(), services_.sandalImage) {}

AbuelaSandalThrowCoordinator::~AbuelaSandalThrowCoordinator() = default;

// Idempotent; a new coordinator always gets the default services.
void AbuelaSandalThrowCoordinator::installIn(GlimmetRoster& roster) {
    if (installed(roster)) return;
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::abuelaSandalThrow,
                          std::make_shared<AbuelaSandalThrowCoordinator>());
}

AbuelaSandalThrowCoordinator* AbuelaSandalThrowCoordinator::installed(const GlimmetRoster& roster) {
    return dynamic_cast<AbuelaSandalThrowCoordinator*>(
        roster.coordinator(GlimmetInteractionCoordinatorSlot::abuelaSandalThrow));
}

bool AbuelaSandalThrowCoordinator::requestThrowFromContextMenu(GlimmetWindowController& abuela) {
    GlimmetRoster& roster = GlimmetRoster::shared();
    AbuelaSandalThrowCoordinator* coordinator = installed(roster);
    if (!coordinator) return false;
    // A snapshot in raw pointers, the span form requestThrow and target picking take; no preferred
    // target, so the nearest free grandson is chosen.
    const auto live = roster.interactionParticipants();
    std::vector<Participant*> participants;
    participants.reserve(live.size());
    for (const auto& p : live) participants.push_back(p.get());
    // Refused when the coordinator is busy, cooling down, she is not free, or ownership is not
    // granted.
    if (!coordinator->requestThrow(abuela, participants, std::nullopt)) return false;
    // Her wind-up and his attention show at once.
    abuela.syncViewFromBehavior();
    if (Participant* target = coordinator->target()) target->syncViewFromBehavior();
    return true;
}

// Horizontally centred, at launchHeightFraction of the frame's height above its minY edge.
DesktopPoint AbuelaSandalThrowCoordinator::launchPoint(const Participant& abuela) {
    const DesktopRect frame = abuela.panelFrame();
    return {frame.midX(), frame.minY() + launchHeightFraction * frame.height};
}

bool AbuelaSandalThrowCoordinator::handles(const Participant& source) { return abuelaOf(source) != nullptr; }

// An id of 0 marks an empty slot, so it never matches anyone.
bool AbuelaSandalThrowCoordinator::involves(const Participant& participant) const {
    const std::uint64_t id = participant.participantId();
    return (ownerParticipantId_ != 0 && id == ownerParticipantId_) ||
           (targetParticipantId_ != 0 && id == targetParticipantId_);
}

// MARK: - World pass

void AbuelaSandalThrowCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    // tick can run several times in one pass; clearing this flag lets the cooldown shrink once per
    // pass, not once per call.
    cooldownCountedThisPass_ = false;
    if (isHugging()) {
        // A hug ends on host changes or a screen change; a wind-up or flight is torn down with the
        // first interrupt reason found.
        if (shouldEndReconcileFromHost() || isPlayfieldDiscontinuous()) endReconcile();
    } else if (isWindingUp() || isFlying()) {
        if (const auto reason = flightOrWindUpInterruptReason()) finish(*reason);
    }
    drainMischief(participants);
}

void AbuelaSandalThrowCoordinator::drainMischief(std::span<Participant* const> participants) {
    // Drained whatever happens next: mischief during a throw or the cooldown is dropped, not queued.
    const auto batch = HarmlessMischiefLog::consumeNew();
    if (batch.empty()) return;
    // While busy or cooling down the batch is still consumed, so that mischief is lost rather than
    // replayed later.
    if (!AbuelaSandalMischiefArbitration::shouldProcessDrainedMischief(isBusy(), cooldownRemaining_)) return;
    if (!GlimmetHarmlessMischiefCapability::canEmit(GrandsonModel::speciesID)) return;
    for (const HarmlessMischiefOccurrence& occurrence : batch) {
        // The actor is the free participant whose grandson instance ID matches the entry; an entry
        // with no such actor is skipped.
        const auto actor = std::find_if(participants.begin(), participants.end(), [&](Participant* p) {
            const GrandsonModel* grandson = grandsonOf(*p);
            return grandson && grandson->instanceID() == occurrence.actorInstanceID && isFree(*p);
        });
        if (actor == participants.end()) continue;
        std::vector<Reactor> reactors;
        std::vector<Participant*> abuelas;
        // reactors and abuelas are parallel arrays, so the picked id maps back to a participant by
        // index.
        for (Participant* p : participants) {
            if (!abuelaOf(*p) || !isFree(*p)) continue;
            reactors.push_back({reactorId(*p), centreOf(*p)});
            abuelas.push_back(p);
        }
        const auto picked = AbuelaSandalReactionSelection::pickReactor(reactors, centreOf(**actor));
        if (!picked) continue;
        Participant* thrower = nullptr;
        for (std::size_t i = 0; i < reactors.size() && !thrower; ++i) {
            if (reactors[i].id == *picked) thrower = abuelas[i];
        }
        // The first successful throw ends the drain; the rest of the batch is already consumed and
        // dropped.
        if (thrower && requestThrow(*thrower, participants, occurrence.actorInstanceID)) return;
    }
}

// MARK: - Requests

bool AbuelaSandalThrowCoordinator::requestThrow(Participant& thrower, std::span<Participant* const> participants,
                                                const std::optional<Uuid>& preferredTargetInstanceID) {
    AbuelaModel* abuela = abuelaOf(thrower);
    // She must be an Abuela, free, and the coordinator must be fully idle: no cooldown, hug,
    // wind-up or flight.
    if (!abuela || !isFree(thrower)) return false;
    if (cooldownRemaining_ > 0 || reconcileRemaining_ > 0 || windUpRemaining_ > 0 || active_) return false;

    // Null means a solo throw at a phantom spot in front of her.
    Participant* target = pickGrandsonTarget(participants, thrower, preferredTargetInstanceID);
    const AbuelaSandalThrowPresentationProfile profile =
        AbuelaSandalThrowPresentationProfile::profile(services_.reducedMotion());
    const DesktopPoint launch = launchPoint(thrower);
    const DesktopPoint targetCentre = target ? centreOf(*target) : profile.phantomTargetCenter(launch, abuela->facing());
    const GlimmetReturningPropPath path = profile.makePath(launch, targetCentre);

    // A fresh random id for every request, so no two sessions share one.
    std::string id = "sandal-" + Uuid::random().uuidString();
    GlimmetReturningPropSessionIdentity identity{
        id, thrower.positionStoreId(), target ? std::optional(target->positionStoreId()) : std::nullopt};
    // If ownership refuses, nothing has changed yet and the request simply fails.
    if (!ownership_.tryClaim(identity)) return false;

    const GlimmetReturningPropFrozenPlayfield playfield = playfieldOf(thrower);
    // Kept so cues still follow her setting after her handle stops resolving.
    soundEnabledAtRequest_ = services_.soundEnabled(thrower);
    profile_ = profile;
    sessionId_ = std::move(id);
    owner_ = thrower.handle();
    ownerParticipantId_ = thrower.participantId();
    target_ = target ? target->handle() : GlimmetParticipantHandle();
    targetParticipantId_ = target ? target->participantId() : 0;
    frozenPlayfield_ = playfield;
    // The flight is only staged here; startFlight builds the session once the wind-up runs out.
    pendingFlight_ = PendingFlight{std::move(identity), path, playfield, target != nullptr};
    // Pair and solo throws wind up for different durations from the same profile.
    windUpRemaining_ = target ? profile.pairWindUpDuration : profile.soloWindUpDuration;
    sawContact_ = sawNearMiss_ = sawCatch_ = false;
    active_ = false;
    lastPhase_.reset();
    applyWindUp();
    return true;
}

Participant* AbuelaSandalThrowCoordinator::pickGrandsonTarget(std::span<Participant* const> participants,
                                                              const Participant& thrower,
                                                              const std::optional<Uuid>& preferredInstanceID) const {
    std::vector<Reactor> reactors;
    std::vector<Participant*> candidates;
    std::optional<std::string> preferredId;
    for (Participant* p : participants) {
        // Candidates are free grandsons other than the thrower; only the first one matching the
        // preferred instance becomes the preferred id.
        if (p == &thrower || !isFree(*p)) continue;
        const GrandsonModel* grandson = grandsonOf(*p);
        if (!grandson) continue;
        reactors.push_back({reactorId(*p), centreOf(*p)});
        candidates.push_back(p);
        if (preferredInstanceID && !preferredId && grandson->instanceID() == *preferredInstanceID) {
            preferredId = reactors.back().id;
        }
    }
    if (candidates.empty()) return nullptr;
    const auto picked = AbuelaSandalReactionSelection::pickPreferredOrNearest(reactors, centreOf(thrower), preferredId);
    if (!picked) return nullptr;
    for (std::size_t i = 0; i < reactors.size(); ++i) {
        if (reactors[i].id == *picked) return candidates[i];
    }
    // Reached only if the picked id is not among the candidates.
    return nullptr;
}

// The screen holding her frame, else the main screen, else an empty rectangle.
GlimmetReturningPropFrozenPlayfield AbuelaSandalThrowCoordinator::playfieldOf(const Participant& thrower) const {
    if (const GlimmetScreenSource* screens = services_.screens(thrower)) {
        if (const auto screen = screens->screenOfFrame(thrower.panelFrame())) {
            return GlimmetReturningPropFrozenPlayfield(screen->visibleFrame);
        }
        if (const auto main = screens->mainScreen()) return GlimmetReturningPropFrozenPlayfield(main->visibleFrame);
    }
    return GlimmetReturningPropFrozenPlayfield(DesktopRect{});
}

// MARK: - Interrupts

std::optional<GlimmetReturningPropTeardownReason> AbuelaSandalThrowCoordinator::flightOrWindUpInterruptReason() const {
    // Owner checks come before target checks, so when both fail the owner's reason is reported.
    const Participant* owner = owner_.get();
    if (!owner) return TeardownReason::ownerInvalidated;
    if (isPlayfieldDiscontinuous()) return TeardownReason::displayDiscontinuity;
    if (owner->isHeldByAnotherCreature()) return TeardownReason::magnetPreempt;
    if (!owner->isPanelVisible()) {
        // Hidden while dragged counts as the user grabbing her, not as her being put away.
        return owner->isUserDragging() ? TeardownReason::userGrabbedOwner : TeardownReason::putAwayOrGone;
    }
    if (owner->isUserDragging()) return TeardownReason::userGrabbedOwner;
    const Participant* target = target_.get();
    if (!target) return std::nullopt;
    if (target->isHeldByAnotherCreature()) return TeardownReason::magnetPreempt;
    if (target->isUserDragging()) return TeardownReason::userGrabbedTarget;
    if (!target->isPanelVisible()) return TeardownReason::putAwayOrGone;
    return std::nullopt;
}

bool AbuelaSandalThrowCoordinator::isPlayfieldDiscontinuous() const {
    // A session with no frozen playfield never cancels for a screen change.
    if (!frozenPlayfield_) return false;
    const Participant* owner = owner_.get();
    std::optional<DesktopRect> liveVisibleFrame;
    std::optional<DesktopPoint> ownerCentre;
    bool stillPresent = false;
    if (owner) {
        ownerCentre = centreOf(*owner);
        if (const GlimmetScreenSource* screens = services_.screens(*owner)) {
            if (const auto screen = screens->screenOfFrame(owner->panelFrame())) liveVisibleFrame = screen->visibleFrame;
            const DesktopRect& frozen = frozenPlayfield_->rect;
            // The frozen screen counts as still present when some live screen matches each of its
            // four values within 1, for example 0,25,1440,875 against 0,25.5,1440,875.
            stillPresent = std::any_of(screens->screens().begin(), screens->screens().end(), [&](const GlimmetScreen& s) {
                const DesktopRect& v = s.visibleFrame;
                return std::fabs(v.x - frozen.x) <= 1 && std::fabs(v.y - frozen.y) <= 1 &&
                       std::fabs(v.width - frozen.width) <= 1 && std::fabs(v.height - frozen.height) <= 1;
            });
        }
    }
    return AbuelaSandalPlayfieldInterrupt::shouldCancelSession(frozenPlayfield_, liveVisibleFrame, ownerCentre,
                                                               stillPresent);
}

bool AbuelaSandalThrowCoordinator::shouldEndReconcileFromHost() const {
    const Participant* owner = owner_.get();
    const Participant* target = target_.get();
    // With both sides gone the hug has no one left and ends.
    if (!owner && !target) return true;
    const AbuelaModel* abuela = owner ? abuelaOf(*owner) : nullptr;
    const GrandsonModel* grandson = target ? grandsonOf(*target) : nullptr;
    return AbuelaSandalDirectManipulationInterrupt::shouldEndReconcile(
        owner && owner->isPanelVisible(), owner && owner->isUserDragging(),
        abuela && abuela->state() == AbuelaState::grabbed, owner && owner->isHeldByAnotherCreature(), target != nullptr,
        target && target->isPanelVisible(), target && target->isUserDragging(),
        grandson && grandson->state() == GrandsonState::grabbed, target && target->isHeldByAnotherCreature());
}

void AbuelaSandalThrowCoordinator::participantRemoved(const Participant& participant) {
    if (!involves(participant)) return;
    // Losing either side ends a hug, or tears down a wind-up or flight as put away.
    if (isHugging()) {
        endReconcile();
    } else if (isWindingUp() || isFlying()) {
        finish(TeardownReason::putAwayOrGone);
    }
}

void AbuelaSandalThrowCoordinator::participantBeganDirectManipulation(Participant& participant) {
    if (!involves(participant)) return;
    if (isHugging()) {
        // A grab re-runs the interrupt checks instead of ending things outright, since those rules
        // decide whether this grab matters.
        if (shouldEndReconcileFromHost()) endReconcile();
    } else if (isWindingUp() || isFlying()) {
        if (const auto reason = flightOrWindUpInterruptReason()) finish(*reason);
    }
}

void AbuelaSandalThrowCoordinator::dismiss() {
    if (isHugging()) endReconcile();
    // Runs after endReconcile, so a dismissed hug is not also treated as a takeover.
    if (isWindingUp() || isFlying()) finish(TeardownReason::higherPriorityTakeover);
}

// MARK: - Ticks

bool AbuelaSandalThrowCoordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    // A non-finite or negative delta counts as no time, so countdowns never jump or grow.
    const double dt = std::isfinite(deltaTime) ? std::max(0.0, deltaTime) : 0.0;
    // Idle: only the cooldown runs, and false reports that this tick moved nothing.
    if (!isBusy()) {
        if (!cooldownCountedThisPass_) {
            cooldownCountedThisPass_ = true;
            cooldownRemaining_ = std::max(0.0, cooldownRemaining_ - dt);
        }
        return false;
    }
    // Another Abuela's frame moves nothing: the throw runs on its thrower's time.
    if (Participant* owner = owner_.get(); owner && owner != &context.source) return false;
    if (isHugging()) return tickReconcile(dt);
    if (isWindingUp()) {
        // Interrupts are checked before counting down, so a grabbed owner never launches.
        if (const auto reason = flightOrWindUpInterruptReason()) {
            finish(*reason);
            return true;
        }
        windUpRemaining_ = std::max(0.0, windUpRemaining_ - dt);
        // The wind-up ends on the same tick its time runs out.
        if (windUpRemaining_ <= 0) startFlight();
        return true;
    }
    return tickFlight(dt);
}

void AbuelaSandalThrowCoordinator::applyWindUp() {
    Participant* owner = owner_.get();
    AbuelaModel* abuela = owner ? abuelaOf(*owner) : nullptr;
    if (!abuela) return;
    Participant* target = target_.get();
    GrandsonModel* grandson = target ? grandsonOf(*target) : nullptr;
    // She may refuse the pose (her own cooldown); the throw goes on without it.
    if (grandson) {
        const double dx = centreOf(*target).x - centreOf(*owner).x;
        abuela->beginWindUp(dx);
        // He turns toward her: dx > 0 puts him to her right, so he faces -1; within facingEpsilon
        // his facing is left alone.
        if (std::fabs(dx) > facingEpsilon) grandson->setFacing(dx < 0 ? 1 : -1);
        grandson->beginAttention(-dx);
    } else {
        abuela->beginWindUp(abuela->facing());
    }
    announce(AbuelaSandalAccessibilityAnnouncement::windUp);
    playCue(AbuelaSandalAudioCue::windUp);
}

void AbuelaSandalThrowCoordinator::startFlight() {
    Participant* owner = owner_.get();
    // A missing staged flight or a gone owner cannot launch, so the throw is torn down instead.
    if (!pendingFlight_ || !owner) {
        finish(TeardownReason::ownerInvalidated);
        return;
    }
    const DesktopPoint launch = launchPoint(*owner);
    GlimmetReturningPropPath path = pendingFlight_->path;
    // A live target is re-aimed from where both stand now, not where they stood at the request.
    if (Participant* target = target_.get()) {
        path = profile_.makePath(launch, centreOf(*target));
    } else {
        // The empty spot she aimed at stays where it was.
        path.launch = launch;
        path.ownerReturn = launch;
    }
    GlimmetReturningPropSessionInputs inputs;
    inputs.identity = pendingFlight_->identity;
    inputs.contactEnabled = pendingFlight_->hasTarget;
    inputs.tuning = profile_.sessionTuning(pendingFlight_->hasTarget);
    inputs.path = path;
    // The return point follows her; tickFlight feeds her launch point every tick.
    inputs.returnAnchorPolicy = GlimmetReturningPropReturnAnchorPolicy::followLiveOwner;
    inputs.playfield = pendingFlight_->playfield;
    inputs.authoredArcAmplitude = profile_.authoredArcAmplitude;
    presentation_.session().emplace(std::move(inputs));
    presentation_.session()->begin();
    presentation_.driver().setSpinRadiansPerSecond(profile_.spinRadiansPerSecond);
    presentation_.driver().attach();
    pendingFlight_.reset();
    windUpRemaining_ = 0;
    // Seeded so the first tick compares against the starting phase and does not see a fresh
    // transition.
    lastPhase_ = presentation_.session()->phase();
    active_ = true;
}

bool AbuelaSandalThrowCoordinator::tickFlight(double dt) {
    Participant* owner = owner_.get();
    // Any missing piece of the session, or an owner no longer an Abuela, tears it down.
    if (!owner || !sessionId_ || !presentation_.session() || !abuelaOf(*owner)) {
        finish(TeardownReason::ownerInvalidated);
        return true;
    }
    if (const auto reason = flightOrWindUpInterruptReason()) {
        finish(*reason);
        return true;
    }
    GlimmetReturningPropSession& session = *presentation_.session();
    session.updateLiveOwnerReturn(launchPoint(*owner));
    presentation_.tick(dt, services_.panel(*owner), services_.pixelScale(*owner));
    const GlimmetReturningPropSessionSample sample = session.sample();
    Participant* target = target_.get();
    GrandsonModel* grandson = target ? grandsonOf(*target) : nullptr;

    // Fires once, on the tick the session first enters the near-miss phase.
    if (sample.phase == Phase::nearMiss && lastPhase_ != Phase::nearMiss && !sawNearMiss_) {
        sawNearMiss_ = true;
        if (grandson) {
            // He turns to her, pleased it missed.
            const double dx = centreOf(*owner).x - centreOf(*target).x;
            // Here dx runs from him to her, so a positive value turns him right, toward her.
            if (std::fabs(dx) > facingEpsilon) grandson->setFacing(dx);
        }
        announce(AbuelaSandalAccessibilityAnnouncement::nearMiss);
        playCue(AbuelaSandalAudioCue::nearMiss);
    }
    if (sample.contactOccurred && !sawContact_) {
        // The audio gate is told contact happened and that this is the first time it was seen.
        playCue(AbuelaSandalAudioCue::cartoonImpact, true, false);
        sawContact_ = true;
        if (grandson) grandson->beginSandalHit({});
        announce(AbuelaSandalAccessibilityAnnouncement::cartoonBonk);
    }
    // The catch fires on entering the home leg, or late in the return (progress 0.92 or more) once
    // contact has happened.
    const bool homeLeg = sample.phase == Phase::optionalContact || sample.phase == Phase::ownerReturn;
    const bool wasHomeLeg = lastPhase_ == Phase::optionalContact || lastPhase_ == Phase::ownerReturn;
    const bool lateAfterContact =
        sample.phase == Phase::returning && sample.contactOccurred && sample.progress >= 0.92;
    if (!sawCatch_ && ((homeLeg && !wasHomeLeg) || lateAfterContact)) {
        sawCatch_ = true;
        if (AbuelaModel* abuela = abuelaOf(*owner)) {
            if (target) {
                const double dx = centreOf(*target).x - centreOf(*owner).x;
                if (std::fabs(dx) > facingEpsilon) abuela->faceToward(dx);
            }
            abuela->beginCatch();
        }
        announce(AbuelaSandalAccessibilityAnnouncement::ownerCatch);
        playCue(AbuelaSandalAudioCue::ownerCatch);
    }
    lastPhase_ = sample.phase;

    // A terminal session releases ownership and clears the sprite on that same tick.
    if (session.isTerminal()) {
        ownership_.release(sessionId_);
        presentation_.clear();
        sessionId_.reset();
        pendingFlight_.reset();
        active_ = false;
        lastPhase_.reset();
        // Only a completed throw at a still-live target leads to the hug; every other ending goes
        // straight to cooldown.
        if (sample.phase == Phase::complete && target_.get()) {
            reconcileRemaining_ = profile_.reconcileDuration;
            didStartReconcile_ = false;
        } else {
            forgetThrow();
            cooldownRemaining_ = cooldownDuration;
        }
    }
    return true;
}

bool AbuelaSandalThrowCoordinator::tickReconcile(double dt) {
    if (shouldEndReconcileFromHost() || isPlayfieldDiscontinuous()) {
        endReconcile();
        return true;
    }
    // The reconcile poses and announcement are applied once, on the first hug tick.
    if (!didStartReconcile_) {
        didStartReconcile_ = true;
        applyReconcile();
        announce(AbuelaSandalAccessibilityAnnouncement::reconcile);
    }
    reconcileRemaining_ = std::max(0.0, reconcileRemaining_ - dt);
    if (reconcileRemaining_ <= 0) endReconcile();
    return true;
}

void AbuelaSandalThrowCoordinator::applyReconcile() {
    Participant* owner = owner_.get();
    Participant* target = target_.get();
    AbuelaModel* abuela = owner ? abuelaOf(*owner) : nullptr;
    GrandsonModel* grandson = target ? grandsonOf(*target) : nullptr;
    if (abuela && grandson) {
        const double dx = centreOf(*target).x - centreOf(*owner).x;
        if (std::fabs(dx) > facingEpsilon) {
            abuela->faceToward(dx);
            grandson->setFacing(-dx);
        }
        // He looks pleased only if he is not flying and shows no hit expression.
        if (grandson->state() != GrandsonState::flying && !grandson->sandalHitExpression()) grandson->beginPleased();
    }
    // She hugs even when the grandson can no longer be found.
    if (abuela) abuela->beginReconcile();
}

// Clears who is involved; the countdowns and the session are left to the callers.
void AbuelaSandalThrowCoordinator::forgetThrow() {
    frozenPlayfield_.reset();
    owner_ = {};
    target_ = {};
    ownerParticipantId_ = 0;
    targetParticipantId_ = 0;
    sawContact_ = sawNearMiss_ = sawCatch_ = false;
    lastPhase_.reset();
}

void AbuelaSandalThrowCoordinator::endReconcile() {
    didStartReconcile_ = false;
    forgetThrow();
    reconcileRemaining_ = 0;
    // Every ended hug starts a full cooldown.
    cooldownRemaining_ = cooldownDuration;
}

void AbuelaSandalThrowCoordinator::finish(TeardownReason reason) {
    // Guards against nested calls while this teardown is running.
    if (isFinishing_) return;
    isFinishing_ = true;
    lastFinishReason_ = reason;
    // Before the target is forgotten.
    playCue(AbuelaSandalAudioCue::cancelled);
    if (sessionId_) {
        GlimmetReturningPropSession* session = presentation_.session() ? &*presentation_.session() : nullptr;
        // The lifecycle applies the reason to any live session and releases the claimed id through
        // ownership_.
        presentation_.applyTeardown(GlimmetReturningPropLifecycle::apply(reason, session, ownership_, *sessionId_));
        sessionId_.reset();
    }
    windUpRemaining_ = 0;
    pendingFlight_.reset();
    active_ = false;
    forgetThrow();
    cooldownRemaining_ = cooldownDuration;
    isFinishing_ = false;
}

// MARK: - Cues and announcements

void AbuelaSandalThrowCoordinator::playCue(AbuelaSandalAudioCue cue, bool contactOccurred, bool alreadySawContact) {
    const Participant* owner = owner_.get();
    // With no live owner, the sound setting captured at the request decides.
    const bool soundOn = owner ? services_.soundEnabled(*owner) : soundEnabledAtRequest_;
    if (!AbuelaSandalAudioGate::shouldPlay(cue, soundOn, contactOccurred, alreadySawContact, target_.get() != nullptr)) {
        return;
    }
    services_.playCue(std::string(AbuelaSandalAudioCues::resourceStem(cue)), soundOn);
}

void AbuelaSandalThrowCoordinator::announce(AbuelaSandalAccessibilityAnnouncement beat) {
    // The copy depends on whether a target exists, and some beats have no text.
    if (const auto text = AbuelaSandalAccessibilityCopy::announcement(beat, target_.get() != nullptr)) {
        services_.announce(*text);
    }
}

}  // namespace glimmets
