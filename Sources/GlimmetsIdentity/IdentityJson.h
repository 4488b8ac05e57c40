#pragma once

// JSON forms of the identity values, for the codecs of larger records. Included by sources and tests
// only, so that nlohmann stays out of the public headers. Decoding a value of the wrong form throws
// nlohmann::json::exception, as nlohmann's own conversions do.

#include "IdentityDigest.h"
#include "IdentityIdentifiers.h"
#include "IdentityKinds.h"
#include "IdentityLinks.h"
#include "SessionRepository.h"
#include "Timestamp.h"
#include "WorkDeviceManagedAuthorization.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <utility>

namespace glimmets {

namespace IdentityJson {
// The UUID as a JSON string, upper-case and hyphenated; either case is read back.
nlohmann::json uuidString(const Uuid& uuid);
Uuid uuidFromJson(const nlohmann::json& json);
[[noreturn]] void fail(const std::string& what);

// A case read from its text; anything but one of the exact texts fails.
template <class Enum, class FromRaw>
Enum enumFromJson(const nlohmann::json& json, FromRaw fromRaw, const char* what) {
    if (!json.is_string()) fail(std::string("expected a string for ") + what);
    const auto value = fromRaw(json.template get_ref<const std::string&>());
    if (!value) fail(std::string("unknown ") + what);
    return *value;
}
}  // namespace IdentityJson

// An account identifier is a bare UUID string; every other identifier is {"rawValue": "<UUID>"}.
template <class Kind>
void to_json(nlohmann::json& json, const IdentityUuid<Kind>& id) {
    if constexpr (Kind::codedAsBareString) {
        json = IdentityJson::uuidString(id.rawValue());
    } else {
        json = nlohmann::json::object({{"rawValue", IdentityJson::uuidString(id.rawValue())}});
    }
}

template <class Kind>
void from_json(const nlohmann::json& json, IdentityUuid<Kind>& id) {
    if constexpr (Kind::codedAsBareString) {
        id = IdentityUuid<Kind>(IdentityJson::uuidFromJson(json));
    } else {
        if (!json.is_object() || !json.contains("rawValue")) IdentityJson::fail("expected an object with \"rawValue\"");
        id = IdentityUuid<Kind>(IdentityJson::uuidFromJson(json.at("rawValue")));
    }
}

void to_json(nlohmann::json& json, SessionClientClass clientClass);
void from_json(const nlohmann::json& json, SessionClientClass& clientClass);
void to_json(nlohmann::json& json, IdentityProvider provider);
void from_json(const nlohmann::json& json, IdentityProvider& provider);

// Dates: seconds since 2001-01-01T00:00:00Z, as a number.
void to_json(nlohmann::json& json, const Timestamp& moment);
void from_json(const nlohmann::json& json, Timestamp& moment);

void to_json(nlohmann::json& json, AccountState state);
void from_json(const nlohmann::json& json, AccountState& state);
// A refused text fails with IdentityProviderSubject::invalidDescription.
void to_json(nlohmann::json& json, const IdentityProviderSubject& subject);
IdentityProviderSubject subjectFromJson(const nlohmann::json& json);
void to_json(nlohmann::json& json, const IdentityLinkKey& key);
IdentityLinkKey linkKeyFromJson(const nlohmann::json& json);
void to_json(nlohmann::json& json, const IdentityLink& link);
IdentityLink linkFromJson(const nlohmann::json& json);
void to_json(nlohmann::json& json, const AuthenticatedRequestContext& context);
void from_json(const nlohmann::json& json, AuthenticatedRequestContext& context);

void to_json(nlohmann::json& json, const AccountRecord& record);
AccountRecord accountRecordFromJson(const nlohmann::json& json);
void to_json(nlohmann::json& json, const ResolvedIdentityAccount& resolved);
ResolvedIdentityAccount resolvedAccountFromJson(const nlohmann::json& json);

// A digest is its bare string; reading applies the digest rules (lower-casing it) and fails on a broken text.
template <class Kind>
void to_json(nlohmann::json& json, const IdentityDigest<Kind>& digest) {
    json = digest.rawValue();
}
template <class Digest>
Digest digestFromJson(const nlohmann::json& json) {
    if (!json.is_string()) IdentityJson::fail("expected a string for a digest");
    auto digest = Digest::make(json.get_ref<const std::string&>());
    if (!digest) IdentityJson::fail("not a digest");
    return std::move(*digest);
}
// Absent optionals are left out; missing or null ones read as absent; unknown keys are ignored.
void to_json(nlohmann::json& json, const SessionRecord& record);
SessionRecord sessionRecordFromJson(const nlohmann::json& json);

void to_json(nlohmann::json& json, WorkDeviceAuthorizationStatus status);
void from_json(const nlohmann::json& json, WorkDeviceAuthorizationStatus& status);
// The five required keys must be there; absent optionals are left out, missing or null ones read as absent.
void to_json(nlohmann::json& json, const WorkDeviceAuthorizationRecord& record);
WorkDeviceAuthorizationRecord workDeviceAuthorizationRecordFromJson(const nlohmann::json& json);

void to_json(nlohmann::json& json, WorkDeviceManagedAuthorizationStatus status);
void from_json(const nlohmann::json& json, WorkDeviceManagedAuthorizationStatus& status);
void to_json(nlohmann::json& json, WorkDeviceAuthorizationRevocationReason reason);
void from_json(const nlohmann::json& json, WorkDeviceAuthorizationRevocationReason& reason);
// "authorizationID", "accountID" and "createdAt" are required; absent optionals are left out, missing or
// null ones read as absent; other keys are ignored.
void to_json(nlohmann::json& json, const WorkDeviceManagedAuthorization& authorization);
WorkDeviceManagedAuthorization managedAuthorizationFromJson(const nlohmann::json& json);

namespace IdentityJson {
// A required member; fails when it is missing.
const nlohmann::json& member(const nlohmann::json& object, const char* key);
// An optional member: none when missing or null.
const nlohmann::json* optionalMember(const nlohmann::json& object, const char* key);
// An optional member read as its type, or as text (failing on another kind of value).
template <class Value>
std::optional<Value> optionalValue(const nlohmann::json& object, const char* key) {
    const auto* found = optionalMember(object, key);
    if (!found) return std::nullopt;
    return found->get<Value>();
}
std::optional<std::string> optionalText(const nlohmann::json& object, const char* key);
// Writes the member only when the value is there: absent optionals are left out, never written as null.
template <class Value>
void putOptional(nlohmann::json& object, const char* key, const std::optional<Value>& value) {
    if (value) object[key] = *value;
}
}  // namespace IdentityJson

}  // namespace glimmets
