/*
 * Turns the pack, species and category catalogues into display shelves, then reshapes them.
 * sections() builds pack shelves, category shelves for the species no shown pack claims, and an
 * optional owner or guide shelf. It then puts home shelves, copied from those rows, in front. One
 * RowBuilder makes every row of a build and asks the availability callback once per species.
 * narrowedSections, sortedSections and filteredSections each copy the shelves they are given and
 * return new ones, so they can be chained without touching their input.
 */
#include "GlimmetCollectionPresentation.h"

#include "GlimmetCollectionTexts.h"
#include "GlimmetTextTrimming.h"

#include "Catalog/GlimmetPublicationPolicy.h"
#include "Catalog/GlimmetSpeciesCatalog.h"

#include <algorithm>
#include <optional>

namespace glimmets::GlimmetCollectionPresentation {

namespace {

namespace SectionIDs = GlimmetCollectionSectionIDs;
namespace Texts = GlimmetCollectionTexts;
using Section = GlimmetCollectionSection;
using Item = GlimmetCollectionItem;

constexpr std::string_view relatedSeparator = " · ";
constexpr std::string_view relatedLead = "Related: ";

// Makes the rows of one build; the availability test is asked once per species at most.
class RowBuilder {
public:
    // Holds a reference to the input, so the builder must not outlive the sections() call that
    // made it.
    explicit RowBuilder(const GlimmetCollectionSectionsInput& input) : input_(input) {}

    Item item(const GlimmetSpeciesListing& listing) {
        Item row;
        row.id = listing.id;
        row.rowKey = listing.id;
        row.displayName = input_.locale.localized(Texts::speciesName(listing.id, listing.displayName));
        if (listing.collectionSummary) {
            row.summary = input_.locale.localized(Texts::speciesSummary(listing.id, *listing.collectionSummary));
        }
        row.iconStem = listing.id + "-collection-icon";
        row.publication = listing.publication;
        row.discoveryMetadata = listing.discoveryMetadata;
        // Only available species get a content-pack action. Coming-soon rows are locked unless
        // unpublished species are shown. Hidden rows get neither, so canSpawn is true for them on
        // the owner and guide shelves.
        switch (listing.publication) {
            case GlimmetPublicationStatus::available:
                row.contentPackAction =
                    GlimmetContentPackShelfPolicy::action(isContentReady(listing.id), installProgress(listing.id));
                break;
            case GlimmetPublicationStatus::comingSoon: row.isPublicationLocked = !input_.showUnpublished; break;
            case GlimmetPublicationStatus::hidden: break;
        }
        return row;
    }

private:
    bool isContentReady(const std::string& speciesId) {
        // An explicit entry in contentReadyBySpeciesId wins and is not cached, so the callback is
        // never asked for that species.
        if (const auto entry = input_.contentReadyBySpeciesId.find(speciesId);
            entry != input_.contentReadyBySpeciesId.end()) {
            return entry->second;
        }
        // Without a callback, every species with no override counts as ready.
        if (!input_.isSpawnContentReady) return true;
        // try_emplace inserts a placeholder only on first sight, and the callback runs only then.
        // A species listed by two packs reuses the first answer for its second row.
        const auto [answer, isNew] = asked_.try_emplace(speciesId, false);
        if (isNew) answer->second = input_.isSpawnContentReady(speciesId);
        return answer->second;
    }

    GlimmetContentPackInstallProgress installProgress(const std::string& speciesId) const {
        const auto entry = input_.contentPackProgressBySpeciesId.find(speciesId);
        // A species with no recorded progress is treated as idle.
        return entry == input_.contentPackProgressBySpeciesId.end() ? GlimmetContentPackInstallProgress::idle
                                                                    : entry->second;
    }

