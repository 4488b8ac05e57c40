#pragma once

#include "Achievements/AchievementDefinition.h"
#include "Achievements/AchievementProgressEngine.h"
#include "Characters/Circus/CircusCannonAchievementBridge.h"
#include "Features/Achievements/AchievementProgressStore.h"

#include <optional>
#include <string>
#include <vector>

namespace glimmets {

namespace CircusCannonAchievementBridge {

// Records one cannon activity in `store`, synchronously: the cannon as launcher, the fired creature as
// payload. Input that earns nothing returns the stored state (empty unless readable) and writes
// nothing. Unlocks are announced but not marked unread. Throws the recorder's AchievementDocumentError.
AchievementProgressUpdate recordActivity(const CircusActivityEvent& activity, const std::string& payloadSpeciesID,
                                         const std::optional<std::string>& payloadInstanceID,
                                         const std::string& occurrenceID, AchievementDate occurredAt,
                                         const AchievementProgressStore& store,
                                         const std::vector<AchievementDefinition>& definitions);

// recordActivity with a firing.
AchievementProgressUpdate record(const std::string& payloadSpeciesID,
                                 const std::optional<std::string>& payloadInstanceID, const std::string& occurrenceID,
                                 AchievementDate occurredAt, const AchievementProgressStore& store,
                                 const std::vector<AchievementDefinition>& definitions);

// One firing of the desktop cannon, handed to the application's recording road: returns at once, the
// unlocks are marked unread and announced like every other, and a failed write is logged there.
void recordDesktopCannonFired(const std::string& payloadSpeciesID, const std::optional<std::string>& payloadInstanceID,
                              const std::string& occurrenceID, AchievementDate occurredAt);

}  // namespace CircusCannonAchievementBridge

}  // namespace glimmets
