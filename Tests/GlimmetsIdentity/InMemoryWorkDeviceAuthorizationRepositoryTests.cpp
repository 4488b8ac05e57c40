/*
 * Exercises the in-memory store of work-device authorization requests as a state machine. A
 * pending request can be approved, denied or cancelled, can expire, or can be consumed for
 * exchange, and a per-account approval fence raises a generation number and cancels standing
 * approvals. Each test starts from Repository, which inserts one pending request created at 1000
 * and expiring at 1600, and bringTo walks that request to a status using only the store's own
 * operations. Failing calls are checked both for their error and for leaving the stored record as
 * it was. insertApproved plants approved records that no approve call could produce, to reach the
 * store's consistency checks.
 */
#include "IdentityDomainFakes.h"
#include "WorkDeviceAuthorizationRepository.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;

namespace {

using Status = WorkDeviceAuthorizationStatus;
using Error = WorkDeviceAuthorizationError;

// All instants share one scale: the request lives from 1000 until 1600, and during, at 1100, falls
// inside that window.
const Timestamp created{1000};
const Timestamp expires{1600};
const Timestamp during{1100};
// The secret digest that pendingWorkDeviceRequest stores, so lookups and cancels with it match;
// wrongDigest must match nothing.
const auto secretDigest = *WorkDeviceAuthorizationSecretDigest::make("secretdigest");
const auto wrongDigest = *WorkDeviceAuthorizationSecretDigest::make("otherdigest");

// Holds one store with a single pending request under id; account is the approver that approved()
// uses. stored() dereferences the lookup, so it may only be called while id names an inserted
// record.
struct Repository {
    InMemoryWorkDeviceAuthorizationRepository store;
    WorkDeviceAuthorizationID id;
    AccountID account;

    Repository() { store.insert(pendingWorkDeviceRequest(id, created, expires)); }
    WorkDeviceAuthorizationRecord stored() { return *store.authorization(id); }
    WorkDeviceAuthorizationRecord approved() { return store.approve(id, account, during); }
};

// True only when the call throws the account repository's invariant violation; a normal return or
// any other error gives false.
bool isInvariantViolation(const std::function<void()>& operation) {
    return failureOf<AccountRepositoryError>(operation) == AccountRepositoryError::invariantViolation();
}

// Brings the request into a status by the repository's own operations.
void bringTo(Repository& r, Status status) {
    // Denial and cancellation are recorded at during. Reaching exchanged needs an approval first,
    // because consume only takes approved requests.
    switch (status) {
        case Status::pending: return;
        case Status::approved: r.approved(); return;
        case Status::denied: r.store.deny(r.id, during); return;
        case Status::cancelled: r.store.cancel(r.id, secretDigest, during); return;
        case Status::expired: return;  // read at `expires`
        case Status::exchanged:
            r.approved();
            r.store.consumeApprovedForExchange(r.id, secretDigest, during);
            return;
    }
}

// Expired is a status only time produces, so it is read at 1600, the expiry instant itself, which
// already counts as expired. Every other status is read at 1101, just after the instant bringTo
// used.
Timestamp readingTime(Status status) { return status == Status::expired ? expires : during.advanced(1); }

// Stores an approved request as no approve call would make it, and makes it the one under test.
void insertApproved(Repository& r, const std::string& codeDigest, std::optional<AccountID> account,
                    std::optional<std::int64_t> generation) {
    // A fresh ID and a code digest of its own are needed because insert refuses both a used ID and
    // a used code digest, and the original request already holds the default code digest.
    auto record = pendingWorkDeviceRequest(WorkDeviceAuthorizationID(), created, expires);
    record.userCodeDigest = *WorkDeviceAuthorizationUserCodeDigest::make(codeDigest);
    record.approvedAccountID = account;
    record.approvedAt = during;
    // approvedAt is set while the account or generation may stay empty, a combination approve
    // never leaves behind.
    record.approvalGeneration = generation;
    r.store.insert(record);
    // Repointing id makes stored() and the test's calls act on this record; the original pending
    // request stays in the store.
    r.id = record.requestID;
}

}  // namespace

