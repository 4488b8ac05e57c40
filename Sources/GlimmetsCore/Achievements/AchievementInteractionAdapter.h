#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/Circus/CircusActivityEvent.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyActivityEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Turns what two creatures did together into an achievement event. Pure: input that is not well formed
// (an unexpected cast of participants, ids that are not tokens) earns nothing rather than an error.
namespace AchievementInteractionAdapter {

inline constexpr std::string_view circusCannonSpeciesID = "circus-cannon";

// Non-empty and made only of "a"-"z", "0"-"9", "-" and ".": the only ids an interaction event may carry.
bool isToken(std::string_view text);

// Transform and separate of the peanut butter and jelly pair: both creatures, each once, with the role
// "participant". Jelly becomes the primary species.
std::optional<AchievementSemanticEvent> event(PeanutButterJellyActivityEvent activity, const std::string& occurrenceID,
                                              AchievementDate occurredAt,
                                              const std::vector<AchievementInteractionParticipant>& participants);

// A cannon firing: the cannon as the one launcher and another creature as the one payload. The cannon
// becomes the primary species.
std::optional<AchievementSemanticEvent> event(const CircusActivityEvent& activity, const std::string& occurrenceID,
                                              AchievementDate occurredAt,
                                              const std::vector<AchievementInteractionParticipant>& participants);

}  // namespace AchievementInteractionAdapter

}  // namespace glimmets
