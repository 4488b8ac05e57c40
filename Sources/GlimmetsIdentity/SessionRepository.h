#pragma once

#include "AccountRepository.h"
#include "IdentityDigest.h"
#include "IdentityText.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace glimmets {

// One issued session as the service keeps it: the credential only as its digest.
struct SessionRecord {
    SessionID sessionID;
    AccountID accountID;
    SessionCredentialDigest credentialDigest;
    Timestamp createdAt;
    // Expired at every moment that is not strictly before this.
    Timestamp expiresAt;
    // Set once, never moved.
    std::optional<Timestamp> revokedAt;
    SessionClientClass clientClass = SessionClientClass::personalDevice;
    std::optional<std::string> userLabel;
    // The work-device authorisation the session was exchanged for; such a session is bound to it.
    std::optional<WorkDeviceAuthorizationID> sourceAuthorizationID;

    bool operator==(const SessionRecord&) const = default;
};

// The session store. Operations are synchronous and fail by throwing (IdentityFailure<AccountRepositoryError>
// for a duplicate, or a persistent store's own errors). Records are never removed: a revoked session is
// still found by its digest.
class SessionRepository {
public:
    virtual ~SessionRepository() = default;

    // Fails with invariantViolation when the session id or the digest is already stored.
    virtual void insert(const SessionRecord& record) = 0;
    // Live, expired or revoked alike.
    virtual std::optional<SessionRecord> session(const SessionCredentialDigest& digest) = 0;
    // Sets revokedAt when the session has none; an unknown id is left alone.
    virtual void revoke(const SessionID& sessionID, Timestamp at) = 0;
    virtual void revokeAll(const AccountID& accountID, Timestamp at) = 0;
    // Only sessions exchanged for this authorisation (by source, whatever their client class).
    virtual void revokeAll(const AccountID& accountID, const WorkDeviceAuthorizationID& sourceAuthorizationID,
                           Timestamp at) = 0;
    // Only sessions exchanged for some work-device authorisation (by source, whatever their client class).
    virtual void revokeAllBoundToWorkAuthorizations(const AccountID& accountID, Timestamp at) = 0;
};

// Sessions in memory; each operation runs whole under one lock.
class InMemorySessionRepository final : public SessionRepository {
public:
    void insert(const SessionRecord& record) override;
    std::optional<SessionRecord> session(const SessionCredentialDigest& digest) override;
    void revoke(const SessionID& sessionID, Timestamp at) override;
    void revokeAll(const AccountID& accountID, Timestamp at) override;
    void revokeAll(const AccountID& accountID, const WorkDeviceAuthorizationID& sourceAuthorizationID,
                   Timestamp at) override;
    void revokeAllBoundToWorkAuthorizations(const AccountID& accountID, Timestamp at) override;

private:
    template <class Selects>
    void revokeWhere(const AccountID& accountID, Timestamp at, Selects&& selects);

    std::mutex mutex_;
    std::map<SessionID, SessionRecord> byID_;
    std::map<SessionCredentialDigest, SessionID> idByDigest_;
};

}  // namespace glimmets