TEST(InMemoryWorkDeviceAuthorizationRepository, InsertRefusesAUsedIdentifierOrCodeDigestEvenLongExpired) {
    Repository r;
    // Reusing the ID with an unused code digest is refused, so the ID check does not depend on the
    // digest.
    auto sameID = pendingWorkDeviceRequest(r.id, created, expires);
    sameID.userCodeDigest = *WorkDeviceAuthorizationUserCodeDigest::make("freshdigest");
    EXPECT_TRUE(isInvariantViolation([&] { r.store.insert(sameID); }));
    // pendingWorkDeviceRequest always carries the same code digest; the first request is long expired.
    const WorkDeviceAuthorizationID other;
    // The same code digest is refused even for a request created long after the first expired, so
    // expiry never frees a used digest.
    EXPECT_TRUE(isInvariantViolation(
        [&] { r.store.insert(pendingWorkDeviceRequest(other, Timestamp{900000}, Timestamp{900600})); }));
    // Neither refused insert stored anything: the new ID is unknown and the fresh digest finds no
    // request, while the default code digest still leads to the first request.
    EXPECT_FALSE(r.store.authorization(other));
    EXPECT_EQ(r.store.authorization(*WorkDeviceAuthorizationUserCodeDigest::make("freshdigest")), std::nullopt);
    EXPECT_EQ(r.store.authorization(*WorkDeviceAuthorizationUserCodeDigest::make("codedigest"))->requestID, r.id);
}

TEST(InMemoryWorkDeviceAuthorizationRepository, AWrongSecretDigestReadsAsNoRecord) {
    Repository r;
    EXPECT_EQ(r.store.authorization(r.id, secretDigest), r.stored());
    // A wrong secret digest and an unknown ID both read as no record, the same answer in either
    // case.
    EXPECT_EQ(r.store.authorization(r.id, wrongDigest), std::nullopt);
    EXPECT_EQ(r.store.authorization(WorkDeviceAuthorizationID(), secretDigest), std::nullopt);
    // Digests differing only in letter case are one digest.
    EXPECT_TRUE(r.store.authorization(r.id, *WorkDeviceAuthorizationSecretDigest::make("SECRETDIGEST")));
}

TEST(InMemoryWorkDeviceAuthorizationRepository, ApproveRecordsTheAccountAndItsGeneration) {
    Repository r;
    // One fence before approval moves the account from generation 0 to 1, so the approval records
    // 1 rather than the 0 it would record without a fence.
    r.store.advanceApprovalFence(r.account, created);
    const auto record = r.approved();
    EXPECT_EQ(record.approvedAccountID, r.account);
    EXPECT_EQ(record.approvedAt, during);
    EXPECT_EQ(record.approvalGeneration, 1);
    EXPECT_EQ(record, r.stored());
    EXPECT_EQ(record.effectiveStatus(during), Status::approved);
}

TEST(InMemoryWorkDeviceAuthorizationRepository, ApproveAndDenyActOnPendingOnly) {
    struct Case {
        Status from;
        Error error;
    };
    // Only pending requests can be approved or denied. A pending request read at its expiry
    // reports authorizationExpired, and every other status reports invalidState. Each case is
    // tried for both approve and deny on a fresh repository.
    const std::vector<Case> cases = {{Status::expired, Error::authorizationExpired},
                                     {Status::approved, Error::invalidState},
                                     {Status::denied, Error::invalidState},
                                     {Status::cancelled, Error::invalidState},
                                     {Status::exchanged, Error::invalidState}};
    for (const auto& c : cases) {
        for (const bool approving : {true, false}) {
            Repository r;
            bringTo(r, c.from);
            const auto before = r.stored();
            const auto at = readingTime(c.from);
            const auto error = failureOf<Error>([&] {
                if (approving) r.store.approve(r.id, AccountID(), at);
                else r.store.deny(r.id, at);
            });
            EXPECT_EQ(error, c.error) << rawValue(c.from) << (approving ? " approve" : " deny");
            // A refused call must leave the stored record equal to the copy taken before it.
            EXPECT_EQ(r.stored(), before) << rawValue(c.from);
        }
    }
    // An unknown ID is reported as authorizationNotFound by both approve and deny.
    Repository r;
    EXPECT_EQ(failureOf<Error>([&] { r.store.approve(WorkDeviceAuthorizationID(), r.account, during); }),
              Error::authorizationNotFound);
    EXPECT_EQ(failureOf<Error>([&] { r.store.deny(WorkDeviceAuthorizationID(), during); }), Error::authorizationNotFound);
    // The denial is still the effective status at 1600, so a recorded denial outranks expiry.
    EXPECT_EQ(r.store.deny(r.id, during).deniedAt, during);
    EXPECT_EQ(r.stored().effectiveStatus(expires), Status::denied);
}

