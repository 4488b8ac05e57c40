// Quitting while the decode lanes are busy: queued work is dropped, running work finishes before
// stop() returns, and nothing runs afterwards, every time. Lanes nobody needs any more let their idle
// threads go at once and still take work afterwards.

#include "Runtime/Rendering/PixelArtDecodeLanes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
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

namespace {

// The process's threads whose (cut) name starts so.
int threadsNamed(const std::string& prefix) {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        std::getline(std::ifstream(task.path() / "comm"), name);
        count += name.starts_with(prefix) ? 1 : 0;
    }
    return count;
}

// True once the condition holds, false after two seconds.
bool within(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace

TEST(PixelArtThreadPoolLanes, IdleWorkersEndWhenNoLongerNeededUnlessWorkIsQueued) {
    PixelArtThreadPoolLanes lanes({"lanetest.urgent", "lanetest.bulk", 1});
    std::atomic<int> done{0};
    std::atomic<bool> hold{true};
    std::atomic<bool> holding{false};
    lanes.submit(PixelArtDecodeLanes::Lane::urgent, [&] { ++done; });
    lanes.submit(PixelArtDecodeLanes::Lane::bulk, [&] {
        holding = true;
        while (hold) std::this_thread::yield();
        ++done;
    });
    lanes.submit(PixelArtDecodeLanes::Lane::bulk, [&] { ++done; });  // waits behind the held one
    // Both lanes' threads run (and carry their names) before they are counted.
    ASSERT_TRUE(within([&] { return done == 1 && holding; }));
    lanes.endIdleWorkers();
    EXPECT_EQ(threadsNamed("lanetest"), 2) << "queued work keeps the lanes";

    hold = false;
    ASSERT_TRUE(within([&] { return done == 3; }));
    lanes.endIdleWorkers();
    EXPECT_TRUE(within([] { return threadsNamed("lanetest") == 0; })) << threadsNamed("lanetest") << " left";

    lanes.submit(PixelArtDecodeLanes::Lane::urgent, [&] { ++done; });
    EXPECT_TRUE(within([&] { return done == 4; })) << "the lanes take work again";
}
