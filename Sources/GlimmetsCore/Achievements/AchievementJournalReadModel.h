#pragma once

#include "AchievementPresentationProjection.h"
#include "AchievementPresentationState.h"
#include "AchievementProgressEngine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glimmets {

// Where an achievement stands for the user, as the journal discloses it.
enum class AchievementJournalDisclosureState {
    unlocked,           // the record has an unlock date
    visibleInProgress,  // visible, counted, counted at least once
    visibleLocked,      // visible, not counted or not counted yet
    secretLocked,       // secret and not unlocked
};
std::string_view toString(AchievementJournalDisclosureState state);
std::optional<AchievementJournalDisclosureState> achievementJournalDisclosureStateFromString(std::string_view raw);

// The journal's three sections, in order.
enum class AchievementJournalSection { unlocked, inProgress, locked };
inline constexpr AchievementJournalSection allAchievementJournalSections[] = {
    AchievementJournalSection::unlocked, AchievementJournalSection::inProgress, AchievementJournalSection::locked};
std::string_view toString(AchievementJournalSection section);
std::optional<AchievementJournalSection> achievementJournalSectionFromString(std::string_view raw);

// The journal's orders, in order.
enum class AchievementJournalSort { authored, recentUnlock, closestProgress };
inline constexpr AchievementJournalSort allAchievementJournalSorts[] = {
    AchievementJournalSort::authored, AchievementJournalSort::recentUnlock, AchievementJournalSort::closestProgress};
std::string_view toString(AchievementJournalSort sort);
std::optional<AchievementJournalSort> achievementJournalSortFromString(std::string_view raw);

// One row of the journal: one authored achievement with its state for this user. Identified by
// `achievementID`.
struct AchievementJournalItem {
    AchievementID achievementID;
    AchievementJournalDisclosureState disclosureState = AchievementJournalDisclosureState::visibleLocked;
    AchievementJournalSection section = AchievementJournalSection::locked;
    AchievementPresentationProjection presentation;
    std::vector<std::string> speciesIDs;  // empty while secret and locked
    AchievementCategory category;
    std::optional<std::int64_t> currentValue;
    std::optional<std::int64_t> targetValue;
    std::optional<double> progressFraction;  // 0 to 1
    std::optional<AchievementDate> unlockedAt;
    std::optional<LocalizedContentID> iconKey;
    std::int64_t authoredIndex = 0;  // position in the definitions, from 0
    bool isNew = false;              // unlocked and still unread

    bool operator==(const AchievementJournalItem&) const = default;
};

// The journal's rows, one per definition in definitions order, and the lists views ask of them. Every
// list keeps definitions order unless a sort is named.
struct AchievementJournalReadModel {
    std::vector<AchievementJournalItem> items;

    std::vector<AchievementJournalItem> unlocked() const;
    std::vector<AchievementJournalItem> inProgress() const;
    std::vector<AchievementJournalItem> locked() const;
    // Everything, or only what is unlocked or in progress.
    std::vector<AchievementJournalItem> listed(bool includeLocked) const;
    std::vector<AchievementJournalItem> unread() const;
    // Every non-empty species id of the items that are not locked secrets, once each, sorted.
    std::vector<std::string> browseableSpeciesIDs() const;
    std::vector<AchievementJournalItem> itemsIn(AchievementJournalSection section) const;
    std::vector<AchievementJournalItem> itemsIn(const AchievementCategory& category) const;
    // The items naming the trimmed id; none for an id that trims to nothing.
    std::vector<AchievementJournalItem> itemsForSpeciesId(std::string_view speciesId) const;
    // Section, then unread, then species (a blank id filters nothing here), then sorted.
    std::vector<AchievementJournalItem> filtered(std::optional<AchievementJournalSection> section,
                                                 std::optional<std::string_view> speciesId, bool unreadOnly,
                                                 AchievementJournalSort sort) const;

    // Every order falls back to the authored index, so it is total within one model.
    static std::vector<AchievementJournalItem> sorted(std::vector<AchievementJournalItem> items,
                                                      AchievementJournalSort sort);

    bool operator==(const AchievementJournalReadModel&) const = default;
};

// Builds the journal from the definitions, the progress and the unread set. Pure.
namespace AchievementJournalProjection {

// Shown in place of the title of a masked achievement.
inline constexpr std::string_view secretDisplayTitle = "???";

AchievementJournalReadModel build(const std::vector<AchievementDefinition>& definitions,
                                  const AchievementProgressState& state,
                                  const AchievementPresentationState& presentationState);

// Unlock date first, then secrecy, then counted progress.
AchievementJournalDisclosureState classify(const AchievementDefinition& definition,
                                           const AchievementProgressRecord& record);

AchievementJournalSection section(AchievementJournalDisclosureState state);

}  // namespace AchievementJournalProjection

}  // namespace glimmets
