/*
 * Runs the Vovad–Razor fight as a stage machine driven by world passes and ticks. Each pass either
 * picks the closest eligible pair or checks that the running fight's two fighters are still
 * present. Tick then advances the shared clocks once per pass. Only when the source is the chosen
 * Vovad does it roll to start a fight or step the running one. A fixed table of three scripts
 * tells advanceStage which stages, blows, answers, hit stops and guards each exchange uses. Every
 * ending goes through finishCurrent, which settles the session, releases the reservation, hands
 * both models back and starts the replay cooldown.
 */
#include "Interactions/NeonGauntlet/VovadRazorFightCoordinator.h"

#include "Characters/NeonGauntlet/RazorModel.h"
#include "Characters/NeonGauntlet/VovadModel.h"
#include "Characters/NeonGauntlet/VovadRazorFightAchievementBridge.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Interaction/GlimmetCoordinatorInstall.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <type_traits>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;
using Stage = VovadRazorFightCoordinator::Stage;
using Reason = VovadRazorFightTeardownReason;
using Exchange = VovadRazorFightExchange;

// A null participant gives null; otherwise the result is whatever exactModel finds for that model
// type.
VovadModel* vovadOf(const Participant* p) { return p ? exactModel<VovadModel>(*p) : nullptr; }
RazorModel* razorOf(const Participant* p) { return p ? exactModel<RazorModel>(*p) : nullptr; }

// How the defender takes a blow.
enum class Answer : std::uint8_t { razorHighBlockGuard, vovadHighBlock, knockdown };

// One attack of an exchange: the stage it plays in, its hit stop, the stage after it, the blow and its
// answer, and the guards both take once the fighters are back in combat.
struct Blow {
    // Stage in which the attacker's move plays: first it waits for the contact beat, then, after
    // the hold, for the fighters' return to combat.
    Stage attack;
    // Hit-stop stage entered on contact; it lasts hitStop seconds and then goes back to `attack`.
    Stage hold;
    // Stage entered once both guards below are set: the settle stage after a first blow, recovery
    // after a second.
    Stage next;
    // Picks the attacker and defender hosts and whose contact beat is watched; Razor's blows are
    // always kicks.
    bool vovadAttacks;
    // Only read for Vovad's blows: it picks the jab beat over the kick beat and waits only for
    // Vovad's return.
    bool jab;
    Answer answer;
    // Seconds the hold stage lasts, counted with the capped timing step.
    double hitStop;
    // Authored push-back, scaled by the pair's geometry before the defender is nudged.
    double recoil;
    VovadCombatPose vovadGuard;
    RazorCombatPose razorGuard;
};

// One exchange: `settle` sits between the two blows and waits settleHold before the second blow's
// kick starts.
struct Script {
    Exchange exchange;
    Blow first;
    Stage settle;
    Blow second;
};

namespace Feel = VovadRazorFightFeel;

