/*
 * Tests the keyboard stage coordinator, which owns a stage panel placed under a duck owner window
 * and a performance state fed by key intents and lit-key snapshots. The Stage fixture wires a
 * coordinator to fake screens and art, a comfort policy that counts its reads, and a list of
 * topology reports. expectedStep rebuilds a step from its parts so each selection can be checked
 * against it. The tests follow the lifecycle: absent, presented through deploy or showStage,
 * suspended by an interrupt, and torn down. Along the way they check that pushes reach the view
 * only while presented, and that display changes place the stage again or hide it and report why.
 */
#include "Characters/KeyboardDuck/KeyboardDuckStageCoordinator.h"

#include "Keyboard/KeyboardDuckLayouts.h"
#include "Keyboard/Stage/CompanionStagePlacement.h"
#include "Runtime/Accessibility/GlimmetAccessibilitySettings.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetScreenParametersNotice.h"

#include "../../Runtime/Windowing/WindowingTestSupport.h"
#include "KeyboardStageTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;
using namespace glimmets::stagetest;

namespace {

using Phase = CompanionStagePhase;
using Signal = KeyboardDuckHostTopologySignal;
using Mode = CompanionStageAttachmentMode;

const KeyboardLayout& productionLayout() { return KeyboardDuckProductionLayout::v2(); }

GlimmetScreen screen(DesktopRect frame, DesktopRect visible) { return {frame, visible}; }
// One screen of 1280 × 800 with a 30-point bar along its top.
const GlimmetScreen mainScreen = screen({0, 0, 1280, 800}, {0, 0, 1280, 770});

// Emits the shared screen-change signal directly, which the stage's host listens to from
// construction on.
void announceScreenChange() { emit GlimmetScreenParametersNotice::shared().screenParametersDidChange(); }

// A product stage on fake screens, its owner a plain panel, its art recorded, its comfort policy and its
// topology reports in the test's hands.
struct Stage {
    FakeScreens screens{std::vector<GlimmetScreen>{mainScreen}};
    FakeStageArt art;
    std::unique_ptr<GlimmetPanel> owner;
    std::unique_ptr<KeyboardDuckStageCoordinator> coordinator;
    KeyboardDuckVisualComfortPolicy policy = KeyboardDuckVisualComfortPolicy::full;
    int policyReads = 0;
    std::vector<Signal> reports;

    // The default owner frame sits centred with room all round, so placement needs no edge
    // fallback.
    explicit Stage(DesktopRect ownerFrame = {588, 400, 104, 80}) {
        ensureWidgetApplication();
        owner = std::make_unique<GlimmetPanel>(DesktopSize{104, 80});
        owner->setFrame(ownerFrame);
        owner->orderFront();
        coordinator = std::make_unique<KeyboardDuckStageCoordinator>("keyboard-duck-product", screens, art.art());
        // Counts every read, so tests can prove the policy is asked afresh for each selection and
        // snapshot.
        coordinator->visualComfortPolicyProvider = [this] {
            ++policyReads;
            return policy;
        };
        coordinator->onHostTopologyInvalidated = [this](Signal signal) { reports.push_back(signal); };
    }

    KeyboardDuckStageCoordinator& c() { return *coordinator; }
    KeyboardStageView& view() { return coordinator->presenter().view(); }
    GlimmetOverlayPanel& panel() { return coordinator->presenter().host().panel(); }
    // Deploys against the main screen's visible frame whatever the fake screens now hold; later
    // display changes go through the screens instead.
    void deploy(double scale = 1) { coordinator->deploy(*owner, scale, mainScreen.visibleFrame); }
    CompanionStagePlacement solved(DesktopRect ownerFrame, Mode mode = Mode::front, double scale = 1,
                                   DesktopRect visible = mainScreen.visibleFrame) const {
        // The same solver the coordinator uses, so expected frames come from the owner frame, mode
        // and scale alone.
        return CompanionStagePlacementSolver::solve({ownerFrame, visible, scale, mode, productionLayout()});
    }
};

// What the step must come to, worked out from the pieces it combines.
KeyboardDuckPerformanceSelection expectedStep(KeyboardDuckPerformanceTransient& transient,
                                              const KeyboardInputPresentationIntent& intent, double now,
                                              const std::optional<KeyboardKeyID>& currentKey, std::uint64_t seed,
                                              const KeyboardDuckVisualComfortPolicy& policy) {
    // The order matches the coordinator's step: the machine takes the intent, the rear view (when
    // active) reworks the snapshot, then the selector picks.
    transient.stateMachine.apply(intent, now);
    const auto choreography = transient.stateMachine.snapshot();
    if (transient.rearView.isActive) transient.rearView.apply(choreography, productionLayout(), 0);
    const auto selection = KeyboardDuckPerformanceSelector::select(
        choreography, productionLayout(), currentKey, transient.pendingDestination.pendingKeyID, intent.modifiers,
        transient.typingAssistantMemory, transient.acrobaticsMemory, transient.gagMemory, policy, seed, now);
    // The three memories are written back so the next expected step starts from the same state as
    // the coordinator's.
    transient.typingAssistantMemory = selection.assistantDecision.memory;
    transient.gagMemory = selection.gagMemory;
    transient.acrobaticsMemory = selection.acrobaticsMemory;
    return selection;
}

class FakeAccessibilitySettings final : public GlimmetAccessibilitySettings {
public:
    bool reduce = false;
    // reduceMotion is const, so the read counter must be mutable to count reads.
    mutable int reads = 0;
    bool isScreenReaderRunning() const override { return false; }
    bool reduceMotion() const override {
        ++reads;
        return reduce;
    }
    bool increaseContrast() const override { return false; }
};

}  // namespace

