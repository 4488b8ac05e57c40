#include "Characters/PeanutButterJelly/PeanutButterJellyAchievementBridge.h"

#include "Achievements/AchievementInteractionAdapter.h"
#include "Achievements/AchievementSink.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"
#include "Foundation/Uuid.h"

namespace glimmets::PeanutButterJellyAchievementBridge {

std::string makeOccurrenceID() { return std::string(occurrenceIDPrefix) + Uuid::random().lowercaseString(); }

const std::vector<AchievementInteractionParticipant>& defaultParticipants() {
    static const std::vector<AchievementInteractionParticipant> participants{
        {std::string(PeanutButterJellyIdentity::peanutButterSpeciesID), AchievementInteractionRole::participant,
         std::nullopt},
        {std::string(PeanutButterJellyIdentity::jellySpeciesID), AchievementInteractionRole::participant,
         std::nullopt},
    };
    return participants;
}

std::optional<AchievementSemanticEvent> event(PeanutButterJellyActivityEvent activity, const std::string& occurrenceID,
                                              AchievementDate occurredAt,
                                              const std::vector<AchievementInteractionParticipant>& participants) {
    return AchievementInteractionAdapter::event(activity, occurrenceID, occurredAt, participants);
}

bool recordDesktopTransformCommitted(const std::string& occurrenceID, AchievementDate occurredAt,
                                     AchievementSink& sink) {
    auto transform = event(PeanutButterJellyActivityEvent::transformCommitted, occurrenceID, occurredAt);
    if (!transform) return false;
    sink.record(std::move(*transform));
    return true;
}

}  // namespace glimmets::PeanutButterJellyAchievementBridge
