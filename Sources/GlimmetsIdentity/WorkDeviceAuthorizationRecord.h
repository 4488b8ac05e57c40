#pragma once

#include "IdentityDigest.h"
#include "IdentityIdentifiers.h"
#include "Timestamp.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

// Where a work device's sign-in request stands. Its wire value is the case name.
enum class WorkDeviceAuthorizationStatus { pending, approved, denied, cancelled, expired, exchanged };

std::string_view rawValue(WorkDeviceAuthorizationStatus status);
// Exact, case-sensitive wire value; no value for any other text ("Pending" and "canceled" included).
std::optional<WorkDeviceAuthorizationStatus> workDeviceAuthorizationStatusFromRawValue(std::string_view text);

// The errors of the work-device sign-in; no message text.
enum class WorkDeviceAuthorizationError {
    invalidLifetime,
    invalidLabel,
    invalidSecret,
    invalidUserCode,
    secretGenerationFailed,
    userCodeGenerationFailed,
    digestFailed,
    authorizationNotFound,
    authorizationExpired,
    invalidState,
    alreadyExchanged,
    sessionLinkFailed,
    revokedBeforeExchange,
};

// The stored state of one work-device sign-in request: the secret and the user code only as digests. It
// keeps no status: effectiveStatus derives it from the timestamps and the moment asked about.
struct WorkDeviceAuthorizationRecord {
    WorkDeviceAuthorizationID requestID;
    WorkDeviceAuthorizationSecretDigest deviceSecretDigest;
    WorkDeviceAuthorizationUserCodeDigest userCodeDigest;
    // The requesting device's label, already normalized.
    std::optional<std::string> userLabel;
    Timestamp createdAt;
    Timestamp expiresAt;
    // These three are set together, on approval.
    std::optional<AccountID> approvedAccountID;
    std::optional<Timestamp> approvedAt;
    std::optional<Timestamp> deniedAt;
    std::optional<Timestamp> cancelledAt;
    std::optional<Timestamp> exchangedAt;
    std::optional<SessionID> issuedSessionID;
    std::optional<std::int64_t> approvalGeneration;

    // Exchanged, cancelled and denied stay so for good; otherwise expired from expiresAt on; only
    // approvedAt makes a request approved.
    WorkDeviceAuthorizationStatus effectiveStatus(Timestamp at) const;

    bool operator==(const WorkDeviceAuthorizationRecord&) const = default;
};

}  // namespace glimmets

template <>
struct std::hash<glimmets::WorkDeviceAuthorizationRecord> {
    std::size_t operator()(const glimmets::WorkDeviceAuthorizationRecord& record) const noexcept;
};
