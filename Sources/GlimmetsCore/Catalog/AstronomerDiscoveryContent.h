/*
 * Localisation keys for one glimmet's encyclopedia texts: its personality and a try suggestion,
 * three facts and two interactions. Each key is an inline constant, so every translation unit
 * shares one object. The key strings are what content lookups compare against.
 */
#pragma once

#include "Achievements/LocalizedContentID.h"

namespace glimmets {

// The keys of the Astronomer's encyclopedia texts.
namespace AstronomerDiscoveryContent {
inline const LocalizedContentID personality{"glimmet.astronomer.personality"};
inline const LocalizedContentID tryObserve{"glimmet.astronomer.try.observe"};
inline const LocalizedContentID telescopeLightGatheringFact{"space.fact.telescope.light-gathering"};
inline const LocalizedContentID observationPatienceFact{"space.fact.observation.patience"};
inline const LocalizedContentID skyChangesOverTimeFact{"space.fact.sky.changes-over-time"};
inline const LocalizedContentID unusualObservation{"space.interaction.astronomer.unusual-observation"};
inline const LocalizedContentID firstContact{"space.interaction.astronomer.first-contact"};
}  // namespace AstronomerDiscoveryContent

}  // namespace glimmets
