#include "Characters/Slime/SlimeSplatAchievementBridge.h"

#include "Achievements/AchievementSink.h"

namespace glimmets::SlimeSplatAchievementBridge {

AchievementSemanticEvent splatEvent(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::slimeSplatted(AchievementEventID{occurrenceID}, occurredAt);
}

std::unique_ptr<SlimeModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink, const SlimeTuning& tuning,
                                             SlimeModel::OccurrenceIDMaker splatOccurrenceID) {
    SlimeModel::SplatCallback onSplat;
    if (sink) {
        onSplat = [sink](const std::string& id) { sink->record(splatEvent(id, sink->now())); };
    }
    return std::make_unique<SlimeModel>(tuning, std::move(splatOccurrenceID), std::move(onSplat));
}

}  // namespace glimmets::SlimeSplatAchievementBridge
