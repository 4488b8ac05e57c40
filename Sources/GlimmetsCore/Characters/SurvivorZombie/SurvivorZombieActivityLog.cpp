#include "Characters/SurvivorZombie/SurvivorZombieActivityLog.h"

#include "Foundation/BoundedEventLog.h"

namespace glimmets::SurvivorZombieActivityLog {

namespace {

BoundedEventLog<SurvivorZombieActivityEvent>& shared() {
    static BoundedEventLog<SurvivorZombieActivityEvent> log(capacity);
    return log;
}

}  // namespace

void record(SurvivorZombieActivityEvent event) { shared().record(std::move(event)); }

std::vector<SurvivorZombieActivityEvent> recordedEvents() { return shared().events(); }

void reset() { shared().clear(); }

}  // namespace glimmets::SurvivorZombieActivityLog
