#pragma once

#include "KeyboardActivitySource.h"
#include "Runtime/Input/KeyboardObservation/KeyboardObservationTimers.h"

#include <functional>
#include <memory>

class QObject;

namespace glimmets {

// Whether an observer already asked for access in this process; shared by every observer, so that
// nobody asks twice.
struct KeyboardObserverAccessRequests {
    bool hasAttemptedListenAccessRequest = false;
    bool hasAttemptedAccessibilityRequest = false;

    // The process's one record.
    static std::shared_ptr<KeyboardObserverAccessRequests> process();
};

// What a keyboard observer runs on. Missing pieces are the live ones.
struct KeyboardObserverEnvironment {
    std::shared_ptr<KeyboardActivitySource> source;             // the application's
    std::shared_ptr<KeyboardObservationTimerScheduling> timers;  // Qt timers on the main thread
    std::function<double()> uptime;                              // seconds on a monotonic clock
    std::shared_ptr<KeyboardObserverAccessRequests> accessRequests;  // the process's record

    static KeyboardObserverEnvironment live();
    // This one with every missing piece filled in with the live one.
    KeyboardObserverEnvironment completed() const;
};

// Brings work that arrives on another thread to the main thread. Work still queued when this goes is
// dropped.
class KeyboardObserverMainThread {
public:
    KeyboardObserverMainThread();
    ~KeyboardObserverMainThread();
    KeyboardObserverMainThread(const KeyboardObserverMainThread&) = delete;
    KeyboardObserverMainThread& operator=(const KeyboardObserverMainThread&) = delete;

    // True on the application's thread, and anywhere while there is no application.
    static bool isCurrent();
    void post(std::function<void()> work);

private:
    std::unique_ptr<QObject> context_;
};

}  // namespace glimmets
