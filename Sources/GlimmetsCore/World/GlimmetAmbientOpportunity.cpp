#include "GlimmetAmbientOpportunity.h"

#include "World/GlimmetLocalLife.h"

#include <cmath>

namespace glimmets::GlimmetAmbientOpportunity {

bool admits(bool hasLiveObject, bool canInteract, bool isWalking, double elapsed, double interval) {
    if (hasLiveObject) return false;
    return canInteract && isWalking && GlimmetLocalLife::offerIsDue(elapsed, interval);
}

Clock advanceClock(double elapsed, std::optional<double> interval, double deltaTime,
                   const std::function<double()>& sampleInterval) {
    Clock clock;
    if (interval) {
        clock.interval = *interval;
    } else {
        // Without a source there is nothing to wait for: an interval that never comes due.
        clock.interval = sampleInterval ? sampleInterval() : HUGE_VAL;
    }
    clock.elapsed = GlimmetLocalLife::advancedElapsed(elapsed, deltaTime);
    return clock;
}

}  // namespace glimmets::GlimmetAmbientOpportunity
