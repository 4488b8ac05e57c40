#pragma once

#include "GlimmetCollectionLocale.h"
#include "GlimmetCollectionSection.h"

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// What each surface shows of the one list of shelves: My Collection shows the user's library as a few
// large shelves, the marketplace the pack and category shelves. Pure and total.
namespace GlimmetCollectionSurfaceProjection {

// "on-desktop", "favorites", "recent", in this order.
inline constexpr std::array<std::string_view, 3> homeSectionIDs{GlimmetCollectionSectionIDs::onDesktop,
                                                                GlimmetCollectionSectionIDs::favorites,
                                                                GlimmetCollectionSectionIDs::recent};
const std::set<std::string, std::less<>>& homeSectionIDSet();
// "owner-wip" and "local-guide".
const std::set<std::string, std::less<>>& nonMarketplaceSectionIDs();

// Publication-locked rows removed; the home shelves (with their My Collection subtitles), then
// "needs-attention" with the library rows that are installing or must be retried, then
// "all-glimmets" with every library row once (first occurrence wins), each only with rows.
std::vector<GlimmetCollectionSection> myCollection(const std::vector<GlimmetCollectionSection>& sections,
                                                   const GlimmetCollectionLocale& locale = {});
// Every shelf but the home, owner-WIP and local-guide shelves, unchanged and in order.
std::vector<GlimmetCollectionSection> marketplace(const std::vector<GlimmetCollectionSection>& sections);

}  // namespace GlimmetCollectionSurfaceProjection

}  // namespace glimmets
