#pragma once

#include "IdentityVerificationChallengeRepository.h"
#include "IssuedIdentityValues.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace glimmets {

// Draws the nonce of a new challenge; may fail by throwing anything.
class IdentityVerificationNonceIssuing {
public:
    virtual ~IdentityVerificationNonceIssuing() = default;
    virtual IdentityVerificationNonce issueNonce() = 0;
};

// Issues one-time sign-in challenges for the audiences it serves and consumes them through its repository.
// Fails by throwing IdentityFailure<IdentityVerificationChallengeError>; the repository's own failures pass
// on unchanged. Holds no mutable state.
class IdentityVerificationChallengeService {
public:
    // Fails with invalidLifetime unless the lifetime (seconds) is greater than 0. An empty set of audiences
    // is allowed and refuses every issue.
    IdentityVerificationChallengeService(std::shared_ptr<IdentityVerificationChallengeRepository> repository,
                                         std::shared_ptr<IdentityVerificationNonceIssuing> nonceIssuer,
                                         std::set<std::string, std::less<>> allowedAudiences, double lifetime);

    // The audience must be one of allowedAudiences exactly (no case folding, no trimming); a refused audience
    // asks neither the issuer nor the repository. An issuer failure becomes nonceGenerationFailed and
    // stores nothing.
    IssuedIdentityVerificationChallenge issue(IdentityProvider provider, std::string_view audience, Timestamp at) const;
    // The repository's consume, unchanged; the audience is not tested against allowedAudiences here.
    IdentityVerificationChallenge consume(const IdentityVerificationChallengeID& challengeID, IdentityProvider provider,
                                          std::string_view audience, Timestamp at) const;

    const std::set<std::string, std::less<>>& allowedAudiences() const { return allowedAudiences_; }
    double lifetime() const { return lifetime_; }

private:
    std::shared_ptr<IdentityVerificationChallengeRepository> repository_;
    std::shared_ptr<IdentityVerificationNonceIssuing> nonceIssuer_;
    std::set<std::string, std::less<>> allowedAudiences_;
    double lifetime_;
};

}  // namespace glimmets
