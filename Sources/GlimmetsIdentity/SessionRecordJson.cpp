/*
 * Converts a SessionRecord to and from a JSON object keyed by its field names. The writer emits
 * the three optional fields only when they are set. The reader takes required keys through
 * IdentityJson::member and optional ones through optionalMember or optionalText, so a record
 * written here reads back the same.
 */
#include "IdentityJson.h"

namespace glimmets {

using nlohmann::json;

void to_json(json& out, const SessionRecord& record) {
    out = json::object();
    out["sessionID"] = record.sessionID;
    out["accountID"] = record.accountID;
    out["credentialDigest"] = record.credentialDigest;
    out["createdAt"] = record.createdAt;
    out["expiresAt"] = record.expiresAt;
    // An unset revokedAt leaves the key out rather than writing null; the reader treats a missing
    // key as no revocation.
    if (record.revokedAt) out["revokedAt"] = *record.revokedAt;
    out["clientClass"] = record.clientClass;
    if (record.userLabel) out["userLabel"] = *record.userLabel;
    if (record.sourceAuthorizationID) out["sourceAuthorizationID"] = *record.sourceAuthorizationID;
}

SessionRecord sessionRecordFromJson(const json& in) {
    using IdentityJson::member;
    using IdentityJson::optionalMember;
    // Values are given in SessionRecord's field order. The three nullopt slots are revokedAt,
    // userLabel and sourceAuthorizationID, and they are filled in below. Adding or reordering a
    // field in SessionRecord means changing this list.
    SessionRecord record{member(in, "sessionID").get<SessionID>(),
                         member(in, "accountID").get<AccountID>(),
                         digestFromJson<SessionCredentialDigest>(member(in, "credentialDigest")),
                         member(in, "createdAt").get<Timestamp>(),
                         member(in, "expiresAt").get<Timestamp>(),
                         std::nullopt,
                         member(in, "clientClass").get<SessionClientClass>(),
                         std::nullopt,
                         std::nullopt};
    if (const auto* revoked = optionalMember(in, "revokedAt")) record.revokedAt = revoked->get<Timestamp>();
    // The label goes through optionalText, so the reader's text rules apply, not a plain
    // get<std::string>.
    record.userLabel = IdentityJson::optionalText(in, "userLabel");
    if (const auto* source = optionalMember(in, "sourceAuthorizationID")) {
        record.sourceAuthorizationID = source->get<WorkDeviceAuthorizationID>();
    }
    return record;
}

}  // namespace glimmets
