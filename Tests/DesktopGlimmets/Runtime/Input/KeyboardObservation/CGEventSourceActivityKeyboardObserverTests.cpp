// The activity observer over a fake key source, a fake secure-input probe and scripted timers.

#include "Runtime/Input/KeyboardObservation/CGEventSourceActivityKeyboardObserver.h"

#include "KeyboardObserverTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Outcome = KeyboardObservationStartOutcome;

struct Fixture {
    ScriptedKeyboardObserverWorld world;
    std::shared_ptr<FakeKeyboardObservationSecureInputProbe> secure =
        std::make_shared<FakeKeyboardObservationSecureInputProbe>(false);
    std::vector<KeyboardObservationSample> samples;

    std::unique_ptr<CGEventSourceActivityKeyboardObserver> make() {
        auto observer = std::make_unique<CGEventSourceActivityKeyboardObserver>(world.environment());
        observer->secureInputProbe = secure;
        return observer;
    }
    KeyboardObservationSampleHandler recorder() {
        return [this](const KeyboardObservationSample& sample) { samples.push_back(sample); };
    }
};

}  // namespace

TEST(CGEventSourceActivityKeyboardObserver, StartOutcomesComeInOrderAndAFailedStartKeepsNoHandler) {
    struct Case {
        const char* name;
        bool product;
        bool secure;
        bool sourceAvailable;
        Outcome expected;
    };
    const Case cases[] = {
        {"everything fine", true, false, true, Outcome::started},
        {"product off wins", false, true, false, Outcome::productDisabled},
        {"secure input", true, true, false, Outcome::secureInputActive},
        {"no key source", true, false, false, Outcome::permissionUnavailable},
    };
    for (const Case& c : cases) {
        Fixture fixture;
        fixture.secure->enabled = c.secure;
        fixture.world.source->available = c.sourceAvailable;
        auto observer = fixture.make();
        observer->productObservationEnabled = c.product;
        EXPECT_EQ(observer->start(fixture.recorder()), c.expected) << c.name;
        const bool started = c.expected == Outcome::started;
        EXPECT_EQ(fixture.samples.size(), started ? 1u : 0u) << c.name;
        EXPECT_EQ(fixture.world.timers->activeCount(), started ? 1 : 0) << c.name;
        EXPECT_EQ(fixture.world.source->listenerCount(), started ? 1 : 0) << c.name;
        if (!c.product) {
            EXPECT_EQ(fixture.secure->callCount(), 0) << c.name;
        }
        fixture.world.timers->advance(1);
        EXPECT_EQ(fixture.samples.size(), started ? 5u : 0u) << c.name;
    }

    Fixture fixture;
    auto observer = fixture.make();
    ASSERT_EQ(observer->start(fixture.recorder()), Outcome::started);
    std::vector<KeyboardObservationSample> other;
    EXPECT_EQ(observer->start([&](const auto& sample) { other.push_back(sample); }), Outcome::alreadyObserving);
    fixture.world.timers->advance(0.25);
    EXPECT_EQ(fixture.samples.size(), 2u);
    EXPECT_TRUE(other.empty());
}

TEST(CGEventSourceActivityKeyboardObserver, DeliversAFirstSampleDuringStartThenOnePerTickWithRisingCounts) {
    Fixture fixture;
    auto observer = fixture.make();
    ASSERT_EQ(observer->start(fixture.recorder()), Outcome::started);
    ASSERT_EQ(fixture.samples.size(), 1u);
    KeyboardObservationSample first = KeyboardObservationSample::cleared;
    first.capability = KeyboardObservationCapability::available;
    EXPECT_EQ(fixture.samples[0], first);

    // Idle ticks still deliver.
    fixture.world.timers->advance(0.5);
    ASSERT_EQ(fixture.samples.size(), 3u);
    EXPECT_EQ(fixture.samples[2], first);

    // Two keys typed, one held with a repeat, and a modifier alone (not counted).
    auto& source = *fixture.world.source;
    source.tap(LinuxKey::a);
    source.tap(LinuxKey::enter);
    source.tap(LinuxKey::leftShift);
    fixture.world.timers->advance(0.25);
    source.press(LinuxKey::a);
    source.press(LinuxKey::a);
    source.release(LinuxKey::a);
    fixture.world.timers->advance(0.25);
    ASSERT_EQ(fixture.samples.size(), 5u);
    const auto& afterTwo = fixture.samples[3];
    EXPECT_EQ(afterTwo.pressCount, 2);
    EXPECT_EQ(afterTwo.releaseCount, 2);
    EXPECT_EQ(afterTwo.eventCount, 4);
    EXPECT_FALSE(afterTwo.hasOpaqueKeyIdentity);
    EXPECT_EQ(afterTwo.capability, KeyboardObservationCapability::available);
    const auto& afterHold = fixture.samples[4];
    EXPECT_EQ(afterHold.pressCount, 4);
    EXPECT_EQ(afterHold.releaseCount, 3);
    // One interval between the two ticks that saw typing: 0.25 s.
    EXPECT_EQ(afterHold.cadenceBuckets.from150to400ms, 1);
    EXPECT_EQ(afterHold.cadenceBuckets.total(), 1);

    // Counts run from the last start.
    observer->stop();
    fixture.samples.clear();
    source.tap(LinuxKey::a);
    ASSERT_EQ(observer->start(fixture.recorder()), Outcome::started);
    EXPECT_EQ(fixture.samples.back().eventCount, 0);
}