TEST(InMemoryWorkDeviceAuthorizationRepository, CancelTakesPendingOrApprovedAndKeepsTheFirstInstant) {
    struct Case {
        Status from;
        std::optional<Error> error;
    };
    // Cancel accepts pending and approved requests and can be repeated on a cancelled one. Expired
    // and final statuses are refused with the same errors that approve and deny give.
    const std::vector<Case> cases = {{Status::pending, std::nullopt},        {Status::approved, std::nullopt},
                                     {Status::cancelled, std::nullopt},      {Status::expired, Error::authorizationExpired},
                                     {Status::denied, Error::invalidState}, {Status::exchanged, Error::invalidState}};
    for (const auto& c : cases) {
        Repository r;
        bringTo(r, c.from);
        const auto before = r.stored();
        const auto at = readingTime(c.from);
        std::optional<WorkDeviceAuthorizationRecord> result;
        EXPECT_EQ(failureOf<Error>([&] { result = r.store.cancel(r.id, secretDigest, at); }), c.error) << rawValue(c.from);
        if (c.error) {
            EXPECT_EQ(r.stored(), before) << rawValue(c.from);
            continue;
        }
        // In the cancelled case, bringTo cancelled at 1100 and this call comes at 1101, so the
        // first instant is 1100; the other successful cases cancel first at 1101. A second cancel
        // five units later must return that same instant.
        const auto firstInstant = c.from == Status::cancelled ? during : at;
        EXPECT_EQ(result->cancelledAt, firstInstant) << rawValue(c.from);
        EXPECT_EQ(r.store.cancel(r.id, secretDigest, at.advanced(5)).cancelledAt, firstInstant) << rawValue(c.from);
        EXPECT_EQ(r.stored().effectiveStatus(at), Status::cancelled);
    }
    Repository r;
    // A wrong secret digest is treated as not found and records no cancellation.
    EXPECT_EQ(failureOf<Error>([&] { r.store.cancel(r.id, wrongDigest, during); }), Error::authorizationNotFound);
    EXPECT_EQ(r.stored().cancelledAt, std::nullopt);
}

TEST(InMemoryWorkDeviceAuthorizationRepository, ConsumeChecksInOrderAndChangesNothingOnFailure) {
    struct Case {
        std::string name;
        std::function<void(Repository&)> arrange;
        Timestamp at;
        std::optional<Error> error;  // none: the account repository's invariant violation
    };
    // Each case plants one fault. An exchanged request reports alreadyExchanged even at its
    // expiry, so the exchange check comes before the expiry check. An approval cancelled by a
    // fence reads as invalidState. An approval without an account carries generation 0, which is
    // still current, so its only fault is the missing account, reported as the account
    // repository's error.
    const std::vector<Case> cases = {
        {"exchanged, also after expiry", [](Repository& r) { bringTo(r, Status::exchanged); }, expires,
         Error::alreadyExchanged},
        {"approved but expired", [](Repository& r) { r.approved(); }, expires, Error::authorizationExpired},
        {"pending", [](Repository&) {}, during, Error::invalidState},
        {"denied", [](Repository& r) { bringTo(r, Status::denied); }, during, Error::invalidState},
        {"cancelled by the fence", [](Repository& r) { r.approved(); r.store.advanceApprovalFence(r.account, during); },
         during, Error::invalidState},
        {"approved without account",
         [](Repository& r) { insertApproved(r, "accountless", std::nullopt, 0); }, during, std::nullopt},
        {"approved without generation",
         [](Repository& r) { insertApproved(r, "generationless", r.account, std::nullopt); }, during,
         Error::revokedBeforeExchange},
        {"stale generation",
         [](Repository& r) {
             // An approval recorded under the generation before this fence.
             r.store.advanceApprovalFence(r.account, created);
             // Generation 0 is stale once the fence has moved the account to 1, so this approval
             // counts as revoked before exchange.
             insertApproved(r, "stale", r.account, 0);
         },
         during, Error::revokedBeforeExchange},
    };
    for (const auto& c : cases) {
        Repository r;
        c.arrange(r);
        const auto before = r.stored();
        // A nullopt expected error stands for the account repository's invariant violation, which
        // has another error type and needs its own check.
        if (c.error) {
            EXPECT_EQ(failureOf<Error>([&] { r.store.consumeApprovedForExchange(r.id, secretDigest, c.at); }), c.error)
                << c.name;
        } else {
            EXPECT_TRUE(isInvariantViolation([&] { r.store.consumeApprovedForExchange(r.id, secretDigest, c.at); }))
                << c.name;
        }
        // Every failing case must leave the record exactly as arranged.
        EXPECT_EQ(r.stored(), before) << c.name;
    }
    // With a wrong secret digest, even a valid approval is reported as not found.
    Repository r;
    r.approved();
    EXPECT_EQ(failureOf<Error>([&] { r.store.consumeApprovedForExchange(r.id, wrongDigest, during); }),
              Error::authorizationNotFound);
}

