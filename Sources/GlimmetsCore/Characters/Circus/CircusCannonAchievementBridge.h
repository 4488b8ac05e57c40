#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/Circus/CircusActivityEvent.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Turns the circus cannon's firings into "circus.cannon-fired" achievement events. The recording side
// lives with the application's achievement files.
namespace CircusCannonAchievementBridge {

inline constexpr std::string_view occurrenceIDPrefix = "circus-cannon-";

// "circus-cannon-" and a new random UUID in lower case: 50 characters, always a valid occurrence id.
std::string makeOccurrenceID();

// The event of one cannon activity: the cannon as launcher (no instance id) and the fired creature as
// payload. None unless the activity is a firing and every id is well formed.
std::optional<AchievementSemanticEvent> launchEvent(const CircusActivityEvent& activity,
                                                    const std::string& payloadSpeciesID,
                                                    const std::optional<std::string>& payloadInstanceID,
                                                    const std::string& occurrenceID, AchievementDate occurredAt);

}  // namespace CircusCannonAchievementBridge

}  // namespace glimmets
