/*
 * Keeps authorisations in a std::map keyed by authorization ID, each public operation holding
 * mutex_ for its whole run. Single-row edits go through ownedRow, which finds the row and checks
 * its account before anything changes, then replace the row with an edited copy. Lists are
 * gathered in map order and then stable-sorted by createdAt. A revocation, once stored, sticks:
 * revoke, revokeAll and upsert all keep an existing revokedAt and reason.
 */
#include "WorkDeviceManagedAuthorizationRepository.h"

#include "IdentityFailure.h"
#include "WorkDeviceAuthorizationPresentationRules.h"

#include <algorithm>
#include <utility>

namespace glimmets {

namespace {

// Stable, so records created at the same instant stay in map order, which is authorization ID
// order.
void sortOldestFirst(std::vector<WorkDeviceManagedAuthorization>& records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a.createdAt < b.createdAt; });
}

}  // namespace

// Takes no lock itself, so callers must already hold mutex_; the returned reference points into
// rows_ and is only used while that lock is held.
WorkDeviceManagedAuthorization& InMemoryWorkDeviceManagedAuthorizationRepository::ownedRow(
    const AccountID& accountID, const WorkDeviceAuthorizationID& authorizationID) {
    const auto found = rows_.find(authorizationID);
    // The lookup comes before the ownership check, so an unknown identifier reports
    // authorizationNotFound even when the account is also wrong.
    if (found == rows_.end()) fail(WorkDeviceManagedAuthorizationError::authorizationNotFound);
    if (found->second.accountID != accountID) fail(WorkDeviceManagedAuthorizationError::accountMismatch);
    return found->second;
}

// An account with no rows, or with only revoked ones, gets an empty list.
std::vector<WorkDeviceManagedAuthorization> InMemoryWorkDeviceManagedAuthorizationRepository::listActive(
    const AccountID& accountID) {
    std::lock_guard lock(mutex_);
    std::vector<WorkDeviceManagedAuthorization> standing;
    for (const auto& [id, record] : rows_) {
        if (record.accountID == accountID && !record.revokedAt) standing.push_back(record);
    }
    sortOldestFirst(standing);
    return standing;
}

std::optional<WorkDeviceManagedAuthorization> InMemoryWorkDeviceManagedAuthorizationRepository::authorization(
    const AccountID& accountID, const WorkDeviceAuthorizationID& authorizationID) {
    std::lock_guard lock(mutex_);
    const auto found = rows_.find(authorizationID);
    // Unlike ownedRow, an unknown identifier is an empty answer rather than an error; a row of
    // another account still throws.
    if (found == rows_.end()) return std::nullopt;
    if (found->second.accountID != accountID) fail(WorkDeviceManagedAuthorizationError::accountMismatch);
    return found->second;
}

WorkDeviceManagedAuthorization InMemoryWorkDeviceManagedAuthorizationRepository::rename(
    const AccountID& accountID, const WorkDeviceAuthorizationID& authorizationID,
    std::optional<std::string> displayLabel) {
    // Normalizing before taking the lock makes invalidLabel the first failure and keeps the lock
    // free of label work.
    auto label = WorkDeviceAuthorizationPresentationRules::normalizeDisplayLabel(displayLabel);
    std::lock_guard lock(mutex_);
    auto& row = ownedRow(accountID, authorizationID);
    // Renaming is refused once revoked, whereas revoke on a revoked row succeeds quietly.
    if (row.revokedAt) fail(WorkDeviceManagedAuthorizationError::alreadyRevoked);
    row = row.withDisplayLabel(std::move(label));
    return row;
}

WorkDeviceManagedAuthorization InMemoryWorkDeviceManagedAuthorizationRepository::revoke(
    const AccountID& accountID, const WorkDeviceAuthorizationID& authorizationID,
    WorkDeviceAuthorizationRevocationReason reason, Timestamp at) {
    std::lock_guard lock(mutex_);
    auto& row = ownedRow(accountID, authorizationID);
    // status ignores its argument, so any stored revocation counts; the row comes back unchanged
    // with its first instant and reason.
    if (row.status(at) == WorkDeviceManagedAuthorizationStatus::revoked) return row;
    row = row.revoked(at, reason);
    return row;
}

std::vector<WorkDeviceManagedAuthorization> InMemoryWorkDeviceManagedAuthorizationRepository::revokeAll(
    const AccountID& accountID, WorkDeviceAuthorizationRevocationReason reason, Timestamp at) {
    std::lock_guard lock(mutex_);
    std::vector<WorkDeviceManagedAuthorization> records;
    for (auto& [id, row] : rows_) {
        if (row.accountID != accountID) continue;
        // Rows revoked earlier are returned as they are, next to the newly revoked ones; an
        // account with no rows gets an empty list and no failure.
        if (row.status(at) != WorkDeviceManagedAuthorizationStatus::revoked) row = row.revoked(at, reason);
        records.push_back(row);
    }
    sortOldestFirst(records);
    return records;
}

void InMemoryWorkDeviceManagedAuthorizationRepository::upsert(const WorkDeviceManagedAuthorization& authorization) {
    std::lock_guard lock(mutex_);
    auto stored = authorization;
    const auto found = rows_.find(authorization.authorizationID);
    // Only a stored revocation is kept. For example, a row revoked for support and then upserted
    // with no revocation and a new label ends up with the new label, still revoked for support at
    // the same instant.
    if (found != rows_.end() && found->second.revokedAt) {
        stored.revokedAt = found->second.revokedAt;
        stored.revocationReason = found->second.revocationReason;
    }
    rows_.insert_or_assign(authorization.authorizationID, std::move(stored));
}

}  // namespace glimmets
