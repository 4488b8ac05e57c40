#pragma once

#include "ClientSessionRevoking.h"
#include "IssuedIdentityValues.h"

#include <functional>
#include <string>

namespace glimmets {

// The identity service as the client sees it: begin and complete a sign-in with the identity provider,
// and revoke a session. Implemented by the service's HTTP client and by the in-process development and
// unavailable remotes. Every call completes exactly once, on the main thread; failures come back as the
// implementation's own errors, which callers pass on unchanged.
class IdentityAuthenticationRemote : public ClientSessionRevoking {
public:
    // A sign-in challenge for this audience (the client identifier the service issues challenges for).
    virtual void beginAppleSignIn(std::string audience,
                                  std::function<void(AuthClientResult<IssuedIdentityVerificationChallenge>)> completion) = 0;
    // Exchanges the provider's authorisation code for a session, against the challenge it was given for.
    virtual void completeAppleSignIn(IdentityVerificationChallengeID challengeID,
                                     ProviderAuthorizationCode authorizationCode, std::string audience,
                                     std::function<void(AuthClientResult<IssuedSession>)> completion) = 0;
};

}  // namespace glimmets
