/*
 * Connects the Dragon's two lifecycle callbacks to achievement events. hatchEvent and adultEvent
 * wrap the occurrence id the model hands over into a typed event. makeModel gives each builder to
 * achievementOccurrenceRecorder with the same sink, so both moments land in one place.
 */
#include "Characters/Dragon/DragonLifecycleAchievementBridge.h"

#include "Achievements/AchievementOccurrenceRecorder.h"

namespace glimmets::DragonLifecycleAchievementBridge {

AchievementSemanticEvent hatchEvent(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::dragonHatched(AchievementEventID{occurrenceID}, occurredAt);
}

AchievementSemanticEvent adultEvent(const std::string& occurrenceID, AchievementDate occurredAt) {
    return AchievementSemanticEvent::dragonBecameAdult(AchievementEventID{occurrenceID}, occurredAt);
}

// Null id makers and a null random source pass straight through, so DragonModel applies its own
// defaults: a new UUID per event and the system random source.
std::unique_ptr<DragonModel> makeModel(std::shared_ptr<AchievementSink> sink, const DragonTuning& tuning,
                                       DragonModel::OccurrenceIDMaker hatchOccurrenceID,
                                       DragonModel::OccurrenceIDMaker adultOccurrenceID, UnitRandom random) {
    return std::make_unique<DragonModel>(tuning, std::move(hatchOccurrenceID), std::move(adultOccurrenceID),
                                         achievementOccurrenceRecorder(sink, &hatchEvent),
                                         achievementOccurrenceRecorder(sink, &adultEvent), std::move(random));
}

}  // namespace glimmets::DragonLifecycleAchievementBridge
