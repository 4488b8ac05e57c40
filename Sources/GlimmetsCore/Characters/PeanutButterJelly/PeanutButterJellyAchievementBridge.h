#pragma once

#include "Achievements/AchievementSemanticEvent.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyActivityEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

class AchievementSink;

// Turns the sandwich pair's committed transform into a "peanut-butter-jelly.transform" achievement
// event. The recording against a progress file lives with the application's achievement files.
namespace PeanutButterJellyAchievementBridge {

inline constexpr std::string_view occurrenceIDPrefix = "pbj-transform-";

// "pbj-transform-" and a new random UUID in lower case: 50 characters, always a valid occurrence id.
std::string makeOccurrenceID();

// Peanut Butter, then Jelly, each with the role "participant" and no instance id.
const std::vector<AchievementInteractionParticipant>& defaultParticipants();

// The event of one pair activity: both creatures, each once, with the role "participant", and Jelly as
// the primary species. None for a cancelled reunion, for participants that are not exactly the pair,
// and for an occurrence id that is not a token (lower-case letters, digits, "-", ".").
std::optional<AchievementSemanticEvent> event(
    PeanutButterJellyActivityEvent activity, const std::string& occurrenceID, AchievementDate occurredAt,
    const std::vector<AchievementInteractionParticipant>& participants = defaultParticipants());

// A committed transform on the desktop: the event goes to the sink, which writes it off the frame path
// (a failed write is the sink's to log). An ill-formed id records nothing. Returns whether it was handed on.
bool recordDesktopTransformCommitted(const std::string& occurrenceID, AchievementDate occurredAt,
                                     AchievementSink& sink);

}  // namespace PeanutButterJellyAchievementBridge

}  // namespace glimmets
