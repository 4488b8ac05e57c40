#pragma once

#include <functional>
#include <optional>

namespace glimmets {

// When a walking creature may bring out an ambient world object, and the clock that paces it.
namespace GlimmetAmbientOpportunity {

struct Clock {
    double elapsed = 0;
    double interval = 0;

    bool operator==(const Clock&) const = default;
};

// Never while the creature's object is still out; otherwise only while it can interact and walks,
// once the elapsed time has reached the interval (both finite).
bool admits(bool hasLiveObject, bool canInteract, bool isWalking, double elapsed, double interval);

// Advances the elapsed time by the step (broken values as GlimmetLocalLife::advancedElapsed has
// them) and keeps the interval, drawing a fresh one from `sampleInterval` when none is given.
Clock advanceClock(double elapsed, std::optional<double> interval, double deltaTime,
                   const std::function<double()>& sampleInterval);

}  // namespace GlimmetAmbientOpportunity

}  // namespace glimmets
