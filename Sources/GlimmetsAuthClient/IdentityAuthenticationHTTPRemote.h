#pragma once

#include "Foundation/Url.h"
#include "HttpClient.h"
#include "IdentityAuthenticationRemote.h"
#include "IdentityHTTPWire.h"

#include <memory>

namespace glimmets {

// Why a call of the identity service's sign-in client failed (besides the transport's own errors).
struct IdentityAuthenticationHTTPRemoteError {
    enum class Kind {
        httpStatus,       // an answer outside 200-299; statusCode carries it
        invalidBaseURL,   // not a URL once trailing slashes go, or one that may not carry credentials
        invalidResponse,  // the answer was not an HTTP response
        decodingFailed,   // a 2xx body is not the expected record
        invalidPayload,   // a decoded answer breaks a content rule (provider, nonce, credential)
    };

    Kind kind = Kind::invalidResponse;
    int statusCode = 0;

    static IdentityAuthenticationHTTPRemoteError httpStatus(int code) { return {Kind::httpStatus, code}; }
    static IdentityAuthenticationHTTPRemoteError of(Kind kind) { return {kind, 0}; }

    bool operator==(const IdentityAuthenticationHTTPRemoteError&) const = default;
};

// The identity service's sign-in client: begin ("v1/identity/apple/begin"), complete
// ("v1/identity/apple/complete") and revoke ("v1/identity/session/revoke"), each a POST of compact JSON
// under the base URL with a 60 s time-out. Failures come back as
// IdentityFailure<IdentityAuthenticationHTTPRemoteError>, or as the transport's own error unchanged; nothing
// is logged, retried or cached. Immutable after construction; calls may overlap.
class IdentityAuthenticationHTTPRemote final : public IdentityAuthenticationRemote {
public:
    // Throws IdentityFailure<IdentityAuthenticationHTTPRemoteError> invalidBaseURL for a base URL that is not
    // https or http to this computer.
    IdentityAuthenticationHTTPRemote(const Url& baseURL, std::shared_ptr<HttpClient> session);

    const Url& baseURL() const { return baseURL_; }

    // The challenge as the service issued it (its audience is not compared with the one asked for).
    void beginAppleSignIn(std::string audience,
                          std::function<void(AuthClientResult<IssuedIdentityVerificationChallenge>)> completion) override;
    // A personal-device session without label or source authorisation.
    void completeAppleSignIn(IdentityVerificationChallengeID challengeID, ProviderAuthorizationCode authorizationCode,
                             std::string audience, std::function<void(AuthClientResult<IssuedSession>)> completion) override;
    // Any 2xx answer revokes; its body is never read.
    void revoke(SessionCredential credential, std::function<void(AuthClientOutcome)> completion) override;

private:
    HttpRequest post(std::string_view path, std::string body) const;

    Url baseURL_;
    std::shared_ptr<HttpClient> session_;
    IdentityHTTPWire::Decoder decoder_;
};

}  // namespace glimmets
