/*
 * Limits authentication attempts per key with fixed windows kept in memory under one mutex. Each
 * key's bucket holds its window start and attempt count. windowsByStart_ orders the same keys by
 * window start, so dropEndedWindows can prune ended windows from the oldest onward. store keeps
 * the two maps in step.
 */
#include "InMemoryAuthenticationAttemptLimiter.h"

#include "IdentityFailure.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace glimmets {

void InMemoryAuthenticationAttemptLimiter::checkAndRecordAttempt(const AuthenticationRateLimitKey& key, Timestamp at) {
    // A window starting at a non-finite instant would never end (and would break the ordering of windows).
    if (!std::isfinite(at.secondsSince1970)) throw std::invalid_argument("attempt instant is not finite");
    std::lock_guard lock(mutex_);
    Bucket bucket{at, 0};
    if (const auto found = buckets_.find(key); found != buckets_.end()) bucket = found->second;
    // A window that starts after `at` (a clock moving backwards), or one that has ended, is
    // restarted at `at` with no attempts.
    if (elapsed(bucket, at) < 0 || windowEnded(bucket, at)) bucket = Bucket{at, 0};
    if (bucket.attempts >= policy_.maximumAttempts()) {
        // The refused attempt is not counted. The retry delay is the window minus the time
        // elapsed, floored at 0: a window of 60 with 45 elapsed gives 15.
        fail(AuthenticationRateLimitError::rateLimited(std::max(0.0, policy_.window() - elapsed(bucket, at))));
    }
    ++bucket.attempts;
    dropEndedWindows(at);
    store(key, bucket);
}

void InMemoryAuthenticationAttemptLimiter::clear(const AuthenticationRateLimitKey& key) {
    std::lock_guard lock(mutex_);
    const auto found = buckets_.find(key);
    if (found == buckets_.end()) return;
    windowsByStart_.erase({found->second.windowStartedAt, key});
    buckets_.erase(found);
}

std::size_t InMemoryAuthenticationAttemptLimiter::bucketCountForTesting() const {
    std::lock_guard lock(mutex_);
    return buckets_.size();
}

void InMemoryAuthenticationAttemptLimiter::dropEndedWindows(Timestamp at) {
    // Windows are ordered by start, so once one has not ended at `at`, no later one has.
    while (!windowsByStart_.empty()) {
        const auto oldest = windowsByStart_.begin();
        if (!windowEnded(Bucket{oldest->first, 0}, at)) break;
        buckets_.erase(oldest->second);
        windowsByStart_.erase(oldest);
    }
}

void InMemoryAuthenticationAttemptLimiter::store(const AuthenticationRateLimitKey& key, const Bucket& bucket) {
    const auto [entry, inserted] = buckets_.try_emplace(key, bucket);
    if (!inserted) {
        // With the same window start, the index entry is already right, so only the count changes.
        // Otherwise the old index entry must be erased before the new one is added.
        if (entry->second.windowStartedAt == bucket.windowStartedAt) {
            entry->second = bucket;
            return;
        }
        windowsByStart_.erase({entry->second.windowStartedAt, key});
        entry->second = bucket;
    }
    windowsByStart_.insert({bucket.windowStartedAt, key});
}

}  // namespace glimmets
