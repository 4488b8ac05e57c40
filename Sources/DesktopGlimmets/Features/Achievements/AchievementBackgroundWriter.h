#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace glimmets {

// One worker thread that runs the achievement document work in the order it was handed over, so that
// every writer of "progress.json" and "presentation.json" (the recording road, the sync) is serialised
// and none of them blocks the frame path.
class AchievementBackgroundWriter {
public:
    AchievementBackgroundWriter();
    // Runs whatever is still queued, then stops the worker.
    ~AchievementBackgroundWriter();

    AchievementBackgroundWriter(const AchievementBackgroundWriter&) = delete;
    AchievementBackgroundWriter& operator=(const AchievementBackgroundWriter&) = delete;

    // Queues a job and returns at once. A job that throws is logged; the worker goes on.
    void enqueue(std::function<void()> job);

    // Blocks until every job queued before the call has run (shutdown, tests).
    void waitUntilIdle();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace glimmets
