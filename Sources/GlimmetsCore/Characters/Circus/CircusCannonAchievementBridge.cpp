/*
 * Builds the achievement event for a cannon firing: launchEvent assembles the two-member cast, and
 * event filters by kind before handing everything to the interaction adapter.
 */
#include "Characters/Circus/CircusCannonAchievementBridge.h"

#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementInteractionAdapter.h"
#include "Characters/Circus/CannonModel.h"
#include "Foundation/Uuid.h"

namespace glimmets::CircusCannonAchievementBridge {

std::string makeOccurrenceID() { return std::string(occurrenceIDPrefix) + Uuid::random().lowercaseString(); }

std::optional<AchievementSemanticEvent> event(const CircusActivityEvent& activity, const std::string& occurrenceID,
                                              AchievementDate occurredAt,
                                              const std::vector<AchievementInteractionParticipant>& participants) {
    // Any kind but a firing returns none before the cast is looked at.
    if (activity.kind != CircusActivityEvent::Kind::cannonFired) return std::nullopt;
    // Checking the ids and the cast is left to the adapter; its none is passed straight through.
    return AchievementInteractionAdapter::launchEvent(AchievementCatalog::circusCannonFired, CannonModel::speciesID,
                                                      occurrenceID, occurredAt, participants);
}

std::optional<AchievementSemanticEvent> launchEvent(const CircusActivityEvent& activity,
                                                    const std::string& payloadSpeciesID,
                                                    const std::optional<std::string>& payloadInstanceID,
                                                    const std::string& occurrenceID, AchievementDate occurredAt) {
    // The cannon is listed first with no instance id; the payload's instance id goes on as given,
    // present or not.
    const std::vector<AchievementInteractionParticipant> participants{
        {std::string(CannonModel::speciesID), AchievementInteractionRole::launcher, std::nullopt},
        {payloadSpeciesID, AchievementInteractionRole::payload, payloadInstanceID},
    };
    return event(activity, occurrenceID, occurredAt, participants);
}

}  // namespace glimmets::CircusCannonAchievementBridge
