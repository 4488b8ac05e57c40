/*
 * Authenticates a bearer header as a personal-device session and returns the session's context, or
 * throws on the first check that fails. The header's credential is digested, the digest finds the
 * session record in sessions_, and the record's account is looked up in accounts_. When that
 * account is missing or not active, the session is revoked before the failure is thrown.
 */
#include "ClassifiedBearerSessionAuthenticator.h"

namespace glimmets {

AuthenticatedSessionContext ClassifiedBearerSessionAuthenticator::authenticatePersonalSession(
    std::optional<std::string_view> authorizationHeader, Timestamp at) const {
    const auto credential = BearerHeader::credential(authorizationHeader);
    std::optional<SessionCredentialDigest> digest;
    try {
        digest = digester_->digest(credential);
    } catch (...) {
        fail(SessionLifecycleError::credentialDigestFailed);
    }
    const auto record = sessions_->session(*digest);
    if (!record) fail(SessionLifecycleError::credentialNotFound);
    if (record->revokedAt) fail(SessionLifecycleError::credentialRevoked);
    // Expiry is exclusive: with expiresAt at 10:00, a request at exactly 10:00 is already expired.
    if (!(at < record->expiresAt)) fail(SessionLifecycleError::credentialExpired);
    if (record->clientClass != SessionClientClass::personalDevice) fail(SessionLifecycleError::credentialNotFound);
    const auto account = accounts_->account(record->accountID);
    if (!account || account->state != AccountState::active) {
        try {
            sessions_->revoke(record->sessionID, at);
        } catch (...) {
            // accountUnavailable all the same.
        }
        fail(SessionLifecycleError::accountUnavailable);
    }
    // The state is written as active because the check above has just proved it.
    return {{account->accountID, AccountState::active}, record->sessionID, SessionClientClass::personalDevice,
            record->expiresAt, record->sourceAuthorizationID};
}

}  // namespace glimmets
