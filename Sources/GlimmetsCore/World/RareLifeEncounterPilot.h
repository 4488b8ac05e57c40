#pragma once

#include "World/AmbientEventCandidate.h"

#include <string>
#include <string_view>

namespace glimmets {

// The encounters that coordinators offer to the rare-life director as reactive offers; the frame
// pass never starts them.
namespace RareLifeEncounterPilot {

inline constexpr std::string_view zevirizPlaneJoyrideEventID = "zeviriz.planeJoyride";
inline constexpr std::string_view zevirizOwnerID = "zeviriz";

// Major encounter, short cooldown, taken with the given chance (scaled by the activity mode).
AmbientEventCandidate zevirizPlaneJoyrideCandidate(std::string participantID, double authoredOfferChance);

}  // namespace RareLifeEncounterPilot

}  // namespace glimmets
