/*
 * Tests the in-memory membership store, which holds organisation records, per-organisation
 * memberships and admin audit events, and puts an administrator check in front of each operation
 * that takes a requester. provision writes an organisation record and makes an account its active
 * admin, with no requester and no audit event. addMember, ensureMember and disableMember each
 * change one membership, and adminAuditEvents reads the log. disableMember appends one event per
 * call, stamped from the clock the store was built with. contentsForTesting snapshots all three
 * collections, so tests can show that a refused call changed nothing.
 */
#include "IdentityDomainFakes.h"
#include "OrganizationMembershipStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace glimmets;
using testsupport::failureOf;

namespace {

using MembershipError = OrganizationMembershipError;
using Role = OrganizationMemberRole;
using MembershipState = OrganizationMembershipState;

// A store with one active organisation whose administrator is `admin`, read from a clock the test sets.
struct MembershipFixture {
    // Read by the store on each timestamped write; tests move it between calls to place audit
    // events in time.
    Timestamp clock{1000};
    // The lambda captures this, so the fixture has to stay where it was built; a copy would leave
    // the store reading the original's clock.
    InMemoryOrganizationMembershipStore store{[this] { return clock; }};
    OrganizationID organization;
    AccountID admin;

    // Every fixture starts with the organisation active and admin as its active administrator.
    MembershipFixture() { store.provision({organization, "Acme", OrganizationState::active}, admin); }

    AuthenticatedRequestContext adminRequest() const { return {admin, AccountState::active}; }

    std::optional<OrganizationMembership> membership(const AccountID& account) const {
        // Works on a snapshot, so the result does not follow later changes to the store.
        const auto contents = store.contentsForTesting();
        const auto members = contents.memberships.find(organization);
        if (members == contents.memberships.end()) return std::nullopt;
        const auto found = members->second.find(account);
        if (found == members->second.end()) return std::nullopt;
        return found->second;
    }
    OrganizationMembership expected(const AccountID& account, Role role, MembershipState state) const {
        return {organization, account, role, state};
    }
};

using RequesterOperation = std::function<void(InMemoryOrganizationMembershipStore&, const OrganizationID&,
                                              const AuthenticatedRequestContext&)>;

// Every operation that takes a requester, acting on a fresh account.
std::vector<std::pair<const char*, RequesterOperation>> requesterOperations() {
    // Each entry acts on a default-constructed account, which the tests treat as one the store has
    // never seen.
    return {
        {"addMember",
         [](auto& store, const auto& org, const auto& requester) { store.addMember(org, AccountID(), requester); }},
        {"ensureMember",
         [](auto& store, const auto& org, const auto& requester) { store.ensureMember(org, AccountID(), requester); }},
        {"disableMember",
         [](auto& store, const auto& org, const auto& requester) { store.disableMember(org, AccountID(), requester); }},
        {"adminAuditEvents",
         [](auto& store, const auto& org, const auto& requester) { store.adminAuditEvents(org, requester); }},
    };
}

}  // namespace

