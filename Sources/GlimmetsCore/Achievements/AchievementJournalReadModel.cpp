/*
 * Builds the achievement journal's read model from definitions, progress and presentation state,
 * and answers filtered and sorted views of its rows. AchievementJournalProjection::build walks the
 * definitions in authored order and classifies each against its progress record. It derives the
 * section, progress numbers, species and unread flag, and keeps the definition's position as
 * authoredIndex. The read model's queries copy matching rows out of `items` in stored order
 * through `keeping`; only `sorted` and `filtered` reorder them. The raw-value tables give the text
 * names of the disclosure states, sections and sorts.
 */
#include "AchievementJournalReadModel.h"

#include "Collection/GlimmetTextTrimming.h"
#include "Foundation/RawValueTable.h"

#include <algorithm>
#include <set>

namespace glimmets {

namespace {

constexpr RawValueNames<AchievementJournalDisclosureState, 4> disclosureStateRawValues{
    "unlocked", "visibleInProgress", "visibleLocked", "secretLocked"
};

constexpr RawValueNames<AchievementJournalSection, 3> sectionRawValues{"unlocked", "inProgress", "locked"};

constexpr RawValueNames<AchievementJournalSort, 3> sortRawValues{"authored", "recentUnlock", "closestProgress"};

template <class Keep>
std::vector<AchievementJournalItem> keeping(const std::vector<AchievementJournalItem>& items, Keep keep) {
    std::vector<AchievementJournalItem> kept;
    // Copies the items the predicate accepts, keeping their original order.
    std::copy_if(items.begin(), items.end(), std::back_inserter(kept), keep);
    return kept;
}

// Exact match against the item's species ids; both callers trim the id first.
bool names(const AchievementJournalItem& item, const std::string& speciesId) {
    return std::find(item.speciesIDs.begin(), item.speciesIDs.end(), speciesId) != item.speciesIDs.end();
}

// Items that have the key before those that lack it, larger keys first, then the authored index.
template <class Key>
bool descendingThenAuthored(const std::optional<Key>& a, const std::optional<Key>& b, std::int64_t aIndex,
                            std::int64_t bIndex) {
    // Example: fractions 0.4 and 0.8 put the 0.8 row first; 0.5 and 0.5 put the lower
    // authoredIndex first.
    if (a.has_value() != b.has_value()) return a.has_value();
    if (a && *a != *b) return *a > *b;
    return aIndex < bIndex;
}

}  // namespace

std::string_view toString(AchievementJournalDisclosureState state) {
    return rawValueOf(disclosureStateRawValues, state);
}

std::optional<AchievementJournalDisclosureState> achievementJournalDisclosureStateFromString(std::string_view raw) {
    return caseForRawValue(disclosureStateRawValues, raw);
}

std::string_view toString(AchievementJournalSection section) { return rawValueOf(sectionRawValues, section); }

std::optional<AchievementJournalSection> achievementJournalSectionFromString(std::string_view raw) {
    return caseForRawValue(sectionRawValues, raw);
}

std::string_view toString(AchievementJournalSort sort) { return rawValueOf(sortRawValues, sort); }

std::optional<AchievementJournalSort> achievementJournalSortFromString(std::string_view raw) {
    return caseForRawValue(sortRawValues, raw);
}

// MARK: Read model

std::vector<AchievementJournalItem> AchievementJournalReadModel::unlocked() const {
    return itemsIn(AchievementJournalSection::unlocked);
}

std::vector<AchievementJournalItem> AchievementJournalReadModel::inProgress() const {
    return itemsIn(AchievementJournalSection::inProgress);
}

std::vector<AchievementJournalItem> AchievementJournalReadModel::locked() const {
    return itemsIn(AchievementJournalSection::locked);
}

std::vector<AchievementJournalItem> AchievementJournalReadModel::listed(bool includeLocked) const {
    // The locked section holds both visibleLocked and secretLocked rows, so both are dropped when
    // includeLocked is false.
    if (includeLocked) return items;
    return keeping(items,
                   [](const AchievementJournalItem& item) { return item.section != AchievementJournalSection::locked; });
}

std::vector<AchievementJournalItem> AchievementJournalReadModel::unread() const {
    return keeping(items, [](const AchievementJournalItem& item) { return item.isNew; });
}

std::vector<std::string> AchievementJournalReadModel::browseableSpeciesIDs() const {
    std::set<std::string> ids;
    for (const AchievementJournalItem& item : items) {
        // Secret locked rows contribute no species, even when their speciesIDs are filled in.
        if (item.disclosureState == AchievementJournalDisclosureState::secretLocked) continue;
        for (const std::string& id : item.speciesIDs) {
            if (!id.empty()) ids.insert(id);
        }
    }
    // The std::set makes the ids sorted and distinct; empty ids are never included.
    return {ids.begin(), ids.end()};
}

std::vector<AchievementJournalItem> AchievementJournalReadModel::itemsIn(AchievementJournalSection section) const {
    return keeping(items, [section](const AchievementJournalItem& item) { return item.section == section; });
}

std::vector<AchievementJournalItem> AchievementJournalReadModel::itemsIn(const AchievementCategory& category) const {
    return keeping(items, [&category](const AchievementJournalItem& item) { return item.category == category; });
}

std::vector<AchievementJournalItem> AchievementJournalReadModel::itemsForSpeciesId(std::string_view speciesId) const {
    const std::string trimmed = trimmingWhitespaceAndNewlines(speciesId);
    // An id that is blank after trimming gives no items rather than all of them.
    if (trimmed.empty()) return {};
    return keeping(items, [&trimmed](const AchievementJournalItem& item) { return names(item, trimmed); });
}

std::vector<AchievementJournalItem> AchievementJournalReadModel::filtered(
    std::optional<AchievementJournalSection> section, std::optional<std::string_view> speciesId, bool unreadOnly,
    AchievementJournalSort sort) const {
    // Filters apply in turn: section, then unread flag, then species, then the chosen sort. Every
    // result goes through the sort, so authored order is restored even when no filter is set.
    std::vector<AchievementJournalItem> result = section ? itemsIn(*section) : items;
    if (unreadOnly) result = keeping(result, [](const AchievementJournalItem& item) { return item.isNew; });
    if (speciesId) {
        // Unlike itemsForSpeciesId, a blank id leaves the list as it is.
        const std::string trimmed = trimmingWhitespaceAndNewlines(*speciesId);
        if (!trimmed.empty()) {
            result = keeping(result, [&trimmed](const AchievementJournalItem& item) { return names(item, trimmed); });
        }
    }
    return sorted(std::move(result), sort);
}

std::vector<AchievementJournalItem> AchievementJournalReadModel::sorted(std::vector<AchievementJournalItem> items,
                                                                        AchievementJournalSort sort) {
    using Item = AchievementJournalItem;
    switch (sort) {
    case AchievementJournalSort::authored:
        // stable_sort keeps rows with equal authoredIndex in their incoming order.
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.authoredIndex < b.authoredIndex; });
        break;
    case AchievementJournalSort::recentUnlock:
        // Newest unlock first; rows never unlocked follow in authored order.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return descendingThenAuthored(a.unlockedAt, b.unlockedAt, a.authoredIndex, b.authoredIndex);
        });
        break;
    case AchievementJournalSort::closestProgress:
        // Largest fraction first. build gives unlocked rows 1.0 and locked rows none, so locked
        // rows come last.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            return descendingThenAuthored(a.progressFraction, b.progressFraction, a.authoredIndex, b.authoredIndex);
        });
        break;
    }
    return items;
}

