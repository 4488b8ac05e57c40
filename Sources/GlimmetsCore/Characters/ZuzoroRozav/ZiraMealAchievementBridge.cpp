/*
 * Connects Zira's finished meals to the achievement layer: one function builds a single meal
 * event, and a factory wraps ZiraModel so that each finished meal is recorded.
 */
#include "ZiraMealAchievementBridge.h"

namespace glimmets::ZiraMealAchievementBridge {

AchievementSemanticEvent event(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::ziraMealFinished(AchievementEventID{occurrenceID}, occurredAt);
}

std::unique_ptr<ZiraModel> makeModel(const ZiraTuning& tuning, RecordEvent record, Clock clock,
                                     ZiraModel::OccurrenceIDSource mealOccurrenceID) {
    // Passes the same ziraMealFinished factory that event calls, and moves in the record callback,
    // the clock and the id source.
    return ZuzoroRozavFeatRecording::recordingModel<ZiraModel>(&AchievementSemanticEvent::ziraMealFinished, tuning,
                                                               std::move(record), std::move(clock),
                                                               std::move(mealOccurrenceID));
}

}  // namespace glimmets::ZiraMealAchievementBridge
