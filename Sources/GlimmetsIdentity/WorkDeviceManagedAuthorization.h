#pragma once

#include "IdentityIdentifiers.h"
#include "Timestamp.h"
#include "WorkDeviceAuthorizationRecord.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

enum class WorkDeviceManagedAuthorizationStatus { active, revoked };

// "active", "revoked".
std::string_view rawValue(WorkDeviceManagedAuthorizationStatus status);
std::optional<WorkDeviceManagedAuthorizationStatus> workDeviceManagedAuthorizationStatusFromRawValue(std::string_view text);

// Why a work device was revoked; the wire value is the case name. Recorded as given.
enum class WorkDeviceAuthorizationRevocationReason { customerRevokeOne, customerRevokeAll, support, accountLifecycle };

std::string_view rawValue(WorkDeviceAuthorizationRevocationReason reason);
// Exact, case-sensitive wire value; no value for any other text.
std::optional<WorkDeviceAuthorizationRevocationReason> revocationReasonFromRawValue(std::string_view text);

enum class WorkDeviceManagedAuthorizationError { notManaged, authorizationNotFound, accountMismatch, alreadyRevoked, invalidLabel };

// One work device admitted to an account, as the account's owner lists, renames and revokes it. Every
// change makes a new value; nothing here checks its input.
struct WorkDeviceManagedAuthorization {
    // The sign-in request that admitted the device; the record's key in a store.
    WorkDeviceAuthorizationID authorizationID;
    AccountID accountID;
    std::optional<std::string> displayLabel;
    Timestamp createdAt;
    std::optional<Timestamp> lastUsedAt;
    std::optional<Timestamp> revokedAt;
    std::optional<WorkDeviceAuthorizationRevocationReason> revocationReason;

    // Revoked once revokedAt is set, whatever the moment asked about.
    WorkDeviceManagedAuthorizationStatus status(Timestamp) const {
        return revokedAt ? WorkDeviceManagedAuthorizationStatus::revoked : WorkDeviceManagedAuthorizationStatus::active;
    }
    bool isActive() const { return !revokedAt; }

    // Callers pass a label that went through WorkDeviceAuthorizationPresentationRules::normalizeDisplayLabel.
    WorkDeviceManagedAuthorization withDisplayLabel(std::optional<std::string> label) const;
    WorkDeviceManagedAuthorization withLastUsedAt(Timestamp at) const;
    // Replaces an earlier revocation: callers that keep the first one test status first.
    WorkDeviceManagedAuthorization revoked(Timestamp at, WorkDeviceAuthorizationRevocationReason reason) const;

    bool operator==(const WorkDeviceManagedAuthorization&) const = default;
};

// Exchanged sign-in requests as managed authorisations.
namespace WorkDeviceManagedAuthorizationMapping {
// The request's device, admitted when it was exchanged (createdAt is exchangedAt), with the request's label
// as stored, never used and standing. Fails with notManaged unless the request was exchanged and names its
// approving account.
WorkDeviceManagedAuthorization managedAuthorization(const WorkDeviceAuthorizationRecord& record);
bool isManagedInventoryCandidate(const WorkDeviceAuthorizationRecord& record);
}  // namespace WorkDeviceManagedAuthorizationMapping

}  // namespace glimmets

template <>
struct std::hash<glimmets::WorkDeviceManagedAuthorization> {
    std::size_t operator()(const glimmets::WorkDeviceManagedAuthorization& authorization) const noexcept;
};
