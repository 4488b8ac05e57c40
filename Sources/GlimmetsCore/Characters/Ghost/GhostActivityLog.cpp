/*
 * Keeps one bounded log for the whole process behind three free functions. Every call goes through
 * the same static instance, which is built on first use with `capacity` slots.
 */
#include "Characters/Ghost/GhostActivityLog.h"

#include "Foundation/BoundedEventLog.h"

namespace glimmets::GhostActivityLog {

namespace {

BoundedEventLog<GhostActivityEvent>& shared() {
    static BoundedEventLog<GhostActivityEvent> log(capacity);
    return log;
}

}  // namespace

void record(GhostActivityEvent event) { shared().record(event); }

std::vector<GhostActivityEvent> recordedEvents() { return shared().events(); }

void reset() { shared().clear(); }

}  // namespace glimmets::GhostActivityLog