// First blows are always blocked: Vovad's jab in technicalCounter and guardedReset, Razor's kick
// in vovadAnswer. The second blow knocks down in the first two scripts and is blocked in
// guardedReset.
constexpr std::array<Script, 3> scripts{{
    {Exchange::technicalCounter,
     {Stage::technicalVovadJab, Stage::technicalVovadJabImpactHold, Stage::technicalCounterSettle, true, true,
      Answer::razorHighBlockGuard, Feel::blockedJabHitStop, Feel::blockedJabRecoil, VovadCombatPose::orthodoxGuard,
      RazorCombatPose::ready},
     Stage::technicalCounterSettle,
     {Stage::technicalRazorKick, Stage::technicalRazorKickImpactHold, Stage::recovery, false, false, Answer::knockdown,
      Feel::landedKickHitStop, Feel::landedKickRecoil, VovadCombatPose::orthodoxGuard, RazorCombatPose::recover}},
    {Exchange::vovadAnswer,
     {Stage::answerRazorKick, Stage::answerRazorKickImpactHold, Stage::answerSettle, false, false,
      Answer::vovadHighBlock, Feel::blockedKickHitStop, Feel::blockedKickRecoil, VovadCombatPose::orthodoxGuard,
      RazorCombatPose::ready},
     Stage::answerSettle,
     {Stage::answerVovadKick, Stage::answerVovadKickImpactHold, Stage::recovery, true, false, Answer::knockdown,
      Feel::landedKickHitStop, Feel::landedKickRecoil, VovadCombatPose::sideStance, RazorCombatPose::recover}},
    {Exchange::guardedReset,
     {Stage::guardedVovadJab, Stage::guardedVovadJabImpactHold, Stage::guardedSettle, true, true,
      Answer::razorHighBlockGuard, Feel::blockedJabHitStop, Feel::blockedJabRecoil, VovadCombatPose::orthodoxGuard,
      RazorCombatPose::ready},
     Stage::guardedSettle,
     {Stage::guardedRazorKick, Stage::guardedRazorKickImpactHold, Stage::recovery, false, false,
      Answer::vovadHighBlock, Feel::blockedKickHitStop, Feel::blockedKickRecoil, VovadCombatPose::orthodoxGuard,
      RazorCombatPose::handsGuard}},
}};

// Linear search over the three scripts; an exchange not in the table falls back to the first
// (technicalCounter).
const Script& scriptOf(Exchange exchange) {
    for (const Script& script : scripts) {
        if (script.exchange == exchange) return script;
    }
    return scripts.front();
}

// Visible and left alone by the user, the magnet, previews, photo mode and other acts.
bool isUsable(const Participant& p) {
    return p.isPanelVisible() && !p.isUserDragging() && !p.isHeldByAnotherCreature() && !p.isPreviewSession() &&
           !p.isPhotoPaused() && !p.isInteractionPresentationSuppressed();
}

// The state type is deduced from the model, so one template serves both fighters' state enums. A
// fighter already under fight control is never a new candidate.
template <class Model>
bool isInitiallyEligible(const Participant& p, const Model& model) {
    using State = std::remove_cvref_t<decltype(model.state())>;
    const State s = model.state();
    return isUsable(p) && s != State::flying && !model.isFightControlled() &&
           (s == State::idle || s == State::walking || s == State::ambient || s == State::combat);
}

// Looser than the initial check: during a fight the models sit in jab, kick or knockdown states,
// so only flying disqualifies.
template <class Model>
bool isCurrentParticipantPresent(const Participant& p, const Model& model) {
    using State = std::remove_cvref_t<decltype(model.state())>;
    return isUsable(p) && model.state() != State::flying;
}

// Horizontal distance between panel centres; floorDifference compares the panels' bottom edges.
double gapOf(const Participant& a, const Participant& b) {
    return std::abs(a.panelFrame().midX() - b.panelFrame().midX());
}
double floorDifference(const Participant& a, const Participant& b) {
    return std::abs(a.panelFrame().minY() - b.panelFrame().minY());
}

// First participant whose interaction id matches; null entries are skipped, and nullptr means the
// fighter left the pass.
Participant* participant(const std::string& id, std::span<Participant* const> among) {
    for (Participant* p : among) {
        if (p && InteractionHosts::interactionId(*p) == id) return p;
    }
    return nullptr;
}

UnitRandom systemRandom() {
    return [] { return motion::systemUnitRandom(); };
}

// Stamps the completion with the wall clock truncated to microseconds and hands it to the
// creatures' achievement sink.
void recordOnDesktop(const VovadRazorFightCompletion& completion, const std::string& occurrenceID) {
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
    VovadRazorFightAchievementBridge::recordCompletion(completion, occurrenceID, now,
                                                       *GlimmetCreatureServices::achievementSink());
}

}  // namespace

