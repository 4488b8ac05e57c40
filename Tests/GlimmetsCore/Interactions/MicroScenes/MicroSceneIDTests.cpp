/*
 * Pins how scene identifiers are made from text. make trims surrounding white space, including
 * newlines and the no-break space, and refuses blank input. The IDs it yields equal, and hash
 * like, the built-in constants with the same text. The JSON form is a single string; decoding
 * trims too, reports blank text as corrupted data, and rejects JSON that is not a string.
 */
#include <gtest/gtest.h>

#include <unordered_set>
#include <variant>

#include "Interactions/MicroScenes/MicroSceneID.h"

using namespace glimmets;

TEST(MicroSceneID, TrimsWhiteSpaceAndNewlinesAndComparesByRawValue) {
    const auto id = MicroSceneID::make("  low_bridge\n");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->rawValue(), "low_bridge");
    EXPECT_EQ(*id, MicroSceneID::lowBridge());
    EXPECT_NE(*id, MicroSceneID::heroBossStick());

    // A no-break space counts as white space too.
    EXPECT_EQ(MicroSceneID::make("\u00a0mech_clash_vanguard_bulwark\t"), MicroSceneID::mechClash());
    // Equal IDs hash alike, so the set keeps a single entry for the two.
    EXPECT_EQ(std::unordered_set<MicroSceneID>({*id, MicroSceneID::lowBridge()}).size(), 1u);
}

TEST(MicroSceneID, BlankGivesNoId) {
    // Input that is empty or only white space gives no ID; the quotes in the message show which
    // blank input failed.
    for (const char* blank : {"", "   ", "\n\t "}) EXPECT_FALSE(MicroSceneID::make(blank)) << '"' << blank << '"';
}

TEST(MicroSceneID, BuiltInScenesHaveTheirNames) {
    EXPECT_EQ(MicroSceneID::lowBridge().rawValue(), "low_bridge");
    EXPECT_EQ(MicroSceneID::heroBossStick().rawValue(), "hero_boss_stick");
    EXPECT_EQ(MicroSceneID::mechClash().rawValue(), "mech_clash_vanguard_bulwark");
    EXPECT_EQ(MicroSceneID::neonGauntletExterior().rawValue(), "neon_gauntlet_exterior");
}

TEST(MicroSceneID, CodesAsOneStringAndRejectsBlankOnDecode) {
    EXPECT_EQ(MicroSceneID::neonGauntletExterior().toJson(), "\"neon_gauntlet_exterior\"");
    // Decoding trims the same way make does, so the padded string still equals the constant.
    const auto decoded = MicroSceneID::fromJson(R"(" hero_boss_stick ")");
    ASSERT_TRUE(std::holds_alternative<MicroSceneID>(decoded));
    EXPECT_EQ(std::get<MicroSceneID>(decoded), MicroSceneID::heroBossStick());

    const auto blank = MicroSceneID::fromJson(R"("  ")");
    ASSERT_TRUE(std::holds_alternative<MicroSceneDecodeError>(blank));
    EXPECT_EQ(std::get<MicroSceneDecodeError>(blank).kind, MicroSceneDecodeError::Kind::dataCorrupted);

    // A number, an object and text that is not JSON all fail to decode.
    for (const char* wrong : {"7", "{}", "not json"}) {
        EXPECT_TRUE(std::holds_alternative<MicroSceneDecodeError>(MicroSceneID::fromJson(wrong))) << wrong;
    }
}
