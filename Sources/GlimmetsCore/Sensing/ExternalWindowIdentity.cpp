/*
 * Starts each observation session with a fresh random UUID, and treats a window as continuing only
 * when both its number and its session match.
 */
#include "Sensing/ExternalWindowIdentity.h"

namespace glimmets {

ExternalWindowObservationSessionID ExternalWindowObservationSessionID::begin() {
    return ExternalWindowObservationSessionID{Uuid::random()};
}

bool ExternalWindowIdentity::continues(ExternalWindowID window, const ExternalWindowObservationSessionID& from,
                                       ExternalWindowID to, const ExternalWindowObservationSessionID& in) {
    return window == to && from == in;
}

}  // namespace glimmets
