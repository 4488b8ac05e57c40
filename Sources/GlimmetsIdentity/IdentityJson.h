#pragma once

// JSON forms of the identity values, for the codecs of larger records. Included by sources and tests
// only, so that nlohmann stays out of the public headers. Decoding a value of the wrong form throws
// nlohmann::json::exception, as nlohmann's own conversions do.

#include "IdentityIdentifiers.h"
#include "IdentityKinds.h"

#include <nlohmann/json.hpp>

#include <string>

namespace glimmets {

namespace IdentityJson {
// The UUID as a JSON string, upper-case and hyphenated; either case is read back.
nlohmann::json uuidString(const Uuid& uuid);
Uuid uuidFromJson(const nlohmann::json& json);
[[noreturn]] void fail(const std::string& what);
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

}  // namespace glimmets
