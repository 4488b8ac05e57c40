#pragma once

#include "IdentityFailure.h"
#include "IdentityLinks.h"
#include "OrganizationMembership.h"

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace glimmets {

// The membership service. Operations fail by throwing IdentityFailure<OrganizationMembershipError>; every
// operation with a requester acts only for an active administrator of the organisation concerned.
class OrganizationMembershipServicing {
public:
    virtual ~OrganizationMembershipServicing() = default;

    // Stores the organisation (replacing one of the same id) and makes `initialAdmin` its active
    // administrator. It takes no requester: only the service's own front may reach it.
    virtual void provision(const OrganizationRecord& organization, const AccountID& initialAdmin) = 0;
    // Makes the account an active plain member, whatever it was before; the organisation must be active.
    virtual void addMember(const OrganizationID& organizationID, const AccountID& accountID,
                           const AuthenticatedRequestContext& requester) = 0;
    // Disables the account's membership, keeping its role, and records who did it. Works on an inactive
    // organisation too.
    virtual void disableMember(const OrganizationID& organizationID, const AccountID& accountID,
                               const AuthenticatedRequestContext& requester) = 0;
    // The organisation's audit records, oldest first; records of one moment in the order they were written.
    virtual std::vector<OrganizationAdminAuditEvent> adminAuditEvents(const OrganizationID& organizationID,
                                                                      const AuthenticatedRequestContext& requester) = 0;
};

// Organisations, memberships and the administrative audit trail in memory. Each operation runs whole under
// one lock and makes all its checks before its first change, so a failed one leaves everything as it was.
// Nothing is ever removed: the audit trail is the record of who disabled whom and is kept whole.
class InMemoryOrganizationMembershipStore final : public OrganizationMembershipServicing {
public:
    using Clock = std::function<Timestamp()>;

    // `now` stamps the audit records; the wall clock when none is given.
    explicit InMemoryOrganizationMembershipStore(Clock now = {});

    void provision(const OrganizationRecord& organization, const AccountID& initialAdmin) override;
    void addMember(const OrganizationID& organizationID, const AccountID& accountID,
                   const AuthenticatedRequestContext& requester) override;
    // The account's role when its membership is active; a new active plain membership when it has none.
    // A disabled membership is refused with membershipRequired and stays disabled.
    OrganizationMemberRole ensureMember(const OrganizationID& organizationID, const AccountID& accountID,
                                        const AuthenticatedRequestContext& requester);
    void disableMember(const OrganizationID& organizationID, const AccountID& accountID,
                       const AuthenticatedRequestContext& requester) override;
    std::vector<OrganizationAdminAuditEvent> adminAuditEvents(const OrganizationID& organizationID,
                                                              const AuthenticatedRequestContext& requester) override;

    // Everything the store holds, for tests that check what an operation changed.
    struct Contents {
        std::map<OrganizationID, OrganizationRecord> organizations;
        std::map<OrganizationID, std::map<AccountID, OrganizationMembership>> memberships;
        std::vector<OrganizationAdminAuditEvent> auditEvents;

        bool operator==(const Contents&) const = default;
    };
    Contents contentsForTesting() const;

private:
    // Unlocked steps; the caller holds the lock.
    void requireAdmin(const AuthenticatedRequestContext& requester, const OrganizationID& organizationID) const;
    void requireActiveOrganization(const OrganizationID& organizationID) const;
    const OrganizationMembership* membership(const OrganizationID& organizationID, const AccountID& accountID) const;
    void setMembership(const OrganizationMembership& membership);

    Clock now_;
    mutable std::mutex mutex_;
    Contents contents_;
};

}  // namespace glimmets
