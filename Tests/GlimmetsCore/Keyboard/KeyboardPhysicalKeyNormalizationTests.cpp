/*
 * These tests check how raw physical key codes become either a stage key with a role or an
 * unsupported class, and that the result agrees with the compact layout. The table is read whole
 * from ansiUSCompactTable(), and single codes go through normalize(). The exact-edge adapter is
 * checked to build a semantic event only for codes that normalize to a mapped key. The Linux table
 * is checked to turn Linux and X11 key codes into the table's physical codes and then normalize
 * them through the same table.
 */
#include "Keyboard/KeyboardDuckLayouts.h"
#include "Keyboard/KeyboardLinuxKeyCodeTable.h"
#include "Keyboard/KeyboardPhysicalKeyNormalization.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using namespace glimmets;
using Class = KeyboardPhysicalKeyUnsupportedClass;
using Result = KeyboardPhysicalKeyNormalizationResult;
using Role = KeyboardKeyRole;

namespace {

// Builds the expected mapped result. The role defaults to character, which fits letters, digits
// and punctuation.
Result mapped(const char* id, Role role = Role::character) { return Result::mapped(KeyboardKeyID(id), role); }

}  // namespace

// Checks that the table's mapped keys and the v1 compact layout's keys match one to one, each with
// the same role. It also checks how many codes fall into each unsupported class.
TEST(KeyboardPhysicalKeyNormalization, TableMapsExactlyTheCompactBoardsKeysWithTheirRoles) {
    const auto& table = KeyboardPhysicalKeyNormalization::ansiUSCompactTable();
    EXPECT_EQ(table.size(), 118u);
    EXPECT_EQ(KeyboardPhysicalKeyNormalization::mappedCodeCount(), 63u);

    std::map<std::string, int> timesMapped;
    for (const auto& [code, result] : table) {
        if (const auto* key = result.mappedKey()) {
            ++timesMapped[key->keyID.rawValue];
            // ASSERT rather than EXPECT, because the role check on the next line dereferences
            // geometry.
            const auto* geometry = KeyboardDuckCompactLayout::v1().key(key->keyID);
            ASSERT_NE(geometry, nullptr) << key->keyID.rawValue;
            EXPECT_EQ(key->role, geometry->role) << key->keyID.rawValue;
        }
    }
    // Each mapped id was found in the layout above. So an equal count of distinct ids, each mapped
    // exactly once, means every layout key is reached by exactly one code.
    EXPECT_EQ(timesMapped.size(), KeyboardDuckCompactLayout::v1().keys().size());
    for (const auto& [id, times] : timesMapped) EXPECT_EQ(times, 1) << id;

    std::map<Class, int> perClass;
    for (const auto& [code, result] : table) {
        if (const auto unsupported = result.unsupportedClass()) ++perClass[*unsupported];
    }
    // The six classes sum to 4+20+6+18+1+6 = 55, and 55 plus the 63 mapped codes gives the table's
    // 118 entries. No table entry may therefore carry the unknown class.
    const std::map<Class, int> expected{{Class::ignored, 4},          {Class::functionRow, 20},
                                        {Class::navigationExtra, 6},  {Class::numpad, 18},
                                        {Class::deferredLayoutID, 1}, {Class::modifierWithoutLayoutID, 6}};
    EXPECT_EQ(perClass, expected);
}

