/*
 * Covers the identity value types, starting with UUID-backed identifiers in their text and JSON
 * forms. It also covers the token text rule shared by nonces, authorization codes and session
 * credentials, and the credential's 1024-character cap counted in user-perceived characters.
 * Further tests check that the credential hides its secret, that client-class and provider
 * enumerations match only their exact wire values, and that issued challenges compare field by
 * field. JSON cases go through a helper that turns a thrown exception into a false answer instead
 * of a test failure.
 */
#include "IdentityDomainFakes.h"
#include "IdentityJson.h"
#include "IdentityValueTestSupport.h"
#include "IdentityText.h"
#include "IssuedIdentityValues.h"

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <sstream>
#include <unordered_set>

using namespace glimmets;
using glimmets::testsupport::Streamable;
using nlohmann::json;
using testsupport::repeated;
using testsupport::sampleLower;
using testsupport::sampleUpper;
using testsupport::sampleUuid;

namespace {


// True when the document decodes as Id; testsupport::decoded catches any nlohmann json exception
// and reports it here as false.
template <class Id>
bool decodes(const json& document) {
    return testsupport::decoded<Id>(document).has_value();
}

}  // namespace

TEST(IdentityValues, IdentifiersShowLowerCaseTextAndCompareByTheirUuid) {
    // Descriptions are lower-case even though the sample UUID is parsed from upper-case text.
    EXPECT_EQ(AccountID(sampleUuid).description(), sampleLower);
    EXPECT_EQ(SessionID(sampleUuid).description(), sampleLower);
    EXPECT_EQ(IdentityVerificationChallengeID(sampleUuid).description(), sampleLower);
    EXPECT_EQ(WorkDeviceAuthorizationID(sampleUuid).description(), sampleLower);
    EXPECT_EQ(SessionID(sampleUuid), SessionID(sampleUuid));
    // Default construction makes a fresh identifier each time, so two default-built values differ.
    // The set below therefore holds the shared sample plus one new identifier, two in all.
    EXPECT_NE(SessionID(), SessionID());
    std::unordered_set<AccountID> accounts{AccountID(sampleUuid), AccountID(sampleUuid), AccountID()};
    EXPECT_EQ(accounts.size(), 2u);
}

TEST(IdentityValues, AccountIdentifierFromTextTakesEitherCaseAndNothingElse) {
    const auto fromLower = AccountID::fromUuidString(sampleLower);
    const auto fromUpper = AccountID::fromUuidString(sampleUpper);
    ASSERT_TRUE(fromLower && fromUpper);
    EXPECT_EQ(*fromLower, *fromUpper);
    EXPECT_EQ(*fromLower, AccountID(sampleUuid));
    // Refused texts: empty, without hyphens, wrapped in braces, with a leading space, and with a
    // non-hex digit at the end.
    for (const char* text : {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}",
                             " E621E1F8-C36C-495A-93FC-0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5G"}) {
        EXPECT_FALSE(AccountID::fromUuidString(text)) << text;
    }
}

TEST(IdentityValues, EachIdentifierCodesAndDecodesOnlyItsOwnJsonForm) {
    // AccountID alone encodes as a bare UUID string; the other three identifiers wrap it in a
    // single-key object under rawValue.
    const json bare = sampleUpper;
    const json object = {{"rawValue", sampleUpper}};
    EXPECT_EQ(json(AccountID(sampleUuid)), bare);
    EXPECT_EQ(json(SessionID(sampleUuid)), object);
    EXPECT_EQ(json(IdentityVerificationChallengeID(sampleUuid)), object);
    EXPECT_EQ(json(WorkDeviceAuthorizationID(sampleUuid)), object);
    // The object form has exactly one key, so nothing is written beside rawValue.
    EXPECT_EQ(json(SessionID(sampleUuid)).size(), 1u);

    EXPECT_EQ(bare.get<AccountID>(), AccountID(sampleUuid));
    // Decoding also accepts lower-case UUID text, while encoding produces upper-case.
    EXPECT_EQ(json(sampleLower).get<AccountID>(), AccountID(sampleUuid));
    EXPECT_EQ(object.get<SessionID>(), SessionID(sampleUuid));
    EXPECT_EQ(object.get<WorkDeviceAuthorizationID>(), WorkDeviceAuthorizationID(sampleUuid));

    struct Case {
        const char* name;
        json document;
        bool account, session, challenge, authorization;
    };
    // Each row gives, per identifier type, whether the document decodes. An identifier accepts
    // only its own shape, and a non-UUID value fails even in the right shape.
    const Case cases[] = {
        {"bare string", bare, true, false, false, false},
        {"rawValue object", object, false, true, true, true},
        {"object without rawValue", json{{"value", sampleUpper}}, false, false, false, false},
        {"rawValue not a UUID", json{{"rawValue", "session-1"}}, false, false, false, false},
        {"string not a UUID", json("account-1"), false, false, false, false},
        {"number", json(42), false, false, false, false},
        {"null", json(nullptr), false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodes<AccountID>(c.document), c.account) << c.name;
        EXPECT_EQ(decodes<SessionID>(c.document), c.session) << c.name;
        EXPECT_EQ(decodes<IdentityVerificationChallengeID>(c.document), c.challenge) << c.name;
        EXPECT_EQ(decodes<WorkDeviceAuthorizationID>(c.document), c.authorization) << c.name;
    }
}

