/*
 * Runs at most one micro-scene at a time and checks on every world pass that it may keep running.
 * An exterior scene, which has no reserved creatures, only needs its accepted area to fit the main
 * screen. A creature scene is cancelled for reduced motion, manipulation, missing or hidden
 * creatures, split displays or an area that no longer fits. `tick` advances creature scenes and
 * pushes progress to the matching presentation, while exterior scenes are advanced from their
 * presentation's display-clock ticks. Every ending, natural or cancelled, goes through
 * `finishTerminalCleanup`, which takes down all presentations, frees the reservations and records
 * how the session ended.
 */
#include "Interactions/MicroScenes/MicroSceneCoordinator.h"

#include "Hosting/GlimmetBehavior.h"
#include "Interactions/MicroScenes/HeroBossMicroScenePresentation.h"
#include "Interactions/MicroScenes/LowBridgeMicroScenePresentation.h"
#include "Interactions/MicroScenes/MechClashDuelPresentation.h"
#include "Interactions/MicroScenes/MicroSceneGeometry.h"
#include "Interactions/MicroScenes/NeonGauntletExteriorPresentation.h"
#include "Runtime/Accessibility/GlimmetReducedMotionSnapshot.h"
#include "Runtime/Core/GlimmetDisplayClock.h"
#include "Runtime/Interaction/GlimmetInteractionContext.h"
#include "Runtime/Windowing/GlimmetScreens.h"
#include "Runtime/World/GlimmetRoster.h"
#include "World/GlimmetRosterSlots.h"

#include <set>
#include <vector>

