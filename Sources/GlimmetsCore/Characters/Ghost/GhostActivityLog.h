#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace glimmets {

enum class GhostActivityEvent : std::uint8_t { sheetRevealCompleted, booBeatCompleted };

// The Ghost's completed boos and reveals in this process, oldest first; not persisted and read by nothing
// in the app. A ghost boos and is clicked for as long as the app runs, so only the newest `capacity`
// events are kept. Any thread.
namespace GhostActivityLog {

inline constexpr std::size_t capacity = 256;

void record(GhostActivityEvent event);
std::vector<GhostActivityEvent> recordedEvents();
void reset();

}  // namespace GhostActivityLog

}  // namespace glimmets