TEST(IdentityValues, TokenTestRefusesEmptyPaddedAndControlTextsAndHasNoLengthLimit) {
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // Padding includes Unicode white space (no-break, ideographic, next line) as well as ASCII
    // spaces. Control and format characters such as tab, zero-width space and the byte order mark
    // are refused anywhere, as is malformed UTF-8. Inner ordinary spaces and non-ASCII letters
    // pass.
    const Case cases[] = {
        {"empty", "", false},
        {"leading space", " token", false},
        {"trailing space", "token ", false},
        {"final line feed", "token\n", false},
        {"leading no-break space", "\u00A0token", false},
        {"trailing ideographic space", "token\u3000", false},
        {"trailing next line", "token\u0085", false},
        {"inner tab", "to\tken", false},
        {"inner line feed", "to\nken", false},
        {"inner zero-width space", "to\u200Bken", false},
        {"byte order mark", "\uFEFFtoken", false},
        {"malformed UTF-8", "tok\xC3(en", false},
        {"inner space", "to ken", true},
        {"non-ASCII letters", "jeton-\u00E9t\u00E9-\u6F22\u5B57", true},
        {"5000 characters", std::string(5000, 'n'), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IdentityText::passesTokenTest(c.text), c.accepted) << c.name;
        EXPECT_EQ(IdentityVerificationNonce::make(c.text).has_value(), c.accepted) << c.name;
        EXPECT_EQ(ProviderAuthorizationCode::make(c.text).has_value(), c.accepted) << c.name;
        // Session credentials add a 1024-character cap on top of the token test, so the
        // 5000-character row is skipped here and the cap is tested separately.
        if (c.text.size() <= 1024) {
            EXPECT_EQ(SessionCredential::make(c.text).has_value(), c.accepted) << c.name;
        }
    }
}

TEST(IdentityValues, CredentialCountsUserPerceivedCharactersUpTo1024) {
    const std::string thumbsUp = "\U0001F44D\U0001F3FD";  // one character, two scalars
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // joined by U+200D, a format character
    const std::string flag = "\U0001F1E9\U0001F1EA";
    const std::string accented = "e\u0301";
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // The cap counts grapheme clusters. 1024 skin-tone emoji are 2048 scalars yet pass, 1024
    // two-indicator flags pass, and e with a combining acute counts once. The family emoji is
    // refused by the token test's ban on format characters, not by length.
    const Case cases[] = {
        {"1024 letters", std::string(1024, 'c'), true},
        {"1025 letters", std::string(1025, 'c'), false},
        {"1024 skin-tone emoji", repeated(thumbsUp, 1024), true},
        {"1025 skin-tone emoji", repeated(thumbsUp, 1025), false},
        {"one joined family emoji", family, false},
        {"1024 flags", repeated(flag, 1024), true},
        {"1024 combining sequences", repeated(accented, 1024), true},
        {"1025 combining sequences", repeated(accented, 1025), false},
        {"5000 characters", std::string(5000, 'c'), false},
        {"1024 letters then a space", std::string(1024, 'c') + " ", false},
    };
    // The last row is over the cap and also ends in padding, so either rule alone refuses it.
    for (const auto& c : cases) {
        EXPECT_EQ(SessionCredential::make(c.text).has_value(), c.accepted) << c.name;
    }
    // Counted as characters, not bytes or scalars.
    EXPECT_EQ(IdentityText::characterCount(repeated(family, 3)), 3u);
    // Three skin-tone emoji, one flag and one accented letter give 3 + 1 + 1 = 5.
    EXPECT_EQ(IdentityText::characterCount(repeated(thumbsUp, 3) + flag + accented), 5u);
}