// Each empty argument is replaced on its own, so one part can be supplied while the other two stay
// the application's.
VovadRazorFightCoordinator::VovadRazorFightCoordinator(UnitRandom randomUnit, std::shared_ptr<InteractionHosts> hosts,
                                                       Recorder recorder)
    : randomUnit_(randomUnit ? std::move(randomUnit) : systemRandom()),
      hosts_(hosts ? std::move(hosts) : InteractionHosts::windowControllers()),
      recorder_(recorder ? std::move(recorder) : Recorder(&recordOnDesktop)) {}

// installIn and installed use the same roster slot, so installed finds exactly the instance
// installIn created.
void VovadRazorFightCoordinator::installIn(GlimmetRoster& roster) {
    GlimmetCoordinatorInstall::installIn<VovadRazorFightCoordinator>(roster, GlimmetInteractionCoordinatorSlot::vovadRazorFight);
}

VovadRazorFightCoordinator* VovadRazorFightCoordinator::installed(const GlimmetRoster& roster) {
    return GlimmetCoordinatorInstall::installed<VovadRazorFightCoordinator>(roster, GlimmetInteractionCoordinatorSlot::vovadRazorFight);
}

// Only Vovad models are handled, so every tick's source is a Vovad and Razor is reached through
// razorController_.
bool VovadRazorFightCoordinator::handles(const Participant& source) { return vovadOf(&source) != nullptr; }

// MARK: The pass

void VovadRazorFightCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    // Several Vovads may tick in one pass; this flag lets only the first tick advance the cooldown
    // and offer clocks.
    didAdvanceSharedTimingThisPass_ = false;
    if (!isFightRunning()) {
        refreshCandidate(participants);
        return;
    }
    if (!session_.token) return;
    Participant* vovad = participant(session_.token->vovadId, participants);
    Participant* razor = participant(session_.token->razorId, participants);
    // The fighter still in the pass keeps its handle for the teardown, which gives it back its own life.
    if (!vovad || !razor) {
        finishCurrent(Reason::participantRemoved);
        return;
    }
    // Handles are re-taken from this pass's participants so later ticks reach the current objects.
    vovadController_ = vovad->handle();
    razorController_ = razor->handle();
}

// Searches every Vovad × Razor pair and keeps the one with the smallest centre gap that is on one
// floor, within offer distance and on one screen. Example: a Vovad at x 100 with Razors at 160 and
// 140 gives gaps 60 and 40, so the Razor at 140 wins if 40 is within reach. With no pair found,
// both handles are cleared and tick returns false.
void VovadRazorFightCoordinator::refreshCandidate(std::span<Participant* const> participants) {
    Participant* bestVovad = nullptr;
    Participant* bestRazor = nullptr;
    double bestGap = 0;
    for (Participant* v : participants) {
        const VovadModel* vovad = vovadOf(v);
        if (!vovad || !isInitiallyEligible(*v, *vovad)) continue;
        std::optional<std::string> vovadScreen;
        for (Participant* r : participants) {
            const RazorModel* razor = razorOf(r);
            if (!razor || !isInitiallyEligible(*r, *razor)) continue;
            const double gap = gapOf(*v, *r);
            if (floorDifference(*v, *r) > VovadRazorFightGeometry::maximumFloorDelta) continue;
            // Written as a negated `<=`, so a NaN gap is rejected too.
            if (!(gap <= VovadRazorFightGeometry(v->panelFrame(), r->panelFrame()).maximumOfferDistance)) continue;
            // Only a strictly smaller gap replaces the best, so on ties the first pair found
            // stays.
            if (bestVovad && !(gap < bestGap)) continue;
            // Vovad's screen is looked up once per outer loop and only for pairs that could still
            // win.
            if (!vovadScreen) vovadScreen = hosts_->screenIdentifier(*v);
            if (*vovadScreen != hosts_->screenIdentifier(*r)) continue;
            bestVovad = v;
            bestRazor = r;
            bestGap = gap;
        }
    }
    vovadController_ = bestVovad ? bestVovad->handle() : GlimmetParticipantHandle{};
    razorController_ = bestRazor ? bestRazor->handle() : GlimmetParticipantHandle{};
}

