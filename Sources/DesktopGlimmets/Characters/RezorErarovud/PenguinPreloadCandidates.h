#pragma once

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Catalog/GlimmetPackIdentities.h"

#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// A personality penguin's stems worth decoding before a first throw: the kit, blink and icon, the walk
// frames 0...lastWalkFrame, its personality poses and its signature prop.
inline std::vector<std::string> penguinPreloadCandidates(std::string_view key, int lastWalkFrame,
                                                         const std::vector<std::string>& personality) {
    return GlimmetInteractionSpritePreload::Row(key)
        .own({"-idle-blink", "-collection-icon"})
        .run("-walk", 0, lastWalkFrame)
        .stems(personality)
        .stems(RezorErarovudIdentity::signatureWorldObjectSpriteStems(key))
        .withKit();
}

}  // namespace glimmets