// Spot checks across every outcome. Codes 52, 200 and 65535 are absent from the table and come
// back as unknown. Codes 22 and 23 show that table codes do not run in digit order.
TEST(KeyboardPhysicalKeyNormalization, NormalisesCodesOfEveryKind) {
    struct Case {
        std::uint16_t code;
        Result expected;
    };
    const Case cases[] = {
        {0, mapped("a")},
        {36, mapped("return", Role::return_)},
        {76, Result::unsupported(Class::numpad)},  // keypad enter is not return
        {59, mapped("controlLeft", Role::control)},
        {62, Result::unsupported(Class::modifierWithoutLayoutID)},  // right control
        {50, Result::unsupported(Class::deferredLayoutID)},
        {52, Result::unsupported(Class::unknown)},
        {200, Result::unsupported(Class::unknown)},
        {65535, Result::unsupported(Class::unknown)},
        {22, mapped("digit6")},
        {23, mapped("digit5")},
        {51, mapped("delete", Role::delete_)},
        {57, mapped("capsLock", Role::capsLock)},
        {61, mapped("optionRight", Role::option)},
        {126, mapped("arrowUp", Role::navigation)},
        {122, Result::unsupported(Class::functionRow)},
        {90, Result::unsupported(Class::functionRow)},
        {63, Result::unsupported(Class::ignored)},
        {117, Result::unsupported(Class::navigationExtra)},
        {10, Result::unsupported(Class::modifierWithoutLayoutID)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyboardPhysicalKeyNormalization::normalize(c.code), c.expected) << c.code;
    }
    // Result equality compares the role as well as the key id, and the class for unsupported
    // results.
    EXPECT_NE(mapped("digit5"), mapped("digit5", Role::shift));
    EXPECT_NE(Result::unsupported(Class::numpad), Result::unsupported(Class::unknown));
}

// The class list is checked in its declared order against the raw texts. Parsing is
// case-sensitive, so "Unknown" and "numPad" do not parse.
TEST(KeyboardPhysicalKeyNormalization, UnsupportedClassesKeepTheirRawTexts) {
    const std::vector<std::string> names{"ignored", "functionRow", "navigationExtra", "numpad",
                                         "deferredLayoutID", "modifierWithoutLayoutID", "unknown"};
    ASSERT_EQ(allKeyboardPhysicalKeyUnsupportedClasses.size(), names.size());
    for (std::size_t index = 0; index < names.size(); ++index) {
        EXPECT_EQ(toString(allKeyboardPhysicalKeyUnsupportedClasses[index]), names[index]);
        EXPECT_EQ(keyboardPhysicalKeyUnsupportedClassFromString(names[index]),
                  allKeyboardPhysicalKeyUnsupportedClasses[index]);
    }
    EXPECT_EQ(keyboardPhysicalKeyUnsupportedClassFromString("Unknown"), std::nullopt);
    EXPECT_EQ(keyboardPhysicalKeyUnsupportedClassFromString("numPad"), std::nullopt);
}

// Code 51 maps to delete, so the event carries the given timestamp, phase and generation. It has
// no modifier snapshot and uses the exact source mode.
TEST(KeyboardExactPhysicalEdgeAdapter, MakesAnExactEventForMappedKeysOnly) {
    const KeyboardSemanticInputGeneration generation{7};
    const auto event = KeyboardExactPhysicalEdgeAdapter::semanticEvent(51, KeyboardSemanticInputPhase::repeat, 12.5,
                                                                        generation);
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(*event, (KeyboardSemanticInputEvent{12.5, KeyboardKeyID("delete"), KeyboardSemanticInputPhase::repeat,
                                                  Role::delete_, std::nullopt,
                                                  KeyboardSemanticInputSourceMode::exact, generation}));

    const auto release =
        KeyboardExactPhysicalEdgeAdapter::semanticEvent(56, KeyboardSemanticInputPhase::up, 3, generation);
    ASSERT_TRUE(release.has_value());
    EXPECT_EQ(release->keyID, KeyboardKeyID::shiftLeft);
    EXPECT_EQ(release->role, Role::shift);
    EXPECT_EQ(release->phase, KeyboardSemanticInputPhase::up);
    EXPECT_EQ(release->modifiers, std::nullopt);

    // Codes from the function row, the deferred key, right control, keypad enter and unknown codes
    // all yield no event, whatever their class.
    for (const std::uint16_t code : {122, 50, 62, 76, 52, 200, 65535}) {
        const auto none =
            KeyboardExactPhysicalEdgeAdapter::semanticEvent(code, KeyboardSemanticInputPhase::down, 1, generation);
        EXPECT_EQ(none, std::nullopt) << code;
    }
}

