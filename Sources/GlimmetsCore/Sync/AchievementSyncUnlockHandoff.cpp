/*
 * Decides what a merged achievement snapshot hands to this device's unlock banner. `unlockStamps`
 * reads each record's unlock date from `AchievementSyncJournalState::progressState`, and
 * `unlockedIDs` keeps only the ids. `classify` compares the reset generation the caller last
 * handed off with the snapshot's. A mismatch restores every unlocked id silently; a match yields
 * only the unlocks neither handed off before nor already unlocked here, each with its date.
 */
#include "AchievementSyncUnlockHandoff.h"

#include "AchievementSyncJournalState.h"

#include <map>

namespace glimmets {

namespace {

// When each unlocked, defined achievement of the snapshot was unlocked.
std::map<AchievementID, AchievementDate> unlockStamps(const AchievementSyncAccepted& accepted,
                                                      const std::vector<AchievementDefinition>& definitions) {
    std::map<AchievementID, AchievementDate> stamps;
    // Records without an unlock date are left out, so the map holds exactly the unlocked ids,
    // ascending.
    for (const auto& [id, record] : AchievementSyncJournalState::progressState(accepted, definitions).records) {
        if (record.unlockedAt) stamps.emplace(id, *record.unlockedAt);
    }
    return stamps;
}

}  // namespace

std::set<AchievementID> AchievementSyncUnlockHandoff::unlockedIDs(const AchievementSyncAccepted& accepted,
                                                                  const std::vector<AchievementDefinition>& definitions) {
    std::set<AchievementID> ids;
    // The map is ordered, so the ids reach the set already ascending.
    for (const auto& [id, unlockedAt] : unlockStamps(accepted, definitions)) ids.insert(id);
    return ids;
}

AchievementSyncHandoff AchievementSyncUnlockHandoff::classify(const AchievementSyncAccepted& current,
                                                              const std::vector<AchievementDefinition>& definitions,
                                                              std::optional<std::int64_t> handedOffResetGeneration,
                                                              const std::set<AchievementID>& handedOffIDs,
                                                              const std::set<AchievementID>& localUnlockedIDs,
                                                              AchievementDate now) {
    const auto unlocked = unlockedIDs(current, definitions);
    AchievementSyncHandoff handoff;
    // Ordered sets keep ids ascending by their raw text, so both lists come out sorted.
    if (handedOffResetGeneration != current.snapshot.resetGeneration) {
        // An empty handed-off generation never equals the snapshot's, so a first sync always
        // bootstraps; a reset in either direction does too (handed off 3, snapshot 2 or 4).
        handoff.bootstrap = true;
        handoff.restoredIDs.assign(unlocked.begin(), unlocked.end());
        return handoff;
    }
    // Read again here to give each presented unlock its date; an id with no stamp found falls back
    // to `now`.
    const auto stamps = unlockStamps(current, definitions);
    for (const auto& id : unlocked) {
        // Skipping ids already handed off, or unlocked on this device, keeps the banner from
        // showing an unlock twice.
        if (handedOffIDs.contains(id) || localUnlockedIDs.contains(id)) continue;
        const auto stamp = stamps.find(id);
        handoff.remoteNewUnlocks.push_back({id, stamp != stamps.end() ? stamp->second : now});
    }
    return handoff;
}

}  // namespace glimmets
