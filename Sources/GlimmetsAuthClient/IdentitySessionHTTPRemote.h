#pragma once

#include "AuthClientResult.h"
#include "Foundation/Url.h"
#include "HttpClient.h"
#include "IdentityHTTPWire.h"
#include "IdentityIdentifiers.h"
#include "IdentityKinds.h"
#include "Timestamp.h"

#include <functional>
#include <memory>

namespace glimmets {

// What the identity service reports about the session a credential belongs to.
struct ClientSessionIdentity {
    SessionID sessionID;
    SessionClientClass clientClass = SessionClientClass::personalDevice;
    Timestamp expiresAt;

    bool operator==(const ClientSessionIdentity&) const = default;
};

struct IdentitySessionHTTPRemoteError {
    enum class Kind {
        httpStatus,       // outside 200-299 and neither 401 nor 403; statusCode carries it
        invalidBaseURL,   // not a URL once trailing slashes go, or one that may not carry credentials
        invalidResponse,  // the answer was not an HTTP response
        unauthorized,     // 401 or 403: the service refuses the credential
        decodingFailed,   // a 2xx body is not the expected record
        invalidPayload,   // "clientClass" is neither wire value
    };

    Kind kind = Kind::invalidResponse;
    int statusCode = 0;

    static IdentitySessionHTTPRemoteError httpStatus(int code) { return {Kind::httpStatus, code}; }
    static IdentitySessionHTTPRemoteError of(Kind kind) { return {kind, 0}; }

    bool operator==(const IdentitySessionHTTPRemoteError&) const = default;
};

// The session check: GET "me" directly under the base URL with the bearer credential and nothing else.
// Compares the answer with nothing; whether it is the expected session is the caller's question. Failures
// come back as IdentityFailure<IdentitySessionHTTPRemoteError>, or as the transport's own error unchanged.
// Immutable after construction; calls may overlap.
class IdentitySessionHTTPRemote {
public:
    // Throws IdentityFailure<IdentitySessionHTTPRemoteError> invalidBaseURL for a base URL that is not https
    // or http to this computer.
    IdentitySessionHTTPRemote(const Url& baseURL, std::shared_ptr<HttpClient> session);

    const Url& baseURL() const { return baseURL_; }

    // Completes once, on the main thread.
    void me(const SessionCredential& bearer, std::function<void(AuthClientResult<ClientSessionIdentity>)> completion) const;

private:
    Url baseURL_;
    std::shared_ptr<HttpClient> session_;
    IdentityHTTPWire::Decoder decoder_;
};

}  // namespace glimmets
