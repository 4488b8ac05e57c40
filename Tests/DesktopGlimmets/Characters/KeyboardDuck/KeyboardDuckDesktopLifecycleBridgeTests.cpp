// Sleep and wake reach the keyboard-stage product through a stand-in sleep center: nothing happens to a
// hidden stage, a shown one ends its performance and stays; the bridge registers once per event; the
// shell's keyboard-stage steps; the sleep center itself.

#include "App/KeyboardDuckStageShellHooks.h"
#include "Characters/KeyboardDuck/KeyboardDuckDesktopLifecycleBridge.h"
#include "Characters/KeyboardDuck/KeyboardDuckStageHarness.h"
#include "Runtime/Platform/GlimmetSystemSleepCenter.h"

#include "KeyboardDuckProductTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmets {
namespace {

using namespace producttest;
using Sleep = GlimmetSystemSleepEvent;
using UserMode = KeyboardDuckUserMode;
using Capability = KeyboardDuckApprovedCapability;

// The key code whose press shows up in the stage snapshot as KeyboardKeyID("a").
constexpr std::uint32_t keyA = 30;

TEST(KeyboardDuckDesktopLifecycleBridge, SleepOrWakeWithTheStageHiddenDoesNothingWhateverTheMode) {
    ProductWorld w;
    GlimmetSystemSleepCenter center;
    KeyboardDuckDesktopLifecycleBridge bridge(center, w.p());
    bridge.install();
    const std::vector<KeyboardDuckProductModeState> hidden{
        KeyboardDuckProductModeState::initial,
        {false, UserMode::liveSync, false, true},
        {false, UserMode::autoplay, true, false},
    };
    for (const auto& state : hidden) {
        // The controller is rebuilt from each state with exact capability, so every state is
        // tested from the same starting point.
        w.p().mode() = KeyboardDuckProductModeController(Capability::exact, state);
        // Used as a marker: topology handling clears this flag, so finding it still set proves
        // that no handling ran.
        w.p().permissionUX().denyCooldownActive = true;
        center.post(Sleep::willSleep);
        center.post(Sleep::didWake);
        EXPECT_EQ(w.p().mode().state(), state);
        EXPECT_TRUE(w.p().permissionUX().denyCooldownActive) << "no topology handling ran";
    }
}

TEST(KeyboardDuckDesktopLifecycleBridge, AShownStageEndsItsPerformanceOnWillSleepAndStaysOnScreen) {
    ProductWorld w;
    GlimmetSystemSleepCenter center;
    KeyboardDuckDesktopLifecycleBridge bridge(center, w.p());
    bridge.install();
    w.liveSyncOnScreen();
    // Puts the key source on the world's clock, so the press is stamped with the current time.
    w.world.source->now = w.world.timers->now;
    w.world.source->press(keyA);
    // Preconditions: the press reached the stage, and the session is observing before sleep
    // arrives.
    ASSERT_TRUE(w.stage().snapshot()[KeyboardKeyID("a")].has_value());
    ASSERT_EQ(w.session->phase(), KeyboardObservationPhase::observing);
    w.p().permissionUX().denyCooldownActive = true;
    // Recorded so the test can show that the sleep advances the coalescer's generation.
    const auto generation = w.p().coalescer().state().generation;

    // After willSleep the performance is ended: snapshot cleared, selection dropped, observer
    // released, session idle, marker cleared, generation advanced and mode set to off.
    center.post(Sleep::willSleep);
    EXPECT_TRUE(w.stage().snapshot().isEmpty());
    EXPECT_FALSE(w.stage().performanceSelection());
    EXPECT_EQ(w.p().cgObserver(), nullptr);
    EXPECT_EQ(w.session->phase(), KeyboardObservationPhase::idle);
    EXPECT_FALSE(w.p().permissionUX().denyCooldownActive);
    EXPECT_GT(w.p().coalescer().state().generation, generation);
    EXPECT_EQ(w.p().mode().state(), (KeyboardDuckProductModeState{true, UserMode::off, false, false}));
    EXPECT_TRUE(w.stagePresented()) << "the stage is kept";
    // The stage and its preview panel stay presented through the sleep.
    EXPECT_TRUE(w.p().duckPreview()->panel().isPanelVisible());

    // Typing while asleep reaches nothing; the wake handles again and resumes nothing.
    w.world.source->press(keyA);
    EXPECT_TRUE(w.stage().snapshot().isEmpty());
    // The marker and generation are re-armed to show that didWake runs the topology handling as
    // well.
    w.p().permissionUX().denyCooldownActive = true;
    const auto asleep = w.p().coalescer().state().generation;
    center.post(Sleep::didWake);
    EXPECT_FALSE(w.p().permissionUX().denyCooldownActive) << "the wake ran the topology handling too";
    EXPECT_GT(w.p().coalescer().state().generation, asleep);
    // The wake restarts no observer and leaves the mode off.
    EXPECT_EQ(w.p().cgObserver(), nullptr);
    EXPECT_EQ(w.p().activityObserver(), nullptr);
    EXPECT_EQ(w.p().mode().state().mode, UserMode::off);
    EXPECT_TRUE(w.stagePresented());
}

TEST(KeyboardDuckDesktopLifecycleBridge, InstallingRegistersOncePerEvent) {
    ProductWorld w;
    GlimmetSystemSleepCenter center;
    {
        KeyboardDuckDesktopLifecycleBridge bridge(center, w.p());
        bridge.install();
        // A second install is a no-op: one observer per event, one token each.
        bridge.install();
        EXPECT_EQ(center.observerCount(Sleep::willSleep), 1);
        EXPECT_EQ(center.observerCount(Sleep::didWake), 1);
        EXPECT_EQ(bridge.workspaceTokens().size(), 2u);
        bridge.uninstall();
        // Uninstalling twice is harmless and leaves no observer or token.
        bridge.uninstall();
        EXPECT_FALSE(bridge.installed());
        EXPECT_EQ(center.observerCount(Sleep::willSleep), 0);
        EXPECT_TRUE(bridge.workspaceTokens().empty());
        // Installing again after an uninstall registers afresh.
        bridge.install();
        EXPECT_EQ(center.observerCount(Sleep::willSleep), 1);
        EXPECT_EQ(center.observerCount(Sleep::didWake), 1);
        EXPECT_EQ(bridge.workspaceTokens().size(), 2u);
    }
    // Destroying the bridge removes its observers even though it was still installed.
    EXPECT_EQ(center.observerCount(Sleep::willSleep), 0) << "a bridge that goes leaves no observer behind";
    EXPECT_EQ(center.observerCount(Sleep::didWake), 0);
}

TEST(KeyboardDuckDesktopLifecycleBridge, QuittingPutsAWantedPerformanceAway) {
    ProductWorld w;
    GlimmetSystemSleepCenter center;
    KeyboardDuckDesktopLifecycleBridge bridge(center, w.p());
    w.liveSyncOnScreen();
    // Handled directly, without install: quitting resets the mode to initial, drops the observer,
    // hides the stage and releases the preview.
    bridge.handle(KeyboardDuckSystemLifecycleEvent::appWillTerminate);
    EXPECT_EQ(w.p().mode().state(), KeyboardDuckProductModeState::initial);
    EXPECT_EQ(w.p().cgObserver(), nullptr);
    EXPECT_FALSE(w.stagePresented());
    EXPECT_EQ(w.p().duckPreview(), nullptr);
}

TEST(GlimmetSystemSleepCenter, PostsToTheEventsObserversInOrderAndSkipsOnesRemovedMeanwhile) {
    GlimmetSystemSleepCenter center;
    std::vector<std::string> heard;
    // The lambda captures the token by reference, so it removes the token that is assigned after
    // its own registration.
    GlimmetSystemSleepCenter::Token second = 0;
    center.addObserver(Sleep::willSleep, [&] {
        heard.push_back("first");
        // Removing an observer during a post stops it from running in that same post.
        center.removeObserver(second);
    });
    second = center.addObserver(Sleep::willSleep, [&] { heard.push_back("second"); });
    center.addObserver(Sleep::didWake, [&] { heard.push_back("wake"); });
    center.post(Sleep::willSleep);
    // Only the first ran; the second was removed before its turn, and the wake observer is
    // untouched.
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    center.post(Sleep::didWake);
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "wake"}));
    // An unknown token is ignored; only the first willSleep observer remains.
    center.removeObserver(9999);
    EXPECT_EQ(center.observerCount(Sleep::willSleep), 1);
}

