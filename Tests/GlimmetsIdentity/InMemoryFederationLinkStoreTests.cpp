/*
 * Tests the in-memory federation link store, which maps a connection plus a provider subject to an
 * organisation identity link for an account. createLink checks that the connection is active and
 * matches the principal, trims the subject and refuses any key already used. link looks a key up
 * exactly, links lists one organisation's links in a fixed order, and disable changes only the
 * state. Every test builds a fresh fixture, so the store starts empty each time.
 */
#include "FederationLinkStore.h"
#include "IdentityDomainFakes.h"

#include <gtest/gtest.h>

using namespace glimmets;
using testsupport::failureOf;

namespace {

using StoreError = FederationLinkStoreError;

// One organisation with two active connections and a draft one.
struct LinkStoreFixture {
    InMemoryFederationLinkStore store;
    // Declared before the connections because make reads it while those members are initialised,
    // and members are initialised in declaration order.
    OrganizationID organization;
    FederationConnection connection = make(FederationConnectionState::active);
    FederationConnection secondConnection = make(FederationConnectionState::active);
    FederationConnection draftConnection = make(FederationConnectionState::draft);
    AccountID account;
    // Both timestamps of every link created through create are this instant.
    Timestamp now{5000};

    FederationConnection make(FederationConnectionState state) const {
        return *FederationConnection::make(FederationConnectionID(), organization, FederationProtocolKind::oidc, "Acme",
                                           state, "https://idp.example.test");
    }
    FederatedPrincipal principal(const FederationConnection& on, std::string_view subject) const {
        // Takes the organisation and connection from the connection given, so pairing it with a
        // different connection in createLink yields connectionMismatch.
        return *FederatedPrincipal::make(on.organizationID(), on.id(), subject, std::nullopt);
    }
    OrganizationIdentityLink create(const FederationConnection& on, std::string_view subject) {
        return store.createLink(on, principal(on, subject), account, now);
    }
    std::vector<std::string> subjectsListed() const {
        std::vector<std::string> subjects;
        // Follows the store's listing order, not creation order.
        for (const auto& link : store.links(organization)) subjects.push_back(link.providerSubject);
        return subjects;
    }
};

}  // namespace

TEST(InMemoryFederationLinkStore, NewLinkIsActiveFromTheDraftAndFoundByItsKey) {
    LinkStoreFixture f;
    // Spaces around the subject are trimmed before it is stored and keyed.
    const auto link = f.create(f.connection, "  subject-1 ");
    EXPECT_EQ(link, (OrganizationIdentityLink{link.id, f.organization, f.connection.id(), "subject-1", f.account,
                                              OrganizationIdentityLinkState::active, f.now, f.now}));
    EXPECT_EQ(f.store.link(FederationLinkKey(f.connection.id(), "subject-1")), link);
    // Lookups are case-sensitive and scoped to one connection.
    EXPECT_FALSE(f.store.link(FederationLinkKey(f.connection.id(), "SUBJECT-1")));
    EXPECT_FALSE(f.store.link(FederationLinkKey(f.secondConnection.id(), "subject-1")));
}

TEST(InMemoryFederationLinkStore, UsedKeyIsRefusedWhateverItsLinkAndFailuresChangeNothing) {
    LinkStoreFixture f;
    const auto first = f.create(f.connection, "subject-1");
    const auto duplicate = [&](const AccountID& account, std::string_view subject = "subject-1") {
        return failureOf<StoreError>(
            [&] { f.store.createLink(f.connection, f.principal(f.connection, subject), account, f.now); });
    };
    EXPECT_EQ(duplicate(f.account), StoreError::duplicateSubject());
    // The refusal depends only on the key, not on which account is linked.
    EXPECT_EQ(duplicate(AccountID()), StoreError::duplicateSubject());
    // The composed and decomposed spellings of one subject are one key.
    f.create(f.connection, "Jos\u00E9");
    // Subjects are compared after Unicode normalisation, so the decomposed spelling hits the
    // composed one already stored.
    EXPECT_EQ(duplicate(f.account, "Jose\u0301"), StoreError::duplicateSubject());
    f.store.disable(first.id, f.now);
    // A disabled link still holds its key.
    EXPECT_EQ(duplicate(f.account), StoreError::duplicateSubject());

    EXPECT_EQ(failureOf<StoreError>([&] {
                  f.store.createLink(f.draftConnection, f.principal(f.draftConnection, "subject-2"), f.account, f.now);
              }),
              StoreError::denied(FederationLinkDenial::connectionNotActive));
    EXPECT_EQ(failureOf<StoreError>([&] {
                  f.store.createLink(f.connection, f.principal(f.secondConnection, "subject-2"), f.account, f.now);
              }),
              StoreError::denied(FederationLinkDenial::connectionMismatch));
    // A default-constructed ID names no stored link here.
    EXPECT_EQ(failureOf<StoreError>([&] { f.store.disable(OrganizationIdentityLinkID(), f.now); }),
              StoreError::unknownLink());
    // None of the refused calls added a link; only the two successful creations are listed.
    EXPECT_EQ(f.subjectsListed(), (std::vector<std::string>{"Jos\u00E9", "subject-1"}));
    EXPECT_FALSE(f.store.link(FederationLinkKey(f.draftConnection.id(), "subject-2")));
}

