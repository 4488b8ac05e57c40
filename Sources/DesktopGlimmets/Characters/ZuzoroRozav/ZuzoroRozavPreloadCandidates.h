#pragma once

#include "Catalog/GlimmetInteractionSpritePreload.h"
#include "Characters/ZuzoroRozav/ZizodoVozadIdentity.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// A Zuzoro Rozav member's stems worth decoding before a first throw: the kit, then its large art lists,
// then the small art's blink, icon, walk run firstWalk...lastWalk and the member's own stems.
using ZuzoroRozavArtList = const std::vector<std::string>*;

inline std::vector<std::string> zuzoroRozavPreloadCandidates(std::string_view key,
                                                             std::initializer_list<ZuzoroRozavArtList> largeArt,
                                                             int firstWalk, int lastWalk,
                                                             std::initializer_list<std::string_view> ownStems) {
    GlimmetInteractionSpritePreload::Row row(key);
    row.stems(ZizodoVozadIdentity::largePixelCoreStems(key));
    for (const auto* list : largeArt) row.stems(*list);
    return row.own({"-idle-blink", "-collection-icon"}).run("-walk", firstWalk, lastWalk).stems(ownStems).withKit();
}

}  // namespace glimmets