bool VovadRazorFightCoordinator::tick(const GlimmetInteractionContext& context, double deltaTime) {
    // A negative or NaN delta becomes 0. Timing is capped at 0.25 s and motion at 0.05 s, so a 0.5
    // s stall advances clocks by 0.25 and nudges frames by 0.05 s worth.
    const double step = deltaTime > 0 ? deltaTime : 0.0;
    const double timing = std::min(step, maximumTimingStep);
    const double motion = std::min(step, maximumMotionStep);
    if (!didAdvanceSharedTimingThisPass_) {
        didAdvanceSharedTimingThisPass_ = true;
        cooldownRemaining_ = std::max(0.0, cooldownRemaining_ - timing);
        // The offer clock only runs while no fight is on.
        if (!isFightRunning()) offerElapsed_ += timing;
    }
    Participant* vovadHost = vovadController_.get();
    Participant* razorHost = razorController_.get();
    // Ticks from any participant other than the chosen Vovad do nothing beyond the shared clocks.
    if (!vovadHost || !razorHost || &context.source != vovadHost) return false;
    VovadModel* vovad = vovadOf(vovadHost);
    RazorModel* razor = razorOf(razorHost);
    if (!vovad || !razor) return false;

    if (isFightRunning()) {
        tickCurrentFight(*vovad, *razor, *vovadHost, *razorHost, timing, motion);
        return true;
    }
    const bool offered = isInitiallyEligible(*vovadHost, *vovad) && isInitiallyEligible(*razorHost, *razor) &&
                         VovadRazorFightPolicy::canOffer(cooldownRemaining_) && offerElapsed_ >= offerInterval &&
                         gapOf(*vovadHost, *razorHost) <=
                             VovadRazorFightGeometry(vovadHost->panelFrame(), razorHost->panelFrame())
                                 .maximumOfferDistance &&
                         floorDifference(*vovadHost, *razorHost) <= VovadRazorFightGeometry::maximumFloorDelta &&
                         hosts_->screenIdentifier(*vovadHost) == hosts_->screenIdentifier(*razorHost);
    if (!offered) return false;
    // The offer clock is reset before the roll, so a lost roll waits another full offerInterval (6
    // s).
    offerElapsed_ = 0;
    if (!admitsAutonomousFight(*vovadHost)) return false;
    return beginCurrentFight(*vovad, *razor, *vovadHost, *razorHost);
}

// Quiet mode never fights, and a mode whose policy gives no chance never fights either. A
// non-finite draw counts as 1, the least favourable value. Example: with a chance of 0.22, a draw
// of 0.1 starts a fight and 0.3 does not.
bool VovadRazorFightCoordinator::admitsAutonomousFight(const Participant& vovadHost) {
    const GlimmetActivityMode mode = hosts_->activityMode(vovadHost);
    if (mode == GlimmetActivityMode::quiet) return false;
    const std::optional<double> chance = GlimmetActivityPolicy::forMode(mode).optionalOfferChance(baseOfferChance);
    if (!chance) return false;
    double draw = randomUnit_();
    draw = std::isfinite(draw) ? std::clamp(draw, 0.0, 1.0) : 1.0;
    return draw < *chance;
}

