#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

namespace glimmets {

// A process-wide optional callback: assigned on the main thread at launch and termination, called from
// any thread. Reads and writes never tear, and the callback runs outside the lock so that it may
// replace or clear itself.
template <class... Args>
class ProcessWideCallback {
public:
    using Function = std::function<void(Args...)>;

    void set(Function function) {
        auto shared = function ? std::make_shared<const Function>(std::move(function)) : nullptr;
        std::lock_guard lock(mutex_);
        function_ = std::move(shared);
    }
    void clear() { set(nullptr); }
    bool isSet() const { return current() != nullptr; }

    // Calls the callback when one is set; returns whether it was called.
    bool callIfSet(Args... args) const {
        const auto function = current();
        if (!function) return false;
        (*function)(std::forward<Args>(args)...);
        return true;
    }

private:
    std::shared_ptr<const Function> current() const {
        std::lock_guard lock(mutex_);
        return function_;
    }

    mutable std::mutex mutex_;
    std::shared_ptr<const Function> function_;
};

}  // namespace glimmets
