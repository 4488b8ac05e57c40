#pragma once

#include <optional>
#include <string>

namespace glimmets {

// A behaviour model that can notice and watch world events; the observation hub assigns them.
class GlimmetWorldObservationReceiver {
public:
    virtual ~GlimmetWorldObservationReceiver() = default;
    virtual std::optional<std::string> activeObservationEventID() const = 0;
    virtual std::optional<int> activeObservationImportance() const = 0;
    virtual std::optional<std::string> completedObservationEventID() const = 0;
    // False refuses the event.
    virtual bool beginObservation(const std::string& eventID, int importance) = 0;
    virtual void cancelObservation(const std::string& eventID) = 0;
    // Answers the finished event and forgets it.
    virtual std::optional<std::string> consumeCompletedObservationEventID() = 0;
};

// A behaviour model that resets itself when its host leaves the display clock.
class GlimmetInactiveLifecycleResettable {
public:
    virtual ~GlimmetInactiveLifecycleResettable() = default;
    virtual void resetForInactiveLifecycle() = 0;
};

}  // namespace glimmets
