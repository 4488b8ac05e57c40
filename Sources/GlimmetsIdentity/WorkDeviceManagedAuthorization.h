#pragma once

#include "IdentityIdentifiers.h"
#include "Timestamp.h"

#include <optional>
#include <string_view>

namespace glimmets {

enum class WorkDeviceManagedAuthorizationStatus { active, revoked };

// "active", "revoked".
std::string_view rawValue(WorkDeviceManagedAuthorizationStatus status);

enum class WorkDeviceManagedAuthorizationError { notManaged, authorizationNotFound, accountMismatch, alreadyRevoked, invalidLabel };

// One managed, revocable work-device authorisation (the fields the session rules read).
struct WorkDeviceManagedAuthorization {
    WorkDeviceAuthorizationID authorizationID;
    AccountID accountID;
    std::optional<Timestamp> revokedAt;

    // Revoked once revokedAt is set, whatever the moment asked about.
    WorkDeviceManagedAuthorizationStatus status(Timestamp) const {
        return revokedAt ? WorkDeviceManagedAuthorizationStatus::revoked : WorkDeviceManagedAuthorizationStatus::active;
    }

    bool operator==(const WorkDeviceManagedAuthorization&) const = default;
};

// The store of managed work-device authorisations, as the session rules use it. Fails by throwing
// IdentityFailure<WorkDeviceManagedAuthorizationError> (accountMismatch when the authorisation belongs to
// another account) or a store's own errors.
class WorkDeviceManagedAuthorizationRepository {
public:
    virtual ~WorkDeviceManagedAuthorizationRepository() = default;
    // The stored authorisation with this identifier, or none; changes nothing.
    virtual std::optional<WorkDeviceManagedAuthorization> authorization(const AccountID& accountID,
                                                                        const WorkDeviceAuthorizationID& authorizationID) = 0;
};

}  // namespace glimmets
