#pragma once

#include "WorkDeviceManagedAuthorization.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace glimmets {

// The store of managed work-device authorisations. Operations are synchronous and fail by throwing
// IdentityFailure<WorkDeviceManagedAuthorizationError> or a store's own errors. Nothing is ever removed:
// a revoked authorisation is still found. Lists come oldest first (by createdAt).
class WorkDeviceManagedAuthorizationRepository {
public:
    virtual ~WorkDeviceManagedAuthorizationRepository() = default;

    // The account's standing authorisations.
    virtual std::vector<WorkDeviceManagedAuthorization> listActive(const AccountID& accountID) = 0;
    // The stored authorisation, revoked or not, or none for an unknown identifier; fails with
    // accountMismatch when it belongs to another account. Changes nothing.
    virtual std::optional<WorkDeviceManagedAuthorization> authorization(const AccountID& accountID,
                                                                        const WorkDeviceAuthorizationID& authorizationID) = 0;
    // Stores the normalized label (a blank one clears it) and returns the stored record. Fails, in this
    // order, with invalidLabel, authorizationNotFound, accountMismatch or alreadyRevoked.
    virtual WorkDeviceManagedAuthorization rename(const AccountID& accountID,
                                                  const WorkDeviceAuthorizationID& authorizationID,
                                                  std::optional<std::string> displayLabel) = 0;
    // Revokes a standing authorisation; one revoked already keeps its first instant and reason. Returns the
    // stored record; fails with authorizationNotFound or accountMismatch.
    virtual WorkDeviceManagedAuthorization revoke(const AccountID& accountID,
                                                  const WorkDeviceAuthorizationID& authorizationID,
                                                  WorkDeviceAuthorizationRevocationReason reason, Timestamp at) = 0;
    // Revokes every standing authorisation of the account as one step; returns all of the account's
    // records as stored afterwards.
    virtual std::vector<WorkDeviceManagedAuthorization> revokeAll(const AccountID& accountID,
                                                                  WorkDeviceAuthorizationRevocationReason reason,
                                                                  Timestamp at) = 0;
    // Stores the record under its identifier, replacing the one there; a stored revocation stays, so that a
    // plain write never makes a revoked device (and its sessions) stand again.
    virtual void upsert(const WorkDeviceManagedAuthorization& authorization) = 0;
};

// Managed authorisations in memory; each operation runs whole under one lock and makes all its checks
// before it changes anything.
class InMemoryWorkDeviceManagedAuthorizationRepository : public WorkDeviceManagedAuthorizationRepository {
public:
    std::vector<WorkDeviceManagedAuthorization> listActive(const AccountID& accountID) override;
    std::optional<WorkDeviceManagedAuthorization> authorization(const AccountID& accountID,
                                                                const WorkDeviceAuthorizationID& authorizationID) override;
    WorkDeviceManagedAuthorization rename(const AccountID& accountID, const WorkDeviceAuthorizationID& authorizationID,
                                          std::optional<std::string> displayLabel) override;
    WorkDeviceManagedAuthorization revoke(const AccountID& accountID, const WorkDeviceAuthorizationID& authorizationID,
                                          WorkDeviceAuthorizationRevocationReason reason, Timestamp at) override;
    std::vector<WorkDeviceManagedAuthorization> revokeAll(const AccountID& accountID,
                                                          WorkDeviceAuthorizationRevocationReason reason,
                                                          Timestamp at) override;
    void upsert(const WorkDeviceManagedAuthorization& authorization) override;

private:
    // The record of this account under the identifier; fails with authorizationNotFound or accountMismatch.
    WorkDeviceManagedAuthorization& ownedRow(const AccountID& accountID, const WorkDeviceAuthorizationID& authorizationID);

    std::mutex mutex_;
    std::map<WorkDeviceAuthorizationID, WorkDeviceManagedAuthorization> rows_;
};

}  // namespace glimmets
