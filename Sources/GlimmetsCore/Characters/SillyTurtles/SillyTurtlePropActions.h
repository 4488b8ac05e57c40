#pragma once

#include "Characters/SillyTurtles/DoreduAction.h"
#include "Characters/SillyTurtles/DovevaAction.h"
#include "Characters/SillyTurtles/VidazAction.h"
#include "WorldObjects/GlimmetPropCatalogs.h"

namespace glimmets {

// What each turtle does at a prop of its catalogue.
DovevaAction preferredAction(DovevaLibraryProp prop);
DoreduAction preferredAction(DoreduMailProp prop);
VidazAction preferredAction(VidazMechanicProp prop);

}  // namespace glimmets
