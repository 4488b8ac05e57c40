/*
 * Connects a SlimeModel's splat callback to an achievement recorder, so that each committed
 * splat's id is turned into an event by splatEvent and goes to the sink.
 */
#include "Characters/Slime/SlimeSplatAchievementBridge.h"

#include "Achievements/AchievementOccurrenceRecorder.h"

namespace glimmets::SlimeSplatAchievementBridge {

AchievementSemanticEvent splatEvent(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::slimeSplatted(AchievementEventID{occurrenceID}, occurredAt);
}

std::unique_ptr<SlimeModel> makeDesktopModel(std::shared_ptr<AchievementSink> sink, const SlimeTuning& tuning,
                                             SlimeModel::OccurrenceIDMaker splatOccurrenceID) {
    // The recorder becomes the splat callback, and a null id maker passes through, so the model
    // falls back on UUIDs.
    return std::make_unique<SlimeModel>(tuning, std::move(splatOccurrenceID),
                                        achievementOccurrenceRecorder(std::move(sink), &splatEvent));
}

}  // namespace glimmets::SlimeSplatAchievementBridge
