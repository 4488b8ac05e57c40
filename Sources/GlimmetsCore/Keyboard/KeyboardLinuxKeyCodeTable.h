#pragma once

#include "KeyboardPhysicalKeyNormalization.h"

#include <cstdint>
#include <optional>
#include <span>

namespace glimmets {

// Linux input key codes (the kernel's KEY_* numbers, which X servers deliver as keycode − 8, for example
// in XInput2 raw key events) translated to the physical key codes of the stage's normalisation table, so
// that a key press on this desktop reaches the same stage key as on the keyboard the table describes.
// Only physical positions are translated: the user's keymap, and so the typed text, is never consulted.
namespace KeyboardLinuxKeyCodeTable {

// X keycodes are Linux key codes shifted by this.
inline constexpr std::uint32_t x11KeycodeOffset = 8;

struct Entry {
    std::uint16_t linuxKeyCode = 0;
    std::uint16_t physicalKeyCode = 0;  // a code of KeyboardPhysicalKeyNormalization's table

    bool operator==(const Entry&) const = default;
};

// Every translated key, by ascending Linux code. No two entries share a physical key code.
std::span<const Entry> entries();

// The physical key code for a Linux key code; none for a key the table does not know.
std::optional<std::uint16_t> physicalKeyCode(std::uint32_t linuxKeyCode);
// The same for an X keycode; none below the offset.
std::optional<std::uint16_t> physicalKeyCodeForX11Keycode(std::uint32_t x11Keycode);

// The stage's view of a Linux key: the normalisation of its physical key code, or unsupported(unknown).
KeyboardPhysicalKeyNormalizationResult normalize(std::uint32_t linuxKeyCode);

}  // namespace KeyboardLinuxKeyCodeTable

}  // namespace glimmets
