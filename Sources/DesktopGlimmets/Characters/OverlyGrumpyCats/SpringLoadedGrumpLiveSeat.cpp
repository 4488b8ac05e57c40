/*
 * Species ids go to the saved seat catalog, which returns that species' saved seat or a built-in
 * one.
 */
#include "SpringLoadedGrumpLiveSeat.h"

#include "Characters/OverlyGrumpyCats/SpringLoadedGrumpSavedSeatCatalog.h"

namespace glimmets::SpringLoadedGrumpLiveSeat {

SpringLoadedGrumpSeat seat(std::string_view speciesID) { return SpringLoadedGrumpSavedSeatCatalog::seatOrBuiltIn(speciesID); }

}  // namespace glimmets::SpringLoadedGrumpLiveSeat
