#pragma once

#include "IdentityAuthenticationRemote.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// The identity service played inside the process for the development account mode: challenges and
// sessions for one fixed account, so that the sign-in road runs without the service. Serves one
// audience; keeps at most one outstanding challenge (a new one replaces it; a completion uses it up).
// The authorisation code is never examined and a challenge's expiry is not checked. Every session's
// credential is the same text for the account. Calls run one at a time and complete on the main thread;
// failures are IdentityFailure<IdentityVerificationChallengeError> (audienceMismatch, challengeNotFound).
class DevelopmentIdentityAuthenticationRemote final : public IdentityAuthenticationRemote {
public:
    using Clock = std::function<Timestamp()>;

    static constexpr double challengeLifetime = 300;
    static constexpr double sessionLifetime = 86'400;
    // Newest revoked credentials kept for inspection: revocation is never refused, so the list is bounded.
    static constexpr std::size_t revokedCredentialLimit = 256;

    // The clock gives the current moment (the wall clock when none is given).
    DevelopmentIdentityAuthenticationRemote(std::string audience, AccountID accountID, Clock now = {});

    const std::string& audience() const { return audience_; }
    const AccountID& accountID() const { return accountID_; }

    void beginAppleSignIn(std::string audience,
                          std::function<void(AuthClientResult<IssuedIdentityVerificationChallenge>)> completion) override;
    void completeAppleSignIn(IdentityVerificationChallengeID challengeID, ProviderAuthorizationCode authorizationCode,
                             std::string audience, std::function<void(AuthClientResult<IssuedSession>)> completion) override;
    // Never fails: notes the credential's text.
    void revoke(SessionCredential credential, std::function<void(AuthClientOutcome)> completion) override;

    // The revoked credentials' texts in revocation order, duplicates kept (the newest revokedCredentialLimit).
    std::vector<std::string> revokedCredentialValues() const;

private:
    std::string audience_;
    AccountID accountID_;
    Clock now_;
    mutable std::mutex mutex_;
    std::optional<IssuedIdentityVerificationChallenge> activeChallenge_;
    std::vector<std::string> revokedCredentials_;
};

}  // namespace glimmets
