/*
 * Builds space activity events through three factories and keeps them in one process-wide bounded
 * log, which record, recordedEvents and reset all reach through storage().
 */
#include "WorldObjects/SpaceActivityLog.h"

#include "Foundation/BoundedEventLog.h"

namespace glimmets {

SpaceActivityEvent::SpaceActivityEvent(Kind kind, std::string eventID, std::string kindRawValue)
    : kind_(kind), eventID_(std::move(eventID)), kindRawValue_(std::move(kindRawValue)) {}

SpaceActivityEvent SpaceActivityEvent::observationCompleted(std::string eventID, std::string kindRawValue) {
    return {Kind::observationCompleted, std::move(eventID), std::move(kindRawValue)};
}

// Both astronomer factories pass empty strings, so the event ID and kind are empty for them.
SpaceActivityEvent SpaceActivityEvent::astronomerAmbientObservationCompleted() {
    return {Kind::astronomerAmbientObservationCompleted, {}, {}};
}

SpaceActivityEvent SpaceActivityEvent::astronomerSleepCycleCompleted() {
    return {Kind::astronomerSleepCycleCompleted, {}, {}};
}

namespace SpaceActivityLog {

namespace {

// A function-local static, built with `capacity` on the first call from any of the three
// functions. C++ constructs it once, even when calls race.
BoundedEventLog<SpaceActivityEvent>& storage() {
    static BoundedEventLog<SpaceActivityEvent> shared(capacity);
    return shared;
}

}  // namespace

void record(SpaceActivityEvent event) { storage().record(std::move(event)); }

std::vector<SpaceActivityEvent> recordedEvents() { return storage().events(); }

void reset() { storage().clear(); }

}  // namespace SpaceActivityLog

}  // namespace glimmets
