/*
 * Maps each status to its wire string through one table read in both directions, and derives a
 * request's status from its timestamps at a given instant. It also hashes a record from all
 * thirteen of its fields, the same fields the defaulted equality compares, so equal records hash
 * equal.
 */
#include "WorkDeviceAuthorizationRecord.h"

#include "Foundation/HashCombine.h"
#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {
constexpr RawValueTable<WorkDeviceAuthorizationStatus, 6> statuses{{
    {WorkDeviceAuthorizationStatus::pending, "pending"},
    {WorkDeviceAuthorizationStatus::approved, "approved"},
    {WorkDeviceAuthorizationStatus::denied, "denied"},
    {WorkDeviceAuthorizationStatus::cancelled, "cancelled"},
    {WorkDeviceAuthorizationStatus::expired, "expired"},
    {WorkDeviceAuthorizationStatus::exchanged, "exchanged"},
}};
}  // namespace

std::string_view rawValue(WorkDeviceAuthorizationStatus status) { return rawValueOf(statuses, status); }

std::optional<WorkDeviceAuthorizationStatus> workDeviceAuthorizationStatusFromRawValue(std::string_view text) {
    return caseForRawValue(statuses, text);
}

// The check order sets precedence. Exchange, cancellation and denial win even after expiresAt.
// Expiry wins over approval. Example: with approvedAt set and expiresAt 100, asking at 100 gives
// expired; with cancelledAt also set, it gives cancelled.
WorkDeviceAuthorizationStatus WorkDeviceAuthorizationRecord::effectiveStatus(Timestamp at) const {
    if (exchangedAt) return WorkDeviceAuthorizationStatus::exchanged;
    if (cancelledAt) return WorkDeviceAuthorizationStatus::cancelled;
    if (deniedAt) return WorkDeviceAuthorizationStatus::denied;
    // The comparison is inclusive, so the expiresAt instant itself already counts as expired.
    if (at >= expiresAt) return WorkDeviceAuthorizationStatus::expired;
    if (approvedAt) return WorkDeviceAuthorizationStatus::approved;
    return WorkDeviceAuthorizationStatus::pending;
}

}  // namespace glimmets

std::size_t std::hash<glimmets::WorkDeviceAuthorizationRecord>::operator()(
    const glimmets::WorkDeviceAuthorizationRecord& r) const noexcept {
    return glimmets::combinedHash(r.requestID, r.deviceSecretDigest, r.userCodeDigest, r.userLabel, r.createdAt,
                                  r.expiresAt, r.approvedAccountID, r.approvedAt, r.deniedAt, r.cancelledAt,
                                  r.exchangedAt, r.issuedSessionID, r.approvalGeneration);
}
