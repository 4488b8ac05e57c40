/*
 * Tests the in-memory store of managed work-device authorizations, the per-account records that an
 * owner lists, renames and revokes. The Store helper writes records through upsert and remembers
 * them, so everything() can snapshot all of them and show that a failing call changed nothing. The
 * cases fix the listing order, how lookups treat other accounts' IDs, the order of rename checks,
 * and that the first revocation wins for single, bulk and upsert writes. A final case shows that
 * renames racing a revoke leave the revocation in place.
 */
#include "IdentityDomainFakes.h"
#include "WorkDeviceManagedAuthorizationRepository.h"

#include <atomic>
#include <thread>
#include <vector>

using namespace glimmets;
using namespace glimmets::testsupport;
using Reason = WorkDeviceAuthorizationRevocationReason;
using ManagedError = WorkDeviceManagedAuthorizationError;

namespace {

// Turns an hour count into an instant: a fixed base plus that many hours in seconds. Tests compare
// orders and instants by hour, so at(8) is one hour before at(9).
Timestamp at(int hour) { return Timestamp{1'780'000'000.0 + hour * 3600.0}; }

struct Store {
    InMemoryWorkDeviceManagedAuthorizationRepository repository;
    AccountID owner;
    AccountID other;

    // Creates a record for the account with a new ID, the label Mac and the given creation hour.
    // When revokedHour is set, the record is revoked at that hour with the given reason before it
    // is written. Each record is also kept in added for everything().
    WorkDeviceManagedAuthorization add(const AccountID& account, int createdHour,
                                       std::optional<int> revokedHour = std::nullopt,
                                       Reason reason = Reason::customerRevokeOne) {
        WorkDeviceManagedAuthorization record{WorkDeviceAuthorizationID(), account, "Mac", at(createdHour),
                                              std::nullopt, std::nullopt, std::nullopt};
        if (revokedHour) record = record.revoked(at(*revokedHour), reason);
        repository.upsert(record);
        added.push_back(record);
        return record;
    }

    // Every added record as stored now, read without changing anything.
    std::vector<WorkDeviceManagedAuthorization> everything() {
        std::vector<WorkDeviceManagedAuthorization> all;
        // Reads each record under its own account, so no lookup crosses accounts and none can
        // throw the mismatch error. The dereference relies on every added record still being
        // found.
        for (const auto& record : added) all.push_back(*repository.authorization(record.accountID, record.authorizationID));
        return all;
    }

    // Every record written through add, in the order written.
    std::vector<WorkDeviceManagedAuthorization> added;
};

// Reduces records to their creation times so the listing order can be compared directly.
std::vector<Timestamp> createdTimes(const std::vector<WorkDeviceManagedAuthorization>& records) {
    std::vector<Timestamp> times;
    for (const auto& record : records) times.push_back(record.createdAt);
    return times;
}

}  // namespace

TEST(InMemoryWorkDeviceManagedAuthorizationRepository, ListsTheAccountsStandingRecordsOldestFirst) {
    Store s;
    // Creation hours are added out of order. The hour-7 record is revoked at 11 and the hour-6
    // record belongs to the other account, so the listing must hold the owner's standing records
    // sorted by creation: 8, 9, 10.
    s.add(s.owner, 9);
    s.add(s.owner, 8);
    s.add(s.owner, 10);
    s.add(s.owner, 7, 11);
    s.add(s.other, 6);
    EXPECT_EQ(createdTimes(s.repository.listActive(s.owner)), (std::vector<Timestamp>{at(8), at(9), at(10)}));
    // An account with no records lists nothing.
    EXPECT_TRUE(s.repository.listActive(AccountID()).empty());
}

TEST(InMemoryWorkDeviceManagedAuthorizationRepository, LookupGivesNothingAMismatchOrTheRecordRevokedToo) {
    Store s;
    const auto revoked = s.add(s.owner, 1, 2);
    const auto foreign = s.add(s.other, 1);
    // Lookup gives nothing for an unknown ID and returns a revoked record as stored. For an ID
    // owned by another account it throws accountMismatch rather than returning nothing.
    EXPECT_EQ(s.repository.authorization(s.owner, WorkDeviceAuthorizationID()), std::nullopt);
    EXPECT_EQ(s.repository.authorization(s.owner, revoked.authorizationID), revoked);
    EXPECT_EQ(failureOf<ManagedError>([&] { (void)s.repository.authorization(s.owner, foreign.authorizationID); }),
              ManagedError::accountMismatch);
}

TEST(InMemoryWorkDeviceManagedAuthorizationRepository, RenameChecksLabelExistenceAccountAndRevocationInThatOrder) {
    Store s;
    const auto standing = s.add(s.owner, 1);
    const auto revoked = s.add(s.owner, 1, 2);
    const auto foreignRevoked = s.add(s.other, 1, 2);
    struct Case {
        const char* name;
        WorkDeviceAuthorizationID id;
        std::optional<std::string> label;
        std::optional<ManagedError> error;
        std::optional<std::string> stored = std::nullopt;
    };
    // The cases run against one store, in this order. The label is checked first, even for an
    // unknown or revoked ID. Existence comes next, then the owning account, which is why the other
    // account's revoked record reports accountMismatch, and revocation comes last. A tab and 65
    // characters both make a label invalid.
    const Case cases[] = {
        {"bad label of an unknown id", WorkDeviceAuthorizationID(), "Build\tbox", ManagedError::invalidLabel},
        {"bad label of a revoked record", revoked.authorizationID, std::string(65, 'a'), ManagedError::invalidLabel},
        {"unknown id", WorkDeviceAuthorizationID(), "Lab", ManagedError::authorizationNotFound},
        {"other account's revoked record", foreignRevoked.authorizationID, "Lab", ManagedError::accountMismatch},
        {"revoked record", revoked.authorizationID, "Lab", ManagedError::alreadyRevoked},
        {"trimmed label", standing.authorizationID, "  Lab Mac \n", std::nullopt, "Lab Mac"},
        {"blank label clears it", standing.authorizationID, "   ", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        const auto before = s.everything();
        std::optional<WorkDeviceManagedAuthorization> renamed;
        EXPECT_EQ(failureOf<ManagedError>([&] { renamed = s.repository.rename(s.owner, c.id, c.label); }), c.error)
            << c.name;
        if (c.error) {
            // A refused rename leaves every record of both accounts unchanged.
            EXPECT_EQ(s.everything(), before) << c.name;
        } else {
            ASSERT_TRUE(renamed) << c.name;
            // The stored label is the trimmed text: "  Lab Mac \n" becomes Lab Mac, and a label of
            // only blanks clears it to nullopt.
            EXPECT_EQ(renamed->displayLabel, c.stored) << c.name;
            // The returned record is also what a lookup now reads.
            EXPECT_EQ(s.repository.authorization(s.owner, c.id), renamed) << c.name;
        }
    }
}

TEST(InMemoryWorkDeviceManagedAuthorizationRepository, RevokingKeepsTheFirstRevocation) {
    Store s;
    const auto record = s.add(s.owner, 1);
    const auto first = s.repository.revoke(s.owner, record.authorizationID, Reason::customerRevokeOne, at(9));
    EXPECT_EQ(first, record.revoked(at(9), Reason::customerRevokeOne));
    // A second revoke with another reason at a later hour returns the first revocation unchanged
    // instead of failing.
    const auto again = s.repository.revoke(s.owner, record.authorizationID, Reason::support, at(10));
    EXPECT_EQ(again, first);
    EXPECT_EQ(s.repository.authorization(s.owner, record.authorizationID), first);

    const auto foreign = s.add(s.other, 1);
    const auto before = s.everything();
    // A foreign ID gives accountMismatch and an unknown one gives authorizationNotFound; neither
    // changes any record.
    EXPECT_EQ(failureOf<ManagedError>(
                  [&] { (void)s.repository.revoke(s.owner, foreign.authorizationID, Reason::support, at(2)); }),
              ManagedError::accountMismatch);
    EXPECT_EQ(failureOf<ManagedError>(
                  [&] { (void)s.repository.revoke(s.owner, WorkDeviceAuthorizationID(), Reason::support, at(2)); }),
              ManagedError::authorizationNotFound);
    EXPECT_EQ(s.everything(), before);
}

TEST(InMemoryWorkDeviceManagedAuthorizationRepository, RevokeAllRevokesTheStandingAndReturnsAllOldestFirst) {
    Store s;
    const auto earlier = s.add(s.owner, 5, 6, Reason::support);
    const auto a = s.add(s.owner, 3);
    const auto b = s.add(s.owner, 7);
    const auto foreign = s.add(s.other, 1);
    // The records created at hours 3 and 7 are revoked at 20 with the bulk reason, while the one
    // revoked at hour 6 keeps its support revocation. The result holds all three sorted by
    // creation (3, 5, 7), and the other account's record is untouched.
    const auto all = s.repository.revokeAll(s.owner, Reason::customerRevokeAll, at(20));
    EXPECT_EQ(all, (std::vector<WorkDeviceManagedAuthorization>{a.revoked(at(20), Reason::customerRevokeAll), earlier,
                                                               b.revoked(at(20), Reason::customerRevokeAll)}));
    EXPECT_TRUE(s.repository.listActive(s.owner).empty());
    EXPECT_EQ(s.repository.authorization(s.other, foreign.authorizationID), foreign);

    const AccountID empty;
    // An account with no records gives an empty result and lists nothing afterwards.
    EXPECT_TRUE(s.repository.revokeAll(empty, Reason::customerRevokeAll, at(20)).empty());
    EXPECT_TRUE(s.repository.listActive(empty).empty());
}

TEST(InMemoryWorkDeviceManagedAuthorizationRepository, UpsertReplacesButNeverLiftsARevocation) {
    Store s;
    const auto record = s.add(s.owner, 1);
    const auto relabelled = record.withDisplayLabel("Renamed").withLastUsedAt(at(4));
    // On a standing record, upsert replaces the stored label and last-use instant with the written
    // ones.
    s.repository.upsert(relabelled);
    EXPECT_EQ(s.repository.authorization(s.owner, record.authorizationID), relabelled);

    const auto revoked = s.repository.revoke(s.owner, record.authorizationID, Reason::customerRevokeOne, at(5));
    // A plain write of the standing record (say, a use recorded from a stale copy) keeps the revocation.
    s.repository.upsert(relabelled.withLastUsedAt(at(6)));
    const auto stored = s.repository.authorization(s.owner, record.authorizationID);
    ASSERT_TRUE(stored);
    // The write's lastUsedAt is taken, while the stored revocation instant and reason are kept.
    EXPECT_EQ(stored->lastUsedAt, at(6));
    EXPECT_EQ(stored->revokedAt, revoked.revokedAt);
    EXPECT_EQ(stored->revocationReason, Reason::customerRevokeOne);
    // A write carrying its own later revocation does not move the first one, so revokedAt stays at
    // hour 5.
    s.repository.upsert(relabelled.revoked(at(8), Reason::support));
    EXPECT_EQ(s.repository.authorization(s.owner, record.authorizationID)->revokedAt, at(5));
}

TEST(InMemoryWorkDeviceManagedAuthorizationRepository, ConcurrentRenamesAndRevokesLeaveOneConsistentRecord) {
    Store s;
    const auto record = s.add(s.owner, 1);
    std::atomic<int> renamed{0};
    std::vector<std::thread> threads;
    // Four threads each make 200 rename attempts, and thread 0 revokes at its hundredth step
    // instead of renaming. Thread 0's first 100 renames come before its own revoke, so at least
    // 100 must succeed. After the revoke, a rename may fail only with alreadyRevoked.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                if (t == 0 && i == 100) {
                    (void)s.repository.revoke(s.owner, record.authorizationID, Reason::support, at(2));
                    continue;
                }
                try {
                    (void)s.repository.rename(s.owner, record.authorizationID, "Mac " + std::to_string(i));
                    ++renamed;
                } catch (const IdentityFailure<ManagedError>& failure) {
                    EXPECT_EQ(failure.error(), ManagedError::alreadyRevoked);
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    const auto stored = s.repository.authorization(s.owner, record.authorizationID);
    ASSERT_TRUE(stored);
    // The revocation instant outlasts every rename, so no rename writes over the revocation.
    EXPECT_EQ(stored->revokedAt, at(2));
    EXPECT_GE(renamed.load(), 100);
}
