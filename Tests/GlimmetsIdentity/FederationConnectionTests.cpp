/*
 * Checks the federation value types: identifier coding as bare UUID strings, the exact lower-case
 * enumeration texts, the newline-or-NUL test, and how FederationConnection::make and
 * FederatedPrincipal::make trim and refuse texts. Each make returns an empty optional when a text
 * breaks a rule. The table tests therefore compare has_value first and read the stored fields only
 * when a value was made. The helpers in the anonymous namespace fix the identifiers and protocol
 * so a case varies only the texts under test. FederationLinkKey is checked for Unicode-equivalent
 * equality with a hash that agrees with it.
 */
#include "IdentityValueTestSupport.h"
#include "OrganizationFederationJson.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace glimmets;
using nlohmann::json;
using namespace glimmets::testsupport;

namespace {

// Builds an OIDC connection with fresh identifiers, so only the display name, issuer and state
// vary; the state defaults to active.
std::optional<FederationConnection> connectionWith(
    std::string_view displayName, std::string_view issuer,
    FederationConnectionState state = FederationConnectionState::active) {
    return FederationConnection::make(FederationConnectionID(), OrganizationID(), FederationProtocolKind::oidc,
                                      displayName, state, issuer);
}

// Builds a principal with fresh identifiers; a nullopt hint passes no hint at all, which the tests
// keep apart from an empty or blank hint that make trims and drops.
std::optional<FederatedPrincipal> principalWith(std::string_view subject,
                                                std::optional<std::string_view> hint = std::nullopt) {
    return FederatedPrincipal::make(OrganizationID(), FederationConnectionID(), subject, hint);
}

}  // namespace

TEST(FederationConnection, IdentifiersAreRandomAndCodedAsBareUuidStrings) {
    // Two default-constructed identifiers differ, so the default constructor draws a fresh value
    // each time rather than a fixed one.
    EXPECT_NE(FederationConnectionID(), FederationConnectionID());
    EXPECT_NE(OrganizationIdentityLinkID(), OrganizationIdentityLinkID());
    const FederationConnectionID connection;
    const OrganizationIdentityLinkID link;
    EXPECT_EQ(json(connection).get<FederationConnectionID>(), connection);
    EXPECT_EQ(json(link).get<OrganizationIdentityLinkID>(), link);
    // The JSON form is the bare UUID string, not an object wrapping it.
    EXPECT_EQ(json(connection), json(connection.rawValue().uuidString()));

    const auto sample = *Uuid::parse(sampleUpper);
    // Decoding accepts the lower-case and the upper-case spelling of the same UUID and yields
    // identifiers equal to the parsed sample.
    EXPECT_EQ(decoded<FederationConnectionID>(json(sampleLower)), FederationConnectionID(sample));
    EXPECT_EQ(decoded<OrganizationIdentityLinkID>(json(sampleUpper)), OrganizationIdentityLinkID(sample));
    // Both an object with a rawValue field and a string that is not a UUID yield an empty result
    // from decoded.
    EXPECT_FALSE(decoded<FederationConnectionID>(json{{"rawValue", sampleUpper}}));
    EXPECT_FALSE(decoded<OrganizationIdentityLinkID>(json("link-1")));
}