namespace glimmets {

namespace {

using Participant = GlimmetInteractionParticipant;

// A screen with no usable playfield never fits.
bool fitsOn(const DesktopRect& scene, const GlimmetScreen& screen) {
    const auto playfield = MicroSceneGeometry::usablePlayfield(screen.visibleFrame);
    return playfield && MicroSceneGeometry::canFit(scene, *playfield);
}

// The policy decides from three signals: the user is dragging, the behavior holds the creature, or
// another creature holds it.
bool isManipulated(const Participant& p) {
    return MicroSceneDirectManipulationPolicy::shouldCancelForManipulation(p.isUserDragging(), p.behavior().isHeld(),
                                                                          p.isHeldByAnotherCreature());
}

}  // namespace

// The lambda reads the shared snapshot on each call rather than capturing its value once.
MicroSceneCoordinator::Environment MicroSceneCoordinator::applicationEnvironment(const GlimmetScreenSource& screens,
                                                                                 GlimmetDisplayClock& clock) {
    // The snapshot is refreshed on its own timer: the pass reads a stored flag.
    return {&screens, [] { return GlimmetReducedMotionSnapshot::shared().isEnabled(); }, &clock};
}

std::shared_ptr<MicroSceneCoordinator> MicroSceneCoordinator::installIn(GlimmetRoster& roster, Environment environment) {
    auto coordinator = make(std::move(environment));
    roster.setCoordinator(GlimmetInteractionCoordinatorSlot::microScene, coordinator);
    return coordinator;
}

MicroSceneCoordinator* MicroSceneCoordinator::installed(const GlimmetRoster& roster) {
    return dynamic_cast<MicroSceneCoordinator*>(roster.coordinator(GlimmetInteractionCoordinatorSlot::microScene));
}

// The constructor is private, so `make` uses `new`. The clock hosts are set only after the shared
// pointer exists, because the weak `clockHost` can only be made from it.
std::shared_ptr<MicroSceneCoordinator> MicroSceneCoordinator::make(Environment environment) {
    std::shared_ptr<MicroSceneCoordinator> made(new MicroSceneCoordinator(std::move(environment)));
    made->mechClashPresentation_->clockHost = made;
    made->neonGauntletExteriorPresentation_->clockHost = made;
    return made;
}

MicroSceneCoordinator::MicroSceneCoordinator(Environment environment)
    : environment_(std::move(environment)),
      lowBridgePresentation_(std::make_unique<LowBridgeMicroScenePresentation>()),
      heroBossPresentation_(std::make_unique<HeroBossMicroScenePresentation>()) {
    // Without a clock in the environment, the shared display clock is used.
    GlimmetDisplayClock& clock = environment_.clock ? *environment_.clock : GlimmetDisplayClock::shared();
    mechClashPresentation_ = std::make_shared<MechClashDuelPresentation>(clock);
    neonGauntletExteriorPresentation_ = std::make_shared<NeonGauntletExteriorPresentation>(clock);
}

MicroSceneCoordinator::~MicroSceneCoordinator() = default;

// For example, store id "a" and participant id 3 give "a#3".
std::string MicroSceneCoordinator::participantKey(const Participant& participant) {
    return participant.positionStoreId() + "#" + std::to_string(participant.participantId());
}

std::optional<GlimmetScreen> MicroSceneCoordinator::displayOf(const Participant& participant,
                                                               const GlimmetScreenSource& screens) {
    return screens.screenWithFrameContaining(participant.panelFrame().centre());
}

// Fewer than two creatures never reject. Without a screen source no creature has a display, so any
// two or more are rejected.
std::optional<MicroSceneStartRejection> MicroSceneCoordinator::sameDisplayRejection(std::span<Participant* const> creatures,
                                                                                    const GlimmetScreenSource* screens) {
    if (creatures.size() < 2) return std::nullopt;
    std::optional<GlimmetScreen> shared;
    for (Participant* creature : creatures) {
        const auto display = screens ? displayOf(*creature, *screens) : std::nullopt;
        if (!display) return MicroSceneStartRejection::differentDisplays;
        if (!shared) shared = display;
        else if (!(*shared == *display)) return MicroSceneStartRejection::differentDisplays;
    }
    return std::nullopt;
}

// A scene counts as exterior only when nothing is reserved and the scene is the mech duel or the
// street scene.
bool MicroSceneCoordinator::isExteriorScene() const {
    const auto& id = session_.sceneID();
    return id && reservedControllers_.empty() &&
           (*id == MicroSceneID::mechClash() || *id == MicroSceneID::neonGauntletExterior());
}

// While a scene is live, only the creature whose key matches the cadence owner is handled.
bool MicroSceneCoordinator::handles(const Participant& source) {
    if (!session_.isLive() || !cadenceOwnerToken_) return false;
    return *cadenceOwnerToken_ == participantKey(source);
}

void MicroSceneCoordinator::beginWorldInteractionPass(std::span<Participant* const> participants) {
    if (!session_.isLive()) return;
    // This default reason applies when an exterior area no longer fits or has no main screen, and
    // when a creature scene fails the display or fit checks.
    MicroSceneCancelReason reason = MicroSceneCancelReason::displayInvalidated;
    if (isExteriorScene()) {
        // Reduced motion does not cancel an exterior scene; it only switches that scene's
        // presentation to its reduced form.
        if (reduceMotion()) {
            if (*session_.sceneID() == MicroSceneID::mechClash()) mechClashPresentation_->reducedMotion = true;
            else neonGauntletExteriorPresentation_->reducedMotion = true;
        }
        const auto main = environment_.screens ? environment_.screens->mainScreen() : std::nullopt;
        if (acceptedSceneRect_ && main && fitsOn(*acceptedSceneRect_, *main)) return;
    } else {
        // Raw pointers are copied out so that the reserved creatures can be passed as a span to
        // `sameDisplayRejection`.
        std::vector<Participant*> reserved;
        reserved.reserve(reservedControllers_.size());
        for (const auto& [key, creature] : reservedControllers_) reserved.push_back(creature.get());
        bool manipulated = false;
        // The reasons below are checked in order: reduced motion first, then manipulation, then
        // presence, and the display and fit checks last.
        for (Participant* creature : reserved) manipulated = manipulated || isManipulated(*creature);
        if (reduceMotion()) {
            reason = MicroSceneCancelReason::lifecycleReset;
        } else if (manipulated) {
            reason = MicroSceneCancelReason::userManipulation;
        } else if (!reservedParticipantsStillPresent(participants)) {
            reason = MicroSceneCancelReason::participantUnavailable;
        } else if (!sameDisplayRejection(reserved, environment_.screens) && acceptedSceneStillFitsCurrentDisplay()) {
            return;
        }
    }
    cancel(reason);
}

// Every reserved key must appear among this pass's participants, and every reserved creature's
// panel must be visible.
bool MicroSceneCoordinator::reservedParticipantsStillPresent(std::span<Participant* const> participants) const {
    std::set<std::string, std::less<>> live;
    for (Participant* p : participants) live.insert(participantKey(*p));
    for (const std::string& key : budget_.reservedParticipantIDs()) {
        if (!live.contains(key)) return false;
    }
    for (const auto& [key, creature] : reservedControllers_) {
        if (!creature->isPanelVisible()) return false;
    }
    return true;
}

bool MicroSceneCoordinator::acceptedSceneStillFitsCurrentDisplay() const {
    if (!acceptedSceneRect_ || !cadenceOwnerToken_ || !environment_.screens) return false;
    const auto owner = reservedControllers_.find(*cadenceOwnerToken_);
    if (owner == reservedControllers_.end()) return false;
    // The screen holding the owner's whole panel frame is preferred; otherwise the one containing
    // its centre is used.
    auto screen = environment_.screens->screenOfFrame(owner->second->panelFrame());
    if (!screen) screen = displayOf(*owner->second, *environment_.screens);
    return screen && fitsOn(*acceptedSceneRect_, *screen);
}

// Returns true while a scene keeps running, and false when idle or when the scene has just ended
// and been cleaned up.
bool MicroSceneCoordinator::tick(const GlimmetInteractionContext&, double deltaTime) {
    if (!session_.isLive()) return false;
    // Exterior scenes advance on display-clock ticks, so they are not advanced again here.
    if (!isExteriorScene()) session_.advance(deltaTime);
    presentProgress();
    if (session_.isTerminal()) {
        finishTerminalCleanup();
        return false;
    }
    return true;
}

// Only the presentation of the running scene receives progress; an unknown id feeds none.
void MicroSceneCoordinator::presentProgress() {
    const auto& id = session_.sceneID();
    if (!id) return;
    const double progress = session_.normalizedProgress();
    if (*id == MicroSceneID::lowBridge()) lowBridgePresentation_->update(progress);
    else if (*id == MicroSceneID::heroBossStick()) heroBossPresentation_->update(progress);
    else if (*id == MicroSceneID::mechClash()) mechClashPresentation_->update(progress, session_.elapsed());
    else if (*id == MicroSceneID::neonGauntletExterior()) neonGauntletExteriorPresentation_->update(progress, session_.elapsed());
}

void MicroSceneCoordinator::advanceMechClashFromDisplayClock(double deltaTime) {
    // Clock ticks are ignored unless the duel is the live scene and no creatures are reserved.
    if (!session_.isLive() || session_.sceneID() != MicroSceneID::mechClash() || !reservedControllers_.empty()) return;
    if (reduceMotion()) mechClashPresentation_->reducedMotion = true;
    session_.advance(deltaTime);
    mechClashPresentation_->update(session_.normalizedProgress(), session_.elapsed());
    if (session_.isTerminal()) finishTerminalCleanup();
}

void MicroSceneCoordinator::advanceNeonGauntletExteriorFromDisplayClock(double deltaTime) {
    if (!session_.isLive() || session_.sceneID() != MicroSceneID::neonGauntletExterior() || !reservedControllers_.empty()) {
        return;
    }
    if (reduceMotion()) neonGauntletExteriorPresentation_->reducedMotion = true;
    session_.advance(deltaTime);
    neonGauntletExteriorPresentation_->update(session_.normalizedProgress(), session_.elapsed());
    if (session_.isTerminal()) finishTerminalCleanup();
}

bool MicroSceneCoordinator::isReserved(const Participant& participant) const {
    // Idle, nothing is reserved: no key is built.
    return !budget_.reservedParticipantIDs().empty() && budget_.contains(participantKey(participant));
}

void MicroSceneCoordinator::participantBeganDirectManipulation(Participant& participant) {
    if (isReserved(participant)) cancel(MicroSceneCancelReason::userManipulation);
}

void MicroSceneCoordinator::participantRemoved(const Participant& participant) {
    if (isReserved(participant)) cancel(MicroSceneCancelReason::participantUnavailable);
}

void MicroSceneCoordinator::dismiss() { cancel(MicroSceneCancelReason::hostTeardown); }

// Cleanup runs even when nothing is live, so every presentation is still taken down when idle.
void MicroSceneCoordinator::cancel(MicroSceneCancelReason reason) {
    if (session_.isLive()) session_.cancel(reason);
    finishTerminalCleanup();
}

// All four presentations are taken down whichever scene ran. `lastTerminal_` changes only when the
// session actually reached an ending.
void MicroSceneCoordinator::finishTerminalCleanup() {
    lowBridgePresentation_->end();
    heroBossPresentation_->dismiss();
    mechClashPresentation_->dismiss();
    neonGauntletExteriorPresentation_->dismiss();
    budget_.release();
    reservedControllers_.clear();
    cadenceOwnerToken_.reset();
    acceptedSceneRect_.reset();
    if (session_.isTerminal()) {
        lastTerminal_ = session_.terminal();
        session_.resetAfterTerminal();
    }
}

}  // namespace glimmets