TEST(KeyboardDuckStageCoordinator, StartsAbsentNamedAfterItsOwnerOnKeyAWithAHiddenClickThroughPanel) {
    Stage stage;
    KeyboardDuckStageCoordinator& c = stage.c();
    // The lifecycle id is the owner name given at construction plus ":keyboard".
    EXPECT_EQ(c.lifecycle().id().rawValue, "keyboard-duck-product:keyboard");
    EXPECT_EQ(c.lifecycle().phase(), Phase::absent);
    EXPECT_EQ(c.attachmentMode, Mode::front);
    EXPECT_FALSE(c.showDebugGeometry);
    EXPECT_EQ(c.currentPerformanceKeyID(), KeyboardKeyID::a);
    EXPECT_EQ(c.performanceSeed(), 0u);
    EXPECT_FALSE(c.performanceSelection());
    EXPECT_TRUE(c.snapshot().isEmpty());
    // A fresh transient of generation zero, and the seed, key and selection at their starting
    // values, are what teardown and reset must restore.
    EXPECT_EQ(c.performanceTransient(), KeyboardDuckPerformanceTransient::fresh(KeyboardSemanticInputGeneration::zero));
    EXPECT_EQ(c.performanceTransient().stateMachine.intensityHysteresis(), 0.12);
    EXPECT_EQ(c.ownerWindow(), nullptr);
    EXPECT_FALSE(stage.panel().isPanelVisible());
    EXPECT_TRUE(stage.panel().ignoresMouseEvents());
    EXPECT_EQ(stage.panel().contentView(), &stage.view());
    EXPECT_EQ(stage.view().layout(), productionLayout());
    // The handler is set in the constructor, so display changes are heard even before any deploy.
    EXPECT_TRUE(c.presenter().host().onScreenParametersChanged) << "it hears display changes from the start";
}

TEST(KeyboardDuckStageCoordinator, ANewGenerationReplacesTheWholeTransientBeforeTheMachineSeesTheIntent) {
    for (const Mode mode : {Mode::front, Mode::rear}) {
        SCOPED_TRACE(mode == Mode::front ? "front" : "rear");
        Stage stage;
        KeyboardDuckStageCoordinator& c = stage.c();
        c.attachmentMode = mode;
        // Both intents belong to generation 0, leaving the seed at 2 and the current key moved
        // away from "a".
        c.applyPerformanceIntent(keyIntent(KeyboardKeyID("q")), 1.0);
        c.applyPerformanceIntent(keyIntent(KeyboardKeyID("p")), 1.3);
        // Leftovers of generation 0: a waiting destination, a live effect, a gag and a current key far from "a".
        KeyboardDuckPerformanceTransient& transient = c.performanceTransient();
        transient.pendingDestination.offer(KeyboardKeyID("m"), true);
        ASSERT_TRUE(transient.contactFX.onLanding(KeyboardDuckActionID::bellyFlopLanding, 1.35));
        transient.gagMemory.lastGagRole = KeyboardKeyRole::space;
        ASSERT_EQ(c.performanceSeed(), 2u);

        // The intent's second argument puts it in generation 1.
        const auto intent = keyIntent(KeyboardKeyID("s"), 1, KeyboardSemanticModifierFlags::shift);
        KeyboardDuckPerformanceTransient expected =
            KeyboardDuckPerformanceTransient::fresh(KeyboardSemanticInputGeneration{1});
        if (mode == Mode::rear) {
            ASSERT_TRUE(expected.rearView.enterRearMode(expected.stateMachine));
        }
        // The expected step starts from a fresh generation-1 transient, key "a" and seed 0, so a
        // new generation resets the key and seed as well as the transient.
        const auto want = expectedStep(expected, intent, 1.4, KeyboardKeyID::a, 0, stage.policy);

        const auto got = c.applyPerformanceIntent(intent, 1.4);
        EXPECT_EQ(got, want);
        EXPECT_EQ(c.performanceTransient(), expected);
        EXPECT_TRUE(c.performanceTransient().pendingDestination.isEmpty());
        EXPECT_TRUE(c.performanceTransient().contactFX.isEmpty());
        EXPECT_EQ(c.performanceTransient().stateMachine.generation(), KeyboardSemanticInputGeneration{1});
        EXPECT_EQ(c.performanceTransient().rearView.isActive, mode == Mode::rear);
        // The seed was reset to 0 and then advanced once for this event.
        EXPECT_EQ(c.performanceSeed(), 1u);
        EXPECT_EQ(c.currentPerformanceKeyID(), want.nextCurrentKeyID);
        EXPECT_EQ(c.currentPerformanceModifiers(), KeyboardSemanticModifierFlags::shift);
        EXPECT_EQ(c.performanceSelection(), want);
    }
}

