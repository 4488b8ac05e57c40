#include "Characters/Circus/CircusCannonAchievementBridge.h"

#include "Achievements/AchievementInteractionAdapter.h"
#include "Foundation/Uuid.h"

namespace glimmets::CircusCannonAchievementBridge {

std::string makeOccurrenceID() { return std::string(occurrenceIDPrefix) + Uuid::random().lowercaseString(); }

std::optional<AchievementSemanticEvent> launchEvent(const CircusActivityEvent& activity,
                                                    const std::string& payloadSpeciesID,
                                                    const std::optional<std::string>& payloadInstanceID,
                                                    const std::string& occurrenceID, AchievementDate occurredAt) {
    const std::vector<AchievementInteractionParticipant> participants{
        {std::string(AchievementInteractionAdapter::circusCannonSpeciesID), AchievementInteractionRole::launcher,
         std::nullopt},
        {payloadSpeciesID, AchievementInteractionRole::payload, payloadInstanceID},
    };
    return AchievementInteractionAdapter::event(activity, occurrenceID, occurredAt, participants);
}

}  // namespace glimmets::CircusCannonAchievementBridge
