/*
 * Plays the identity service inside the process for one fixed account. Beginning a sign-in makes a
 * challenge with a random nonce and keeps it under the mutex as the only outstanding one,
 * replacing any earlier one. Completing checks the audience, uses up the matching stored challenge
 * and issues a session for the account. Revoking adds the credential's text to a bounded list.
 * Every result, failures included, is posted to the main thread rather than handed back during the
 * call.
 */
#include "DevelopmentIdentityAuthenticationRemote.h"

#include "IdentityText.h"
#include "MainThread.h"

namespace glimmets {

namespace {

// Nothing compares these markers; they only make development values recognisable.
constexpr std::string_view nonceMarker = "dev-nonce-";
constexpr std::string_view credentialMarker = "dev-session-";
static_assert(nonceMarker.size() == 10 && credentialMarker.size() == 12);

// Moves both the completion and the result into the posted task; `mutable` lets the task move the
// result out when it runs.
template <class Value>
void completeOnMainThread(std::function<void(AuthClientResult<Value>)> completion, AuthClientResult<Value> result) {
    MainThread::post([completion = std::move(completion), result = std::move(result)]() mutable {
        completion(std::move(result));
    });
}

}  // namespace

// An empty clock falls back to `Timestamp::now`, so `now_` can always be called.
DevelopmentIdentityAuthenticationRemote::DevelopmentIdentityAuthenticationRemote(std::string audience,
                                                                                 AccountID accountID, Clock now)
    : audience_(std::move(audience)), accountID_(accountID), now_(now ? std::move(now) : Clock(Timestamp::now)) {}

void DevelopmentIdentityAuthenticationRemote::beginAppleSignIn(
    std::string audience, std::function<void(AuthClientResult<IssuedIdentityVerificationChallenge>)> completion) {
    // A mismatch fails before anything is stored, so an outstanding challenge survives a call with
    // the wrong audience.
    if (!IdentityText::canonicallyEqual(audience, audience_)) {
        completeOnMainThread<IssuedIdentityVerificationChallenge>(
            std::move(completion), AuthClientFailure::of(IdentityVerificationChallengeError::audienceMismatch));
        return;
    }
    // A marker and an upper-case UUID always pass the token test.
    auto nonce = IdentityVerificationNonce::make(std::string(nonceMarker) + Uuid::random().uuidString());
    // Expiry is the current moment advanced by challengeLifetime: a clock at 1000 gives 1300.
    IssuedIdentityVerificationChallenge challenge{IdentityVerificationChallengeID(), IdentityProvider::apple,
                                                  std::move(audience), std::move(*nonce),
                                                  now_().advanced(challengeLifetime)};
    {
        std::lock_guard lock(mutex_);
        // A copy is stored before the challenge is moved into the completion. Storing it replaces
        // any earlier challenge, whose ID then fails with challengeNotFound.
        activeChallenge_ = challenge;
    }
    completeOnMainThread<IssuedIdentityVerificationChallenge>(std::move(completion), std::move(challenge));
}

void DevelopmentIdentityAuthenticationRemote::completeAppleSignIn(
    IdentityVerificationChallengeID challengeID, ProviderAuthorizationCode, std::string audience,
    std::function<void(AuthClientResult<IssuedSession>)> completion) {
    if (!IdentityText::canonicallyEqual(audience, audience_)) {
        completeOnMainThread<IssuedSession>(std::move(completion),
                                            AuthClientFailure::of(IdentityVerificationChallengeError::audienceMismatch));
        return;
    }
    {
        // Checked and used up in one step, so that one challenge completes once.
        std::lock_guard lock(mutex_);
        // Fails when no challenge is outstanding or when the ID differs from the stored one. A
        // second completion with the same ID lands here because the first one cleared it.
        if (!activeChallenge_ || activeChallenge_->challengeID != challengeID) {
            completeOnMainThread<IssuedSession>(
                std::move(completion), AuthClientFailure::of(IdentityVerificationChallengeError::challengeNotFound));
            return;
        }
        activeChallenge_.reset();
    }
    // The text depends only on the account, so every session this remote issues carries the same
    // credential.
    auto credential = SessionCredential::make(std::string(credentialMarker) + accountID_.rawValue().uuidString());
    // Expires sessionLifetime (86 400) after the clock's current moment.
    IssuedSession session{SessionID(), accountID_, std::move(*credential), now_().advanced(sessionLifetime),
                          SessionClientClass::personalDevice, std::nullopt, std::nullopt};
    completeOnMainThread<IssuedSession>(std::move(completion), std::move(session));
}

void DevelopmentIdentityAuthenticationRemote::revoke(SessionCredential credential,
                                                     std::function<void(AuthClientOutcome)> completion) {
    {
        std::lock_guard lock(mutex_);
        // When the list already holds revokedCredentialLimit entries, the oldest one at the front
        // goes first. With 256 held, the 257th revocation drops the first.
        if (revokedCredentials_.size() >= revokedCredentialLimit) revokedCredentials_.erase(revokedCredentials_.begin());
        revokedCredentials_.push_back(credential.withValue([](std::string_view text) { return std::string(text); }));
    }
    // Completes with an empty outcome, which is the only outcome this remote gives.
    MainThread::post([completion = std::move(completion)] { completion(std::nullopt); });
}

std::vector<std::string> DevelopmentIdentityAuthenticationRemote::revokedCredentialValues() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so later revocations do not change the caller's list.
    return revokedCredentials_;
}

}  // namespace glimmets
