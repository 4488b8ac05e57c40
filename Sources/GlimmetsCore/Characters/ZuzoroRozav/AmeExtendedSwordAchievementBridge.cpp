#include "AmeExtendedSwordAchievementBridge.h"

namespace glimmets::AmeExtendedSwordAchievementBridge {

AchievementSemanticEvent event(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::ameExtendedSwordCompleted(AchievementEventID{occurrenceID}, occurredAt);
}

std::unique_ptr<AmeModel> makeModel(const AmeTuning& tuning, RecordEvent record, Clock clock,
                                    AmeModel::OccurrenceIDSource swordOccurrenceID) {
    AmeModel::SwordCompletion completion;
    if (record && clock) {
        completion = [record = std::move(record), clock = std::move(clock)](const std::string& occurrenceID) {
            record(event(occurrenceID, clock()));
        };
    }
    return std::make_unique<AmeModel>(tuning, std::nullopt, nullptr, nullptr, std::move(swordOccurrenceID),
                                      std::move(completion));
}

}  // namespace glimmets::AmeExtendedSwordAchievementBridge
