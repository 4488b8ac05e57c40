/*
 * Converts the status and revocation-reason enums to and from their wire text through fixed
 * tables, builds edited copies of a managed authorisation, turns an exchanged sign-in record into
 * one, and hashes it. Edits never change the value they are called on. managedAuthorization throws
 * on an unmanaged record, and isManagedInventoryCandidate turns that throw into a yes or no.
 */
#include "WorkDeviceManagedAuthorization.h"

#include "IdentityFailure.h"

#include "Foundation/HashCombine.h"
#include "Foundation/RawValueTable.h"

#include <utility>

namespace glimmets {

namespace {
// One table serves both directions, so a case added to the enum needs a row here and a matching
// increase of the size argument.
constexpr RawValueTable<WorkDeviceManagedAuthorizationStatus, 2> managedStatuses{{
    {WorkDeviceManagedAuthorizationStatus::active, "active"},
    {WorkDeviceManagedAuthorizationStatus::revoked, "revoked"},
}};

constexpr RawValueTable<WorkDeviceAuthorizationRevocationReason, 4> reasons{{
    {WorkDeviceAuthorizationRevocationReason::customerRevokeOne, "customerRevokeOne"},
    {WorkDeviceAuthorizationRevocationReason::customerRevokeAll, "customerRevokeAll"},
    {WorkDeviceAuthorizationRevocationReason::support, "support"},
    {WorkDeviceAuthorizationRevocationReason::accountLifecycle, "accountLifecycle"},
}};
}  // namespace

std::string_view rawValue(WorkDeviceManagedAuthorizationStatus status) { return rawValueOf(managedStatuses, status); }

// Gives no value for text that matches no row.
std::optional<WorkDeviceManagedAuthorizationStatus> workDeviceManagedAuthorizationStatusFromRawValue(std::string_view text) {
    return caseForRawValue(managedStatuses, text);
}

std::string_view rawValue(WorkDeviceAuthorizationRevocationReason reason) { return rawValueOf(reasons, reason); }

std::optional<WorkDeviceAuthorizationRevocationReason> revocationReasonFromRawValue(std::string_view text) {
    return caseForRawValue(reasons, text);
}

// Each edit copies the whole value and changes one field, so a caller keeps the original as it
// was.
WorkDeviceManagedAuthorization WorkDeviceManagedAuthorization::withDisplayLabel(std::optional<std::string> label) const {
    auto copy = *this;
    copy.displayLabel = std::move(label);
    return copy;
}

WorkDeviceManagedAuthorization WorkDeviceManagedAuthorization::withLastUsedAt(Timestamp at) const {
    auto copy = *this;
    copy.lastUsedAt = at;
    return copy;
}

// Sets both fields together without looking at an earlier revocation, so an existing revokedAt and
// reason are overwritten.
WorkDeviceManagedAuthorization WorkDeviceManagedAuthorization::revoked(Timestamp at,
                                                                       WorkDeviceAuthorizationRevocationReason reason) const {
    auto copy = *this;
    copy.revokedAt = at;
    copy.revocationReason = reason;
    return copy;
}

WorkDeviceManagedAuthorization WorkDeviceManagedAuthorizationMapping::managedAuthorization(
    const WorkDeviceAuthorizationRecord& record) {
    // Both fields must be present: an approved request that was never exchanged, or one with no
    // approving account, fails with notManaged.
    if (!record.exchangedAt || !record.approvedAccountID) fail(WorkDeviceManagedAuthorizationError::notManaged);
    // Fields in declaration order: requestID becomes authorizationID, userLabel becomes
    // displayLabel, exchangedAt becomes createdAt, and lastUsedAt, revokedAt and revocationReason
    // start empty.
    return {record.requestID, *record.approvedAccountID, record.userLabel, *record.exchangedAt, std::nullopt,
            std::nullopt, std::nullopt};
}

bool WorkDeviceManagedAuthorizationMapping::isManagedInventoryCandidate(const WorkDeviceAuthorizationRecord& record) {
    // Only this error type becomes false; any other exception from the mapping propagates to the
    // caller.
    try {
        (void)managedAuthorization(record);
        return true;
    } catch (const IdentityFailure<WorkDeviceManagedAuthorizationError>&) {
        return false;
    }
}

}  // namespace glimmets

// Covers the same seven fields as the defaulted ==, so equal values always hash equal.
std::size_t std::hash<glimmets::WorkDeviceManagedAuthorization>::operator()(
    const glimmets::WorkDeviceManagedAuthorization& a) const noexcept {
    return glimmets::combinedHash(a.authorizationID, a.accountID, a.displayLabel, a.createdAt, a.lastUsedAt,
                                  a.revokedAt, a.revocationReason);
}
