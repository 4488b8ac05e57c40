#include "SessionRepository.h"

#include <mutex>

namespace glimmets {

void InMemorySessionRepository::insert(const SessionRecord& record) {
    std::lock_guard lock(mutex_);
    if (byID_.count(record.sessionID) || idByDigest_.count(record.credentialDigest)) {
        fail(AccountRepositoryError::invariantViolation());
    }
    byID_.insert_or_assign(record.sessionID, record);
    idByDigest_.insert_or_assign(record.credentialDigest, record.sessionID);
}

std::optional<SessionRecord> InMemorySessionRepository::session(const SessionCredentialDigest& digest) {
    std::lock_guard lock(mutex_);
    const auto id = idByDigest_.find(digest);
    if (id == idByDigest_.end()) return std::nullopt;
    const auto record = byID_.find(id->second);
    if (record == byID_.end()) return std::nullopt;
    return record->second;
}

void InMemorySessionRepository::revoke(const SessionID& sessionID, Timestamp at) {
    std::lock_guard lock(mutex_);
    const auto found = byID_.find(sessionID);
    if (found != byID_.end() && !found->second.revokedAt) found->second.revokedAt = at;
}

template <class Selects>
void InMemorySessionRepository::revokeWhere(const AccountID& accountID, Timestamp at, Selects&& selects) {
    std::lock_guard lock(mutex_);
    for (auto& [id, record] : byID_) {
        if (record.accountID == accountID && selects(record) && !record.revokedAt) record.revokedAt = at;
    }
}

void InMemorySessionRepository::revokeAll(const AccountID& accountID, Timestamp at) {
    revokeWhere(accountID, at, [](const SessionRecord&) { return true; });
}

void InMemorySessionRepository::revokeAll(const AccountID& accountID,
                                          const WorkDeviceAuthorizationID& sourceAuthorizationID, Timestamp at) {
    revokeWhere(accountID, at, [&](const SessionRecord& record) {
        return record.sourceAuthorizationID == sourceAuthorizationID;
    });
}

void InMemorySessionRepository::revokeAllBoundToWorkAuthorizations(const AccountID& accountID, Timestamp at) {
    revokeWhere(accountID, at, [](const SessionRecord& record) { return record.sourceAuthorizationID.has_value(); });
}

}  // namespace glimmets
