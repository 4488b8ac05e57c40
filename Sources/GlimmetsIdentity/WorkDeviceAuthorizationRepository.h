#pragma once

#include "WorkDeviceAuthorizationRecord.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>

namespace glimmets {

// Reads one request record by identifier alone, for the read-only review; may fail by throwing anything.
class WorkDeviceAuthorizationReviewReading {
public:
    virtual ~WorkDeviceAuthorizationReviewReading() = default;
    virtual std::optional<WorkDeviceAuthorizationRecord> authorization(const WorkDeviceAuthorizationID& requestID) = 0;
};

// The store of work-device sign-in requests. Every state change is one indivisible step; statuses are
// the records' effective status at the date passed in. Operations are synchronous and fail by throwing
// IdentityFailure<WorkDeviceAuthorizationError>, IdentityFailure<AccountRepositoryError> (invariantViolation)
// or a store's own errors; a failure changes nothing. Records are never removed, nor their user-code index.
class WorkDeviceAuthorizationRepository {
public:
    virtual ~WorkDeviceAuthorizationRepository() = default;

    // Refuses (invariantViolation) an identifier or a user-code digest already stored, whatever that
    // request's status.
    virtual void insert(const WorkDeviceAuthorizationRecord& record) = 0;
    // None for an unknown request and for a wrong secret digest alike.
    virtual std::optional<WorkDeviceAuthorizationRecord> authorization(
        const WorkDeviceAuthorizationID& requestID, const WorkDeviceAuthorizationSecretDigest& secretDigest) = 0;
    virtual std::optional<WorkDeviceAuthorizationRecord> authorization(
        const WorkDeviceAuthorizationUserCodeDigest& userCodeDigest) = 0;
    // Pending only; records the account and its current approval generation. Fails with
    // authorizationNotFound, authorizationExpired or invalidState.
    virtual WorkDeviceAuthorizationRecord approve(const WorkDeviceAuthorizationID& requestID, const AccountID& accountID,
                                                  Timestamp at) = 0;
    // Pending only; fails like approve.
    virtual WorkDeviceAuthorizationRecord deny(const WorkDeviceAuthorizationID& requestID, Timestamp at) = 0;
    // Pending or approved; a cancelled one comes back unchanged with its first instant. A wrong secret
    // gives authorizationNotFound, expired authorizationExpired, denied or exchanged invalidState.
    virtual WorkDeviceAuthorizationRecord cancel(const WorkDeviceAuthorizationID& requestID,
                                                 const WorkDeviceAuthorizationSecretDigest& secretDigest, Timestamp at) = 0;
    // Marks an approved request exchanged, once. Fails with authorizationNotFound, alreadyExchanged,
    // authorizationExpired, invalidState, invariantViolation (approved without account) or, leaving the
    // record approved, revokedBeforeExchange when the account's fence moved since the approval.
    virtual WorkDeviceAuthorizationRecord consumeApprovedForExchange(
        const WorkDeviceAuthorizationID& requestID, const WorkDeviceAuthorizationSecretDigest& secretDigest,
        Timestamp at) = 0;
    // Records the session an exchanged request gave; the same session again is no change. Anything else
    // (unknown, not consumed, another session there) fails with sessionLinkFailed.
    virtual void attachIssuedSession(const WorkDeviceAuthorizationID& requestID, const SessionID& sessionID) = 0;
    // 0 for an account whose fence never moved.
    virtual std::int64_t currentApprovalGeneration(const AccountID& accountID) = 0;
    // Raises the account's generation by one and cancels its requests approved at that date, as one step.
    virtual void advanceApprovalFence(const AccountID& accountID, Timestamp at) = 0;
};

// Requests in memory; each operation runs whole under one lock and makes all its checks before it writes.
// Secret digests are compared in constant time. Also the review's reader.
class InMemoryWorkDeviceAuthorizationRepository : public WorkDeviceAuthorizationRepository,
                                                  public WorkDeviceAuthorizationReviewReading {
public:
    void insert(const WorkDeviceAuthorizationRecord& record) override;
    std::optional<WorkDeviceAuthorizationRecord> authorization(
        const WorkDeviceAuthorizationID& requestID, const WorkDeviceAuthorizationSecretDigest& secretDigest) override;
    std::optional<WorkDeviceAuthorizationRecord> authorization(
        const WorkDeviceAuthorizationUserCodeDigest& userCodeDigest) override;
    std::optional<WorkDeviceAuthorizationRecord> authorization(const WorkDeviceAuthorizationID& requestID) override;
    WorkDeviceAuthorizationRecord approve(const WorkDeviceAuthorizationID& requestID, const AccountID& accountID,
                                          Timestamp at) override;
    WorkDeviceAuthorizationRecord deny(const WorkDeviceAuthorizationID& requestID, Timestamp at) override;
    WorkDeviceAuthorizationRecord cancel(const WorkDeviceAuthorizationID& requestID,
                                         const WorkDeviceAuthorizationSecretDigest& secretDigest, Timestamp at) override;
    WorkDeviceAuthorizationRecord consumeApprovedForExchange(const WorkDeviceAuthorizationID& requestID,
                                                             const WorkDeviceAuthorizationSecretDigest& secretDigest,
                                                             Timestamp at) override;
    void attachIssuedSession(const WorkDeviceAuthorizationID& requestID, const SessionID& sessionID) override;
    std::int64_t currentApprovalGeneration(const AccountID& accountID) override;
    void advanceApprovalFence(const AccountID& accountID, Timestamp at) override;

private:
    // The stored record, for approve and deny: authorizationNotFound, or authorizationExpired at `at`.
    WorkDeviceAuthorizationRecord& currentForMutation(const WorkDeviceAuthorizationID& requestID, Timestamp at);
    // The stored record when the secret digest matches; authorizationNotFound otherwise.
    WorkDeviceAuthorizationRecord& provenRecord(const WorkDeviceAuthorizationID& requestID,
                                                const WorkDeviceAuthorizationSecretDigest& secretDigest);
    std::int64_t generationOf(const AccountID& accountID) const;

    std::mutex mutex_;
    std::map<WorkDeviceAuthorizationID, WorkDeviceAuthorizationRecord> byID_;
    std::map<WorkDeviceAuthorizationUserCodeDigest, WorkDeviceAuthorizationID> idByCodeDigest_;
    std::map<AccountID, std::int64_t> approvalGenerations_;
};

}  // namespace glimmets
