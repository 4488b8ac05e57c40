#pragma once

#include "Achievements/AchievementDefinition.h"
#include "AchievementSyncSnapshot.h"

#include <variant>
#include <vector>

namespace glimmets {

// Two states of one reset generation, merged.
struct AchievementSyncMergeProduct {
    AchievementSyncAccepted accepted;
    // Ids whose merged record differs from the local one (or that were not local), ascending.
    std::vector<AchievementID> changedProgressIDs;
    // Defined ids that were not unlocked locally and are unlocked after the merge, ascending.
    std::vector<AchievementID> newlyUnlockedIDs;

    bool operator==(const AchievementSyncMergeProduct&) const = default;
};

// The generations differed: the side of the higher one, exactly as it came in.
struct AchievementSyncKeptNewerGeneration {
    AchievementSyncAccepted accepted;

    bool operator==(const AchievementSyncKeptNewerGeneration&) const = default;
};

using AchievementSyncSnapshotMerge = std::variant<AchievementSyncMergeProduct, AchievementSyncKeptNewerGeneration>;

// Combines this device's accepted state with a validated remote one. Pure: the same inputs, including
// `now`, always give the same result. Where a merge would break a limit, the local record wins.
namespace AchievementSyncMerger {

AchievementSyncSnapshotMerge merge(const AchievementSyncAccepted& local, const AchievementSyncAccepted& remote,
                                   const std::vector<AchievementDefinition>& definitions, AchievementDate now);

}  // namespace AchievementSyncMerger

}  // namespace glimmets
