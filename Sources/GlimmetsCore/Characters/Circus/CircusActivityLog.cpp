/*
 * Keeps the log in one function-local static whose mutex guards every record, read and clear; a
 * read copies the deque out under the lock.
 */
#include "Characters/Circus/CircusActivityLog.h"

#include <deque>
#include <mutex>

namespace glimmets::CircusActivityLog {

namespace {

struct Log {
    std::mutex lock;
    std::deque<CircusActivityEvent> events;
};

Log& shared() {
    static Log log;
    return log;
}

}  // namespace

void record(const CircusActivityEvent& event) {
    Log& log = shared();
    const std::lock_guard guard(log.lock);
    // A full log drops its oldest event first, so the size stays at most capacity.
    if (log.events.size() >= capacity) log.events.pop_front();
    log.events.push_back(event);
}

std::vector<CircusActivityEvent> recordedEvents() {
    Log& log = shared();
    const std::lock_guard guard(log.lock);
    return {log.events.begin(), log.events.end()};
}

void reset() {
    Log& log = shared();
    const std::lock_guard guard(log.lock);
    log.events.clear();
}

}  // namespace glimmets::CircusActivityLog
