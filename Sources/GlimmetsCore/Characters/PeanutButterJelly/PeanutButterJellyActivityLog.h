#pragma once

#include "Characters/PeanutButterJelly/PeanutButterJellyActivityEvent.h"

#include <cstddef>
#include <vector>

namespace glimmets {

// What the sandwich pair did in this process, oldest first; not persisted. Only the newest
// `capacity` events are kept, so an app that runs for weeks does not grow it. Any thread.
namespace PeanutButterJellyActivityLog {

inline constexpr std::size_t capacity = 256;

void record(PeanutButterJellyActivityEvent event);
std::vector<PeanutButterJellyActivityEvent> recordedEvents();
void reset();

}  // namespace PeanutButterJellyActivityLog

}  // namespace glimmets
