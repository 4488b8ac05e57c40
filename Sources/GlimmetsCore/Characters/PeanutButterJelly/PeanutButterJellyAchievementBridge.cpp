/*
 * Turns the pair's activities into achievement events and hands a committed desktop transform to a
 * sink. event() picks the catalogue event type for a committed transform or separation. It passes
 * the pair's species ids, the participants and the occurrence id to the adapter's together-event
 * builder, whose empty result means no event. recordDesktopTransformCommitted() builds that event
 * with the default participants and records it only when one comes back.
 */
#include "Characters/PeanutButterJelly/PeanutButterJellyAchievementBridge.h"

#include "Achievements/AchievementCatalog.h"
#include "Achievements/AchievementInteractionAdapter.h"
#include "Achievements/AchievementSink.h"
#include "Characters/PeanutButterJelly/PeanutButterJellyIdentity.h"
#include "Foundation/Uuid.h"

#include <set>

namespace glimmets::PeanutButterJellyAchievementBridge {

// Each call pairs the fixed prefix with a new random UUID.
std::string makeOccurrenceID() { return std::string(occurrenceIDPrefix) + Uuid::random().lowercaseString(); }

const std::vector<AchievementInteractionParticipant>& defaultParticipants() {
    // Function-local static, built once on first use and returned by reference, so the header's
    // default argument binds to it without building a new vector per call.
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
    AchievementEventType type;
    switch (activity) {
        case PeanutButterJellyActivityEvent::transformCommitted:
            type = AchievementCatalog::peanutButterJellyTransform;
            break;
        case PeanutButterJellyActivityEvent::separateCommitted:
            type = AchievementCatalog::peanutButterJellySeparate;
            break;
        // A cancelled reunion earns no achievement, so no event is built.
        case PeanutButterJellyActivityEvent::pairCancelledBeforeTransform: return std::nullopt;
    }
    // Built once from the two standalone species ids; the adapter is given this set as the species
    // that make up the together-event.
    static const std::set<std::string> pair(PeanutButterJellyIdentity::standaloneSpeciesIDs.begin(),
                                            PeanutButterJellyIdentity::standaloneSpeciesIDs.end());
    return AchievementInteractionAdapter::togetherEvent(type, pair, occurrenceID, occurredAt, participants);
}

bool recordDesktopTransformCommitted(const std::string& occurrenceID, AchievementDate occurredAt,
                                     AchievementSink& sink) {
    auto transform = event(PeanutButterJellyActivityEvent::transformCommitted, occurrenceID, occurredAt);
    // An empty result records nothing, and the false return tells the caller the event was not
    // handed on.
    if (!transform) return false;
    sink.record(std::move(*transform));
    return true;
}

}  // namespace glimmets::PeanutButterJellyAchievementBridge
