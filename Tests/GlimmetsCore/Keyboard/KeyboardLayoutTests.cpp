/*
 * Checks key identifiers, key roles, the generic layout container and the two fixed board layouts.
 * A layout keeps its key geometries in insertion order, indexes them by identifier with the later
 * of two equal identifiers winning the lookup, and compares as a value over board size and every
 * key. The compact board places sixty-three keys in five rows; the production board uses the same
 * order without the four arrow keys and has its own coordinates. Both fixed layouts are built once
 * and returned by reference.
 */
#include "Keyboard/KeyboardDuckLayouts.h"
#include "Keyboard/KeyboardKeyID.h"
#include "Keyboard/KeyboardLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace glimmets;
using Role = KeyboardKeyRole;

namespace {

// Room for decimal positions that are not exact in binary.
constexpr double tolerance = 1e-9;

// Throws rather than returning null, so a missing key stops that test with its identifier instead
// of dereferencing null.
const KeyboardKeyGeometry& keyOf(const KeyboardLayout& layout, const char* id) {
    const auto* geometry = layout.key(KeyboardKeyID(id));
    if (!geometry) throw std::runtime_error(std::string("no key ") + id);
    return *geometry;
}

std::vector<std::string> idsOf(const KeyboardLayout& layout) {
    std::vector<std::string> ids;
    for (const auto& key : layout.keys()) ids.push_back(key.id.rawValue);
    return ids;
}

// 14 + 14 + 13 + 12 + 10 gives 63 identifiers, the row-by-row order the compact board must follow.
const std::vector<std::string> compactKeyOrder{
    "escape", "digit1", "digit2", "digit3", "digit4", "digit5", "digit6", "digit7", "digit8", "digit9", "digit0",
    "minus", "equal", "delete",
    "tab", "q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "bracketLeft", "bracketRight", "backslash",
    "capsLock", "a", "s", "d", "f", "g", "h", "j", "k", "l", "semicolon", "quote", "return",
    "shiftLeft", "z", "x", "c", "v", "b", "n", "m", "comma", "period", "slash", "shiftRight",
    "controlLeft", "optionLeft", "commandLeft", "space", "commandRight", "optionRight",
    "arrowLeft", "arrowDown", "arrowUp", "arrowRight"};

}  // namespace

TEST(KeyboardKeyID, IsItsStringAndHasNamedKeys) {
    EXPECT_EQ(KeyboardKeyID("a"), KeyboardKeyID::a);
    EXPECT_EQ(KeyboardKeyID::return_.rawValue, "return");
    EXPECT_EQ(KeyboardKeyID::space.rawValue, "space");
    EXPECT_EQ(KeyboardKeyID::w.rawValue, "w");
    EXPECT_EQ(KeyboardKeyID::shiftLeft.rawValue, "shiftLeft");
    EXPECT_NE(KeyboardKeyID("A"), KeyboardKeyID::a);
    EXPECT_EQ(KeyboardKeyID("").rawValue, "");  // any string is an identifier
    // The hash equals that of the raw string, so identifiers hash like their text.
    EXPECT_EQ(std::hash<KeyboardKeyID>{}(KeyboardKeyID("quote")), std::hash<std::string>{}("quote"));
}

TEST(KeyboardKeyRole, RawValuesAreTheCaseNamesComparedExactly) {
    // Twelve roles, listed in the order of allKeyboardKeyRoles, each with its case name as text.
    const std::vector<std::string> names{"character", "space", "return", "shift",   "escape",  "tab",
                                         "capsLock",  "delete", "control", "option", "command", "navigation"};
    ASSERT_EQ(allKeyboardKeyRoles.size(), names.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        EXPECT_EQ(toString(allKeyboardKeyRoles[index]), names[index]);
        EXPECT_EQ(keyboardKeyRoleFromString(names[index]), allKeyboardKeyRoles[index]);
    }
    EXPECT_EQ(toString(Role::return_), "return");
    EXPECT_EQ(toString(Role::delete_), "delete");
    // Parsing is exact and case-sensitive, and the C++ spelling return_ is not accepted.
    for (const char* other : {"Shift", "capslock", "return_", "", "arrow"}) {
        EXPECT_EQ(keyboardKeyRoleFromString(other), std::nullopt) << other;
    }
}

