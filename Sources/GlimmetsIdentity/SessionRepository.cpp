/*
 * Checks session credential digests and keeps sessions in memory. Records live in byID_, and
 * idByDigest_ maps each digest to its session id. insert writes both maps, and a digest lookup
 * goes through the id. Every public operation takes mutex_ once. The three revokeAll variants
 * share revokeWhere, which takes the lock itself, so they must not hold it when they call it.
 * Revocation only ever sets revokedAt, and no record is removed.
 */
#include "SessionRepository.h"

#include "Foundation/UnicodeText.h"

#include <QChar>

#include <algorithm>

namespace glimmets {

namespace {

// Accepts Qt's Unicode letter, mark and number categories only. Punctuation, symbols, separators,
// controls and format characters fail.
bool isLetterMarkOrDigit(char32_t scalar) {
    switch (QChar::category(scalar)) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Number_DecimalDigit:
        case QChar::Number_Letter:
        case QChar::Number_Other: return true;
        default: return false;
    }
}

}  // namespace

std::optional<SessionCredentialDigest> SessionCredentialDigest::make(std::string_view rawValue) {
    if (rawValue.empty()) return std::nullopt;
    const auto scalars = UnicodeText::decodeUtf8(rawValue);
    if (!scalars) return std::nullopt;
    // A text is refused only when both counts exceed characterLimit. The scalar count comes first,
    // so the costlier characterCount runs only when the scalar count alone is over the limit.
    if (scalars->size() > characterLimit && IdentityText::characterCount(rawValue) > characterLimit) return std::nullopt;
    // Letters, marks and digits only, which also rules out white space at either end.
    if (!std::all_of(scalars->begin(), scalars->end(), isLetterMarkOrDigit)) return std::nullopt;
    // The digest is stored lower-cased, so two inputs that differ only in letter case give equal
    // digests and the same map key.
    return SessionCredentialDigest(IdentityText::lowercased(rawValue));
}

void InMemorySessionRepository::insert(const SessionRecord& record) {
    std::lock_guard lock(mutex_);
    // Both keys are checked before either map is written. A duplicate makes fail throw, as the
    // interface states, which leaves both maps unchanged and in step with each other.
    if (byID_.count(record.sessionID) || idByDigest_.count(record.credentialDigest)) {
        fail(AccountRepositoryError::invariantViolation());
    }
    byID_.insert_or_assign(record.sessionID, record);
    idByDigest_.insert_or_assign(record.credentialDigest, record.sessionID);
}

// The lookup takes two steps. A digest with no id, or an id with no record, both give none.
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
    // An unknown id is ignored. An already revoked session keeps its first revokedAt, so a later
    // call cannot move it.
    if (found != byID_.end() && !found->second.revokedAt) found->second.revokedAt = at;
}

// Walks every stored session under one lock, not just this account's sessions. A session is
// revoked only when it belongs to the account, the predicate selects it, and it is not revoked
// yet.
template <class Selects>
void InMemorySessionRepository::revokeWhere(const AccountID& accountID, Timestamp at, Selects&& selects) {
    std::lock_guard lock(mutex_);
    for (auto& [id, record] : byID_) {
        if (record.accountID == accountID && selects(record) && !record.revokedAt) record.revokedAt = at;
    }
}

void InMemorySessionRepository::revokeAll(const AccountID& accountID, Timestamp at) {
    // The predicate accepts every session, so all of the account's unrevoked sessions are revoked.
    revokeWhere(accountID, at, [](const SessionRecord&) { return true; });
}

void InMemorySessionRepository::revokeAll(const AccountID& accountID,
                                          const WorkDeviceAuthorizationID& sourceAuthorizationID, Timestamp at) {
    // The predicate matches on source only. A session with no source compares unequal to the given
    // id, so it is kept.
    revokeWhere(accountID, at, [&](const SessionRecord& record) {
        return record.sourceAuthorizationID == sourceAuthorizationID;
    });
}

void InMemorySessionRepository::revokeAllBoundToWorkAuthorizations(const AccountID& accountID, Timestamp at) {
    // Selects any session that has a source authorisation, whatever that authorisation is.
    revokeWhere(accountID, at, [](const SessionRecord& record) { return record.sourceAuthorizationID.has_value(); });
}

}  // namespace glimmets