TEST(CGEventSourceActivityKeyboardObserver, PollsAtTheSampleIntervalButNeverFasterThanATenthOfASecond) {
    struct Case {
        double sampleInterval;
        double expectedPoll;
        std::size_t samplesInOneSecond;  // the first one during start included
    };
    const Case cases[] = {
        {0.05, 0.1, 11}, {0.1, 0.1, 11}, {0.25, 0.25, 5}, {0.5, 0.5, 3}, {1.0, 1.0, 2},
        {-1, 0.1, 11},   {std::numeric_limits<double>::quiet_NaN(), 0.25, 5},
    };
    for (const Case& c : cases) {
        Fixture fixture;
        auto observer = fixture.make();
        observer->sampleInterval = c.sampleInterval;
        EXPECT_DOUBLE_EQ(CGEventSourceActivityKeyboardObserver::pollInterval(c.sampleInterval), c.expectedPoll);
        ASSERT_EQ(observer->start(fixture.recorder()), Outcome::started);
        EXPECT_DOUBLE_EQ(fixture.world.timers->activeInterval(), c.expectedPoll) << c.sampleInterval;
        fixture.world.timers->advance(1.0);
        EXPECT_EQ(fixture.samples.size(), c.samplesInOneSecond) << c.sampleInterval;
    }
}

TEST(CGEventSourceActivityKeyboardObserver, SecureInputAtATickStopsItWithOneCallbackAndNoSample) {
    Fixture fixture;
    auto observer = fixture.make();
    int secure = 0;
    observer->onSecureInputActive = [&] { ++secure; };
    ASSERT_EQ(observer->start(fixture.recorder()), Outcome::started);
    fixture.world.timers->advance(0.25);
    ASSERT_EQ(fixture.samples.size(), 2u);
    fixture.secure->enabled = true;
    fixture.world.source->tap(LinuxKey::a);
    fixture.world.timers->advance(1);
    EXPECT_EQ(secure, 1);
    EXPECT_EQ(fixture.samples.size(), 2u);
    EXPECT_FALSE(observer->isRunning());
    EXPECT_FALSE(observer->onSecureInputActive);
    EXPECT_EQ(fixture.world.timers->activeCount(), 0);
    EXPECT_EQ(fixture.world.source->listenerCount(), 0);
}

TEST(CGEventSourceActivityKeyboardObserver, StopTwiceDestroyWithoutStopAndStopInsideDelivery) {
    Fixture fixture;
    auto observer = fixture.make();
    observer->onSecureInputActive = [] {};
    observer->stop();  // never ran: keeps what the owner set
    EXPECT_TRUE(observer->onSecureInputActive);
    ASSERT_EQ(observer->start(fixture.recorder()), Outcome::started);
    observer->stop();
    observer->stop();
    EXPECT_FALSE(observer->onSecureInputActive);
    EXPECT_EQ(fixture.world.timers->activeCount(), 0);

    ASSERT_EQ(observer->start(fixture.recorder()), Outcome::started);
    observer.reset();
    EXPECT_EQ(fixture.world.timers->activeCount(), 0);
    EXPECT_EQ(fixture.world.source->listenerCount(), 0);
    const auto delivered = fixture.samples.size();
    fixture.world.timers->advance(1);
    EXPECT_EQ(fixture.samples.size(), delivered);

    // The first sample's receiver stops the observer: start still reports the start, and no timer runs.
    Fixture second;
    auto stopped = second.make();
    int calls = 0;
    EXPECT_EQ(stopped->start([&](const auto&) {
        ++calls;
        stopped->stop();
    }),
              Outcome::started);
    EXPECT_FALSE(stopped->isRunning());
    EXPECT_EQ(second.world.timers->activeCount(), 0);
    // A tick's receiver destroys it.
    auto destroyed = second.make();
    ASSERT_EQ(destroyed->start([&](const auto&) {
        if (++calls == 3) destroyed.reset();
    }),
              Outcome::started);
    second.world.timers->advance(1);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(destroyed, nullptr);
}
