/*
 * Keeps requests in byID_, maps each user-code digest to its request in idByCodeDigest_, and
 * counts fence advances per account in approvalGenerations_. Each public method takes mutex_ for
 * its whole run. The private helpers assume that lock is held; they find and check a record and
 * throw before anything is written. Approval stores the account's current generation. Advancing
 * the fence raises that generation and cancels approved records. Consumption refuses a record
 * whose stored generation no longer matches the account's.
 */
#include "WorkDeviceAuthorizationRepository.h"

#include "SecureRandom.h"

#include "AccountRepository.h"
#include "IdentityFailure.h"
#include "IdentityText.h"

namespace glimmets {

namespace {

// Shared by provenRecord and the secret-checked lookup, so both paths compare digests the same
// way.
bool sameSecretDigest(const WorkDeviceAuthorizationSecretDigest& a, const WorkDeviceAuthorizationSecretDigest& b) {
    return constantTimeEquals(a.rawValue(), b.rawValue());
}

}  // namespace

// The caller must hold mutex_. A missing entry reads as 0, so approvals before any advance store
// 0, and the first advance writes 1.
std::int64_t InMemoryWorkDeviceAuthorizationRepository::generationOf(const AccountID& accountID) const {
    const auto found = approvalGenerations_.find(accountID);
    return found == approvalGenerations_.end() ? 0 : found->second;
}

// The caller must hold mutex_. Only existence and expiry are checked here; each caller then tests
// the status it needs. The reference stays valid because std::map entries are never erased here.
WorkDeviceAuthorizationRecord& InMemoryWorkDeviceAuthorizationRepository::currentForMutation(
    const WorkDeviceAuthorizationID& requestID, Timestamp at) {
    const auto found = byID_.find(requestID);
    if (found == byID_.end()) fail(WorkDeviceAuthorizationError::authorizationNotFound);
    // Expiry is tested before the caller's status test, so an expired pending request fails with
    // authorizationExpired rather than invalidState. A denied or cancelled one still reads as
    // denied or cancelled.
    if (found->second.effectiveStatus(at) == WorkDeviceAuthorizationStatus::expired) {
        fail(WorkDeviceAuthorizationError::authorizationExpired);
    }
    return found->second;
}

// The caller must hold mutex_. There is no expiry check, since cancel and
// consumeApprovedForExchange each switch on the status. An unknown identifier and a wrong digest
// raise the same error, so the caller cannot tell them apart.
WorkDeviceAuthorizationRecord& InMemoryWorkDeviceAuthorizationRepository::provenRecord(
    const WorkDeviceAuthorizationID& requestID, const WorkDeviceAuthorizationSecretDigest& secretDigest) {
    const auto found = byID_.find(requestID);
    if (found == byID_.end() || !sameSecretDigest(found->second.deviceSecretDigest, secretDigest)) {
        fail(WorkDeviceAuthorizationError::authorizationNotFound);
    }
    return found->second;
}

void InMemoryWorkDeviceAuthorizationRepository::insert(const WorkDeviceAuthorizationRecord& record) {
    std::lock_guard lock(mutex_);
    // Both maps are checked before either is written, so a duplicate leaves both untouched.
    // Because nothing is ever removed, a code digest from a long-ended request still blocks reuse.
    if (byID_.contains(record.requestID) || idByCodeDigest_.contains(record.userCodeDigest)) {
        fail(AccountRepositoryError::invariantViolation());
    }
    byID_.emplace(record.requestID, record);
    idByCodeDigest_.emplace(record.userCodeDigest, record.requestID);
}

std::optional<WorkDeviceAuthorizationRecord> InMemoryWorkDeviceAuthorizationRepository::authorization(
    const WorkDeviceAuthorizationID& requestID, const WorkDeviceAuthorizationSecretDigest& secretDigest) {
    std::lock_guard lock(mutex_);
    const auto found = byID_.find(requestID);
    if (found == byID_.end() || !sameSecretDigest(found->second.deviceSecretDigest, secretDigest)) return std::nullopt;
    return found->second;
}

std::optional<WorkDeviceAuthorizationRecord> InMemoryWorkDeviceAuthorizationRepository::authorization(
    const WorkDeviceAuthorizationUserCodeDigest& userCodeDigest) {
    std::lock_guard lock(mutex_);
    const auto indexed = idByCodeDigest_.find(userCodeDigest);
    if (indexed == idByCodeDigest_.end()) return std::nullopt;
    // at() finds the entry because insert adds both entries together and no method removes either.
    return byID_.at(indexed->second);
}

std::optional<WorkDeviceAuthorizationRecord> InMemoryWorkDeviceAuthorizationRepository::authorization(
    const WorkDeviceAuthorizationID& requestID) {
    std::lock_guard lock(mutex_);
    const auto found = byID_.find(requestID);
    if (found == byID_.end()) return std::nullopt;
    return found->second;
}

WorkDeviceAuthorizationRecord InMemoryWorkDeviceAuthorizationRepository::approve(
    const WorkDeviceAuthorizationID& requestID, const AccountID& accountID, Timestamp at) {
    std::lock_guard lock(mutex_);
    auto& record = currentForMutation(requestID, at);
    // currentForMutation has already excluded expired, so this refuses approved, denied, cancelled
    // and exchanged.
    if (record.effectiveStatus(at) != WorkDeviceAuthorizationStatus::pending) fail(WorkDeviceAuthorizationError::invalidState);
    record.approvedAccountID = accountID;
    record.approvedAt = at;
    // Example: if the account's fence has moved twice, this stores 2. One more advance makes the
    // account 3, and consumption then fails.
    record.approvalGeneration = generationOf(accountID);
    return record;
}

WorkDeviceAuthorizationRecord InMemoryWorkDeviceAuthorizationRepository::deny(const WorkDeviceAuthorizationID& requestID,
                                                                              Timestamp at) {
    std::lock_guard lock(mutex_);
    auto& record = currentForMutation(requestID, at);
    if (record.effectiveStatus(at) != WorkDeviceAuthorizationStatus::pending) fail(WorkDeviceAuthorizationError::invalidState);
    record.deniedAt = at;
    return record;
}

WorkDeviceAuthorizationRecord InMemoryWorkDeviceAuthorizationRepository::cancel(
    const WorkDeviceAuthorizationID& requestID, const WorkDeviceAuthorizationSecretDigest& secretDigest, Timestamp at) {
    std::lock_guard lock(mutex_);
    auto& record = provenRecord(requestID, secretDigest);
    // An approved request may still be cancelled. A repeat cancel returns the record unchanged,
    // keeping the first cancelledAt.
    switch (record.effectiveStatus(at)) {
        case WorkDeviceAuthorizationStatus::pending:
        case WorkDeviceAuthorizationStatus::approved:
            record.cancelledAt = at;
            return record;
        case WorkDeviceAuthorizationStatus::cancelled:
            return record;
        case WorkDeviceAuthorizationStatus::expired:
            fail(WorkDeviceAuthorizationError::authorizationExpired);
        case WorkDeviceAuthorizationStatus::denied:
        case WorkDeviceAuthorizationStatus::exchanged:
            break;
    }
    fail(WorkDeviceAuthorizationError::invalidState);
}

WorkDeviceAuthorizationRecord InMemoryWorkDeviceAuthorizationRepository::consumeApprovedForExchange(
    const WorkDeviceAuthorizationID& requestID, const WorkDeviceAuthorizationSecretDigest& secretDigest, Timestamp at) {
    std::lock_guard lock(mutex_);
    auto& record = provenRecord(requestID, secretDigest);
    switch (record.effectiveStatus(at)) {
        case WorkDeviceAuthorizationStatus::exchanged:
            fail(WorkDeviceAuthorizationError::alreadyExchanged);
        case WorkDeviceAuthorizationStatus::expired:
            fail(WorkDeviceAuthorizationError::authorizationExpired);
        case WorkDeviceAuthorizationStatus::pending:
        case WorkDeviceAuthorizationStatus::denied:
        case WorkDeviceAuthorizationStatus::cancelled:
            fail(WorkDeviceAuthorizationError::invalidState);
        case WorkDeviceAuthorizationStatus::approved:
            break;
    }
    // Approval is derived from approvedAt alone, so the account is checked separately before it is
    // dereferenced below.
    if (!record.approvedAccountID) fail(AccountRepositoryError::invariantViolation());
    // Example: approved at generation 0, fence advanced once, now 1 ≠ 0, so revokedBeforeExchange
    // is raised. The failure comes before exchangedAt is written, so the record stays approved.
    if (record.approvalGeneration != generationOf(*record.approvedAccountID)) {
        fail(WorkDeviceAuthorizationError::revokedBeforeExchange);
    }
    record.exchangedAt = at;
    return record;
}

void InMemoryWorkDeviceAuthorizationRepository::attachIssuedSession(const WorkDeviceAuthorizationID& requestID,
                                                                    const SessionID& sessionID) {
    std::lock_guard lock(mutex_);
    const auto found = byID_.find(requestID);
    // Only a consumed request can take a session.
    if (found == byID_.end() || !found->second.exchangedAt) fail(WorkDeviceAuthorizationError::sessionLinkFailed);
    auto& record = found->second;
    // Repeating the same session returns with no change; an empty optional never compares equal
    // here.
    if (record.issuedSessionID == sessionID) return;
    if (record.issuedSessionID) fail(WorkDeviceAuthorizationError::sessionLinkFailed);
    record.issuedSessionID = sessionID;
}

std::int64_t InMemoryWorkDeviceAuthorizationRepository::currentApprovalGeneration(const AccountID& accountID) {
    std::lock_guard lock(mutex_);
    return generationOf(accountID);
}

void InMemoryWorkDeviceAuthorizationRepository::advanceApprovalFence(const AccountID& accountID, Timestamp at) {
    std::lock_guard lock(mutex_);
    // Raises the generation before the scan, under the same lock, so no approval or consumption
    // can slip between the two steps.
    approvalGenerations_[accountID] = generationOf(accountID) + 1;
    // Scans every record. Only those approved at `at` are cancelled; pending, expired, denied and
    // exchanged ones keep their state. An exchange already consumed is caught by the service
    // re-reading the generation.
    for (auto& [id, record] : byID_) {
        if (record.approvedAccountID == accountID &&
            record.effectiveStatus(at) == WorkDeviceAuthorizationStatus::approved) {
            record.cancelledAt = at;
        }
    }
}

}  // namespace glimmets
