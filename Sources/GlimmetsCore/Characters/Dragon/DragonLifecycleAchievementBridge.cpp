#include "Characters/Dragon/DragonLifecycleAchievementBridge.h"

#include "Achievements/AchievementSink.h"

namespace glimmets::DragonLifecycleAchievementBridge {

AchievementSemanticEvent hatchEvent(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::dragonHatched(AchievementEventID{occurrenceID}, occurredAt);
}

AchievementSemanticEvent adultEvent(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::dragonBecameAdult(AchievementEventID{occurrenceID}, occurredAt);
}

std::unique_ptr<DragonModel> makeModel(std::shared_ptr<AchievementSink> sink, const DragonTuning& tuning,
                                       DragonModel::OccurrenceIDMaker hatchOccurrenceID,
                                       DragonModel::OccurrenceIDMaker adultOccurrenceID, UnitRandom random) {
    DragonModel::LifecycleCallback onHatched;
    DragonModel::LifecycleCallback onBecameAdult;
    if (sink) {
        // The sink only queues the event, so the click and the tick never wait for the files.
        onHatched = [sink](const std::string& id) { sink->record(hatchEvent(id, sink->now())); };
        onBecameAdult = [sink](const std::string& id) { sink->record(adultEvent(id, sink->now())); };
    }
    return std::make_unique<DragonModel>(tuning, std::move(hatchOccurrenceID), std::move(adultOccurrenceID),
                                         std::move(onHatched), std::move(onBecameAdult), std::move(random));
}

}  // namespace glimmets::DragonLifecycleAchievementBridge
