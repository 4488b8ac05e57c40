#include "FakeSecureRandomSource.h"
#include "IdentityValueTestSupport.h"
#include "OIDCAuthorizationValues.h"
#include "SecureRandom.h"

#include <gtest/gtest.h>

#include <set>

using namespace glimmets;
using testsupport::repeated;

namespace {

struct TextCase {
    const char* name;
    std::string input;
    std::optional<std::string> stored;  // none: refused
};

std::string bytesOf(std::initializer_list<int> values) {
    std::string bytes;
    for (int value : values) bytes.push_back(static_cast<char>(value));
    return bytes;
}

bool holdsBase64Specials(const std::string& text) { return text.find_first_of("+/=") != std::string::npos; }

FederationConnection connection(FederationProtocolKind kind, FederationConnectionState state) {
    return *FederationConnection::make(FederationConnectionID(), OrganizationID(), kind, "Acme", state,
                                       "https://idp.example.test");
}

}  // namespace

TEST(OIDCClientID, TrimsAndBoundsTheText) {
    const std::vector<TextCase> cases{
        {"trimmed", "  client-1 \n", "client-1"},
        {"128 characters", repeated("c", 128), repeated("c", 128)},
        {"128 characters of several bytes", repeated("\u00E9", 128), repeated("\u00E9", 128)},
        {"129 characters", repeated("c", 129), std::nullopt},
        {"empty", "", std::nullopt},
        {"only spaces", "   ", std::nullopt},
        {"space inside", "client 1", std::nullopt},
        {"tab inside", "client\t1", std::nullopt},
        {"no-break space inside", "client\u00A01", std::nullopt},
        {"NUL inside", std::string("client\0" "1", 8), std::nullopt},
        {"malformed UTF-8", "client\xFF", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto id = OIDCClientID::make(c.input);
        EXPECT_EQ(id ? std::optional(id->rawValue()) : std::nullopt, c.stored) << c.name;
    }
}

TEST(OIDCRedirectURI, AcceptsHttpsWithAHostAndKeepsTheTrimmedText) {
    const std::vector<TextCase> cases{
        {"path, query and port", " https://app.example.test:8443/callback?x=1 ",
         "https://app.example.test:8443/callback?x=1"},
        {"capital scheme kept", "HTTPS://App.Example.test/cb", "HTTPS://App.Example.test/cb"},
        {"localhost is allowed", "https://localhost/cb", "https://localhost/cb"},
        {"plain http", "http://app.example.test/cb", std::nullopt},
        {"no host", "https:///cb", std::nullopt},
        {"no authority", "https:cb", std::nullopt},
        {"fragment", "https://app.example.test/cb#part", std::nullopt},
        {"empty fragment", "https://app.example.test/cb#", std::nullopt},
        {"user", "https://user@app.example.test/cb", std::nullopt},
        {"user and password", "https://user:secret@app.example.test/cb", std::nullopt},
        {"percent-encoded user", "https://%75ser@app.example.test/cb", std::nullopt},
        {"space inside", "https://app.example.test/c b", std::nullopt},
        {"line break inside", "https://app.example.test/c\nb", std::nullopt},
        {"not a URL", "app.example.test/cb", std::nullopt},
        {"empty", "  ", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto uri = OIDCRedirectURI::make(c.input);
        EXPECT_EQ(uri ? std::optional(uri->rawValue()) : std::nullopt, c.stored) << c.name;
    }
}

TEST(OIDCRedirectURI, ComparesTheTextExactly) {
    const auto plain = OIDCRedirectURI::make("https://app.example.test/cb");
    EXPECT_EQ(plain, OIDCRedirectURI::make("  https://app.example.test/cb"));
    EXPECT_NE(plain, OIDCRedirectURI::make("https://app.example.test/cb/"));
    EXPECT_NE(plain, OIDCRedirectURI::make("https://APP.example.test/cb"));
}

TEST(OIDCPKCEPair, MatchesTheS256ExampleOfRFC7636) {
    const auto pair = OIDCPKCEPair::make(bytesOf({116, 24,  223, 180, 151, 153, 224, 37,  79,  250, 96,
                                                  125, 216, 173, 187, 186, 22,  212, 37,  77,  105, 214,
                                                  191, 240, 91,  88,  5,   88,  83,  132, 141, 121}));
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->verifier(), "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk");
    EXPECT_EQ(pair->challenge(), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(OIDCPKCEPair, TakesThirtyTwoToSixtyFourBytesAndNeverYieldsPlainBase64Characters) {
    struct Case {
        std::size_t bytes;
        std::optional<std::size_t> verifierLength;
    };
    const std::vector<Case> cases{{31, std::nullopt}, {32, 43}, {33, 44}, {63, 84}, {64, 86}, {65, std::nullopt},
                                  {0, std::nullopt}};
    for (const auto& c : cases) {
        // Every byte 0xFB or 0xFF: in standard Base64 these give "+" and "/" and, for most lengths, padding.
        for (const char fill : {'\xFB', '\xFF'}) {
            const auto pair = OIDCPKCEPair::make(std::string(c.bytes, fill));
            ASSERT_EQ(pair.has_value(), c.verifierLength.has_value()) << c.bytes;
            if (!pair) continue;
            EXPECT_EQ(pair->verifier().size(), *c.verifierLength) << c.bytes;
            EXPECT_EQ(pair->challenge().size(), 43u) << c.bytes;
            EXPECT_FALSE(holdsBase64Specials(pair->verifier())) << pair->verifier();
            EXPECT_FALSE(holdsBase64Specials(pair->challenge())) << pair->challenge();
        }
    }
}

TEST(OIDCChallengeMaterial, DrawsFreshTokensTheStoreAccepts) {
    SystemSecureRandomSource random;
    std::set<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        const auto material = OIDCChallengeMaterial::draw(random);
        ASSERT_TRUE(material);
        EXPECT_EQ(material->state.size(), 43u);
        EXPECT_EQ(material->nonce.size(), 43u);
        EXPECT_EQ(material->verifierBytes.size(), 32u);
        EXPECT_FALSE(holdsBase64Specials(material->state));
        EXPECT_TRUE(OIDCPKCEPair::make(material->verifierBytes));
        seen.insert(material->state);
        seen.insert(material->nonce);
        seen.insert(material->verifierBytes);
    }
    EXPECT_EQ(seen.size(), 12u);

    FakeSecureRandomSource fake;
    const auto predictable = OIDCChallengeMaterial::draw(fake);
    ASSERT_TRUE(predictable);
    // The bytes 0 to 31 in base64url.
    EXPECT_EQ(predictable->state, "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8");
    fake.failing = true;
    EXPECT_FALSE(OIDCChallengeMaterial::draw(fake));
}

TEST(OIDCPrincipalNormalization, NeedsAnActiveOIDCConnectionAndItsExactIssuer) {
    using Kind = FederationProtocolKind;
    using State = FederationConnectionState;
    struct Case {
        const char* name;
        Kind kind;
        State state;
        std::string issuer;
        std::string subject;
        std::optional<std::string> hint;
        bool accepted;
        std::optional<std::string> storedHint = std::nullopt;
    };
    const std::string issuer = "https://idp.example.test";
    const std::vector<Case> cases{
        {"active OIDC", Kind::oidc, State::active, issuer, "  subject 1 ", " a@example.test ", true, "a@example.test"},
        {"SAML", Kind::saml, State::active, issuer, "subject", std::nullopt, false},
        {"draft", Kind::oidc, State::draft, issuer, "subject", std::nullopt, false},
        {"disabled", Kind::oidc, State::disabled, issuer, "subject", std::nullopt, false},
        {"trailing slash", Kind::oidc, State::active, issuer + "/", "subject", std::nullopt, false},
        {"letter case", Kind::oidc, State::active, "https://IDP.example.test", "subject", std::nullopt, false},
        {"issuer not trimmed", Kind::oidc, State::active, " " + issuer, "subject", std::nullopt, false},
        {"256-byte subject", Kind::oidc, State::active, issuer, repeated("s", 256), std::nullopt, true},
        {"257-byte subject", Kind::oidc, State::active, issuer, repeated("s", 257), std::nullopt, false},
        {"subject with a line break", Kind::oidc, State::active, issuer, "sub\nject", std::nullopt, false},
        {"blank hint dropped", Kind::oidc, State::active, issuer, "subject", "   ", true},
        {"hint with a line break", Kind::oidc, State::active, issuer, "subject", "a@\nexample.test", false},
    };
    for (const auto& c : cases) {
        const auto on = connection(c.kind, c.state);
        const auto principal = OIDCPrincipalNormalization::principal(
            on, c.issuer, c.subject, c.hint ? std::optional<std::string_view>(*c.hint) : std::nullopt);
        ASSERT_EQ(principal.has_value(), c.accepted) << c.name;
        if (!principal) continue;
        EXPECT_EQ(principal, FederatedPrincipal::make(on.organizationID(), on.id(), c.subject, c.hint)) << c.name;
        EXPECT_EQ(principal->emailHint(), c.storedHint) << c.name;
    }
}
