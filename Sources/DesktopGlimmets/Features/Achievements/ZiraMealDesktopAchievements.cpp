/*
 * Records a meal occurrence by building its event and handing it, with the progress store, the
 * optional presentation store and the definitions, straight to the achievement recorder; the
 * recorder's result is returned unchanged.
 */
#include "Features/Achievements/ZiraMealDesktopAchievements.h"

#include "Characters/ZuzoroRozav/ZiraMealAchievementBridge.h"
#include "Features/Achievements/AchievementProgressRecorder.h"

namespace glimmets::ZiraMealAchievementBridge {

AchievementProgressUpdate record(const std::string& occurrenceID, AchievementDate occurredAt,
                                 const AchievementProgressStore& store,
                                 const AchievementPresentationStore* presentationStore,
                                 const std::vector<AchievementDefinition>& definitions) {
    return AchievementProgressRecorder::record(event(occurrenceID, occurredAt), store, presentationStore, definitions);
}

}  // namespace glimmets::ZiraMealAchievementBridge
