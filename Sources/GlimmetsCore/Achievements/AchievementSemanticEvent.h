#pragma once

#include "AchievementIdentity.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace glimmets {

// One creature taking part in an interaction.
struct AchievementInteractionParticipant {
    std::string speciesID;
    AchievementInteractionRole role;
    std::optional<std::string> instanceID;  // the live creature instance, when known

    bool operator==(const AchievementInteractionParticipant&) const = default;
};

// What an event carries beyond its type. Each creature kind fits exactly its own event type;
// interactionCommitted fits the three interaction types; unspecified fits every other type.
struct AchievementEventPayload {
    enum class Kind {
        interactionCommitted,
        paratrooperLanded,
        slimeSplatted,
        sleeperLanded,
        dragonHatched,
        dragonBecameAdult,
        dididaTrexFled,
        ziraMealFinished,
        ameExtendedSwordCompleted,
        unspecified,
    };

    Kind kind = Kind::unspecified;
    std::vector<AchievementInteractionParticipant> participants;  // interactionCommitted only

    static AchievementEventPayload interactionCommitted(std::vector<AchievementInteractionParticipant> participants) {
        return {Kind::interactionCommitted, std::move(participants)};
    }
    static AchievementEventPayload of(Kind kind) { return {kind, {}}; }

    bool operator==(const AchievementEventPayload&) const = default;
};

enum class AchievementEventIssue { emptyIdentity, emptySemanticType, payloadDoesNotMatchType };

// How an event classifies against a set of known types.
struct AchievementEventDisposition {
    enum class Kind { recognized, unknown, invalid };

    Kind kind = Kind::invalid;
    AchievementEventType type;                  // recognized and unknown
    std::vector<AchievementEventIssue> issues;  // invalid, in the order found

    static AchievementEventDisposition recognized(AchievementEventType type) { return {Kind::recognized, type, {}}; }
    static AchievementEventDisposition unknown(AchievementEventType type) { return {Kind::unknown, type, {}}; }
    static AchievementEventDisposition invalid(std::vector<AchievementEventIssue> issues) {
        return {Kind::invalid, {}, std::move(issues)};
    }

    bool operator==(const AchievementEventDisposition&) const = default;
};

// One game-play fact a creature reports to the achievement system.
struct AchievementSemanticEvent {
    AchievementEventID id;  // occurrence identity; must not be empty
    AchievementEventType type;
    AchievementDate occurredAt;  // becomes the unlock time of whatever it unlocks
    std::optional<std::string> primarySpeciesID;
    std::vector<std::string> relatedSpeciesIDs;
    AchievementEventPayload payload;

    // The single-creature feats; each has the signature creature bridges hand to the recorder.
    static AchievementSemanticEvent paratrooperLanded(AchievementEventID occurrenceID, AchievementDate occurredAt);
    static AchievementSemanticEvent slimeSplatted(AchievementEventID occurrenceID, AchievementDate occurredAt);
    static AchievementSemanticEvent sleeperLanded(AchievementEventID occurrenceID, AchievementDate occurredAt);
    static AchievementSemanticEvent dragonHatched(AchievementEventID occurrenceID, AchievementDate occurredAt);
    static AchievementSemanticEvent dragonBecameAdult(AchievementEventID occurrenceID, AchievementDate occurredAt);
    static AchievementSemanticEvent dididaTrexFled(AchievementEventID occurrenceID, AchievementDate occurredAt);
    static AchievementSemanticEvent ziraMealFinished(AchievementEventID occurrenceID, AchievementDate occurredAt);
    static AchievementSemanticEvent ameExtendedSwordCompleted(AchievementEventID occurrenceID,
                                                              AchievementDate occurredAt);

    AchievementEventDisposition disposition(const std::set<AchievementEventType>& knownTypes) const;
    // True when this id is not empty and equals the other's; nothing else is compared.
    bool identifiesSameOccurrence(const AchievementSemanticEvent& other) const;
    // "role:species" of every participant, sorted and joined with "|"; none unless interactionCommitted.
    std::optional<std::string> interactionSignature() const;

    bool operator==(const AchievementSemanticEvent&) const = default;
};

}  // namespace glimmets
