#pragma once

#include "Achievements/AchievementProgressEngine.h"
#include "AchievementSyncLocalBaseline.h"
#include "AchievementSyncSnapshot.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// What the sync state of this device is, as the local import found or made it.
struct AchievementSyncLocalImport {
    enum class Kind {
        imported,              // the local progress entered sync now: `accepted`, and `baseline` as written
        alreadyImported,       // `baseline` as read; nothing written
        bound,                 // the imported baseline took the given account token: `baseline` as written
        refusedAccountSwitch,  // the baseline belongs to another account: `baseline` as read
        invalidAccountToken,   // the token is not an opaque id; nothing read
    };

    Kind kind = Kind::invalidAccountToken;
    std::optional<AchievementSyncAccepted> accepted;  // imported only
    std::optional<AchievementSyncLocalBaseline> baseline;

    bool operator==(const AchievementSyncLocalImport&) const = default;
};

// Brings progress earned before this device took part in sync into the snapshot, exactly once per
// baseline, under this device's actor id.
namespace AchievementSyncLocalMigration {

// Reads the baseline and creates, marks or binds it as needed. A new actor (`makeActor`, called at most
// once) is made only when no baseline exists; a newer or damaged baseline throws
// AchievementSyncBaselineError and is never replaced; a write failure is thrown and no import reported,
// so the next call tries again from the same state. A token is added once to a baseline without one,
// never replaced or removed.
AchievementSyncLocalImport prepare(const AchievementProgressState& progress, const AchievementSyncBaselineAccess& baselineStore,
                                   const std::vector<AchievementDefinition>& definitions,
                                   const std::optional<std::string>& accountToken,
                                   const std::function<AchievementSyncActorID()>& makeActor);

// The snapshot of a progress state: records of defined achievements in the snapshot (schema 1, sync
// revision 1), the others kept apart in `preservedUnknown`; empty ids and the occurrence ids left out.
AchievementSyncAccepted snapshot(const AchievementProgressState& progress,
                                 const std::vector<AchievementDefinition>& definitions,
                                 const AchievementSyncActorID& actor, std::int64_t resetGeneration);

}  // namespace AchievementSyncLocalMigration

}  // namespace glimmets