TEST(KeyboardDuckStageCoordinator, TheWaitingDestinationIsCommittedAndTheSeedAdvancesOncePerEvent) {
    Stage stage;
    KeyboardDuckStageCoordinator& c = stage.c();
    KeyboardDuckPerformanceTransient expected = KeyboardDuckPerformanceTransient::fresh({});
    std::optional<KeyboardKeyID> current = KeyboardKeyID::a;
    const char* keys[] = {"w", "e", "r", "space", "t"};
    for (std::uint64_t i = 0; i < std::size(keys); ++i) {
        SCOPED_TRACE(keys[i]);
        // The slot is the stage's own: whatever waits there is the committed destination.
        c.performanceTransient().pendingDestination.pendingKeyID = KeyboardKeyID("o");
        expected.pendingDestination.pendingKeyID = KeyboardKeyID("o");
        const auto intent = keyIntent(KeyboardKeyID(keys[i]));
        const double now = 2.0 + 0.3 * static_cast<double>(i);
        const int reads = stage.policyReads;
        // Step i uses seed i, and the seed reads i + 1 afterwards.
        const auto want = expectedStep(expected, intent, now, current, i, stage.policy);
        EXPECT_EQ(c.applyPerformanceIntent(intent, now), want);
        EXPECT_EQ(stage.policyReads, reads + 1) << "the comfort policy is asked afresh at every selection";
        EXPECT_EQ(c.performanceSeed(), i + 1);
        EXPECT_EQ(c.performanceTransient(), expected);
        current = want.nextCurrentKeyID;
        EXPECT_EQ(c.currentPerformanceKeyID(), current);
    }
}

TEST(KeyboardDuckStageCoordinator, SnapshotsAreCalmedByAFreshPolicyForTheCompactBoard) {
    Stage stage;
    KeyboardDuckStageCoordinator& c = stage.c();
    stage.policy = KeyboardDuckVisualComfortPolicy::reduced;
    const int reads = stage.policyReads;
    c.applyPresentationSnapshot(lit({"a", "arrowUp"}, 1.0, 1.0));
    EXPECT_EQ(stage.policyReads, reads + 1);
    // The reduced policy lowers board intensity from 1.0 to 0.68 and each lit key's from 1.0 to
    // 0.82.
    EXPECT_DOUBLE_EQ(c.snapshot().boardIntensity, 0.68);
    ASSERT_TRUE(c.snapshot()[KeyboardKeyID::a]);
    EXPECT_DOUBLE_EQ(c.snapshot()[KeyboardKeyID::a]->intensity(), 0.82);
    ASSERT_TRUE(c.snapshot()[KeyboardKeyID("arrowUp")]) << "a key of the compact board, not of the stage's";
    EXPECT_DOUBLE_EQ(c.snapshot()[KeyboardKeyID("arrowUp")]->intensity(), 0.82);

    stage.policy = KeyboardDuckVisualComfortPolicy::full;
    c.applyPresentationSnapshot(lit({"a"}, 1.0, 1.0));
    // With the full policy the snapshot keeps the intensity it was given.
    EXPECT_DOUBLE_EQ(c.snapshot().boardIntensity, 1.0);
}

