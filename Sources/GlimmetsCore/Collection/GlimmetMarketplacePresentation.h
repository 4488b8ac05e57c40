#pragma once

#include "GlimmetCollectionLocale.h"
#include "GlimmetCollectionSection.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// The rules that turn the marketplace's shelf into what its pane shows: the pack cards, the creature
// grid (every species once, under the first section it appears in), the focus a pack card sets, and
// the pane's layout values. Pure; the pane recomputes everything on each render.
namespace GlimmetMarketplacePresentation {

// One entry of the creature grid. Its identity in the grid is the item's id.
struct Product {
    GlimmetCollectionItem item;
    // The title of the section the item was taken from.
    std::string groupTitle;

    bool operator==(const Product&) const = default;
};

// Column rules of the two grids: minimum column width and spacing, in points.
inline constexpr double packColumnMinimum = 260;
inline constexpr double productColumnMinimum = 210;
inline constexpr double columnSpacing = 12;
// The pane's tracked width before it has been measured.
inline constexpr double initialContentWidth = 640;

// The sections that become pack cards: those with a pack id (an empty one included), in order.
std::vector<GlimmetCollectionSection> packSections(const std::vector<GlimmetCollectionSection>& sections);

// The pack a section stands for: its non-empty pack id, else the non-empty rest of a "pack:" id.
std::optional<std::string> packFocusId(const GlimmetCollectionSection& section);

// Every section when nothing (or "") is focused; else only the sections whose focus id is the focus.
std::vector<GlimmetCollectionSection> sectionsForFocusedPackId(const std::optional<std::string>& focusedPackId,
                                                               const std::vector<GlimmetCollectionSection>& sections);

// The items of the sections in order, each species once, under the first section that holds it.
std::vector<Product> products(const std::vector<GlimmetCollectionSection>& sections);

// A product whose species is announced but not released (a coming-soon species, unless the shelf
// was built with unpublished species shown).
bool isAnnounced(const GlimmetCollectionItem& item);

// What the pane shows for one shelf, search text and focus.
struct Derived {
    std::vector<GlimmetCollectionSection> filteredSections;
    std::vector<GlimmetCollectionSection> packSections;
    std::vector<Product> products;
    // The focused pack's title while its section survives the search.
    std::optional<std::string> focusedPackTitle;
    bool hasResults = false;
    bool showsPacksBlock = false;
    bool showsBrowseBlock = false;
};

Derived derive(const std::vector<GlimmetCollectionSection>& sections, std::string_view query,
               const std::optional<std::string>& focusedPackId, const GlimmetCollectionLocale& locale = {});

// The width the grids lay out by: the frozen width while a live resize runs (when there is one),
// else the tracked width.
double layoutWidth(double trackedWidth, bool isLiveResizing, std::optional<double> frozenContentWidth);

}  // namespace GlimmetMarketplacePresentation

// The marketplace's texts, keyed in the application's "Localizable" table.
namespace GlimmetMarketplaceTexts {

GlimmetLocalizedText introTitle();
GlimmetLocalizedText introSubtitle();
GlimmetLocalizedText searchPlaceholder();
GlimmetLocalizedText searchAccessibility();
GlimmetLocalizedText searchClear();
GlimmetLocalizedText packsHeading();
GlimmetLocalizedText packsSubtitle();
GlimmetLocalizedText packOpenHint();
// Takes the member count ("%d").
GlimmetLocalizedText packMemberCount();
GlimmetLocalizedText browseHeading();
GlimmetLocalizedText browseSubtitle();
GlimmetLocalizedText browsePackSubtitle();
GlimmetLocalizedText showAllGlimmets();
GlimmetLocalizedText details();
GlimmetLocalizedText comingSoon();
GlimmetLocalizedText emptyTitle();
GlimmetLocalizedText emptySubtitle();
// A plus sign and the members beyond the first four ("%lld").
GlimmetLocalizedText overflowCount();

// Every text above, in that order.
std::vector<GlimmetLocalizedText> all();

// The text with its first "%d" or "%lld" replaced by the number.
std::string formatted(std::string_view text, long long number);

}  // namespace GlimmetMarketplaceTexts

}  // namespace glimmets
