/*
 * Maps physical key codes of a compact ANSI US layout to key IDs and roles, or to a class saying
 * why a code is not supported. The table is built once, on first use, from the mapped list and the
 * unsupported groups. normalize answers codes missing from it as unknown. The exact edge adapter
 * turns only mapped codes into semantic events and returns nothing otherwise. The unsupported
 * classes also convert to and from their raw names.
 */
#include "KeyboardPhysicalKeyNormalization.h"

#include "Foundation/RawValueTable.h"

#include <algorithm>
#include <vector>

namespace glimmets {

namespace {

using Class = KeyboardPhysicalKeyUnsupportedClass;
using Result = KeyboardPhysicalKeyNormalizationResult;
using Role = KeyboardKeyRole;

// Raw names used by toString and by parsing; each of the seven entries pairs one case with its
// name.
constexpr RawValueTable<Class, 7> classNames{{
    {Class::ignored, "ignored"},
    {Class::functionRow, "functionRow"},
    {Class::navigationExtra, "navigationExtra"},
    {Class::numpad, "numpad"},
    {Class::deferredLayoutID, "deferredLayoutID"},
    {Class::modifierWithoutLayoutID, "modifierWithoutLayoutID"},
    {Class::unknown, "unknown"},
}};

struct MappedCode {
    std::uint16_t code;
    std::string_view keyID;
    // Defaults to character, so only keys with another role name it in the list below.
    Role role = Role::character;
};

// The key codes of the ANSI layout are not in key order (the digit row least of all).
constexpr MappedCode mappedCodes[] = {
    {0, "a"},   {1, "s"},   {2, "d"},   {3, "f"},   {4, "h"},   {5, "g"},   {6, "z"},   {7, "x"},
    {8, "c"},   {9, "v"},   {11, "b"},  {12, "q"},  {13, "w"},  {14, "e"},  {15, "r"},  {16, "y"},
    {17, "t"},
    {18, "digit1"}, {19, "digit2"}, {20, "digit3"}, {21, "digit4"}, {22, "digit6"}, {23, "digit5"},
    {24, "equal"},  {25, "digit9"}, {26, "digit7"}, {27, "minus"},  {28, "digit8"}, {29, "digit0"},
    {30, "bracketRight"}, {31, "o"}, {32, "u"}, {33, "bracketLeft"}, {34, "i"}, {35, "p"},
    {36, "return", Role::return_}, {37, "l"}, {38, "j"}, {39, "quote"}, {40, "k"}, {41, "semicolon"},
    {42, "backslash"}, {43, "comma"}, {44, "slash"}, {45, "n"}, {46, "m"}, {47, "period"},
    {48, "tab", Role::tab}, {49, "space", Role::space}, {51, "delete", Role::delete_}, {53, "escape", Role::escape},
    {54, "commandRight", Role::command}, {55, "commandLeft", Role::command}, {56, "shiftLeft", Role::shift},
    {57, "capsLock", Role::capsLock},    {58, "optionLeft", Role::option},   {59, "controlLeft", Role::control},
    {60, "shiftRight", Role::shift},     {61, "optionRight", Role::option},
    {123, "arrowLeft", Role::navigation}, {124, "arrowRight", Role::navigation},
    {125, "arrowDown", Role::navigation}, {126, "arrowUp", Role::navigation},
};

// One unsupported class with the codes that fall under it; a vector because the groups differ in
// length.
struct UnsupportedCodes {
    Class unsupportedClass;
    std::vector<std::uint16_t> codes;
};

}  // namespace

std::string_view toString(KeyboardPhysicalKeyUnsupportedClass unsupportedClass) {
    return rawValueOf(classNames, unsupportedClass);
}

std::optional<KeyboardPhysicalKeyUnsupportedClass> keyboardPhysicalKeyUnsupportedClassFromString(
    std::string_view raw) {
    return caseForRawValue(classNames, raw);
}

namespace KeyboardPhysicalKeyNormalization {

const std::unordered_map<std::uint16_t, KeyboardPhysicalKeyNormalizationResult>& ansiUSCompactTable() {
    // Built once, on the first call, by an immediately invoked lambda; function-local static
    // initialisation is thread-safe in C++11 and later.
    static const std::unordered_map<std::uint16_t, Result> table = [] {
        std::unordered_map<std::uint16_t, Result> built;
        built.reserve(128);
        for (const auto& entry : mappedCodes) {
            // emplace keeps the first entry for a code. Mapped codes are inserted first, so they
            // would win over an unsupported entry for the same code.
            built.emplace(entry.code, Result::mapped(KeyboardKeyID(entry.keyID), entry.role));
        }
        const UnsupportedCodes unsupportedCodes[] = {
            {Class::ignored, {63, 72, 73, 74}},  // fn, volume up, volume down, mute
            // F1 to F20 in this order.
            {Class::functionRow,
             {122, 120, 99, 118, 96, 97, 98, 100, 101, 109, 103, 111, 105, 107, 113, 106, 64, 79, 80, 90}},
            // help/insert, home, page up, forward delete, end, page down
            {Class::navigationExtra, {114, 115, 116, 117, 119, 121}},
            // decimal, multiply, plus, clear, divide, enter, minus, equals, 0-7, 8, 9
            {Class::numpad, {65, 67, 69, 71, 75, 76, 78, 81, 82, 83, 84, 85, 86, 87, 88, 89, 91, 92}},
            {Class::deferredLayoutID, {50}},  // grave accent
            // ISO section, right control, JIS yen, underscore, eisu, kana
            {Class::modifierWithoutLayoutID, {10, 62, 93, 94, 102, 104}},
        };
        for (const auto& group : unsupportedCodes) {
            for (const auto code : group.codes) built.emplace(code, Result::unsupported(group.unsupportedClass));
        }
        return built;
    }();
    return table;
}

KeyboardPhysicalKeyNormalizationResult normalize(std::uint16_t physicalKeyCode) {
    const auto& table = ansiUSCompactTable();
    const auto found = table.find(physicalKeyCode);
    // A code in neither list, such as 200, comes back as unsupported with class unknown rather
    // than failing.
    if (found == table.end()) return Result::unsupported(Class::unknown);
    return found->second;
}

std::size_t mappedCodeCount() {
    const auto& table = ansiUSCompactTable();
    // Counts the mapped entries in the built table, that is, the distinct codes taken from
    // mappedCodes.
    return static_cast<std::size_t>(
        std::count_if(table.begin(), table.end(), [](const auto& entry) { return entry.second.isMapped(); }));
}

}  // namespace KeyboardPhysicalKeyNormalization

namespace KeyboardExactPhysicalEdgeAdapter {

std::optional<KeyboardSemanticInputEvent> semanticEvent(std::uint16_t physicalKeyCode, KeyboardSemanticInputPhase phase,
                                                        double monotonicTimestamp,
                                                        KeyboardSemanticInputGeneration generation) {
    const auto& table = KeyboardPhysicalKeyNormalization::ansiUSCompactTable();
    const auto found = table.find(physicalKeyCode);
    // Codes missing from the table and codes listed as unsupported both yield no event; only
    // mapped codes produce one.
    if (found == table.end()) return std::nullopt;
    const auto* mapped = found->second.mappedKey();
    if (!mapped) return std::nullopt;
    // The event takes its key ID and role from the table, and its timestamp, phase and generation
    // from the caller. It is marked exact and leaves the optional field empty.
    return KeyboardSemanticInputEvent{monotonicTimestamp, mapped->keyID, phase, mapped->role, std::nullopt,
                                      KeyboardSemanticInputSourceMode::exact, generation};
}

}  // namespace KeyboardExactPhysicalEdgeAdapter

}  // namespace glimmets
