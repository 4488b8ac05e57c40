/*
 * Checks the rule for device actor ids. isOpaque decides whether text is acceptable, fromRawValue
 * wraps acceptable text unchanged and refuses the rest, and make formats a generated UUID as
 * uppercase text.
 */
#include "Sync/AchievementSyncActorID.h"

#include <gtest/gtest.h>

#include <string>

using namespace glimmets;

TEST(AchievementSyncActorID, AcceptsOnlyOpaqueStrings) {
    struct Case {
        std::string text;
        bool opaque;
    };
    // Lengths from 8 to 64 are accepted and 7 and 65 are not. The accepted cases use only ASCII
    // letters, digits and hyphens; underscores, dots, spaces, non-ASCII text and a trailing
    // newline are all refused.
    const Case cases[] = {
        {std::string(7, 'a'), false},
        {std::string(8, 'a'), true},
        {std::string(64, 'Z'), true},
        {std::string(65, 'a'), false},
        {"", false},
        {"ABCD-1234", true},
        {"ABCD_1234", false},
        {"ABCD.1234", false},
        {"ABCD 1234", false},
        {"abcdefg\xC3\xA9", false},    // 8 characters, the last a precomposed accented letter
        {"abcdefge\xCC\x81", false},   // 8 characters, the last with a combining accent
        {"abcdefg\r\n", false},        // 8 characters, the last the CR LF pair
        {"abcdefg\xD9\xA1", false},    // a non-ASCII digit
        {"abcdefgh\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AchievementSyncActorID::isOpaque(c.text), c.opaque);
        const auto id = AchievementSyncActorID::fromRawValue(c.text);
        EXPECT_EQ(id.has_value(), c.opaque);
        if (id) {
            EXPECT_EQ(id->rawValue(), c.text);
        }
    }
}

TEST(AchievementSyncActorID, MakesTheUpperCaseTextOfTheUuidItIsGiven) {
    Uuid::Bytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
    int calls = 0;
    // The generator is called exactly once per make.
    const auto made = AchievementSyncActorID::make([&] {
        ++calls;
        return Uuid(bytes);
    });
    EXPECT_EQ(calls, 1);
    // The bytes count up from 0xA0, so the text shows each byte in order as two uppercase hex
    // digits, grouped 8-4-4-4-12.
    EXPECT_EQ(made.rawValue(), "A0A1A2A3-A4A5-A6A7-A8A9-AAABACADAEAF");

    for (int i = 0; i < 50; ++i) {
        const auto random = AchievementSyncActorID::make([] { return Uuid::random(); });
        EXPECT_EQ(random.rawValue().size(), 36u);
        EXPECT_TRUE(AchievementSyncActorID::isOpaque(random.rawValue()));
        // Random UUIDs give 36 characters that pass the opaque rule and contain no lowercase hex
        // letters.
        EXPECT_EQ(random.rawValue().find_first_of("abcdef"), std::string::npos);
    }
}
