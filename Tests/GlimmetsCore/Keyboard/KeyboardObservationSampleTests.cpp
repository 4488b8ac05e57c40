/*
 * Tests the value types and pure logic beneath keyboard observation. The cadence buckets sort one
 * interval into one of four lower-inclusive ranges. The sample is a ten-field value whose equality
 * covers every field. The aggregate engine folds press and release edges into a sample and keeps
 * the last edge time, so it can measure intervals between any two edges. The access gate decides
 * whether to proceed and whether to ask the system, and it asks only when preflight failed, a
 * request is allowed and none was made before.
 */
#include "Keyboard/KeyboardListenAccessGate.h"
#include "Keyboard/KeyboardObservationAggregateEngine.h"
#include "Keyboard/KeyboardObservationSample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <type_traits>

using namespace glimmets;
using Capability = KeyboardObservationCapability;
using Edge = KeyboardObservationAggregateEngine::Edge;
using Buckets = KeyboardObservationCadenceBuckets;

namespace {

// Records a single interval into fresh buckets, so each case checks exactly one classification.
Buckets bucketsOf(double seconds) {
    Buckets buckets;
    buckets.recordInterval(seconds);
    return buckets;
}

}  // namespace

TEST(KeyboardObservationCadenceBuckets, EachBucketIncludesItsLowerBound) {
    struct Case {
        double seconds;
        Buckets expected;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The boundaries 0.05, 0.15 and 0.4 belong to the higher bucket. Zero and negative values land
    // in the first bucket, while NaN and infinity land in the last.
    const Case cases[] = {
        {0.04, {1, 0, 0, 0}},    {0.0, {1, 0, 0, 0}},       {-0.3, {1, 0, 0, 0}},  {0.0499, {1, 0, 0, 0}},
        {0.05, {0, 1, 0, 0}},    {0.1499, {0, 1, 0, 0}},    {0.15, {0, 0, 1, 0}},  {0.3999, {0, 0, 1, 0}},
        {0.4, {0, 0, 0, 1}},     {12.0, {0, 0, 0, 1}},      {nan, {0, 0, 0, 1}},
        {std::numeric_limits<double>::infinity(), {0, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bucketsOf(c.seconds), c.expected) << c.seconds;
    }
    // Two time stamps whose difference falls a rounding error below 50 ms count under 50 ms.
    const double justBelow = std::nextafter(0.05, 0.0);
    EXPECT_EQ(bucketsOf(justBelow), (Buckets{1, 0, 0, 0}));

    // Every interval adds exactly one count, whatever its value, so the total equals the 12 cases.
    Buckets all = Buckets::empty;
    for (const auto& c : cases) all.recordInterval(c.seconds);
    EXPECT_EQ(all.total(), static_cast<std::int64_t>(std::size(cases)));
    EXPECT_EQ(Buckets::empty.total(), 0);
}

TEST(KeyboardObservationSample, ClearedValueAndEqualityCoverEveryField) {
    const auto& cleared = KeyboardObservationSample::cleared;
    EXPECT_EQ(cleared.eventCount, 0);
    EXPECT_EQ(cleared.cadenceBuckets, Buckets::empty);
    EXPECT_FALSE(cleared.hasOpaqueKeyIdentity);
    EXPECT_EQ(cleared.lastCallbackLatency, std::nullopt);
    EXPECT_EQ(cleared.capability, Capability::unknown);
    EXPECT_EQ(KeyboardObservationSample{}, cleared);

    KeyboardObservationSample zeroLatency = cleared;
    zeroLatency.lastCallbackLatency = 0.0;
    EXPECT_NE(zeroLatency, cleared);  // an absent latency equals only an absent latency

    // The flags no engine sets still travel with the sample and take part in equality.
    for (auto flag : {&KeyboardObservationSample::hadDroppedEvents, &KeyboardObservationSample::wasDisabledBySystem,
                      &KeyboardObservationSample::wasRestarted, &KeyboardObservationSample::hasOpaqueKeyIdentity}) {
        // The pointer-to-member sets one flag at a time on a fresh copy, so each field is checked
        // on its own in the equality.
        KeyboardObservationSample flagged = cleared;
        flagged.*flag = true;
        EXPECT_NE(flagged, cleared);
    }
}

TEST(KeyboardObservationSample, CarriesCountsAndFlagsButNoKeyCodeOrText) {
    // Binding exactly ten members fails to compile the moment a field is added, such as a key code.
    const auto& [eventCount, pressCount, releaseCount, cadenceBuckets, hasOpaqueKeyIdentity, lastCallbackLatency,
                 capability, hadDroppedEvents, wasDisabledBySystem, wasRestarted] = KeyboardObservationSample::cleared;
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(eventCount)>, std::int64_t>);
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(pressCount)>, std::int64_t>);
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(releaseCount)>, std::int64_t>);
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(cadenceBuckets)>, Buckets>);
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(hasOpaqueKeyIdentity)>, bool>);
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(lastCallbackLatency)>, std::optional<double>>);
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(capability)>, Capability>);
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(hadDroppedEvents)>, bool>);
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(wasDisabledBySystem)>, bool>);
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(wasRestarted)>, bool>);
    // The capability enum must stay one byte wide.
    static_assert(sizeof(Capability) == 1);
    SUCCEED();
}

