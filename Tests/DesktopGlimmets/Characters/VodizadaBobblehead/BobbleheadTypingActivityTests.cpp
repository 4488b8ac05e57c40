// The application's typing hub of the bobbleheads over a fake key source, scripted timers and a fake
// secure-input probe: real activity observers, key counts only.

#include "Characters/VodizadaBobblehead/BobbleheadTypingActivity.h"

#include "../../Runtime/Input/KeyboardObservation/KeyboardObserverTestSupport.h"
#include "Characters/Bobbleheads/VodizadaBobbleheadModel.h"
#include "Keyboard/KeyboardObservationProbes.h"
#include "Runtime/Input/KeyboardObservation/CGEventSourceActivityKeyboardObserver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glimmets {
namespace {

using namespace testsupport;

// The hub runs over a scripted key world and fake timers. Each observer the hub makes is counted
// and given the shared fake secure-input probe before it starts, so one flag change reaches every
// observer.
struct Bridge {
    ScriptedKeyboardObserverWorld world;
    std::shared_ptr<FakeKeyboardObservationSecureInputProbe> secure =
        std::make_shared<FakeKeyboardObservationSecureInputProbe>(false);
    std::vector<std::string> logged;
    int observersMade = 0;
    std::unique_ptr<BobbleheadTypingActivityHub> hub = BobbleheadTypingActivity::makeHub({
        .observation = world.environment(),
        .clock = [timers = world.timers] { return timers->now; },
        .prepareObserver =
            [this](CGEventSourceActivityKeyboardObserver& observer) {
                ++observersMade;
                observer.secureInputProbe = secure;
            },
        .log = [this](std::string_view message) { logged.emplace_back(message); },
    });

    // Each tap is a single press of the same key, since only counts matter.
    void typeKeys(int count) {
        for (int i = 0; i < count; ++i) world.source->tap(LinuxKey::a);
    }
};

std::unique_ptr<VodizadaBobbleheadModel> vodizada() {
    auto model = std::make_unique<VodizadaBobbleheadModel>(BobbleheadDefinition::vodizada());
    // Typing reactions are switched on here, because the first test expects typing to move this
    // toy.
    model->setReactToTypingEnabled(true);
    return model;
}

TEST(BobbleheadTypingActivity, TypingThroughTheActivityObserverNudgesTheTrackedToy) {
    Bridge bridge;
    auto toy = vodizada();
    bridge.hub->track(*toy);
    ASSERT_TRUE(bridge.hub->isObserving());
    EXPECT_EQ(bridge.observersMade, 1);
    EXPECT_EQ(bridge.world.source->listenerCount(), 1);
    // The observer's first tick only sets the baseline count, so the presses typed after it fall
    // in the next tick.
    bridge.world.timers->advance(0.25);  // the baseline
    bridge.typeKeys(5);
    EXPECT_FALSE(toy->isBobbleAwake()) << "counts are read on the observer's tick";
    bridge.world.timers->advance(0.25);
    // Five presses are read on a single tick and land on the toy as a horizontal velocity of 130.
    EXPECT_DOUBLE_EQ(toy->bobbleRig().velocityX(), 130) << "five presses in a tick: a frenzy";
    EXPECT_TRUE(bridge.logged.empty());

    // The last toy leaves: the observer stops listening.
    bridge.hub->untrack(*toy);
    // Untracking the last toy must detach the observer from the key source.
    EXPECT_EQ(bridge.world.source->listenerCount(), 0);
}

TEST(BobbleheadTypingActivity, SecureInputInterruptsTheHubForASecond) {
    Bridge bridge;
    auto toy = vodizada();
    bridge.hub->track(*toy);
    bridge.secure->enabled = true;
    // A tick that sees secure input turned on stops observing and detaches the listener.
    bridge.world.timers->advance(0.25);
    EXPECT_FALSE(bridge.hub->isObserving());
    EXPECT_EQ(bridge.world.source->listenerCount(), 0);
    bridge.secure->enabled = false;
    bridge.world.timers->advance(0.5);
    // Only half a second has passed since the interruption, so tracking again must not yet start a
    // new observer.
    bridge.hub->track(*toy);
    EXPECT_EQ(bridge.observersMade, 1) << "too soon after the interruption";
    // After a full second in total, the next track starts a second observer.
    bridge.world.timers->advance(0.5);
    bridge.hub->track(*toy);
    EXPECT_EQ(bridge.observersMade, 2);
    EXPECT_TRUE(bridge.hub->isObserving());
}

TEST(BobbleheadTypingActivity, WithoutAKeySourceTheToyGoesOnAndTheFailureIsLoggedOnce) {
    Bridge bridge;
    bridge.world.source->available = false;
    auto toy = vodizada();
    // Three seconds of 60 frames each, with track called on every frame, so the hub would retry
    // many times if nothing held it back.
    for (int second = 0; second < 3; ++second) {
        for (int frame = 0; frame < 60; ++frame) {
            bridge.hub->track(*toy);
            bridge.world.timers->advance(1.0 / 60);
        }
    }
    EXPECT_FALSE(bridge.hub->isObserving());
    EXPECT_EQ(bridge.hub->lastStartOutcome(), KeyboardObservationStartOutcome::permissionUnavailable);
    // Attempts are held to one a second, so 180 frames give two or three attempts depending on
    // where the first one falls.
    EXPECT_GE(bridge.observersMade, 2);
    EXPECT_LE(bridge.observersMade, 3) << "at most one attempt a second";
    // Each retry fails the same way, but the failure is logged once only.
    ASSERT_EQ(bridge.logged.size(), 1u);
    EXPECT_NE(bridge.logged[0].find("permissionUnavailable"), std::string::npos) << bridge.logged[0];
}

}  // namespace
}  // namespace glimmets
