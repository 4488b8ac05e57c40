#pragma once

// JSON forms of the organisation and federation values: each enumeration is its exact case text. The
// identifiers take theirs from IdentityJson.h (an organisation {"rawValue": ...}, a connection or link the
// bare UUID). Included by sources and tests only.

#include "FederationLinkPolicy.h"
#include "IdentityJson.h"
#include "OrganizationMembership.h"

namespace glimmets {

void to_json(nlohmann::json& json, OrganizationState state);
void from_json(const nlohmann::json& json, OrganizationState& state);
void to_json(nlohmann::json& json, OrganizationMemberRole role);
void from_json(const nlohmann::json& json, OrganizationMemberRole& role);
void to_json(nlohmann::json& json, OrganizationMembershipState state);
void from_json(const nlohmann::json& json, OrganizationMembershipState& state);
void to_json(nlohmann::json& json, OrganizationAdminAuditEventType type);
void from_json(const nlohmann::json& json, OrganizationAdminAuditEventType& type);
void to_json(nlohmann::json& json, FederationProtocolKind kind);
void from_json(const nlohmann::json& json, FederationProtocolKind& kind);
void to_json(nlohmann::json& json, FederationConnectionState state);
void from_json(const nlohmann::json& json, FederationConnectionState& state);
void to_json(nlohmann::json& json, OrganizationIdentityLinkState state);
void from_json(const nlohmann::json& json, OrganizationIdentityLinkState& state);
void to_json(nlohmann::json& json, FederationLinkDenial denial);
void from_json(const nlohmann::json& json, FederationLinkDenial& denial);

}  // namespace glimmets
