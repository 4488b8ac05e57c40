#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace glimmets {

// An in-memory log of events, oldest first, that keeps only the newest `capacity` so that an app that
// runs for weeks does not grow. Any thread: every call holds one lock, only for the append, copy or
// clear. The process-wide activity logs are each one of these.
template <class Event>
class BoundedEventLog {
public:
    explicit BoundedEventLog(std::size_t capacity) : capacity_(capacity) {}

    void record(Event event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
        while (events_.size() > capacity_) events_.pop_front();
    }

    std::vector<Event> events() const {
        std::lock_guard lock(mutex_);
        return {events_.begin(), events_.end()};
    }

    void clear() {
        std::lock_guard lock(mutex_);
        events_.clear();
    }

private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<Event> events_;
};

// The process-wide log of one kind of event, made on first use.
template <class Event, std::size_t capacity>
BoundedEventLog<Event>& sharedEventLog() {
    static BoundedEventLog<Event> log(capacity);
    return log;
}

}  // namespace glimmets
