#include "KeyboardObservationAggregateEngine.h"

namespace glimmets {

void KeyboardObservationAggregateEngine::reset() {
    sample = KeyboardObservationSample::cleared;
    lastEventTime.reset();
}

KeyboardObservationAggregateEngine::ApplyResult KeyboardObservationAggregateEngine::apply(const Edge& edge) {
    if (edge.kind == Edge::Kind::systemDisabled) {
        sample = KeyboardObservationSample::cleared;
        sample.capability = KeyboardObservationCapability::systemDisabled;
        sample.wasDisabledBySystem = true;
        lastEventTime.reset();
        return ApplyResult::systemDisabled;
    }

    ++sample.eventCount;
    if (edge.kind == Edge::Kind::press) {
        ++sample.pressCount;
    } else {
        ++sample.releaseCount;
    }
    // Intervals run between consecutive edges of either kind; the first edge of a run has none.
    if (lastEventTime) sample.cadenceBuckets.recordInterval(edge.at - *lastEventTime);
    lastEventTime = edge.at;
    if (edge.opaqueIdentityAvailable) sample.hasOpaqueKeyIdentity = true;
    // A capability set by the system (disabled) stays until the engine is reset.
    if (sample.capability == KeyboardObservationCapability::unknown) {
        sample.capability = KeyboardObservationCapability::available;
    }
    return ApplyResult::updated;
}

}  // namespace glimmets