TEST(KeyboardDuckStageCoordinator, PushesReachTheViewOnlyWhilePresentedAndTheSnapshotFollowsTheSelection) {
    Stage stage;
    KeyboardDuckStageCoordinator& c = stage.c();
    KeyboardStageView& view = stage.view();

    // Not presented: the coordinator keeps the state; nothing reaches the view.
    c.applyPerformanceIntent(keyIntent(KeyboardKeyID("q")), 1.0);
    c.applyPresentationSnapshot(lit({"q"}));
    c.pushPresentationIfVisible();
    c.pushSnapshotIfPresented();
    // Before deploy, intents and snapshots update only the coordinator's own state; explicit
    // pushes are ignored too.
    EXPECT_EQ(view.redrawRequests(), 0u);
    EXPECT_TRUE(view.snapshot().isEmpty());
    EXPECT_EQ(c.snapshot(), lit({"q"}));

    stage.deploy();
    ASSERT_EQ(c.lifecycle().phase(), Phase::presented);
    // Deploy hands the stored snapshot and the debug target to the view at once.
    EXPECT_EQ(view.snapshot(), lit({"q"})) << "placement hands the stored lights over";
    EXPECT_EQ(view.debugTargetKeyID(), c.debugTargetKeyID());

    // The owners' publish: the selection's push shows the previous lights, the snapshot's push the new ones.
    const auto selection = c.applyPerformanceIntent(keyIntent(KeyboardKeyID("s")), 1.2);
    // A selection pushes only the presentation, so the view keeps the old lights until a snapshot
    // arrives.
    EXPECT_EQ(view.snapshot(), lit({"q"}));
    EXPECT_EQ(view.debugTargetKeyID(), selection.plan.destinationKeyID);
    ASSERT_TRUE(selection.plan.destinationKeyID);
    c.applyPresentationSnapshot(lit({"s"}));
    EXPECT_EQ(view.snapshot(), lit({"s"}));

    // The same lights again: one presentation push, nothing redrawn, nothing placed.
    const auto redraws = view.redrawRequests();
    const DesktopRect stageFrame = stage.panel().frame();
    stage.owner->setFrame({700, 400, 104, 80});
    c.applyPresentationSnapshot(lit({"s"}));
    // An equal snapshot skips the redraw and placement, even though the owner has moved.
    EXPECT_EQ(view.redrawRequests(), redraws);
    EXPECT_EQ(stage.panel().frame(), stageFrame);

    // The debug overlay switch travels with every push.
    c.showDebugGeometry = true;
    c.applyPresentationSnapshot(lit({"s"}));
    EXPECT_TRUE(view.showsDebugGeometry());
    // Turning the debug switch on changes the presentation, so the same snapshot now costs one
    // redraw.
    EXPECT_EQ(view.redrawRequests(), redraws + 1);
}

TEST(KeyboardDuckStageCoordinator, APresentedStageWithAHiddenPanelComesBackOnTheFirstNonEmptySnapshot) {
    Stage stage;
    KeyboardDuckStageCoordinator& c = stage.c();
    stage.deploy();
    c.applyPresentationSnapshot(lit({"a"}));
    stage.panel().orderOut();  // as the host's own off-screen check does
    stage.owner->setFrame({300, 400, 104, 80});

    c.applyPresentationSnapshot(lit({"a"}));
    // A hidden panel of a presented stage is not brought back by equal lights, an empty snapshot
    // or an intent.
    EXPECT_FALSE(stage.panel().isPanelVisible()) << "equal lights only push the presentation";
    c.applyPresentationSnapshot(KeyboardPresentationSnapshot::empty);
    EXPECT_FALSE(stage.panel().isPanelVisible()) << "no lights bring no stage back";
    EXPECT_TRUE(c.snapshot().isEmpty());
    c.applyPerformanceIntent(keyIntent(KeyboardKeyID("d")), 1.0);
    EXPECT_FALSE(stage.panel().isPanelVisible());

    c.applyPresentationSnapshot(lit({"d"}));
    EXPECT_TRUE(stage.panel().isPanelVisible());
    // A new non-empty snapshot shows the panel again, placed for the owner's current frame.
    EXPECT_EQ(stage.panel().frame(), stage.solved({300, 400, 104, 80}).stageFrame) << "placed again";
    EXPECT_EQ(stage.view().snapshot(), lit({"d"}));

    // Without its owner a hidden stage stays hidden.
    stage.panel().orderOut();
    stage.owner.reset();
    c.applyPresentationSnapshot(lit({"f"}));
    // With no owner there is nothing to place against, so the panel stays hidden.
    EXPECT_FALSE(stage.panel().isPanelVisible());
}