TEST(KeyboardObservationAggregateEngine, FoldsPressesAndReleasesWithIntervalsBetweenAnyEdges) {
    KeyboardObservationAggregateEngine engine;
    // The first edge counts the event and the press and turns an unknown capability into
    // available. Its time becomes the start point for the next interval.
    EXPECT_EQ(engine.apply(Edge::press(false, 10.0)), KeyboardObservationAggregateEngine::ApplyResult::updated);
    EXPECT_EQ(engine.sample.eventCount, 1);
    EXPECT_EQ(engine.sample.pressCount, 1);
    EXPECT_EQ(engine.sample.cadenceBuckets, Buckets::empty);  // the first edge of a run has no interval
    EXPECT_EQ(engine.sample.capability, Capability::available);
    EXPECT_EQ(engine.lastEventTime, 10.0);

    engine.apply(Edge::release(false, 10.04));  // a press and its release: one interval
    engine.apply(Edge::press(false, 10.14));
    engine.apply(Edge::release(false, 10.5));
    EXPECT_EQ(engine.sample.eventCount, 4);
    EXPECT_EQ(engine.sample.pressCount, 2);
    EXPECT_EQ(engine.sample.releaseCount, 2);
    // Trace: 10.04 − 10.0 = 0.04 goes to bucket 0, 10.14 − 10.04 = 0.10 to bucket 1, and 10.5 −
    // 10.14 = 0.36 to bucket 2.
    EXPECT_EQ(engine.sample.cadenceBuckets, (Buckets{1, 1, 1, 0}));
    EXPECT_FALSE(engine.sample.hasOpaqueKeyIdentity);

    // Key identity is sticky for the run.
    engine.apply(Edge::press(true, 11.0));
    engine.apply(Edge::release(false, 11.1));
    engine.apply(Edge::press(false, 11.2));
    // One edge with an identity was enough. The later edges without one do not clear the flag.
    EXPECT_TRUE(engine.sample.hasOpaqueKeyIdentity);
    EXPECT_FALSE(engine.sample.hadDroppedEvents);
    EXPECT_FALSE(engine.sample.wasRestarted);
    EXPECT_EQ(engine.sample.lastCallbackLatency, std::nullopt);
}