TEST(KeyboardDuckStageShellHooks, TheShellsStepsReachTheBridgeTheProductAndTheHarness) {
    ProductWorld w;
    GlimmetSystemSleepCenter center;
    KeyboardDuckDesktopLifecycleBridge bridge(center, w.p());
    // The harness shares the world's hosting and reads time from the world's timers.
    KeyboardDuckStageHarness harness({w.hosting(), [&w] { return w.world.timers->now; }});
    KeyboardDuckStageShellHooks hooks(bridge, w.p(), harness);

    hooks.installLifecycleBridge();
    EXPECT_EQ(center.observerCount(Sleep::willSleep), 1);
    EXPECT_EQ(center.observerCount(Sleep::didWake), 1);

    w.liveSyncOnScreen();
    KeyboardDuckStageHarnessActions::perform(harness, KeyboardDuckStageHarnessAction::toggleDebugGeometry);
    // Asserted so that the teardown below can be seen to move the phase to absent.
    ASSERT_EQ(harness.coordinator().lifecycle().phase(), CompanionStagePhase::presented);
    w.p().permissionUX().denyCooldownActive = true;
    // The shell's hook clears the live-sync deny cooldown set just above.
    hooks.clearLiveSyncDenyCooldown();
    EXPECT_FALSE(w.p().permissionUX().denyCooldownActive);

    // The quit sequence, in the shell's order.
    hooks.uninstallLifecycleBridge();
    EXPECT_EQ(center.observerCount(Sleep::willSleep), 0);
    hooks.putStageAway();
    EXPECT_EQ(w.p().mode().state(), KeyboardDuckProductModeState::initial);
    EXPECT_EQ(w.p().cgObserver(), nullptr);
    EXPECT_FALSE(w.stagePresented());
    // Teardown leaves the harness's stage absent, its preview released and the session idle.
    hooks.teardownStageHarness();
    EXPECT_EQ(harness.coordinator().lifecycle().phase(), CompanionStagePhase::absent);
    EXPECT_EQ(harness.duckPreview(), nullptr);
    EXPECT_EQ(w.session->phase(), KeyboardObservationPhase::idle);
}

}  // namespace
}  // namespace glimmets
