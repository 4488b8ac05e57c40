/*
 * Keeps sign-in challenges in an ordered map keyed by identifier, guarded by one mutex, and hashes
 * whole challenges field by field. insert refuses a duplicate identifier; consume checks the
 * stored challenge and, only when every check passes, stamps consumedAt on the stored entry and
 * returns a copy.
 */
#include "IdentityVerificationChallengeRepository.h"

#include "Foundation/HashCombine.h"

namespace glimmets {

void InMemoryIdentityVerificationChallengeRepository::insert(const IdentityVerificationChallenge& challenge) {
    std::lock_guard lock(mutex_);
    // try_emplace leaves an existing entry untouched, so a duplicate insert overwrites neither the
    // stored challenge nor its consumed state.
    if (!challenges_.try_emplace(challenge.challengeID, challenge).second) {
        fail(AccountRepositoryError::invariantViolation());
    }
}

IdentityVerificationChallenge InMemoryIdentityVerificationChallengeRepository::consume(
    const IdentityVerificationChallengeID& challengeID, IdentityProvider provider, std::string_view audience,
    Timestamp at) {
    std::lock_guard lock(mutex_);
    const auto found = challenges_.find(challengeID);
    if (found == challenges_.end()) fail(IdentityVerificationChallengeError::challengeNotFound);
    IdentityVerificationChallenge& challenge = found->second;
    if (challenge.consumedAt) fail(IdentityVerificationChallengeError::challengeConsumed);
    // Written as "not before" so that an instant that is not a number counts as expired.
    if (!(at < challenge.expiresAt)) fail(IdentityVerificationChallengeError::challengeExpired);
    if (provider != challenge.provider) fail(IdentityVerificationChallengeError::providerMismatch);
    if (audience != challenge.expectedAudience) fail(IdentityVerificationChallengeError::audienceMismatch);
    // Written through the reference into the map, so a later consume of the same identifier fails
    // with challengeConsumed.
    challenge.consumedAt = at;
    return challenge;
}

}  // namespace glimmets

std::size_t std::hash<glimmets::IdentityVerificationChallenge>::operator()(
    const glimmets::IdentityVerificationChallenge& challenge) const noexcept {
    return glimmets::combinedHash(challenge.challengeID, challenge.provider, challenge.expectedAudience,
                                  challenge.nonce, challenge.createdAt, challenge.expiresAt,
                                  challenge.consumedAt);
}