TEST(InMemoryWorkDeviceAuthorizationRepository, ConsumesOnceKeepingTheGeneration) {
    Repository r;
    r.approved();
    // Consumption records the exchange instant and keeps the generation the approval carried, 0
    // here because no fence was raised.
    const auto consumed = r.store.consumeApprovedForExchange(r.id, secretDigest, during.advanced(1));
    EXPECT_EQ(consumed.exchangedAt, during.advanced(1));
    EXPECT_EQ(consumed.approvalGeneration, 0);
    // Exchanged remains the status even 100 units past expiry.
    EXPECT_EQ(consumed.effectiveStatus(expires.advanced(100)), Status::exchanged);
    // A second consume is refused, and the stored record still equals the first result.
    EXPECT_EQ(failureOf<Error>([&] { r.store.consumeApprovedForExchange(r.id, secretDigest, during.advanced(2)); }),
              Error::alreadyExchanged);
    EXPECT_EQ(r.stored(), consumed);
}

TEST(InMemoryWorkDeviceAuthorizationRepository, AttachIsIdempotentAndRefusesAnotherSession) {
    Repository r;
    const SessionID session;
    // Attaching needs a known request that has already been exchanged: both an unknown ID and an
    // approved but unconsumed request give sessionLinkFailed.
    EXPECT_EQ(failureOf<Error>([&] { r.store.attachIssuedSession(WorkDeviceAuthorizationID(), session); }),
              Error::sessionLinkFailed);
    r.approved();
    EXPECT_EQ(failureOf<Error>([&] { r.store.attachIssuedSession(r.id, session); }), Error::sessionLinkFailed);
    r.store.consumeApprovedForExchange(r.id, secretDigest, during);
    // Expiry is not looked at.
    r.store.attachIssuedSession(r.id, session);
    // Attaching the same session again succeeds without change, while a different session is
    // refused and the first link is kept.
    r.store.attachIssuedSession(r.id, session);
    EXPECT_EQ(r.stored().issuedSessionID, session);
    EXPECT_EQ(failureOf<Error>([&] { r.store.attachIssuedSession(r.id, SessionID()); }), Error::sessionLinkFailed);
    EXPECT_EQ(r.stored().issuedSessionID, session);
}

TEST(InMemoryWorkDeviceAuthorizationRepository, TheFenceRaisesTheGenerationAndCancelsOnlyStandingApprovals) {
    InMemoryWorkDeviceAuthorizationRepository store;
    const AccountID account;
    const AccountID bystander;
    // Generations start at 0 for each account and each fence adds one; the owner's fence leaves
    // the bystander's count alone.
    EXPECT_EQ(store.currentApprovalGeneration(account), 0);
    store.advanceApprovalFence(account, created);
    EXPECT_EQ(store.currentApprovalGeneration(account), 1);
    EXPECT_EQ(store.currentApprovalGeneration(bystander), 0);

    // One request per situation, each with its own code digest.
    int next = 0;
    // The counter makes each code digest differ, since insert refuses a code digest that is
    // already in use.
    const auto request = [&](Timestamp expiresAt = expires) {
        auto record = pendingWorkDeviceRequest(WorkDeviceAuthorizationID(), created, expiresAt);
        record.userCodeDigest = *WorkDeviceAuthorizationUserCodeDigest::make("code" + std::to_string(++next));
        store.insert(record);
        return record.requestID;
    };
    const auto approvedByAccount = request();
    store.approve(approvedByAccount, account, during);
    const auto approvedByBystander = request();
    store.approve(approvedByBystander, bystander, during);
    // This approval expires at 1110, before the fence at 1200, so the fence treats it as expired
    // and leaves it alone.
    const auto approvedButExpired = request(during.advanced(10));
    store.approve(approvedButExpired, account, during);
    const auto exchanged = request();
    store.approve(exchanged, account, during);
    store.consumeApprovedForExchange(exchanged, secretDigest, during);
    const auto pending = request();

    const auto snapshot = [&](const WorkDeviceAuthorizationID& id) { return *store.authorization(id); };
    // Snapshots of every record the fence must not change: the bystander's approval, the expired
    // approval, the exchanged request and the pending one.
    const auto untouched = {snapshot(approvedByBystander), snapshot(approvedButExpired), snapshot(exchanged),
                            snapshot(pending)};
    const Timestamp fence{1200};
    store.advanceApprovalFence(account, fence);
    EXPECT_EQ(store.currentApprovalGeneration(account), 2);
    // Only the owner's standing approval is cancelled, with the fence instant as its cancelledAt.
    EXPECT_EQ(snapshot(approvedByAccount).cancelledAt, fence);
    for (const auto& record : untouched) EXPECT_EQ(snapshot(record.requestID), record);

    // An approval after the fence carries the new generation and can be exchanged.
    store.approve(pending, account, fence.advanced(1));
    // The approval records generation 2, the value after the second fence, so consume finds it
    // current and succeeds.
    EXPECT_EQ(snapshot(pending).approvalGeneration, 2);
    EXPECT_EQ(store.consumeApprovedForExchange(pending, secretDigest, fence.advanced(2)).exchangedAt, fence.advanced(2));
}
