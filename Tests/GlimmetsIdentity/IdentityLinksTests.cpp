/*
 * Exercises the text and JSON forms of account links. Account states map only to their exact
 * snake_case wire strings, and provider subjects are accepted or refused by a text rule and encode
 * as bare strings. Identity links nest their key as an object and leave out an absent
 * last-authentication moment, while request contexts carry account ID and state. Decoding failures
 * surface as nlohmann json exceptions, which the local helper turns into message text.
 */
#include "IdentityJson.h"
#include "IdentityValueTestSupport.h"

#include <gtest/gtest.h>

#include <unordered_set>

using namespace glimmets;
using nlohmann::json;
using testsupport::subject;

namespace {

// Runs the decode and returns the JSON exception's message, or an empty string when nothing
// throws, so a test can search the message for the expected wording.
std::string decodingError(const std::function<void()>& decode) {
    try {
        decode();
    } catch (const json::exception& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(IdentityLinks, AccountStatesTakeOnlyTheirWireValues) {
    const std::pair<AccountState, const char*> wire[] = {{AccountState::active, "active"},
                                                          {AccountState::deletionPending, "deletion_pending"},
                                                          {AccountState::disabled, "disabled"},
                                                          {AccountState::deleted, "deleted"}};
    for (const auto& [state, text] : wire) {
        EXPECT_EQ(rawValue(state), text);
        EXPECT_EQ(accountStateFromRawValue(text), state);
        EXPECT_EQ(json(state), json(text));
        EXPECT_EQ(json(text).get<AccountState>(), state);
    }
    // Near-misses of the wire values, including the camelCase name, other casings and the empty
    // string, must fail both in the raw-value lookup and in JSON decoding.
    for (const char* text : {"deletionPending", "Active", "DELETED", "deletion-pending", ""}) {
        EXPECT_FALSE(accountStateFromRawValue(text)) << text;
        EXPECT_THROW((void)json(text).get<AccountState>(), json::exception) << text;
    }
    // Only the apple provider decodes; any other provider name throws.
    EXPECT_THROW((void)json("google").get<IdentityProvider>(), json::exception);
}

TEST(IdentityLinks, ProviderSubjectsAreOpaqueTextsWithoutPaddingOrControls) {
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // Padding and control or format characters (tab, NUL, zero-width joiner) are refused, while
    // ordinary and no-break spaces are allowed inside the text. There is no length cap even at
    // 6000 characters.
    const Case cases[] = {
        {"empty", "", false},
        {"leading space", " 001234.abc", false},
        {"trailing space", "001234.abc ", false},
        {"final line feed", "001234.abc\n", false},
        {"spaces only", "   ", false},
        {"inner tab", "0012\t34", false},
        {"inner NUL", std::string("0012\0" "34", 7), false},
        {"inner zero-width joiner", "0012\u200D34", false},
        {"inner space", "0012 34", true},
        {"inner no-break space", "0012\u00A034", true},
        {"several thousand characters", std::string(6000, 's'), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IdentityProviderSubject::make(c.text).has_value(), c.accepted) << c.name;
    }
    // Subjects are kept exactly as given, so letter case alone distinguishes two of them.
    EXPECT_NE(subject("ABC.def"), subject("abc.def"));
    EXPECT_EQ(subject("ABC.def").rawValue(), "ABC.def");

    EXPECT_EQ(json(subject("001234.abc")), json("001234.abc"));
    EXPECT_EQ(subjectFromJson(json("001234.abc")), subject("001234.abc"));
    // The leading space makes decoding fail, and the subject's validation message must be carried
    // in the exception text.
    const std::string message = decodingError([] { (void)subjectFromJson(json(" 001234.abc")); });
    EXPECT_NE(message.find("Identity provider subject must be a non-empty opaque value without surrounding "
                           "whitespace or control characters."),
              std::string::npos)
        << message;
}

TEST(IdentityLinks, LinksCodeTheirKeyAndLeaveAnAbsentMomentOut) {
    const AccountID account = *AccountID::fromUuidString("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    const IdentityLinkKey key{IdentityProvider::apple, subject("001234.abc")};
    const IdentityLink link{account, key, Timestamp::fromSecondsSinceReferenceDate(100), std::nullopt};

    // With lastAuthenticatedAt unset the encoded object has only three keys. Timestamps encode as
    // seconds since the reference date, here 100.0.
    const json encoded = link;
    EXPECT_EQ(encoded, json({{"accountID", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"},
                             {"key", {{"provider", "apple"}, {"providerSubject", "001234.abc"}}},
                             {"createdAt", 100.0}}));
    EXPECT_EQ(linkFromJson(encoded), link);

    auto signedIn = link;
    signedIn.lastAuthenticatedAt = Timestamp::fromSecondsSinceReferenceDate(200);
    EXPECT_NE(signedIn, link);
    EXPECT_EQ(linkFromJson(json(signedIn)), signedIn);
    EXPECT_EQ(json(signedIn).at("lastAuthenticatedAt"), 200.0);

    // createdAt is required on decode, unlike lastAuthenticatedAt.
    json withoutCreation = encoded;
    withoutCreation.erase("createdAt");
    EXPECT_THROW((void)linkFromJson(withoutCreation), json::exception);
    json otherProvider = encoded;
    otherProvider["key"]["provider"] = "google";
    EXPECT_THROW((void)linkFromJson(otherProvider), json::exception);

    // The repeated key collapses in the hash set, leaving the two distinct subjects.
    std::unordered_set<IdentityLinkKey> keys{key, key, IdentityLinkKey{IdentityProvider::apple, subject("other")}};
    EXPECT_EQ(keys.size(), 2u);
}

TEST(IdentityLinks, RequestContextsCodeAccountAndState) {
    const AuthenticatedRequestContext context{*AccountID::fromUuidString("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"),
                                              AccountState::deletionPending};
    const json encoded = context;
    // The state is written with its wire value, so deletionPending appears as deletion_pending.
    EXPECT_EQ(encoded, json({{"accountID", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"}, {"accountState", "deletion_pending"}}));
    EXPECT_EQ(encoded.get<AuthenticatedRequestContext>(), context);
    // Both keys are required: a context without accountState fails to decode.
    EXPECT_THROW((void)json({{"accountID", "E621E1F8-C36C-495A-93FC-0C247A3E6E5F"}}).get<AuthenticatedRequestContext>(),
                 json::exception);
}
