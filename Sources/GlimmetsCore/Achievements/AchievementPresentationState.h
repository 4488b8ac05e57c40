#pragma once

#include "AchievementProgressEngine.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace glimmets {

// The achievements unlocked but not yet seen in the journal, with the document revision they came from.
struct AchievementPresentationState {
    std::set<AchievementID> unreadAchievementIDs;
    std::int64_t presentationRevision = 0;

    static const AchievementPresentationState empty;

    bool isUnread(const AchievementID& id) const { return unreadAchievementIDs.contains(id); }
    bool operator==(const AchievementPresentationState&) const = default;
};
inline const AchievementPresentationState AchievementPresentationState::empty{};

// Pure rules over the unread set. None of them touches the revision.
namespace AchievementPresentationAttention {

// Adds the id of every unlock whose id is not empty; true when at least one was not unread yet.
bool noteNewlyUnlocked(const std::vector<AchievementUnlock>& unlocks, AchievementPresentationState& state);
// False for an empty id; otherwise removes it and tells whether it was unread.
bool markRead(const AchievementID& id, AchievementPresentationState& state);
// Empties the set; true when anything was unread.
bool markAllRead(AchievementPresentationState& state);
// Keeps only ids in `knownIDs` (does nothing without a set); true when anything was dropped.
bool pruneUnknown(const std::optional<std::set<AchievementID>>& knownIDs, AchievementPresentationState& state);

}  // namespace AchievementPresentationAttention

}  // namespace glimmets
