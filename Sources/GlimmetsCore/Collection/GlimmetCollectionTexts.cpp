/*
 * Builds the texts the collection shows, each as a key, an English default and a translator
 * comment. Per-entity texts derive their key and comment from an id and take the display text as
 * the default. For example, packName("x", "X") gives key "pack.x.name" and default "X". The fixed
 * shelf titles and subtitles are constant triples. localGuideTitle searches GlimmetPackCatalog
 * once and reuses the pack it found.
 */
#include "GlimmetCollectionTexts.h"

#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetPublicationPolicy.h"

#include <algorithm>

#include <string>

namespace glimmets::GlimmetCollectionTexts {

namespace {

// Concatenates the three pieces into one new string.
std::string joined(std::string_view a, std::string_view b, std::string_view c) {
    return std::string(a).append(b).append(c);
}

}  // namespace

GlimmetLocalizedText packName(std::string_view packId, std::string_view displayName) {
    return {joined("pack.", packId, ".name"), std::string(displayName),
            joined("Collection display name for Glimmet pack ", packId, ".")};
}

GlimmetLocalizedText categoryName(std::string_view categoryId, std::string_view displayName) {
    return {joined("category.", categoryId, ".name"), std::string(displayName),
            joined("Collection display name for Glimmet category ", categoryId, ".")};
}

// Species names and summaries share the "glimmet.<id>." key prefix and differ only in the suffix.
GlimmetLocalizedText speciesName(std::string_view speciesId, std::string_view displayName) {
    return {joined("glimmet.", speciesId, ".name"), std::string(displayName),
            joined("Collection display name for Glimmet species ", speciesId, ".")};
}

GlimmetLocalizedText speciesSummary(std::string_view speciesId, std::string_view summary) {
    return {joined("glimmet.", speciesId, ".collectionSummary"), std::string(summary),
            joined("Collection summary for Glimmet species ", speciesId, ".")};
}

// The lambda runs once, on the first call, and its result is kept for later calls, so catalogue
// changes after that are not seen.
GlimmetLocalizedText localGuideTitle() {
    // The catalogue's pack of the guide companions names the section.
    static const GlimmetPackListing guide = [] {
        for (const auto& pack : GlimmetPackCatalog::all()) {
            // The emptiness check is needed because all_of over an empty list is true, which would
            // let any pack without members win; the first pack whose members are all local-guide
            // companions is taken.
            if (!pack.memberSpeciesIds.empty() &&
                std::ranges::all_of(pack.memberSpeciesIds, &GlimmetPublicationPolicy::isLocalGuideCompanion)) {
                return pack;
            }
        }
        // If no pack qualifies, a default-constructed listing supplies the id and display name
        // used below.
        return GlimmetPackListing{};
    }();
    // The key takes the same "pack.<id>.name" form as packName, so this title shares the guide
    // pack's translation.
    return {joined("pack.", guide.id, ".name"), guide.displayName,
            "Collection section for still-hidden Zuvudo guide companions on local builds."};
}

GlimmetLocalizedText ownerWIPTitle() {
    return {"collection.section.ownerWIP", "Owner / WIP",
            "Collection section for unpublished Glimmets when GLIMMETS_SHOW_UNPUBLISHED=1."};
}

GlimmetLocalizedText ownerWIPSubtitle() {
    return {"collection.section.ownerWIP.subtitle", "Local only", "Subtitle under the Owner / WIP Collection section."};
}

GlimmetLocalizedText onDesktopTitle() {
    return {"collection.section.onDesktop", "On Desktop",
            "Collection section for Glimmets whose windows are currently visible."};
}

GlimmetLocalizedText favoritesTitle() {
    return {"collection.section.favorites", "Favorites",
            "Collection section for Glimmets the user marked from a Collection row."};
}

GlimmetLocalizedText recentTitle() {
    return {"collection.section.recent", "Recent",
            "Collection section for Glimmets the user has spawned, newest first."};
}

// These three subtitles are applied to the home shelves by the surface projection's homeSubtitle,
// replacing any subtitle the shelves carried.
GlimmetLocalizedText onDesktopSubtitle() {
    return {"collection.section.onDesktop.subtitle", "Currently visible on your desktop",
            "Subtitle under the On Desktop shelf in My Collection."};
}

GlimmetLocalizedText favoritesSubtitle() {
    return {"collection.section.favorites.subtitle", "Your starred Glimmets",
            "Subtitle under the Favorites shelf in My Collection."};
}

GlimmetLocalizedText recentSubtitle() {
    return {"collection.section.recent.subtitle", "Recently shown",
            "Subtitle under the Recent shelf in My Collection."};
}

// Unlike the other shelf texts, this one has an empty translator comment.
GlimmetLocalizedText needsAttentionTitle() { return {"collection.section.needsAttention", "Needs Attention", ""}; }

GlimmetLocalizedText needsAttentionSubtitle() {
    return {"collection.section.needsAttention.subtitle", "Installing, missing content, or unavailable on this computer",
            "Subtitle under the Needs Attention shelf in My Collection."};
}

// myCollection uses this and the subtitle below for the shelf that holds every library row once.
GlimmetLocalizedText allGlimmetsTitle() {
    return {"collection.section.allGlimmets", "All Glimmets",
            "My Collection shelf containing the user's complete usable library."};
}

GlimmetLocalizedText allGlimmetsSubtitle() {
    return {"collection.section.allGlimmets.subtitle", "Everything available in My Collection",
            "Subtitle under All Glimmets in My Collection."};
}

}  // namespace glimmets::GlimmetCollectionTexts
