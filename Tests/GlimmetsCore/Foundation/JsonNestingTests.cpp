/*
 * Tests the JSON depth guard and the helpers built on it. jsonNestsDeeperThan scans text for
 * bracket depth, parseJsonDocument discards documents deeper than kJsonMaximumNesting, and
 * splitJsonObjectMembers cuts one top-level object into raw key and value texts.
 * PreferencesSuite::isStorableValue applies the same depth limit plus a finite-number rule to
 * stored values. nested builds the deep inputs.
 */
#include "Foundation/JsonDocumentParse.h"
#include "Foundation/JsonNesting.h"
#include "Foundation/PreferencesSuite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace glimmets;

namespace {

// Wraps inside in depth pairs of square brackets, e.g. nested(2, "1") gives [[1]].
std::string nested(int depth, const std::string& inside = "") {
    return std::string(depth, '[') + inside + std::string(depth, ']');
}

}  // namespace

// Depth is the highest count of open brackets and is compared strictly with the limit, so {"a":
// [1]} reaches 2: deeper than 1, not deeper than 2. An unterminated string hides every bracket
// after its opening quote.
TEST(JsonNesting, CountsBracketsOutsideStringsOnly) {
    struct Case {
        std::string text;
        int limit;
        bool deeper;
    };
    const std::vector<Case> cases = {
        {"{}", 1, false},
        {"{\"a\": [1]}", 1, true},
        {"{\"a\": [1]}", 2, false},
        {"[[], [], []]", 2, false},  // siblings do not add up
        {"{\"a\": \"[[[[[\"}", 1, false},
        {"{\"a\": \"\\\"[[[[\"}", 1, false},  // an escaped quote does not end the string
        {"{\"a\": \"\\\\\", \"b\": [[1]]}", 2, true},  // an escaped backslash does
        {"\"unterminated [[[[", 1, false},
        {"]]]]{", 1, false},  // stray closers never lower the count below zero
        {nested(kJsonMaximumNesting), kJsonMaximumNesting, false},
        {nested(kJsonMaximumNesting + 1), kJsonMaximumNesting, true},
    };
    for (const auto& c : cases) EXPECT_EQ(jsonNestsDeeperThan(c.text, c.limit), c.deeper) << c.text;
}

