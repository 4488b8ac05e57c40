/*
 * Connects a SleeperModel's landing callback to an achievement recorder, so that each landing id
 * the model makes is turned into an event by landingEvent and goes to the sink.
 */
#include "Characters/Sleeper/SleeperLandingAchievementBridge.h"

#include "Achievements/AchievementOccurrenceRecorder.h"

namespace glimmets::SleeperLandingAchievementBridge {

AchievementSemanticEvent landingEvent(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::sleeperLanded(AchievementEventID{occurrenceID}, occurredAt);
}

std::unique_ptr<SleeperModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink, const SleeperTuning& tuning,
                                               SleeperModel::OccurrenceIDMaker landingOccurrenceID) {
    // The recorder becomes the model's landing callback. The id maker passes through unchanged, so
    // a null one lets the model fall back on random UUIDs.
    return std::make_unique<SleeperModel>(tuning, std::move(landingOccurrenceID),
                                          achievementOccurrenceRecorder(std::move(sink), &landingEvent));
}

}  // namespace glimmets::SleeperLandingAchievementBridge