// Takes the reservation first, then the session token; each failure gives back what was already
// taken, in reverse order.
bool VovadRazorFightCoordinator::beginCurrentFight(VovadModel& vovad, RazorModel& razor, Participant& vovadHost,
                                                   Participant& razorHost) {
    const std::string vovadId = InteractionHosts::interactionId(vovadHost);
    const std::string razorId = InteractionHosts::interactionId(razorHost);
    const auto claim = reservations_.tryClaim(ownerId, vovadId, razorId);
    if (!claim) return false;
    const auto token = session_.reserve(vovadId, razorId);
    if (!token) {
        reservations_.release(*claim);
        return false;
    }
    // Signed offset from Vovad to Razor; Razor gets its negation. Example: Vovad at 100 and Razor
    // at 180 give 80 and -80.
    const double d = razorHost.panelFrame().midX() - vovadHost.panelFrame().midX();
    const bool accepted = vovad.beginFightControl(VovadCombatPose::orthodoxGuard, d) &&
                          razor.beginFightControl(RazorCombatPose::handsGuard, -d);
    if (!accepted) {
        // Both models end fight control even if only one refused, so neither is left controlled.
        vovad.endFightControl();
        razor.endFightControl();
        session_.cancel(*token, Reason::ineligible);
        reservations_.release(*claim);
        session_.resetAfterTerminal(*token);
        return false;
    }
    // Reduce-motion is read once per fight, so a change mid-fight does not alter recoil until the
    // next fight.
    reducedMotionForCurrentFight_ = hosts_->reduceMotion();
    // The exchange choice sees the last completed exchange and a fresh draw.
    activeExchange_ = VovadRazorFightExchangePolicy::choose(lastCompletedExchange_, randomUnit_());
    currentReservation_ = claim;
    enter(Stage::approaching);
    didApplyFirstContactResponse_ = false;
    didApplySecondContactResponse_ = false;
    syncBothPresentations();
    return true;
}

// MARK: The fight

void VovadRazorFightCoordinator::tickCurrentFight(VovadModel& vovad, RazorModel& razor, Participant& vovadHost,
                                                  Participant& razorHost, double timingDelta, double motionDelta) {
    // Losing presence, losing fight control on either side or entering stand-still mode ends the
    // fight as ineligible.
    if (!isCurrentParticipantPresent(vovadHost, vovad) || !isCurrentParticipantPresent(razorHost, razor) ||
        !vovad.isFightControlled() || !razor.isFightControlled() || vovad.isStandStillEnabled() ||
        razor.isStandStillEnabled()) {
        finishCurrent(Reason::ineligible);
        return;
    }
    if (hosts_->screenIdentifier(vovadHost) != hosts_->screenIdentifier(razorHost)) {
        finishCurrent(Reason::displayInvalidated);
        return;
    }
    // Drifting beyond resetDistance, for example when a window is moved away, ends the fight as a
    // distance reset.
    if (gapOf(vovadHost, razorHost) >
        VovadRazorFightGeometry(vovadHost.panelFrame(), razorHost.panelFrame()).resetDistance) {
        finishCurrent(Reason::distanceReset);
        return;
    }
    const double vovadX = vovadHost.panelFrame().midX();
    const double razorX = razorHost.panelFrame().midX();
    // On equal centres the previous facing is kept rather than picking a side.
    if (razorX != vovadX) {
        const double toRazor = razorX > vovadX ? 1 : -1;
        vovad.setFacing(toRazor);
        razor.setFacing(-toRazor);
    }
    advanceStage(vovad, razor, vovadHost, razorHost, timingDelta, motionDelta);
}