TEST(InMemoryOrganizationMembershipStore, AdministratorCheckRunsInOrderForEveryOperationAndChangesNothing) {
    struct Case {
        const char* name;
        // Sets the requester up in the fixture and names the organisation asked about.
        std::function<std::pair<AuthenticatedRequestContext, OrganizationID>(MembershipFixture&)> arrange;
        MembershipError expected;
    };
    // Builds arrange functions that keep the real admin but give its account another state, and
    // ask about either the fixture's organisation or an unknown one.
    const auto inactive = [](AccountState state, bool knownOrganization) {
        return [=](MembershipFixture& f) {
            return std::pair{AuthenticatedRequestContext{f.admin, state},
                             knownOrganization ? f.organization : OrganizationID()};
        };
    };
    // The rows fix the check order: an inactive requester account is refused as
    // administratorRequired even for an unknown organisation, and only an active one reaches
    // organizationNotFound. After that the requester needs an active admin membership in that very
    // organisation.
    const Case cases[] = {
        {"deletion pending admin, unknown organisation", inactive(AccountState::deletionPending, false),
         MembershipError::administratorRequired},
        {"disabled admin, unknown organisation", inactive(AccountState::disabled, false),
         MembershipError::administratorRequired},
        {"deleted admin, own organisation", inactive(AccountState::deleted, true),
         MembershipError::administratorRequired},
        {"active admin, unknown organisation", inactive(AccountState::active, false),
         MembershipError::organizationNotFound},
        {"stranger",
         [](MembershipFixture& f) {
             return std::pair{AuthenticatedRequestContext{AccountID(), AccountState::active}, f.organization};
         },
         MembershipError::administratorRequired},
        {"plain member",
         [](MembershipFixture& f) {
             const AccountID member;
             // Setup runs before the snapshot below, so only the operation itself is compared.
             f.store.addMember(f.organization, member, f.adminRequest());
             return std::pair{AuthenticatedRequestContext{member, AccountState::active}, f.organization};
         },
         MembershipError::administratorRequired},
        {"disabled admin membership",
         [](MembershipFixture& f) {
             const AccountID second;
             f.store.provision({f.organization, "Acme", OrganizationState::active}, second);
             // A disabled admin keeps the admin role but no longer passes the check.
             f.store.disableMember(f.organization, second, f.adminRequest());
             return std::pair{AuthenticatedRequestContext{second, AccountState::active}, f.organization};
         },
         MembershipError::administratorRequired},
        {"admin of another organisation",
         [](MembershipFixture& f) {
             const OrganizationID other;
             const AccountID otherAdmin;
             f.store.provision({other, "Other", OrganizationState::active}, otherAdmin);
             return std::pair{AuthenticatedRequestContext{otherAdmin, AccountState::active}, f.organization};
         },
         MembershipError::administratorRequired},
    };
    for (const auto& c : cases) {
        for (const auto& [operationName, operation] : requesterOperations()) {
            // A fresh fixture for each row and operation, since arrange changes the store.
            MembershipFixture f;
            const auto [requester, organization] = c.arrange(f);
            const auto before = f.store.contentsForTesting();
            EXPECT_EQ(failureOf<MembershipError>([&] { operation(f.store, organization, requester); }), c.expected)
                << c.name << ": " << operationName;
            // Each refusal leaves organisations, memberships and audit events exactly as they
            // were.
            EXPECT_EQ(f.store.contentsForTesting(), before) << c.name << ": " << operationName;
        }
    }
}

TEST(InMemoryOrganizationMembershipStore, InactiveOrganisationRefusesNewMembersButStillDisablesAndAudits) {
    for (const auto state : {OrganizationState::suspended, OrganizationState::terminated}) {
        MembershipFixture f;
        const AccountID member;
        f.store.addMember(f.organization, member, f.adminRequest());
        // Provisioning again with a suspended or terminated state replaces the record's state and
        // leaves the members in place.
        f.store.provision({f.organization, "Acme", state}, f.admin);
        const auto before = f.store.contentsForTesting();

        EXPECT_EQ(failureOf<MembershipError>([&] { f.store.addMember(f.organization, AccountID(), f.adminRequest()); }),
                  MembershipError::organizationInactive);
        EXPECT_EQ(failureOf<MembershipError>([&] { f.store.ensureMember(f.organization, member, f.adminRequest()); }),
                  MembershipError::organizationInactive);
        EXPECT_EQ(f.store.contentsForTesting(), before);

        f.store.disableMember(f.organization, member, f.adminRequest());
        // Disabling works on an inactive organisation and keeps the member's role.
        EXPECT_EQ(f.membership(member), f.expected(member, Role::member, MembershipState::disabled));
        // That disable wrote the only audit event; provision and addMember wrote none.
        EXPECT_EQ(f.store.adminAuditEvents(f.organization, f.adminRequest()).size(), 1u);
    }
}

