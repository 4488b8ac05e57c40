#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace glimmets {

// Something that happened in the creatures' sky watching.
class SpaceActivityEvent {
public:
    enum class Kind {
        observationCompleted,                   // an observer finished watching a world event
        astronomerAmbientObservationCompleted,  // the Astronomer finished watching the sky on its own
        astronomerSleepCycleCompleted,          // the Astronomer finished its sleep cycle
    };

    static SpaceActivityEvent observationCompleted(std::string eventID, std::string kindRawValue);
    static SpaceActivityEvent astronomerAmbientObservationCompleted();
    static SpaceActivityEvent astronomerSleepCycleCompleted();

    Kind kind() const { return kind_; }
    // Only an observationCompleted event has them; empty otherwise.
    const std::string& eventID() const { return eventID_; }
    const std::string& kindRawValue() const { return kindRawValue_; }

    bool operator==(const SpaceActivityEvent&) const = default;

private:
    SpaceActivityEvent(Kind kind, std::string eventID, std::string kindRawValue);

    Kind kind_;
    std::string eventID_;
    std::string kindRawValue_;
};

// The process-wide log of space activity, safe to use from any thread: every access holds one lock,
// only for the append, copy or replacement. It keeps the newest `capacity` events, so that an app
// that runs for weeks does not grow.
namespace SpaceActivityLog {

inline constexpr std::size_t capacity = 256;

void record(SpaceActivityEvent event);
// Oldest first.
std::vector<SpaceActivityEvent> recordedEvents();
void reset();

}  // namespace SpaceActivityLog

}  // namespace glimmets
