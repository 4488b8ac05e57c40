#pragma once

#include "Characters/Circus/CircusActivityEvent.h"

#include <cstddef>
#include <vector>

namespace glimmets {

// The process-wide log of circus moments, written by the cannon and clown code. It keeps the newest
// `capacity` events (nothing reads it back, so a long session must not grow it without end). Any thread.
namespace CircusActivityLog {

inline constexpr std::size_t capacity = 256;

void record(const CircusActivityEvent& event);
// Oldest first.
std::vector<CircusActivityEvent> recordedEvents();
void reset();

}  // namespace CircusActivityLog

}  // namespace glimmets