TEST(KeyboardDuckStageCoordinator, WhileSuspendedNothingReachesTheViewAndADisplayChangeOnlyMovesTheOwner) {
    Stage stage;
    KeyboardDuckStageCoordinator& c = stage.c();
    stage.deploy();
    c.applyPresentationSnapshot(lit({"a"}));
    c.lifecycle().requestDirectManipulationInterrupt();
    ASSERT_EQ(c.lifecycle().phase(), Phase::suspended);
    const auto redraws = stage.view().redrawRequests();

    c.applyPerformanceIntent(keyIntent(KeyboardKeyID("k")), 1.0);
    c.applyPresentationSnapshot(lit({"k"}, 0.5, 0.3));
    c.setRearViewPresentation(true);
    c.clearSnapshot();
    c.showDebugGeometry = true;
    c.pushPresentationIfVisible();
    // While suspended, intents, snapshots, rear view, clearing and debug changes all leave the
    // view's redraws and lights as they were.
    EXPECT_EQ(stage.view().redrawRequests(), redraws);
    EXPECT_EQ(stage.view().snapshot(), lit({"a"}));

    // The usable area shrinks to the left half: the stage stays put, the duck goes where it would stand.
    const DesktopRect stageFrame = stage.panel().frame();
    const DesktopRect ownerFrame = stage.owner->frame();
    const DesktopRect halfVisible{0, 0, 640, 770};
    stage.screens.setScreens({screen({0, 0, 1280, 800}, halfVisible)});
    announceScreenChange();
    const auto placement = stage.solved(ownerFrame, Mode::front, 1, halfVisible);
    ASSERT_NE(placement.duckTargetOrigin, ownerFrame.origin());
    // The owner is moved to where the duck would stand in the new area, while the stage panel
    // keeps its frame and no topology report is made.
    EXPECT_EQ(stage.owner->frame().origin(), placement.duckTargetOrigin);
    EXPECT_EQ(stage.panel().frame(), stageFrame);
    EXPECT_TRUE(stage.panel().isPanelVisible());
    EXPECT_EQ(stage.view().redrawRequests(), redraws);
    EXPECT_EQ(c.visibleFrame(), halfVisible);
    EXPECT_TRUE(stage.reports.empty());
}

