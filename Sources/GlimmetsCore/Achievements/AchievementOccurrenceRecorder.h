#pragma once

#include "Achievements/AchievementSink.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace glimmets {

// The event a creature reports for one of its occurrences (a landing, a splat, a hatch).
using AchievementOccurrenceEvent = AchievementSemanticEvent (*)(const std::string& occurrenceID,
                                                                AchievementDate occurredAt);

// A creature's occurrence callback: each occurrence's event, stamped with the sink's time, goes to the
// sink at once. The sink only queues it, so the creature never waits for a write. Empty without a sink.
inline std::function<void(const std::string&)> achievementOccurrenceRecorder(std::shared_ptr<AchievementSink> sink,
                                                                             AchievementOccurrenceEvent event) {
    if (!sink) return {};
    return [sink = std::move(sink), event](const std::string& id) { sink->record(event(id, sink->now())); };
}

}  // namespace glimmets