TEST(KeyboardLayout, KeepsEveryKeyInOrderAndTheLaterDuplicateWinsTheLookup) {
    // Fields are identifier, role, row id, bounds as x, y, width, height, and the landing anchor.
    const KeyboardKeyGeometry first{KeyboardKeyID("x"), Role::character, "home", {0, 0, 1, 1}, {0.5, 0.5}};
    const KeyboardKeyGeometry second{KeyboardKeyID("x"), Role::shift, "lower", {2, 1, 2, 1}, {3, 1.5}};
    const KeyboardKeyGeometry other{KeyboardKeyID("y"), Role::character, "home", {1, 0, 1, 1}, {1.5, 0.5}};
    const KeyboardLayout layout(4, 2, {first, other, second});

    ASSERT_EQ(layout.keys().size(), 3u);
    EXPECT_EQ(layout.keys()[0], first);
    EXPECT_EQ(layout.keys()[2], second);
    // Three keys kept, but only two identifiers indexed.
    EXPECT_EQ(layout.keysByID().size(), 2u);
    ASSERT_NE(layout.key(KeyboardKeyID("x")), nullptr);
    EXPECT_EQ(*layout.key(KeyboardKeyID("x")), second);
    EXPECT_EQ(layout.key(KeyboardKeyID("z")), nullptr);
    EXPECT_EQ(layout.boardSize(), (KeyboardSize{4, 2}));

    // Layouts are values: equal when built alike, different when any key differs.
    EXPECT_EQ(layout, KeyboardLayout(4, 2, {first, other, second}));
    // Same keys in another order make a different layout.
    EXPECT_NE(layout, KeyboardLayout(4, 2, {second, other, first}));
    EXPECT_NE(layout, KeyboardLayout(4, 3, {first, other, second}));
    KeyboardKeyGeometry moved = other;
    moved.landingAnchorInKeyUnits.y = 0.6;
    // Moving a single anchor by 0.1 is enough to make layouts differ.
    EXPECT_NE(layout, KeyboardLayout(4, 2, {first, moved, second}));
}

TEST(KeyboardDuckCompactLayout, HasTheSixtyThreeKeysRowByRowAtTheirPositions) {
    const auto& layout = KeyboardDuckCompactLayout::v1();
    EXPECT_EQ(idsOf(layout), compactKeyOrder);
    EXPECT_EQ(layout.boardSize(), (KeyboardSize{16.75, 5.75}));

    // Row tops step by 1.125 with keys 1 high, leaving 0.125 between rows; the bottom row ends at
    // 4.75 + 1 = 5.75, the board height.
    const std::map<std::string, double> rowTops{
        {"number", 0.25}, {"qwerty", 1.375}, {"home", 2.5}, {"lower", 3.625}, {"bottom", 4.75}};
    for (const auto& key : layout.keys()) {
        ASSERT_TRUE(rowTops.contains(key.rowID)) << key.rowID;
        EXPECT_NEAR(key.boundsInKeyUnits.y, rowTops.at(key.rowID), tolerance) << key.id.rawValue;
        EXPECT_EQ(key.boundsInKeyUnits.height, 1.0);
        // The landing anchor is the centre of the key's bounds.
        EXPECT_NEAR(key.landingAnchorInKeyUnits.x, key.boundsInKeyUnits.midX(), tolerance) << key.id.rawValue;
        EXPECT_NEAR(key.landingAnchorInKeyUnits.y, key.boundsInKeyUnits.midY(), tolerance) << key.id.rawValue;
        EXPECT_LE(key.boundsInKeyUnits.maxX(), layout.boardWidth()) << key.id.rawValue;
    }

    struct Case {
        const char* id;
        double x;
        double width;
        Role role;
    };
    const Case cases[] = {
        {"escape", 0.25, 1, Role::escape},
        {"delete", 14.29, 2, Role::delete_},
        {"tab", 0.25, 1.5, Role::tab},
        {"backslash", 14.79, 1.5, Role::character},
        {"capsLock", 0.25, 1.75, Role::capsLock},
        {"return", 13.96, 2.25, Role::return_},
        {"shiftRight", 13.38, 2.75, Role::shift},
        {"space", 4.49, 4.5, Role::space},
        {"optionRight", 10.65, 1.25, Role::option},
        {"arrowRight", 15.22, 1, Role::navigation},
    };
    for (const auto& c : cases) {
        const auto& key = keyOf(layout, c.id);
        EXPECT_NEAR(key.boundsInKeyUnits.x, c.x, tolerance) << c.id;
        EXPECT_EQ(key.boundsInKeyUnits.width, c.width) << c.id;
        EXPECT_EQ(key.role, c.role) << c.id;
    }
    // 15.22 + 1 = 16.22, inside the 16.75 board width.
    EXPECT_NEAR(keyOf(layout, "arrowRight").boundsInKeyUnits.maxX(), 16.22, tolerance);
    EXPECT_EQ(keyOf(layout, "commandLeft").role, Role::command);
    EXPECT_EQ(keyOf(layout, "controlLeft").role, Role::control);
    EXPECT_EQ(keyOf(layout, "q").role, Role::character);
}

