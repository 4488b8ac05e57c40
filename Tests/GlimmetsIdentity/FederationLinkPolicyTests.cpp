/*
 * Checks FederationLinkPolicy, which turns a connection, a federated principal and an account into
 * a proposal holding either a link draft or a denial. PolicyFixture shares one organisation,
 * connection identifier and account across the connection and principal it builds. A case
 * therefore makes them disagree only by passing another identifier. The tests also pin the subject
 * rule, the refusal of email as identity and the JSON names of the denials.
 */
#include "OrganizationFederationJson.h"

#include <gtest/gtest.h>

using namespace glimmets;
using nlohmann::json;

namespace {

struct PolicyFixture {
    OrganizationID organization;
    FederationConnectionID connectionID;
    AccountID account;

    FederationConnection connection(FederationConnectionState state = FederationConnectionState::active,
                                    FederationProtocolKind kind = FederationProtocolKind::oidc) const {
        // Dereferences make directly, since the fixed name and issuer are within its rules.
        return *FederationConnection::make(connectionID, organization, kind, "Acme", state, "https://idp.example.test");
    }
    // The pointers are optional overrides: null keeps the fixture's organisation or connection,
    // and a non-null pointer makes the principal point elsewhere.
    FederatedPrincipal principal(std::string_view subject = "subject-1", const OrganizationID* org = nullptr,
                                 const FederationConnectionID* conn = nullptr) const {
        return *FederatedPrincipal::make(org ? *org : organization, conn ? *conn : connectionID, subject,
                                         "ada@example.test");
    }
};

}  // namespace

TEST(FederationLinkPolicy, RulesDecideInOrderAndTheFirstFailureWins) {
    PolicyFixture f;
    const OrganizationID otherOrganization;
    const FederationConnectionID otherConnection;
    using enum FederationLinkDenial;
    struct Case {
        const char* name;
        FederationConnection connection;
        FederatedPrincipal principal;
        std::optional<FederationLinkDenial> denial;
    };
    // Checks run as connection match, then organisation match, then active state. So "both differ"
    // reports connectionMismatch although organisation and state are also wrong, and a disabled
    // connection with another organisation reports crossOrganizationAttachment, not
    // connectionNotActive. The protocol kind plays no part.
    const Case cases[] = {
        {"both differ", f.connection(FederationConnectionState::draft),
         f.principal("s", &otherOrganization, &otherConnection), connectionMismatch},
        {"other connection", f.connection(), f.principal("s", nullptr, &otherConnection), connectionMismatch},
        {"other organisation on an inactive connection", f.connection(FederationConnectionState::disabled),
         f.principal("s", &otherOrganization), crossOrganizationAttachment},
        {"other organisation", f.connection(), f.principal("s", &otherOrganization), crossOrganizationAttachment},
        {"draft connection", f.connection(FederationConnectionState::draft), f.principal(), connectionNotActive},
        {"disabled connection", f.connection(FederationConnectionState::disabled), f.principal(), connectionNotActive},
        {"active oidc connection", f.connection(), f.principal(), std::nullopt},
        {"active saml connection", f.connection(FederationConnectionState::active, FederationProtocolKind::saml),
         f.principal(), std::nullopt},
    };
    for (const auto& c : cases) {
        const auto proposal = FederationLinkPolicy::propose(c.connection, c.principal, f.account);
        EXPECT_EQ(proposal.denial(), c.denial) << c.name;
        // A proposal holds a draft exactly when it has no denial.
        EXPECT_EQ(proposal.draft() != nullptr, !c.denial) << c.name;
    }
}

TEST(FederationLinkPolicy, DraftComesFromTheConnectionWithTheTrimmedSubjectAndGivenAccount) {
    PolicyFixture f;
    const auto proposal = FederationLinkPolicy::propose(f.connection(), f.principal("  Subject-1\t"), f.account);
    ASSERT_NE(proposal.draft(), nullptr);
    // The draft carries the shared organisation and connection, the subject trimmed of its spaces
    // and tab, and the account as passed.
    EXPECT_EQ(*proposal.draft(), (FederationLinkDraft{f.organization, f.connectionID, "Subject-1", f.account}));
    // Proposals compare by value: the same inputs give equal proposals, and another account gives
    // a different one.
    EXPECT_EQ(proposal, FederationLinkPolicy::propose(f.connection(), f.principal("  Subject-1\t"), f.account));
    EXPECT_NE(proposal, FederationLinkPolicy::propose(f.connection(), f.principal("Subject-1"), AccountID()));
}

TEST(FederationLinkPolicy, SubjectRuleRefusesBlankAndLineBrokenSubjects) {
    struct Case {
        const char* name;
        std::string subject;
        std::optional<std::string> linkable;
    };
    // linkableSubject trims Unicode whitespace such as the ideographic space and CR LF, refuses an
    // empty result or any line break inside, and keeps an inner tab.
    const Case cases[] = {
        {"plain", "abc", "abc"},
        {"padded", " \u3000abc\r\n", "abc"},
        {"empty", "", std::nullopt},
        {"only spaces", "   ", std::nullopt},
        {"line feed inside", "a\nb", std::nullopt},
        {"carriage return inside", "a\rb", std::nullopt},
        {"next line inside", "a\u0085b", std::nullopt},
        {"line separator inside", "a\u2028b", std::nullopt},
        {"tab inside", "a\tb", "a\tb"},
    };
    for (const auto& c : cases) EXPECT_EQ(FederationLinkPolicy::linkableSubject(c.subject), c.linkable) << c.name;
}

TEST(FederationLinkPolicy, AnEmailAddressNeverIdentifiesAnAccount) {
    PolicyFixture f;
    const auto principal = f.principal();
    // No email, not even the principal's own hint, maps to an account ID, and an email-only
    // proposal is denied with emailIsNotIdentity.
    for (const std::string& email : {std::string(""), std::string("ada@example.test"), *principal.emailHint()}) {
        EXPECT_FALSE(FederationLinkPolicy::accountID(email)) << email;
        EXPECT_EQ(FederationLinkPolicy::proposeEmailOnly(email),
                  FederationLinkProposal::denied(FederationLinkDenial::emailIsNotIdentity))
            << email;
    }
}

TEST(FederationLinkPolicy, DenialsAreCodedAsTheirCaseNames) {
    using enum FederationLinkDenial;
    const std::pair<FederationLinkDenial, const char*> cases[] = {
        {emptySubject, "emptySubject"},
        {connectionMismatch, "connectionMismatch"},
        {crossOrganizationAttachment, "crossOrganizationAttachment"},
        {connectionNotActive, "connectionNotActive"},
        {emailIsNotIdentity, "emailIsNotIdentity"},
    };
    for (const auto& [denial, text] : cases) {
        EXPECT_EQ(json(denial), json(text));
        EXPECT_EQ(json(text).get<FederationLinkDenial>(), denial);
    }
    EXPECT_FALSE(federationLinkDenialFromRawValue("EmptySubject"));
    // A case-only difference is refused by the raw-value parse, and the JSON decode throws
    // json::exception on an unknown text instead of returning an empty result.
    EXPECT_THROW((void)json("empty_subject").get<FederationLinkDenial>(), json::exception);
}
