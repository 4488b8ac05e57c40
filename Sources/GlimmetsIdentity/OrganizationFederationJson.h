#pragma once

// JSON forms of the organisation and federation values: each enumeration is its exact case text. The
// identifiers take theirs from IdentityJson.h (an organisation {"rawValue": ...}, a connection or link the
// bare UUID). Included by sources and tests only.

#include "FederationLinkPolicy.h"
#include "IdentityJson.h"
#include "OrganizationMembership.h"

#include <string>

namespace glimmets {

namespace IdentityJson {

// The enumerations written as their `rawValue` text, each with the function that reads a text back.
template <class Enum>
struct CaseText {};
template <>
struct CaseText<OrganizationState> {
    static constexpr auto fromText = organizationStateFromRawValue;
};
template <>
struct CaseText<OrganizationMemberRole> {
    static constexpr auto fromText = organizationMemberRoleFromRawValue;
};
template <>
struct CaseText<OrganizationMembershipState> {
    static constexpr auto fromText = organizationMembershipStateFromRawValue;
};
template <>
struct CaseText<OrganizationAdminAuditEventType> {
    static constexpr auto fromText = organizationAdminAuditEventTypeFromRawValue;
};
template <>
struct CaseText<FederationProtocolKind> {
    static constexpr auto fromText = federationProtocolKindFromRawValue;
};
template <>
struct CaseText<FederationConnectionState> {
    static constexpr auto fromText = federationConnectionStateFromRawValue;
};
template <>
struct CaseText<OrganizationIdentityLinkState> {
    static constexpr auto fromText = organizationIdentityLinkStateFromRawValue;
};
template <>
struct CaseText<FederationLinkDenial> {
    static constexpr auto fromText = federationLinkDenialFromRawValue;
};

template <class Enum>
concept CodedAsCaseText = requires {
    CaseText<Enum>::fromText;
};

}  // namespace IdentityJson

template <IdentityJson::CodedAsCaseText Enum>
void to_json(nlohmann::json& json, Enum value) {
    json = std::string(rawValue(value));
}

// Only the exact texts are read; another letter case fails.
template <IdentityJson::CodedAsCaseText Enum>
void from_json(const nlohmann::json& json, Enum& value) {
    value = IdentityJson::enumFromJson<Enum>(json, IdentityJson::CaseText<Enum>::fromText, "case text");
}

}  // namespace glimmets