TEST(InMemoryOrganizationMembershipStore, ProvisionReplacesTheRecordKeepsMembersAndMakesAnActiveAdmin) {
    MembershipFixture f;
    const AccountID member, formerMember;
    f.store.addMember(f.organization, member, f.adminRequest());
    f.store.addMember(f.organization, formerMember, f.adminRequest());
    f.store.disableMember(f.organization, formerMember, f.adminRequest());
    const auto auditBefore = f.store.contentsForTesting().auditEvents;

    // Provision replaces the name and state and reactivates formerMember as admin, touching no
    // other membership.
    f.store.provision({f.organization, "Acme Two", OrganizationState::suspended}, formerMember);
    const auto contents = f.store.contentsForTesting();
    EXPECT_EQ(contents.organizations.at(f.organization),
              (OrganizationRecord{f.organization, "Acme Two", OrganizationState::suspended}));
    EXPECT_EQ(f.membership(formerMember), f.expected(formerMember, Role::admin, MembershipState::active));
    EXPECT_EQ(f.membership(member), f.expected(member, Role::member, MembershipState::active));
    // The first admin stays admin beside the newly provisioned one.
    EXPECT_EQ(f.membership(f.admin), f.expected(f.admin, Role::admin, MembershipState::active));
    EXPECT_EQ(contents.auditEvents, auditBefore);
}

TEST(InMemoryOrganizationMembershipStore, AddMemberLeavesAnActivePlainMemberWhateverItWas) {
    MembershipFixture f;
    const AccountID fresh, disabledAdmin;
    f.store.provision({f.organization, "Acme", OrganizationState::active}, disabledAdmin);
    f.store.disableMember(f.organization, disabledAdmin, f.adminRequest());

    // fresh is added and the disabled admin is reactivated but demoted; the requester demotes
    // itself last, so the earlier calls still pass the check.
    for (const auto& account : {fresh, disabledAdmin, f.admin}) {
        f.store.addMember(f.organization, account, f.adminRequest());
        EXPECT_EQ(f.membership(account), f.expected(account, Role::member, MembershipState::active));
    }
    // The requester demoted itself and is no longer an administrator.
    EXPECT_EQ(failureOf<MembershipError>([&] { f.store.addMember(f.organization, AccountID(), f.adminRequest()); }),
              MembershipError::administratorRequired);
    // The one event comes from disabling disabledAdmin; the addMember calls wrote none.
    EXPECT_EQ(f.store.contentsForTesting().auditEvents.size(), 1u);
}

TEST(InMemoryOrganizationMembershipStore, EnsureMemberReturnsTheRoleAddsOnceAndNeverReactivates) {
    MembershipFixture f;
    const AccountID account;
    EXPECT_EQ(f.store.ensureMember(f.organization, account, f.adminRequest()), Role::member);
    const auto afterFirst = f.store.contentsForTesting();
    // A second call for an active member returns the role and writes nothing.
    EXPECT_EQ(f.store.ensureMember(f.organization, account, f.adminRequest()), Role::member);
    EXPECT_EQ(f.store.contentsForTesting(), afterFirst);
    // An existing admin keeps its role, and ensureMember reports it rather than demoting it.
    EXPECT_EQ(f.store.ensureMember(f.organization, f.admin, f.adminRequest()), Role::admin);

    f.store.disableMember(f.organization, account, f.adminRequest());
    const auto disabled = f.store.contentsForTesting();
    // A disabled membership is refused rather than reactivated, and the refusal writes nothing.
    EXPECT_EQ(failureOf<MembershipError>([&] { f.store.ensureMember(f.organization, account, f.adminRequest()); }),
              MembershipError::membershipRequired);
    EXPECT_EQ(f.store.contentsForTesting(), disabled);
    // addMember is the way back to an active membership.
    f.store.addMember(f.organization, account, f.adminRequest());
    EXPECT_EQ(f.membership(account), f.expected(account, Role::member, MembershipState::active));
}

