/*
 * Splits journal rows into titled groups, by creature or by the packs that hold the creatures, and
 * orders the groups for display. Each row gets a Placement (a group id and title), either from
 * namedGroup or as the secret group. Rows are collected in a map keyed by that id, so rows with
 * the same placement share a group. The groups are then moved out and sorted by title, with the
 * secret group last. Naming members left empty fall back to the species and pack catalogues and to
 * an ASCII case-insensitive comparison.
 */
#include "AchievementJournalGroups.h"

#include "Catalog/GlimmetPackCatalog.h"
#include "Catalog/GlimmetSpeciesCatalog.h"
#include "Foundation/RawValueTable.h"

#include <algorithm>
#include <map>
#include <unordered_set>

namespace glimmets {

namespace {

constexpr RawValueNames<AchievementJournalBrowse, 2> browseRawValues{"glimmet", "pack"};

std::string catalogSpeciesTitle(const std::string& id) {
    const GlimmetSpeciesListing* listing = GlimmetSpeciesCatalog::listing(id);
    // A species the catalogue does not list is titled by its id.
    return listing ? listing->displayName : id;
}

std::string catalogPackTitle(const std::string& id) {
    const GlimmetPackListing* listing = GlimmetPackCatalog::listing(id);
    return listing ? listing->displayName : id;
}

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Compares byte by byte as unsigned values after lower-casing ASCII letters only. When one text is
// a prefix of the other, the shorter comes first: "Pack" and "pack" give 0, and "pack" sorts
// before "pack2".
int asciiCaseInsensitiveOrder(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned char x = static_cast<unsigned char>(asciiLower(a[i]));
        const unsigned char y = static_cast<unsigned char>(asciiLower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

struct Placement {
    std::string id;
    std::string title;
};

Placement namedGroup(std::string_view prefix, const std::vector<std::string>& ids,
                     const std::function<std::string(const std::string&)>& title) {
    // The id keeps the ids in the order given: ids "a" and "b" give "glimmet:a|b", titled with
    // their two titles joined by ", ". With no ids the id is just the prefix and a colon.
    Placement placement{std::string(prefix) + ":", {}};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) {
            placement.id += "|";
            placement.title += ", ";
        }
        placement.id += ids[i];
        placement.title += title(ids[i]);
    }
    return placement;
}

}  // namespace

std::string_view toString(AchievementJournalBrowse browse) { return rawValueOf(browseRawValues, browse); }

std::optional<AchievementJournalBrowse> achievementJournalBrowseFromString(std::string_view raw) {
    return caseForRawValue(browseRawValues, raw);
}

namespace AchievementJournalGroups {

std::vector<AchievementJournalGroup> make(const std::vector<AchievementJournalItem>& rows,
                                          AchievementJournalBrowse browse, const Naming& naming) {
    // Each empty std::function is replaced once here, so the loop below calls the chosen function
    // without checking it.
    const auto speciesTitle = naming.speciesTitle ? naming.speciesTitle : catalogSpeciesTitle;
    const auto packTitle = naming.packTitle ? naming.packTitle : catalogPackTitle;
    const auto packIDs = naming.packIDs ? naming.packIDs : [](const std::string& speciesId) {
        return GlimmetPackCatalog::packIds(speciesId);
    };
    const auto titleOrder = naming.titleOrder ? naming.titleOrder : asciiCaseInsensitiveOrder;

    // Keyed by group id; a group takes its title from the row that opens it.
    std::map<std::string, AchievementJournalGroup> buckets;
    for (const AchievementJournalItem& row : rows) {
        Placement placement;
        if (row.disclosureState == AchievementJournalDisclosureState::secretLocked || row.speciesIDs.empty()) {
            placement = {std::string(secretGroupID), {}};
        } else if (browse == AchievementJournalBrowse::glimmet) {
            placement = namedGroup("glimmet", row.speciesIDs, speciesTitle);
        } else {
            std::vector<std::string> packs;
            std::unordered_set<std::string> seen;
            for (const std::string& species : row.speciesIDs) {
                // Packs are collected across all of the row's species without repeats, in
                // first-seen order: species in packs p1 and in p1, p2 give "pack:p1|p2".
                for (std::string& pack : packIDs(species)) {
                    if (seen.insert(pack).second) packs.push_back(std::move(pack));
                }
            }
            // A row whose species belong to no pack is grouped by its species under the
            // "unpackaged" prefix.
            placement = packs.empty() ? namedGroup("unpackaged", row.speciesIDs, speciesTitle)
                                      : namedGroup("pack", packs, packTitle);
        }
        // Only the row that creates a group sets its title; later rows with the same id are
        // appended in input order.
        auto [bucket, opened] = buckets.try_emplace(placement.id);
        if (opened) {
            bucket->second.id = placement.id;
            bucket->second.title = std::move(placement.title);
        }
        bucket->second.items.push_back(row);
    }

    std::vector<AchievementJournalGroup> groups;
    groups.reserve(buckets.size());
    for (auto& [id, group] : buckets) groups.push_back(std::move(group));
    const auto before = [&titleOrder](const AchievementJournalGroup& a, const AchievementJournalGroup& b) {
        // The secret group sorts after every other group. The map keys groups by id, so at most
        // one secret group reaches this comparison.
        if (a.id == secretGroupID) return false;
        if (b.id == secretGroupID) return true;
        if (const int order = titleOrder(a.title, b.title); order != 0) return order < 0;
        // Group ids are distinct, so this last tie-break makes the order total and the result of
        // the unstable std::sort fixed.
        return a.id < b.id;
    };
    std::sort(groups.begin(), groups.end(), before);
    return groups;
}

}  // namespace AchievementJournalGroups

}  // namespace glimmets
