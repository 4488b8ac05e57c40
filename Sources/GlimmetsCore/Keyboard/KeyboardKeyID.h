#pragma once

#include "Foundation/RawStringID.h"
#include "Foundation/RawValueHash.h"

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace glimmets {

// A key of the stage keyboard, by a stable name ("a", "digit5", "shiftLeft", ...). Any string is an
// identifier; two are the same key when their strings are equal.
struct KeyboardKeyID : RawStringID<KeyboardKeyID> {
    using RawStringID::RawStringID;

    static const KeyboardKeyID a;
    static const KeyboardKeyID space;
    static const KeyboardKeyID return_;
    static const KeyboardKeyID w;
    static const KeyboardKeyID shiftLeft;
};
inline const KeyboardKeyID KeyboardKeyID::a{"a"};
inline const KeyboardKeyID KeyboardKeyID::space{"space"};
inline const KeyboardKeyID KeyboardKeyID::return_{"return"};
inline const KeyboardKeyID KeyboardKeyID::w{"w"};
inline const KeyboardKeyID KeyboardKeyID::shiftLeft{"shiftLeft"};

// What a key does on the board. Stored by a raw text equal to the case name ("return" and "delete" for
// the two cases whose names are words of the language).
enum class KeyboardKeyRole : std::uint8_t {
    character,
    space,
    return_,
    shift,
    escape,
    tab,
    capsLock,
    delete_,
    control,
    option,
    command,
    navigation,
};

inline constexpr std::array<KeyboardKeyRole, 12> allKeyboardKeyRoles{
    KeyboardKeyRole::character, KeyboardKeyRole::space,   KeyboardKeyRole::return_, KeyboardKeyRole::shift,
    KeyboardKeyRole::escape,    KeyboardKeyRole::tab,     KeyboardKeyRole::capsLock, KeyboardKeyRole::delete_,
    KeyboardKeyRole::control,   KeyboardKeyRole::option,  KeyboardKeyRole::command,  KeyboardKeyRole::navigation,
};

std::string_view toString(KeyboardKeyRole role);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardKeyRole> keyboardKeyRoleFromString(std::string_view raw);

}  // namespace glimmets

template <>
struct std::hash<glimmets::KeyboardKeyID> : glimmets::RawValueHash {};
