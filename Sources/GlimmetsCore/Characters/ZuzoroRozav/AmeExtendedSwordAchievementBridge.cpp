#include "AmeExtendedSwordAchievementBridge.h"

namespace glimmets::AmeExtendedSwordAchievementBridge {

AchievementSemanticEvent event(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::ameExtendedSwordCompleted(AchievementEventID{occurrenceID}, occurredAt);
}

std::unique_ptr<AmeModel> makeModel(const AmeTuning& tuning, RecordEvent record, Clock clock,
                                    AmeModel::OccurrenceIDSource swordOccurrenceID) {
    return std::make_unique<AmeModel>(
        tuning, std::nullopt, nullptr, nullptr, std::move(swordOccurrenceID),
        ZuzoroRozavFeatRecording::completion(&AchievementSemanticEvent::ameExtendedSwordCompleted, std::move(record),
                                             std::move(clock)));
}

}  // namespace glimmets::AmeExtendedSwordAchievementBridge