TEST(FederationConnection, EnumerationsTakeOnlyTheirLowerCaseTexts) {
    EXPECT_EQ(json(FederationProtocolKind::saml), json("saml"));
    EXPECT_EQ(json(FederationConnectionState::draft), json("draft"));
    EXPECT_EQ(json(OrganizationIdentityLinkState::disabled), json("disabled"));
    EXPECT_EQ(decoded<FederationProtocolKind>(json("oidc")), FederationProtocolKind::oidc);
    EXPECT_EQ(decoded<FederationConnectionState>(json("disabled")), FederationConnectionState::disabled);
    EXPECT_EQ(decoded<OrganizationIdentityLinkState>(json("active")), OrganizationIdentityLinkState::active);
    EXPECT_EQ(federationConnectionStateFromRawValue("active"), FederationConnectionState::active);
    EXPECT_EQ(federationProtocolKindFromRawValue("saml"), FederationProtocolKind::saml);
    EXPECT_EQ(organizationIdentityLinkStateFromRawValue("disabled"), OrganizationIdentityLinkState::disabled);

    // Matching is exact: a change of letter case or a leading space makes both the JSON decode and
    // the raw-value parse fail.
    EXPECT_FALSE(decoded<FederationProtocolKind>(json("OIDC")));
    EXPECT_FALSE(decoded<FederationConnectionState>(json("Active")));
    EXPECT_FALSE(decoded<OrganizationIdentityLinkState>(json("Disabled")));
    EXPECT_FALSE(federationProtocolKindFromRawValue("Saml"));
    EXPECT_FALSE(federationConnectionStateFromRawValue("DRAFT"));
    EXPECT_FALSE(organizationIdentityLinkStateFromRawValue(" active"));
}

// Every Unicode line break counts, not only line feed: vertical tab, form feed, carriage return,
// next line and the line and paragraph separators, along with NUL. Malformed UTF-8 also reports
// true, while tab and no-break space do not.
TEST(FederationConnection, NewlineOrNulTestCoversEveryLineBreak) {
    struct Case {
        const char* name;
        std::string text;
        bool contains;
    };
    // The NUL cases are built with an explicit length so the embedded NUL is kept; a plain literal
    // would end the string at it.
    const Case cases[] = {
        {"plain", "plain text", false},
        {"tab", "a\tb", false},
        {"no-break space", "a\u00A0b", false},
        {"NUL", std::string("a\0b", 3), true},
        {"line feed", "a\nb", true},
        {"vertical tab", "a\vb", true},
        {"form feed", "a\fb", true},
        {"carriage return", "a\rb", true},
        {"next line", "a\u0085b", true},
        {"line separator", "a\u2028b", true},
        {"paragraph separator", "a\u2029b", true},
        {"malformed UTF-8", "a\xC3(b", true},
    };
    for (const auto& c : cases) EXPECT_EQ(federationContainsNewlineOrNUL(c.text), c.contains) << c.name;
}

