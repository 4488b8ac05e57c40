#pragma once

#include "IdentityAuthenticationRemote.h"

namespace glimmets {

// The identity service when none is configured: every sign-in fails with serviceUnavailable (as
// IdentityFailure<UnavailableIdentityAuthenticationRemote::Failure>), and revoking succeeds without
// contacting anything, so that a sign-out never reports a failed revocation. No state.
class UnavailableIdentityAuthenticationRemote final : public IdentityAuthenticationRemote {
public:
    enum class Failure { serviceUnavailable };

    void beginAppleSignIn(std::string audience,
                          std::function<void(AuthClientResult<IssuedIdentityVerificationChallenge>)> completion) override;
    void completeAppleSignIn(IdentityVerificationChallengeID challengeID, ProviderAuthorizationCode authorizationCode,
                             std::string audience, std::function<void(AuthClientResult<IssuedSession>)> completion) override;
    void revoke(SessionCredential credential, std::function<void(AuthClientOutcome)> completion) override;
};

}  // namespace glimmets
