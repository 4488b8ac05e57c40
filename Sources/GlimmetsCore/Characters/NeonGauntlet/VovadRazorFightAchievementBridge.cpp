/*
 * Builds the achievement event for a finished Vovad–Razor fight and passes it to a sink. The
 * caller supplies the occurrence ID and time, so recording an event twice with one ID gives the
 * same event.
 */
#include "Characters/NeonGauntlet/VovadRazorFightAchievementBridge.h"

#include "Achievements/AchievementSink.h"
#include "Foundation/Uuid.h"

namespace glimmets::VovadRazorFightAchievementBridge {

// The 20-character prefix plus a 36-character UUID string gives 56 characters.
std::string makeOccurrenceID() { return std::string(occurrenceIDPrefix) + Uuid::random().lowercaseString(); }

AchievementSemanticEvent event(const VovadRazorFightCompletion& completion, const std::string& occurrenceID,
                               AchievementDate occurredAt) {
    AchievementSemanticEvent made;
    made.id = AchievementEventID{occurrenceID};
    made.type = AchievementEventType{std::string(completionEventType)};
    made.occurredAt = occurredAt;
    const auto& species = completion.participantSpeciesIDs;
    if (!species.empty()) {
        made.primarySpeciesID = species.front();
        // A completion built from an exchange lists "vovad" then "razor", giving primary "vovad"
        // and related ["razor"]. An empty list leaves both fields as default-constructed.
        made.relatedSpeciesIDs.assign(species.begin() + 1, species.end());
    }
    made.payload = AchievementEventPayload::of(AchievementEventPayload::Kind::unspecified);
    return made;
}

void recordCompletion(const VovadRazorFightCompletion& completion, const std::string& occurrenceID,
                      AchievementDate occurredAt, AchievementSink& sink) {
    sink.record(event(completion, occurrenceID, occurredAt));
}

}  // namespace glimmets::VovadRazorFightAchievementBridge
