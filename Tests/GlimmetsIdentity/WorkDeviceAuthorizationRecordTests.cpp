/*
 * Checks the stored record of a device authorization request. The tests cover the wire names of
 * its statuses and how its effective status is derived from its timestamps at a given instant.
 * They also cover the form of its identifier and its JSON encoding, which leaves out optional
 * fields that are absent. A fixed pending record, created at 1000 seconds and expiring 600 seconds
 * later, is the starting point that each case modifies.
 */
#include "IdentityDomainFakes.h"
#include "IdentityJson.h"
#include "WorkDeviceAuthorizationRecord.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace glimmets;
using nlohmann::json;

namespace {

const Timestamp created = Timestamp::fromSecondsSinceReferenceDate(1000);
const Timestamp expires = created.advanced(600);

WorkDeviceAuthorizationRecord pendingRecord() {
    return testsupport::pendingWorkDeviceRequest(
        WorkDeviceAuthorizationID(*Uuid::parse("7C9E6679-7425-40DE-944B-E07FC1F90AE7")), created, expires);
}

// Marks a copy as approved one minute after creation, well before expiry, by setting the account,
// approvedAt and a generation.
WorkDeviceAuthorizationRecord approved(WorkDeviceAuthorizationRecord record) {
    record.approvedAccountID = AccountID();
    record.approvedAt = created.advanced(60);
    record.approvalGeneration = 3;
    return record;
}

}  // namespace

TEST(WorkDeviceAuthorizationRecord, StatusWireValuesAreExactCaseNames) {
    const std::pair<WorkDeviceAuthorizationStatus, const char*> statuses[] = {
        {WorkDeviceAuthorizationStatus::pending, "pending"},     {WorkDeviceAuthorizationStatus::approved, "approved"},
        {WorkDeviceAuthorizationStatus::denied, "denied"},       {WorkDeviceAuthorizationStatus::cancelled, "cancelled"},
        {WorkDeviceAuthorizationStatus::expired, "expired"},     {WorkDeviceAuthorizationStatus::exchanged, "exchanged"},
    };
    for (const auto& [status, wire] : statuses) {
        EXPECT_EQ(json(status), json(wire));
        EXPECT_EQ(json(wire).get<WorkDeviceAuthorizationStatus>(), status) << wire;
    }
    // Parsing is exact: another case, the one-l spelling "canceled", empty text and a name that is
    // no status all throw.
    for (const char* refused : {"Pending", "canceled", "PENDING", "", "revoked"}) {
        EXPECT_THROW((void)json(refused).get<WorkDeviceAuthorizationStatus>(), json::exception) << refused;
    }
}

TEST(WorkDeviceAuthorizationRecord, EffectiveStatusTakesTheFirstRuleThatHolds) {
    using S = WorkDeviceAuthorizationStatus;
    struct Case {
        const char* name;
        WorkDeviceAuthorizationRecord record;
        Timestamp at;
        S status;
    };
    // Copies a record with one optional timestamp, chosen through a pointer to member, set two
    // minutes after creation and so still before expiry.
    auto with = [](WorkDeviceAuthorizationRecord record, std::optional<Timestamp> WorkDeviceAuthorizationRecord::*field) {
        record.*field = created.advanced(120);
        return record;
    };
    const auto pending = pendingRecord();
    const auto approvedRecord = approved(pending);
    const Timestamp before = expires.advanced(-1);
    const Timestamp after = expires.advanced(1);
    // The cases fix the order of the rules. Exchanged wins over cancelled. Exchanged, cancelled
    // and denied hold past expiry, while pending and approved become expired once the instant
    // reaches expiresAt, including exactly at it.
    const Case cases[] = {
        {"pending before expiry", pending, before, S::pending},
        {"pending at exactly expiresAt", pending, expires, S::expired},
        {"approved before expiry", approvedRecord, before, S::approved},
        {"approved past expiry", approvedRecord, after, S::expired},
        {"approved then cancelled", with(approvedRecord, &WorkDeviceAuthorizationRecord::cancelledAt), before,
         S::cancelled},
        {"cancelled past expiry", with(pending, &WorkDeviceAuthorizationRecord::cancelledAt), after, S::cancelled},
        {"denied past expiry", with(pending, &WorkDeviceAuthorizationRecord::deniedAt), after, S::denied},
        {"exchanged past expiry", with(approvedRecord, &WorkDeviceAuthorizationRecord::exchangedAt), after,
         S::exchanged},
        {"exchanged and cancelled", with(with(approvedRecord, &WorkDeviceAuthorizationRecord::cancelledAt),
                                         &WorkDeviceAuthorizationRecord::exchangedAt),
         before, S::exchanged},
    };
    for (const auto& c : cases) EXPECT_EQ(c.record.effectiveStatus(c.at), c.status) << c.name;

    // Only approvedAt decides approval, not the approving account.
    auto accountOnly = pending;
    accountOnly.approvedAccountID = AccountID();
    EXPECT_EQ(accountOnly.effectiveStatus(before), S::pending);
}

