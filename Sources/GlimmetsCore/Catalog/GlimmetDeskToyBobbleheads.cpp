/*
 * Joins a bobblehead's pack and folder names into the resource path the content-pack catalogue
 * records.
 */
#include "Catalog/GlimmetDeskToyBobbleheads.h"

namespace glimmets::GlimmetDeskToyBobbleheads {

std::string Entry::resourceRelativePath() const {
    if (resourcePackID.empty()) return std::string(resourceFolderName);
    return std::string(resourcePackID) + "/" + std::string(resourceFolderName);
}

}  // namespace glimmets::GlimmetDeskToyBobbleheads