TEST(KeyboardDuckProductionLayout, MatchesTheArtworkWithoutTheArrows) {
    const auto& layout = KeyboardDuckProductionLayout::v2();
    // 63 compact keys less 4 arrows gives 59.
    ASSERT_EQ(layout.keys().size(), 59u);
    EXPECT_EQ(layout.boardWidth(), 16.75);
    // 16.75 times 649 over 1536 is 7.0773..., so the height follows the width scaled by the source
    // pixel aspect ratio.
    EXPECT_NEAR(layout.boardHeight(), 7.077311197916667, 1e-12);
    EXPECT_EQ(KeyboardDuckProductionLayout::sourcePixelSize, (KeyboardSize{1536, 649}));

    // The compact board's keys, in the same order, less the four arrows the artwork does not show.
    std::vector<std::string> expected;
    // Builds the expected order by filtering the compact order, so both boards must keep the same
    // sequence.
    for (const auto& id : compactKeyOrder) {
        const bool shown = !KeyboardDuckProductionLayout::unsupportedVisualKeyIDs().contains(KeyboardKeyID(id));
        if (shown) expected.push_back(id);
    }
    EXPECT_EQ(idsOf(layout), expected);
    EXPECT_EQ(KeyboardDuckProductionLayout::unsupportedVisualKeyIDs().size(), 4u);
    EXPECT_NE(KeyboardDuckCompactLayout::v1().key(KeyboardKeyID("arrowUp")), nullptr);
    EXPECT_EQ(layout.key(KeyboardKeyID("arrowUp")), nullptr);

    const auto& rowY = KeyboardDuckProductionLayout::rowY();
    for (const auto& key : layout.keys()) {
        ASSERT_TRUE(rowY.contains(key.rowID)) << key.rowID;
        EXPECT_EQ(key.boundsInKeyUnits.y, rowY.at(key.rowID)) << key.id.rawValue;
        // Keys are 0.8 high, so y + 0.4 is their vertical middle.
        EXPECT_EQ(key.boundsInKeyUnits.height, 0.8);
        EXPECT_NEAR(key.landingAnchorInKeyUnits.x, key.boundsInKeyUnits.midX(), tolerance) << key.id.rawValue;
        EXPECT_NEAR(key.landingAnchorInKeyUnits.y, rowY.at(key.rowID) + 0.4, tolerance) << key.id.rawValue;
        // Same role on both boards.
        EXPECT_EQ(key.role, keyOf(KeyboardDuckCompactLayout::v1(), key.id.rawValue.c_str()).role) << key.id.rawValue;
    }

    struct Case {
        const char* id;
        double x;
        double y;
        double width;
    };
    const Case cases[] = {
        {"escape", 1.2, 0.6, 1},
        {"delete", 14.655, 0.6, 1.1},
        {"bracketRight", 14.12, 1.59, 0.82},
        {"backslash", 14.975, 1.59, 0.9},
        {"return", 14.37, 2.55, 1.55},
        {"shiftRight", 13.835, 3.49, 2.1},
        {"controlLeft", 0.95, 4.59, 1.262},
        {"space", 4.82, 4.59, 5.734},
        {"optionRight", 12.192, 4.59, 0.87},
    };
    for (const auto& c : cases) {
        const auto& key = keyOf(layout, c.id);
        EXPECT_NEAR(key.boundsInKeyUnits.x, c.x, tolerance) << c.id;
        EXPECT_EQ(key.boundsInKeyUnits.y, c.y) << c.id;
        EXPECT_EQ(key.boundsInKeyUnits.width, c.width) << c.id;
    }
    // 14.655 + 1.1 = 15.755 and 13.835 + 2.1 = 15.935, both inside the 16.75 width.
    EXPECT_NEAR(keyOf(layout, "delete").boundsInKeyUnits.maxX(), 15.755, tolerance);
    EXPECT_NEAR(keyOf(layout, "shiftRight").boundsInKeyUnits.maxX(), 15.935, tolerance);
}

TEST(KeyboardDuckProductionLayout, FixedLayoutsAreBuiltOnceAndShared) {
    // Each call returns the same address, one shared instance per layout.
    EXPECT_EQ(&KeyboardDuckProductionLayout::v2(), &KeyboardDuckProductionLayout::v2());
    EXPECT_EQ(&KeyboardDuckCompactLayout::v1(), &KeyboardDuckCompactLayout::v1());
    // A copy is an equal value of its own.
    KeyboardLayout copy = KeyboardDuckCompactLayout::v1();
    EXPECT_EQ(copy, KeyboardDuckCompactLayout::v1());
    EXPECT_NE(copy, KeyboardDuckProductionLayout::v2());
}
