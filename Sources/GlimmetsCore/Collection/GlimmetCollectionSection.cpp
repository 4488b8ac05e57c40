/*
 * Builds shelf ids and row keys by plain concatenation, and answers two row questions: whether a
 * row can spawn, and whether the encyclopedia hand-off yields a link.
 */
#include "GlimmetCollectionSection.h"

#include "CuriologDesktopHandoff.h"

namespace glimmets {

std::string GlimmetCollectionSectionIDs::pack(std::string_view packId) {
    return std::string(packPrefix).append(packId);
}

std::string GlimmetCollectionSectionIDs::category(std::string_view categoryId) {
    return std::string(categoryPrefix).append(categoryId);
}

std::string GlimmetCollectionSectionIDs::rowKey(std::string_view sectionId, std::string_view speciesId) {
    // Section "recent" and species "fox" give "recent:fox". A colon inside either id is not
    // escaped.
    return std::string(sectionId).append(":").append(speciesId);
}

bool GlimmetCollectionItem::canSpawn() const {
    return !isPublicationLocked && contentPackAction == GlimmetContentPackShelfAction::none;
}

bool GlimmetCollectionItem::canOpenCuriolog() const {
    return CuriologDesktopHandoff::handoffURL(CuriologDesktopHandoff::Target::speciesDetail(id)).has_value();
}

}  // namespace glimmets
