#pragma once

#include "FakeWindowListSource.h"
#include "Runtime/WindowPhysics/WindowObservationQueue.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace glimmets::testsupport {

// The worker under the test's hand: work waits until the test runs it.
class ManualWindowObservationQueue final : public WindowObservationQueue {
public:
    void async(std::function<void()> work) override { work_.push_back(std::move(work)); }
    std::size_t waiting() const { return work_.size(); }
    // Runs what waits (on the test's thread), then lets the main-thread replies arrive.
    void runAll() {
        while (!work_.empty()) {
            auto next = std::move(work_.front());
            work_.pop_front();
            next();
        }
        QCoreApplication::sendPostedEvents();
    }

private:
    std::deque<std::function<void()>> work_;
};

// A window-list entry as the X11 source makes them, with the optional values when given.
inline WindowInfo windowEntry(std::uint32_t number, double x, double y, double width, double height,
                              std::optional<std::int64_t> layer = 0, std::optional<std::string> owner = std::nullopt,
                              std::optional<std::int64_t> pid = std::nullopt) {
    WindowInfo entry = FakeWindowListSource::entry(number, x, y, width, height);
    if (layer) entry.emplace(WindowInfoKey::layer, *layer);
    if (owner) entry.emplace(WindowInfoKey::ownerName, *owner);
    if (pid) entry.emplace(WindowInfoKey::ownerPID, *pid);
    return entry;
}

// Runs the event loop until the condition holds or the time is up.
inline bool runEventsUntil(const std::function<bool()>& condition, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return condition();
}

}  // namespace glimmets::testsupport
