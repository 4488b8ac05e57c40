/*
 * Fills a keyboard observer's environment with live defaults for every piece left empty, keeps one
 * process-wide record of access requests, and brings work onto the application's thread through a
 * QObject that lives there.
 */
#include "Runtime/Input/KeyboardObservation/KeyboardObserverEnvironment.h"

#include "Runtime/Platform/GlimmetPlatformServices.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <chrono>

namespace glimmets {

std::shared_ptr<KeyboardObserverAccessRequests> KeyboardObserverAccessRequests::process() {
    // A function-local static, so every caller gets the same record, created once.
    static const auto record = std::make_shared<KeyboardObserverAccessRequests>();
    return record;
}

KeyboardObserverEnvironment KeyboardObserverEnvironment::live() { return KeyboardObserverEnvironment{}.completed(); }

KeyboardObserverEnvironment KeyboardObserverEnvironment::completed() const {
    KeyboardObserverEnvironment filled = *this;
    if (!filled.source) filled.source = GlimmetPlatformServices::shared().keyboardActivitySource();
    if (!filled.timers) filled.timers = std::make_shared<QtKeyboardObservationTimers>();
    if (!filled.uptime) {
        filled.uptime = [] {
            // Steady-clock seconds since that clock's epoch: monotonic, so the difference between
            // two readings never goes negative when the wall clock changes.
            return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
    if (!filled.accessRequests) filled.accessRequests = KeyboardObserverAccessRequests::process();
    return filled;
}

KeyboardObserverMainThread::KeyboardObserverMainThread() : context_(std::make_unique<QObject>()) {
    // Queued work runs on the thread that owns the context, so it is moved to the application's
    // thread; with no application it stays on the creating thread.
    if (auto* app = QCoreApplication::instance()) context_->moveToThread(app->thread());
}

KeyboardObserverMainThread::~KeyboardObserverMainThread() = default;

bool KeyboardObserverMainThread::isCurrent() {
    const auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void KeyboardObserverMainThread::post(std::function<void()> work) {
    // Queued even when called on the main thread, so the work never runs inside the caller.
    QMetaObject::invokeMethod(context_.get(), std::move(work), Qt::QueuedConnection);
}

}  // namespace glimmets
