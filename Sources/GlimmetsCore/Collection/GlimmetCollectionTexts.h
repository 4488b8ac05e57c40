#pragma once

#include "GlimmetCollectionLocale.h"

#include <string_view>

namespace glimmets {

// The collection's visible texts: key, English default and translator comment of each.
namespace GlimmetCollectionTexts {

GlimmetLocalizedText packName(std::string_view packId, std::string_view displayName);
GlimmetLocalizedText categoryName(std::string_view categoryId, std::string_view displayName);
GlimmetLocalizedText speciesName(std::string_view speciesId, std::string_view displayName);
GlimmetLocalizedText speciesSummary(std::string_view speciesId, std::string_view summary);
// The title of the shelf of still-hidden guide companions: the guide pack's name.
GlimmetLocalizedText localGuideTitle();

GlimmetLocalizedText ownerWIPTitle();
// Under both the Owner / WIP and the local-guide shelf.
GlimmetLocalizedText ownerWIPSubtitle();
GlimmetLocalizedText onDesktopTitle();
GlimmetLocalizedText favoritesTitle();
GlimmetLocalizedText recentTitle();

GlimmetLocalizedText onDesktopSubtitle();
GlimmetLocalizedText favoritesSubtitle();
GlimmetLocalizedText recentSubtitle();
GlimmetLocalizedText needsAttentionTitle();
GlimmetLocalizedText needsAttentionSubtitle();
GlimmetLocalizedText allGlimmetsTitle();
GlimmetLocalizedText allGlimmetsSubtitle();

}  // namespace GlimmetCollectionTexts

}  // namespace glimmets
