#pragma once

#include "Achievements/AchievementDefinition.h"
#include "AchievementSyncTransport.h"
#include "AchievementSyncValidator.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// The owner's work generation when an exchange started. The owner raises its generation to abandon
// earlier work; an exchange whose session no longer equals the owner's stops at its next check.
struct AchievementSyncSession {
    std::int64_t generation = 0;

    bool operator==(const AchievementSyncSession&) const = default;
};

// How one exchange ended. The caller applies it; the exchange itself touches no local file.
struct AchievementSyncExchangeResult {
    enum class Kind {
        saved,                   // `accepted` was saved as this device holds it; `changeTag` from the save
        unchanged,               // the merge equals the remote record; `changeTag` is the remote one
        adoptedNewerGeneration,  // `accepted` is the remote state of a higher reset generation, not merged
        localOnly,               // the cloud could not be used; `accepted` is what would have been saved
        rejectedRemote,          // the remote snapshot failed validation: `rejection`
        unreadableRemote,
        cancelled,
        conflictExhausted,  // every save attempt met a conflict
    };

    Kind kind = Kind::cancelled;
    std::optional<AchievementSyncAccepted> accepted;
    std::optional<std::string> changeTag;
    std::optional<AchievementSyncRejection> rejection;

    static AchievementSyncExchangeResult saved(AchievementSyncAccepted accepted, std::string changeTag) {
        return {Kind::saved, std::move(accepted), std::move(changeTag), std::nullopt};
    }
    static AchievementSyncExchangeResult unchanged(AchievementSyncAccepted accepted, std::string changeTag) {
        return {Kind::unchanged, std::move(accepted), std::move(changeTag), std::nullopt};
    }
    static AchievementSyncExchangeResult adoptedNewerGeneration(AchievementSyncAccepted accepted, std::string changeTag) {
        return {Kind::adoptedNewerGeneration, std::move(accepted), std::move(changeTag), std::nullopt};
    }
    static AchievementSyncExchangeResult localOnly(AchievementSyncAccepted accepted) {
        return {Kind::localOnly, std::move(accepted), std::nullopt, std::nullopt};
    }
    static AchievementSyncExchangeResult rejectedRemote(AchievementSyncRejection rejection) {
        return {Kind::rejectedRemote, std::nullopt, std::nullopt, std::move(rejection)};
    }
    static AchievementSyncExchangeResult of(Kind kind) { return {kind, std::nullopt, std::nullopt, std::nullopt}; }

    bool operator==(const AchievementSyncExchangeResult&) const = default;
};

// The pause between save attempts that met a conflict.
namespace AchievementSyncBackoff {

// By zero-based attempt index; the last entry serves every higher index.
inline constexpr std::array<std::uint64_t, 3> delaysNanoseconds{0, 200'000'000, 500'000'000};

// The pause after the attempt at `attemptIndex`; a negative index counts as 0.
std::chrono::nanoseconds delay(std::int64_t attemptIndex);

// Hands the attempt's pause to `wait`, which blocks the caller (ending early when the work is cancelled);
// a pause of 0 returns at once without calling it.
void sleepAttempt(std::int64_t attemptIndex, const std::function<void(std::chrono::nanoseconds)>& wait);

}  // namespace AchievementSyncBackoff

// Brings this device's accepted state into agreement with the one shared cloud record: fetch, validate,
// adopt a newer reset generation or merge, then save against the tag it was based on, retrying from the
// record a conflict carries. Runs on its caller's thread and blocks in the transport and in `sleep`.
namespace AchievementSyncExchange {

// The number of save attempts the sync session makes.
inline constexpr std::int64_t maxAttempts = 3;

// Tells whether the running work was cancelled; read at every check.
using CancellationProbe = std::function<bool()>;

// Never throws: every failure is a result. The exchange is still current while `currentSession()`
// equals `session` and `isCancelled` (when given) answers false; both are read before the fetch, after
// it and at the start of every attempt. `sleep` gets the index of the attempt that just met a conflict.
AchievementSyncExchangeResult reconcile(const AchievementSyncAccepted& local,
                                        const std::vector<AchievementDefinition>& definitions, AchievementDate now,
                                        AchievementSyncTransport& transport, AchievementSyncSession session,
                                        const std::function<AchievementSyncSession()>& currentSession,
                                        std::int64_t maxAttempts, const std::function<void(std::int64_t)>& sleep,
                                        const CancellationProbe& isCancelled = {});

// The snapshot sent to the transport: the accepted snapshot with the records of unknown achievements put
// back, a preserved record replacing one of the same id.
AchievementSyncSnapshot wireSnapshot(const AchievementSyncAccepted& accepted);

}  // namespace AchievementSyncExchange

}  // namespace glimmets
