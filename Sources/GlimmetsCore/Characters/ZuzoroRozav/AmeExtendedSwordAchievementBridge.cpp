/*
 * Builds the achievement event for a finished extended-sword beat and an AmeModel that records
 * each one. makeModel hands this event's factory, with the record callback, the clock and the
 * occurrence-id source, to the shared feat-recording helper.
 */
#include "AmeExtendedSwordAchievementBridge.h"

namespace glimmets::AmeExtendedSwordAchievementBridge {

AchievementSemanticEvent event(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::ameExtendedSwordCompleted(AchievementEventID{occurrenceID}, occurredAt);
}

std::unique_ptr<AmeModel> makeModel(const AmeTuning& tuning, RecordEvent record, Clock clock,
                                    AmeModel::OccurrenceIDSource swordOccurrenceID) {
    return ZuzoroRozavFeatRecording::recordingModel<AmeModel>(&AchievementSemanticEvent::ameExtendedSwordCompleted,
                                                              tuning, std::move(record), std::move(clock),
                                                              std::move(swordOccurrenceID));
}

}  // namespace glimmets::AmeExtendedSwordAchievementBridge
