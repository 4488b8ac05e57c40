/*
 * Gives the circus cannon two ways to record. recordActivity and record build a launch event and
 * run AchievementProgressRecorder::record on the given store, with no unread document.
 * recordDesktopCannonFired hands the same event to the application's recording road instead. When
 * launchEvent yields no event, nothing is recorded by either way.
 */
#include "Features/Achievements/CircusCannonDesktopAchievements.h"

#include "Features/Achievements/AchievementDesktopRecording.h"
#include "Features/Achievements/AchievementProgressRecorder.h"

namespace glimmets::CircusCannonAchievementBridge {

AchievementProgressUpdate recordActivity(const CircusActivityEvent& activity, const std::string& payloadSpeciesID,
                                         const std::optional<std::string>& payloadInstanceID,
                                         const std::string& occurrenceID, AchievementDate occurredAt,
                                         const AchievementProgressStore& store,
                                         const std::vector<AchievementDefinition>& definitions) {
    const auto event = launchEvent(activity, payloadSpeciesID, payloadInstanceID, occurrenceID, occurredAt);
    if (!event) {
        // This read only supplies the returned state; nothing is written. A corrupt or
        // newer-schema document gives the empty state.
        auto read = store.read();
        return {read.isReady() ? std::move(read.state) : AchievementProgressState::empty, {}};
    }
    // With no unread store the unlocks are not marked unread; the default announce delivers them
    // on this thread.
    return AchievementProgressRecorder::record(*event, store, nullptr, definitions);
}

AchievementProgressUpdate record(const std::string& payloadSpeciesID,
                                 const std::optional<std::string>& payloadInstanceID, const std::string& occurrenceID,
                                 AchievementDate occurredAt, const AchievementProgressStore& store,
                                 const std::vector<AchievementDefinition>& definitions) {
    return recordActivity(CircusActivityEvent::cannonFired(), payloadSpeciesID, payloadInstanceID, occurrenceID,
                          occurredAt, store, definitions);
}

void recordDesktopCannonFired(const std::string& payloadSpeciesID, const std::optional<std::string>& payloadInstanceID,
                              const std::string& occurrenceID, AchievementDate occurredAt) {
    auto event =
        launchEvent(CircusActivityEvent::cannonFired(), payloadSpeciesID, payloadInstanceID, occurrenceID, occurredAt);
    // The road queues the event on its background writer and returns at once; input that yields no
    // event never reaches it.
    if (event) AchievementDesktopRecording::road().record(std::move(*event));
}

}  // namespace glimmets::CircusCannonAchievementBridge
