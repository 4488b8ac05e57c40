#include "KeyboardActivitySource.h"

namespace glimmets {

bool KeyboardRawKeyTracker::isModifier(std::uint32_t linuxKeyCode) {
    switch (linuxKeyCode) {
    case 29:   // left control
    case 97:   // right control
    case 42:   // left shift
    case 54:   // right shift
    case 56:   // left alt
    case 100:  // right alt (AltGr)
    case 125:  // left super
    case 126:  // right super
    case 58:   // caps lock
        return true;
    default:
        return false;
    }
}

std::optional<KeyboardRawKeyEdge> KeyboardRawKeyTracker::press(std::uint32_t linuxKeyCode, double at) {
    if (linuxKeyCode > maxLinuxKeyCode || isModifier(linuxKeyCode)) return std::nullopt;
    const bool repeat = held_.test(linuxKeyCode);
    held_.set(linuxKeyCode);
    ++counters_.keyDownCount;  // wraps
    counters_.lastKeyDownAt = at;
    return KeyboardRawKeyEdge{repeat ? KeyboardRawKeyEdge::Kind::repeat : KeyboardRawKeyEdge::Kind::press,
                              static_cast<std::uint16_t>(linuxKeyCode)};
}

std::optional<KeyboardRawKeyEdge> KeyboardRawKeyTracker::release(std::uint32_t linuxKeyCode) {
    if (linuxKeyCode > maxLinuxKeyCode || isModifier(linuxKeyCode)) return std::nullopt;
    // A key already down when listening began is released like any other.
    held_.reset(linuxKeyCode);
    ++counters_.keyUpCount;
    return KeyboardRawKeyEdge{KeyboardRawKeyEdge::Kind::release, static_cast<std::uint16_t>(linuxKeyCode)};
}

}  // namespace glimmets
