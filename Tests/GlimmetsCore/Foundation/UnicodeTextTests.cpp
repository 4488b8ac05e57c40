#include "Foundation/UnicodeText.h"

#include <gtest/gtest.h>

using namespace glimmets;

TEST(UnicodeText, DecodesOnlyWellFormedUtf8) {
    EXPECT_EQ(UnicodeText::decodeUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xA2"), (std::u32string{U'a', 0xE9, 0x20AC,
                                                                                             0x1F422}));
    for (const char* bad : {"\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80", "\xFF"}) {
        EXPECT_FALSE(UnicodeText::decodeUtf8(bad)) << bad;
    }
    const std::u32string scalars{U'x', 0x7FF, 0xFFFF, 0x10FFFF};
    EXPECT_EQ(UnicodeText::decodeUtf8(UnicodeText::encodeUtf8(scalars)), scalars);
}

TEST(UnicodeText, RepairsIllFormedPiecesWithOneReplacementEach) {
    struct Case {
        std::string_view text;
        std::string_view repaired;
    };
    const Case cases[] = {
        {"a\xC3\xA9\xF0\x9F\x90\xA2", "a\xC3\xA9\xF0\x9F\x90\xA2"},  // well-formed: unchanged
        {"a\x80" "b", "a\xEF\xBF\xBD" "b"},                              // stray continuation byte
        {"\xE2\x82", "\xEF\xBF\xBD"},                               // truncated: one for the whole start
        {"\xE2\x82x", "\xEF\xBF\xBD" "x"},
        {"\xC0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD"},                   // overlong: each byte
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
        {"\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // above U+10FFFF
        {"\xF0\x9F\x90", "\xEF\xBF\xBD"},
        {"\xFFz", "\xEF\xBF\xBD" "z"},
        {std::string_view("\0\xC3", 2), std::string_view("\0\xEF\xBF\xBD", 4)},
    };
    for (const auto& c : cases) {
        const auto repaired = UnicodeText::repairedUtf8(c.text);
        EXPECT_EQ(repaired, c.repaired) << c.text;
        EXPECT_TRUE(UnicodeText::decodeUtf8(repaired)) << c.text;
    }
}

TEST(UnicodeText, CountsCharactersAsAReaderDoes) {
    struct Case {
        const char* text;
        std::size_t count;
    };
    for (const auto& c : std::vector<Case>{
             {"abc", 3},
             {"e\xCC\x81", 1},                                  // e + combining acute
             {"\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD", 1},           // thumbs up + skin tone
             {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 1},           // a flag of two regional indicators
             {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", 1},  // joined emoji
             {"\r\n", 1},
             {"", 0},
         }) {
        EXPECT_EQ(UnicodeText::characterCount(*UnicodeText::decodeUtf8(c.text)), c.count) << c.text;
    }
}

TEST(UnicodeText, FindsWhereEachCharacterBegins) {
    // "a", e + combining acute, thumbs up + skin tone, a flag, "z".
    const auto scalars = *UnicodeText::decodeUtf8("ae\xCC\x81\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
                                                  "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA" "z");
    EXPECT_EQ(UnicodeText::characterStarts(scalars), (std::vector<std::size_t>{0, 1, 3, 5, 7}));
    EXPECT_EQ(UnicodeText::characterStarts(U"\u200Dx"), (std::vector<std::size_t>{0})) << "a leading joiner joins";
    EXPECT_TRUE(UnicodeText::characterStarts(U"").empty());
}

TEST(UnicodeText, ClassifiesWhitespaceAndControlCharacters) {
    EXPECT_TRUE(UnicodeText::isWhitespaceOrNewline(U' '));
    EXPECT_TRUE(UnicodeText::isWhitespaceOrNewline(0x3000));
    EXPECT_FALSE(UnicodeText::isWhitespaceOrNewline(U'x'));
    EXPECT_TRUE(UnicodeText::isControlOrFormat(U'\t'));
    EXPECT_TRUE(UnicodeText::isControlOrFormat(0x200B));
    EXPECT_TRUE(UnicodeText::isControlOrFormat(0xFEFF));
    EXPECT_FALSE(UnicodeText::isControlOrFormat(U'a'));
    EXPECT_EQ(UnicodeText::trimmedWhitespaceAndNewlines(U"\u00A0 a b\n"), U"a b");
    EXPECT_EQ(UnicodeText::asciiLowercased("AbC\xC3\x89"), "abc\xC3\x89");
}
