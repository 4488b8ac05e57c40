#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace glimmets {

enum class SeaLionActivityEvent : std::uint8_t { ballCatchCompleted, bounceCycleCompleted, flourishPresented };

// What the sea lions did in this process, oldest first; not persisted and read by nothing in the app. An act
// bounces until it is ended from outside, one event per bounce, so only the newest `capacity` events are
// kept. Any thread.
namespace SeaLionActivityLog {

inline constexpr std::size_t capacity = 256;

void record(SeaLionActivityEvent event);
std::vector<SeaLionActivityEvent> recordedEvents();
void reset();

}  // namespace SeaLionActivityLog

}  // namespace glimmets
