#pragma once

#include "Achievements/AchievementDefinition.h"
#include "AchievementSyncSnapshot.h"

#include <variant>
#include <vector>

namespace glimmets {

// Why a snapshot may not take part in a merge.
struct AchievementSyncRejection {
    enum class Reason {
        progressKindMismatch,  // a record's case does not fit its achievement's rule; `id` names it
        unsupportedSchema,
        invalidGeneration,
        invalidRevision,
        tooManyAchievements,
        invalidAchievementID,
        actorOverflow,
        memberOverflow,  // too many members, or a member that is not a member token
        contributionOverflow,
        negativeContribution,
        invalidTimestamp,  // outside the accepted window, or dated while unsatisfied
    };

    Reason reason;
    AchievementID id;  // progressKindMismatch only

    static AchievementSyncRejection progressKindMismatch(AchievementID id) {
        return {Reason::progressKindMismatch, std::move(id)};
    }
    bool operator==(const AchievementSyncRejection&) const = default;
};

using AchievementSyncValidation = std::variant<AchievementSyncAccepted, AchievementSyncRejection>;

// Judges a snapshot read from another device against every limit of the model and this build's
// definitions (whose ids must be distinct). The first fault found is the answer.
namespace AchievementSyncValidator {

// 2025-01-01T00:00:00Z: no earlier unlock date is accepted.
inline constexpr std::chrono::seconds earliestUnlockDate{1'735'689'600};
// How far past `now` an unlock date may lie. Clocks differ between devices, but a device whose clock
// runs fast can stall the others' merges until their clocks catch up: this is the one place to change it.
inline constexpr std::chrono::seconds unlockDateTolerance{86'400};

AchievementSyncValidation validate(const AchievementSyncSnapshot& snapshot,
                                   const std::vector<AchievementDefinition>& definitions, AchievementDate now);

}  // namespace AchievementSyncValidator

}  // namespace glimmets
