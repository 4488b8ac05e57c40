// The keyboard-stage product over scripted observers, its own observation session and alerts the test
// answers: the parked show paths, the order of the effects, exact and activity observation with their
// fallbacks, secure input and lost access, the Live Sync flow, topology faults, the menu's validation and
// privacy of typing.

#include "Characters/KeyboardDuck/KeyboardDuckProductController.h"
#include "Characters/KeyboardDuck/KeyboardDuckProductPreviewHost.h"
#include "Foundation/Log.h"
#include "Foundation/PreferencesSuite.h"
#include "Hosting/GlimmetSettings.h"
#include "Keyboard/Stage/KeyboardDuckAccessibilityPolicy.h"
#include "Runtime/Windowing/GlimmetOverlayPanel.h"
#include "Runtime/Windowing/GlimmetPanel.h"

#include "KeyboardDuckProductTestSupport.h"

#include <QAction>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace glimmets {
namespace {

using namespace producttest;
using Action = KeyboardDuckProductMenuAction;
using Capability = KeyboardDuckApprovedCapability;
using UserMode = KeyboardDuckUserMode;
using ObservationPhase = KeyboardObservationPhase;
using SourceMode = KeyboardSemanticInputSourceMode;
using Effects = KeyboardDuckProductModeEffects;

namespace Key {
// The scripted source's press, release and tap take these codes; the tests refer to them only by
// these names.
inline constexpr std::uint32_t a = 30, s = 31, d = 32, space = 57, enter = 28;
}

// Sets each effect flag by position. Leaving rear as std::nullopt leaves setRearViewEnabled unset,
// as in Effects{}, so only the rear-view tests pass a value.
Effects effects(bool deploy, bool teardown, bool start, bool stop, bool clear, std::optional<bool> rear = std::nullopt) {
    Effects made;
    made.deployStage = deploy;
    made.teardownStage = teardown;
    made.startObservation = start;
    made.stopObservation = stop;
    made.clearLightsAndChoreography = clear;
    made.setRearViewEnabled = rear;
    return made;
}

TEST(KeyboardDuckProductController, EveryShowPathOfTheParkedProductEndsInATeardown) {
    ProductWorld w;
    // applyRearView(false) puts the stage on screen with a preview, which the two asserts confirm,
    // so the deploy below starts from a shown stage.
    w.p().applyRearView(false);
    ASSERT_TRUE(w.stagePresented());
    ASSERT_NE(w.p().duckPreview(), nullptr);

    // On the parked product a deploy effect alone still ends in teardown: the stage phase is
    // absent, the panel is hidden and the preview is released.
    w.p().apply(effects(true, false, false, false, false));
    EXPECT_EQ(w.stage().lifecycle().phase(), CompanionStagePhase::absent);
    EXPECT_FALSE(w.stage().presenter().isPanelVisible());
    EXPECT_EQ(w.p().duckPreview(), nullptr);

    // Show Keyboard takes the hide path: a stage the mode believes shown is hidden, nothing deploys.
    w.p().mode() = KeyboardDuckProductModeController(Capability::exact, {true, UserMode::off, false, false});
    // The mode believes the stage is shown and Live Sync is off, so Show Keyboard takes the hide
    // path and returns the state to initial.
    w.perform(Action::showKeyboard);
    EXPECT_EQ(w.p().mode().state(), KeyboardDuckProductModeState::initial);
    // Performing it again from initial still deploys nothing, so the preview stays null.
    w.perform(Action::showKeyboard);
    EXPECT_EQ(w.p().mode().state(), KeyboardDuckProductModeState::initial);
    EXPECT_EQ(w.p().duckPreview(), nullptr);

    // Autoplay only stops Autoplay: no mode, no stage, no timer of any kind.
    w.perform(Action::selectAutoplay);
    EXPECT_EQ(w.p().mode().state(), KeyboardDuckProductModeState::initial);
    // The sequencer compares equal to a default one and no timer is active, so Autoplay left no
    // schedule behind.
    EXPECT_EQ(w.p().autoplaySequencer(), KeyboardDuckAutoplaySequencer());
    EXPECT_EQ(w.world.timers->activeCount(), 0);
    EXPECT_EQ(w.stage().lifecycle().phase(), CompanionStagePhase::absent);

    // Selecting Live Sync brings no stage on screen either, though observation runs.
    w.perform(Action::selectLiveSync);
    // stageVisible becomes true and the exact observer exists, yet the stage phase stays absent
    // and no preview is made.
    EXPECT_TRUE(w.p().mode().state().stageVisible);
    EXPECT_NE(w.p().cgObserver(), nullptr);
    EXPECT_EQ(w.stage().lifecycle().phase(), CompanionStagePhase::absent);
    EXPECT_EQ(w.p().duckPreview(), nullptr);
}

TEST(KeyboardDuckProductController, ApplyRefreshesTheSummaryLastAndNeverForEmptyEffects) {
    ProductWorld w;
    w.p().applyRearView(false);
    GlimmetPanel& preview = w.p().duckPreview()->panel();
    // A marker name shows whether apply rewrote the accessibility text.
    preview.setAccessibleName("untouched");

    // Effects with every flag off must leave the marker in place.
    w.p().apply(Effects{});
    EXPECT_EQ(preview.accessibleName().toStdString(), "untouched");

    w.p().apply(effects(false, false, false, false, true));
    // The expected summary comes from the same policy, fed the current mode state, the exact
    // capability and the session phase. The label must match exactly, and the description only has
    // to contain the value.
    const auto summary = KeyboardDuckAccessibilityPolicy::summary(w.p().mode().state(), Capability::exact,
                                                                  w.session->phase());
    EXPECT_EQ(preview.accessibleName().toStdString(), summary.label);
    EXPECT_NE(preview.accessibleDescription().toStdString().find(summary.value), std::string::npos);
}

TEST(KeyboardDuckProductController, ARearViewWithATeardownNeverDeploysAndARearViewAloneDeploysAtTheRear) {
    ProductWorld w;
    // A teardown with setRearViewEnabled true must not deploy. The check passes if there is no
    // coordinator or the stage is absent, and no preview may exist.
    w.p().apply(effects(false, true, false, false, false, true));
    EXPECT_FALSE(w.p().hasCoordinator() && w.stage().lifecycle().phase() != CompanionStagePhase::absent);
    EXPECT_EQ(w.p().duckPreview(), nullptr);

    // A rear-view effect alone deploys the stage attached at the rear, with the rear view active
    // and the preview panel as its owner window.
    w.p().apply(effects(false, false, false, false, false, true));
    ASSERT_TRUE(w.stagePresented());
    EXPECT_EQ(w.stage().attachmentMode, CompanionStageAttachmentMode::rear);
    EXPECT_TRUE(w.stage().performanceTransient().rearView.isActive);
    EXPECT_EQ(w.stage().ownerWindow(), &w.p().duckPreview()->panel());

    // Setting the rear view to false on the deployed stage moves the attachment back to the front.
    w.p().apply(effects(false, false, false, false, false, false));
    EXPECT_EQ(w.stage().attachmentMode, CompanionStageAttachmentMode::front);
    EXPECT_FALSE(w.stage().performanceTransient().rearView.isActive);
}

TEST(KeyboardDuckProductController, AnAutoplayOnlyBuildStartsNoObserver) {
    // With the autoplayOnly capability even a startObservation effect starts neither observer and
    // the session stays idle. Selecting Live Sync then shows no education and leaves the mode at
    // initial.
    ProductWorld w(Capability::autoplayOnly);
    w.p().apply(effects(false, false, true, false, false));
    EXPECT_EQ(w.p().cgObserver(), nullptr);
    EXPECT_EQ(w.p().activityObserver(), nullptr);
    EXPECT_EQ(w.session->phase(), ObservationPhase::idle);
    w.perform(Action::selectLiveSync);
    EXPECT_TRUE(w.educations.empty());
    EXPECT_EQ(w.p().mode().state(), KeyboardDuckProductModeState::initial);
}

TEST(KeyboardDuckProductController, ExactKeysReachTheStageOnlyInWantedLiveSyncFromTheExactSource) {
    ProductWorld w;
    w.liveSyncOnScreen();
    ASSERT_NE(w.p().cgObserver(), nullptr);
    EXPECT_EQ(w.session->phase(), ObservationPhase::observing);
    EXPECT_EQ(w.p().coalescer().state().sourceMode, SourceMode::exact);
    EXPECT_EQ(w.p().coalescer().state().capability, KeyboardObservationCapability::available);
    // The observer's semantic generation must match the coalescer's, because the events it
    // forwards carry that generation.
    EXPECT_EQ(w.p().cgObserver()->semanticGeneration, w.p().coalescer().state().generation);

    // Sets the source clock to the timer clock, so the press below is stamped with the current
    // time.
    w.world.source->now = w.world.timers->now;
    w.world.source->press(Key::s);
    // One press gives exactly one exact apply. Its lit key must reach the light engine, the stage
    // snapshot and the presenter's view, and the stage's performance selection must reach the
    // preview.
    EXPECT_EQ(w.p().coalescer().exactAppliedCount(), 1u);
    // The publish: the lights lit by the intent reached the stage, the selection the preview.
    ASSERT_TRUE(w.p().lightEngine().lastSnapshot()[KeyboardKeyID("s")].has_value());
    EXPECT_TRUE(w.stage().snapshot()[KeyboardKeyID("s")].has_value());
    EXPECT_TRUE(w.stage().presenter().view().snapshot()[KeyboardKeyID("s")].has_value());
    ASSERT_TRUE(w.stage().performanceSelection());
    EXPECT_EQ(w.p().duckPreview()->view().actionID(), w.stage().performanceSelection()->actionID);
    w.world.source->release(Key::s);

    // An event from another source, or while the mode is not Live Sync, changes nothing.
    const std::uint64_t applied = w.p().coalescer().exactAppliedCount();
    // The event uses the current generation and differs from an accepted one only in its synthetic
    // source mode, so the source mode alone causes the rejection.
    KeyboardSemanticInputEvent event{w.world.timers->now, KeyboardKeyID("d"), KeyboardSemanticInputPhase::down,
                                     KeyboardKeyRole::character, std::nullopt, SourceMode::synthetic,
                                     w.p().coalescer().state().generation};
    w.p().cgObserver()->onSemanticInput(event);
    EXPECT_EQ(w.p().coalescer().exactAppliedCount(), applied);
    event.sourceMode = SourceMode::exact;
    // The Live Sync mode is saved and then replaced by an Autoplay mode, so the exact event is
    // refused because of the mode alone.
    const KeyboardDuckProductModeController live = w.p().mode();
    w.p().mode() = KeyboardDuckProductModeController(Capability::exact, {true, UserMode::autoplay, false, true});
    w.p().cgObserver()->onSemanticInput(event);
    EXPECT_EQ(w.p().coalescer().exactAppliedCount(), applied);
    // Restoring the saved Live Sync mode lets the same exact event apply, raising the count by
    // one.
    w.p().mode() = live;
    w.p().cgObserver()->onSemanticInput(event);
    EXPECT_EQ(w.p().coalescer().exactAppliedCount(), applied + 1);

    // Stop Performance stops observing and clears the stage, which stays on screen.
    w.perform(Action::stopPerformance);
    EXPECT_EQ(w.p().cgObserver(), nullptr);
    EXPECT_EQ(w.session->phase(), ObservationPhase::idle);
    EXPECT_TRUE(w.stage().snapshot().isEmpty());
    EXPECT_TRUE(w.stagePresented());
    EXPECT_EQ(w.p().mode().state().mode, UserMode::off);
}

TEST(KeyboardDuckProductController, AnExactStartThatFailsFallsBackToActivityUnderExactElseClears) {
    ProductWorld w;
    // With both preflight and request refused, the exact start fails. The activity observer takes
    // over under the exact capability without showing any denial.
    w.access->preflightGranted = false;
    w.access->requestGranted = false;
    w.perform(Action::selectLiveSync);
    EXPECT_EQ(w.p().cgObserver(), nullptr);
    ASSERT_NE(w.p().activityObserver(), nullptr);
    EXPECT_EQ(w.session->phase(), ObservationPhase::observing);
    EXPECT_EQ(w.session->lifecycleCandidate(), KeyboardObservationLifecycleCandidate::activity);
    EXPECT_EQ(w.p().coalescer().state().sourceMode, SourceMode::activity);
    // Kept so the end of the test can check that the activity start produced a nonzero generation.
    const auto activityGeneration = w.p().coalescer().state().generation;
    EXPECT_TRUE(w.denials.empty());

    // Under any other capability nothing falls back: the performance is cleared.
    ProductWorld other(Capability::activity);
    other.access->preflightGranted = false;
    other.access->requestGranted = false;
    other.p().applyRearView(false);
    other.p().mode() = KeyboardDuckProductModeController(Capability::activity, {true, UserMode::liveSync, false, true});
    other.p().startExactObservation(*other.session);
    EXPECT_EQ(other.p().cgObserver(), nullptr);
    EXPECT_EQ(other.p().activityObserver(), nullptr);
    EXPECT_FALSE(other.stage().performanceSelection());
    EXPECT_TRUE(other.stage().snapshot().isEmpty());
    EXPECT_GT(activityGeneration.rawValue, 0u);
}

TEST(KeyboardDuckProductController, ActivitySamplesPublishWithoutNewEventsAndOpaqueOnesAreIgnored) {
    ProductWorld w(Capability::activity);
    w.liveSyncOnScreen();
    ASSERT_NE(w.p().activityObserver(), nullptr);
    ASSERT_TRUE(w.session->onSampleChanged);

    // Two taps followed by one sample interval reach the product as one sample with event count 4
    // and produce one activity pulse, which selects a performance.
    w.tap(Key::a);
    w.tap(Key::s);
    w.world.timers->advance(CGEventSourceActivityKeyboardObserver::defaultSampleInterval);
    EXPECT_EQ(w.p().lastActivityEventCount(), 4);
    EXPECT_EQ(w.p().coalescer().activityPulseCount(), 1u);
    EXPECT_TRUE(w.stage().performanceSelection());

    // A sample with no new events still publishes.
    w.stage().interruptPerformance(KeyboardDuckInterruptReason::reset);
    ASSERT_FALSE(w.stage().performanceSelection());
    // The event count 4 equals the last count, so the pulse count stays at 1, yet the sample still
    // republishes a selection.
    KeyboardObservationSample quiet = KeyboardObservationSample::cleared;
    quiet.eventCount = 4;
    w.session->onSampleChanged(quiet);
    EXPECT_EQ(w.p().coalescer().activityPulseCount(), 1u);
    EXPECT_TRUE(w.stage().performanceSelection());

    // One that carries key identity is not for this path.
    w.stage().interruptPerformance(KeyboardDuckInterruptReason::reset);
    // A sample with opaque key identity is dropped whole: lastActivityEventCount stays 4 despite
    // the count of 9, and no selection appears.
    KeyboardObservationSample opaque = KeyboardObservationSample::cleared;
    opaque.eventCount = 9;
    opaque.hasOpaqueKeyIdentity = true;
    w.session->onSampleChanged(opaque);
    EXPECT_EQ(w.p().lastActivityEventCount(), 4);
    EXPECT_FALSE(w.stage().performanceSelection());
}

TEST(KeyboardDuckProductController, SecureInputClearsThePerformanceAndKeepsTheMode) {
    ProductWorld w;
    w.liveSyncOnScreen();
    w.world.source->press(Key::a);
    ASSERT_TRUE(w.stage().snapshot()[KeyboardKeyID("a")].has_value());

    w.secure->enabled = true;
    // The observer checks secure input on its lifecycle timer, so the change takes effect only
    // after one lifecycle interval has passed.
    w.world.timers->advance(CGListenOnlyKeyboardObserver::lifecycleInterval);
    EXPECT_TRUE(w.stage().snapshot().isEmpty());
    EXPECT_FALSE(w.stage().performanceSelection());
    // Pressed keys are cleared along with the lights, while the mode stays Live Sync with
    // observation wanted.
    EXPECT_TRUE(w.p().coalescer().state().pressedKeyIDs.empty());
    EXPECT_EQ(w.p().mode().state().mode, UserMode::liveSync);
    EXPECT_TRUE(w.p().mode().state().observationWanted);
    EXPECT_EQ(w.session->phase(), ObservationPhase::secureInputActive);
    // The session records that it was observing when secure input began. No denial is shown and
    // the stage stays.
    EXPECT_TRUE(w.session->wasObservingBeforeSecureInput());
    EXPECT_TRUE(w.denials.empty());
    EXPECT_TRUE(w.stagePresented());
}

TEST(KeyboardDuckProductController, LosingTheExactPathFallsBackToActivityElsePausesLiveSync) {
    ProductWorld w;
    w.liveSyncOnScreen();
    // Revoking preflight is seen at the next lifecycle tick. The exact observer is dropped and the
    // activity observer carries Live Sync on with no denial.
    w.access->preflightGranted = false;
    w.world.timers->advance(CGListenOnlyKeyboardObserver::lifecycleInterval);
    EXPECT_EQ(w.p().cgObserver(), nullptr);
    ASSERT_NE(w.p().activityObserver(), nullptr) << "Live Sync goes on at the activity cadence";
    EXPECT_EQ(w.p().coalescer().state().sourceMode, SourceMode::activity);
    EXPECT_EQ(w.p().mode().state().mode, UserMode::liveSync);
    EXPECT_TRUE(w.denials.empty());

    // With no activity either: the cooldown, a non-live stage that stays, and the pause.
    ProductWorld lost;
    lost.denialAnswer = Denial::dismiss;
    lost.liveSyncOnScreen();
    // Here the activity source is unavailable as well, so no observer can run.
    lost.world.source->available = false;
    lost.access->preflightGranted = false;
    lost.world.timers->advance(CGListenOnlyKeyboardObserver::lifecycleInterval);
    EXPECT_EQ(lost.p().cgObserver(), nullptr);
    EXPECT_EQ(lost.p().activityObserver(), nullptr);
    // Exactly one "Live Sync paused" denial appears. With the dismiss answer the cooldown stays
    // active and the mode becomes shown with Live Sync off.
    ASSERT_EQ(lost.denials.size(), 1u);
    EXPECT_EQ(lost.denials[0].title, "Live Sync paused");
    EXPECT_TRUE(lost.p().permissionUX().denyCooldownActive);
    EXPECT_EQ(lost.p().mode().state(), (KeyboardDuckProductModeState{true, UserMode::off, false, false}));

    ProductWorld autoplay;
    autoplay.denialAnswer = Denial::useAutoplay;
    autoplay.liveSyncOnScreen();
    autoplay.world.source->available = false;
    autoplay.access->preflightGranted = false;
    autoplay.world.timers->advance(CGListenOnlyKeyboardObserver::lifecycleInterval);
    ASSERT_EQ(autoplay.denials.size(), 1u);
    // The same loss answered with Use Autoplay leaves the cooldown inactive.
    EXPECT_FALSE(autoplay.p().permissionUX().denyCooldownActive) << "Use Autoplay clears the cooldown";
}

TEST(KeyboardDuckProductController, TheLiveSyncFlowFollowsTheAlertsAnswers) {
    {
        ProductWorld w;
        w.perform(Action::selectLiveSync);
        // With the default answers the exact education appears once, acceptance is recorded, one
        // start intent is counted and the exact observer runs.
        ASSERT_EQ(w.educations.size(), 1u);
        EXPECT_EQ(w.educations[0], KeyboardDuckLiveSyncEducationContent::forCapability(Capability::exact));
        EXPECT_TRUE(w.p().permissionUX().educationAcceptedThisProcess);
        EXPECT_EQ(w.p().permissionUX().observationStartIntentCount, 1);
        EXPECT_NE(w.p().cgObserver(), nullptr);
        // Asked again while running: no second education, observation goes on.
        w.perform(Action::selectLiveSync);
        EXPECT_EQ(w.educations.size(), 1u);
        EXPECT_NE(w.p().cgObserver(), nullptr);
    }
    {
        ProductWorld w;
        w.educationAnswer = Education::useAutoplay;
        // Answering Use Autoplay in the education still marks it accepted, but starts no observer,
        // sets no cooldown, shows no denial and returns the mode to initial.
        w.perform(Action::selectLiveSync);
        EXPECT_TRUE(w.p().permissionUX().educationAcceptedThisProcess);
        EXPECT_FALSE(w.p().permissionUX().denyCooldownActive);
        EXPECT_EQ(w.p().cgObserver(), nullptr);
        EXPECT_EQ(w.p().mode().state(), KeyboardDuckProductModeState::initial);
        EXPECT_TRUE(w.denials.empty());
    }
    {
        ProductWorld w;
        w.educationAnswer = Education::cancel;
        // Cancel leads to a "Live Sync not enabled" denial, an active cooldown and an idle
        // session.
        w.perform(Action::selectLiveSync);
        ASSERT_EQ(w.denials.size(), 1u);
        EXPECT_EQ(w.denials[0].title, "Live Sync not enabled");
        EXPECT_TRUE(w.p().permissionUX().denyCooldownActive);
        EXPECT_EQ(w.session->phase(), ObservationPhase::idle);
        // While the cooldown lasts a request only repeats the denial.
        w.perform(Action::selectLiveSync);
        EXPECT_EQ(w.educations.size(), 1u);
        ASSERT_EQ(w.denials.size(), 2u);
        EXPECT_EQ(w.denials[1].title, "Live Sync unavailable");
        // Hide clears the cooldown.
        w.perform(Action::hideKeyboard);
        EXPECT_FALSE(w.p().permissionUX().denyCooldownActive);
    }
    {
        // Neither observer can start: "Live Sync unavailable", Live Sync cleared with the stage kept.
        ProductWorld w;
        w.world.source->available = false;
        w.denialAnswer = Denial::useAutoplay;
        // With the source unavailable, selection ends in the permissionDeniedOrUnavailable denial.
        // Even with the Use Autoplay answer the mode becomes shown with Live Sync off, and no
        // cooldown is set.
        w.perform(Action::selectLiveSync);
        ASSERT_EQ(w.denials.size(), 1u);
        EXPECT_EQ(w.denials[0], KeyboardDuckLiveSyncDenialContent::forReason(
                                    KeyboardDuckLiveSyncDenialReason::permissionDeniedOrUnavailable));
        EXPECT_EQ(w.denials[0].title, "Live Sync unavailable");
        EXPECT_EQ(w.p().mode().state(), (KeyboardDuckProductModeState{true, UserMode::off, false, false}));
        EXPECT_FALSE(w.p().permissionUX().denyCooldownActive);
    }
}

TEST(KeyboardDuckProductController, ATopologySignalEndsThePerformanceAndStartsANewGeneration) {
    ProductWorld w;
    w.liveSyncOnScreen();
    w.world.source->press(Key::a);
    ASSERT_FALSE(w.stage().snapshot().isEmpty());
    // The cooldown is set by hand so the test can show that the topology signal clears it.
    w.p().permissionUX().denyCooldownActive = true;
    const auto generation = w.p().coalescer().state().generation;

    // The stage reports a lost display through its callback.
    w.stage().onHostTopologyInvalidated(KeyboardDuckHostTopologySignal::displayTopologyLost);
    EXPECT_FALSE(w.p().permissionUX().denyCooldownActive);
    EXPECT_GT(w.p().coalescer().state().generation, generation);
    EXPECT_EQ(w.p().coalescer().state().sourceMode, SourceMode::synthetic);
    EXPECT_EQ(w.p().cgObserver(), nullptr);
    EXPECT_EQ(w.session->phase(), ObservationPhase::idle);
    EXPECT_FALSE(w.session->onSampleChanged);
    EXPECT_EQ(w.p().mode().state(), (KeyboardDuckProductModeState{true, UserMode::off, false, false}));
    EXPECT_TRUE(w.stage().snapshot().isEmpty());
    EXPECT_TRUE(w.stagePresented()) << "the stage stays";
}

TEST(KeyboardDuckProductMenuActions, ValidationFollowsTheMenuVisibility) {
    struct Case {
        Capability capability;
        KeyboardDuckProductModeState state;
    };
    // The cases cover the initial state, shown Live Sync, Autoplay, Off, and Autoplay under the
    // autoplayOnly capability.
    const std::vector<Case> cases{
        {Capability::exact, KeyboardDuckProductModeState::initial},
        {Capability::exact, {true, UserMode::liveSync, true, true}},
        {Capability::exact, {true, UserMode::autoplay, false, false}},
        {Capability::exact, {true, UserMode::off, false, false}},
        {Capability::autoplayOnly, {true, UserMode::autoplay, false, false}},
    };
    // One world serves every case. Only its mode controller is replaced for each case.
    ProductWorld w;
    for (const Case& c : cases) {
        w.p().mode() = KeyboardDuckProductModeController(c.capability, c.state);
        const KeyboardDuckProductMenuVisibility visible = KeyboardDuckProductMenuVisibility::forState(c.state, c.capability);
        // Each menu item is identified only by its data, which holds the action's selector string.
        // validateMenuItem then sets the item's enabled, checked and visible states.
        const auto item = [&](Action action) {
            auto made = std::make_unique<QAction>();
            made->setData(QString::fromUtf8(KeyboardDuckProductMenuActions::selector(action).data()));
            KeyboardDuckProductMenuActions::validateMenuItem(w.p(), *made);
            return made;
        };
        // Mode name plus shown or hidden, so a failure message names the case.
        const std::string label = std::string(toString(c.state.mode)) + (c.state.stageVisible ? " shown" : " hidden");
        EXPECT_EQ(item(Action::showKeyboard)->isEnabled(), visible.showKeyboardEnabled) << label;
        EXPECT_EQ(item(Action::hideKeyboard)->isEnabled(), visible.hideKeyboardEnabled) << label;
        const auto autoplay = item(Action::selectAutoplay);
        EXPECT_EQ(autoplay->isChecked(), c.state.mode == UserMode::autoplay) << label;
        // Autoplay stays enabled in every case.
        EXPECT_TRUE(autoplay->isEnabled());
        const auto live = item(Action::selectLiveSync);
        EXPECT_EQ(live->isChecked(), c.state.mode == UserMode::liveSync) << label;
        EXPECT_EQ(live->isVisible(), visible.liveSyncVisible) << label;
        EXPECT_EQ(live->isEnabled(), visible.liveSyncEnabled) << label;
        const auto rear = item(Action::toggleRearView);
        EXPECT_EQ(rear->isChecked(), c.state.rearViewEnabled) << label;
        EXPECT_EQ(rear->isEnabled(), visible.rearViewEnabled) << label;
        EXPECT_EQ(item(Action::stopPerformance)->isEnabled(), visible.stopPerformanceEnabled) << label;
    }
    QAction other;
    // An action whose data holds no selector leaves validation enabled, even though it started
    // disabled.
    other.setEnabled(false);
    KeyboardDuckProductMenuActions::validateMenuItem(w.p(), other);
    EXPECT_TRUE(other.isEnabled());
    // For these two actions the selector maps back to the same action.
    for (const Action action : {Action::showKeyboard, Action::stopPerformance}) {
        EXPECT_EQ(KeyboardDuckProductMenuActions::actionFromSelector(KeyboardDuckProductMenuActions::selector(action)),
                  action);
    }
}

TEST(KeyboardDuckProductMenuActions, RearViewAndStopPerformanceActOnlyOnAShownStage) {
    ProductWorld w;
    // From the initial state, Rear View and Stop Performance change nothing and create no
    // coordinator.
    w.perform(Action::toggleRearView);
    w.perform(Action::stopPerformance);
    EXPECT_EQ(w.p().mode().state(), KeyboardDuckProductModeState::initial);
    EXPECT_FALSE(w.p().hasCoordinator());

    w.p().mode() = KeyboardDuckProductModeController(Capability::exact, {true, UserMode::off, false, false});
    // Once the mode believes the stage is shown, toggling the rear view turns it on and presents
    // the stage attached at the rear.
    w.perform(Action::toggleRearView);
    EXPECT_TRUE(w.p().mode().state().rearViewEnabled);
    ASSERT_TRUE(w.stagePresented()) << "the rear view is the one path that shows the stage";
    EXPECT_EQ(w.stage().attachmentMode, CompanionStageAttachmentMode::rear);
}

TEST(KeyboardDuckProductController, TypedKeysAreNeitherLoggedNorStored) {
    std::vector<std::string> logged;
    // Captures every log line except those from PlatformServices, so any message about typed keys
    // would be caught.
    setLogSink([&logged](std::string_view component, std::string_view message) {
        // The platform's own line on the missing server comes once per process, from whichever test is first.
        if (component != "PlatformServices") logged.push_back(std::string(component) + ": " + std::string(message));
    });
    std::map<std::string, PreferenceValue> before;
    std::map<std::string, PreferenceValue> after;
    {
        ProductWorld w;
        before = w.defaults->dictionaryRepresentation();
        w.liveSyncOnScreen();
        // Six taps spaced 0.05 apart by the timer. More than 8 exact applies shows that the keys
        // reached the coalescer.
        for (const std::uint32_t key : {Key::a, Key::s, Key::d, Key::space, Key::enter, Key::a}) {
            w.tap(key);
            w.world.timers->advance(0.05);
        }
        ASSERT_GT(w.p().coalescer().exactAppliedCount(), 8u);
        // Hiding before the second snapshot means any write made during teardown is also compared.
        w.perform(Action::hideKeyboard);
        after = w.defaults->dictionaryRepresentation();
    }
    // The sink is cleared while logged is still alive, because the lambda holds a reference to it.
    setLogSink(nullptr);
    EXPECT_TRUE(logged.empty()) << logged.front();
    // The pixel scale is the one preference read; nothing is written, the Live Sync education key included.
    EXPECT_EQ(after, before);
    // The education was accepted for this process only. Its dismissal key must not appear in the
    // preferences.
    EXPECT_EQ(after.count("desktopglimmets.keyboardDuck.liveSyncEducationDismissed"), 0u);
}

}  // namespace
}  // namespace glimmets
