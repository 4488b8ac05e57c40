#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/Circus/CircusActivityEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Turns the circus cannon's firings into "circus.cannon-fired" achievement events. The recording side
// lives with the application's achievement files.
namespace CircusCannonAchievementBridge {

inline constexpr std::string_view occurrenceIDPrefix = "circus-cannon-";

// "circus-cannon-" and a new random UUID in lower case: 50 characters, always a valid occurrence id.
std::string makeOccurrenceID();

// A cannon firing: the cannon as the one launcher and another creature as the one payload, the cannon
// the primary species. None for any other circus activity and for a cast or ids that are not well formed.
std::optional<AchievementSemanticEvent> event(const CircusActivityEvent& activity, const std::string& occurrenceID,
                                              AchievementDate occurredAt,
                                              const std::vector<AchievementInteractionParticipant>& participants);

// The event of one cannon activity: the cannon as launcher (no instance id) and the fired creature as
// payload. None unless the activity is a firing and every id is well formed.
std::optional<AchievementSemanticEvent> launchEvent(const CircusActivityEvent& activity,
                                                    const std::string& payloadSpeciesID,
                                                    const std::optional<std::string>& payloadInstanceID,
                                                    const std::string& occurrenceID, AchievementDate occurredAt);

}  // namespace CircusCannonAchievementBridge

}  // namespace glimmets
