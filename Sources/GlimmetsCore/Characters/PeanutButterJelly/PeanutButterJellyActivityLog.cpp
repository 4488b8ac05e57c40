#include "Characters/PeanutButterJelly/PeanutButterJellyActivityLog.h"

#include <deque>
#include <mutex>

namespace glimmets::PeanutButterJellyActivityLog {

namespace {

struct Log {
    std::mutex lock;
    std::deque<PeanutButterJellyActivityEvent> events;
};

Log& shared() {
    static Log log;
    return log;
}

}  // namespace

void record(PeanutButterJellyActivityEvent event) {
    Log& log = shared();
    std::lock_guard guard(log.lock);
    log.events.push_back(event);
    if (log.events.size() > capacity) log.events.pop_front();
}

std::vector<PeanutButterJellyActivityEvent> recordedEvents() {
    Log& log = shared();
    std::lock_guard guard(log.lock);
    return {log.events.begin(), log.events.end()};
}

void reset() {
    Log& log = shared();
    std::lock_guard guard(log.lock);
    log.events.clear();
}

}  // namespace glimmets::PeanutButterJellyActivityLog