TEST(FederationConnection, ConstructorTrimsAndRefusesTextsOutsideTheRules) {
    // An issuer need not be a URL, but it is limited to 512 bytes and refused when blank or when
    // it holds whitespace inside, including no-break and ideographic spaces, a line break or NUL.
    const std::string issuer = "https://login.example.test";
    struct Case {
        const char* name;
        std::string displayName;
        std::string issuer;
        // The stored texts, or none when no connection is made.
        std::optional<std::pair<std::string, std::string>> stored;
    };
    // Limits count bytes after trimming: 42 euro signs of three bytes each make 126 bytes and
    // pass, 43 make 129 and fail, and 128 bytes padded with spaces pass because the padding goes
    // first. A display name may hold inner spaces but no line break, NUL or malformed UTF-8.
    const Case cases[] = {
        {"plain", "Acme SSO", issuer, std::pair{"Acme SSO", issuer}},
        {"padded texts are trimmed", " \t Acme SSO \n", "  " + issuer + "\t", std::pair{"Acme SSO", issuer}},
        {"name of 128 bytes", repeated("n", 128), issuer, std::pair{repeated("n", 128), issuer}},
        {"name of 129 bytes", repeated("n", 129), issuer, std::nullopt},
        {"name of 42 three-byte characters", repeated("\u20AC", 42), issuer, std::pair{repeated("\u20AC", 42), issuer}},
        {"name of 43 three-byte characters", repeated("\u20AC", 43), issuer, std::nullopt},
        {"name of 128 bytes once trimmed", "  " + repeated("n", 128) + "  ", issuer,
         std::pair{repeated("n", 128), issuer}},
        {"blank name", "   ", issuer, std::nullopt},
        {"name with a line feed inside", "Acme\nSSO", issuer, std::nullopt},
        {"name with a carriage return inside", "Acme\rSSO", issuer, std::nullopt},
        {"name with a line separator inside", "Acme\u2028SSO", issuer, std::nullopt},
        {"name with NUL inside", std::string("Acme\0SSO", 8), issuer, std::nullopt},
        {"name in malformed UTF-8", "Acme\xC3(", issuer, std::nullopt},
        {"issuer of 512 bytes", "Acme", repeated("i", 512), std::pair{"Acme", repeated("i", 512)}},
        {"issuer of 513 bytes", "Acme", repeated("i", 513), std::nullopt},
        {"blank issuer", "Acme", " \t ", std::nullopt},
        {"issuer with a space inside", "Acme", "https://login example.test", std::nullopt},
        {"issuer with a tab inside", "Acme", "https://login\texample.test", std::nullopt},
        {"issuer with a no-break space inside", "Acme", "urn:acme\u00A0idp", std::nullopt},
        {"issuer with an ideographic space inside", "Acme", "urn:acme\u3000idp", std::nullopt},
        {"issuer with a line break inside", "Acme", "urn:acme\u0085idp", std::nullopt},
        {"issuer with NUL inside", "Acme", std::string("urn:acme\0idp", 12), std::nullopt},
        {"issuer that is not a URL", "Acme", "urn:acme:idp", std::pair{"Acme", "urn:acme:idp"}},
    };
    for (const auto& c : cases) {
        const auto connection = connectionWith(c.displayName, c.issuer);
        // ASSERT ends the whole test at the first case that disagrees on whether a connection is
        // made, since the stored texts are read only for made connections.
        ASSERT_EQ(connection.has_value(), c.stored.has_value()) << c.name;
        if (!connection) continue;
        EXPECT_EQ(connection->displayName(), c.stored->first) << c.name;
        EXPECT_EQ(connection->issuerOrEntityID(), c.stored->second) << c.name;
    }
}

// make keeps every state it is given, including draft and disabled; it does not refuse inactive
// connections.
TEST(FederationConnection, KeepsIdentifiersKindAndAnyStateAsGiven) {
    const FederationConnectionID id;
    const OrganizationID organization;
    for (const auto state :
         {FederationConnectionState::draft, FederationConnectionState::active, FederationConnectionState::disabled}) {
        const auto connection =
            FederationConnection::make(id, organization, FederationProtocolKind::saml, "Acme", state, "urn:acme");
        ASSERT_TRUE(connection);
        EXPECT_EQ(connection->id(), id);
        EXPECT_EQ(connection->organizationID(), organization);
        EXPECT_EQ(connection->protocolKind(), FederationProtocolKind::saml);
        EXPECT_EQ(connection->state(), state);
    }
}

TEST(FederationConnection, LinkKeysCompareSubjectsAsUnicodeTextWithLetterCase) {
    const FederationConnectionID connection, otherConnection;
    // The composed é and e followed by a combining acute accent make equal keys with equal hashes,
    // yet the decomposed subject is returned as given, so equivalence is applied only when
    // comparing.
    const FederationLinkKey composed(connection, "Jos\u00E9");
    const FederationLinkKey decomposed(connection, "Jose\u0301");
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(decomposed.providerSubject(), "Jose\u0301");
    EXPECT_EQ(std::hash<FederationLinkKey>{}(composed), std::hash<FederationLinkKey>{}(decomposed));
    // Letter case is kept: subject and Subject are different keys, and the same subject under
    // another connection is another key too.
    EXPECT_NE(FederationLinkKey(connection, "subject"), FederationLinkKey(connection, "Subject"));
    EXPECT_NE(FederationLinkKey(connection, "subject"), FederationLinkKey(otherConnection, "subject"));

    const std::unordered_set<FederationLinkKey> keys{composed, decomposed, FederationLinkKey(connection, "JOS\u00C9"),
                                                     FederationLinkKey(otherConnection, "Jos\u00E9")};
    // Three keys remain: the composed and decomposed forms collapse into one, while the upper-case
    // form and the one under the other connection stay apart.
    EXPECT_EQ(keys.size(), 3u);
}

