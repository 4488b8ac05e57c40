#pragma once

#include "Achievements/AchievementDefinition.h"
#include "Sync/AchievementSyncSnapshot.h"

#include <chrono>
#include <string>

namespace glimmets::AchievementSyncTestValues {

// Seconds after 2025-01-01T00:00:00Z, the earliest unlock date a snapshot may carry.
inline AchievementDate at(std::int64_t seconds) {
    return AchievementDate{} + std::chrono::seconds(1'735'689'600 + seconds);
}

// An opaque actor id from a non-empty name of letters and digits ("a" gives "device-a").
inline AchievementSyncActorID actor(const std::string& name) {
    return AchievementSyncActorID::fromRawValue("device-" + name).value();
}

inline AchievementDefinition defined(const std::string& id, AchievementProgressionRule rule) {
    AchievementDefinition definition;
    definition.id = AchievementID{id};
    definition.progression = std::move(rule);
    return definition;
}

inline AchievementSyncAccepted acceptedOf(AchievementSyncProgressMap progress, std::int64_t revision = 0,
                                          std::int64_t generation = 0, AchievementSyncProgressMap preserved = {}) {
    return {{AchievementSyncSnapshot::currentSchemaVersion, generation, revision, std::move(progress)},
            std::move(preserved)};
}

}  // namespace glimmets::AchievementSyncTestValues