TEST(InMemoryFederationLinkStore, OneAccountMayHoldManyLinksAndOneSubjectManyConnections) {
    LinkStoreFixture f;
    const auto onFirst = f.create(f.connection, "subject-1");
    // The same subject on another connection is a different key, so this creation succeeds.
    const auto onSecond = f.create(f.secondConnection, "subject-1");
    const auto otherSubject = f.create(f.connection, "subject-2");
    EXPECT_NE(onFirst.id, onSecond.id);
    EXPECT_EQ(onSecond.accountID, f.account);
    EXPECT_EQ(otherSubject.accountID, f.account);
    EXPECT_EQ(f.store.links(f.organization).size(), 3u);
}

TEST(InMemoryFederationLinkStore, LinksAreListedBySubjectScalarsThenConnectionText) {
    LinkStoreFixture f;
    for (const char* subject : {"b", "B", "a"}) f.create(f.connection, subject);
    f.create(f.secondConnection, "a");
    // Another organisation's links are not listed.
    const OrganizationID otherOrganization;
    const auto foreign =
        *FederationConnection::make(FederationConnectionID(), otherOrganization, FederationProtocolKind::saml, "Other",
                                    FederationConnectionState::active, "urn:other");
    f.store.createLink(foreign, *FederatedPrincipal::make(otherOrganization, foreign.id(), "a", std::nullopt),
                       f.account, f.now);

    const auto listed = f.store.links(f.organization);
    ASSERT_EQ(listed.size(), 4u);
    // Subjects sort by code point, so uppercase B (0x42) comes before lowercase a and b; the two a
    // links tie on subject and fall back to the text of their connection IDs.
    EXPECT_EQ(f.subjectsListed(), (std::vector<std::string>{"B", "a", "a", "b"}));
    EXPECT_LT(listed[1].connectionID.rawValue().uuidString(), listed[2].connectionID.rawValue().uuidString());
    // The foreign link is kept apart by its organisation.
    EXPECT_EQ(f.store.links(otherOrganization).size(), 1u);
    EXPECT_TRUE(f.store.links(OrganizationID()).empty());
}

TEST(InMemoryFederationLinkStore, SubjectsOrderByComposedScalarsBeyondAscii) {
    LinkStoreFixture f;
    // A decomposed "e\u0301" sorts as its composed U+00E9, after "z" and U+00C9, not beside "e".
    for (const char* subject : {"z", "e\u0301", "\u00C9", "e"}) f.create(f.connection, subject);
    // Ordering uses composed scalars, e (U+0065) < z (U+007A) < É (U+00C9) < é (U+00E9), yet the
    // listed text keeps the decomposed spelling it was created with.
    EXPECT_EQ(f.subjectsListed(), (std::vector<std::string>{"e", "z", "\u00C9", "e\u0301"}));
}

TEST(InMemoryFederationLinkStore, DisableKeepsTheLinkAndItsTimesAndIsIdempotent) {
    LinkStoreFixture f;
    const auto link = f.create(f.connection, "subject-1");
    const auto disabled = f.store.disable(link.id, Timestamp{9000});
    auto expected = link;
    expected.state = OrganizationIdentityLinkState::disabled;
    // Only the state changes; both stored timestamps stay at the creation instant rather than
    // taking 9000.
    EXPECT_EQ(disabled, expected);
    // A second disable returns the link unchanged and ignores its later timestamp.
    EXPECT_EQ(f.store.disable(link.id, Timestamp{9999}), disabled);
    EXPECT_EQ(f.store.link(FederationLinkKey(f.connection.id(), "subject-1")), disabled);
    EXPECT_EQ(f.store.links(f.organization), std::vector<OrganizationIdentityLink>{disabled});
}