void VovadRazorFightCoordinator::advanceStage(VovadModel& vovad, RazorModel& razor, Participant& vovadHost,
                                              Participant& razorHost, double timingDelta, double motionDelta) {
    // True when the gap is within stagingSlop of preferredFightDistance. Example: with 120
    // preferred and 4 slop, a gap of 117 passes and 125 does not.
    const auto atDistance = [&] {
        const VovadRazorFightGeometry geometry(vovadHost.panelFrame(), razorHost.panelFrame());
        return std::abs(gapOf(vovadHost, razorHost) - geometry.preferredFightDistance) <= geometry.stagingSlop;
    };
    switch (stage_) {
    case Stage::idle: finishCurrent(Reason::ineligible); return;
    case Stage::approaching:
        settlePair(vovadHost, razorHost, motionDelta);
        // Face-off begins only once the pair is at distance and the session turns from reserved to
        // active.
        if (atDistance() && session_.token && session_.activate(*session_.token)) enter(Stage::faceoff);
        return;
    case Stage::faceoff:
        // Positions keep being corrected during the face-off; after faceoffHold the first blow
        // starts, and a refused start ends the fight.
        if (!atDistance()) settlePair(vovadHost, razorHost, motionDelta);
        if (held(timingDelta, faceoffHold) && !startSelectedExchange(vovad, razor)) finishCurrent(Reason::ineligible);
        return;
    case Stage::recovery:
        if (held(timingDelta, recoveryHold)) finishCurrent(Reason::completed);
        return;
    default: break;
    }

    // Every remaining stage belongs to the active script's blows or its settle stage.
    const Script& script = scriptOf(activeExchange_);
    // The settle stage waits settleHold before the second attacker kicks; only that attacker's
    // view is synced.
    if (stage_ == script.settle) {
        if (!held(timingDelta, settleHold)) return;
        // Every second blow is a kick.
        const bool started = script.second.vovadAttacks ? vovad.fightKick() : razor.fightKick();
        if (!started) {
            finishCurrent(Reason::ineligible);
            return;
        }
        (script.second.vovadAttacks ? vovadHost : razorHost).syncViewFromBehavior();
        enter(script.second.attack);
        return;
    }
    // A stage belonging to no blow of the active script ends the fight rather than guessing.
    const bool isFirst = stage_ == script.first.attack || stage_ == script.first.hold;
    const bool isSecond = stage_ == script.second.attack || stage_ == script.second.hold;
    if (!isFirst && !isSecond) {
        finishCurrent(Reason::ineligible);
        return;
    }
    const Blow& blow = isFirst ? script.first : script.second;
    Participant& attackerHost = blow.vovadAttacks ? vovadHost : razorHost;
    Participant& defenderHost = blow.vovadAttacks ? razorHost : vovadHost;
    // After the hit stop the defender is pushed back and `attack` is re-entered. Because
    // `connected` is now set, the following ticks wait for the return to combat instead of
    // contact.
    if (stage_ == blow.hold) {
        if (!held(timingDelta, blow.hitStop)) return;
        applyAuthoredRecoil(defenderHost, attackerHost, blow.recoil);
        enter(blow.attack);
        return;
    }
    // Per-blow flag: each blow runs attack (await contact), then hold, then attack again (await
    // return), then next.
    bool& connected = isFirst ? didApplyFirstContactResponse_ : didApplySecondContactResponse_;
    if (!connected) {
        // Contact is the attacker's contact beat of the move named by the blow; Razor's blows are
        // always checked as kicks.
        const bool contact = blow.vovadAttacks
                                 ? (blow.jab ? vovad.state() == VovadState::jab && vovad.jabBeat() == VovadJabBeat::contact
                                             : vovad.state() == VovadState::kick &&
                                                   vovad.kickBeat() == VovadKickBeat::contact)
                                 : razor.state() == RazorState::kick && razor.kickBeat() == RazorKickBeat::contact;
        if (!contact) return;
        bool answered = false;
        switch (blow.answer) {
        case Answer::razorHighBlockGuard: answered = razor.fightGuard(RazorCombatPose::highBlock); break;
        case Answer::vovadHighBlock: answered = vovad.fightBlock(VovadBlockPose::high); break;
        // A knockdown falls on whichever fighter is not attacking.
        case Answer::knockdown: answered = blow.vovadAttacks ? razor.fightKnockdown() : vovad.fightKnockdown(); break;
        }
        if (!answered) {
            finishCurrent(Reason::ineligible);
            return;
        }
        connected = true;
        defenderHost.syncViewFromBehavior();
        enter(blow.hold);
        return;
    }
    // After a jab only the jabbing Vovad's return is awaited; every other blow waits for both.
    const bool vovadBack = vovad.state() == VovadState::combat;
    const bool razorBack = razor.state() == RazorState::combat;
    if (!(blow.jab ? vovadBack : vovadBack && razorBack)) return;
    // Both guards must be accepted; a refusal on either side ends the fight as ineligible.
    if (!vovad.fightGuard(blow.vovadGuard) || !razor.fightGuard(blow.razorGuard)) {
        finishCurrent(Reason::ineligible);
        return;
    }
    syncBothPresentations();
    enter(blow.next);
}

