/*
 * Builds the one reactive encounter candidate, fixing every field except the participant and the
 * offer chance the caller passes.
 */
#include "World/RareLifeEncounterPilot.h"

#include <utility>

namespace glimmets {

AmbientEventCandidate RareLifeEncounterPilot::zevirizPlaneJoyrideCandidate(std::string participantID,
                                                                          double authoredOfferChance) {
    AmbientEventCandidate candidate;
    candidate.eventID = std::string(zevirizPlaneJoyrideEventID);
    candidate.ownerID = std::string(zevirizOwnerID);
    candidate.eventClass = AmbientEventClass::encounter;
    candidate.importance = AmbientEventImportance::major;
    candidate.cooldownClass = AmbientEventCooldownClass::short_;
    // Its repeat group is its own event id, so its repeat history is kept under that name alone.
    candidate.repeatGroup = std::string(zevirizPlaneJoyrideEventID);
    candidate.participantIDs.push_back(std::move(participantID));
    candidate.authoredOfferChance = authoredOfferChance;
    candidate.resourceAdmitted = true;
    return candidate;
}

}  // namespace glimmets
