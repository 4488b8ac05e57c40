/*
 * Checks the lifetime at construction, then issues challenges by validating the audience, drawing
 * a nonce, building a challenge that expires after the lifetime, and storing it. consume delegates
 * straight to the repository. No member is written after construction.
 */
#include "IdentityVerificationChallengeService.h"

#include <optional>

namespace glimmets {

IdentityVerificationChallengeService::IdentityVerificationChallengeService(
    std::shared_ptr<IdentityVerificationChallengeRepository> repository,
    std::shared_ptr<IdentityVerificationNonceIssuing> nonceIssuer, std::set<std::string, std::less<>> allowedAudiences,
    double lifetime)
    : repository_(std::move(repository)),
      nonceIssuer_(std::move(nonceIssuer)),
      allowedAudiences_(std::move(allowedAudiences)),
      lifetime_(lifetime) {
    // Written as "not greater" so that a lifetime that is not a number is refused too.
    if (!(lifetime_ > 0)) fail(IdentityVerificationChallengeError::invalidLifetime);
}

IssuedIdentityVerificationChallenge IdentityVerificationChallengeService::issue(IdentityProvider provider,
                                                                                std::string_view audience,
                                                                                Timestamp at) const {
    if (allowedAudiences_.find(audience) == allowedAudiences_.end()) {
        fail(IdentityVerificationChallengeError::invalidAudience);
    }
    // Held as an optional because the nonce type has no default constructor and is only assigned
    // inside the try block.
    std::optional<IdentityVerificationNonce> nonce;
    try {
        nonce = nonceIssuer_->issueNonce();
    } catch (...) {
        // The issuer's reason stays inside: callers only learn that no nonce could be drawn.
        fail(IdentityVerificationChallengeError::nonceGenerationFailed);
    }
    // The challenge starts unconsumed, with createdAt at and expiresAt at.advanced(lifetime_).
    // Insert runs before the return, so a repository failure passes out and the caller receives no
    // challenge.
    const IdentityVerificationChallenge challenge{IdentityVerificationChallengeID(), provider, std::string(audience),
                                                  *nonce, at, at.advanced(lifetime_), std::nullopt};
    repository_->insert(challenge);
    return {challenge.challengeID, challenge.provider, challenge.expectedAudience, challenge.nonce,
            challenge.expiresAt};
}

IdentityVerificationChallenge IdentityVerificationChallengeService::consume(
    const IdentityVerificationChallengeID& challengeID, IdentityProvider provider, std::string_view audience,
    Timestamp at) const {
    return repository_->consume(challengeID, provider, audience, at);
}

}  // namespace glimmets
