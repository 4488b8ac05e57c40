#pragma once

#include "Achievements/AchievementDefinition.h"
#include "Achievements/AchievementProgressEngine.h"
#include "Characters/NeonGauntlet/VovadRazorFightAchievementBridge.h"
#include "Features/Achievements/AchievementProgressStore.h"

#include <string>
#include <vector>

namespace glimmets {

namespace VovadRazorFightAchievementBridge {

// Records a completed fight in `store`, synchronously; an occurrence already accepted changes nothing.
// Unlocks are announced but not marked unread. Throws the recorder's AchievementDocumentError.
AchievementProgressUpdate record(const VovadRazorFightCompletion& completion, const std::string& occurrenceID,
                                 AchievementDate occurredAt, const AchievementProgressStore& store,
                                 const std::vector<AchievementDefinition>& definitions);

// A fight completed on the desktop: handed to the creatures' achievement sink, which writes it in the
// background (nothing is read or written on the world pass; a failed write is logged there, and a
// progress file that cannot be read is moved aside, never overwritten with empty progress).
void recordDesktopCompletion(const VovadRazorFightCompletion& completion, const std::string& occurrenceID,
                             AchievementDate occurredAt);

}  // namespace VovadRazorFightAchievementBridge

}  // namespace glimmets
