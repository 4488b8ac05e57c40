/*
 * Runs the keyboard stage beside its owner window. Each presentation intent goes through the
 * choreography state machine and the selector to choose the duck's next move. Light snapshots are
 * resolved by the visual-comfort policy and kept for the view. Placement solves where the owner
 * and the stage go and presents the stage panel. The lifecycle phase gates every push to the
 * presenter. Display changes arrive through the host's screen handler; they either re-place the
 * stage, or hide it and report a topology signal to `onHostTopologyInvalidated`. Performance state
 * belongs to one input generation, and a new generation replaces it whole.
 */
#include "KeyboardDuckStageCoordinator.h"

#include "Keyboard/KeyboardDuckLayouts.h"
#include "Keyboard/Stage/CompanionStagePlacement.h"
#include "Motion/MotionMath.h"
#include "Runtime/Accessibility/GlimmetAccessibilitySettings.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanel.h"
#include "Runtime/Windowing/GlimmetScreens.h"

#include <string>
#include <utility>

namespace glimmets {

namespace {

using Phase = CompanionStagePhase;

// Placement and move selection use the v2 production layout. Lights are resolved against the v1
// compact layout instead.
const KeyboardLayout& productionLayout() { return KeyboardDuckProductionLayout::v2(); }

// A zero or negative width or height counts as no area.
bool hasArea(const DesktopRect& rect) { return rect.width > 0 && rect.height > 0; }

}  // namespace

// The provider reads the setting on each call, so a change in reduced motion applies to the next
// selection and the next snapshot. With no settings object, motion is not reduced.
KeyboardDuckStageCoordinator::VisualComfortPolicyProvider KeyboardDuckStageCoordinator::desktopVisualComfortPolicy(
    std::shared_ptr<const GlimmetAccessibilitySettings> settings) {
    return [settings = std::move(settings)] {
        const bool reduced = settings && settings->reduceMotion();
        return KeyboardDuckVisualComfortPolicy{reduced, reduced};
    };
}

// Art without `preload` is replaced by the shipped art, since `deploy` always calls it. The
// performance starts fresh at generation zero. The handler is installed here so display changes
// are heard from the start.
KeyboardDuckStageCoordinator::KeyboardDuckStageCoordinator(std::string_view ownerInstanceID,
                                                           const GlimmetScreenSource& screens,
                                                           KeyboardDuckStageArt art)
    : visualComfortPolicyProvider(desktopVisualComfortPolicy(GlimmetAccessibilitySettings::shared())),
      screens_(screens),
      art_(art.preload ? std::move(art) : KeyboardDuckStageArt::shipped()),
      performanceTransient_(KeyboardDuckPerformanceTransient::fresh(KeyboardSemanticInputGeneration::zero)),
      lifecycle_(CompanionStageID(ownerInstanceID, CompanionStageID::keyboardLocalName)),
      presenter_(screens, art_) {
    installScreenChangeHandler();
}

KeyboardDuckStageCoordinator::~KeyboardDuckStageCoordinator() { teardown(); }

// MARK: Performance

KeyboardDuckPerformanceSelection KeyboardDuckStageCoordinator::applyPerformanceIntent(
    const KeyboardInputPresentationIntent& intent, double now) {
    // Aligning first means an intent of a new generation is applied to fresh state, never to the
    // old one's leftovers.
    alignPerformanceGenerationIfNeeded(intent.generation);
    currentPerformanceModifiers_ = intent.modifiers;
    performanceTransient_.stateMachine.apply(intent, now);
    const KeyboardDuckChoreographySnapshot choreography = performanceTransient_.stateMachine.snapshot();
    if (performanceTransient_.rearView.isActive) {
        // Only the rear view's own alternation moves on; its decision is not used here.
        performanceTransient_.rearView.apply(choreography, productionLayout(), 0);
    }
    KeyboardDuckPerformanceSelection selection = selectPerformance(choreography, now);
    // The three memories are written back so the next selection continues from them.
    performanceTransient_.typingAssistantMemory = selection.assistantDecision.memory;
    performanceTransient_.gagMemory = selection.gagMemory;
    performanceTransient_.acrobaticsMemory = selection.acrobaticsMemory;
    performanceSelection_ = selection;
    currentPerformanceKeyID_ = selection.nextCurrentKeyID;
    // Each selection uses the seed before it is increased. After a reset the first intent selects
    // with seed 0, the second with 1, and so on.
    ++performanceSeed_;
    pushPresentationIfVisible();
    return selection;
}

void KeyboardDuckStageCoordinator::alignPerformanceGenerationIfNeeded(KeyboardSemanticInputGeneration generation) {
    if (generation == performanceTransient_.stateMachine.generation()) return;
    // Work of an older generation never mixes with the new one. The live effects go first, so that
    // their leases are given back.
    performanceTransient_.contactFX.clear();
    performanceTransient_ = KeyboardDuckPerformanceTransient::fresh(generation);
    performanceSelection_.reset();
    // Key `a` with no modifiers is the starting position every fresh performance selects from.
    currentPerformanceKeyID_ = KeyboardKeyID::a;
    currentPerformanceModifiers_ = {};
    performanceSeed_ = 0;
    // The fresh transient starts out of rear mode. A stage attached at the rear puts it back into
    // rear mode at once.
    if (attachmentMode == CompanionStageAttachmentMode::rear) {
        performanceTransient_.rearView.enterRearMode(performanceTransient_.stateMachine);
    }
}

KeyboardDuckPerformanceSelection KeyboardDuckStageCoordinator::selectPerformance(
    const KeyboardDuckChoreographySnapshot& snapshot, double now) {
    return KeyboardDuckPerformanceSelector::select(
        snapshot, productionLayout(), currentPerformanceKeyID_, performanceTransient_.pendingDestination.pendingKeyID,
        currentPerformanceModifiers_, performanceTransient_.typingAssistantMemory,
        performanceTransient_.acrobaticsMemory, performanceTransient_.gagMemory, visualComfortPolicy(),
        performanceSeed_, now);
}

KeyboardDuckVisualComfortPolicy KeyboardDuckStageCoordinator::visualComfortPolicy() const {
    // With no provider the full, unreduced policy applies.
    return visualComfortPolicyProvider ? visualComfortPolicyProvider() : KeyboardDuckVisualComfortPolicy::full;
}

// Unlike `interruptPerformance`, this also moves the duck back to key `a` and resets the seed to
// 0.
void KeyboardDuckStageCoordinator::resetPerformance(KeyboardDuckInterruptReason reason) {
    KeyboardDuckInterruptPolicy::apply(reason, performanceTransient_);
    performanceSelection_.reset();
    currentPerformanceKeyID_ = KeyboardKeyID::a;
    currentPerformanceModifiers_ = {};
    performanceSeed_ = 0;
}

// Keeps the current key and seed, so the next selection continues from where the duck stands.
void KeyboardDuckStageCoordinator::interruptPerformance(KeyboardDuckInterruptReason reason) {
    KeyboardDuckInterruptPolicy::apply(reason, performanceTransient_);
    performanceSelection_.reset();
    currentPerformanceModifiers_ = {};
}

void KeyboardDuckStageCoordinator::setRearViewPresentation(bool enabled) {
    if (enabled) {
        performanceTransient_.rearView.enterRearMode(performanceTransient_.stateMachine);
    } else {
        performanceTransient_.rearView.exitRearMode(performanceTransient_.stateMachine);
    }
    // Dropping the selection clears the debug target until the next intent selects again.
    performanceSelection_.reset();
    pushPresentationIfVisible();
}

std::optional<KeyboardKeyID> KeyboardDuckStageCoordinator::debugTargetKeyID() const {
    if (!performanceSelection_) return std::nullopt;
    return performanceSelection_->plan.destinationKeyID;
}

// MARK: Lights

void KeyboardDuckStageCoordinator::applyPresentationSnapshot(const KeyboardPresentationSnapshot& snapshot) {
    KeyboardPresentationSnapshot resolved =
        visualComfortPolicy().resolvedSnapshot(snapshot, KeyboardDuckCompactLayout::v1());
    // An unchanged snapshot takes the visible-only path, so it never brings back a hidden stage.
    if (resolved == snapshot_) {
        pushPresentationIfVisible();
        return;
    }
    snapshot_ = std::move(resolved);
    pushSnapshotIfPresented();
}

void KeyboardDuckStageCoordinator::clearSnapshot() {
    // The same rule as above: clearing an already-empty snapshot only refreshes a visible stage.
    if (snapshot_.isEmpty()) {
        pushPresentationIfVisible();
        return;
    }
    snapshot_.clear();
    pushSnapshotIfPresented();
}

void KeyboardDuckStageCoordinator::pushPresentationIfVisible() {
    // Nothing is drawn unless the stage is presented and its panel is on screen.
    if (lifecycle_.phase() != Phase::presented || !presenter_.isPanelVisible()) return;
    presenter_.update(snapshot_, showDebugGeometry, debugTargetKeyID());
}

void KeyboardDuckStageCoordinator::pushSnapshotIfPresented() {
    if (lifecycle_.phase() != Phase::presented) return;
    if (presenter_.isPanelVisible()) {
        presenter_.update(snapshot_, showDebugGeometry, debugTargetKeyID());
        return;
    }
    // A stage hidden while presented comes back with the first lights.
    if (!snapshot_.isEmpty() && ownerWindow_) applyPlacement(*ownerWindow_);
}

// MARK: Placement

CompanionStagePlacement KeyboardDuckStageCoordinator::solvePlacement(const GlimmetPanel& owner) const {
    // The solver works from the owner's frame, the stored visible frame, the character scale, the
    // attachment mode and the production layout.
    CompanionStagePlacementInput input{owner.frame(), visibleFrame_, characterScale_, attachmentMode,
                                       productionLayout()};
    return CompanionStagePlacementSolver::solve(input);
}

void KeyboardDuckStageCoordinator::applyPlacement(GlimmetPanel& owner) {
    const CompanionStagePlacement placement = solvePlacement(owner);
    const DesktopRect ownerFrame = owner.frame();
    // The owner is moved only when the solver asks for a different origin. Its size is always
    // kept.
    if (placement.duckTargetOrigin != ownerFrame.origin()) {
        owner.setFrame(DesktopRect::at(placement.duckTargetOrigin, ownerFrame.size()));
    }
    // The view gets every setting before it is presented, so the first frame already shows the
    // current lights and debug target.
    KeyboardStageView& view = presenter_.view();
    view.setCharacterScale(characterScale_);
    view.setShowsDebugGeometry(showDebugGeometry);
    view.setDebugTargetKeyID(debugTargetKeyID());
    view.setSnapshot(snapshot_);
    presenter_.host().present(placement.stageFrame, &owner);
}

void KeyboardDuckStageCoordinator::deploy(GlimmetPanel& owner, double characterScale,
                                          const DesktopRect& visibleFrame) {
    ownerWindow_ = &owner;
    characterScale_ = characterScale;
    visibleFrame_ = visibleFrame;
    // A stage that was tearing down or suspended is reset first, so it can begin a new deploy.
    if (lifecycle_.phase() == Phase::tearingDown || lifecycle_.phase() == Phase::suspended) lifecycle_.teardown();
    std::optional<CompanionStageWorkToken> token;
    // An already presented stage takes no token; it is only placed again and its phase stays as it
    // is.
    if (lifecycle_.phase() != Phase::presented) token = lifecycle_.beginDeploy();
    // A teardown forgot the screen-change handler; a stage deployed again must still hear display changes.
    installScreenChangeHandler();
    // The one synchronous decode: the keyboard is drawn from its art at once.
    art_.preload({std::string(KeyboardDuckStageArt::keyboardBaseStem)});
    applyPlacement(owner);
    // The token is marked presented only after placement, so the stage enters that phase already
    // on screen.
    if (token) lifecycle_.markPresented(*token);
}

// A deploy from here places the stage with the old attachment mode. Because the phase is then
// presented, it is placed again below with the new mode. While deploying, the new values are only
// stored.
void KeyboardDuckStageCoordinator::showStage(GlimmetPanel& owner, double characterScale,
                                             const DesktopRect& visibleFrame, CompanionStageAttachmentMode mode) {
    const Phase phase = lifecycle_.phase();
    if (phase != Phase::deploying && phase != Phase::presented && phase != Phase::suspended) {
        deploy(owner, characterScale, visibleFrame);
    }
    attachmentMode = mode;
    characterScale_ = characterScale;
    visibleFrame_ = visibleFrame;
    ownerWindow_ = &owner;
    if (lifecycle_.phase() == Phase::presented) {
        applyPlacement(owner);
    } else if (lifecycle_.phase() == Phase::suspended) {
        lifecycle_.teardown();
        const CompanionStageWorkToken token = lifecycle_.beginDeploy();
        applyPlacement(owner);
        lifecycle_.markPresented(token);
    }
}

void KeyboardDuckStageCoordinator::teardown() {
    // The order is performance, lights, lifecycle phase, then presenter. The presenter's teardown
    // also drops the screen-change handler.
    resetPerformance(KeyboardDuckInterruptReason::stageTeardown);
    snapshot_.clear();
    lifecycle_.teardown();
    presenter_.teardown();
    // After this the owner reads as null, which display changes then report as the owner's screen
    // lost.
    ownerWindow_.clear();
    visibleFrame_ = {};
}

// MARK: Displays

void KeyboardDuckStageCoordinator::installScreenChangeHandler() {
    // The host belongs to the coordinator and forgets the handler when torn down, so it never outlives it.
    presenter_.host().onScreenParametersChanged = [this] { handleDisplayTopologyChange(); };
}

// The panel also stops taking clicks while it is out of view.
void KeyboardDuckStageCoordinator::hidePanel() {
    GlimmetOverlayPanel& panel = presenter_.host().panel();
    panel.orderOut();
    panel.setIgnoresMouseEvents(true);
}

void KeyboardDuckStageCoordinator::reportTopology(KeyboardDuckHostTopologySignal signal) {
    if (!onHostTopologyInvalidated) return;
    // From a copy: the handler may replace itself, tear the stage down or release the coordinator.
    const HostTopologyInvalidated handler = onHostTopologyInvalidated;
    handler(signal);
}

void KeyboardDuckStageCoordinator::handleDisplayTopologyChange() {
    const Phase phase = lifecycle_.phase();
    // A stage that is neither presented nor suspended is only hidden; nothing is reported.
    if (phase != Phase::presented && phase != Phase::suspended) {
        if (presenter_.isPanelVisible()) hidePanel();
        return;
    }
    GlimmetPanel* owner = ownerWindow_.data();
    if (!owner) {
        hidePanel();
        reportTopology(KeyboardDuckHostTopologySignal::stageOwnerScreenLost);
        return;
    }

    const DesktopRect ownerFrame = owner->frame();
    const std::optional<GlimmetScreen> ownerScreen = screens_.screenOfFrame(ownerFrame);
    DesktopRect frame;
    if (ownerScreen) {
        frame = ownerScreen->visibleFrame;
    } else {
        for (const GlimmetScreen& screen : screens_.screens()) {
            if (motion::intersects(screen.frame.normalized(), ownerFrame.normalized())) {
                frame = screen.visibleFrame;
                break;
            }
        }
    }
    if (!hasArea(frame.normalized())) {
        hidePanel();
        // An owner screen with an empty visible frame means the displays themselves are lost. No
        // screen at all means the owner's screen is lost.
        reportTopology(ownerScreen ? KeyboardDuckHostTopologySignal::displayTopologyLost
                                   : KeyboardDuckHostTopologySignal::stageOwnerScreenLost);
        return;
    }

    // The new visible frame is stored before solving, so the placement fits the current screens.
    visibleFrame_ = frame;
    const CompanionStagePlacement placement = solvePlacement(*owner);
    bool onSomeScreen = false;
    for (const GlimmetScreen& screen : screens_.screens()) {
        if (motion::intersects(screen.visibleFrame.normalized(), placement.stageFrame.normalized())) {
            onSomeScreen = true;
            break;
        }
    }
    // A stage frame overlapping no screen's visible area is hidden and reported, even when the
    // owner itself is still on a screen.
    if (!onSomeScreen) {
        hidePanel();
        reportTopology(KeyboardDuckHostTopologySignal::displayTopologyLost);
        return;
    }
    // A presented, visible stage is placed in full. A suspended or hidden stage only has its owner
    // moved to the solved origin, and the panel stays out of view.
    if (phase != Phase::suspended && presenter_.isPanelVisible()) {
        applyPlacement(*owner);
    } else if (placement.duckTargetOrigin != ownerFrame.origin()) {
        owner->setFrame(DesktopRect::at(placement.duckTargetOrigin, ownerFrame.size()));
    }
}

}  // namespace glimmets
