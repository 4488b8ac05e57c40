/*
 * Registers Radov as a silly turtle member, passing `registerSillyTurtleMember` his look, species
 * ID, factories for his behaviour and view, and his menu hook.
 */
#include "SillyTurtleMemberRegistration.h"
#include "RadovView.h"

#include "Characters/SillyTurtles/SillyTurtleMakers.h"
#include "Runtime/Catalog/GlimmetCreatureServices.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"
#include "Runtime/Windowing/GlimmetWindowController.h"
#include "Runtime/Windowing/GlimmetContextMenu.h"

namespace glimmets {

namespace {

bool registerRadov() {
    // The factories are lambdas, so each call makes a fresh behaviour and view. The result reports
    // whether registration was accepted.
    const bool accepted = registerSillyTurtleMember("Radov", SillyTurtleLooks::radov(), {
        .speciesID = "radov",
        .makeBehavior = [] { return SillyTurtleMakers::makeRadov(); },
        .makeView = [] { return std::make_unique<RadovView>(); },
        .menu = &RadovView::appendRadovMenu,
    });
    return accepted;
}

}  // namespace

GLIMMETS_REGISTRATION(registerRadov())

}  // namespace glimmets
