/*
 * Checks the value types used in device authorization: user codes typed by a person, device
 * secrets, and the two digest kinds kept in records. A user code is normalized when it is made:
 * white space and hyphens are dropped, letters are upper-cased, and exactly eight characters of a
 * 32-character alphabet must remain. A secret is accepted as given and can be read only through a
 * closure. Digests are stored as lower-cased text of letters, marks and digits. The tests also fix
 * which operations each type lacks, such as streaming, comparison or JSON conversion.
 */
#include "IdentityDomainFakes.h"
#include "IdentityJson.h"
#include "WorkDeviceAuthorizationCodes.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <type_traits>
#include <unordered_set>

using namespace glimmets;
using namespace glimmets::testsupport;
using nlohmann::json;

namespace {

// Holds when two const T values can be compared with ==; the secret test uses it to show that
// secrets offer no equality.
template <class T>
concept Comparable = requires(const T& a, const T& b) { a == b; };

// Returns the display form of a typed code, or nullopt when make rejects it, so accepted and
// rejected inputs fit in one table.
std::optional<std::string> displayed(std::string_view text) {
    const auto code = WorkDeviceAuthorizationUserCode::make(text);
    if (!code) return std::nullopt;
    return code->displayValue();
}

}  // namespace

TEST(WorkDeviceAuthorizationUserCode, TypedTextIsUpperCasedAndStrippedOfHyphensAndWhiteSpace) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> display;
    };
    // Separators are removed wherever they sit, so "  ab cd-ef gh  " leaves ABCDEFGH, which is
    // shown again with a single hyphen after the fourth character. I, O, L and U are outside the
    // alphabet. An en dash, an underscore or a full-width letter is neither taken as a separator
    // nor folded, so those codes fail.
    const Case cases[] = {
        {"lower case with hyphen", "abcd-efgh", "ABCD-EFGH"},
        {"inner space", "ABCD EFGH", "ABCD-EFGH"},
        {"spaces and hyphen anywhere", "  ab cd-ef gh  ", "ABCD-EFGH"},
        {"double hyphen", "ABCD--EFGH", "ABCD-EFGH"},
        {"tab, line break and no-break space", "\tAB\nCD\u00A0EF GH\r\n", "ABCD-EFGH"},
        {"digits and the last letters", "0123wxyz", "0123-WXYZ"},
        {"I", "ABCD-EFGI", std::nullopt},
        {"O", "ABCD-EFGO", std::nullopt},
        {"L", "abcd-efgl", std::nullopt},
        {"U", "ABCD-EFGU", std::nullopt},
        {"seven characters", "ABCD-EFG", std::nullopt},
        {"nine characters", "ABCD-EFGHJ", std::nullopt},
        {"en dash", "ABCD\u2013EFGH", std::nullopt},
        {"underscore", "ABCD_EFGH", std::nullopt},
        {"full-width letter", "ABCD-EFG\uFF28", std::nullopt},
        {"empty", "", std::nullopt},
        {"malformed UTF-8", "ABCD-EFG\xC3", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(displayed(c.text), c.display) << c.name;
}

TEST(WorkDeviceAuthorizationUserCode, ComparesAndHashesByItsNormalizedForm) {
    // a and b differ only in case and separator and compare equal, so the set of three codes holds
    // two, and the normalized value has no hyphen.
    const auto a = *WorkDeviceAuthorizationUserCode::make("abcd-efgh");
    const auto b = *WorkDeviceAuthorizationUserCode::make("ABCD EFGH");
    const auto c = *WorkDeviceAuthorizationUserCode::make("ABCD-EFGJ");
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(a.withNormalizedValue([](std::string_view text) { return std::string(text); }), "ABCDEFGH");
    EXPECT_EQ((std::unordered_set<WorkDeviceAuthorizationUserCode>{a, b, c}.size()), 2u);
    // When issuing, five bits of a random byte choose each character, so the alphabet must hold
    // exactly 32.
    EXPECT_EQ(WorkDeviceAuthorizationUserCode::alphabet.size(), 32u);
    EXPECT_FALSE(Streamable<WorkDeviceAuthorizationUserCode>);
}

TEST(WorkDeviceAuthorizationSecret, AcceptsOnlyTrimmedTextsWithoutControlCharactersUpTo1024Characters) {
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // Length counts user-perceived characters: 1024 copies of e with a combining accent, 2048 code
    // points, pass, while 1025 plain letters fail. Surrounding white space, including a no-break
    // space or a line break, is refused rather than trimmed. Control characters such as tab and
    // format characters such as a zero-width space are refused too.
    const Case cases[] = {
        {"plain", "s3cret-Value_", true},
        {"inner space", "two words", true},
        {"1024 characters", std::string(1024, 'x'), true},
        {"1024 accented characters", repeated("e\u0301", 1024), true},
        {"1025 characters", std::string(1025, 'x'), false},
        {"empty", "", false},
        {"leading space", " secret", false},
        {"trailing space", "secret ", false},
        {"trailing line break", "secret\n", false},
        {"leading no-break space", "\u00A0secret", false},
        {"inner control character", "sec\x01ret", false},
        {"inner tab", "sec\tret", false},
        {"format character", "sec\u200Bret", false},
        {"malformed UTF-8", "secret\xFF", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WorkDeviceAuthorizationSecret::make(c.text).has_value(), c.accepted) << c.name;
    }
}

TEST(WorkDeviceAuthorizationSecret, IsReadOnlyThroughItsClosureAndHasNoOtherForm) {
    const auto secret = *WorkDeviceAuthorizationSecret::make("device secret");
    // withValue returns whatever the closure returns, here the 13 characters of "device secret",
    // and lets an exception thrown by the closure pass through unchanged.
    EXPECT_EQ(secret.withValue([](std::string_view text) { return text.size(); }), 13u);
    EXPECT_THROW(secret.withValue([](std::string_view) -> int { throw std::runtime_error("passes through"); }),
                 std::runtime_error);
    // A secret cannot be streamed, compared or turned into JSON, so the closure is the only way to
    // reach its text.
    EXPECT_FALSE(Streamable<WorkDeviceAuthorizationSecret>);
    EXPECT_FALSE(Comparable<WorkDeviceAuthorizationSecret>);
    EXPECT_FALSE((std::is_constructible_v<json, WorkDeviceAuthorizationSecret>));
}

TEST(WorkDeviceAuthorizationSecret, DigestsAreLettersMarksAndDigitsStoredLowerCased) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> stored;
    };
    // Both digest kinds accept only letters, marks and digits, up to 256 characters, and store
    // them lower-cased, in other scripts too. Hyphens, padding, plus, slash, underscore, white
    // space and empty text are refused.
    const Case cases[] = {
        {"upper case", "ABC123", "abc123"},
        {"letters of another script", "\u0416\u00C9", "\u0436\u00E9"},
        {"256 characters", std::string(256, 'a'), std::string(256, 'a')},
        {"257 characters", std::string(257, 'a'), std::nullopt},
        {"hyphen", "abc-123", std::nullopt},
        {"trailing equals sign", "YWJj=", std::nullopt},
        {"plus and slash", "ab+c/d", std::nullopt},
        {"underscore", "ab_c", std::nullopt},
        {"empty", "", std::nullopt},
        {"trailing space", "abc ", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto secretDigest = WorkDeviceAuthorizationSecretDigest::make(c.text);
        const auto codeDigest = WorkDeviceAuthorizationUserCodeDigest::make(c.text);
        // ASSERT stops at the first case that disagrees, so the dereferences below never touch an
        // empty optional.
        ASSERT_EQ(secretDigest.has_value(), c.stored.has_value()) << c.name;
        ASSERT_EQ(codeDigest.has_value(), c.stored.has_value()) << c.name;
        if (c.stored) {
            EXPECT_EQ(secretDigest->rawValue(), *c.stored) << c.name;
            EXPECT_EQ(codeDigest->rawValue(), *c.stored) << c.name;
        }
    }
    // The stored form is lower-cased, so digests made from ABC123 and abc123 are equal.
    EXPECT_EQ(*WorkDeviceAuthorizationSecretDigest::make("ABC123"), *WorkDeviceAuthorizationSecretDigest::make("abc123"));
    // The two kinds never mix.
    EXPECT_FALSE((std::is_convertible_v<WorkDeviceAuthorizationSecretDigest, WorkDeviceAuthorizationUserCodeDigest>));

    const auto digest = *WorkDeviceAuthorizationUserCodeDigest::make("ABC123");
    // A digest is written as its lower-cased string. Reading applies the same rules, so upper-case
    // input is accepted and normalized, while text with a hyphen or a number throws a json
    // exception.
    EXPECT_EQ(json(digest), json("abc123"));
    EXPECT_EQ(digestFromJson<WorkDeviceAuthorizationUserCodeDigest>(json("ABC123")), digest);
    EXPECT_THROW((void)digestFromJson<WorkDeviceAuthorizationSecretDigest>(json("abc-123")), json::exception);
    EXPECT_THROW((void)digestFromJson<WorkDeviceAuthorizationSecretDigest>(json(12)), json::exception);
}
