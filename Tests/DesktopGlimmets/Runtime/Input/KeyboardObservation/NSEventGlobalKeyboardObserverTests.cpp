// The development monitor over a fake key source.

#include "Runtime/Input/KeyboardObservation/NSEventGlobalKeyboardObserver.h"

#include "KeyboardObserverTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

using Outcome = KeyboardObservationStartOutcome;

TEST(NSEventGlobalKeyboardObserver, TrustIsAskedForOncePerProcessAndOnlyWhenAllowed) {
    ScriptedKeyboardObserverWorld world;
    world.source->available = false;
    NSEventGlobalKeyboardObserver notAllowed(world.environment());
    EXPECT_EQ(notAllowed.start([](const auto&) {}), Outcome::permissionUnavailable);
    EXPECT_FALSE(world.accessRequests->hasAttemptedAccessibilityRequest);
    EXPECT_EQ(world.source->availabilityQueries(), 1);

    NSEventGlobalKeyboardObserver first(world.environment());
    first.allowAccessibilityRequest = true;
    EXPECT_EQ(first.start([](const auto&) {}), Outcome::permissionUnavailable);
    EXPECT_TRUE(world.accessRequests->hasAttemptedAccessibilityRequest);
    EXPECT_EQ(world.source->availabilityQueries(), 3);  // checked, then asked

    NSEventGlobalKeyboardObserver second(world.environment());
    second.allowAccessibilityRequest = true;
    EXPECT_EQ(second.start([](const auto&) {}), Outcome::permissionUnavailable);
    EXPECT_EQ(world.source->availabilityQueries(), 4);  // checked, not asked again
    // The listen-only observer's record is its own.
    EXPECT_FALSE(world.accessRequests->hasAttemptedListenAccessRequest);
}

TEST(NSEventGlobalKeyboardObserver, EveryEdgeGivesASampleAndStopEndsThem) {
    ScriptedKeyboardObserverWorld world;
    NSEventGlobalKeyboardObserver observer(world.environment());
    std::vector<KeyboardObservationSample> samples;
    ASSERT_EQ(observer.start([&](const auto& sample) { samples.push_back(sample); }), Outcome::started);
    EXPECT_EQ(observer.start([](const auto&) {}), Outcome::alreadyObserving);
    EXPECT_TRUE(samples.empty());  // nothing until a key
    world.source->press(LinuxKey::a);
    world.source->press(LinuxKey::a);  // a repeat counts as a press
    world.timers->advance(0.1);
    world.source->release(LinuxKey::a);
    world.source->tap(LinuxKey::leftShift);
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples.back().pressCount, 2);
    EXPECT_EQ(samples.back().releaseCount, 1);
    EXPECT_TRUE(samples.back().hasOpaqueKeyIdentity);
    EXPECT_EQ(samples.back().capability, KeyboardObservationCapability::available);
    EXPECT_EQ(samples.back().cadenceBuckets.from50to150ms, 1);
    EXPECT_EQ(world.timers->activeCount(), 0);  // no lifecycle timer

    observer.stop();
    observer.stop();
    world.source->tap(LinuxKey::a);
    EXPECT_EQ(samples.size(), 3u);
    EXPECT_EQ(world.source->listenerCount(), 0);
}
