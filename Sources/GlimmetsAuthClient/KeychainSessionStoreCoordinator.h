#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace glimmets {

// The one serial executor of the process on which every secure-item call of every session store runs:
// one worker thread, steps in the order they were queued, one at a time. Holds no data of its own.
class KeychainSessionStoreCoordinator {
public:
    // Made on first use; at exit it finishes the steps already queued.
    static KeychainSessionStoreCoordinator& shared();

    // Runs the step on the worker after every step queued before it; never blocks the caller.
    void run(std::function<void()> step);

    std::thread::id workerThread() const { return worker_.get_id(); }

    ~KeychainSessionStoreCoordinator();
    KeychainSessionStoreCoordinator(const KeychainSessionStoreCoordinator&) = delete;
    KeychainSessionStoreCoordinator& operator=(const KeychainSessionStoreCoordinator&) = delete;

private:
    KeychainSessionStoreCoordinator();
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> steps_;
    bool stopping_ = false;
    std::thread worker_;  // last: starts once the rest is set
};

}  // namespace glimmets
