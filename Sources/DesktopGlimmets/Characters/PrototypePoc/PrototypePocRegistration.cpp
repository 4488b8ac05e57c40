#include "PrototypePocView.h"

#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include <QMenu>

namespace glimmets {

namespace {

// The prototypes borrow Viraze's model through the catalogue's preview definitions, so they register a
// view only (registerSpecies reports the missing model maker as not accepted). Their menu is the shared
// tail alone: Viraze's model could peek over a window, but a prototype has no peek art, so no "Attach".
template <class View>
void registerPrototype() {
    const std::string speciesID(View::speciesID);
    registerSpecies({.speciesID = speciesID,
                     .makeView = [] { return std::make_unique<View>(); },
                     .menu = [](QMenu&, GlimmetWindowController&) {}});
}

bool registerPrototypes() {
    registerPrototype<RiffsnapPocView>();
    registerPrototype<SillyElephantPocView>();
    return true;
}

}  // namespace

GLIMMETS_REGISTRATION(registerPrototypes())

}  // namespace glimmets
