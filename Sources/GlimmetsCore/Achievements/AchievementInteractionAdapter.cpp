/*
 * Checks a committed interaction's participants against one of two shapes: creatures together as
 * equals, or one creature launching another. A participant list that fits becomes an achievement
 * semantic event. Both public builders check the event type, the participant shape and the
 * occurrence id, then share makeEvent. makeEvent sorts the participants into a fixed order, takes
 * the primary and related species from that order and stores the sorted list as the payload. Input
 * that fails any check gives no event.
 */
#include "Achievements/AchievementInteractionAdapter.h"

#include <algorithm>

namespace glimmets::AchievementInteractionAdapter {

namespace {

using Participant = AchievementInteractionParticipant;

// An absent instance id passes; a present one must be a token.
bool isOptionalToken(const std::optional<std::string>& text) { return !text || isToken(*text); }

bool isEachOnceAsEquals(const std::vector<Participant>& participants, const std::set<std::string>& species) {
    // Equal sizes plus equal species sets mean no species repeats and none is missing. An empty
    // set with no participants passes and yields an event without a primary species.
    if (participants.size() != species.size()) return false;
    std::set<std::string> named;
    for (const auto& p : participants) named.insert(p.speciesID);
    if (named != species) return false;
    return std::ranges::all_of(participants, [](const Participant& p) {
        return p.role == AchievementInteractionRole::participant && isToken(p.speciesID) &&
               isOptionalToken(p.instanceID);
    });
}

bool isLaunch(const std::vector<Participant>& participants, std::string_view launcherSpeciesID) {
    if (participants.size() != 2) return false;
    // The role's raw text must also be a token. An unknown role spelled as a token passes this
    // check, but it is counted neither as launcher nor as payload, so the count check below fails.
    const bool wellFormed = std::ranges::all_of(participants, [](const Participant& p) {
        return isToken(p.role.rawValue) && isToken(p.speciesID) && isOptionalToken(p.instanceID);
    });
    if (!wellFormed) return false;
    const auto launchers = std::ranges::count_if(participants, [launcherSpeciesID](const Participant& p) {
        return p.role == AchievementInteractionRole::launcher && p.speciesID == launcherSpeciesID;
    });
    const auto payloads = std::ranges::count_if(participants, [launcherSpeciesID](const Participant& p) {
        return p.role == AchievementInteractionRole::payload && p.speciesID != launcherSpeciesID;
    });
    // With exactly two participants, one launcher and one payload means one of each.
    return launchers == 1 && payloads == 1;
}

AchievementSemanticEvent makeEvent(const AchievementEventType& type, const std::string& occurrenceID,
                                   AchievementDate occurredAt, std::vector<Participant> participants) {
    // Every id is a token by now, so byte order is the order of the text.
    std::ranges::stable_sort(participants, [](const Participant& a, const Participant& b) {
        // Roles sort first. "launcher" comes before "payload", so in a launch event the launcher
        // is first and becomes primary. In a together event every role is "participant", so the
        // lowest species id becomes primary.
        if (a.role != b.role) return a.role < b.role;
        if (a.speciesID != b.speciesID) return a.speciesID < b.speciesID;
        // An absent instance id compares as empty text, so it sorts before any present one, since
        // tokens are never empty; stable_sort keeps full ties in input order.
        return a.instanceID.value_or(std::string()) < b.instanceID.value_or(std::string());
    });
    AchievementSemanticEvent event;
    event.id = AchievementEventID{occurrenceID};
    event.type = type;
    event.occurredAt = occurredAt;
    if (!participants.empty()) event.primarySpeciesID = participants.front().speciesID;
    // The related species follow the primary in sorted order.
    for (std::size_t i = 1; i < participants.size(); ++i) event.relatedSpeciesIDs.push_back(participants[i].speciesID);
    // The participants are moved into the payload only after the species ids have been read from
    // them.
    event.payload = AchievementEventPayload::interactionCommitted(std::move(participants));
    return event;
}

}  // namespace

// Only ASCII lower case is accepted: an upper-case letter, an underscore or a space fails.
bool isToken(std::string_view text) {
    if (text.empty()) return false;
    return std::ranges::all_of(
        text, [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'; });
}

std::optional<AchievementSemanticEvent> togetherEvent(const AchievementEventType& type,
                                                      const std::set<std::string>& species,
                                                      const std::string& occurrenceID, AchievementDate occurredAt,
                                                      const std::vector<AchievementInteractionParticipant>& participants) {
    if (type.isEmpty() || !isEachOnceAsEquals(participants, species) || !isToken(occurrenceID)) return std::nullopt;
    return makeEvent(type, occurrenceID, occurredAt, participants);
}

std::optional<AchievementSemanticEvent> launchEvent(const AchievementEventType& type,
                                                    std::string_view launcherSpeciesID,
                                                    const std::string& occurrenceID, AchievementDate occurredAt,
                                                    const std::vector<AchievementInteractionParticipant>& participants) {
    if (type.isEmpty() || !isLaunch(participants, launcherSpeciesID) || !isToken(occurrenceID)) return std::nullopt;
    return makeEvent(type, occurrenceID, occurredAt, participants);
}

}  // namespace glimmets::AchievementInteractionAdapter
