/*
 * Maps a species id to its resize descriptor. The booster spring is matched by id. Every other
 * species goes through its presentation registration, whose resize profile id selects the desk-toy
 * profile or the standard one.
 */
#include "Catalog/GlimmetResizeCatalog.h"
#include "Catalog/GlimmetPresentationRegistry.h"

namespace glimmets::GlimmetResizeCatalog {

std::optional<GlimmetResizeDescriptor> descriptor(std::string_view speciesID) {
    // This check comes before the registry lookup because this id has no registration of its own.
    if (speciesID == boosterSpringSpeciesID) {
        return GlimmetResizeDescriptor{GlimmetResizeProfile::deskToy(), GlimmetVisibleHeightPolicy::none};
    }
    auto registration = GlimmetPresentationRegistry::registration(speciesID);
    if (!registration) return std::nullopt;
    const bool deskToy = registration->resizeProfileID == GlimmetPresentationResizeProfileID::deskToy;
    return GlimmetResizeDescriptor{deskToy ? GlimmetResizeProfile::deskToy() : GlimmetResizeProfile::standard(),
                                   registration->visibleHeightPolicy};
}

}  // namespace glimmets::GlimmetResizeCatalog
