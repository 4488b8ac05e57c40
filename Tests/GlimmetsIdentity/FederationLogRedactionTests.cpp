/*
 * Checks FederationLogRedaction::redact, which returns every field under the same key and swaps a
 * value for the redacted marker when its name matches a secret name or the value carries a secret
 * marker. Feeding the output back in changes nothing, and the forbidden-name set is pinned to
 * eleven names.
 */
#include "FederationLogRedaction.h"

#include <gtest/gtest.h>

using namespace glimmets;

namespace {

using Fields = std::map<std::string, std::string>;

constexpr const char* redacted = "[redacted]";

}  // namespace

TEST(FederationLogRedaction, RedactsByNameFragmentOrValueMarker) {
    struct Case {
        const char* name;
        const char* value;
        bool redacts;
    };
    // Name matching ignores case, and nonce_hint, state and zip_code are kept while auth_code and
    // Authorization_Code are redacted. A Bearer value in any case is redacted only when more text
    // follows after a space, so Bearer alone or Bearerabc stays. Token and SAML assertion markers
    // in a value redact it even under a harmless name, but the upper-case EYJ text does not.
    const std::vector<Case> cases{
        {"authorization", "x", true},
        {"Authorization", "x", true},
        {"AUTHORIZATION", "x", true},
        {"code", "abc", true},
        {"zip_code", "12345", false},
        {"zip_code", "eyJhbGciOi", true},
        {"nonce", "n-1", true},
        {"nonce_hint", "n-1", false},
        {"state", "s-1", false},
        {"x-refresh-token", "r", true},
        {"ApiToken", "t", true},
        {"SAMLRequest", "s", true},
        {"saml_response", "s", true},
        {"user_password", "p", true},
        {"Client_Secret", "c", true},
        {"code_verifier", "v", true},
        {"private_key", "k", true},
        {"signed_assertion", "a", true},
        {"ID_TOKEN", "t", true},
        {"auth_code", "c", true},
        {"Authorization_Code", "c", true},
        {"upstream_auth_code", "c", true},
        {"note", "Bearer abc.def", true},
        {"note", "sent bearer abc.def", true},
        {"note", "BEARER abc", true},
        {"note", "Bearer", false},
        {"note", "Bearerabc", false},
        {"message", "prefix eyJhbGciOi", true},
        {"message", "EYJ is not a token", false},
        {"message", "<saml:Assertion>", true},
        {"message", "sign-in finished", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        const auto result = FederationLogRedaction::redact({{c.name, c.value}});
        ASSERT_EQ(result.size(), 1u);
        ASSERT_TRUE(result.contains(c.name)) << c.name;
        EXPECT_EQ(result.at(c.name), c.redacts ? std::string(redacted) : std::string(c.value))
            << c.name << " = " << c.value;
    }
}

TEST(FederationLogRedaction, KeepsEveryKeyAndIsIdempotent) {
    EXPECT_EQ(FederationLogRedaction::redact({}), Fields{});
    // Access_Token is redacted by its name and raw by its Bearer value; the other fields pass
    // through.
    const Fields fields{{"Access_Token", "a"}, {"event", "join"}, {"organization", "acme"}, {"raw", "Bearer x"}};
    const auto once = FederationLogRedaction::redact(fields);
    EXPECT_EQ(once, (Fields{{"Access_Token", redacted}, {"event", "join"}, {"organization", "acme"}, {"raw", redacted}}));
    EXPECT_EQ(FederationLogRedaction::redact(once), once);
}

TEST(FederationLogRedaction, ForbiddenNamesAreTheElevenLowerCaseNames) {
    const auto& names = FederationLogRedaction::forbiddenFieldNames();
    // The set holds exactly these eleven names, all lower case.
    EXPECT_EQ(names.size(), 11u);
    for (const char* name : {"id_token", "access_token", "refresh_token", "client_secret", "assertion", "saml_response",
                             "code", "code_verifier", "nonce", "private_key", "authorization"}) {
        EXPECT_TRUE(names.contains(name)) << name;
    }
}
