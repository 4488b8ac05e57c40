#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/NeonGauntlet/VovadRazorFightRules.h"

#include <string>
#include <string_view>

namespace glimmets {

class AchievementSink;

// Turns a completed street fight into its achievement event. The recording against a progress file
// lives with the application's achievement files.
namespace VovadRazorFightAchievementBridge {

inline constexpr std::string_view completionEventType = "neon-gauntlet.vovad-razor-fight.completed";
inline constexpr std::string_view occurrenceIDPrefix = "neon-gauntlet-fight-";

// "neon-gauntlet-fight-" and a new random UUID in lower case: 56 characters.
std::string makeOccurrenceID();

// The fight's event: the first participant as the primary species, the rest as related, no payload.
AchievementSemanticEvent event(const VovadRazorFightCompletion& completion, const std::string& occurrenceID,
                               AchievementDate occurredAt);

// Hands the event to the sink, which writes it off the world pass (a failed write is the sink's to log).
void recordCompletion(const VovadRazorFightCompletion& completion, const std::string& occurrenceID,
                      AchievementDate occurredAt, AchievementSink& sink);

}  // namespace VovadRazorFightAchievementBridge

}  // namespace glimmets
