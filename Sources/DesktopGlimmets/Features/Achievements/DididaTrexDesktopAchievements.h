#pragma once

#include "Achievements/AchievementDefinition.h"
#include "Achievements/AchievementProgressEngine.h"
#include "Features/Achievements/AchievementPresentationStore.h"
#include "Features/Achievements/AchievementProgressStore.h"

#include <string>
#include <vector>

namespace glimmets::DididaTrexAchievementBridge {

// Records one completed T-rex flee of Didida in `store`, synchronously: an occurrence already accepted
// writes nothing; a newer schema writes nothing; a corrupt document is moved aside before the fresh
// state is written; new unlocks are marked unread in `presentationStore` when given and announced.
// Throws the recorder's AchievementDocumentError. The desktop creature does not call this from its
// step: it records through the application's recording road.
AchievementProgressUpdate record(const std::string& occurrenceID, AchievementDate occurredAt,
                                 const AchievementProgressStore& store,
                                 const AchievementPresentationStore* presentationStore,
                                 const std::vector<AchievementDefinition>& definitions);

}  // namespace glimmets::DididaTrexAchievementBridge
