/*
 * Connects the identity service's remote with the session controller so the application can sign
 * in, restore, read the credential and sign out. The controller reports the store's error as a
 * plain value, and passingOn rewraps it into the AuthClientResult the callers expect. The remote's
 * results pass through as they come. A completed sign-in flows from the remote's exchange into the
 * controller's install, and a failed work-device store flows into a revocation.
 */
#include "AppleClientAuthenticationAdapter.h"

#include "IdentityText.h"
#include "MainThread.h"

namespace glimmets {

namespace {

// The controller's answer with a store error carried as the store's own failure.
template <class Value>
AuthClientResult<Value> passedOn(std::variant<Value, ClientSessionStorageError> result) {
    // A store error becomes a failure whose as<ClientSessionStorageError>() gives the same error
    // back; any other value is moved out unchanged.
    if (auto* error = std::get_if<ClientSessionStorageError>(&result)) return AuthClientFailure::of(*error);
    return std::get<Value>(std::move(result));
}

// Adapts a caller's completion to the controller's result type, so each controller operation can
// take the caller's completion directly.
template <class Value>
std::function<void(std::variant<Value, ClientSessionStorageError>)> passingOn(
    std::function<void(AuthClientResult<Value>)> completion) {
    return [completion = std::move(completion)](std::variant<Value, ClientSessionStorageError> result) {
        completion(passedOn(std::move(result)));
    };
}

}  // namespace

AppleClientAuthenticationAdapter::AppleClientAuthenticationAdapter(std::string audience,
                                                                   std::shared_ptr<IdentityAuthenticationRemote> remote,
                                                                   std::shared_ptr<ClientSessionStore> sessionStore)
    : audience_(std::move(audience)), remote_(std::move(remote)), controller_(std::move(sessionStore)) {}

void AppleClientAuthenticationAdapter::restore(Timestamp now,
                                               std::function<void(AuthClientResult<ClientAuthenticationState>)> completion) {
    controller_.restore(now, passingOn(std::move(completion)));
}

void AppleClientAuthenticationAdapter::beginSignIn(
    std::function<void(AuthClientResult<IssuedIdentityVerificationChallenge>)> completion) {
    remote_->beginAppleSignIn(audience_, std::move(completion));
}

void AppleClientAuthenticationAdapter::completeSignIn(
    IssuedIdentityVerificationChallenge challenge, ProviderAuthorizationCode authorizationCode,
    std::function<void(AuthClientResult<ClientAuthenticationState>)> completion) {
    // Compared canonically, so audience texts that differ only in form still match; a mismatch
    // never reaches the service.
    if (!IdentityText::canonicallyEqual(challenge.audience, audience_)) {
        // Posted so the refusal arrives on the main thread like every other completion.
        MainThread::post([completion = std::move(completion)] {
            completion(AuthClientFailure::of(IdentityVerificationChallengeError::audienceMismatch));
        });
        return;
    }
    // The adapter's own audience goes to the service, not the challenge's. Only the audience and the
    // identifier of the challenge are looked at here; provider, expiry and nonce are the service's concern.
    remote_->completeAppleSignIn(
        challenge.challengeID, std::move(authorizationCode), audience_,
        [controller = controller_, completion = std::move(completion)](AuthClientResult<IssuedSession> issued) mutable {
            // A remote failure goes straight to the caller and nothing is stored.
            if (auto* failure = std::get_if<AuthClientFailure>(&issued)) {
                completion(std::move(*failure));
                return;
            }
            // The copied controller holds the same store pointer as controller_, so the session is
            // saved where the other operations read it.
            controller.install(std::get<IssuedSession>(std::move(issued)), passingOn(std::move(completion)));
        });
}

void AppleClientAuthenticationAdapter::installWorkDeviceSession(
    SessionID sessionID, SessionCredential credential, Timestamp expiresAt,
    std::function<void(AuthClientResult<ClientAuthenticationState>)> completion) {
    controller_.installWorkDevice(
        sessionID, credential, expiresAt,
        [remote = remote_, credential, completion = std::move(completion)](ClientAuthenticationStateResult stored) mutable {
            // A successful store passes the stored state on; only a storing error leads to
            // revocation.
            const auto* error = std::get_if<ClientSessionStorageError>(&stored);
            if (!error) {
                completion(std::get<ClientAuthenticationState>(std::move(stored)));
                return;
            }
            // A session that cannot be kept must not stay live at the service.
            remote->revoke(std::move(credential), [error = *error, completion = std::move(completion)](AuthClientOutcome) {
                // The revocation's own outcome is ignored, and the caller always receives the
                // storing error captured before revoking.
                completion(AuthClientFailure::of(error));
            });
        });
}

void AppleClientAuthenticationAdapter::sessionCredential(
    Timestamp now, std::function<void(AuthClientResult<std::optional<SessionCredential>>)> completion) {
    controller_.credential(now, passingOn(std::move(completion)));
}

void AppleClientAuthenticationAdapter::signOut(std::function<void(ClientSignOutResult)> completion) {
    // The remote is handed over as the revoker, so sign-out revokes through the same service this
    // adapter signs in with.
    controller_.signOut(remote_, std::move(completion));
}

void AppleClientAuthenticationAdapter::discardRejectedCredential(SessionCredential credential,
                                                                 std::function<void(bool)> completion) {
    controller_.discardRejectedCredential(std::move(credential), std::move(completion));
}

}  // namespace glimmets
