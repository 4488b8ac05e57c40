/*
 * Registers the duve species: model and view factories, a model conformance with drag facing and
 * stand-still control, a view conformance with animation ticking, and a context-menu section
 * filled by ZuzoroRozavView::appendActionsSection.
 */
#include "DuveView.h"

#include "Hosting/GlimmetModelConformance.h"
#include "Runtime/Catalog/GlimmetCreatureMakers.h"
#include "Runtime/Core/GlimmetViewConformance.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace {

bool registerDuveActions() {
    // Always true; the section is keyed by "duve", the same id that registerCreature uses.
    GlimmetContextMenu::registerSpeciesSection("duve", &ZuzoroRozavView::appendActionsSection);
    return true;
}

}  // namespace

GLIMMETS_REGISTRATION(registerCreature("duve", [] { return std::make_unique<DuveModel>(); },
                                       [] { return std::make_unique<DuveView>(); }));
GLIMMETS_REGISTRATION(registerDuveActions());
GLIMMETS_REGISTRATION(registerModelConformance(
    {.modelName = "DuveModel", .adoptsDragFacing = true, .adoptsStandStillControlling = true}));
GLIMMETS_REGISTRATION(registerViewConformance({.viewName = "DuveView", .adoptsAnimationTicking = true}));

}  // namespace glimmets
