#pragma once

#include "Achievements/AchievementDefinition.h"
#include "Achievements/AchievementProgressEngine.h"
#include "AchievementSyncSnapshot.h"

#include <vector>

namespace glimmets {

// A merged sync state read back as the progress the journal shows.
namespace AchievementSyncJournalState {

// One progress record per defined achievement of the known records: a boolean counts 1 once satisfied,
// a counter its total (0 when that overflows), a set 1 once it has a member and lists its members as
// completed types. Records without a definition, and the preserved unknown ones, are left out.
AchievementProgressState progressState(const AchievementSyncAccepted& accepted,
                                       const std::vector<AchievementDefinition>& definitions);

}  // namespace AchievementSyncJournalState

}  // namespace glimmets
