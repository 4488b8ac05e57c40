#pragma once

#include "AccountRepository.h"
#include "IdentityTokens.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// One sign-in challenge as the service keeps it: bound to one provider and one audience, usable once
// while the moment is strictly before expiresAt.
struct IdentityVerificationChallenge {
    IdentityVerificationChallengeID challengeID;
    IdentityProvider provider = IdentityProvider::apple;
    std::string expectedAudience;
    IdentityVerificationNonce nonce;
    Timestamp createdAt;
    Timestamp expiresAt;
    // Set once, by the consume that used the challenge up.
    std::optional<Timestamp> consumedAt;

    bool operator==(const IdentityVerificationChallenge&) const = default;
};

// The challenge store. Operations are synchronous and fail by throwing (IdentityFailure<AccountRepositoryError>
// for a duplicate, IdentityFailure<IdentityVerificationChallengeError> for a refused consume, or a persistent
// store's own errors).
class IdentityVerificationChallengeRepository {
public:
    virtual ~IdentityVerificationChallengeRepository() = default;

    // Fails with invariantViolation when the identifier is already stored.
    virtual void insert(const IdentityVerificationChallenge& challenge) = 0;
    // Marks the challenge consumed at `at` and returns it as stored. Checks in order: found, not yet consumed,
    // `at` before expiry, provider, audience; a refused consume changes nothing.
    virtual IdentityVerificationChallenge consume(const IdentityVerificationChallengeID& challengeID,
                                                  IdentityProvider provider, std::string_view audience,
                                                  Timestamp at) = 0;
};

// Challenges in memory; each operation runs whole under one lock, so of concurrent consumes of one open
// challenge exactly one succeeds. Nothing is ever removed: a used challenge must keep answering
// challengeConsumed.
class InMemoryIdentityVerificationChallengeRepository final : public IdentityVerificationChallengeRepository {
public:
    void insert(const IdentityVerificationChallenge& challenge) override;
    IdentityVerificationChallenge consume(const IdentityVerificationChallengeID& challengeID, IdentityProvider provider,
                                          std::string_view audience, Timestamp at) override;

private:
    std::mutex mutex_;
    std::map<IdentityVerificationChallengeID, IdentityVerificationChallenge> challenges_;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::IdentityVerificationChallenge> {
    std::size_t operator()(const glimmets::IdentityVerificationChallenge& challenge) const noexcept;
};
