/*
 * Maps each teardown reason to the three undo flags; only a taken payload and a launch skip one,
 * every other reason sets all three.
 */
#include "Characters/Circus/CannonPayloadInteraction.h"

namespace glimmets {

CannonPayloadTeardownPlan CannonPayloadTeardownPlan::plan(CannonPayloadTeardownReason reason) {
    switch (reason) {
    case CannonPayloadTeardownReason::userTookPayload: return {false, true, true};
    case CannonPayloadTeardownReason::launched: return {true, true, false};
    default: return {true, true, true};
    }
}

}  // namespace glimmets
