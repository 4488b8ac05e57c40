#include "WorldObjects/SpaceActivityLog.h"

#include <deque>
#include <mutex>

namespace glimmets {

SpaceActivityEvent::SpaceActivityEvent(Kind kind, std::string eventID, std::string kindRawValue)
    : kind_(kind), eventID_(std::move(eventID)), kindRawValue_(std::move(kindRawValue)) {}

SpaceActivityEvent SpaceActivityEvent::observationCompleted(std::string eventID, std::string kindRawValue) {
    return {Kind::observationCompleted, std::move(eventID), std::move(kindRawValue)};
}

SpaceActivityEvent SpaceActivityEvent::astronomerAmbientObservationCompleted() {
    return {Kind::astronomerAmbientObservationCompleted, {}, {}};
}

SpaceActivityEvent SpaceActivityEvent::astronomerSleepCycleCompleted() {
    return {Kind::astronomerSleepCycleCompleted, {}, {}};
}

namespace SpaceActivityLog {

namespace {

struct Storage {
    std::mutex mutex;
    std::deque<SpaceActivityEvent> events;
};

Storage& storage() {
    static Storage shared;
    return shared;
}

}  // namespace

void record(SpaceActivityEvent event) {
    Storage& s = storage();
    std::lock_guard lock(s.mutex);
    s.events.push_back(std::move(event));
    if (s.events.size() > capacity) s.events.pop_front();
}

std::vector<SpaceActivityEvent> recordedEvents() {
    Storage& s = storage();
    std::lock_guard lock(s.mutex);
    return {s.events.begin(), s.events.end()};
}

void reset() {
    Storage& s = storage();
    std::lock_guard lock(s.mutex);
    s.events.clear();
}

}  // namespace SpaceActivityLog

}  // namespace glimmets