TEST(FederatedPrincipal, ConstructorTrimsTheSubjectAndDropsOnlyABlankHint) {
    struct Case {
        const char* name;
        std::string subject;
        std::optional<std::string> hint;
        bool made;
        std::string storedSubject;
        std::optional<std::string> storedHint;
    };
    // The subject is limited to 256 bytes and the hint to 320, both after trimming. The hint need
    // not look like an address. A blank or empty hint becomes no hint rather than a refusal, but a
    // hint with a line break or NUL refuses the whole principal.
    const Case cases[] = {
        {"subject only", "00u1abcd", std::nullopt, true, "00u1abcd", std::nullopt},
        {"padded subject, case kept", "\t AbC-123 \r\n", std::nullopt, true, "AbC-123", std::nullopt},
        {"subject of 256 bytes", repeated("s", 256), std::nullopt, true, repeated("s", 256), std::nullopt},
        {"subject of 257 bytes", repeated("s", 257), std::nullopt, false, "", std::nullopt},
        {"blank subject", "  \n ", std::nullopt, false, "", std::nullopt},
        {"subject with a line break inside", "ab\ncd", std::nullopt, false, "", std::nullopt},
        {"subject with a paragraph separator inside", "ab\u2029cd", std::nullopt, false, "", std::nullopt},
        {"subject with NUL inside", std::string("ab\0cd", 5), std::nullopt, false, "", std::nullopt},
        {"hint trimmed, case kept", "sub", " Ada@Example.TEST ", true, "sub", "Ada@Example.TEST"},
        {"hint not an address", "sub", "not an address", true, "sub", "not an address"},
        {"blank hint dropped", "sub", "   \t", true, "sub", std::nullopt},
        {"empty hint dropped", "sub", "", true, "sub", std::nullopt},
        {"hint of 320 bytes", "sub", repeated("h", 320), true, "sub", repeated("h", 320)},
        {"hint of 321 bytes", "sub", repeated("h", 321), false, "", std::nullopt},
        {"hint with a line break inside", "sub", "ada@\nexample.test", false, "", std::nullopt},
        {"hint with NUL inside", "sub", std::string("ada\0@x", 6), false, "", std::nullopt},
    };
    for (const auto& c : cases) {
        // Passes the hint only when the case has one, so the no-hint cases use the default
        // argument.
        const auto principal = c.hint ? principalWith(c.subject, std::string_view(*c.hint)) : principalWith(c.subject);
        ASSERT_EQ(principal.has_value(), c.made) << c.name;
        if (!principal) continue;
        EXPECT_EQ(principal->stableSubject(), c.storedSubject) << c.name;
        EXPECT_EQ(principal->emailHint(), c.storedHint) << c.name;
    }
}

TEST(FederatedPrincipal, KeepsOrganisationAndConnectionAsGiven) {
    const OrganizationID organization;
    const FederationConnectionID connection;
    const auto principal = FederatedPrincipal::make(organization, connection, "sub", std::nullopt);
    ASSERT_TRUE(principal);
    EXPECT_EQ(principal->organizationID(), organization);
    EXPECT_EQ(principal->connectionID(), connection);
    // Principals compare by their stored values, so a padded subject with a blank hint equals one
    // made from the trimmed subject with no hint.
    EXPECT_EQ(principal, FederatedPrincipal::make(organization, connection, " sub ", "  "));
    // The hint is part of equality.
    EXPECT_NE(principal, FederatedPrincipal::make(organization, connection, "sub", "a@b"));
}