// Clears both contact flags and the stage clock before the first blow: a Vovad first blow is a
// jab, a Razor first blow is a kick.
bool VovadRazorFightCoordinator::startSelectedExchange(VovadModel& vovad, RazorModel& razor) {
    didApplyFirstContactResponse_ = false;
    didApplySecondContactResponse_ = false;
    stageElapsed_ = 0;
    const Blow& first = scriptOf(activeExchange_).first;
    const bool started = first.vovadAttacks ? vovad.fightJab() : razor.fightKick();
    if (!started) return false;
    enter(first.attack);
    syncBothPresentations();
    return true;
}

// Moves both fighters by the same amount in opposite directions, so the gap changes by twice that
// amount. The amount is capped at half the error, so the gap never overshoots. Example: error 30,
// delta 0.05 s and approach speed 200 give min(15, 10) = 10 each, and the gap shrinks by 20. A
// negative error means they are too close, so they step apart.
void VovadRazorFightCoordinator::settlePair(Participant& vovadHost, Participant& razorHost, double deltaTime) {
    const VovadRazorFightGeometry geometry(vovadHost.panelFrame(), razorHost.panelFrame());
    const double error = gapOf(vovadHost, razorHost) - geometry.preferredFightDistance;
    // The negated form also stops on a NaN error.
    if (!(std::abs(error) > geometry.stagingSlop)) return;
    const double s = std::min(std::abs(error) / 2, deltaTime * geometry.approachSpeed);
    if (!(s > 0)) return;
    // On equal centres Razor counts as being to the right.
    const double towardRazor = razorHost.panelFrame().midX() >= vovadHost.panelFrame().midX() ? 1 : -1;
    const double vovadMove = (error > 0 ? s : -s) * towardRazor;
    vovadHost.nudgeFrame({vovadMove, 0});
    razorHost.nudgeFrame({-vovadMove, 0});
}

// The frames are passed to the geometry in Vovad-then-Razor order whichever fighter defends; only
// the defender is moved.
void VovadRazorFightCoordinator::applyAuthoredRecoil(Participant& defender, const Participant& attacker,
                                                     double distance) {
    if (reducedMotionForCurrentFight_) return;
    const bool defenderIsVovad = vovadOf(&defender) != nullptr;
    const DesktopRect vovadFrame = defenderIsVovad ? defender.panelFrame() : attacker.panelFrame();
    const DesktopRect razorFrame = defenderIsVovad ? attacker.panelFrame() : defender.panelFrame();
    const double scaled = VovadRazorFightGeometry(vovadFrame, razorFrame).scaledRecoil(distance);
    const double delta =
        VovadRazorFightFeel::recoilDelta(defender.panelFrame().midX(), attacker.panelFrame().midX(), scaled);
    if (delta != 0) defender.nudgeFrame({delta, 0});
}

void VovadRazorFightCoordinator::syncBothPresentations() {
    if (Participant* vovad = vovadController_.get()) vovad->syncViewFromBehavior();
    if (Participant* razor = razorController_.get()) razor->syncViewFromBehavior();
}

void VovadRazorFightCoordinator::enter(Stage next) {
    stage_ = next;
    stageElapsed_ = 0;
}

// One clock serves every timed stage and enter zeroes it. Example: faceoffHold 0.3 ends on the
// 18th tick of 1/60 even if the sum comes to just under 0.3.
bool VovadRazorFightCoordinator::held(double timingDelta, double duration) {
    stageElapsed_ += timingDelta;
    // A hold of n sixtieths must end on its n-th tick despite rounding.
    return stageElapsed_ >= duration - 1e-9;
}

