/*
 * Converts the identity types to and from nlohmann JSON. Enums are written as their raw text,
 * timestamps as seconds since the reference date, and records as objects with fixed member names.
 * Some types are read by from_json overloads that get<> finds; others are read by named functions
 * such as linkFromJson and accountRecordFromJson. Readers go through member and optionalMember,
 * which check the shape and throw IdentityJsonError on any mismatch.
 */
#include "IdentityJson.h"

namespace glimmets {

namespace {

// nlohmann's "other_error" family, so callers catch one exception type for every decoding failure.
class IdentityJsonError : public nlohmann::json::exception {
public:
    explicit IdentityJsonError(const std::string& what) : nlohmann::json::exception(599, what.c_str()) {}
};

}  // namespace

nlohmann::json IdentityJson::uuidString(const Uuid& uuid) { return uuid.uuidString(); }

// Only a JSON string that Uuid::parse reads is accepted. A number or an object fails with
// "expected a UUID string", and a malformed string fails with "not a UUID".
Uuid IdentityJson::uuidFromJson(const nlohmann::json& json) {
    if (!json.is_string()) fail("expected a UUID string");
    const auto uuid = Uuid::parse(json.get_ref<const std::string&>());
    if (!uuid) fail("not a UUID");
    return *uuid;
}

void IdentityJson::fail(const std::string& what) { throw IdentityJsonError(what); }

void to_json(nlohmann::json& json, SessionClientClass clientClass) { json = std::string(rawValue(clientClass)); }

// enumFromJson is given the raw-value lookup and a name for the type to use in its error message.
void from_json(const nlohmann::json& json, SessionClientClass& clientClass) {
    clientClass =
        IdentityJson::enumFromJson<SessionClientClass>(json, sessionClientClassFromRawValue, "session client class");
}

void to_json(nlohmann::json& json, IdentityProvider provider) { json = std::string(rawValue(provider)); }

void from_json(const nlohmann::json& json, IdentityProvider& provider) {
    provider = IdentityJson::enumFromJson<IdentityProvider>(json, identityProviderFromRawValue, "identity provider");
}

// The value counts seconds from the reference date, not from 1970, so a reader must use
// fromSecondsSinceReferenceDate to get the same instant back.
void to_json(nlohmann::json& json, const Timestamp& moment) { json = moment.secondsSinceReferenceDate(); }

void from_json(const nlohmann::json& json, Timestamp& moment) {
    // Integers and fractions both pass, since get<double> converts either. A string, such as a
    // written-out date, fails.
    if (!json.is_number()) IdentityJson::fail("expected a date as seconds");
    moment = Timestamp::fromSecondsSinceReferenceDate(json.get<double>());
}

void to_json(nlohmann::json& json, AccountState state) { json = std::string(rawValue(state)); }

void from_json(const nlohmann::json& json, AccountState& state) {
    state = IdentityJson::enumFromJson<AccountState>(json, accountStateFromRawValue, "account state");
}

void to_json(nlohmann::json& json, const IdentityProviderSubject& subject) { json = subject.rawValue(); }

IdentityProviderSubject subjectFromJson(const nlohmann::json& json) {
    if (!json.is_string()) IdentityJson::fail("expected a string for an identity provider subject");
    auto subject = IdentityProviderSubject::make(json.get<std::string>());
    // A string that IdentityProviderSubject::make refuses fails with that type's
    // invalidDescription.
    if (!subject) IdentityJson::fail(IdentityProviderSubject::invalidDescription);
    return std::move(*subject);
}

void to_json(nlohmann::json& json, const IdentityLinkKey& key) {
    json = {{"provider", key.provider}, {"providerSubject", key.providerSubject}};
}

IdentityLinkKey linkKeyFromJson(const nlohmann::json& json) {
    // The provider is read through its from_json via get. The subject has no from_json here, so
    // subjectFromJson reads it.
    return {IdentityJson::member(json, "provider").get<IdentityProvider>(),
            subjectFromJson(IdentityJson::member(json, "providerSubject"))};
}

void to_json(nlohmann::json& json, const IdentityLink& link) {
    json = {{"accountID", link.accountID}, {"key", link.key}, {"createdAt", link.createdAt}};
    // An unset lastAuthenticatedAt is left out rather than written as null. The reader treats a
    // missing member and null alike.
    if (link.lastAuthenticatedAt) json["lastAuthenticatedAt"] = *link.lastAuthenticatedAt;
}

IdentityLink linkFromJson(const nlohmann::json& json) {
    IdentityLink link{IdentityJson::member(json, "accountID").get<AccountID>(),
                      linkKeyFromJson(IdentityJson::member(json, "key")),
                      IdentityJson::member(json, "createdAt").get<Timestamp>(), std::nullopt};
    if (const auto* last = IdentityJson::optionalMember(json, "lastAuthenticatedAt")) {
        link.lastAuthenticatedAt = last->get<Timestamp>();
    }
    return link;
}

void to_json(nlohmann::json& json, const AuthenticatedRequestContext& context) {
    json = {{"accountID", context.accountID}, {"accountState", context.accountState}};
}

void from_json(const nlohmann::json& json, AuthenticatedRequestContext& context) {
    context = {IdentityJson::member(json, "accountID").get<AccountID>(),
               IdentityJson::member(json, "accountState").get<AccountState>()};
}

void to_json(nlohmann::json& json, const AccountRecord& record) {
    json = {{"accountID", record.accountID},
            {"state", record.state},
            {"createdAt", record.createdAt},
            {"updatedAt", record.updatedAt}};
}

AccountRecord accountRecordFromJson(const nlohmann::json& json) {
    return {IdentityJson::member(json, "accountID").get<AccountID>(),
            IdentityJson::member(json, "state").get<AccountState>(),
            IdentityJson::member(json, "createdAt").get<Timestamp>(),
            IdentityJson::member(json, "updatedAt").get<Timestamp>()};
}

void to_json(nlohmann::json& json, const ResolvedIdentityAccount& resolved) {
    json = {{"account", resolved.account},
            {"identityLink", resolved.identityLink},
            {"createdAccount", resolved.createdAccount}};
}

ResolvedIdentityAccount resolvedAccountFromJson(const nlohmann::json& json) {
    const auto& created = IdentityJson::member(json, "createdAccount");
    // The type is checked first so that a non-boolean fails as IdentityJsonError, not as
    // nlohmann's own type error from get<bool>.
    if (!created.is_boolean()) IdentityJson::fail("expected a boolean for \"createdAccount\"");
    return {accountRecordFromJson(IdentityJson::member(json, "account")),
            linkFromJson(IdentityJson::member(json, "identityLink")), created.get<bool>()};
}

// The result refers into `object` and is valid only as long as it is. A non-object or a missing
// key throws instead of returning.
const nlohmann::json& IdentityJson::member(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) fail("expected an object");
    const auto found = object.find(key);
    if (found == object.end()) fail(std::string("missing \"") + key + "\"");
    return *found;
}

const nlohmann::json* IdentityJson::optionalMember(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) fail("expected an object");
    const auto found = object.find(key);
    // A member present as null counts as absent, so optionalText and linkFromJson treat null like
    // a missing key.
    if (found == object.end() || found->is_null()) return nullptr;
    return &*found;
}

std::optional<std::string> IdentityJson::optionalText(const nlohmann::json& object, const char* key) {
    const auto* found = optionalMember(object, key);
    if (!found) return std::nullopt;
    // A present value that is not a string fails rather than being ignored.
    if (!found->is_string()) fail(std::string("expected a string for \"") + key + "\"");
    return found->get<std::string>();
}

}  // namespace glimmets
