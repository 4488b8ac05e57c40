#pragma once

#include "IdentityIdentifiers.h"
#include "IdentityKinds.h"
#include "IdentityTokens.h"
#include "Timestamp.h"

#include <cstddef>
#include <optional>
#include <string>

namespace glimmets {

// A session at the moment it is issued: the one value that carries the credential in clear together
// with the session's identity. No equality and no JSON form of its own.
struct IssuedSession {
    SessionID sessionID;
    AccountID accountID;
    SessionCredential credential;
    Timestamp expiresAt;
    SessionClientClass clientClass = SessionClientClass::personalDevice;
    std::optional<std::string> userLabel;
    // The work-device authorisation the session was exchanged for; none for a session from a sign-in.
    std::optional<WorkDeviceAuthorizationID> sourceAuthorizationID;

    // A text for logs and diagnostics; the credential shows as "SessionCredential".
    std::string description() const;
};

// What the identity service hands the client when a sign-in begins.
struct IssuedIdentityVerificationChallenge {
    IdentityVerificationChallengeID challengeID;
    IdentityProvider provider = IdentityProvider::apple;
    // The client identifier the challenge was issued for.
    std::string audience;
    IdentityVerificationNonce nonce;
    // From this moment on the challenge is no longer accepted.
    Timestamp expiresAt;

    bool operator==(const IssuedIdentityVerificationChallenge&) const = default;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::IssuedIdentityVerificationChallenge> {
    std::size_t operator()(const glimmets::IssuedIdentityVerificationChallenge& challenge) const noexcept;
};
