/*
 * Tests the delivery metrics tracker, the latest-wins coalescer and the scripted fake observer,
 * which feed one shared set of counters. The tracker counts deliveries as begin/end pairs, keeps a
 * pending count that does not drop below zero, and keeps a high-water mark. Its snapshot returns
 * all counters together and is read while other threads record. The coalescer keeps one pending
 * sample and reports each replacement both to itself and to an optional shared tracker. The fake
 * observer returns a scripted start outcome, delivers only while running, and records deliveries,
 * stop cycles and burst timing into its tracker.
 */
#include "Keyboard/FakeKeyboardInputObserver.h"
#include "Keyboard/KeyboardObservationPerformance.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

using namespace glimmets;
using Buckets = KeyboardObservationCadenceBuckets;

namespace {

// Builds a cleared sample that differs only in its press count, so equality checks can tell
// samples apart by that one number.
KeyboardObservationSample withPresses(std::int64_t presses) {
    KeyboardObservationSample sample = KeyboardObservationSample::cleared;
    sample.pressCount = presses;
    return sample;
}

}  // namespace

TEST(KeyboardObservationPerformanceTracker, CountsDeliveriesAndNeverGoesBelowZeroPending) {
    KeyboardObservationPerformanceTracker tracker;
    EXPECT_EQ(tracker.snapshot(), KeyboardObservationPerformanceSnapshot::zero);

    // An end with no begin still counts as a delivered sample, but the pending count stays at 0
    // instead of going to -1.
    tracker.endDelivery();  // without a begin
    EXPECT_EQ(tracker.snapshot().currentPending, 0);
    EXPECT_EQ(tracker.snapshot().deliveredSampleCount, 1);

    tracker.beginDelivery();
    tracker.beginDelivery();
    tracker.endDelivery();
    tracker.recordCoalesceDrop();
    tracker.recordEnableDisableCycle();
    tracker.recordBurstDuration(0.25);
    // Trace: two begins raise pending to 2, which sets the high water to 2. One end leaves pending
    // at 1. The delivered count is 2: the earlier unmatched end plus this one.
    KeyboardObservationPerformanceSnapshot expected;
    expected.deliveredSampleCount = 2;
    expected.queueHighWater = 2;
    expected.currentPending = 1;
    expected.droppedByCoalesce = 1;
    expected.enableDisableCycles = 1;
    expected.lastBurstDurationSeconds = 0.25;
    EXPECT_EQ(tracker.snapshot(), expected);

    // A reset clears every field, the high-water mark included.
    tracker.reset();
    EXPECT_EQ(tracker.snapshot(), KeyboardObservationPerformanceSnapshot::zero);
}

TEST(KeyboardObservationPerformanceTracker, SnapshotsStayConsistentWhileAnotherThreadRecords) {
    KeyboardObservationPerformanceTracker tracker;
    constexpr std::int64_t deliveries = 20000;
    std::atomic<bool> done{false};

    // Each iteration runs begin and then end, so pending only moves 0→1→0 and the high water stays
    // at 1. A drop is recorded at i = 0, 100, 200, …
    std::thread recorder([&] {
        for (std::int64_t i = 0; i < deliveries; ++i) {
            tracker.beginDelivery();
            tracker.endDelivery();
            if (i % 100 == 0) tracker.recordCoalesceDrop();
        }
        done = true;
    });

    // Every snapshot is one locked read: a delivery is never half counted.
    std::int64_t lastDelivered = 0;
    std::int64_t reads = 0;
    // The reads == 0 guard makes sure at least one snapshot is checked even if the recorder
    // finishes before the first read.
    while (!done || reads == 0) {
        const auto snapshot = tracker.snapshot();
        ++reads;
        EXPECT_GE(snapshot.currentPending, 0);
        EXPECT_LE(snapshot.currentPending, 1);
        // The high water is 1 once any delivery has begun and 0 before that. A snapshot assembled
        // from fields read at different moments could break this.
        EXPECT_EQ(snapshot.queueHighWater, (snapshot.deliveredSampleCount + snapshot.currentPending > 0) ? 1 : 0);
        EXPECT_GE(snapshot.deliveredSampleCount, lastDelivered);
        // Drops trail deliveries by at most one per hundred. For example, right after i = 100
        // there are 101 deliveries and 2 drops, and 200 ≤ 201.
        EXPECT_LE(snapshot.droppedByCoalesce * 100, snapshot.deliveredSampleCount + 100);
        lastDelivered = snapshot.deliveredSampleCount;
    }
    recorder.join();

    const auto settled = tracker.snapshot();
    EXPECT_EQ(settled.deliveredSampleCount, deliveries);
    EXPECT_EQ(settled.currentPending, 0);
    EXPECT_EQ(settled.queueHighWater, 1);
    // The drops for i = 0, 100, …, 19900 make 20000 / 100 = 200.
    EXPECT_EQ(settled.droppedByCoalesce, deliveries / 100);
}

