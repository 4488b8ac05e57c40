#include "OIDCDiscoveryDocument.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace glimmets;
using nlohmann::json;

namespace {

constexpr const char* issuer = "https://idp.example.test";

json validDocument() {
    return {
        {"issuer", issuer},
        {"authorization_endpoint", "https://idp.example.test/authorize"},
        {"token_endpoint", "https://idp.example.test/token"},
        {"jwks_uri", "https://idp.example.test/jwks"},
        {"response_types_supported", {"code"}},
    };
}

json with(json document, const char* key, json value) {
    document[key] = std::move(value);
    return document;
}

json without(json document, const char* key) {
    document.erase(key);
    return document;
}

std::optional<OIDCDiscoveryDenial> denialOfBytes(std::string_view bytes, std::string_view expected = issuer) {
    const auto result = OIDCDiscoveryDocument::parse(bytes, expected);
    if (const auto* denial = std::get_if<OIDCDiscoveryDenial>(&result)) return *denial;
    return std::nullopt;
}

std::optional<OIDCDiscoveryDenial> denialOf(const json& document, std::string_view expected = issuer) {
    return denialOfBytes(document.dump(), expected);
}

}  // namespace

TEST(OIDCDiscoveryDocument, KeepsTheTrimmedIssuerAndTheThreeEndpoints) {
    auto document = validDocument();
    document["issuer"] = "  https://idp.example.test \n";
    document["token_endpoint"] = " https://idp.example.test:8443/token?tenant=1 ";
    const auto result = OIDCDiscoveryDocument::parse(document.dump(), "\thttps://idp.example.test ");
    const auto* parsed = std::get_if<OIDCDiscoveryDocument>(&result);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->issuer(), issuer);
    EXPECT_EQ(parsed->authorizationEndpoint().absoluteString(), "https://idp.example.test/authorize");
    EXPECT_EQ(parsed->tokenEndpoint().absoluteString(), "https://idp.example.test:8443/token?tenant=1");
    EXPECT_EQ(parsed->jwksURI().absoluteString(), "https://idp.example.test/jwks");

    // An issuer that is no URL at all is fine as long as it is the expected one.
    EXPECT_EQ(denialOf(with(validDocument(), "issuer", "acme-tenant"), "acme-tenant"), std::nullopt);
}

TEST(OIDCDiscoveryDocument, RefusesInTheOrderOfItsChecks) {
    struct Case {
        const char* name;
        std::string bytes;
        OIDCDiscoveryDenial denial;
    };
    using D = OIDCDiscoveryDenial;
    const auto mismatched = with(validDocument(), "issuer", "https://other.example.test");
    const std::vector<Case> cases{
        {"not JSON", "{issuer:", D::malformed},
        {"empty bytes", "", D::malformed},
        {"array", json::array({validDocument()}).dump(), D::malformed},
        {"string", "\"https://idp.example.test\"", D::malformed},
        {"JSON with a comment", "{/* c */}", D::malformed},
        {"missing jwks_uri beats a wrong issuer", without(mismatched, "jwks_uri").dump(), D::missingField},
        {"missing issuer", without(validDocument(), "issuer").dump(), D::missingField},
        {"numeric authorization endpoint", with(validDocument(), "authorization_endpoint", 7).dump(), D::missingField},
        {"null token endpoint", with(validDocument(), "token_endpoint", nullptr).dump(), D::missingField},
        {"blank jwks_uri", with(validDocument(), "jwks_uri", " \n ").dump(), D::missingField},
        {"missing field beats an http endpoint",
         without(with(validDocument(), "authorization_endpoint", "http://idp.example.test/a"), "jwks_uri").dump(),
         D::missingField},
        {"trailing slash", with(validDocument(), "issuer", std::string(issuer) + "/").dump(), D::issuerMismatch},
        {"letter case", with(validDocument(), "issuer", "https://IDP.example.test").dump(), D::issuerMismatch},
        {"wrong issuer beats an http endpoint",
         with(mismatched, "token_endpoint", "http://idp.example.test/token").dump(), D::issuerMismatch},
    };
    for (const auto& c : cases) EXPECT_EQ(denialOfBytes(c.bytes), c.denial) << c.name;
    EXPECT_EQ(denialOf(validDocument(), " "), D::issuerMismatch);
}

TEST(OIDCDiscoveryDocument, TakesOnlyHttpsEndpointsOfAnotherMachine) {
    struct Case {
        const char* endpoint;
        bool accepted;
    };
    const std::vector<Case> cases{
        {"https://idp.example.test:8443/authorize?prompt=login", true},
        {"HTTPS://idp.example.test/authorize", true},
        {"https://203.0.113.7/authorize", true},
        {"https://[2001:db8::1]/authorize", true},
        {"https://128.0.0.1/authorize", true},
        {"http://idp.example.test/authorize", false},
        {"idp.example.test/authorize", false},
        {"https:///authorize", false},
        {"https://localhost/authorize", false},
        {"https://LocalHost:8443/authorize", false},
        {"https://localhost./authorize", false},
        {"https://%6Cocalhost/authorize", false},
        {"https://user@idp.example.test/authorize", false},
        {"https://user:pw@idp.example.test/authorize", false},
        {"https://idp.example.test/authorize#x", false},
        {"https://127.0.0.1/authorize", false},
        {"https://127.8.9.10:443/authorize", false},
        {"https://127.1/authorize", false},
        {"https://2130706433/authorize", false},
        {"https://0x7f.0.0.1/authorize", false},
        {"https://0.0.0.0/authorize", false},
        {"https://[::1]/authorize", false},
        {"https://[0:0:0:0:0:0:0:1]:8443/authorize", false},
        {"https://[::]/authorize", false},
        {"https://[::ffff:127.0.0.1]/authorize", false},
    };
    for (const char* key : {"authorization_endpoint", "token_endpoint", "jwks_uri"}) {
        for (const auto& c : cases) {
            const auto denial = denialOf(with(validDocument(), key, c.endpoint));
            EXPECT_EQ(denial, c.accepted ? std::nullopt : std::optional(OIDCDiscoveryDenial::endpointNotHTTPS))
                << key << " " << c.endpoint;
        }
    }
}

TEST(OIDCDiscoveryDocument, DenialTextsAreTheCaseNames) {
    for (const auto denial : {OIDCDiscoveryDenial::malformed, OIDCDiscoveryDenial::issuerMismatch,
                              OIDCDiscoveryDenial::endpointNotHTTPS, OIDCDiscoveryDenial::missingField}) {
        EXPECT_EQ(oidcDiscoveryDenialFromRawValue(rawValue(denial)), denial);
    }
    EXPECT_EQ(rawValue(OIDCDiscoveryDenial::endpointNotHTTPS), "endpointNotHTTPS");
    EXPECT_FALSE(oidcDiscoveryDenialFromRawValue("Malformed"));
}
