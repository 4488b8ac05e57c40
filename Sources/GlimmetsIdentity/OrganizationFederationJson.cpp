/*
 * Gives each organisation and federation enum a JSON form as its raw text. The to_json and
 * from_json pairs sit in the enums' namespace, where nlohmann finds them by argument-dependent
 * lookup; writing uses rawValue, and reading uses the kind's FromRawValue parser through
 * IdentityJson::enumFromJson.
 */
#include "OrganizationFederationJson.h"

namespace glimmets {

namespace {

// Replaces the whole JSON value with a string, whatever it held before.
template <class Enum>
void writeText(nlohmann::json& json, Enum value) {
    json = std::string(rawValue(value));
}

}  // namespace

void to_json(nlohmann::json& json, OrganizationState state) { writeText(json, state); }
// The label names the kind for enumFromJson; the parser passed in decides which texts are
// accepted.
void from_json(const nlohmann::json& json, OrganizationState& state) {
    state = IdentityJson::enumFromJson<OrganizationState>(json, organizationStateFromRawValue, "organization state");
}

void to_json(nlohmann::json& json, OrganizationMemberRole role) { writeText(json, role); }
void from_json(const nlohmann::json& json, OrganizationMemberRole& role) {
    // Same pattern as the organisation state: only the texts that parser accepts read back.
    role = IdentityJson::enumFromJson<OrganizationMemberRole>(json, organizationMemberRoleFromRawValue, "member role");
}

void to_json(nlohmann::json& json, OrganizationMembershipState state) { writeText(json, state); }
void from_json(const nlohmann::json& json, OrganizationMembershipState& state) {
    state = IdentityJson::enumFromJson<OrganizationMembershipState>(json, organizationMembershipStateFromRawValue,
                                                                    "membership state");
}

void to_json(nlohmann::json& json, OrganizationAdminAuditEventType type) { writeText(json, type); }
void from_json(const nlohmann::json& json, OrganizationAdminAuditEventType& type) {
    // Each reader assigns only after enumFromJson returns, so the target keeps its old value if
    // that call throws.
    type = IdentityJson::enumFromJson<OrganizationAdminAuditEventType>(
        json, organizationAdminAuditEventTypeFromRawValue, "audit event type");
}

void to_json(nlohmann::json& json, FederationProtocolKind kind) { writeText(json, kind); }
void from_json(const nlohmann::json& json, FederationProtocolKind& kind) {
    kind = IdentityJson::enumFromJson<FederationProtocolKind>(json, federationProtocolKindFromRawValue,
                                                              "federation protocol kind");
}

void to_json(nlohmann::json& json, FederationConnectionState state) { writeText(json, state); }
void from_json(const nlohmann::json& json, FederationConnectionState& state) {
    // Connection states take the same route; nothing here checks that a state fits its connection.
    state = IdentityJson::enumFromJson<FederationConnectionState>(json, federationConnectionStateFromRawValue,
                                                                  "federation connection state");
}

void to_json(nlohmann::json& json, OrganizationIdentityLinkState state) { writeText(json, state); }
void from_json(const nlohmann::json& json, OrganizationIdentityLinkState& state) {
    state = IdentityJson::enumFromJson<OrganizationIdentityLinkState>(json, organizationIdentityLinkStateFromRawValue,
                                                                      "identity link state");
}

void to_json(nlohmann::json& json, FederationLinkDenial denial) { writeText(json, denial); }
void from_json(const nlohmann::json& json, FederationLinkDenial& denial) {
    // Denials travel as text just as states do, so a link refusal reads back from JSON by the same
    // rule.
    denial = IdentityJson::enumFromJson<FederationLinkDenial>(json, federationLinkDenialFromRawValue,
                                                              "federation link denial");
}

}  // namespace glimmets
