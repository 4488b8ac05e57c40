#pragma once

#include "AuthenticationRateLimit.h"

#include <cstddef>
#include <mutex>
#include <set>
#include <unordered_map>
#include <utility>

namespace glimmets {

// Fixed windows per key in memory; each operation runs whole under one lock, so concurrent attempts under
// one key never admit more than the policy's maximum. A refused attempt changes nothing.
//
// Memory follows the keys of the current windows: every admitted attempt first drops the buckets whose window
// has ended at its instant (such a bucket answers exactly as no bucket while instants do not go back), oldest
// window first, so each bucket is dropped once and the sweep costs amortised O(log n) per attempt.
class InMemoryAuthenticationAttemptLimiter final : public AuthenticationAttemptLimiting {
public:
    explicit InMemoryAuthenticationAttemptLimiter(AuthenticationRateLimitPolicy policy) : policy_(policy) {}

    // An instant that is not finite is a caller's fault: std::invalid_argument, nothing counted.
    void checkAndRecordAttempt(const AuthenticationRateLimitKey& key, Timestamp at) override;
    void clear(const AuthenticationRateLimitKey& key) override;

    const AuthenticationRateLimitPolicy& policy() const { return policy_; }
    // How many keys hold a window; for tests of the sweep.
    std::size_t bucketCountForTesting() const;

private:
    struct Bucket {
        Timestamp windowStartedAt;
        int attempts = 0;
    };

    // Seconds from the window's start to `at`.
    static double elapsed(const Bucket& bucket, Timestamp at) {
        return at.secondsSince1970 - bucket.windowStartedAt.secondsSince1970;
    }
    bool windowEnded(const Bucket& bucket, Timestamp at) const { return elapsed(bucket, at) >= policy_.window(); }
    void dropEndedWindows(Timestamp at);
    void store(const AuthenticationRateLimitKey& key, const Bucket& bucket);

    const AuthenticationRateLimitPolicy policy_;
    mutable std::mutex mutex_;
    std::unordered_map<AuthenticationRateLimitKey, Bucket> buckets_;
    // The same buckets ordered by window start, so that ended windows are found at the front.
    std::set<std::pair<Timestamp, AuthenticationRateLimitKey>> windowsByStart_;
};

}  // namespace glimmets
