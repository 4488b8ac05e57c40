#include "KeyboardLinuxKeyCodeTable.h"

#include <algorithm>
#include <array>

namespace glimmets {

namespace KeyboardLinuxKeyCodeTable {

namespace {

// Linux code, physical code. The Linux names are those of the kernel's input event codes.
constexpr std::array<Entry, 118> table{{
    {1, 53},     // ESC -> escape
    {2, 18},     // 1
    {3, 19},     // 2
    {4, 20},     // 3
    {5, 21},     // 4
    {6, 23},     // 5
    {7, 22},     // 6
    {8, 26},     // 7
    {9, 28},     // 8
    {10, 25},    // 9
    {11, 29},    // 0
    {12, 27},    // MINUS
    {13, 24},    // EQUAL
    {14, 51},    // BACKSPACE -> delete
    {15, 48},    // TAB
    {16, 12},    // Q
    {17, 13},    // W
    {18, 14},    // E
    {19, 15},    // R
    {20, 17},    // T
    {21, 16},    // Y
    {22, 32},    // U
    {23, 34},    // I
    {24, 31},    // O
    {25, 35},    // P
    {26, 33},    // LEFTBRACE
    {27, 30},    // RIGHTBRACE
    {28, 36},    // ENTER -> return
    {29, 59},    // LEFTCTRL
    {30, 0},     // A
    {31, 1},     // S
    {32, 2},     // D
    {33, 3},     // F
    {34, 5},     // G
    {35, 4},     // H
    {36, 38},    // J
    {37, 40},    // K
    {38, 37},    // L
    {39, 41},    // SEMICOLON
    {40, 39},    // APOSTROPHE -> quote
    {41, 50},    // GRAVE
    {42, 56},    // LEFTSHIFT
    {43, 42},    // BACKSLASH
    {44, 6},     // Z
    {45, 7},     // X
    {46, 8},     // C
    {47, 9},     // V
    {48, 11},    // B
    {49, 45},    // N
    {50, 46},    // M
    {51, 43},    // COMMA
    {52, 47},    // DOT -> period
    {53, 44},    // SLASH
    {54, 60},    // RIGHTSHIFT
    {55, 67},    // KPASTERISK
    {56, 58},    // LEFTALT -> optionLeft
    {57, 49},    // SPACE
    {58, 57},    // CAPSLOCK
    {59, 122},   // F1
    {60, 120},   // F2
    {61, 99},    // F3
    {62, 118},   // F4
    {63, 96},    // F5
    {64, 97},    // F6
    {65, 98},    // F7
    {66, 100},   // F8
    {67, 101},   // F9
    {68, 109},   // F10
    {69, 71},    // NUMLOCK, where the keypad's clear key sits
    {71, 89},    // KP7
    {72, 91},    // KP8
    {73, 92},    // KP9
    {74, 78},    // KPMINUS
    {75, 86},    // KP4
    {76, 87},    // KP5
    {77, 88},    // KP6
    {78, 69},    // KPPLUS
    {79, 83},    // KP1
    {80, 84},    // KP2
    {81, 85},    // KP3
    {82, 82},    // KP0
    {83, 65},    // KPDOT
    {86, 10},    // 102ND, the ISO key beside left shift
    {87, 103},   // F11
    {88, 111},   // F12
    {89, 94},    // RO, the JIS underscore key
    {96, 76},    // KPENTER
    {97, 62},    // RIGHTCTRL
    {98, 75},    // KPSLASH
    {100, 61},   // RIGHTALT -> optionRight
    {102, 115},  // HOME
    {103, 126},  // UP
    {104, 116},  // PAGEUP
    {105, 123},  // LEFT
    {106, 124},  // RIGHT
    {107, 119},  // END
    {108, 125},  // DOWN
    {109, 121},  // PAGEDOWN
    {110, 114},  // INSERT, where the help key sits
    {111, 117},  // DELETE -> forward delete
    {113, 74},   // MUTE
    {114, 73},   // VOLUMEDOWN
    {115, 72},   // VOLUMEUP
    {117, 81},   // KPEQUAL
    {122, 104},  // HANGEUL, which JIS keyboards send for kana
    {123, 102},  // HANJA, which JIS keyboards send for eisu
    {124, 93},   // YEN
    {125, 55},   // LEFTMETA -> commandLeft
    {126, 54},   // RIGHTMETA -> commandRight
    {183, 105},  // F13
    {184, 107},  // F14
    {185, 113},  // F15
    {186, 106},  // F16
    {187, 64},   // F17
    {188, 79},   // F18
    {189, 80},   // F19
    {190, 90},   // F20
    {464, 63},   // FN (beyond the X keycode range: seen only where input devices are read directly)
}};

static_assert(std::is_sorted(table.begin(), table.end(),
                             [](const Entry& a, const Entry& b) { return a.linuxKeyCode < b.linuxKeyCode; }));

}  // namespace

std::span<const Entry> entries() { return table; }

std::optional<std::uint16_t> physicalKeyCode(std::uint32_t linuxKeyCode) {
    const auto before = [](const Entry& entry, std::uint32_t code) { return entry.linuxKeyCode < code; };
    const auto found = std::lower_bound(table.begin(), table.end(), linuxKeyCode, before);
    if (found == table.end() || found->linuxKeyCode != linuxKeyCode) return std::nullopt;
    return found->physicalKeyCode;
}

std::optional<std::uint16_t> physicalKeyCodeForX11Keycode(std::uint32_t x11Keycode) {
    if (x11Keycode < x11KeycodeOffset) return std::nullopt;
    return physicalKeyCode(x11Keycode - x11KeycodeOffset);
}

KeyboardPhysicalKeyNormalizationResult normalize(std::uint32_t linuxKeyCode) {
    const auto code = physicalKeyCode(linuxKeyCode);
    if (!code) return KeyboardPhysicalKeyNormalizationResult::unsupported(KeyboardPhysicalKeyUnsupportedClass::unknown);
    return KeyboardPhysicalKeyNormalization::normalize(*code);
}

}  // namespace KeyboardLinuxKeyCodeTable

}  // namespace glimmets
