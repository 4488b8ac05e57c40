#include "DuveView.h"

#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace {

bool registerDuveActions() {
    GlimmetContextMenu::registerSpeciesSection("duve", &ZuzoroRozavView::appendActionsSection);
    return true;
}

}  // namespace

GLIMMETS_REGISTRATION(registerCreature("duve", [] { return std::make_unique<DuveModel>(); },
                                       [] { return std::make_unique<DuveView>(); }));
GLIMMETS_REGISTRATION(registerDuveActions());

}  // namespace glimmets