TEST(IdentityValues, CredentialHidesItsTextEverywhereButWithValue) {
    // Compile-time checks that the credential and the authorization code have no ==, and that
    // neither the credential nor an issued session can be written to a stream, so no secret
    // reaches a comparison or a log line.
    static_assert(!std::equality_comparable<SessionCredential>);
    static_assert(!Streamable<SessionCredential>);
    static_assert(!Streamable<IssuedSession>);
    static_assert(!std::equality_comparable<ProviderAuthorizationCode>);

    const std::string secret = "s3cr3t-bearer-value";
    const auto credential = SessionCredential::make(secret);
    ASSERT_TRUE(credential);
    // description() gives only the type name. withValue is the one way to reach the text: it
    // passes the text to a closure and returns the closure's result.
    EXPECT_EQ(credential->description(), "SessionCredential");
    EXPECT_EQ(credential->withValue([](std::string_view text) { return std::string(text); }), secret);
    // An exception thrown inside the closure propagates out of withValue.
    EXPECT_THROW(credential->withValue([](std::string_view) -> int { throw std::runtime_error("inner"); }),
                 std::runtime_error);

    const IssuedSession session{SessionID(sampleUuid), AccountID(sampleUuid), *credential, Timestamp{1000},
                                SessionClientClass::workDevice, "Work laptop", WorkDeviceAuthorizationID(sampleUuid)};
    // The session description shows the credential's type name and the client class wire value,
    // but not the secret.
    const std::string text = session.description();
    EXPECT_EQ(text.find(secret), std::string::npos) << text;
    EXPECT_NE(text.find("SessionCredential"), std::string::npos);
    EXPECT_NE(text.find("work_device"), std::string::npos);

    const auto code = ProviderAuthorizationCode::make("code-123");
    ASSERT_TRUE(code);
    // withValue returns whatever the closure returns, here 8, the byte length of "code-123".
    EXPECT_EQ(code->withValue([](std::string_view text) { return text.size(); }), 8u);
}

TEST(IdentityValues, KindsTakeOnlyTheirExactWireValues) {
    EXPECT_EQ(rawValue(SessionClientClass::personalDevice), "personal_device");
    EXPECT_EQ(rawValue(SessionClientClass::workDevice), "work_device");
    EXPECT_EQ(sessionClientClassFromRawValue("work_device"), SessionClientClass::workDevice);
    // Matching is exact: other casings, the camelCase names and the empty string are all refused.
    for (const char* text : {"Personal_Device", "WORK_DEVICE", "personalDevice", "workDevice", ""}) {
        EXPECT_FALSE(sessionClientClassFromRawValue(text)) << text;
    }
    EXPECT_EQ(rawValue(IdentityProvider::apple), "apple");
    EXPECT_EQ(identityProviderFromRawValue("apple"), IdentityProvider::apple);
    EXPECT_FALSE(identityProviderFromRawValue("Apple"));
    // allIdentityProviders has a single member, so adding a provider changes this count.
    EXPECT_EQ(std::size(allIdentityProviders), 1u);

    EXPECT_EQ(json(SessionClientClass::personalDevice), json("personal_device"));
    EXPECT_EQ(json("work_device").get<SessionClientClass>(), SessionClientClass::workDevice);
    EXPECT_THROW((void)json("workDevice").get<SessionClientClass>(), json::exception);
    // A number is refused too; only the string forms decode.
    EXPECT_THROW((void)json(1).get<SessionClientClass>(), json::exception);
    EXPECT_EQ(json(IdentityProvider::apple), json("apple"));
    EXPECT_THROW((void)json("google").get<IdentityProvider>(), json::exception);
}

TEST(IdentityValues, ChallengesAreEqualOnlyWhenEveryFieldIs) {
    const auto nonce = *IdentityVerificationNonce::make("nonce-1");
    // Each copy below changes one field, and even a half-second later expiry makes the challenges
    // unequal. An unchanged copy is equal and hashes the same.
    const IssuedIdentityVerificationChallenge base{IdentityVerificationChallengeID(sampleUuid), IdentityProvider::apple,
                                                   "com.zentrova.DesktopGlimmets", nonce, Timestamp{5000}};
    auto laterExpiry = base;
    laterExpiry.expiresAt = Timestamp{5000.5};
    auto otherAudience = base;
    otherAudience.audience = "com.zentrova.other";
    auto otherNonce = base;
    otherNonce.nonce = *IdentityVerificationNonce::make("nonce-2");
    EXPECT_EQ(base, IssuedIdentityVerificationChallenge(base));
    EXPECT_EQ(std::hash<IssuedIdentityVerificationChallenge>{}(base),
              std::hash<IssuedIdentityVerificationChallenge>{}(IssuedIdentityVerificationChallenge(base)));
    EXPECT_NE(base, laterExpiry);
    EXPECT_NE(base, otherAudience);
    EXPECT_NE(base, otherNonce);
}
