#include "Characters/Sleeper/SleeperLandingAchievementBridge.h"

#include "Achievements/AchievementSink.h"

namespace glimmets::SleeperLandingAchievementBridge {

AchievementSemanticEvent landingEvent(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::sleeperLanded(AchievementEventID{occurrenceID}, occurredAt);
}

std::unique_ptr<SleeperModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink, const SleeperTuning& tuning,
                                               SleeperModel::OccurrenceIDMaker landingOccurrenceID) {
    SleeperModel::LandingCallback onLanding;
    if (sink) {
        onLanding = [sink](const std::string& id) { sink->record(landingEvent(id, sink->now())); };
    }
    return std::make_unique<SleeperModel>(tuning, std::move(landingOccurrenceID), std::move(onLanding));
}

}  // namespace glimmets::SleeperLandingAchievementBridge
