#pragma once

#include "Achievements/AchievementDefinition.h"
#include "Achievements/AchievementProgressEngine.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyAchievementBridge.h"
#include "Features/Achievements/AchievementProgressStore.h"

#include <string>
#include <vector>

namespace glimmets {

namespace PeanutButterJellyAchievementBridge {

// Records one pair activity in `store`, synchronously. Input that earns nothing (a cancelled reunion,
// an ill-formed id, not the pair) returns the stored state (empty unless readable) and writes nothing;
// a document of a newer schema is left untouched. Unlocks are announced but not marked unread. Throws
// the recorder's AchievementDocumentError.
AchievementProgressUpdate recordActivity(
    PeanutButterJellyActivityEvent activity, const std::string& occurrenceID, AchievementDate occurredAt,
    const AchievementProgressStore& store, const std::vector<AchievementDefinition>& definitions,
    const std::vector<AchievementInteractionParticipant>& participants = defaultParticipants());

// recordActivity with a committed transform.
AchievementProgressUpdate record(
    const std::string& occurrenceID, AchievementDate occurredAt, const AchievementProgressStore& store,
    const std::vector<AchievementDefinition>& definitions,
    const std::vector<AchievementInteractionParticipant>& participants = defaultParticipants());

}  // namespace PeanutButterJellyAchievementBridge

}  // namespace glimmets
