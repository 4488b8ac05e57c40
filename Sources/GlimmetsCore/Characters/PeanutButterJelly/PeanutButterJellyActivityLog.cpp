/*
 * Keeps one process-wide bounded log of pair activities behind free functions. The log is a
 * function-local static created on first use with the header's capacity, and each call forwards to
 * it.
 */
#include "Characters/PeanutButterJelly/PeanutButterJellyActivityLog.h"

#include "Foundation/BoundedEventLog.h"

namespace glimmets::PeanutButterJellyActivityLog {

namespace {

BoundedEventLog<PeanutButterJellyActivityEvent>& shared() {
    static BoundedEventLog<PeanutButterJellyActivityEvent> log(capacity);
    return log;
}

}  // namespace

void record(PeanutButterJellyActivityEvent event) { shared().record(event); }

std::vector<PeanutButterJellyActivityEvent> recordedEvents() { return shared().events(); }

void reset() { shared().clear(); }

}  // namespace glimmets::PeanutButterJellyActivityLog