// Each Linux code is checked twice: once for its physical code, and once for its full
// normalization through the table. A Linux code without a physical code normalizes to unknown.
TEST(KeyboardLinuxKeyCodeTable, TranslatesLinuxKeysToTheTablesPhysicalCodes) {
    struct Case {
        std::uint32_t linuxCode;
        std::optional<std::uint16_t> physicalCode;
        Result expected;
    };
    const Case cases[] = {
        {57, 49, mapped("space", Role::space)},              // KEY_SPACE
        {28, 36, mapped("return", Role::return_)},           // KEY_ENTER
        {14, 51, mapped("delete", Role::delete_)},           // KEY_BACKSPACE
        {30, 0, mapped("a")},                                // KEY_A
        {125, 55, mapped("commandLeft", Role::command)},     // KEY_LEFTMETA
        {126, 54, mapped("commandRight", Role::command)},    // KEY_RIGHTMETA
        {56, 58, mapped("optionLeft", Role::option)},        // KEY_LEFTALT
        {100, 61, mapped("optionRight", Role::option)},      // KEY_RIGHTALT
        {29, 59, mapped("controlLeft", Role::control)},      // KEY_LEFTCTRL
        {97, 62, Result::unsupported(Class::modifierWithoutLayoutID)},  // KEY_RIGHTCTRL
        {41, 50, Result::unsupported(Class::deferredLayoutID)},         // KEY_GRAVE
        {59, 122, Result::unsupported(Class::functionRow)},             // KEY_F1
        {96, 76, Result::unsupported(Class::numpad)},                   // KEY_KPENTER
        {111, 117, Result::unsupported(Class::navigationExtra)},        // KEY_DELETE
        {113, 74, Result::unsupported(Class::ignored)},                 // KEY_MUTE
        {103, 126, mapped("arrowUp", Role::navigation)},                // KEY_UP
        {0, std::nullopt, Result::unsupported(Class::unknown)},         // KEY_RESERVED
        {99, std::nullopt, Result::unsupported(Class::unknown)},        // KEY_SYSRQ
        {119, std::nullopt, Result::unsupported(Class::unknown)},       // KEY_PAUSE
        {127, std::nullopt, Result::unsupported(Class::unknown)},       // KEY_COMPOSE
        {247, std::nullopt, Result::unsupported(Class::unknown)},
        {100000, std::nullopt, Result::unsupported(Class::unknown)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyboardLinuxKeyCodeTable::physicalKeyCode(c.linuxCode), c.physicalCode) << c.linuxCode;
        EXPECT_EQ(KeyboardLinuxKeyCodeTable::normalize(c.linuxCode), c.expected) << c.linuxCode;
    }

    // X keycodes are the Linux codes shifted by eight.
    EXPECT_EQ(KeyboardLinuxKeyCodeTable::physicalKeyCodeForX11Keycode(65), std::optional<std::uint16_t>(49));
    // 38 minus 8 is Linux code 30, which is the A key, and it lands on physical code 0.
    EXPECT_EQ(KeyboardLinuxKeyCodeTable::physicalKeyCodeForX11Keycode(38), std::optional<std::uint16_t>(0));
    // 8 minus 8 is Linux code 0, which has no physical code. Keycode 7 and keycode 0 fall below
    // the offset and give nothing either.
    EXPECT_EQ(KeyboardLinuxKeyCodeTable::physicalKeyCodeForX11Keycode(8), std::nullopt);
    EXPECT_EQ(KeyboardLinuxKeyCodeTable::physicalKeyCodeForX11Keycode(7), std::nullopt);
    EXPECT_EQ(KeyboardLinuxKeyCodeTable::physicalKeyCodeForX11Keycode(0), std::nullopt);
}

