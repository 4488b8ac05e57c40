#pragma once

#include "Sync/AchievementDesktopSyncSession.h"

#include <memory>

namespace glimmets {

// Wakes the desktop achievement sync whenever the progress document was written.
namespace AchievementDesktopSyncHost {

// Called once at launch; replaces whatever persist callback was set before.
void install(std::shared_ptr<AchievementDesktopSyncSession> session);

}  // namespace AchievementDesktopSyncHost

}  // namespace glimmets