    const GlimmetCollectionSectionsInput& input_;
    std::unordered_map<std::string, bool> asked_;
};

// Appends the related packs' names to a pack shelf's subtitle; without a status line the phrase
// stands alone.
std::optional<std::string> withRelatedPacks(std::optional<std::string> subtitle,
                                            const std::vector<const GlimmetPackListing*>& relatedPacks) {
    // With no related packs the subtitle passes through unchanged, nullopt included.
    if (relatedPacks.empty()) return subtitle;
    std::string phrase(relatedLead);
    // Related packs named Moss and Tide give "Related: Moss, Tide"; with the subtitle "2 new" the
    // result is "2 new · Related: Moss, Tide".
    for (std::size_t i = 0; i < relatedPacks.size(); ++i) {
        if (i > 0) phrase += ", ";
        phrase += relatedPacks[i]->displayName;
    }
    // An empty subtitle counts as absent, so the phrase never starts with a separator.
    if (!subtitle || subtitle->empty()) return phrase;
    return *subtitle + std::string(relatedSeparator) + phrase;
}

// Copies of the indexed rows for the given picks, keyed for the home shelf: picks are trimmed, and
// blank, repeated and unknown ids are skipped.
std::vector<Item> existingItems(const std::vector<std::string>& ids,
                                const std::unordered_map<std::string, const Item*>& itemsById,
                                std::string_view rowPrefix) {
    std::vector<Item> rows;
    std::unordered_set<std::string> met;
    for (const std::string& raw : ids) {
        std::string id = trimmingWhitespaceAndNewlines(raw);
        // Duplicates are judged after trimming, so " fox" and "fox" count once, and the first
        // occurrence keeps its place.
        if (id.empty() || !met.insert(id).second) continue;
        const auto found = itemsById.find(id);
        // Picks with no row on any built shelf are skipped.
        if (found == itemsById.end()) continue;
        // The row is copied, so rekeying leaves it unchanged on its source shelf. For example, fox
        // on the favorites shelf gets the key "favorites:fox".
        Item row = *found->second;
        row.rowKey = SectionIDs::rowKey(rowPrefix, row.id);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<Section> homeSections(const std::vector<Section>& built, const GlimmetCollectionSectionsInput& input) {
    std::unordered_map<std::string, const Item*> itemsById;
    for (const Section& section : built) {
        // try_emplace keeps the first shelf's row when a species stands on several shelves. The
        // pointers stay valid because built is not changed until homeSections returns.
        for (const Item& row : section.items) itemsById.try_emplace(row.id, &row);
    }
    struct Home {
        std::string_view id;
        GlimmetLocalizedText title;
        const std::vector<std::string>& picks;
    };
    const Home homes[] = {
        {SectionIDs::onDesktop, Texts::onDesktopTitle(), input.onDesktopSpeciesIds},
        {SectionIDs::favorites, Texts::favoritesTitle(), input.favoriteSpeciesIds},
        {SectionIDs::recent, Texts::recentTitle(), input.recentSpeciesIds},
    };
    std::vector<Section> sections;
    for (const Home& home : homes) {
        std::vector<Item> rows = existingItems(home.picks, itemsById, home.id);
        // A home shelf with no resolvable pick is left out entirely.
        if (rows.empty()) continue;
        sections.push_back({std::string(home.id), input.locale.localized(home.title), std::nullopt, std::nullopt,
                            std::nullopt, std::move(rows)});
    }
    return sections;
}

// The locked filter keeps the rows that are mid-install or need a retry.
bool needsAttention(const Item& row) {
    return row.contentPackAction == GlimmetContentPackShelfAction::installing ||
           row.contentPackAction == GlimmetContentPackShelfAction::retry;
}

// sortedSections skips these shelves so that the user's pick order is kept.
bool isHomeSection(const Section& section) {
    return section.id == SectionIDs::onDesktop || section.id == SectionIDs::favorites ||
           section.id == SectionIDs::recent;
}

// The shelves with only the rows that pass; shelves left without rows are dropped.
template <typename Keep>
std::vector<Section> keepingRows(const std::vector<Section>& sections, Keep keep) {
    std::vector<Section> kept;
    for (const Section& section : sections) {
        // Each shelf is copied whole and then trimmed, so the input is untouched.
        Section narrowed = section;
        std::erase_if(narrowed.items, [&](const Item& row) { return !keep(row); });
        if (!narrowed.items.empty()) kept.push_back(std::move(narrowed));
    }
    return kept;
}

}  // namespace

std::vector<Section> sections(const GlimmetCollectionSectionsInput& input) {
    const std::vector<GlimmetSpeciesListing> catalog(input.catalog.begin(), input.catalog.end());
    const std::vector<GlimmetSpeciesListing> visible = GlimmetPublicationPolicy::customerVisibleListings(catalog);
    // The keys are views into visible, which outlives the map. For a repeated id the first listing
    // wins.
    std::unordered_map<std::string_view, const GlimmetSpeciesListing*> visibleById;
    for (const auto& listing : visible) visibleById.try_emplace(listing.id, &listing);

    RowBuilder rows(input);
    std::vector<Section> built;
    std::unordered_set<std::string_view> packMemberIds;

    for (const GlimmetPackListing& pack : input.packs) {
        // Behavior-only packs never get a shelf, and their members are not marked as claimed, so
        // those members can still appear on a category shelf.
        if (pack.grantsBehaviorOnly) continue;
        std::vector<const GlimmetSpeciesListing*> members;
        for (const std::string& memberId : pack.memberSpeciesIds) {
            // Unknown or non-visible members are skipped, and the rest keep pack order.
            if (const auto found = visibleById.find(memberId); found != visibleById.end()) {
                members.push_back(found->second);
            }
        }
        // A pack with no visible member gets no shelf and claims no species.
        if (members.empty()) continue;

        std::vector<const GlimmetPackListing*> relatedPacks;
        // A related pack is any pack whose relatedToPackId names this pack. It is listed even if
        // it has no shelf of its own.
        for (const GlimmetPackListing& other : input.packs) {
            if (other.relatedToPackId == pack.id) relatedPacks.push_back(&other);
        }
        Section shelf{SectionIDs::pack(pack.id),
                      input.locale.localized(Texts::packName(pack.id, pack.displayName)),
                      withRelatedPacks(std::nullopt, relatedPacks),
                      pack.id + "-pack-icon",
                      pack.id,
                      {}};
        for (const GlimmetSpeciesListing* member : members) {
            // Marking the species as claimed keeps it off the category shelves. A species in two
            // packs still gets a row on each pack shelf.
            packMemberIds.insert(member->id);
            shelf.items.push_back(rows.item(*member));
        }
        built.push_back(std::move(shelf));
    }

    std::vector<GlimmetSpeciesListing> unpacked;
    for (const auto& listing : visible) {
        // The unclaimed species keep their order in the visible listings.
        if (!packMemberIds.contains(listing.id)) unpacked.push_back(listing);
    }
    const std::vector<GlimmetSpeciesCategory> categories(input.categories.begin(), input.categories.end());
    for (const GlimmetSpeciesCategoryGroup& group : GlimmetSpeciesCatalog::groupedByCategory(unpacked, categories)) {
        Section shelf{SectionIDs::category(group.category.id),
                      input.locale.localized(Texts::categoryName(group.category.id, group.category.displayName)),
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      {}};
        for (const auto& listing : group.species) shelf.items.push_back(rows.item(listing));
        built.push_back(std::move(shelf));
    }

    std::optional<Section> localOnly;
    // The owner shelf and the guide shelf exclude each other: with showUnpublished, the guide
    // shelf is never built.
    if (input.showUnpublished) {
        // Drawn from the full catalog, not only from the visible listings.
        const auto hidden = GlimmetPublicationPolicy::ownerWIPListings(catalog);
        if (!hidden.empty()) {
            localOnly = Section{std::string(SectionIDs::ownerWIP),
                                input.locale.localized(Texts::ownerWIPTitle()),
                                input.locale.localized(Texts::ownerWIPSubtitle()),
                                std::nullopt,
                                std::nullopt,
                                {}};
            for (const auto& listing : hidden) localOnly->items.push_back(rows.item(listing));
        }
    } else if (input.showLocalGuideCompanion) {
        std::vector<Item> guides;
        // Only hidden species that the policy marks as guide companions are used, in catalog
        // order.
        for (const auto& listing : catalog) {
            if (listing.publication == GlimmetPublicationStatus::hidden &&
                GlimmetPublicationPolicy::isLocalGuideCompanion(listing.id)) {
                guides.push_back(rows.item(listing));
            }
        }
        if (!guides.empty()) {
            localOnly = Section{std::string(SectionIDs::localGuide),
                                input.locale.localized(Texts::localGuideTitle()),
                                input.locale.localized(Texts::ownerWIPSubtitle()),
                                std::nullopt,
                                std::nullopt,
                                std::move(guides)};
        }
    }
    // The local-only shelf comes after every pack and category shelf.
    if (localOnly) built.push_back(std::move(*localOnly));

    // The home shelves are built from built before its shelves are moved out, because they copy
    // its rows.
    std::vector<Section> result = homeSections(built, input);
    result.insert(result.end(), std::make_move_iterator(built.begin()), std::make_move_iterator(built.end()));
    return result;
}

std::vector<Section> narrowedSections(const std::vector<Section>& sections, GlimmetCollectionShelfFilter filter,
                                      const std::unordered_set<std::string>& favoriteSpeciesIds) {
    switch (filter) {
        case GlimmetCollectionShelfFilter::all: return sections;
        case GlimmetCollectionShelfFilter::accessible:
            // Accessible means canSpawn: not locked and nothing left to install.
            return keepingRows(sections, [](const Item& row) { return row.canSpawn(); });
        case GlimmetCollectionShelfFilter::locked: return keepingRows(sections, needsAttention);
        case GlimmetCollectionShelfFilter::favorites:
            return keepingRows(sections, [&](const Item& row) { return favoriteSpeciesIds.contains(row.id); });
    }
    // Reached only for a value outside the listed cases, and then keeps everything.
    return sections;
}

std::vector<Section> sortedSections(const std::vector<Section>& sections, GlimmetCollectionShelfSort sort,
                                    const std::vector<std::string>& recentSpeciesIds,
                                    const std::unordered_set<std::string>& favoriteSpeciesIds,
                                    const GlimmetCollectionLocale& locale) {
    if (sort == GlimmetCollectionShelfSort::catalog) return sections;

    std::unordered_map<std::string_view, std::size_t> recentRank;
    // try_emplace keeps the first index, so an id listed twice ranks by its earlier, newer place.
    // For example, [b, a, b] ranks b as 0 and a as 1, and an unlisted row ranks 3.
    for (std::size_t i = 0; i < recentSpeciesIds.size(); ++i) recentRank.try_emplace(recentSpeciesIds[i], i);
    const auto rankOf = [&](const Item& row) {
        const auto found = recentRank.find(row.id);
        return found == recentRank.end() ? recentSpeciesIds.size() : found->second;
    };

    std::vector<Section> sorted = sections;
    for (Section& section : sorted) {
        if (isHomeSection(section)) continue;
        auto& rows = section.items;
        switch (sort) {
            // Not reached after the early return; listed so that the switch covers every value.
            case GlimmetCollectionShelfSort::catalog: break;
            case GlimmetCollectionShelfSort::name:
                // Uses the locale's order, or ASCII-lowercased bytes when none is set. Equal names
                // keep their current order.
                std::ranges::stable_sort(rows, [&](const Item& lhs, const Item& rhs) {
                    return locale.compareNames(lhs.displayName, rhs.displayName) < 0;
                });
                break;
            case GlimmetCollectionShelfSort::recent:
                // Unranked rows share the rank past the end, so they keep their shelf order.
                std::ranges::stable_sort(rows,
                                         [&](const Item& lhs, const Item& rhs) { return rankOf(lhs) < rankOf(rhs); });
                break;
            case GlimmetCollectionShelfSort::favoritesFirst:
                // The iterator form: the ranges one does not build with clang over libstdc++ 12.
                std::stable_partition(rows.begin(), rows.end(),
                                      [&](const Item& row) { return favoriteSpeciesIds.contains(row.id); });
                break;
        }
    }
    return sorted;
}

std::vector<Section> filteredSections(const std::vector<Section>& sections, std::string_view query,
                                      const GlimmetCollectionLocale& locale) {
    // The query is trimmed before the blank check, so a whitespace-only query keeps everything.
    // The trimmed needle is also what gets matched.
    const std::string needle = trimmingWhitespaceAndNewlines(query);
    if (needle.empty()) return sections;

    std::vector<Section> matches;
    for (const Section& section : sections) {
        // A shelf whose title or subtitle matches is kept with all its rows, including rows that
        // do not match.
        if (locale.contains(section.title, needle) ||
            (section.subtitle && locale.contains(*section.subtitle, needle))) {
            matches.push_back(section);
            continue;
        }
        Section narrowed = section;
        std::erase_if(narrowed.items, [&](const Item& row) {
            // A row stays when either its name or its summary holds the needle.
            return !locale.contains(row.displayName, needle) && !(row.summary && locale.contains(*row.summary, needle));
        });
        if (!narrowed.items.empty()) matches.push_back(std::move(narrowed));
    }
    return matches;
}

}  // namespace glimmets::GlimmetCollectionPresentation
