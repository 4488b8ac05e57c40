#pragma once

#include "Achievements/AchievementSemanticEvent.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Turns what creatures did together into an achievement event; each species' bridge says which event
// its activity earns. Pure: input that is not well formed (an unexpected cast of participants, ids that
// are not tokens, an empty event type) earns nothing rather than an error.
namespace AchievementInteractionAdapter {

// Non-empty and made only of "a"-"z", "0"-"9", "-" and ".": the only ids an interaction event may carry.
bool isToken(std::string_view text);

// Creatures acting together as equals: exactly the given species, each once, each with the role
// "participant". The first of them by id becomes the primary species.
std::optional<AchievementSemanticEvent> togetherEvent(const AchievementEventType& type,
                                                      const std::set<std::string>& species,
                                                      const std::string& occurrenceID, AchievementDate occurredAt,
                                                      const std::vector<AchievementInteractionParticipant>& participants);

// One creature launching another: the launcher species as the one launcher and a creature of another
// species as the one payload. The launcher becomes the primary species.
std::optional<AchievementSemanticEvent> launchEvent(const AchievementEventType& type,
                                                    std::string_view launcherSpeciesID,
                                                    const std::string& occurrenceID, AchievementDate occurredAt,
                                                    const std::vector<AchievementInteractionParticipant>& participants);

}  // namespace AchievementInteractionAdapter

}  // namespace glimmets
