/*
 * Passes recording, reading and clearing through to a single process-wide bounded log of sea lion
 * events, sized by capacity and obtained from sharedEventLog.
 */
#include "Characters/SeaLion/SeaLionActivityLog.h"

#include "Foundation/BoundedEventLog.h"

namespace glimmets::SeaLionActivityLog {

namespace {

BoundedEventLog<SeaLionActivityEvent>& shared() { return sharedEventLog<SeaLionActivityEvent, capacity>(); }

}  // namespace

void record(SeaLionActivityEvent event) { shared().record(event); }

std::vector<SeaLionActivityEvent> recordedEvents() { return shared().events(); }

void reset() { shared().clear(); }

}  // namespace glimmets::SeaLionActivityLog
