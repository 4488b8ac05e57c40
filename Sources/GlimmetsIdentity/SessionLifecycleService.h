#pragma once

#include "AccountRepository.h"
#include "IssuedIdentityValues.h"
#include "SessionRepository.h"
#include "WorkDeviceManagedAuthorizationRepository.h"

#include <memory>
#include <optional>
#include <string_view>

namespace glimmets {

// Makes new session credentials; may fail by throwing anything.
class SessionCredentialIssuing {
public:
    virtual ~SessionCredentialIssuing() = default;
    virtual SessionCredential issueCredential() = 0;
};

// Maps a credential to the digest stored for it, the same every time; may fail by throwing anything.
class SessionCredentialDigesting {
public:
    virtual ~SessionCredentialDigesting() = default;
    virtual SessionCredentialDigest digest(const SessionCredential& credential) = 0;
};

enum class SessionLifecycleError {
    invalidLifetime,
    accountUnavailable,
    credentialNotFound,
    credentialExpired,
    credentialRevoked,
    malformedAuthorizationHeader,
    credentialGenerationFailed,
    credentialDigestFailed,
};

// What an authenticated bearer session stands for.
struct AuthenticatedSessionContext {
    AuthenticatedRequestContext requestContext;
    SessionID sessionID;
    SessionClientClass clientClass = SessionClientClass::personalDevice;
    Timestamp expiresAt;
    std::optional<WorkDeviceAuthorizationID> sourceAuthorizationID;
};

namespace BearerHeader {
// The credential of an Authorization header: exactly "Bearer " (this case, one space, nothing trimmed
// first), then a token without spaces that passes the credential test. Fails with malformedAuthorizationHeader.
SessionCredential credential(std::optional<std::string_view> header);
}  // namespace BearerHeader

// The authority over bearer sessions: issues sessions to active accounts (only the credential's digest is
// stored), authenticates credentials, signs them out and revokes sessions in bulk. Operations fail by
// throwing IdentityFailure<SessionLifecycleError>; the repositories' own failures pass on unchanged.
// Holds no lock across its repository calls: an authentication whose lookup came before a concurrent
// sign-out of the same session may still succeed.
class SessionLifecycleService {
public:
    // Fails with invalidLifetime unless the lifetime (seconds) is greater than 0.
    SessionLifecycleService(std::shared_ptr<SessionRepository> sessions, std::shared_ptr<AccountRepository> accounts,
                            std::shared_ptr<SessionCredentialIssuing> issuer,
                            std::shared_ptr<SessionCredentialDigesting> digester, double lifetime,
                            std::shared_ptr<WorkDeviceManagedAuthorizationRepository> managedAuthorizations = nullptr);

    IssuedSession issueSession(const AccountID& accountID, Timestamp at, SessionClientClass clientClass,
                               std::optional<std::string> userLabel,
                               std::optional<WorkDeviceAuthorizationID> sourceAuthorizationID) const;
    AuthenticatedSessionContext authenticateSession(const SessionCredential& credential, Timestamp at) const;
    AuthenticatedRequestContext authenticate(const SessionCredential& credential, Timestamp at) const;
    // Revokes the credential's session whatever its expiry, revocation or account; an unknown one is no failure.
    void signOut(const SessionCredential& credential, Timestamp at) const;
    void revokeAllSessions(const AccountID& accountID, Timestamp at) const;
    void revokeSessions(const AccountID& accountID, const WorkDeviceAuthorizationID& sourceAuthorizationID,
                        Timestamp at) const;
    void revokeAllBoundToWorkAuthorizations(const AccountID& accountID, Timestamp at) const;

    double lifetime() const { return lifetime_; }

private:
    SessionCredentialDigest digestOf(const SessionCredential& credential) const;
    // Revokes and fails with credentialRevoked when the session's work-device authorisation no longer stands.
    void applySourceRule(const SessionRecord& record, Timestamp at) const;
    void revokeQuietly(const SessionID& sessionID, Timestamp at) const;

    std::shared_ptr<SessionRepository> sessions_;
    std::shared_ptr<AccountRepository> accounts_;
    std::shared_ptr<SessionCredentialIssuing> issuer_;
    std::shared_ptr<SessionCredentialDigesting> digester_;
    double lifetime_;
    std::shared_ptr<WorkDeviceManagedAuthorizationRepository> managedAuthorizations_;
};

// The HTTP front: the session of an Authorization header.
class BearerSessionAuthenticator {
public:
    explicit BearerSessionAuthenticator(SessionLifecycleService sessions) : sessions_(std::move(sessions)) {}

    AuthenticatedSessionContext authenticateSession(std::optional<std::string_view> authorizationHeader, Timestamp at) const;
    AuthenticatedRequestContext authenticate(std::optional<std::string_view> authorizationHeader, Timestamp at) const;

private:
    SessionLifecycleService sessions_;
};

}  // namespace glimmets
