/*
 * Gives each organisation enumeration its text through a fixed two-way table, and maps membership
 * errors to end-user text. rawValue looks a case up in its table and each FromRawValue function
 * looks a text back up, so the table is the one place where a case and its text are paired.
 */
#include "OrganizationMembership.h"

#include "Foundation/RawValueTable.h"

namespace glimmets {

namespace {

constexpr RawValueTable<OrganizationState, 3> organizationStates{{
    {OrganizationState::active, "active"},
    {OrganizationState::suspended, "suspended"},
    {OrganizationState::terminated, "terminated"},
}};

constexpr RawValueTable<OrganizationMemberRole, 2> memberRoles{{
    {OrganizationMemberRole::member, "member"},
    {OrganizationMemberRole::admin, "admin"},
}};

constexpr RawValueTable<OrganizationMembershipState, 2> membershipStates{{
    {OrganizationMembershipState::active, "active"},
    {OrganizationMembershipState::disabled, "disabled"},
}};

// Holds a single row, as the enumeration has a single case.
constexpr RawValueTable<OrganizationAdminAuditEventType, 1> auditEventTypes{{
    {OrganizationAdminAuditEventType::memberDisabled, "memberDisabled"},
}};

constexpr std::string_view notFoundMessage = "We couldn't find what you asked for.";

}  // namespace

std::string_view rawValue(OrganizationState state) { return rawValueOf(organizationStates, state); }

// Gives an empty optional when no row matches; "Active", for example, matches nothing because only
// the exact text is accepted.
std::optional<OrganizationState> organizationStateFromRawValue(std::string_view text) {
    return caseForRawValue(organizationStates, text);
}

std::string_view rawValue(OrganizationMemberRole role) { return rawValueOf(memberRoles, role); }

std::optional<OrganizationMemberRole> organizationMemberRoleFromRawValue(std::string_view text) {
    return caseForRawValue(memberRoles, text);
}

std::string_view rawValue(OrganizationMembershipState state) { return rawValueOf(membershipStates, state); }

std::optional<OrganizationMembershipState> organizationMembershipStateFromRawValue(std::string_view text) {
    return caseForRawValue(membershipStates, text);
}

std::string_view rawValue(OrganizationAdminAuditEventType type) { return rawValueOf(auditEventTypes, type); }

std::optional<OrganizationAdminAuditEventType> organizationAdminAuditEventTypeFromRawValue(std::string_view text) {
    return caseForRawValue(auditEventTypes, text);
}

std::string_view customerMessage(OrganizationMembershipError error) {
    switch (error) {
        case OrganizationMembershipError::membershipRequired:
            return "That account is not an active member of this organization.";
        case OrganizationMembershipError::organizationInactive: return "This organization is not active.";
        case OrganizationMembershipError::organizationNotFound:
        case OrganizationMembershipError::administratorRequired:
        // These three leave the switch and reach the shared not-found text below. Any case the
        // switch does not name would end there as well.
        case OrganizationMembershipError::crossOrganizationAccessDenied: break;
    }
    return notFoundMessage;
}

}  // namespace glimmets
