#pragma once

#include "IdentityIdentifiers.h"
#include "Timestamp.h"

#include <optional>
#include <string>
#include <string_view>

namespace glimmets {

struct OrganizationIDKind {
    static constexpr bool madeFromText = false;
    static constexpr bool codedAsBareString = false;
};
// One organisation; its JSON form is {"rawValue": "<UPPER-UUID>"}, never a bare string.
using OrganizationID = IdentityUuid<OrganizationIDKind>;

enum class OrganizationState { active, suspended, terminated };
enum class OrganizationMemberRole { member, admin };
enum class OrganizationMembershipState { active, disabled };
enum class OrganizationAdminAuditEventType { memberDisabled };

inline constexpr OrganizationAdminAuditEventType allOrganizationAdminAuditEventTypes[] = {
    OrganizationAdminAuditEventType::memberDisabled};

// Each text is the case name; construction from text is exact and case-sensitive.
std::string_view rawValue(OrganizationState state);
std::optional<OrganizationState> organizationStateFromRawValue(std::string_view text);
std::string_view rawValue(OrganizationMemberRole role);
std::optional<OrganizationMemberRole> organizationMemberRoleFromRawValue(std::string_view text);
std::string_view rawValue(OrganizationMembershipState state);
std::optional<OrganizationMembershipState> organizationMembershipStateFromRawValue(std::string_view text);
std::string_view rawValue(OrganizationAdminAuditEventType type);
std::optional<OrganizationAdminAuditEventType> organizationAdminAuditEventTypeFromRawValue(std::string_view text);

// One organisation. The display name is kept exactly as given; only an active organisation takes new members.
struct OrganizationRecord {
    OrganizationID id;
    std::string displayName;
    OrganizationState state = OrganizationState::active;

    bool operator==(const OrganizationRecord&) const = default;
};

// One account's membership of one organisation. A disabled membership keeps its role.
struct OrganizationMembership {
    OrganizationID organizationID;
    AccountID accountID;
    OrganizationMemberRole role = OrganizationMemberRole::member;
    OrganizationMembershipState state = OrganizationMembershipState::active;

    bool operator==(const OrganizationMembership&) const = default;
};

// One administrative action, as the membership store records it.
struct OrganizationAdminAuditEvent {
    Uuid eventID;
    OrganizationID organizationID;
    std::optional<AccountID> actorAccountID;
    std::optional<AccountID> subjectAccountID;
    OrganizationAdminAuditEventType eventType = OrganizationAdminAuditEventType::memberDisabled;
    Timestamp occurredAt;

    bool operator==(const OrganizationAdminAuditEvent&) const = default;
};

// Why the membership store refused; thrown as IdentityFailure<OrganizationMembershipError>.
enum class OrganizationMembershipError {
    organizationNotFound,
    membershipRequired,
    administratorRequired,
    organizationInactive,
    crossOrganizationAccessDenied,
};

// The end-user text of each case. A missing organisation, missing administrator rights and another
// organisation's data all read the same, so the text never tells which of them it was.
std::string_view customerMessage(OrganizationMembershipError error);

}  // namespace glimmets
