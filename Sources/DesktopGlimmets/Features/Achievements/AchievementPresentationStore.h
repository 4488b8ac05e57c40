#pragma once

#include "Achievements/AchievementPresentationFile.h"
#include "Features/Achievements/AchievementDocumentStore.h"

namespace glimmets {

// The unread document "presentation.json" on disk, beside "progress.json".
using AchievementPresentationStore = AchievementDocumentStore<AchievementPresentationFile>;

}  // namespace glimmets
