/*
 * Runs one fetch, merge and save round against the shared cloud record, and chooses the pause
 * between retried saves. reconcile fetches once. For each attempt, candidateFor either ends the
 * exchange early (remote rejected, newer reset generation adopted, merge already equal to remote)
 * or yields a merged state to save. Each save is conditional on the tag of the record it was based
 * on. A conflict replaces remote with the record the failure carries for the next attempt. Session
 * and cancellation are checked between steps, and every transport exception becomes a result.
 */
#include "AchievementSyncExchange.h"

#include "AchievementSyncMerger.h"

#include <algorithm>

namespace glimmets {

namespace AchievementSyncBackoff {

std::chrono::nanoseconds delay(std::int64_t attemptIndex) {
    const auto last = static_cast<std::int64_t>(delaysNanoseconds.size()) - 1;
    // The index is clamped into the table: -2 uses entry 0 (no pause) and 7 reuses the last entry
    // (500 ms).
    const auto index = static_cast<std::size_t>(std::clamp<std::int64_t>(attemptIndex, 0, last));
    return std::chrono::nanoseconds(delaysNanoseconds[index]);
}

void sleepAttempt(std::int64_t attemptIndex, const std::function<void(std::chrono::nanoseconds)>& wait) {
    const auto pause = delay(attemptIndex);
    // Attempt 0 has a pause of 0, so wait is not called then; an empty wait skips every pause.
    if (pause.count() > 0 && wait) wait(pause);
}

}  // namespace AchievementSyncBackoff

namespace AchievementSyncExchange {

namespace {

using Result = AchievementSyncExchangeResult;
using Failure = AchievementSyncTransportFailure;

// The candidate to save, or the result that ends the attempt before any save.
struct Candidate {
    std::optional<AchievementSyncAccepted> state;
    std::optional<Result> ending;
};

// With no remote record, the local state is saved as it is. Otherwise the remote snapshot must
// pass validation before it is used at all.
Candidate candidateFor(const AchievementSyncAccepted& local, const std::optional<AchievementSyncRemotePayload>& remote,
                       const std::vector<AchievementDefinition>& definitions, AchievementDate now) {
    if (!remote) return {local, std::nullopt};
    auto validation = AchievementSyncValidator::validate(remote->snapshot, definitions, now);
    if (auto* rejection = std::get_if<AchievementSyncRejection>(&validation)) {
        return {std::nullopt, Result::rejectedRemote(std::move(*rejection))};
    }
    auto& accepted = std::get<AchievementSyncAccepted>(validation);
    // Only a strictly higher remote generation is taken whole without merging; an equal or lower
    // one falls through to the merge.
    if (accepted.snapshot.resetGeneration > local.snapshot.resetGeneration) {
        return {std::nullopt, Result::adoptedNewerGeneration(std::move(accepted), remote->changeTag)};
    }
    auto merged = AchievementSyncMerger::merge(local, accepted, definitions, now);
    AchievementSyncAccepted candidate =
        std::visit([](auto& product) { return std::move(product.accepted); }, merged);
    // The comparison uses the wire form, so preserved unknown records count as they would be sent.
    // An equal result needs no save and keeps the remote tag.
    if (wireSnapshot(candidate) == remote->snapshot) {
        return {std::nullopt, Result::unchanged(std::move(candidate), remote->changeTag)};
    }
    return {std::move(candidate), std::nullopt};
}

}  // namespace

AchievementSyncSnapshot wireSnapshot(const AchievementSyncAccepted& accepted) {
    AchievementSyncSnapshot wire = accepted.snapshot;
    // insert_or_assign lets a preserved unknown record replace a known record with the same id.
    for (const auto& [id, progress] : accepted.preservedUnknown) wire.progress.insert_or_assign(id, progress);
    return wire;
}

AchievementSyncExchangeResult reconcile(const AchievementSyncAccepted& local,
                                        const std::vector<AchievementDefinition>& definitions, AchievementDate now,
                                        AchievementSyncTransport& transport, AchievementSyncSession session,
                                        const std::function<AchievementSyncSession()>& currentSession,
                                        std::int64_t maxAttempts, const std::function<void(std::int64_t)>& sleep,
                                        const CancellationProbe& isCancelled) {
    const auto stillCurrent = [&] {
        // A missing currentSession or isCancelled counts as still current.
        return (!currentSession || currentSession() == session) && !(isCancelled && isCancelled());
    };
    const auto cancelled = Result::of(Result::Kind::cancelled);

    if (!stillCurrent()) return cancelled;
    std::optional<AchievementSyncRemotePayload> remote;
    try {
        remote = transport.fetch();
    } catch (const Failure& failure) {
        if (failure.kind() == Failure::Kind::malformed) return Result::of(Result::Kind::unreadableRemote);
        if (failure.kind() == Failure::Kind::cancelled) return cancelled;
        return Result::localOnly(local);
    } catch (...) {
        return Result::localOnly(local);
    }
    if (!stillCurrent()) return cancelled;
    // This check comes after the fetch, so a limit of 0 or less still fetches, then returns
    // conflictExhausted without saving.
    if (maxAttempts < 1) return Result::of(Result::Kind::conflictExhausted);

    for (std::int64_t attempt = 0; attempt < maxAttempts; ++attempt) {
        if (!stillCurrent()) return cancelled;
        Candidate candidate = candidateFor(local, remote, definitions, now);
        if (candidate.ending) return std::move(*candidate.ending);
        AchievementSyncAccepted& state = *candidate.state;
        const std::optional<std::string> expectedTag =
            remote ? std::optional<std::string>(remote->changeTag) : std::nullopt;
        try {
            const AchievementSyncRemotePayload saved = transport.save(wireSnapshot(state), expectedTag);
            return Result::saved(std::move(state), saved.changeTag);
        } catch (const Failure& failure) {
            switch (failure.kind()) {
                case Failure::Kind::conflict:
                    // Example with maxAttempts 3: conflicts on attempts 0 and 1 sleep with those
                    // indices. A conflict on attempt 2 returns conflictExhausted without sleeping.
                    if (attempt + 1 == maxAttempts) return Result::of(Result::Kind::conflictExhausted);
                    if (sleep) sleep(attempt);
                    // The record the conflict carries stands in for a new fetch.
                    remote = failure.stored();
                    break;
                case Failure::Kind::malformed:
                    return Result::of(Result::Kind::unreadableRemote);
                case Failure::Kind::cancelled:
                    return cancelled;
                case Failure::Kind::unavailable:
                    // Here, and for unknown exceptions, localOnly carries the merged candidate
                    // rather than the original local state.
                    return Result::localOnly(std::move(state));
            }
        } catch (...) {
            return Result::localOnly(std::move(state));
        }
    }
    return Result::of(Result::Kind::conflictExhausted);
}

}  // namespace AchievementSyncExchange

}  // namespace glimmets
