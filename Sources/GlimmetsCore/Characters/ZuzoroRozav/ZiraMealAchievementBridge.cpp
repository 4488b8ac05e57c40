#include "ZiraMealAchievementBridge.h"

namespace glimmets::ZiraMealAchievementBridge {

AchievementSemanticEvent event(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::ziraMealFinished(AchievementEventID{occurrenceID}, occurredAt);
}

std::unique_ptr<ZiraModel> makeModel(const ZiraTuning& tuning, RecordEvent record, Clock clock,
                                     ZiraModel::OccurrenceIDSource mealOccurrenceID) {
    return std::make_unique<ZiraModel>(
        tuning, std::nullopt, nullptr, nullptr, std::move(mealOccurrenceID),
        ZuzoroRozavFeatRecording::completion(&AchievementSemanticEvent::ziraMealFinished, std::move(record),
                                             std::move(clock)));
}

}  // namespace glimmets::ZiraMealAchievementBridge
