/*
 * Runs queued jobs one at a time, in order, on a single worker thread started by the constructor.
 * enqueue appends under the mutex and wakes the worker. run takes the front job, runs it with the
 * lock released, and signals idle_ once the queue has drained. The destructor sets stopping_, but
 * the worker leaves only when the queue is empty, so every job queued before destruction still
 * runs before join returns.
 */
#include "AchievementBackgroundWriter.h"

#include "Foundation/Log.h"

#include <exception>
#include <string>

namespace glimmets {

// worker_ is declared last, so the mutex, the condition variables and the flags are built before
// the thread starts running run().
AchievementBackgroundWriter::AchievementBackgroundWriter() : worker_([this] { run(); }) {}

AchievementBackgroundWriter::~AchievementBackgroundWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void AchievementBackgroundWriter::enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void AchievementBackgroundWriter::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    // busy_ covers a job already taken off the queue but still running, so an empty queue alone
    // does not count as idle.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void AchievementBackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping with nothing left
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // Unlocked while the job runs, so enqueue and waitUntilIdle are not held up for the length
        // of a job.
        lock.unlock();
        try {
            job();
        } catch (const std::exception& error) {
            logLine("Achievements", std::string("background achievement work failed: ") + error.what());
        } catch (...) {
            logLine("Achievements", "background achievement work failed");
        }
        lock.lock();
        busy_ = false;
        // notify_all, because any number of threads may be blocked in waitUntilIdle.
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace glimmets