// MARK: Projection

namespace AchievementJournalProjection {

AchievementJournalDisclosureState classify(const AchievementDefinition& definition,
                                           const AchievementProgressRecord& record) {
    // Order matters: an unlock date wins even for a secret achievement, so a secret is hidden only
    // until it is unlocked.
    if (record.unlockedAt) return AchievementJournalDisclosureState::unlocked;
    if (definition.disclosure == AchievementDisclosure::secret) return AchievementJournalDisclosureState::secretLocked;
    // Without a counted target, or before the first count, the achievement shows as locked rather
    // than in progress.
    if (!definition.progression.countedTarget() || record.count < 1) {
        return AchievementJournalDisclosureState::visibleLocked;
    }
    return AchievementJournalDisclosureState::visibleInProgress;
}

AchievementJournalSection section(AchievementJournalDisclosureState state) {
    switch (state) {
    case AchievementJournalDisclosureState::unlocked:
        return AchievementJournalSection::unlocked;
    case AchievementJournalDisclosureState::visibleInProgress:
        return AchievementJournalSection::inProgress;
    case AchievementJournalDisclosureState::visibleLocked:
    case AchievementJournalDisclosureState::secretLocked:
        // Both locked states leave the switch for the single return below, which also covers any
        // value outside the enum.
        break;
    }
    return AchievementJournalSection::locked;
}

AchievementJournalReadModel build(const std::vector<AchievementDefinition>& definitions,
                                  const AchievementProgressState& state,
                                  const AchievementPresentationState& presentationState) {
    // Shared by every definition that has no stored record, so such a definition is classified
    // from the default record's fields.
    static const AchievementProgressRecord zeroRecord{};
    AchievementJournalReadModel model;
    model.items.reserve(definitions.size());
    for (std::size_t index = 0; index < definitions.size(); ++index) {
        const AchievementDefinition& definition = definitions[index];
        const auto stored = state.records.find(definition.id);
        const AchievementProgressRecord& record = stored == state.records.end() ? zeroRecord : stored->second;

        AchievementJournalItem item;
        item.achievementID = definition.id;
        item.disclosureState = classify(definition, record);
        item.section = section(item.disclosureState);
        item.presentation = AchievementPresentation::projection(definition, record.isUnlocked());
        // Secret locked rows carry no species, which sends them to the secret group and keeps them
        // out of species filters.
        if (item.disclosureState != AchievementJournalDisclosureState::secretLocked) {
            item.speciesIDs = definition.speciesIDs;
        }
        item.category = definition.category;

        const std::optional<std::int64_t> counted = definition.progression.countedTarget();
        // The target is kept at least 1, so the in-progress division never divides by zero;
        // without a counted target it is 0. The count is kept at least 0.
        const std::int64_t target = counted ? std::max<std::int64_t>(*counted, 1) : 0;
        const std::int64_t count = std::max<std::int64_t>(record.count, 0);
        switch (item.disclosureState) {
        case AchievementJournalDisclosureState::unlocked:
            if (counted) {
                // An unlocked row never shows less than full: target 5 and count 3 show 5 of 5,
                // and count 7 shows 7 of 5. The fraction is 1.0 even without a counted target.
                item.currentValue = std::max(target, count);
                item.targetValue = target;
            }
            item.progressFraction = 1.0;
            break;
        case AchievementJournalDisclosureState::visibleInProgress: {
            // Capped at the target: target 5 and count 2 give 2 of 5 and 0.4, while count 7 gives
            // 5 of 5 and 1.0. classify picks this state only when there is a counted target, so
            // target is at least 1 here.
            const std::int64_t current = std::min(target, count);
            item.currentValue = current;
            item.targetValue = target;
            item.progressFraction = static_cast<double>(current) / static_cast<double>(target);
            break;
        }
        case AchievementJournalDisclosureState::visibleLocked:
            // A visible locked row shows its target but no current value or fraction.
            if (counted) item.targetValue = target;
            break;
        case AchievementJournalDisclosureState::secretLocked:
            break;
        }
        item.unlockedAt = record.unlockedAt;
        item.iconKey = definition.iconKey;
        // The definition's position, used by the authored sort and by the tie-breaks of the other
        // sorts.
        item.authoredIndex = static_cast<std::int64_t>(index);
        // New only when unlocked and still unread in the presentation state.
        item.isNew = record.isUnlocked() && presentationState.isUnread(definition.id);
        model.items.push_back(std::move(item));
    }
    return model;
}

}  // namespace AchievementJournalProjection

}  // namespace glimmets
