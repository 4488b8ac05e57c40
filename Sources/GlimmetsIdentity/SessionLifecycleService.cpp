/*
 * Turns Authorization headers into session credentials and runs the session lifecycle over
 * injected repositories. A credential is only digested before it is stored or looked up.
 * authenticateSession checks the stored record for revocation, expiry and the account's state,
 * and, for a session that came from a work-device authorisation, that authorisation's status. It
 * revokes the session when the account or the authorisation no longer holds. Issuer and digester
 * failures of any kind become domain errors, while repository failures pass through.
 */
#include "SessionLifecycleService.h"


namespace glimmets {

namespace {
constexpr std::string_view bearerPrefix = "Bearer ";
}

SessionCredential BearerHeader::credential(std::optional<std::string_view> header) {
    // The prefix test is exact, so "bearer abc" and a missing header both fail here.
    if (!header || !header->starts_with(bearerPrefix)) fail(SessionLifecycleError::malformedAuthorizationHeader);
    const std::string_view token = header->substr(bearerPrefix.size());
    // A space anywhere in the token fails; "Bearer  abc" with two spaces fails because its token
    // starts with a space.
    if (token.find(' ') != std::string_view::npos) fail(SessionLifecycleError::malformedAuthorizationHeader);
    auto credential = SessionCredential::make(std::string(token));
    if (!credential) fail(SessionLifecycleError::malformedAuthorizationHeader);
    return std::move(*credential);
}

SessionLifecycleService::SessionLifecycleService(
    std::shared_ptr<SessionRepository> sessions, std::shared_ptr<AccountRepository> accounts,
    std::shared_ptr<SessionCredentialIssuing> issuer, std::shared_ptr<SessionCredentialDigesting> digester,
    double lifetime, std::shared_ptr<WorkDeviceManagedAuthorizationRepository> managedAuthorizations)
    : sessions_(std::move(sessions)),
      accounts_(std::move(accounts)),
      issuer_(std::move(issuer)),
      digester_(std::move(digester)),
      lifetime_(lifetime),
      managedAuthorizations_(std::move(managedAuthorizations)) {
    // Written so that NaN fails too.
    if (!(lifetime > 0)) fail(SessionLifecycleError::invalidLifetime);
}

// Any exception from the digester, whatever its type, is replaced by credentialDigestFailed.
SessionCredentialDigest SessionLifecycleService::digestOf(const SessionCredential& credential) const {
    try {
        return digester_->digest(credential);
    } catch (...) {
        fail(SessionLifecycleError::credentialDigestFailed);
    }
}

void SessionLifecycleService::revokeQuietly(const SessionID& sessionID, Timestamp at) const {
    try {
        sessions_->revoke(sessionID, at);
    } catch (...) {
        // The caller gets the domain error either way.
    }
}

IssuedSession SessionLifecycleService::issueSession(const AccountID& accountID, Timestamp at,
                                                    SessionClientClass clientClass, std::optional<std::string> userLabel,
                                                    std::optional<WorkDeviceAuthorizationID> sourceAuthorizationID) const {
    const auto account = accounts_->account(accountID);
    if (!account || account->state != AccountState::active) fail(SessionLifecycleError::accountUnavailable);
    std::optional<SessionCredential> credential;
    try {
        // The credential is held in an optional because issueCredential may throw; any failure
        // becomes credentialGenerationFailed before anything is stored.
        credential.emplace(issuer_->issueCredential());
    } catch (...) {
        fail(SessionLifecycleError::credentialGenerationFailed);
    }
    const auto digest = digestOf(*credential);
    const SessionID sessionID;
    // For example, issuing at T with a lifetime of 3600 gives expiresAt T+3600, and authentication
    // fails from T+3600 onward.
    const Timestamp expiresAt = at.advanced(lifetime_);
    // The record is stored before the credential is returned, so if insert throws, no credential
    // leaves this call. userLabel is copied here and only moved afterwards.
    sessions_->insert(SessionRecord{sessionID, accountID, digest, at, expiresAt, std::nullopt, clientClass, userLabel,
                                    sourceAuthorizationID});
    return IssuedSession{sessionID, accountID, std::move(*credential), expiresAt, clientClass, std::move(userLabel),
                         sourceAuthorizationID};
}

void SessionLifecycleService::applySourceRule(const SessionRecord& record, Timestamp at) const {
    // Sessions without a source authorisation pass unchecked, as do all sessions of a service
    // built without the authorisation repository.
    if (!record.sourceAuthorizationID || !managedAuthorizations_) return;
    std::optional<WorkDeviceManagedAuthorization> authorization;
    try {
        authorization = managedAuthorizations_->authorization(record.accountID, *record.sourceAuthorizationID);
    } catch (const IdentityFailure<WorkDeviceManagedAuthorizationError>& failure) {
        // Only accountMismatch is treated as revocation; other authorisation errors propagate
        // unchanged and leave the session as it was.
        if (failure.error() != WorkDeviceManagedAuthorizationError::accountMismatch) throw;
        revokeQuietly(record.sessionID, at);
        fail(SessionLifecycleError::credentialRevoked);
    }
    if (!authorization || authorization->status(at) == WorkDeviceManagedAuthorizationStatus::revoked) {
        revokeQuietly(record.sessionID, at);
        fail(SessionLifecycleError::credentialRevoked);
    }
}

AuthenticatedSessionContext SessionLifecycleService::authenticateSession(const SessionCredential& credential,
                                                                         Timestamp at) const {
    const auto digest = digestOf(credential);
    const auto record = sessions_->session(digest);
    if (!record) fail(SessionLifecycleError::credentialNotFound);
    // The checks run in this order, so a session that is both revoked and expired reports
    // credentialRevoked.
    if (record->revokedAt) fail(SessionLifecycleError::credentialRevoked);
    if (!(at < record->expiresAt)) fail(SessionLifecycleError::credentialExpired);
    const auto account = accounts_->account(record->accountID);
    if (!account || account->state != AccountState::active) {
        // The session is revoked before failing, so unless that revocation itself failed, a later
        // attempt stops at credentialRevoked even if the account becomes active again.
        revokeQuietly(record->sessionID, at);
        fail(SessionLifecycleError::accountUnavailable);
    }
    applySourceRule(*record, at);
    return {{account->accountID, AccountState::active}, record->sessionID, record->clientClass, record->expiresAt,
            record->sourceAuthorizationID};
}

AuthenticatedRequestContext SessionLifecycleService::authenticate(const SessionCredential& credential, Timestamp at) const {
    return authenticateSession(credential, at).requestContext;
}

void SessionLifecycleService::signOut(const SessionCredential& credential, Timestamp at) const {
    const auto digest = digestOf(credential);
    const auto record = sessions_->session(digest);
    // An unknown credential returns quietly, but a digest failure or a failure of revoke itself is
    // thrown.
    if (!record) return;
    sessions_->revoke(record->sessionID, at);
}

void SessionLifecycleService::revokeAllSessions(const AccountID& accountID, Timestamp at) const {
    sessions_->revokeAll(accountID, at);
}

void SessionLifecycleService::revokeSessions(const AccountID& accountID,
                                             const WorkDeviceAuthorizationID& sourceAuthorizationID, Timestamp at) const {
    sessions_->revokeAll(accountID, sourceAuthorizationID, at);
}

void SessionLifecycleService::revokeAllBoundToWorkAuthorizations(const AccountID& accountID, Timestamp at) const {
    sessions_->revokeAllBoundToWorkAuthorizations(accountID, at);
}

AuthenticatedSessionContext BearerSessionAuthenticator::authenticateSession(
    std::optional<std::string_view> authorizationHeader, Timestamp at) const {
    // A header that cannot be parsed fails with malformedAuthorizationHeader before any repository
    // is touched.
    return sessions_.authenticateSession(BearerHeader::credential(authorizationHeader), at);
}

AuthenticatedRequestContext BearerSessionAuthenticator::authenticate(std::optional<std::string_view> authorizationHeader,
                                                                     Timestamp at) const {
    return authenticateSession(authorizationHeader, at).requestContext;
}

}  // namespace glimmets
