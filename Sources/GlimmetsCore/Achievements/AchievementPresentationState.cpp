#include "AchievementPresentationState.h"

namespace glimmets::AchievementPresentationAttention {

bool noteNewlyUnlocked(const std::vector<AchievementUnlock>& unlocks, AchievementPresentationState& state) {
    bool changed = false;
    for (const auto& unlock : unlocks) {
        if (!unlock.id.isEmpty() && state.unreadAchievementIDs.insert(unlock.id).second) changed = true;
    }
    return changed;
}

bool markRead(const AchievementID& id, AchievementPresentationState& state) {
    if (id.isEmpty()) return false;
    return state.unreadAchievementIDs.erase(id) > 0;
}

bool markAllRead(AchievementPresentationState& state) {
    if (state.unreadAchievementIDs.empty()) return false;
    state.unreadAchievementIDs.clear();
    return true;
}

bool pruneUnknown(const std::optional<std::set<AchievementID>>& knownIDs, AchievementPresentationState& state) {
    if (!knownIDs) return false;
    return std::erase_if(state.unreadAchievementIDs, [&](const AchievementID& id) { return !knownIDs->contains(id); }) >
           0;
}

}  // namespace glimmets::AchievementPresentationAttention
