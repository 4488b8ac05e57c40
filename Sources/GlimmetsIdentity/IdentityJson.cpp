#include "IdentityJson.h"

namespace glimmets {

namespace {

// nlohmann's "other_error" family, so callers catch one exception type for every decoding failure.
class IdentityJsonError : public nlohmann::json::exception {
public:
    explicit IdentityJsonError(const std::string& what) : nlohmann::json::exception(599, what.c_str()) {}
};

template <class Enum, class FromRaw>
Enum enumFromJson(const nlohmann::json& json, FromRaw fromRaw, const char* what) {
    if (!json.is_string()) IdentityJson::fail(std::string("expected a string for ") + what);
    const auto value = fromRaw(json.get_ref<const std::string&>());
    if (!value) IdentityJson::fail(std::string("unknown ") + what);
    return *value;
}

}  // namespace

nlohmann::json IdentityJson::uuidString(const Uuid& uuid) { return uuid.uuidString(); }

Uuid IdentityJson::uuidFromJson(const nlohmann::json& json) {
    if (!json.is_string()) fail("expected a UUID string");
    const auto uuid = Uuid::parse(json.get_ref<const std::string&>());
    if (!uuid) fail("not a UUID");
    return *uuid;
}

void IdentityJson::fail(const std::string& what) { throw IdentityJsonError(what); }

void to_json(nlohmann::json& json, SessionClientClass clientClass) { json = std::string(rawValue(clientClass)); }

void from_json(const nlohmann::json& json, SessionClientClass& clientClass) {
    clientClass = enumFromJson<SessionClientClass>(json, sessionClientClassFromRawValue, "session client class");
}

void to_json(nlohmann::json& json, IdentityProvider provider) { json = std::string(rawValue(provider)); }

void from_json(const nlohmann::json& json, IdentityProvider& provider) {
    provider = enumFromJson<IdentityProvider>(json, identityProviderFromRawValue, "identity provider");
}

}  // namespace glimmets