TEST(KeyboardDuckStageCoordinator, DeployPreloadsTheKeyboardArtAndPutsTheStageUnderTheOwnersFeet) {
    struct Case {
        const char* name;
        DesktopRect owner;
        double scale;
        bool ownerMoves;
    };
    // An owner near the left or bottom edge makes the solver clamp the stage and move the duck,
    // which shows as usedEdgeFallback.
    const Case cases[] = {
        {"room all round", {588, 400, 104, 80}, 1, false},
        {"near the left edge: the stage is clamped and the duck moved right", {10, 400, 104, 80}, 1, true},
        {"near the bottom: the stage is clamped and the duck lifted", {588, 30, 104, 80}, 1, true},
        {"at scale 2", {588, 400, 140, 168}, 2, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Stage stage(k.owner);
        const auto placement = stage.solved(k.owner, Mode::front, k.scale);
        stage.deploy(k.scale);
        // Deploy loads only the keyboard base art, in one batch.
        EXPECT_EQ(stage.art.preloads, (std::vector<std::vector<std::string>>{{"keyboard-duck-keyboard-base"}}));
        EXPECT_EQ(stage.c().lifecycle().phase(), Phase::presented);
        EXPECT_EQ(stage.c().ownerWindow(), stage.owner.get());
        EXPECT_EQ(stage.panel().frame(), placement.stageFrame);
        EXPECT_EQ(placement.stageFrame.size(), KeyboardDuckStageMetrics::stageSize(k.scale, productionLayout()));
        EXPECT_TRUE(stage.panel().isPanelVisible());
        EXPECT_TRUE(stage.panel().ignoresMouseEvents());
        EXPECT_EQ(placement.usedEdgeFallback, k.ownerMoves);
        // The owner keeps its size and moves to the solved duck origin, which is its own origin
        // when nothing was clamped.
        EXPECT_EQ(stage.owner->frame(), DesktopRect::at(placement.duckTargetOrigin, k.owner.size()));
        EXPECT_EQ(stage.owner->frame() != k.owner, k.ownerMoves);
        if (k.ownerMoves && k.owner.x < 100) {
            EXPECT_GT(stage.owner->frame().x, k.owner.x);
        }
        EXPECT_EQ(stage.view().characterScale(), k.scale);
        // The duck's feet on the stage's performer spot.
        const DesktopPoint feet = KeyboardDuckStageMetrics::duckContactPoint(stage.owner->frame());
        const DesktopPoint spot = KeyboardDuckStageMetrics::attachmentAnchor(Mode::front, placement.stageFrame.size());
        // The duck's contact point must land on the stage's front anchor, in desktop coordinates.
        EXPECT_NEAR(feet.x, placement.stageFrame.x + spot.x, 1e-9);
        EXPECT_NEAR(feet.y, placement.stageFrame.y + spot.y, 1e-9);
    }
}

TEST(KeyboardDuckStageCoordinator, DeployTearsASuspendedOrTearingDownStageDownFirstAndKeepsAPresentedOne) {
    Stage stage;
    KeyboardDuckStageCoordinator& c = stage.c();
    stage.deploy();
    std::uint64_t generation = c.lifecycle().workGeneration();

    stage.deploy();
    EXPECT_EQ(c.lifecycle().phase(), Phase::presented);
    // Deploying a presented stage keeps its work generation.
    EXPECT_EQ(c.lifecycle().workGeneration(), generation) << "a presented stage takes no new token";

    for (const bool suspend : {true, false}) {
        SCOPED_TRACE(suspend ? "suspended" : "tearing down");
        if (suspend) {
            c.lifecycle().requestDirectManipulationInterrupt();
        } else {
            c.lifecycle().beginTeardown();
        }
        int presented = 0;
        // The hook is set after the interrupt or teardown has begun, so a deploy that tears down
        // first clears it before presenting again.
        c.lifecycle().onPresented = [&] { ++presented; };
        stage.deploy();
        EXPECT_EQ(c.lifecycle().phase(), Phase::presented);
        EXPECT_EQ(c.lifecycle().workGeneration(), generation + 1);
        EXPECT_EQ(presented, 0) << "the teardown removed the old presentation hook";
        generation = c.lifecycle().workGeneration();
    }
    // Four deploys load art four times, even the one that found the stage already presented.
    EXPECT_EQ(stage.art.preloads.size(), 4u) << "one synchronous load per deploy";
}

TEST(KeyboardDuckStageCoordinator, ShowStagePlacesAgainInTheNewModeAndRedeploysASuspendedStage) {
    Stage stage;
    KeyboardDuckStageCoordinator& c = stage.c();
    const DesktopRect ownerFrame = stage.owner->frame();
    c.showStage(*stage.owner, 1, mainScreen.visibleFrame, Mode::rear);
    EXPECT_EQ(c.lifecycle().phase(), Phase::presented);
    EXPECT_EQ(c.attachmentMode, Mode::rear);
    EXPECT_EQ(stage.panel().frame(), stage.solved(ownerFrame, Mode::rear).stageFrame);
    // showStage on an absent stage deploys, loading art once and placing it for rear mode.
    EXPECT_EQ(stage.art.preloads.size(), 1u);

    c.showStage(*stage.owner, 1, mainScreen.visibleFrame, Mode::front);
    EXPECT_EQ(stage.panel().frame(), stage.solved(ownerFrame, Mode::front).stageFrame);
    // On a presented stage a mode change only places the panel again.
    EXPECT_EQ(stage.art.preloads.size(), 1u) << "a presented stage is only placed again";

    c.lifecycle().requestDirectManipulationInterrupt();
    const std::uint64_t generation = c.lifecycle().workGeneration();
    // A suspended stage is deployed afresh: the generation advances, and the new scale of 2 sizes
    // the stage.
    c.showStage(*stage.owner, 2, mainScreen.visibleFrame, Mode::front);
    EXPECT_EQ(c.lifecycle().phase(), Phase::presented);
    EXPECT_EQ(c.lifecycle().workGeneration(), generation + 1);
    EXPECT_EQ(c.characterScale(), 2);
    EXPECT_EQ(stage.panel().frame().size(), KeyboardDuckStageMetrics::stageSize(2, productionLayout()));
}

TEST(KeyboardDuckStageCoordinator, RearViewPresentationDropsTheSelectionAndItsTargetMarker) {
    Stage stage;
    KeyboardDuckStageCoordinator& c = stage.c();
    stage.deploy();
    c.showDebugGeometry = true;
    const auto selection = c.applyPerformanceIntent(keyIntent(KeyboardKeyID("j")), 1.0);
    ASSERT_TRUE(selection.plan.destinationKeyID);
    EXPECT_EQ(stage.view().debugTargetKeyID(), selection.plan.destinationKeyID);

    c.setRearViewPresentation(true);
    // Entering rear view drops the current selection and clears the view's target marker at once,
    // and the machine moves to rear typing.
    EXPECT_FALSE(c.performanceSelection());
    EXPECT_EQ(stage.view().debugTargetKeyID(), std::nullopt);
    EXPECT_TRUE(c.performanceTransient().rearView.isActive);
    EXPECT_EQ(c.performanceTransient().stateMachine.phase(), KeyboardDuckChoreographyPhase::rearTyping);

    c.applyPerformanceIntent(keyIntent(KeyboardKeyID("k")), 1.2);
    EXPECT_TRUE(c.performanceSelection());
    c.setRearViewPresentation(false);
    // Leaving rear view also drops the selection and returns the machine to idle.
    EXPECT_FALSE(c.performanceSelection());
    EXPECT_FALSE(c.performanceTransient().rearView.isActive);
    EXPECT_EQ(c.performanceTransient().stateMachine.phase(), KeyboardDuckChoreographyPhase::idle);
}

TEST(KeyboardDuckStageCoordinator, ResetAndInterruptEndThePerformanceWithoutPushing) {
    Stage stage;
    KeyboardDuckStageCoordinator& c = stage.c();
    stage.deploy();
    c.applyPerformanceIntent(keyIntent(KeyboardKeyID::space), 1.0);  // a gag: the duck travels
    c.applyPerformanceIntent(keyIntent(KeyboardKeyID("p"), 0, KeyboardSemanticModifierFlags::shift), 1.3);
    c.performanceTransient().pendingDestination.pendingKeyID = KeyboardKeyID("p");
    const auto key = c.currentPerformanceKeyID();
    ASSERT_NE(key, KeyboardKeyID::a);
    const auto redraws = stage.view().redrawRequests();

    c.interruptPerformance(KeyboardDuckInterruptReason::observationUnavailable);
    EXPECT_FALSE(c.performanceSelection());
    EXPECT_TRUE(c.currentPerformanceModifiers().isEmpty());
    // An interrupt clears the selection, modifiers and waiting destination but keeps the current
    // key and seed.
    EXPECT_EQ(c.currentPerformanceKeyID(), key);
    EXPECT_EQ(c.performanceSeed(), 2u);
    EXPECT_TRUE(c.performanceTransient().pendingDestination.isEmpty());

    c.resetPerformance(KeyboardDuckInterruptReason::putAway);
    // A reset also returns the key to "a" and the seed to 0.
    EXPECT_EQ(c.currentPerformanceKeyID(), KeyboardKeyID::a);
    EXPECT_EQ(c.performanceSeed(), 0u);
    EXPECT_EQ(stage.view().redrawRequests(), redraws) << "neither pushes";
    // The view keeps its stale marker until something pushes.
    EXPECT_TRUE(stage.view().debugTargetKeyID()) << "the marker goes with the next push";
    c.pushPresentationIfVisible();
    EXPECT_FALSE(stage.view().debugTargetKeyID());
}

TEST(KeyboardDuckStageCoordinator, ClearSnapshotClearsAndPushesOrOnlyPushesThePresentation) {
    Stage stage;
    KeyboardDuckStageCoordinator& c = stage.c();
    stage.deploy();
    c.applyPresentationSnapshot(lit({"g"}, 1, 0.4));
    c.clearSnapshot();
    EXPECT_TRUE(c.snapshot().isEmpty());
    EXPECT_TRUE(stage.view().snapshot().isEmpty());

    // Already clear: the presentation push still carries the overlay switch.
    c.showDebugGeometry = true;
    // Even when there is nothing to clear, the call pushes the presentation, so the debug switch
    // still reaches the view.
    c.clearSnapshot();
    EXPECT_TRUE(stage.view().showsDebugGeometry());
}

TEST(KeyboardDuckStageCoordinator, DisplayChangesReplaceTheStageOrHideItAndReportWhy) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<GlimmetScreen> screens;
        bool dropOwner;
        bool staysShown;
        std::vector<Signal> reported;
    };
    // The owner starts at y 60 so a bottom bar 60 high overlaps the stage's first placement; the
    // NaN x gives a screen with no usable room.
    const std::vector<Case> cases{
        {"a bar appears along the bottom", {screen({0, 0, 1280, 800}, {0, 60, 1280, 710})}, false, true, {}},
        {"the owner window is gone", {mainScreen}, true, false, {Signal::stageOwnerScreenLost}},
        {"the owner's screen has no usable area", {screen({0, 0, 1280, 800}, {0, 0, 0, 770})}, false, false,
         {Signal::displayTopologyLost}},
        {"the owner is on no screen", {screen({2000, 0, 1024, 768}, {2000, 0, 1024, 740})}, false, false,
         {Signal::stageOwnerScreenLost}},
        {"no screen has room for the stage", {screen({0, 0, 1280, 800}, {nan, 0, 1280, 770})}, false, false,
         {Signal::displayTopologyLost}},
        {"no screens at all", {}, false, false, {Signal::stageOwnerScreenLost}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Stage stage({588, 60, 104, 80});
        stage.deploy();
        ASSERT_TRUE(stage.panel().isPanelVisible());
        stage.screens.setScreens(k.screens);
        if (k.dropOwner) stage.owner.reset();
        announceScreenChange();
        // The panel stays click-through in every case.
        EXPECT_EQ(stage.panel().isPanelVisible(), k.staysShown);
        EXPECT_TRUE(stage.panel().ignoresMouseEvents());
        EXPECT_EQ(stage.reports, k.reported);
        // The coordinator only hides and reports; the phase stays presented for the owner to act
        // on.
        EXPECT_EQ(stage.c().lifecycle().phase(), Phase::presented) << "the owner decides what follows";
        if (k.staysShown) {
            const DesktopRect visible = k.screens.front().visibleFrame;
            EXPECT_EQ(stage.c().visibleFrame(), visible);
            const auto placement = stage.solved(stage.owner->frame(), Mode::front, 1, visible);
            EXPECT_EQ(stage.panel().frame(), placement.stageFrame);
            // The stage is placed again inside the shrunken area, above the bar.
            EXPECT_GE(stage.panel().frame().y, 60) << "the stage moved up off the bar";
        }
    }
}