// MARK: Endings

void VovadRazorFightCoordinator::finishCurrent(Reason reason) {
    // A nested call made while teardown runs returns at once.
    if (isFinishing_) return;
    // Without a token there is nothing to settle: only local state is cleared, and no cooldown
    // starts.
    if (!session_.token) {
        reducedMotionForCurrentFight_ = false;
        vovadController_ = {};
        razorController_ = {};
        stage_ = Stage::idle;
        return;
    }
    isFinishing_ = true;
    const VovadRazorFightSessionToken token = *session_.token;
    // Only a completion the session accepts is recorded and remembered for the next exchange
    // choice; a refused completion is cancelled as ineligible instead.
    if (reason != Reason::completed) {
        session_.cancel(token, reason);
    } else if (session_.complete(token)) {
        lastCompletedExchange_ = activeExchange_;
        recorder_(VovadRazorFightCompletion(activeExchange_), VovadRazorFightAchievementBridge::makeOccurrenceID());
    } else {
        session_.cancel(token, Reason::ineligible);
    }
    lastTeardownReason_ = reason;
    // A fighter whose handle no longer resolves is skipped; the other still gets its own life
    // back.
    Participant* vovadHost = vovadController_.get();
    Participant* razorHost = razorController_.get();
    if (VovadModel* vovad = vovadOf(vovadHost)) vovad->endFightControl();
    if (RazorModel* razor = razorOf(razorHost)) razor->endFightControl();
    syncBothPresentations();
    if (currentReservation_) reservations_.release(*currentReservation_);
    currentReservation_.reset();
    // The session is reset only when cancel or complete left it in a terminal state.
    if (session_.isTerminal()) session_.resetAfterTerminal(token);
    stage_ = Stage::idle;
    reducedMotionForCurrentFight_ = false;
    stageElapsed_ = 0;
    didApplyFirstContactResponse_ = false;
    didApplySecondContactResponse_ = false;
    // Both the replay cooldown and a fresh offer interval must pass before the next fight.
    cooldownRemaining_ = VovadRazorFightPolicy::replayCooldown;
    offerElapsed_ = 0;
    vovadController_ = {};
    razorController_ = {};
    isFinishing_ = false;
}

// Ends a running fight as dismissed, then wipes every reservation and zeroes the cooldown, so
// after a dismissal only the offer interval gates the next fight.
void VovadRazorFightCoordinator::dismiss() {
    if (isFightRunning()) finishCurrent(Reason::dismissed);
    reservations_.reset();
    vovadController_ = {};
    razorController_ = {};
    reducedMotionForCurrentFight_ = false;
    stage_ = Stage::idle;
    offerElapsed_ = 0;
    stageElapsed_ = 0;
    cooldownRemaining_ = 0;
    didApplyFirstContactResponse_ = false;
    didApplySecondContactResponse_ = false;
}

// Ignored unless it is one of the two chosen fighters; with no fight running, the candidate is
// dropped and the next pass picks again.
void VovadRazorFightCoordinator::participantRemoved(const Participant& participant) {
    if (&participant != vovadController_.get() && &participant != razorController_.get()) return;
    if (isFightRunning()) {
        finishCurrent(Reason::participantRemoved);
    } else {
        vovadController_ = {};
        razorController_ = {};
    }
}

// Same rule as removal, but a running fight ends as interrupted by the user.
void VovadRazorFightCoordinator::participantBeganDirectManipulation(Participant& participant) {
    if (&participant != vovadController_.get() && &participant != razorController_.get()) return;
    if (isFightRunning()) {
        finishCurrent(Reason::userInterrupted);
    } else {
        vovadController_ = {};
        razorController_ = {};
    }
}

}  // namespace glimmets
