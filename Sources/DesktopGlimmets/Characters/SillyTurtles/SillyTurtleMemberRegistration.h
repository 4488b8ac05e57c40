#pragma once

#include "SillyTurtleArtStems.h"
#include "SillyTurtleLook.h"
#include "SillyTurtleWalkingSpeechBubbleOverlay.h"
#include "Runtime/Catalog/GlimmetSpeciesRegistration.h"

#include <string>
#include <string_view>
#include <utility>

namespace glimmets {

// Registers a Silly Turtle with what every turtle shares: its classes "<name>Model" and "<name>View"
// (models turn where dragged and honour Stand Still, views tick), its look's throw poses decoded ahead,
// the bubble for lines muttered while walking, attached after the turtle's own companions, and the
// frames its renderer can ask for.
inline bool registerSillyTurtleMember(std::string_view name, const SillyTurtleLook& look,
                                      GlimmetSpeciesRegistration registration) {
    registration.modelConformance = GlimmetModelConformance{
        .modelName = std::string(name) + "Model", .adoptsDragFacing = true, .adoptsStandStillControlling = true};
    registration.viewConformance =
        GlimmetViewConformance{.viewName = std::string(name) + "View", .adoptsAnimationTicking = true};
    registration.preloadResourceNames = look.throwPoseStems();
    registration.attachCompanions = [own = std::move(registration.attachCompanions)](GlimmetWindowController& host) {
        if (own) own(host);
        SillyTurtleWalkingSpeechBubbleOverlay::attachTo(host);
    };
    registration.artStems = [&look] { return sillyTurtleArtStems(look); };
    return registerSpecies(std::move(registration));
}

}  // namespace glimmets
