#include "AchievementDesktopSyncHost.h"

#include "Achievements/AchievementProgressWriteNotice.h"

namespace glimmets::AchievementDesktopSyncHost {

void install(std::shared_ptr<AchievementDesktopSyncSession> session) {
    AchievementProgressWriteNotice::onDidPersist.set([session = std::move(session)] {
        if (session) session->noteLocalProgressChanged();
    });
}

}  // namespace glimmets::AchievementDesktopSyncHost