TEST(KeyboardObservationAggregateEngine, SystemDisabledClearsAndStaysUntilReset) {
    KeyboardObservationAggregateEngine engine;
    for (int i = 0; i < 6; ++i) engine.apply(Edge::press(true, i * 0.1));

    // The system-disabled edge returns its own result and replaces the whole sample with a cleared
    // one, set only to systemDisabled with its flag. The last event time is dropped as well.
    EXPECT_EQ(engine.apply(Edge::systemDisabled()), KeyboardObservationAggregateEngine::ApplyResult::systemDisabled);
    KeyboardObservationSample expected = KeyboardObservationSample::cleared;
    expected.capability = Capability::systemDisabled;
    expected.wasDisabledBySystem = true;
    EXPECT_EQ(engine.sample, expected);
    EXPECT_EQ(engine.lastEventTime, std::nullopt);

    // Later edges count again from zero, but the capability stays where the system put it.
    engine.apply(Edge::press(false, 5.0));
    // Counting restarts at 1, and since no earlier time is kept, this edge records no interval.
    EXPECT_EQ(engine.sample.eventCount, 1);
    EXPECT_EQ(engine.sample.cadenceBuckets, Buckets::empty);
    EXPECT_EQ(engine.sample.capability, Capability::systemDisabled);
    engine.apply(Edge::release(false, 5.2));
    EXPECT_EQ(engine.sample.capability, Capability::systemDisabled);

    // A reset makes the engine equal to a default-constructed one, and the capability goes back to
    // unknown.
    engine.reset();
    EXPECT_EQ(engine, KeyboardObservationAggregateEngine{});
    EXPECT_EQ(engine.sample.capability, Capability::unknown);
}

TEST(KeyboardObservationAggregateEngine, StartsFromAGivenSampleAndComparesBySampleAndTime) {
    KeyboardObservationSample start = KeyboardObservationSample::cleared;
    start.capability = Capability::permissionDenied;
    start.pressCount = 7;
    start.eventCount = 7;
    // An engine built from a given sample continues its counts (7 presses become 8) but starts
    // without a last event time.
    KeyboardObservationAggregateEngine engine(start);
    EXPECT_EQ(engine.lastEventTime, std::nullopt);
    engine.apply(Edge::press(false, 1.0));
    EXPECT_EQ(engine.sample.pressCount, 8);
    EXPECT_EQ(engine.sample.capability, Capability::permissionDenied);  // only unknown becomes available

    KeyboardObservationAggregateEngine same(start);
    same.apply(Edge::press(false, 1.0));
    // Equality compares both the sample and the last event time, so changing only the time makes
    // the engines unequal.
    EXPECT_EQ(engine, same);
    same.lastEventTime = 2.0;
    EXPECT_NE(engine, same);
}

TEST(KeyboardListenAccessGate, ResolvesAndAsksTheSystemAtMostOnce) {
    using Decision = KeyboardListenAccessDecision;
    struct Case {
        bool preflight, allowRequest, alreadyRequested, requestGranted;
        KeyboardListenAccessResolution expected;
    };
    // When preflight is true, the gate proceeds without asking. When it is false and a request is
    // either not allowed or already made, the result is permissionUnavailable without asking. Only
    // the remaining combination asks, and the decision then follows the grant.
    const Case cases[] = {
        {true, true, false, false, {Decision::proceed, false}},
        {true, false, true, false, {Decision::proceed, false}},
        {false, false, false, true, {Decision::permissionUnavailable, false}},
        {false, true, true, true, {Decision::permissionUnavailable, false}},
        {false, true, false, true, {Decision::proceed, true}},
        {false, true, false, false, {Decision::permissionUnavailable, true}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyboardListenAccessGate::resolve(c.preflight, c.allowRequest, c.alreadyRequested, c.requestGranted),
                  c.expected);
        // The overload that takes a closure must call it exactly when didRequest is set, and at
        // most once.
        int asked = 0;
        const auto resolution = KeyboardListenAccessGate::resolve(c.preflight, c.allowRequest, c.alreadyRequested,
                                                                  [&] {
                                                                      ++asked;
                                                                      return c.requestGranted;
                                                                  });
        EXPECT_EQ(resolution, c.expected);
        EXPECT_EQ(asked, c.expected.didRequest ? 1 : 0);
    }

    // A caller that keeps the flag, as the observers do, never asks twice in a process.
    bool alreadyRequested = false;
    int asked = 0;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto resolution = KeyboardListenAccessGate::resolve(false, true, alreadyRequested, [&] {
            ++asked;
            return false;
        });
        // Carrying didRequest into the flag stops the second and third attempts from asking again.
        alreadyRequested = alreadyRequested || resolution.didRequest;
        EXPECT_EQ(resolution.decision, Decision::permissionUnavailable);
    }
    EXPECT_EQ(asked, 1);
}
