/*
 * Records left-button presses, drags and releases from a global pointer source into a fixed ring
 * of timestamped, desktop-space marks. start installs a handler on the source that holds the
 * shared State weakly and calls State::record on the event thread. record maps the event, converts
 * the point and reads the clock before it takes the lock, then writes the ring. stop moves the
 * installed token out under the lock and releases it afterwards, and marks copies the ring oldest
 * first under the same lock.
 */
#include "Runtime/WindowPhysics/WindowObservationPointerMonitor.h"

namespace glimmets {

WindowObservationPointerMonitor::WindowObservationPointerMonitor(std::shared_ptr<GlobalPointerButtonSource> source,
                                                                 Clock clock, ToDesktop toDesktop)
    : source_(std::move(source)), state_(std::make_shared<State>()) {
    state_->clock = std::move(clock);
    state_->toDesktop = std::move(toDesktop);
}

WindowObservationPointerMonitor::~WindowObservationPointerMonitor() { stop(); }

void WindowObservationPointerMonitor::State::record(GlobalPointerButtonEvent event, double rootX, double rootY) {
    WindowObservationPointerEvent kind = WindowObservationPointerEvent::none;
    switch (event) {
    case GlobalPointerButtonEvent::down: kind = WindowObservationPointerEvent::leftMouseDown; break;
    case GlobalPointerButtonEvent::dragged: kind = WindowObservationPointerEvent::leftMouseDragged; break;
    case GlobalPointerButtonEvent::up: kind = WindowObservationPointerEvent::leftMouseUp; break;
    }
    // Any event value outside the three cases leaves kind at none and is ignored.
    if (kind == WindowObservationPointerEvent::none) return;
    // The converter and the clock run before the lock is taken, so neither of them runs while it
    // is held. Without a converter the root point is kept as given; without a clock the time is 0.
    const DesktopPoint at = toDesktop ? toDesktop(rootX, rootY) : DesktopPoint{rootX, rootY};
    const double time = clock ? clock() : 0;
    std::lock_guard guard(lock);
    ring[next] = WindowObservationPointerMark{time, kind, at.x, at.y};
    // Example: with capacity 256, after 300 events next is 300 % 256 = 44 and count stays at 256,
    // so slot 44 holds the oldest mark.
    next = (next + 1) % markCapacity;
    if (count < markCapacity) ++count;
}

bool WindowObservationPointerMonitor::start() {
    std::lock_guard guard(state_->lock);
    // A second start while already installed keeps the marks and reports success.
    if (state_->token) return true;
    // Marks from an earlier run are cleared before a new install; a missing source still clears
    // them and then fails.
    state_->next = 0;
    state_->count = 0;
    if (!source_) return false;
    // The handler holds the state weakly: events after the monitor went are dropped.
    std::weak_ptr<State> weak = state_;
    state_->token = source_->install([weak](GlobalPointerButtonEvent event, double x, double y) {
        if (const auto state = weak.lock()) state->record(event, x, y);
    });
    // A null token from install means nothing was installed, so start reports false.
    return state_->token != nullptr;
}

void WindowObservationPointerMonitor::stop() {
    std::unique_ptr<GlobalPointerButtonMonitor> taken;
    {
        std::lock_guard guard(state_->lock);
        taken = std::move(state_->token);
    }
    // Removing the monitor may wait for its thread, which may be waiting for the lock.
    taken.reset();
}

bool WindowObservationPointerMonitor::isMonitoring() const {
    std::lock_guard guard(state_->lock);
    return state_->token != nullptr;
}

std::vector<WindowObservationPointerMark> WindowObservationPointerMonitor::marks() const {
    std::lock_guard guard(state_->lock);
    std::vector<WindowObservationPointerMark> result;
    result.reserve(state_->count);
    // Adding markCapacity keeps the unsigned subtraction from wrapping below zero. With next 10
    // and count 5, oldest is 5; with next 44 and count 256, oldest is (44 + 256 - 256) % 256 = 44.
    const std::size_t oldest = (state_->next + markCapacity - state_->count) % markCapacity;
    for (std::size_t i = 0; i < state_->count; ++i) result.push_back(state_->ring[(oldest + i) % markCapacity]);
    return result;
}

}  // namespace glimmets
