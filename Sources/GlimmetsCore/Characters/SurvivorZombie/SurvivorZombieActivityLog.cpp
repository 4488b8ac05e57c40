/*
 * Forwards record, read and clear to the one process-wide bounded event log sized by capacity. All
 * three functions reach the same instance through shared().
 */
#include "Characters/SurvivorZombie/SurvivorZombieActivityLog.h"

#include "Foundation/BoundedEventLog.h"

namespace glimmets::SurvivorZombieActivityLog {

namespace {

BoundedEventLog<SurvivorZombieActivityEvent>& shared() { return sharedEventLog<SurvivorZombieActivityEvent, capacity>(); }

}  // namespace

void record(SurvivorZombieActivityEvent event) { shared().record(std::move(event)); }

std::vector<SurvivorZombieActivityEvent> recordedEvents() { return shared().events(); }

void reset() { shared().clear(); }

}  // namespace glimmets::SurvivorZombieActivityLog
