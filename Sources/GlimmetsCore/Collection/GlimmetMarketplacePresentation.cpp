/*
 * Turns the shelf sections into what the marketplace pane shows, and holds the pane's localized
 * texts. derive() runs the search filter first. It then takes the pack cards from the filtered
 * sections and narrows those sections to the focused pack through packFocusId. These are flattened
 * into a product list with each item once, and the show flags are worked out from the results.
 * Each text function pairs a dotted key with default wording and a note, and formatted() fills in
 * a count placeholder.
 */
#include "GlimmetMarketplacePresentation.h"

#include "GlimmetCollectionPresentation.h"

#include <algorithm>
#include <unordered_set>

namespace glimmets {

namespace GlimmetMarketplacePresentation {

using Section = GlimmetCollectionSection;

// A present but empty pack id still makes a pack card here, although packFocusId gives such a
// section no focus id from that id.
std::vector<Section> packSections(const std::vector<Section>& sections) {
    std::vector<Section> packs;
    for (const Section& section : sections) {
        if (section.packId) packs.push_back(section);
    }
    return packs;
}

// Example: a section with no pack id and the id "pack:forest" gives "forest"; an explicit
// non-empty pack id wins over the section id.
std::optional<std::string> packFocusId(const Section& section) {
    if (section.packId && !section.packId->empty()) return section.packId;
    const std::string_view prefix = GlimmetCollectionSectionIDs::packPrefix;
    // The strict length test keeps an id that is only the prefix from giving an empty focus id.
    if (section.id.size() > prefix.size() && section.id.starts_with(prefix)) return section.id.substr(prefix.size());
    return std::nullopt;
}

std::vector<Section> sectionsForFocusedPackId(const std::optional<std::string>& focusedPackId,
                                              const std::vector<Section>& sections) {
    // An empty focus string counts as no focus and returns every section unchanged.
    if (!focusedPackId || focusedPackId->empty()) return sections;
    std::vector<Section> focused;
    for (const Section& section : sections) {
        // The comparison is between optionals, and focusedPackId is non-empty here, so a section
        // with no focus id never matches.
        if (packFocusId(section) == focusedPackId) focused.push_back(section);
    }
    return focused;
}

std::vector<Product> products(const std::vector<Section>& sections) {
    std::vector<Product> result;
    std::unordered_set<std::string> seen;
    for (const Section& section : sections) {
        for (const GlimmetCollectionItem& item : section.items) {
            // insert().second is false for an id already seen, so an item that sits in several
            // sections appears once, titled by its first section.
            if (seen.insert(item.id).second) result.push_back({item, section.title});
        }
    }
    return result;
}

bool isAnnounced(const GlimmetCollectionItem& item) {
    // The shelf locks a coming-soon species exactly while unpublished species are not shown.
    return item.publication == GlimmetPublicationStatus::comingSoon && item.isPublicationLocked;
}

Derived derive(const std::vector<Section>& sections, std::string_view query,
               const std::optional<std::string>& focusedPackId, const GlimmetCollectionLocale& locale) {
    Derived derived;
    derived.filteredSections = GlimmetCollectionPresentation::filteredSections(sections, query, locale);
    derived.packSections = packSections(derived.filteredSections);
    // Products come only from the focused pack's filtered sections, while the pack cards still
    // list every filtered pack.
    derived.products = products(sectionsForFocusedPackId(focusedPackId, derived.filteredSections));
    // The title is searched for among the filtered sections, so a focused pack that the search
    // removed leaves focusedPackTitle empty.
    if (focusedPackId) {
        const auto found = std::find_if(derived.filteredSections.begin(), derived.filteredSections.end(),
                                        [&](const Section& section) { return packFocusId(section) == focusedPackId; });
        if (found != derived.filteredSections.end()) derived.focusedPackTitle = found->title;
    }
    derived.hasResults = !derived.packSections.empty() || !derived.products.empty();
    // Example: a search that matches no pack section but does match some product gives hasResults
    // true, showsPacksBlock false and showsBrowseBlock true.
    derived.showsPacksBlock = derived.hasResults && !derived.packSections.empty();
    // A focused pack keeps its heading and show-all button even when the search emptied it.
    derived.showsBrowseBlock = derived.hasResults && (!derived.products.empty() || focusedPackId.has_value());
    return derived;
}

double layoutWidth(double trackedWidth, bool isLiveResizing, std::optional<double> frozenContentWidth) {
    // A live resize with no frozen width falls back to the tracked width.
    return isLiveResizing && frozenContentWidth ? *frozenContentWidth : trackedWidth;
}

}  // namespace GlimmetMarketplacePresentation

namespace GlimmetMarketplaceTexts {

// Each text pairs a dotted key with its default English wording and a note on where it appears.
GlimmetLocalizedText introTitle() {
    return {"marketplace.intro.title", "Find your next desktop companion", "Marketplace intro title."};
}
GlimmetLocalizedText introSubtitle() {
    return {"marketplace.intro.subtitle",
            "Browse whole packs or pick single Glimmets to bring to your desktop.", "Marketplace intro subtitle."};
}
GlimmetLocalizedText searchPlaceholder() {
    return {"marketplace.search.placeholder", "Search Marketplace",
            "Placeholder in the desktop Marketplace search field."};
}
GlimmetLocalizedText searchAccessibility() {
    return {"marketplace.search.a11y", "Search Marketplace", "VoiceOver label for Marketplace search."};
}
GlimmetLocalizedText searchClear() {
    return {"marketplace.search.clear", "Clear search", "VoiceOver label for clearing Marketplace search."};
}
GlimmetLocalizedText packsHeading() {
    return {"marketplace.section.packs", "Packs", "Marketplace section heading for Glimmet packs."};
}
GlimmetLocalizedText packsSubtitle() {
    return {"marketplace.section.packs.subtitle", "Themed families, starter sets and bobblehead collections",
            "Marketplace section subtitle for packs."};
}
GlimmetLocalizedText packOpenHint() {
    return {"marketplace.pack.open.hint", "Shows the Glimmets in this pack",
            "VoiceOver hint for a Marketplace pack name or icon."};
}
GlimmetLocalizedText packMemberCount() {
    return {"marketplace.pack.memberCount", "%d Glimmets", "Marketplace pack member count."};
}
GlimmetLocalizedText browseHeading() {
    return {"marketplace.section.browse", "Browse Glimmets", "Marketplace heading above individual Glimmet products."};
}
GlimmetLocalizedText browseSubtitle() {
    return {"marketplace.section.browse.subtitle", "Individual companions from every available pack and category",
            "Marketplace subtitle above individual Glimmet products."};
}
GlimmetLocalizedText browsePackSubtitle() {
    return {"marketplace.section.browse.pack.subtitle", "Glimmets in this pack",
            "Marketplace subtitle after a pack name or icon is opened."};
}
GlimmetLocalizedText showAllGlimmets() {
    return {"marketplace.action.showAllGlimmets", "All Glimmets",
            "Clears the pack opened from a Marketplace pack name or icon."};
}
GlimmetLocalizedText details() {
    return {"marketplace.action.details", "Open Curiolog details", "Marketplace product-card Curiolog action."};
}
GlimmetLocalizedText comingSoon() {
    return {"collection.access.comingSoon", "Coming soon", "Marketplace product state for announced content."};
}
GlimmetLocalizedText emptyTitle() {
    return {"marketplace.search.empty.title", "No Marketplace results", "Marketplace empty-search title."};
}
GlimmetLocalizedText emptySubtitle() {
    return {"marketplace.search.empty.subtitle", "Try another Glimmet, pack, or category name.",
            "Marketplace empty-search subtitle."};
}
GlimmetLocalizedText overflowCount() {
    // Unlike the others, this text's key is the format string itself.
    return {"+%lld", "+%lld", "Marketplace pack card: the number of members beyond the four shown."};
}

// A new text must be added here as well, or it is missing from the list.
std::vector<GlimmetLocalizedText> all() {
    return {introTitle(),         introSubtitle(),    searchPlaceholder(), searchAccessibility(), searchClear(),
            packsHeading(),       packsSubtitle(),    packOpenHint(),      packMemberCount(),     browseHeading(),
            browseSubtitle(),     browsePackSubtitle(), showAllGlimmets(), details(),             comingSoon(),
            emptyTitle(),         emptySubtitle(),    overflowCount()};
}

// Tries "%lld" and then "%d" and replaces only the first occurrence of the first one found. For
// example, ("%d Glimmets", 7) gives "7 Glimmets", and text with neither placeholder comes back
// unchanged.
std::string formatted(std::string_view text, long long number) {
    std::string result(text);
    for (const std::string_view placeholder : {std::string_view("%lld"), std::string_view("%d")}) {
        if (const auto at = result.find(placeholder); at != std::string::npos) {
            return result.replace(at, placeholder.size(), std::to_string(number));
        }
    }
    return result;
}

}  // namespace GlimmetMarketplaceTexts

}  // namespace glimmets
