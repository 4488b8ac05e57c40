/*
 * Keeps organisations, per-organisation membership maps and an append-only audit list in one
 * Contents value guarded by one mutex. Each public operation takes the lock and runs the private
 * checks first: requireAdmin, then requireActiveOrganization where the organisation must be
 * active. Only after they pass does it write through setMembership or append an audit event. The
 * private helpers assume the lock is held and read contents_ directly, and membership returns a
 * pointer into the nested maps that is used only within the same locked call.
 */
#include "OrganizationMembershipStore.h"

#include <algorithm>

namespace glimmets {

// An empty Clock is replaced by Timestamp::now, so now_ is always callable in disableMember.
InMemoryOrganizationMembershipStore::InMemoryOrganizationMembershipStore(Clock now)
    : now_(now ? std::move(now) : Clock(Timestamp::now)) {}

void InMemoryOrganizationMembershipStore::provision(const OrganizationRecord& organization,
                                                    const AccountID& initialAdmin) {
    std::lock_guard lock(mutex_);
    // There is no admin check here. An organisation with the same id is replaced, and the given
    // account becomes an active admin even if it was disabled; other memberships under that id
    // stay as they were.
    contents_.organizations.insert_or_assign(organization.id, organization);
    setMembership({organization.id, initialAdmin, OrganizationMemberRole::admin, OrganizationMembershipState::active});
}

void InMemoryOrganizationMembershipStore::addMember(const OrganizationID& organizationID, const AccountID& accountID,
                                                    const AuthenticatedRequestContext& requester) {
    std::lock_guard lock(mutex_);
    requireAdmin(requester, organizationID);
    requireActiveOrganization(organizationID);
    // Overwrites any existing membership, so an admin passed here becomes an active plain member
    // and a disabled account becomes active again.
    setMembership({organizationID, accountID, OrganizationMemberRole::member, OrganizationMembershipState::active});
}

OrganizationMemberRole InMemoryOrganizationMembershipStore::ensureMember(const OrganizationID& organizationID,
                                                                         const AccountID& accountID,
                                                                         const AuthenticatedRequestContext& requester) {
    std::lock_guard lock(mutex_);
    requireAdmin(requester, organizationID);
    requireActiveOrganization(organizationID);
    // An existing active membership returns its stored role unchanged, so an active admin gets
    // admin back; only a missing membership is created.
    if (const auto* existing = membership(organizationID, accountID)) {
        if (existing->state != OrganizationMembershipState::active)
            fail(OrganizationMembershipError::membershipRequired);
        return existing->role;
    }
    setMembership({organizationID, accountID, OrganizationMemberRole::member, OrganizationMembershipState::active});
    return OrganizationMemberRole::member;
}

void InMemoryOrganizationMembershipStore::disableMember(const OrganizationID& organizationID,
                                                        const AccountID& accountID,
                                                        const AuthenticatedRequestContext& requester) {
    std::lock_guard lock(mutex_);
    requireAdmin(requester, organizationID);
    const auto* existing = membership(organizationID, accountID);
    if (!existing) fail(OrganizationMembershipError::membershipRequired);
    // The clock is read before the first change, so a throwing clock leaves the store untouched.
    const Timestamp occurredAt = now_();
    // The copy keeps the role. The audit record is appended before the membership is replaced, and
    // both happen only after every check has passed.
    auto disabled = *existing;
    disabled.state = OrganizationMembershipState::disabled;
    contents_.auditEvents.push_back({Uuid::random(), organizationID, requester.accountID, accountID,
                                     OrganizationAdminAuditEventType::memberDisabled, occurredAt});
    setMembership(disabled);
}

std::vector<OrganizationAdminAuditEvent> InMemoryOrganizationMembershipStore::adminAuditEvents(
    const OrganizationID& organizationID, const AuthenticatedRequestContext& requester) {
    std::lock_guard lock(mutex_);
    requireAdmin(requester, organizationID);
    std::vector<OrganizationAdminAuditEvent> events;
    // Filters the single list shared by all organisations. stable_sort keeps events with equal
    // occurredAt in append order: two disables stamped at the same moment come back in the order
    // they were made.
    std::copy_if(contents_.auditEvents.begin(), contents_.auditEvents.end(), std::back_inserter(events),
                 [&](const OrganizationAdminAuditEvent& event) { return event.organizationID == organizationID; });
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a.occurredAt < b.occurredAt; });
    return events;
}

InMemoryOrganizationMembershipStore::Contents InMemoryOrganizationMembershipStore::contentsForTesting() const {
    std::lock_guard lock(mutex_);
    return contents_;
}

void InMemoryOrganizationMembershipStore::requireAdmin(const AuthenticatedRequestContext& requester,
                                                       const OrganizationID& organizationID) const {
    // A requester whose own account is not active learns nothing, not even whether the organisation exists.
    if (requester.accountState != AccountState::active) fail(OrganizationMembershipError::administratorRequired);
    // After the active-account check, a missing organisation gives organizationNotFound. A present
    // organisation where the requester has no active admin membership gives administratorRequired.
    if (!contents_.organizations.contains(organizationID)) fail(OrganizationMembershipError::organizationNotFound);
    const auto* own = membership(organizationID, requester.accountID);
    if (!own || own->state != OrganizationMembershipState::active || own->role != OrganizationMemberRole::admin) {
        fail(OrganizationMembershipError::administratorRequired);
    }
}

void InMemoryOrganizationMembershipStore::requireActiveOrganization(const OrganizationID& organizationID) const {
    const auto found = contents_.organizations.find(organizationID);
    if (found == contents_.organizations.end()) fail(OrganizationMembershipError::organizationNotFound);
    if (found->second.state != OrganizationState::active) fail(OrganizationMembershipError::organizationInactive);
}

const OrganizationMembership* InMemoryOrganizationMembershipStore::membership(const OrganizationID& organizationID,
                                                                              const AccountID& accountID) const {
    const auto members = contents_.memberships.find(organizationID);
    // Null both when the organisation has no membership map and when the account is absent from
    // that map.
    if (members == contents_.memberships.end()) return nullptr;
    const auto found = members->second.find(accountID);
    return found == members->second.end() ? nullptr : &found->second;
}

void InMemoryOrganizationMembershipStore::setMembership(const OrganizationMembership& membership) {
    // operator[] creates the organisation's inner map on first use, and insert_or_assign replaces
    // any earlier record of the same account.
    contents_.memberships[membership.organizationID].insert_or_assign(membership.accountID, membership);
}

}  // namespace glimmets
