/*
 * Converts a stored session to and from the JSON text kept in the secure item. Encoding refuses a
 * non-finite expiry, so each payload it writes carries a number that decode accepts back. Decoding
 * rejects the whole payload on the first malformed member rather than dropping that member.
 */
#include "KeychainSessionPayload.h"

#include "IdentityJson.h"
#include "Foundation/JsonDocumentParse.h"

#include <cmath>

namespace glimmets {

using nlohmann::json;

std::optional<std::string> KeychainSessionPayload::encode(const StoredClientSession& session) {
    const double expiresAt = session.expiresAt.secondsSinceReferenceDate();
    // JSON has no NaN or infinity; such a value would not come back as a number, and decode would
    // refuse the payload.
    if (!std::isfinite(expiresAt)) return std::nullopt;
    json payload = json::object();
    if (session.accountID) payload["accountID"] = IdentityJson::uuidString(session.accountID->rawValue());
    if (session.sessionID) payload["sessionID"] = IdentityJson::uuidString(session.sessionID->rawValue());
    payload["credential"] = session.credential.withValue([](std::string_view text) { return std::string(text); });
    payload["expiresAt"] = expiresAt;
    return payload.dump();
}

std::optional<StoredClientSession> KeychainSessionPayload::decode(std::string_view data) {
    const json payload = parseJsonDocument<json>(data);
    // A JSON value other than an object, such as an array or a string, returns no value.
    if (!payload.is_object()) return std::nullopt;

    // Missing and null are both "absent"; anything else must be a UUID string.
    bool malformed = false;
    auto optionalUuid = [&](const char* key) -> std::optional<Uuid> {
        const auto found = payload.find(key);
        if (found == payload.end() || found->is_null()) return std::nullopt;
        // A non-string, such as a number, counts as malformed just like an unparseable UUID
        // string.
        const auto uuid = found->is_string() ? Uuid::parse(found->get_ref<const std::string&>()) : std::nullopt;
        if (!uuid) malformed = true;
        return uuid;
    };
    const auto accountUuid = optionalUuid("accountID");
    const auto sessionUuid = optionalUuid("sessionID");
    // Both identifiers are read before this check, so the flag covers either; one bad identifier
    // rejects the whole payload.
    if (malformed) return std::nullopt;

    const auto credentialText = payload.find("credential");
    const auto expiresAt = payload.find("expiresAt");
    if (credentialText == payload.end() || !credentialText->is_string()) return std::nullopt;
    // Any JSON number is accepted, integer or fractional, and get<double> converts it.
    if (expiresAt == payload.end() || !expiresAt->is_number()) return std::nullopt;
    auto credential = SessionCredential::make(credentialText->get<std::string>());
    if (!credential) return std::nullopt;

    return StoredClientSession{
        accountUuid ? std::optional(AccountID(*accountUuid)) : std::nullopt,
        sessionUuid ? std::optional(SessionID(*sessionUuid)) : std::nullopt,
        std::move(*credential),
        Timestamp::fromSecondsSinceReferenceDate(expiresAt->get<double>()),
    };
}

}  // namespace glimmets
