/*
 * Joins an owner and a local name into a stage id, and looks up a descriptor's named anchors.
 */
#include "CompanionStageDescriptor.h"

namespace glimmets {

CompanionStageID::CompanionStageID(std::string_view ownerInstanceID, std::string_view localName) {
    // Reserves the exact length before appending. For example, "abc" and "keyboard" give
    // "abc:keyboard", 3 + 1 + 8 = 12 characters.
    rawValue.reserve(ownerInstanceID.size() + 1 + localName.size());
    rawValue.append(ownerInstanceID).append(":").append(localName);
}

std::optional<DesktopPoint> CompanionStageDescriptor::anchor(const CompanionStageAnchorID& id) const {
    const auto found = namedAnchors.find(id);
    if (found == namedAnchors.end()) return std::nullopt;
    return found->second;
}

}  // namespace glimmets