// Consecutive Linux codes starting at firstLinuxCode must hit the listed keys in order. For
// example, 2 plus 5 = 7 gives digit6, and 16 plus 13 = 29 gives controlLeft.
TEST(KeyboardLinuxKeyCodeTable, PhysicalRowsLandOnTheSameStageKeys) {
    // The Linux codes run along the rows; the table's codes do not, so a transposition shows here.
    struct Row {
        std::uint32_t firstLinuxCode;
        std::vector<std::string> keys;
    };
    const Row rows[] = {
        {2, {"digit1", "digit2", "digit3", "digit4", "digit5", "digit6", "digit7", "digit8", "digit9", "digit0",
             "minus", "equal", "delete", "tab"}},
        {16, {"q", "w", "e", "r", "t", "y", "u", "i", "o", "p", "bracketLeft", "bracketRight", "return",
              "controlLeft"}},
        {30, {"a", "s", "d", "f", "g", "h", "j", "k", "l", "semicolon", "quote"}},
        {42, {"shiftLeft", "backslash", "z", "x", "c", "v", "b", "n", "m", "comma", "period", "slash",
              "shiftRight"}},
        {56, {"optionLeft", "space", "capsLock"}},
        {105, {"arrowLeft", "arrowRight"}},
    };
    for (const auto& row : rows) {
        for (std::size_t index = 0; index < row.keys.size(); ++index) {
            const auto linuxCode = row.firstLinuxCode + static_cast<std::uint32_t>(index);
            const auto result = KeyboardLinuxKeyCodeTable::normalize(linuxCode);
            // ASSERT stops this test before mappedKey() is dereferenced on the next line.
            ASSERT_TRUE(result.isMapped()) << linuxCode;
            EXPECT_EQ(result.mappedKey()->keyID.rawValue, row.keys[index]) << linuxCode;
        }
    }
    EXPECT_EQ(KeyboardLinuxKeyCodeTable::normalize(1), mapped("escape", Role::escape));
    EXPECT_EQ(KeyboardLinuxKeyCodeTable::normalize(108), mapped("arrowDown", Role::navigation));
}

// Checks that the Linux entries cover the table's physical codes exactly once each, with no Linux
// code listed twice. It also checks that lookup by Linux code returns the listed physical code.
TEST(KeyboardLinuxKeyCodeTable, ReachesEveryPhysicalCodeOfTheTableExactlyOnce) {
    const auto& table = KeyboardPhysicalKeyNormalization::ansiUSCompactTable();
    std::map<std::uint16_t, int> reached;
    std::set<std::uint16_t> linuxCodes;
    for (const auto& entry : KeyboardLinuxKeyCodeTable::entries()) {
        EXPECT_TRUE(table.contains(entry.physicalKeyCode)) << entry.linuxKeyCode;
        EXPECT_TRUE(linuxCodes.insert(entry.linuxKeyCode).second) << "listed twice: " << entry.linuxKeyCode;
        ++reached[entry.physicalKeyCode];
        EXPECT_EQ(KeyboardLinuxKeyCodeTable::physicalKeyCode(entry.linuxKeyCode),
                  std::optional<std::uint16_t>(entry.physicalKeyCode));
    }
    // operator[] inserts zero for a table code that no entry reached, so a missing code fails here
    // rather than being skipped.
    for (const auto& [code, result] : table) {
        EXPECT_EQ(reached[code], 1) << "physical code " << code;
    }
    // Every table code is now a key of reached, so an equal size means no entry names a code
    // outside the table.
    EXPECT_EQ(reached.size(), table.size());

    // Every key of the compact board can be struck from a Linux keyboard.
    std::set<std::string> stageKeys;
    for (const auto& entry : KeyboardLinuxKeyCodeTable::entries()) {
        const auto result = KeyboardLinuxKeyCodeTable::normalize(entry.linuxKeyCode);
        if (const auto* key = result.mappedKey()) stageKeys.insert(key->keyID.rawValue);
    }
    // 63 distinct stage keys, the same as the table's mappedCodeCount, so no mapped key is out of
    // reach from Linux.
    EXPECT_EQ(stageKeys.size(), 63u);
}
