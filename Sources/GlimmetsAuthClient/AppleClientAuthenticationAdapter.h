#pragma once

#include "ClientAuthenticationController.h"
#include "IdentityAuthenticationRemote.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace glimmets {

// How the application reaches its account below the user interface: the audience it signs in for, a
// remote of the identity service and the authentication controller over the given session store. A
// sign-in is two calls around the provider's sign-in page: beginSignIn asks the service for a challenge,
// completeSignIn exchanges the provider's authorisation code for a session and stores it. Keeps no state
// of its own (the caller holds the challenge in between); operations may overlap, and the controller
// keeps the stored session consistent. Errors of the remote and of the store reach the caller unchanged
// (store errors as IdentityFailure<ClientSessionStorageError>). Every operation completes exactly once,
// on the main thread. The operations are virtual so that the account feature can be tested over a
// stand-in.
class AppleClientAuthenticationAdapter {
public:
    AppleClientAuthenticationAdapter(std::string audience, std::shared_ptr<IdentityAuthenticationRemote> remote,
                                     std::shared_ptr<ClientSessionStore> sessionStore);
    virtual ~AppleClientAuthenticationAdapter() = default;

    const std::string& audience() const { return audience_; }
    const std::shared_ptr<IdentityAuthenticationRemote>& remote() const { return remote_; }
    const std::shared_ptr<ClientSessionStore>& sessionStore() const { return controller_.store(); }

    virtual void restore(Timestamp now, std::function<void(AuthClientResult<ClientAuthenticationState>)> completion);
    // The service's challenge as it came, unchecked (even one for another audience).
    virtual void beginSignIn(std::function<void(AuthClientResult<IssuedIdentityVerificationChallenge>)> completion);
    // Refuses a challenge of another audience (IdentityVerificationChallengeError::audienceMismatch)
    // before calling the service; otherwise sends the challenge identifier with this adapter's audience
    // and stores the session it gets. A session issued but not stored is not revoked.
    virtual void completeSignIn(IssuedIdentityVerificationChallenge challenge, ProviderAuthorizationCode authorizationCode,
                                std::function<void(AuthClientResult<ClientAuthenticationState>)> completion);
    // Stores a session of the work-device sign-in; when storing fails, the new session is revoked once
    // (whatever that answers) and the storing error is passed on.
    virtual void installWorkDeviceSession(SessionID sessionID, SessionCredential credential, Timestamp expiresAt,
                                          std::function<void(AuthClientResult<ClientAuthenticationState>)> completion);
    virtual void sessionCredential(Timestamp now,
                                   std::function<void(AuthClientResult<std::optional<SessionCredential>>)> completion);
    // Revokes through this adapter's remote, then removes the stored session.
    virtual void signOut(std::function<void(ClientSignOutResult)> completion);
    virtual void discardRejectedCredential(SessionCredential credential, std::function<void(bool)> completion);

private:
    std::string audience_;
    std::shared_ptr<IdentityAuthenticationRemote> remote_;
    ClientAuthenticationController controller_;
};

}  // namespace glimmets