// Two threads record at the same time, and the test checks that no increment is lost between them.
TEST(KeyboardObservationPerformanceTracker, ConcurrentRecordersLoseNoCount) {
    KeyboardObservationPerformanceTracker tracker;
    constexpr int perThread = 10000;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < perThread; ++i) {
                tracker.beginDelivery();
                tracker.recordEnableDisableCycle();
                tracker.endDelivery();
            }
        });
    }
    for (auto& thread : threads) thread.join();
    const auto snapshot = tracker.snapshot();
    EXPECT_EQ(snapshot.deliveredSampleCount, 2 * perThread);
    EXPECT_EQ(snapshot.enableDisableCycles, 2 * perThread);
    EXPECT_EQ(snapshot.currentPending, 0);
    // The high water is 2 only if the two threads' begins overlapped at some point, so either 1 or
    // 2 is accepted.
    EXPECT_GE(snapshot.queueHighWater, 1);
    EXPECT_LE(snapshot.queueHighWater, 2);
}

TEST(KeyboardObservationLatestWinsCoalescer, KeepsOnlyTheNewestSampleAndCountsReplacements) {
    const auto tracker = std::make_shared<KeyboardObservationPerformanceTracker>();
    KeyboardObservationLatestWinsCoalescer coalescer(tracker);
    // An empty coalescer flushes nothing and does not count that as a flush.
    EXPECT_EQ(coalescer.flush(), std::nullopt);
    EXPECT_EQ(coalescer.flushCount(), 0);

    // The second offer replaces the first. The single drop shows up both in the coalescer and in
    // the shared tracker.
    coalescer.offer(withPresses(1));
    coalescer.offer(withPresses(2));
    EXPECT_EQ(coalescer.flush(), withPresses(2));
    EXPECT_EQ(coalescer.droppedCount(), 1);
    EXPECT_EQ(coalescer.flushCount(), 1);
    // The coalescer has a single slot, so its high water never exceeds 1.
    EXPECT_EQ(coalescer.highWater(), 1);
    EXPECT_EQ(tracker->snapshot().droppedByCoalesce, 1);
    // Flushing an empty slot returns nothing and leaves the flush count unchanged.
    EXPECT_EQ(coalescer.flush(), std::nullopt);
    EXPECT_EQ(coalescer.flushCount(), 1);

    // The first offer fills the emptied slot and the other 49 replace it, so the drop count goes
    // from 1 to 1 + 49 = 50.
    for (int i = 0; i < 50; ++i) coalescer.offer(withPresses(i));
    EXPECT_EQ(coalescer.highWater(), 1);
    EXPECT_EQ(coalescer.pending(), withPresses(49));
    EXPECT_EQ(coalescer.droppedCount(), 50);

    // A reset clears the pending sample and the coalescer's own counters but keeps its tracker
    // pointer.
    coalescer.reset();
    EXPECT_EQ(coalescer.pending(), std::nullopt);
    EXPECT_EQ(coalescer.highWater(), 0);
    EXPECT_EQ(coalescer.droppedCount(), 0);
    EXPECT_EQ(coalescer.flushCount(), 0);
    EXPECT_EQ(coalescer.metrics(), tracker);
    EXPECT_EQ(tracker->snapshot().droppedByCoalesce, 50);  // the metrics are not reset

    // Without a tracker, the coalescer still counts its own drops.
    KeyboardObservationLatestWinsCoalescer unmeasured;
    unmeasured.offer(withPresses(1));
    unmeasured.offer(withPresses(2));
    EXPECT_EQ(unmeasured.droppedCount(), 1);
}