// A depth of exactly the limit parses and one more is discarded, even when the deep part is a
// member value after a valid member.
TEST(JsonNesting, ParsedDocumentsDeeperThanTheLimitAreDiscardedWithoutRecursion) {
    EXPECT_FALSE(parseJsonDocument(nested(kJsonMaximumNesting)).is_discarded());
    EXPECT_TRUE(parseJsonDocument(nested(kJsonMaximumNesting + 1)).is_discarded());
    // A hundred thousand levels would overflow any walk that recurses per level.
    EXPECT_TRUE(parseJsonDocument("{\"a\": 1, \"deep\": " + nested(100'000) + "}").is_discarded());
    // The ordered_json target and a run of unclosed braces are covered too, and a byte span parses
    // like text.
    EXPECT_TRUE(parseJsonDocument<nlohmann::ordered_json>(std::string(100'000, '{')).is_discarded());
    const std::vector<std::uint8_t> bytes{'{', '}'};
    EXPECT_TRUE(parseJsonDocument(std::span<const std::uint8_t>(bytes)).is_object());
}

// Each member comes back as raw text: the key keeps its quotes and escapes, and the value is
// trimmed of surrounding whitespace but otherwise untouched. Commas and braces inside strings do
// not split, and nested objects stay whole. Only boundaries are checked, so 1e400, [1,} or an
// empty value are still returned as their text.
TEST(JsonNesting, SplitsAnObjectIntoItsMembersRawTexts) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::string, std::string>> members;
    };
    const std::vector<Case> cases = {
        {"{}", {}},
        {" \n{ }\n", {}},
        {"{\"a\":1}", {{"\"a\"", "1"}}},
        {"{ \"a\" : 1 , \"b\" :\t\"x\" }\n", {{"\"a\"", "1"}, {"\"b\"", "\"x\""}}},
        {"{\"a\": {\"b\": [1, 2], \"c\": {}}, \"d\": null}", {{"\"a\"", "{\"b\": [1, 2], \"c\": {}}"}, {"\"d\"", "null"}}},
        {"{\"a\": \"},{,\\\"\", \"b\": 2}", {{"\"a\"", "\"},{,\\\"\""}, {"\"b\"", "2"}}},
        {"{\"k\\\"ey\": 1}", {{"\"k\\\"ey\"", "1"}}},
        // Damage inside one value stays in that value.
        {"{\"a\": 1e400, \"b\": [1,}, \"c\": 3}", {{"\"a\"", "1e400"}, {"\"b\"", "[1,}"}, {"\"c\"", "3"}}},
        {"{\"a\": , \"b\": 2}", {{"\"a\"", ""}, {"\"b\"", "2"}}},
    };
    for (const auto& c : cases) {
        const auto members = splitJsonObjectMembers(c.text);
        ASSERT_TRUE(members) << c.text;
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& m : *members) got.emplace_back(m.key, m.value);
        EXPECT_EQ(got, c.members) << c.text;
    }
}

// Rejected: anything but exactly one object, an unclosed object or string, trailing text or a
// second object, unquoted keys, a missing colon, trailing or lone commas, bytes outside the text,
// and a member nested to the limit, since the outer brace adds one level.
TEST(JsonNesting, SplitRefusesWhatIsNotOneObjectWithinTheLimit) {
    for (const std::string& text : std::vector<std::string>{
             "", "   ", "[1, 2]", "null", "\"text\"", "{", "{\"a\": 1", "{\"a\": 1,", "{\"a\": \"open}",
             "{\"a\": 1} trailing", "{\"a\": 1}{}", "{a: 1}", "{\"a\" 1}", "{\"a\": 1,}", "{,}",
             "{\"a\": " + nested(kJsonMaximumNesting) + "}", "{\"a\": " + nested(100'000) + "}",
             std::string("\x00\xff\xfe{}", 5)}) {
        EXPECT_FALSE(splitJsonObjectMembers(text)) << text.substr(0, 40);
    }
    // A member nested to the limit minus one, plus the outer brace, lands exactly on the limit and
    // is accepted.
    EXPECT_TRUE(splitJsonObjectMembers("{\"a\": " + nested(kJsonMaximumNesting - 1) + "}"));
}

// Values must hold only finite doubles at every depth and stay within the limit, where the wrapped
// scalar counts as a level: a number inside limit minus one arrays is storable, inside limit
// arrays it is not. Data inside limit minus one arrays is refused, so data costs one level more
// than a number.
TEST(PreferenceValueStorable, FiniteNumbersWithinTheNestingOnly) {
    using Array = PreferenceValue::Array;
    using Dictionary = PreferenceValue::Dictionary;
    auto nestedArrays = [](int depth) {
        PreferenceValue value(1);
        // Each pass wraps the previous value in a one-element array, so depth 2 gives [[1]].
        for (int i = 0; i < depth; ++i) value = PreferenceValue(Array{value});
        return value;
    };
    struct Case {
        const char* name;
        PreferenceValue value;
        bool storable;
    };
    const std::vector<Case> cases = {
        {"number", PreferenceValue(2.5), true},
        {"largest", PreferenceValue(1.7976931348623157e308), true},
        {"NaN", PreferenceValue(std::nan("")), false},
        {"infinity", PreferenceValue(INFINITY), false},
        {"minus infinity", PreferenceValue(-INFINITY), false},
        {"NaN in an array", PreferenceValue(Array{PreferenceValue(1), PreferenceValue(std::nan(""))}), false},
        {"infinity in a dictionary",
         PreferenceValue(Dictionary{{"x", PreferenceValue(Dictionary{{"y", PreferenceValue(INFINITY)}})}}), false},
        {"data", PreferenceValue(PreferenceValue::Data{1, 2}), true},
        {"at the limit", nestedArrays(kJsonMaximumNesting - 1), true},
        {"past the limit", nestedArrays(kJsonMaximumNesting), false},
        {"data past the limit", [&] {
             PreferenceValue value(PreferenceValue::Data{1});
             for (int i = 0; i < kJsonMaximumNesting - 1; ++i) value = PreferenceValue(Array{value});
             return value;
         }(), false},
    };
    InMemoryPreferencesSuite suite;
    for (const auto& c : cases) {
        EXPECT_EQ(PreferencesSuite::isStorableValue(c.value), c.storable) << c.name;
        // set must agree with isStorableValue and must not keep a refused value; the remove clears
        // the key before the next row.
        EXPECT_EQ(suite.set("k", c.value), c.storable) << c.name;
        EXPECT_EQ(suite.contains("k"), c.storable) << c.name;
        suite.remove("k");
    }
}
