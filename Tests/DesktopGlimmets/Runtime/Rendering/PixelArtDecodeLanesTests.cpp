// Quitting while the decode lanes are busy: queued work is dropped, running work finishes before
// stop() returns, and nothing runs afterwards, every time.

#include "Runtime/Rendering/PixelArtDecodeLanes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace glimmets;

TEST(PixelArtThreadPoolLanes, StoppingDuringABurstDropsTheQueueAndWaitsForRunningDecodes) {
    constexpr int burst = 40;
    for (int iteration = 0; iteration < 20; ++iteration) {
        PixelArtThreadPoolLanes lanes;
        std::atomic<int> started{0};
        std::atomic<int> running{0};
        std::atomic<int> finished{0};
        for (int i = 0; i < burst; ++i) {
            lanes.submit(i % 2 ? PixelArtDecodeLanes::Lane::urgent : PixelArtDecodeLanes::Lane::bulk, [&] {
                ++started;
                ++running;
                std::this_thread::sleep_for(std::chrono::milliseconds(3));  // a decode
                --running;
                ++finished;
            });
        }
        // Some decodes have begun: the quit comes in the middle of the burst.
        while (started == 0) std::this_thread::yield();

        const auto report = lanes.stop();
        EXPECT_EQ(running.load(), 0) << "iteration " << iteration << ": a decode still runs after stop()";
        const int startedAtStop = started.load();
        EXPECT_EQ(finished.load(), startedAtStop);
        EXPECT_LT(startedAtStop, burst) << "iteration " << iteration << ": the queue was not dropped";
        EXPECT_GE(report.droppedQueued, 1);
        EXPECT_LE(report.droppedQueued + report.finishedRunning, burst);

        // Nothing queued before or after the stop runs later.
        lanes.submit(PixelArtDecodeLanes::Lane::urgent, [&] { ++started; });
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(started.load(), startedAtStop) << "iteration " << iteration;
    }
}
