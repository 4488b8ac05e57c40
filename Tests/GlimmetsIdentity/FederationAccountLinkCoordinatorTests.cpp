/*
 * Tests the coordinator that joins a federated principal to an account in an organisation. A join
 * either finds an existing link, attaches the signed-in account, or mints a just-in-time account,
 * and then ensures membership and creates the link. JoinFixture provisions one active organisation
 * with an administrator and an active OIDC connection, and builds coordinators over in-memory link
 * and membership stores and a mint. InterleavingMint runs a one-shot action right after minting,
 * so a test can run a second join between the mint and the rest of the first join. denialOf
 * reduces a FederationJoinError to its denial.
 */
#include "FederationAccountLinkCoordinator.h"
#include "IdentityDomainFakes.h"

#include <gtest/gtest.h>

#include <functional>

using namespace glimmets;
using testsupport::failureOf;

namespace {

using Denial = FederationJoinDenial;
using Role = OrganizationMemberRole;

// A mint that runs a settable action after minting, to let another join in between two steps of one.
struct InterleavingMint : FederationAccountMinting {
    // Records what it mints, so tests can count the minted accounts and read them.
    InMemoryFederationAccountMint inner;
    std::function<void()> afterMint;
    AccountID mint(Timestamp at) override {
        const auto id = inner.mint(at);
        // std::exchange clears the action before running it, so it fires once and a join made
        // inside it cannot trigger it again.
        if (afterMint) std::exchange(afterMint, nullptr)();
        return id;
    }
};

// One active organisation with its administrator and an active OIDC connection.
struct JoinFixture {
    // The join time; links made by linkFor are stamped at 100 instead.
    Timestamp now{20'000};
    std::shared_ptr<InMemoryFederationLinkStore> links = std::make_shared<InMemoryFederationLinkStore>();
    std::shared_ptr<InMemoryOrganizationMembershipStore> memberships =
        std::make_shared<InMemoryOrganizationMembershipStore>([] { return Timestamp{1}; });
    std::shared_ptr<InterleavingMint> mint = std::make_shared<InterleavingMint>();
    OrganizationID organization;
    AccountID admin;
    // Member order matters: organization is declared before connection, and connection before
    // principal, because each initialiser uses the one before.
    FederationConnection connection = connectionIn(organization, FederationConnectionState::active);
    FederatedPrincipal principal = principalOn(connection, "subject-1");

    // Provisions the organisation with `admin` as its administrator; the admin role later returned
    // for that account comes from here.
    JoinFixture() { memberships->provision({organization, "Acme", OrganizationState::active}, admin); }

    static FederationConnection connectionIn(const OrganizationID& org, FederationConnectionState state,
                                             FederationConnectionID id = FederationConnectionID()) {
        return *FederationConnection::make(id, org, FederationProtocolKind::oidc, "Acme", state,
                                           "https://idp.example.test");
    }
    static FederatedPrincipal principalOn(const FederationConnection& on, std::string_view subject) {
        return *FederatedPrincipal::make(on.organizationID(), on.id(), subject, "person@example.test");
    }
    AuthenticatedRequestContext adminContext() const { return {admin, AccountState::active}; }
    // Without an explicit context the coordinator manages memberships as the fixture admin; the
    // last argument is the JIT setting.
    FederationAccountLinkCoordinator coordinator(bool allowsJIT,
                                                 std::optional<AuthenticatedRequestContext> membershipAdmin = {}) {
        return {links, memberships, membershipAdmin.value_or(adminContext()), mint, {allowsJIT}};
    }
    // Links the fixture principal on the fixture connection to the given account, stamped at 100.
    OrganizationIdentityLink linkFor(const AccountID& account) {
        return links->createLink(connection, principal, account, Timestamp{100});
    }
    // Reads the store's contents for the fixture organisation and returns nullopt if the
    // organisation or the account has no entry.
    std::optional<OrganizationMembership> membership(const AccountID& account) const {
        const auto contents = memberships->contentsForTesting();
        const auto members = contents.memberships.find(organization);
        if (members == contents.memberships.end()) return std::nullopt;
        const auto found = members->second.find(account);
        if (found == members->second.end()) return std::nullopt;
        return found->second;
    }
    // nullopt when the operation raises no FederationJoinError.
    std::optional<Denial> denialOf(const std::function<void()>& operation) const {
        const auto error = failureOf<FederationJoinError>(operation);
        return error ? std::optional(error->denial) : std::nullopt;
    }
};

}  // namespace

// Each case prepares the fixture, runs one join and gives the expected denial, how many accounts
// the mint made, and whether a link for subject-1 on the fixture connection is stored afterwards.
TEST(FederationAccountLinkCoordinator, RefusalsInStepOrderAndWhatTheyLeaveBehind) {
    struct Case {
        const char* name;
        bool allowsJIT;
        // Prepares the fixture and runs the join.
        std::function<void(JoinFixture&)> join;
        Denial denial;
        std::size_t minted;
        bool linkStored;
    };
    // Stores a link for a fresh account, then joins with that same account's session in the given
    // state.
    const auto linkedSession = [](AccountState state) {
        return [state](JoinFixture& f) {
            const AccountID account;
            f.linkFor(account);
            f.coordinator(true).join(f.connection, f.principal, AuthenticatedRequestContext{account, state}, f.now);
        };
    };
    // The first three cases show that an inactive session is refused whether or not its account
    // has a link.
    const std::vector<Case> cases{
        {"disabled session with its own link", true, linkedSession(AccountState::disabled), Denial::sessionInactive, 0,
         true},
        {"deletion pending", true, linkedSession(AccountState::deletionPending), Denial::sessionInactive, 0, true},
        {"deleted session without a link", true,
         [](JoinFixture& f) {
             f.coordinator(true).join(f.connection, f.principal,
                                      AuthenticatedRequestContext{AccountID(), AccountState::deleted}, f.now);
         },
         Denial::sessionInactive, 0, false},
        {"another account's session", true,
         [](JoinFixture& f) {
             // The link belongs to one fresh account and the session to another, so an active
             // session of a different account is refused.
             f.linkFor(AccountID());
             f.coordinator(true).join(f.connection, f.principal,
                                      AuthenticatedRequestContext{AccountID(), AccountState::active}, f.now);
         },
         Denial::subjectAlreadyLinked, 0, true},
        {"linked, but the connection disabled meanwhile", true,
         [](JoinFixture& f) {
             f.linkFor(AccountID());
             // It has the fixture connection's id, so the stored link is found, but the
             // connection's disabled state refuses the join.
             const auto disabled = JoinFixture::connectionIn(f.organization, FederationConnectionState::disabled,
                                                             f.connection.id());
             f.coordinator(true).join(disabled, f.principal, std::nullopt, f.now);
         },
         Denial::linkDenied, 0, true},
        {"linked through another connection than the one signed in through", true,
         [](JoinFixture& f) {
             f.linkFor(AccountID());
             // The principal still names the fixture connection, which differs from the connection
             // passed in, and the join is refused as link denied.
             const auto other = JoinFixture::connectionIn(f.organization, FederationConnectionState::active);
             f.coordinator(true).join(other, f.principal, std::nullopt, f.now);
         },
         Denial::linkDenied, 0, true},
        {"a disabled link", true,
         [](JoinFixture& f) {
             const AccountID account;
             // A disabled link is refused before any membership is created for its account.
             f.links->disable(f.linkFor(account).id, f.now);
             f.coordinator(true).join(f.connection, f.principal, AuthenticatedRequestContext{account, AccountState::active},
                                      f.now);
             EXPECT_FALSE(f.membership(account)) << "nothing ensured";
         },
         Denial::linkDenied, 0, true},
        {"linked, but the account's membership is disabled", true,
         [](JoinFixture& f) {
             const AccountID account;
             f.linkFor(account);
             // The account is made a member and then disabled, so the found link leads to a
             // membership that refuses.
             f.memberships->addMember(f.organization, account, f.adminContext());
             f.memberships->disableMember(f.organization, account, f.adminContext());
             f.coordinator(true).join(f.connection, f.principal, std::nullopt, f.now);
         },
         Denial::membershipDenied, 0, true},
        {"no link, no session, no just-in-time accounts", false,
         [](JoinFixture& f) { f.coordinator(false).join(f.connection, f.principal, std::nullopt, f.now); },
         Denial::jitDisabled, 0, false},
        {"no link and a draft connection", true,
         [](JoinFixture& f) {
             // With no link, a draft connection is refused before anything is minted.
             const auto draft = JoinFixture::connectionIn(f.organization, FederationConnectionState::draft);
             f.coordinator(true).join(draft, JoinFixture::principalOn(draft, "subject-1"), std::nullopt, f.now);
         },
         Denial::linkDenied, 0, false},
        {"no link and a principal of another connection", true,
         [](JoinFixture& f) {
             const auto other = JoinFixture::connectionIn(f.organization, FederationConnectionState::active);
             f.coordinator(true).join(f.connection, JoinFixture::principalOn(other, "subject-1"), std::nullopt, f.now);
         },
         Denial::linkDenied, 0, false},
        {"membership administrator not an admin: the minted account stays", true,
         [](JoinFixture& f) {
             // A fresh active account that is not an organisation administrator makes the
             // membership step fail after minting, so the minted account remains and no link is
             // stored.
             f.coordinator(true, AuthenticatedRequestContext{AccountID(), AccountState::active})
                 .join(f.connection, f.principal, std::nullopt, f.now);
         },
         Denial::membershipDenied, 1, false},
        {"a concurrent join made the link first: the minted account and its membership stay", true,
         [](JoinFixture& f) {
             const AccountID winner;
             // Right after the outer join mints, an inner join without JIT attaches winner's
             // session and creates the link; the outer join then finds the link taken and is
             // refused, but keeps its minted account and that account's member role.
             f.mint->afterMint = [&] {
                 f.coordinator(false).join(f.connection, f.principal,
                                           AuthenticatedRequestContext{winner, AccountState::active}, f.now);
             };
             f.coordinator(true).join(f.connection, f.principal, std::nullopt, f.now);
             // front() is the outer join's account and the only one minted, since the inner join
             // uses the session's account.
             const auto loser = f.mint->inner.minted().front().id;
             EXPECT_EQ(f.membership(loser)->role, Role::member);
             EXPECT_EQ(f.links->link(FederationLinkKey(f.connection.id(), "subject-1"))->accountID, winner);
         },
         Denial::linkDenied, 1, true},
    };
    // Each case gets a fresh fixture, so stores and mint counts never carry over.
    for (const auto& c : cases) {
        JoinFixture f;
        EXPECT_EQ(f.denialOf([&] { c.join(f); }), c.denial) << c.name;
        EXPECT_EQ(f.mint->inner.mintedCount(), c.minted) << c.name;
        EXPECT_EQ(f.links->link(FederationLinkKey(f.connection.id(), "subject-1")).has_value(), c.linkStored) << c.name;
    }
}

// With either JIT setting, a found link returns its own account with createdAccount false and role
// member, whether or not that account's session is given.
TEST(FederationAccountLinkCoordinator, AFoundLinkSignsInItsAccountWhateverTheJoinPolicy) {
    for (const bool allowsJIT : {false, true}) {
        JoinFixture f;
        const AccountID account;
        const auto stored = f.linkFor(account);
        const auto expected = FederationJoinResult{account, false, stored, Role::member};
        EXPECT_EQ(f.coordinator(allowsJIT).join(f.connection, f.principal, std::nullopt, f.now), expected);
        EXPECT_EQ(f.coordinator(allowsJIT).join(f.connection, f.principal,
                                                AuthenticatedRequestContext{account, AccountState::active}, f.now),
                  expected);
        // Nothing is written to the link, and nothing minted.
        EXPECT_EQ(f.links->link(FederationLinkKey(f.connection.id(), "subject-1")), stored);
        // Still the creation time 100 rather than the join time 20000.
        EXPECT_EQ(stored.lastAuthenticatedAt, Timestamp{100});
        EXPECT_EQ(f.mint->inner.mintedCount(), 0u);
    }
}

TEST(FederationAccountLinkCoordinator, JustInTimeMintsOneAccountMakesItAMemberAndLinksIt) {
    JoinFixture f;
    const auto result = f.coordinator(true).join(f.connection, f.principal, std::nullopt, f.now);
    // Exactly one entry: the returned account, minted at now.
    ASSERT_EQ(f.mint->inner.minted(), (std::vector<InMemoryFederationAccountMint::Entry>{{result.accountID, f.now}}));
    EXPECT_TRUE(f.mint->inner.contains(result.accountID));
    EXPECT_TRUE(result.createdAccount);
    EXPECT_EQ(result.membershipRole, Role::member);
    // The new link is active with both time fields at now; its id is copied from the result
    // because it is generated.
    EXPECT_EQ(result.link, (OrganizationIdentityLink{result.link.id, f.organization, f.connection.id(), "subject-1",
                                                     result.accountID, OrganizationIdentityLinkState::active, f.now,
                                                     f.now}));
    EXPECT_EQ(f.links->link(FederationLinkKey(f.connection.id(), "subject-1")), result.link);
    EXPECT_EQ(f.membership(result.accountID)->state, OrganizationMembershipState::active);

    // The next sign-in of the same subject finds the link and mints nothing more.
    const auto again = f.coordinator(true).join(f.connection, f.principal, std::nullopt, f.now.advanced(60));
    // Sixty seconds later the same link comes back unchanged, with createdAccount false.
    EXPECT_EQ(again, (FederationJoinResult{result.accountID, false, result.link, Role::member}));
    EXPECT_EQ(f.mint->inner.mintedCount(), 1u);
}

// Without JIT, a signed-in active account is linked to the principal: the admin keeps the admin
// role, a newcomer with no membership becomes a member, and nothing is minted.
TEST(FederationAccountLinkCoordinator, ASignedInPersonIsAttachedToTheirOwnAccountEvenWithoutJIT) {
    JoinFixture f;
    const auto asAdmin = f.coordinator(false).join(f.connection, f.principal, f.adminContext(), f.now);
    EXPECT_EQ(asAdmin.accountID, f.admin);
    EXPECT_FALSE(asAdmin.createdAccount);
    EXPECT_EQ(asAdmin.membershipRole, Role::admin);
    EXPECT_EQ(asAdmin.link.accountID, f.admin);

    const AccountID newcomer;
    const auto principal = JoinFixture::principalOn(f.connection, "subject-2");
    const auto joined = f.coordinator(false).join(f.connection, principal,
                                                  AuthenticatedRequestContext{newcomer, AccountState::active}, f.now);
    EXPECT_EQ(joined.accountID, newcomer);
    EXPECT_EQ(joined.membershipRole, Role::member);
    EXPECT_EQ(f.mint->inner.mintedCount(), 0u);
}

// Both calls return a fixed denial for any text, empty included, and neither stores a link.
TEST(FederationAccountLinkCoordinator, AnEmailAddressNeverLinksNorGrants) {
    JoinFixture f;
    const auto coordinator = f.coordinator(true);
    for (const char* text : {"", "person@example.test", "example.test"}) {
        EXPECT_EQ(coordinator.linkByEmail(text), FederationJoinError::denied(Denial::emailIsNotIdentity)) << text;
        EXPECT_EQ(coordinator.grantByEmailDomain(text), FederationJoinError::denied(Denial::domainIsNotMembership))
            << text;
    }
    EXPECT_TRUE(f.links->links(f.organization).empty());
}

// Every denial from value 0 through membershipDenied must round-trip through its raw text, so the
// enumerators must be contiguous from 0 and end at membershipDenied.
TEST(FederationAccountLinkCoordinator, DenialTextsAreTheCaseNames) {
    for (int i = 0; i <= static_cast<int>(Denial::membershipDenied); ++i) {
        const auto denial = static_cast<Denial>(i);
        EXPECT_EQ(federationJoinDenialFromRawValue(rawValue(denial)), denial) << i;
    }
    EXPECT_EQ(rawValue(Denial::subjectAlreadyLinked), "subjectAlreadyLinked");
    // Parsing is case-sensitive, so a differently cased name gives nothing.
    EXPECT_FALSE(federationJoinDenialFromRawValue("JitDisabled"));
}
