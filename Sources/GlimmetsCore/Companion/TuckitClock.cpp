/*
 * Reads the system wall clock as fractional seconds since the system_clock epoch.
 */
#include "TuckitClock.h"

#include <chrono>

namespace glimmets {

double SystemTuckitClock::now() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(sinceEpoch).count();
}

}  // namespace glimmets
