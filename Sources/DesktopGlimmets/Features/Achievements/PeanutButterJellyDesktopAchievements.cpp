/*
 * Connects the pair's activities to the shared recorder. recordActivity asks the bridge's event()
 * to build an achievement event from the activity, id, date and participants. It records only when
 * one is built, and passes no presentation store. record is recordActivity with the transform
 * fixed as committed.
 */
#include "Features/Achievements/PeanutButterJellyDesktopAchievements.h"

#include "Features/Achievements/AchievementProgressRecorder.h"

namespace glimmets::PeanutButterJellyAchievementBridge {

AchievementProgressUpdate recordActivity(PeanutButterJellyActivityEvent activity, const std::string& occurrenceID,
                                         AchievementDate occurredAt, const AchievementProgressStore& store,
                                         const std::vector<AchievementDefinition>& definitions,
                                         const std::vector<AchievementInteractionParticipant>& participants) {
    const auto made = event(activity, occurrenceID, occurredAt, participants);
    // No event was built: the stored state comes back unchanged and nothing is written. Any read
    // that is not ready, such as a missing or corrupt document, yields the empty state.
    if (!made) {
        auto read = store.read();
        return {read.isReady() ? std::move(read.state) : AchievementProgressState::empty, {}};
    }
    return AchievementProgressRecorder::record(*made, store, nullptr, definitions);
}

AchievementProgressUpdate record(const std::string& occurrenceID, AchievementDate occurredAt,
                                 const AchievementProgressStore& store,
                                 const std::vector<AchievementDefinition>& definitions,
                                 const std::vector<AchievementInteractionParticipant>& participants) {
    return recordActivity(PeanutButterJellyActivityEvent::transformCommitted, occurrenceID, occurredAt, store,
                          definitions, participants);
}

}  // namespace glimmets::PeanutButterJellyAchievementBridge
