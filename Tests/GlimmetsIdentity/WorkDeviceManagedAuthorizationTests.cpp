/*
 * Tests the managed work-device authorization value, its mapping from authorization records, and
 * its JSON form. Status comes only from whether revokedAt is set. The with- and revoked methods
 * return new copies, and values hash for use in unordered sets. Mapping accepts only approved and
 * exchanged records, takes the owner from the approver and the creation time from exchangedAt, and
 * refuses anything else with notManaged. JSON leaves out absent optionals, reads null as absent,
 * ignores unknown keys, and checks required keys and reason names strictly.
 */
#include "IdentityDomainFakes.h"
#include "IdentityJson.h"
#include "WorkDeviceManagedAuthorization.h"

#include <set>
#include <string>
#include <unordered_set>

using namespace glimmets;
using namespace glimmets::testsupport;
using nlohmann::json;

namespace {

// Fixed instant and UUIDs keep the expected values, including the accountID JSON string, exact.
const Timestamp noon = Timestamp::fromSecondsSinceReferenceDate(800'000'000);
const AccountID owner(*Uuid::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
const WorkDeviceAuthorizationID requestID(*Uuid::parse("7C9E6679-7425-40DE-944B-E07FC1F90AE7"));

WorkDeviceManagedAuthorization standing() {
    // The value that mapping request(true, true) must produce, as the mapping test checks.
    return {requestID, owner, "Build box", noon, std::nullopt, std::nullopt, std::nullopt};
}

WorkDeviceAuthorizationRecord request(bool approvedByOwner, bool exchanged) {
    // The request opens 600 seconds before noon, is approved 300 seconds before, and is exchanged
    // exactly at noon, so its mapped createdAt is noon.
    auto record = pendingWorkDeviceRequest(requestID, noon.advanced(-600), noon.advanced(600));
    record.userLabel = "Build box";
    if (approvedByOwner) {
        record.approvedAccountID = owner;
        record.approvedAt = noon.advanced(-300);
        record.approvalGeneration = 1;
    }
    if (exchanged) {
        record.exchangedAt = noon;
        record.issuedSessionID = SessionID();
    }
    return record;
}

std::set<std::string> keysOf(const json& object) {
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.insert(key);
    return keys;
}

}  // namespace

TEST(WorkDeviceManagedAuthorization, IsRevokedWheneverRevokedAtIsPresent) {
    const auto active = standing();
    // Status ignores the instant: the authorization is active even a day before its creation.
    EXPECT_EQ(active.status(noon.advanced(-86'400)), WorkDeviceManagedAuthorizationStatus::active);
    EXPECT_TRUE(active.isActive());
    const auto later = active.revoked(noon.advanced(3600), WorkDeviceAuthorizationRevocationReason::support);
    // It is revoked at noon even though revokedAt is an hour later, since only the presence of
    // revokedAt counts.
    EXPECT_EQ(later.status(noon), WorkDeviceManagedAuthorizationStatus::revoked);
    EXPECT_FALSE(later.isActive());
    EXPECT_EQ(rawValue(WorkDeviceManagedAuthorizationStatus::active), "active");
    EXPECT_EQ(json("revoked").get<WorkDeviceManagedAuthorizationStatus>(), WorkDeviceManagedAuthorizationStatus::revoked);
    // Parsing the status is case-sensitive, so "Active" throws.
    EXPECT_THROW((void)json("Active").get<WorkDeviceManagedAuthorizationStatus>(), json::exception);
}

TEST(WorkDeviceManagedAuthorization, ChangesMakeNewRecordsAndReplaceWhatTheyName) {
    const auto first = standing().revoked(noon, WorkDeviceAuthorizationRevocationReason::customerRevokeOne);
    // Revoking again replaces both the time and the reason, while the first value keeps its own.
    const auto second = first.revoked(noon.advanced(60), WorkDeviceAuthorizationRevocationReason::support);
    EXPECT_EQ(second.revokedAt, noon.advanced(60));
    EXPECT_EQ(second.revocationReason, WorkDeviceAuthorizationRevocationReason::support);
    EXPECT_EQ(first.revocationReason, WorkDeviceAuthorizationRevocationReason::customerRevokeOne);

    // withLastUsedAt simply replaces the value, so an earlier time of +50 overwrites +100.
    const auto used = standing().withLastUsedAt(noon.advanced(100)).withLastUsedAt(noon.advanced(50));
    EXPECT_EQ(used.lastUsedAt, noon.advanced(50));
    EXPECT_EQ(standing().withDisplayLabel(std::nullopt).displayLabel, std::nullopt);
    EXPECT_EQ(standing().withDisplayLabel("Lab").displayLabel, "Lab");

    // The two equal standing values collapse into one entry, leaving three.
    std::unordered_set<WorkDeviceManagedAuthorization> set{standing(), standing(), used, first};
    EXPECT_EQ(set.size(), 3u);
}

TEST(WorkDeviceManagedAuthorization, MapsOnlyExchangedRequestsWithAnApprover) {
    struct Case {
        const char* name;
        WorkDeviceAuthorizationRecord record;
        bool managed;
    };
    const Case cases[] = {
        {"approved, never exchanged", request(true, false), false},
        {"exchanged without approver", request(false, true), false},
        {"pending", request(false, false), false},
        {"approved and exchanged", request(true, true), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorkDeviceManagedAuthorizationMapping::isManagedInventoryCandidate(c.record), c.managed) << c.name;
        if (!c.managed) {
            EXPECT_EQ(failureOf<WorkDeviceManagedAuthorizationError>(
                          [&] { (void)WorkDeviceManagedAuthorizationMapping::managedAuthorization(c.record); }),
                      WorkDeviceManagedAuthorizationError::notManaged)
                << c.name;
        }
    }
    auto exchanged = request(true, true);
    // cancelledAt is set only to show that mapping ignores it.
    exchanged.cancelledAt = noon.advanced(10);  // other fields play no part
    const auto mapped = WorkDeviceManagedAuthorizationMapping::managedAuthorization(exchanged);
    EXPECT_EQ(mapped, standing());
    // createdAt comes from exchangedAt (noon), not from the record's createdAt (noon − 600).
    EXPECT_EQ(mapped.createdAt, *exchanged.exchangedAt);
}

TEST(WorkDeviceManagedAuthorization, JsonHasSevenKeysWithAbsentOptionalsLeftOut) {
    auto unlabelled = request(true, true);
    unlabelled.userLabel.reset();
    const auto bare = WorkDeviceManagedAuthorizationMapping::managedAuthorization(unlabelled);
    const json bareJson = bare;
    // With no user label, only the three required keys are written.
    EXPECT_EQ(keysOf(bareJson), (std::set<std::string>{"authorizationID", "accountID", "createdAt"}));
    EXPECT_EQ(bareJson["accountID"], "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(managedAuthorizationFromJson(bareJson), bare);

    const auto full = standing().withLastUsedAt(noon.advanced(5)).revoked(
        noon.advanced(9), WorkDeviceAuthorizationRevocationReason::accountLifecycle);
    const json fullJson = full;
    // With every optional set, all seven keys are present.
    EXPECT_EQ(fullJson.size(), 7u);
    EXPECT_EQ(fullJson["revocationReason"], "accountLifecycle");
    EXPECT_EQ(managedAuthorizationFromJson(fullJson), full);

    auto extra = bareJson;
    extra["lastUsedAt"] = nullptr;
    extra["displayLabel"] = nullptr;
    extra["somethingElse"] = 1;
    // Null optionals read back as absent and the unknown key is ignored, so the result equals the
    // bare value.
    EXPECT_EQ(managedAuthorizationFromJson(extra), bare);

    const std::pair<const char*, WorkDeviceAuthorizationRevocationReason> reasons[] = {
        {"customerRevokeOne", WorkDeviceAuthorizationRevocationReason::customerRevokeOne},
        {"customerRevokeAll", WorkDeviceAuthorizationRevocationReason::customerRevokeAll},
        {"support", WorkDeviceAuthorizationRevocationReason::support},
        {"accountLifecycle", WorkDeviceAuthorizationRevocationReason::accountLifecycle},
    };
    for (const auto& [wire, reason] : reasons) {
        auto withReason = bareJson;
        withReason["revocationReason"] = wire;
        EXPECT_EQ(managedAuthorizationFromJson(withReason).revocationReason, reason) << wire;
    }
    // Reason names must match exactly in case, and names outside the four known ones are refused.
    for (const char* refused : {"Support", "customerrevokeone", "admin"}) {
        auto withReason = bareJson;
        withReason["revocationReason"] = refused;
        EXPECT_THROW((void)managedAuthorizationFromJson(withReason), json::exception) << refused;
    }
    // Removing any one required key makes parsing throw.
    for (const char* required : {"authorizationID", "accountID", "createdAt"}) {
        auto missing = bareJson;
        missing.erase(required);
        EXPECT_THROW((void)managedAuthorizationFromJson(missing), json::exception) << required;
    }
}