TEST(InMemoryOrganizationMembershipStore, DisableMemberKeepsTheRoleAndAppendsOneRecordAtTheClock) {
    MembershipFixture f;
    const AccountID coAdmin;
    f.store.provision({f.organization, "Acme", OrganizationState::active}, coAdmin);

    // Disabling an account with no membership fails and writes no audit event.
    EXPECT_EQ(failureOf<MembershipError>([&] { f.store.disableMember(f.organization, AccountID(), f.adminRequest()); }),
              MembershipError::membershipRequired);
    EXPECT_TRUE(f.store.contentsForTesting().auditEvents.empty());

    f.clock = Timestamp{2000};
    f.store.disableMember(f.organization, coAdmin, f.adminRequest());
    EXPECT_EQ(f.membership(coAdmin), f.expected(coAdmin, Role::admin, MembershipState::disabled));
    f.clock = Timestamp{3000};
    // Disabling an already disabled member still appends a second event, stamped at the new clock
    // time.
    f.store.disableMember(f.organization, coAdmin, f.adminRequest());
    EXPECT_EQ(f.membership(coAdmin), f.expected(coAdmin, Role::admin, MembershipState::disabled));

    const auto events = f.store.adminAuditEvents(f.organization, f.adminRequest());
    ASSERT_EQ(events.size(), 2u);
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].organizationID, f.organization);
        EXPECT_EQ(events[i].actorAccountID, f.admin);
        EXPECT_EQ(events[i].subjectAccountID, coAdmin);
        EXPECT_EQ(events[i].eventType, OrganizationAdminAuditEventType::memberDisabled);
        // occurredAt is the clock at each call: 2000, then 3000.
        EXPECT_EQ(events[i].occurredAt, (Timestamp{i == 0 ? 2000.0 : 3000.0}));
    }
    // Each event gets its own ID.
    EXPECT_NE(events[0].eventID, events[1].eventID);
}

TEST(InMemoryOrganizationMembershipStore, AdminWhoDisablesItselfLosesTheCheckUntilProvisionedAgain) {
    MembershipFixture f;
    f.store.disableMember(f.organization, f.admin, f.adminRequest());
    EXPECT_EQ(f.membership(f.admin), f.expected(f.admin, Role::admin, MembershipState::disabled));
    // The admin's own disabled membership fails the check even for a read-only call.
    EXPECT_EQ(failureOf<MembershipError>([&] { f.store.adminAuditEvents(f.organization, f.adminRequest()); }),
              MembershipError::administratorRequired);
    f.store.provision({f.organization, "Acme", OrganizationState::active}, f.admin);
    // Provision reactivates the admin, and the earlier self-disable is the one event.
    EXPECT_EQ(f.store.adminAuditEvents(f.organization, f.adminRequest()).size(), 1u);
}

TEST(InMemoryOrganizationMembershipStore, AuditEventsAreTheOrganisationsOwnOldestFirstAndStable) {
    MembershipFixture f;
    const OrganizationID other;
    // f.admin administers both organisations, so the same requester works on either.
    f.store.provision({other, "Other", OrganizationState::active}, f.admin);
    // Provision writes no audit events.
    EXPECT_TRUE(f.store.adminAuditEvents(f.organization, f.adminRequest()).empty());

    // Written at 50, 10, 50, 10 (with one of the other organisation's in between).
    std::vector<AccountID> subjects(4);
    const double times[] = {50, 10, 50, 10};
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        f.store.addMember(f.organization, subjects[i], f.adminRequest());
        // The clock is set after addMember and before disableMember, so each event is stamped with
        // times[i].
        f.clock = Timestamp{times[i]};
        f.store.disableMember(f.organization, subjects[i], f.adminRequest());
        if (i == 1) {
            // This event belongs to the other organisation and must not appear in the first one's
            // list.
            f.store.addMember(other, subjects[i], f.adminRequest());
            f.store.disableMember(other, subjects[i], f.adminRequest());
        }
    }
    const auto events = f.store.adminAuditEvents(f.organization, f.adminRequest());
    ASSERT_EQ(events.size(), 4u);
    // Sorted by occurredAt with ties kept in write order: the two at 10 (subjects 1 then 3) come
    // before the two at 50 (subjects 0 then 2).
    const std::vector<AccountID> expectedOrder{subjects[1], subjects[3], subjects[0], subjects[2]};
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i].subjectAccountID, expectedOrder[i]) << i;
    // The other organisation sees only its own single event.
    EXPECT_EQ(f.store.adminAuditEvents(other, f.adminRequest()).size(), 1u);
}
