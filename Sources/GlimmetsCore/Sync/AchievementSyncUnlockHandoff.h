#pragma once

#include "Achievements/AchievementDefinition.h"
#include "Achievements/AchievementProgressEngine.h"
#include "AchievementSyncSnapshot.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace glimmets {

// What a merged snapshot hands to this device's unlock banner: either everything restored silently, or
// the unlocks this device has not seen yet.
struct AchievementSyncHandoff {
    bool bootstrap = false;                         // restore the whole unlocked set, present nothing
    std::vector<AchievementID> restoredIDs;         // on bootstrap: every unlocked id, ascending
    std::vector<AchievementUnlock> remoteNewUnlocks;  // otherwise: the unlocks to present, ascending by id

    bool operator==(const AchievementSyncHandoff&) const = default;
};

// Decides which unlocks learned from other devices reach the banner. A first sync, or one after a reset
// moved the generation either way, must not replay the whole collection as a burst of banners. Keeps no
// state: the caller records the generation and the ids it handed off.
namespace AchievementSyncUnlockHandoff {

AchievementSyncHandoff classify(const AchievementSyncAccepted& current,
                                const std::vector<AchievementDefinition>& definitions,
                                std::optional<std::int64_t> handedOffResetGeneration,
                                const std::set<AchievementID>& handedOffIDs,
                                const std::set<AchievementID>& localUnlockedIDs, AchievementDate now);

// The defined achievements the snapshot holds as unlocked.
std::set<AchievementID> unlockedIDs(const AchievementSyncAccepted& accepted,
                                    const std::vector<AchievementDefinition>& definitions);

}  // namespace AchievementSyncUnlockHandoff

}  // namespace glimmets
