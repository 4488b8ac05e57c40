/*
 * Builds the four solo candidates through one helper, so they differ only in event id, owner id,
 * cooldown class and repeat group, and each names exactly one participant.
 */
#include "World/RareLifeSoloPilot.h"

#include <utility>

namespace glimmets {

namespace {

// Fixes class solo, minor importance, offer chance 1.0 and resource admission; the participant id
// is moved in and appended to participantIDs.
AmbientEventCandidate minorSolo(std::string_view eventID, std::string_view ownerID,
                                AmbientEventCooldownClass cooldownClass, std::string_view repeatGroup,
                                std::string participantID) {
    AmbientEventCandidate candidate;
    candidate.eventID = std::string(eventID);
    candidate.ownerID = std::string(ownerID);
    candidate.eventClass = AmbientEventClass::solo;
    candidate.importance = AmbientEventImportance::minor;
    candidate.cooldownClass = cooldownClass;
    candidate.repeatGroup = std::string(repeatGroup);
    candidate.participantIDs.push_back(std::move(participantID));
    candidate.authoredOfferChance = 1.0;
    candidate.resourceAdmitted = true;
    return candidate;
}

}  // namespace

AmbientEventCandidate RareLifeSoloPilot::duvivedUFOThoughtCandidate(std::string participantID) {
    // Uses its event id as its repeat group, as do the duck gag and the reading sequence.
    return minorSolo(duvivedUFOThoughtEventID, duvivedOwnerID, AmbientEventCooldownClass::short_,
                     duvivedUFOThoughtEventID, std::move(participantID));
}

AmbientEventCandidate RareLifeSoloPilot::grandsonCheckNoticedCandidate(std::string participantID) {
    // Its repeat group is a name distinct from its event id, so its repeat history is shared by
    // whatever else uses that group.
    return minorSolo(grandsonCheckNoticedEventID, grandsonOwnerID, AmbientEventCooldownClass::short_,
                     "grandson.mischief", std::move(participantID));
}

AmbientEventCandidate RareLifeSoloPilot::mopsonDuckGagCandidate(std::string participantID) {
    return minorSolo(mopsonDuckGagEventID, mopsonOwnerID, AmbientEventCooldownClass::medium, mopsonDuckGagEventID,
                     std::move(participantID));
}

AmbientEventCandidate RareLifeSoloPilot::dovevaReadingSequenceCandidate(std::string participantID) {
    return minorSolo(dovevaReadingSequenceEventID, dovevaOwnerID, AmbientEventCooldownClass::medium,
                     dovevaReadingSequenceEventID, std::move(participantID));
}

}  // namespace glimmets
