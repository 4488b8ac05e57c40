/*
 * Scripted probes: each call bumps its own counter and returns the flag stored for it, so a
 * caller's number of questions can be checked.
 */
#include "KeyboardObservationProbes.h"

namespace glimmets {

bool FakeKeyboardObservationAccessProbe::preflightListenAccessGranted() {
    ++preflightCallCount_;
    return preflightGranted;
}

bool FakeKeyboardObservationAccessProbe::requestListenAccess() {
    ++requestCallCount_;
    return requestGranted;
}

bool FakeKeyboardObservationSecureInputProbe::isSecureEventInputEnabled() {
    ++callCount_;
    return enabled;
}

}  // namespace glimmets
