/*
 * Turns a Didida T-rex flee into an achievement event through the bridge's event() and hands it to
 * the shared recorder, along with the store, the optional presentation store and the definitions.
 */
#include "Features/Achievements/DididaTrexDesktopAchievements.h"

#include "Characters/SillyTurtles/DididaTrexAchievementBridge.h"
#include "Features/Achievements/AchievementProgressRecorder.h"

namespace glimmets::DididaTrexAchievementBridge {

AchievementProgressUpdate record(const std::string& occurrenceID, AchievementDate occurredAt,
                                 const AchievementProgressStore& store,
                                 const AchievementPresentationStore* presentationStore,
                                 const std::vector<AchievementDefinition>& definitions) {
    return AchievementProgressRecorder::record(event(occurrenceID, occurredAt), store, presentationStore, definitions);
}

}  // namespace glimmets::DididaTrexAchievementBridge