TEST(KeyboardDuckStageCoordinator, ADisplayChangeHidesAShownPanelOfAStageThatIsNotPresented) {
    Stage stage;
    stage.deploy();
    // Only the lifecycle is torn down, so the coordinator's host still hears screen changes.
    stage.c().lifecycle().teardown();  // the lifecycle ended behind the panel's back
    announceScreenChange();
    EXPECT_FALSE(stage.panel().isPanelVisible());
    // A panel shown for a stage that is not presented is hidden without a report.
    EXPECT_TRUE(stage.reports.empty());
}

TEST(KeyboardDuckStageCoordinator, AStageDeployedAgainAfterATeardownStillReportsALostDisplay) {
    Stage stage;
    stage.deploy();
    stage.c().teardown();
    // Coordinator teardown removes the host's handler.
    EXPECT_FALSE(stage.c().presenter().host().onScreenParametersChanged) << "the host forgot the handler";
    stage.deploy();
    ASSERT_TRUE(stage.panel().isPanelVisible());
    // A visible area with zero height reaches the reinstalled handler, proving the redeploy wired
    // it again.
    stage.screens.setScreens({screen({0, 0, 1280, 800}, {0, 0, 1280, 0})});
    announceScreenChange();
    EXPECT_EQ(stage.reports, std::vector<Signal>{Signal::displayTopologyLost});
    EXPECT_FALSE(stage.panel().isPanelVisible());
}

