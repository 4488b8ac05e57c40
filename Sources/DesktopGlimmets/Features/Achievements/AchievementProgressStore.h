#pragma once

#include "Achievements/AchievementProgressFile.h"
#include "Features/Achievements/AchievementDocumentStore.h"

namespace glimmets {

// The progress document "progress.json" on disk.
using AchievementProgressStore = AchievementDocumentStore<AchievementProgressFile>;

}  // namespace glimmets
