#pragma once

#include "KeyboardKeyID.h"
#include "KeyboardSemanticInput.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>

namespace glimmets {

// Why a physical key has no place on the stage keyboard. Stored by a raw text equal to the case name.
enum class KeyboardPhysicalKeyUnsupportedClass : std::uint8_t {
    ignored,                  // fn and the volume keys
    functionRow,              // F1 to F20
    navigationExtra,          // insert/help, home, end, page up and down, forward delete
    numpad,                   // every keypad key
    deferredLayoutID,         // the grave-accent key, which the boards do not show
    modifierWithoutLayoutID,  // right control, the ISO section key and the JIS keys
    unknown,                  // a code the table does not know
};

inline constexpr std::array<KeyboardPhysicalKeyUnsupportedClass, 7> allKeyboardPhysicalKeyUnsupportedClasses{
    KeyboardPhysicalKeyUnsupportedClass::ignored,
    KeyboardPhysicalKeyUnsupportedClass::functionRow,
    KeyboardPhysicalKeyUnsupportedClass::navigationExtra,
    KeyboardPhysicalKeyUnsupportedClass::numpad,
    KeyboardPhysicalKeyUnsupportedClass::deferredLayoutID,
    KeyboardPhysicalKeyUnsupportedClass::modifierWithoutLayoutID,
    KeyboardPhysicalKeyUnsupportedClass::unknown,
};

std::string_view toString(KeyboardPhysicalKeyUnsupportedClass unsupportedClass);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardPhysicalKeyUnsupportedClass> keyboardPhysicalKeyUnsupportedClassFromString(
    std::string_view raw);

// A physical key as the stage sees it: a key of the board with its role, or the reason it has none.
struct KeyboardPhysicalKeyNormalizationResult {
    struct Mapped {
        KeyboardKeyID keyID;
        KeyboardKeyRole role = KeyboardKeyRole::character;

        bool operator==(const Mapped&) const = default;
    };

    std::variant<Mapped, KeyboardPhysicalKeyUnsupportedClass> value;

    static KeyboardPhysicalKeyNormalizationResult mapped(KeyboardKeyID keyID, KeyboardKeyRole role) {
        return {Mapped{std::move(keyID), role}};
    }
    static KeyboardPhysicalKeyNormalizationResult unsupported(KeyboardPhysicalKeyUnsupportedClass unsupportedClass) {
        return {unsupportedClass};
    }

    bool isMapped() const { return std::holds_alternative<Mapped>(value); }
    // Null unless mapped.
    const Mapped* mappedKey() const { return std::get_if<Mapped>(&value); }
    // None when mapped.
    std::optional<KeyboardPhysicalKeyUnsupportedClass> unsupportedClass() const {
        if (const auto* unsupported = std::get_if<KeyboardPhysicalKeyUnsupportedClass>(&value)) return *unsupported;
        return std::nullopt;
    }

    bool operator==(const KeyboardPhysicalKeyNormalizationResult&) const = default;
};

// The one table from physical key codes (the 16-bit virtual key codes of the ANSI layout that the
// listen-only observer reports) to the keys of the stage keyboard.
namespace KeyboardPhysicalKeyNormalization {

// 118 entries; built once on first use, from any thread, and immutable afterwards.
const std::unordered_map<std::uint16_t, KeyboardPhysicalKeyNormalizationResult>& ansiUSCompactTable();

// The table's entry, or unsupported(unknown) for a code it does not hold.
KeyboardPhysicalKeyNormalizationResult normalize(std::uint16_t physicalKeyCode);

// The entries that are mapped (63).
std::size_t mappedCodeCount();

}  // namespace KeyboardPhysicalKeyNormalization

// Turns one exact physical key edge into a semantic event for the stage.
namespace KeyboardExactPhysicalEdgeAdapter {

// An exact event for the mapped key, without a modifier snapshot; none for a key that has no place on the
// stage.
std::optional<KeyboardSemanticInputEvent> semanticEvent(std::uint16_t physicalKeyCode, KeyboardSemanticInputPhase phase,
                                                        double monotonicTimestamp,
                                                        KeyboardSemanticInputGeneration generation);

}  // namespace KeyboardExactPhysicalEdgeAdapter

}  // namespace glimmets