TEST(KeyboardDuckStageCoordinator, TeardownLeavesNothingLitNothingAimedAndNothingOnScreen) {
    Stage stage;
    KeyboardDuckStageCoordinator& c = stage.c();
    stage.deploy();
    c.showDebugGeometry = true;
    c.applyPerformanceIntent(keyIntent(KeyboardKeyID("h")), 1.0);
    c.applyPresentationSnapshot(lit({"h"}, 1, 0.5));
    c.teardown();
    EXPECT_EQ(c.lifecycle().phase(), Phase::absent);
    EXPECT_FALSE(stage.panel().isPanelVisible());
    EXPECT_TRUE(c.snapshot().isEmpty());
    EXPECT_FALSE(c.performanceSelection());
    EXPECT_EQ(c.currentPerformanceKeyID(), KeyboardKeyID::a);
    EXPECT_EQ(c.performanceSeed(), 0u);
    EXPECT_EQ(c.ownerWindow(), nullptr);
    // Teardown forgets the owner and the visible frame and stops screen observation, so later
    // display changes reach nothing.
    EXPECT_EQ(c.visibleFrame(), DesktopRect{});
    EXPECT_TRUE(stage.view().snapshot().isEmpty());
    EXPECT_FALSE(stage.view().debugTargetKeyID());
    EXPECT_FALSE(stage.view().showsDebugGeometry());
    EXPECT_FALSE(c.presenter().host().isObservingScreens());
}

TEST(KeyboardDuckStageCoordinator, AnOwnerMayReleaseTheCoordinatorFromItsTopologyReport) {
    Stage stage;
    stage.deploy();
    // Destroying the coordinator inside its own report must be allowed.
    stage.coordinator->onHostTopologyInvalidated = [&](Signal) { stage.coordinator.reset(); };
    stage.owner.reset();
    announceScreenChange();
    EXPECT_EQ(stage.coordinator, nullptr);
    // Must do nothing once the coordinator is gone.
    announceScreenChange();  // nothing left listening
}

TEST(KeyboardDuckStageCoordinator, TheDesktopsReduceMotionSettingTurnsOnBothComfortFlags) {
    auto settings = std::make_shared<FakeAccessibilitySettings>();
    const auto provider = KeyboardDuckStageCoordinator::desktopVisualComfortPolicy(settings);
    EXPECT_EQ(provider(), KeyboardDuckVisualComfortPolicy::full);
    settings->reduce = true;
    EXPECT_EQ(provider(), KeyboardDuckVisualComfortPolicy::reduced);
    // reduced is the policy with both comfort flags on.
    EXPECT_EQ(provider(), (KeyboardDuckVisualComfortPolicy{true, true}));
    // Three calls give three reads: the provider keeps no cached value.
    EXPECT_EQ(settings->reads, 3) << "read afresh at every call";
    // With no settings object the provider gives the full policy.
    EXPECT_EQ(KeyboardDuckStageCoordinator::desktopVisualComfortPolicy(nullptr)(),
              KeyboardDuckVisualComfortPolicy::full);
}
