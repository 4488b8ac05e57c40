/*
 * Queues closures under one mutex and runs them one at a time, in queue order, on a single worker
 * thread. Destruction sets the stop flag, wakes the worker and joins it only after the queue has
 * drained.
 */
#include "KeychainSessionStoreCoordinator.h"

namespace glimmets {

KeychainSessionStoreCoordinator& KeychainSessionStoreCoordinator::shared() {
    static KeychainSessionStoreCoordinator coordinator;
    return coordinator;
}

KeychainSessionStoreCoordinator::KeychainSessionStoreCoordinator() : worker_([this] { work(); }) {}

KeychainSessionStoreCoordinator::~KeychainSessionStoreCoordinator() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    worker_.join();
}

void KeychainSessionStoreCoordinator::run(std::function<void()> step) {
    {
        std::lock_guard lock(mutex_);
        steps_.push_back(std::move(step));
    }
    wake_.notify_one();
}

void KeychainSessionStoreCoordinator::work() {
    for (;;) {
        std::function<void()> step;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !steps_.empty(); });
            if (steps_.empty()) return;  // stopping, and nothing left
            step = std::move(steps_.front());
            steps_.pop_front();
        }
        // The step runs outside the lock, so it may itself call run without deadlocking. A slow
        // step delays later steps but never blocks callers of run.
        step();
    }
}

}  // namespace glimmets