TEST(WorkDeviceAuthorizationRecord, IdentifierPrintsLowerCaseAndCodesAsUpperCaseRawValue) {
    const WorkDeviceAuthorizationID id(*Uuid::parse("7c9e6679-7425-40de-944b-e07fc1f90ae7"));
    EXPECT_EQ(id.description(), "7c9e6679-7425-40de-944b-e07fc1f90ae7");
    // The identifier prints lower-case but is encoded as an object whose rawValue is upper-case,
    // and decoding that object gives back an equal ID.
    EXPECT_EQ(json(id), json::parse(R"({"rawValue": "7C9E6679-7425-40DE-944B-E07FC1F90AE7"})"));
    EXPECT_EQ(json(id).get<WorkDeviceAuthorizationID>(), id);
}

TEST(WorkDeviceAuthorizationRecord, JsonHasTheThirteenKeysWithAbsentOptionalsLeftOut) {
    const auto bare = pendingRecord();
    const json bareJson = bare;
    std::set<std::string> keys;
    for (const auto& [key, value] : bareJson.items()) keys.insert(key);
    // A pending record writes only the five required keys; absent optionals are left out rather
    // than written as null.
    EXPECT_EQ(keys, (std::set<std::string>{"requestID", "deviceSecretDigest", "userCodeDigest", "createdAt", "expiresAt"}));
    EXPECT_EQ(workDeviceAuthorizationRecordFromJson(bareJson), bare);

    auto full = approved(bare);
    full.userLabel = "Build box";
    full.deniedAt = created.advanced(1);
    full.cancelledAt = created.advanced(2);
    full.exchangedAt = created.advanced(3);
    full.issuedSessionID = SessionID();
    // A generation outside the 32-bit range must survive the round trip unchanged.
    full.approvalGeneration = -9'000'000'000;
    const json fullJson = full;
    EXPECT_EQ(fullJson.size(), 13u);
    EXPECT_EQ(fullJson["requestID"], json::parse(R"({"rawValue": "7C9E6679-7425-40DE-944B-E07FC1F90AE7"})"));
    // The digest from the fake request is written as its bare string.
    EXPECT_EQ(fullJson["deviceSecretDigest"], "secretdigest");
    EXPECT_EQ(workDeviceAuthorizationRecordFromJson(fullJson), full);
    // The decoded and the original record hash alike, as equal values must.
    EXPECT_EQ(std::hash<WorkDeviceAuthorizationRecord>{}(workDeviceAuthorizationRecordFromJson(fullJson)),
              std::hash<WorkDeviceAuthorizationRecord>{}(full));
    EXPECT_NE(full, bare);

    // Explicit nulls read the same as missing optional keys.
    auto withNulls = bareJson;
    withNulls["approvedAt"] = nullptr;
    withNulls["userLabel"] = nullptr;
    EXPECT_EQ(workDeviceAuthorizationRecordFromJson(withNulls), bare);
    // Removing any one of the five required keys makes decoding throw.
    for (const char* required : {"requestID", "deviceSecretDigest", "userCodeDigest", "createdAt", "expiresAt"}) {
        auto missing = bareJson;
        missing.erase(required);
        EXPECT_THROW((void)workDeviceAuthorizationRecordFromJson(missing), json::exception) << required;
    }
    auto badDigest = bareJson;
    // A digest that breaks the digest rules, here with its hyphen, also makes decoding fail with a
    // json exception.
    badDigest["userCodeDigest"] = "code-digest";
    EXPECT_THROW((void)workDeviceAuthorizationRecordFromJson(badDigest), json::exception);
}
