/*
 * Converts work-device authorisation requests, managed authorisations and three related enums to
 * and from JSON. Each enum is written as its raw string and read through enumFromJson with its
 * lookup function and a name for the kind. Optional record fields are written with putOptional and
 * read back with optionalValue or optionalText. Required ones go through member. Each reader
 * builds its record positionally, in the record's field order.
 */
#include "IdentityJson.h"

namespace glimmets {

using nlohmann::json;
using IdentityJson::member;
using IdentityJson::optionalMember;
using IdentityJson::optionalText;
using IdentityJson::optionalValue;
using IdentityJson::putOptional;

// The status is written as its raw string, and from_json below reads it back through the matching
// lookup.
void to_json(json& out, WorkDeviceAuthorizationStatus status) { out = std::string(rawValue(status)); }

void from_json(const json& in, WorkDeviceAuthorizationStatus& status) {
    // The third argument names the kind of value that enumFromJson is given.
    status = IdentityJson::enumFromJson<WorkDeviceAuthorizationStatus>(in, workDeviceAuthorizationStatusFromRawValue,
                                                                        "work-device authorization status");
}

void to_json(json& out, const WorkDeviceAuthorizationRecord& record) {
    out = json::object();
    out["requestID"] = record.requestID;
    out["deviceSecretDigest"] = record.deviceSecretDigest;
    out["userCodeDigest"] = record.userCodeDigest;
    // Every optional field goes through putOptional. The reader pairs each one with optionalValue
    // or optionalText under the same key.
    putOptional(out, "userLabel", record.userLabel);
    out["createdAt"] = record.createdAt;
    out["expiresAt"] = record.expiresAt;
    putOptional(out, "approvedAccountID", record.approvedAccountID);
    putOptional(out, "approvedAt", record.approvedAt);
    putOptional(out, "deniedAt", record.deniedAt);
    putOptional(out, "cancelledAt", record.cancelledAt);
    putOptional(out, "exchangedAt", record.exchangedAt);
    putOptional(out, "issuedSessionID", record.issuedSessionID);
    putOptional(out, "approvalGeneration", record.approvalGeneration);
}

WorkDeviceAuthorizationRecord workDeviceAuthorizationRecordFromJson(const json& in) {
    // approvalGeneration is read by hand so that a non-integer is refused. Without the check,
    // get<std::int64_t> on a number such as 2.5 would convert it to 2.
    std::optional<std::int64_t> generation;
    if (const auto* found = optionalMember(in, "approvalGeneration")) {
        if (!found->is_number_integer()) IdentityJson::fail("expected a whole number for \"approvalGeneration\"");
        generation = found->get<std::int64_t>();
    }
    // Values follow the record's field order: id, the two digests, label, the two times, approver,
    // the four outcome times, session id and generation. A new or moved field means changing this
    // list and the writer.
    return {member(in, "requestID").get<WorkDeviceAuthorizationID>(),
            digestFromJson<WorkDeviceAuthorizationSecretDigest>(member(in, "deviceSecretDigest")),
            digestFromJson<WorkDeviceAuthorizationUserCodeDigest>(member(in, "userCodeDigest")),
            optionalText(in, "userLabel"),
            member(in, "createdAt").get<Timestamp>(),
            member(in, "expiresAt").get<Timestamp>(),
            optionalValue<AccountID>(in, "approvedAccountID"),
            optionalValue<Timestamp>(in, "approvedAt"),
            optionalValue<Timestamp>(in, "deniedAt"),
            optionalValue<Timestamp>(in, "cancelledAt"),
            optionalValue<Timestamp>(in, "exchangedAt"),
            optionalValue<SessionID>(in, "issuedSessionID"),
            generation};
}

// Written as its raw string, like the request status.
void to_json(json& out, WorkDeviceManagedAuthorizationStatus status) { out = std::string(rawValue(status)); }

void from_json(const json& in, WorkDeviceManagedAuthorizationStatus& status) {
    status = IdentityJson::enumFromJson<WorkDeviceManagedAuthorizationStatus>(
        in, workDeviceManagedAuthorizationStatusFromRawValue, "managed authorization status");
}

// Written as its raw string, like the other enums.
void to_json(json& out, WorkDeviceAuthorizationRevocationReason reason) { out = std::string(rawValue(reason)); }

void from_json(const json& in, WorkDeviceAuthorizationRevocationReason& reason) {
    reason = IdentityJson::enumFromJson<WorkDeviceAuthorizationRevocationReason>(in, revocationReasonFromRawValue,
                                                                                 "revocation reason");
}

// Only the id, the account and createdAt are always written. The display label, last use and
// revocation fields appear only when set.
void to_json(json& out, const WorkDeviceManagedAuthorization& authorization) {
    out = json::object();
    out["authorizationID"] = authorization.authorizationID;
    out["accountID"] = authorization.accountID;
    putOptional(out, "displayLabel", authorization.displayLabel);
    out["createdAt"] = authorization.createdAt;
    putOptional(out, "lastUsedAt", authorization.lastUsedAt);
    putOptional(out, "revokedAt", authorization.revokedAt);
    putOptional(out, "revocationReason", authorization.revocationReason);
}

// The three required keys go through member. The label is read through optionalText, and the
// optional times and the reason through optionalValue.
WorkDeviceManagedAuthorization managedAuthorizationFromJson(const json& in) {
    return {member(in, "authorizationID").get<WorkDeviceAuthorizationID>(),
            member(in, "accountID").get<AccountID>(),
            optionalText(in, "displayLabel"),
            member(in, "createdAt").get<Timestamp>(),
            optionalValue<Timestamp>(in, "lastUsedAt"),
            optionalValue<Timestamp>(in, "revokedAt"),
            optionalValue<WorkDeviceAuthorizationRevocationReason>(in, "revocationReason")};
}

}  // namespace glimmets
