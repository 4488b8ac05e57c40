/*
 * Derives the two surfaces from one list of shelves. myCollection copies the shelves without pack
 * ids or publication-locked rows and drops the ones left empty. It puts the home shelves first in
 * homeSectionIDs order with their own subtitles. It then merges every other shelf into a
 * needs-attention shelf and an all-glimmets shelf, with each species once and re-keyed for its new
 * shelf. marketplace only drops the home and non-marketplace shelves and copies the rest
 * untouched. Both id sets are function-local statics built on first use.
 */
#include "GlimmetCollectionSurfaceProjection.h"

#include "GlimmetCollectionTexts.h"

#include <optional>
#include <unordered_set>

namespace glimmets::GlimmetCollectionSurfaceProjection {

namespace {

namespace SectionIDs = GlimmetCollectionSectionIDs;
namespace Texts = GlimmetCollectionTexts;
using Section = GlimmetCollectionSection;
using Item = GlimmetCollectionItem;

// Only the three home shelves have a My Collection subtitle; any other id yields none.
std::optional<GlimmetLocalizedText> homeSubtitle(std::string_view sectionId) {
    if (sectionId == SectionIDs::onDesktop) return Texts::onDesktopSubtitle();
    if (sectionId == SectionIDs::favorites) return Texts::favoritesSubtitle();
    if (sectionId == SectionIDs::recent) return Texts::recentSubtitle();
    return std::nullopt;
}

// The rows of the shelves, shelf by shelf; each species only at its first occurrence.
std::vector<Item> deduplicatedItems(const std::vector<const Section*>& sections) {
    // Example: shelves A[x,y] and B[y,z] give x,y,z, with y keeping A's copy of the row.
    std::vector<Item> rows;
    std::unordered_set<std::string> seen;
    for (const Section* section : sections) {
        for (const Item& row : section->items) {
            if (seen.insert(row.id).second) rows.push_back(row);
        }
    }
    return rows;
}

// Title and subtitle are localized here, and each copied row gets a rowKey built from this shelf's
// id and its species id, so its key names the new shelf rather than the shelf it came from.
Section libraryShelf(std::string_view id, const GlimmetLocalizedText& title, const GlimmetLocalizedText& subtitle,
                     const std::vector<Item>& rows, const GlimmetCollectionLocale& locale) {
    Section shelf{std::string(id), locale.localized(title), locale.localized(subtitle), std::nullopt, std::nullopt, {}};
    shelf.items.reserve(rows.size());
    for (Item row : rows) {
        row.rowKey = SectionIDs::rowKey(id, row.id);
        shelf.items.push_back(std::move(row));
    }
    return shelf;
}

}  // namespace

// Built once from homeSectionIDs; the std::less<> comparator allows lookups by string_view without
// building a string.
const std::set<std::string, std::less<>>& homeSectionIDSet() {
    static const std::set<std::string, std::less<>> ids(homeSectionIDs.begin(), homeSectionIDs.end());
    return ids;
}

const std::set<std::string, std::less<>>& nonMarketplaceSectionIDs() {
    static const std::set<std::string, std::less<>> ids{std::string(SectionIDs::ownerWIP),
                                                        std::string(SectionIDs::localGuide)};
    return ids;
}

std::vector<Section> myCollection(const std::vector<Section>& sections, const GlimmetCollectionLocale& locale) {
    std::vector<Section> library;
    for (const Section& section : sections) {
        // Works on a copy, so the caller's sections keep their pack ids and locked rows.
        Section kept = section;
        kept.packId.reset();
        std::erase_if(kept.items, [](const Item& row) { return row.isPublicationLocked; });
        // A shelf whose rows were all publication-locked is dropped, so it is neither shown as a
        // home shelf nor merged below.
        if (!kept.items.empty()) library.push_back(std::move(kept));
    }

    std::vector<Section> result;
    // The outer loop runs over homeSectionIDs rather than the input, so home shelves come out as
    // on-desktop, favorites, recent whatever their input order; break keeps only the first shelf
    // with each id.
    for (std::string_view homeId : homeSectionIDs) {
        for (const Section& shelf : library) {
            if (shelf.id != homeId) continue;
            Section home = shelf;
            const auto subtitle = homeSubtitle(homeId);
            // Replaces the input subtitle; a home shelf without a My Collection subtitle would end
            // with none.
            home.subtitle = subtitle ? std::optional(locale.localized(*subtitle)) : std::nullopt;
            result.push_back(std::move(home));
            break;
        }
    }

    // Pointers into library are safe here because library is not changed after this point.
    std::vector<const Section*> rest;
    for (const Section& shelf : library) {
        if (!homeSectionIDSet().contains(shelf.id)) rest.push_back(&shelf);
    }
    const std::vector<Item> rows = deduplicatedItems(rest);

    // Taken from the deduplicated rows, so each species appears once here and still appears in
    // all-glimmets too.
    std::vector<Item> attention;
    for (const Item& row : rows) {
        if (row.contentPackAction == GlimmetContentPackShelfAction::installing ||
            row.contentPackAction == GlimmetContentPackShelfAction::retry) {
            attention.push_back(row);
        }
    }
    if (!attention.empty()) {
        result.push_back(libraryShelf(SectionIDs::needsAttention, Texts::needsAttentionTitle(),
                                      Texts::needsAttentionSubtitle(), attention, locale));
    }
    if (!rows.empty()) {
        result.push_back(libraryShelf(SectionIDs::allGlimmets, Texts::allGlimmetsTitle(), Texts::allGlimmetsSubtitle(),
                                      rows, locale));
    }
    return result;
}

std::vector<Section> marketplace(const std::vector<Section>& sections) {
    std::vector<Section> shown;
    for (const Section& section : sections) {
        // Uses the input as given, so marketplace shelves keep their pack ids and locked rows.
        if (homeSectionIDSet().contains(section.id) || nonMarketplaceSectionIDs().contains(section.id)) continue;
        shown.push_back(section);
    }
    return shown;
}

}  // namespace glimmets::GlimmetCollectionSurfaceProjection