TEST(FakeKeyboardInputObserver, StartsAsScriptedAndDeliversOnlyWhileRunning) {
    FakeKeyboardInputObserver observer;
    observer.performanceTracker = std::make_shared<KeyboardObservationPerformanceTracker>();
    std::vector<KeyboardObservationSample> received;
    const auto handler = [&](const KeyboardObservationSample& sample) { received.push_back(sample); };

    // When the scripted start fails, the start is still counted, but no handler is kept and
    // nothing runs. A later emit then reaches neither the handler nor the tracker.
    observer.startOutcome = KeyboardObservationStartOutcome::permissionUnavailable;
    EXPECT_EQ(observer.start(handler), KeyboardObservationStartOutcome::permissionUnavailable);
    EXPECT_EQ(observer.startCount(), 1);
    EXPECT_FALSE(observer.isRunning());
    EXPECT_FALSE(observer.retainsHandler());
    observer.emit(withPresses(1));
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(observer.performanceTracker->snapshot().deliveredSampleCount, 0);

    observer.startOutcome = KeyboardObservationStartOutcome::started;
    EXPECT_EQ(observer.start(handler), KeyboardObservationStartOutcome::started);
    EXPECT_TRUE(observer.isRunning());
    EXPECT_TRUE(observer.retainsHandler());
    observer.emit(withPresses(2));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], withPresses(2));

    // Every stop counts a cycle, even when nothing runs.
    observer.stop();
    observer.stop();
    EXPECT_EQ(observer.stopCount(), 2);
    // A stop releases the handler, and it does so after either call.
    EXPECT_FALSE(observer.retainsHandler());
    const auto snapshot = observer.performanceTracker->snapshot();
    EXPECT_EQ(snapshot.enableDisableCycles, 2);
    EXPECT_EQ(snapshot.deliveredSampleCount, 1);
    EXPECT_EQ(snapshot.queueHighWater, 1);
}

TEST(FakeKeyboardInputObserver, HighRateBurstDeliversCumulativeSamplesAndTimesIt) {
    FakeKeyboardInputObserver observer;
    observer.performanceTracker = std::make_shared<KeyboardObservationPerformanceTracker>();
    double clock = 100.0;
    // Each reading of the injected clock is half a second later than the one before. A burst reads
    // the clock twice, so it always measures 0.5.
    observer.uptime = [&clock] {
        const double now = clock;
        clock += 0.5;  // each reading half a second later
        return now;
    };
    std::vector<KeyboardObservationSample> received;
    ASSERT_EQ(observer.start([&](const KeyboardObservationSample& s) { received.push_back(s); }),
              KeyboardObservationStartOutcome::started);

    // With these arguments the burst delivers four cumulative samples. The alternating edges give
    // 2 presses and 2 releases, and all three intervals land in the second cadence bucket.
    const double duration = observer.emitHighRateBurst(4, 0.1, 3.0);
    EXPECT_DOUBLE_EQ(duration, 0.5);
    ASSERT_EQ(received.size(), 4u);
    for (std::int64_t i = 0; i < 4; ++i) {
        // Sample i carries i + 1 events but only i intervals, because the first edge of a run has
        // none.
        EXPECT_EQ(received[i].eventCount, i + 1);
        EXPECT_TRUE(received[i].hasOpaqueKeyIdentity);
        EXPECT_EQ(received[i].capability, KeyboardObservationCapability::available);
        EXPECT_EQ(received[i].cadenceBuckets.total(), i);
    }
    const auto& last = received.back();
    EXPECT_EQ(last.pressCount, 2);
    EXPECT_EQ(last.releaseCount, 2);
    EXPECT_EQ(last.cadenceBuckets, (Buckets{0, 3, 0, 0}));
    EXPECT_EQ(last.lastCallbackLatency, std::nullopt);
    EXPECT_FALSE(last.hadDroppedEvents || last.wasDisabledBySystem || last.wasRestarted);

    const auto snapshot = observer.performanceTracker->snapshot();
    EXPECT_EQ(snapshot.deliveredSampleCount, 4);
    EXPECT_EQ(snapshot.queueHighWater, 1);
    EXPECT_EQ(snapshot.currentPending, 0);
    EXPECT_EQ(snapshot.lastBurstDurationSeconds, 0.5);

    // Not running: nothing delivered or counted, but the (empty) burst is still timed.
    observer.stop();
    received.clear();
    // While stopped, the clock is still read twice, so both calls return 0.5, even the one with a
    // count of 0.
    EXPECT_DOUBLE_EQ(observer.emitHighRateBurst(3, 0.01, 0.0), 0.5);
    EXPECT_DOUBLE_EQ(observer.emitHighRateBurst(0, 0.01, 0.0), 0.5);
    EXPECT_TRUE(received.empty());
    EXPECT_EQ(observer.performanceTracker->snapshot().deliveredSampleCount, 4);
}
