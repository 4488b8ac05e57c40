/*
 * Records one extended-sword event synchronously by building it with the bridge's event function
 * and passing it to AchievementProgressRecorder::record with the default announce. Unlocks
 * therefore reach the presentation sink on the calling thread, and they are marked unread only
 * when presentationStore is non-null.
 */
#include "Features/Achievements/AmeExtendedSwordDesktopAchievements.h"

#include "Characters/ZuzoroRozav/AmeExtendedSwordAchievementBridge.h"
#include "Features/Achievements/AchievementProgressRecorder.h"

namespace glimmets::AmeExtendedSwordAchievementBridge {

AchievementProgressUpdate record(const std::string& occurrenceID, AchievementDate occurredAt,
                                 const AchievementProgressStore& store,
                                 const AchievementPresentationStore* presentationStore,
                                 const std::vector<AchievementDefinition>& definitions) {
    return AchievementProgressRecorder::record(event(occurrenceID, occurredAt), store, presentationStore, definitions);
}

}  // namespace glimmets::AmeExtendedSwordAchievementBridge
