#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace glimmets {

// One key edge as the desktop's input devices report it, by the key's physical position: a Linux input
// key code (the kernel's KEY_* number), never a character. A press of a key that is already down is a
// repeat.
struct KeyboardRawKeyEdge {
    enum class Kind : std::uint8_t { press, repeat, release };

    Kind kind = Kind::press;
    std::uint16_t linuxKeyCode = 0;

    bool operator==(const KeyboardRawKeyEdge&) const = default;
};

// How much was typed since a listener started: key-downs (repeats included) and key-ups, each counter
// wrapping at 2^32, and when the latest key-down came.
struct KeyboardActivityCounters {
    std::uint32_t keyDownCount = 0;
    std::uint32_t keyUpCount = 0;
    std::optional<double> lastKeyDownAt;  // seconds on the listener's monotonic clock

    bool operator==(const KeyboardActivityCounters&) const = default;
};

// Turns a device's presses and releases into edges and counts them. Modifier keys (Shift, Control, Alt,
// Super, Caps Lock) give no edge: their changes are not typing. Keeps which keys are down, to tell a
// repeat from a press, and nothing else of them.
class KeyboardRawKeyTracker {
public:
    // Linux key codes go up to this (KEY_MAX); higher ones are ignored.
    static constexpr std::uint32_t maxLinuxKeyCode = 0x2ff;

    static bool isModifier(std::uint32_t linuxKeyCode);

    std::optional<KeyboardRawKeyEdge> press(std::uint32_t linuxKeyCode, double at);
    std::optional<KeyboardRawKeyEdge> release(std::uint32_t linuxKeyCode);

    const KeyboardActivityCounters& counters() const { return counters_; }

private:
    std::bitset<maxLinuxKeyCode + 1> held_;
    KeyboardActivityCounters counters_;
};

// An installed listener. Destroying it detaches it from its source: none of its handlers is called any
// more, also when it is destroyed from inside one of them.
class KeyboardActivityListener {
public:
    virtual ~KeyboardActivityListener() = default;
    // What the listener counted so far, including edges that had arrived but were not read yet.
    virtual KeyboardActivityCounters counters() = 0;
};

// Typing on the whole desktop, listen-only: it never grabs a key, never takes an event from the
// application it was meant for and never learns which character a key types.
class KeyboardActivitySource {
public:
    using EdgeHandler = std::function<void(const KeyboardRawKeyEdge&)>;
    using LostHandler = std::function<void()>;

    virtual ~KeyboardActivitySource() = default;

    // Whether the desktop lets this application hear key edges at all. Nobody is asked: there is no
    // prompt to show.
    virtual bool rawKeyEventsAvailable() = 0;
    // Starts listening; none where key edges cannot be heard. `onEdge` (may be empty: counting only)
    // gets every edge, `onLost` once when the source goes away for good, both on the main thread.
    virtual std::unique_ptr<KeyboardActivityListener> listen(EdgeHandler onEdge, LostHandler onLost) = 0;
};

}  // namespace glimmets
