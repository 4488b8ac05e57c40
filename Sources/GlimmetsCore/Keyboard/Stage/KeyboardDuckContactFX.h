#pragma once

#include "KeyboardDuckActionLibrary.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace glimmets {

// A short effect where the duck meets the keys. Stored by a raw text equal to the case name.
enum class KeyboardDuckContactFXKind : std::uint8_t { landingDust, contactFuzz };

inline constexpr std::array<KeyboardDuckContactFXKind, 2> allKeyboardDuckContactFXKinds{
    KeyboardDuckContactFXKind::landingDust, KeyboardDuckContactFXKind::contactFuzz};

std::string_view toString(KeyboardDuckContactFXKind kind);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardDuckContactFXKind> keyboardDuckContactFXKindFromString(std::string_view raw);

// The duck's body motion that goes with an effect.
struct KeyboardDuckSecondaryMotionFlags {
    bool squashStretch = false;
    bool billFollowThrough = false;
    bool wingFollowThrough = false;

    static const KeyboardDuckSecondaryMotionFlags none;
    static const KeyboardDuckSecondaryMotionFlags landingSquash;
    static const KeyboardDuckSecondaryMotionFlags hardContactFollowThrough;

    bool hasAny() const { return squashStretch || billFollowThrough || wingFollowThrough; }

    bool operator==(const KeyboardDuckSecondaryMotionFlags&) const = default;
};
inline constexpr KeyboardDuckSecondaryMotionFlags KeyboardDuckSecondaryMotionFlags::none{false, false, false};
inline constexpr KeyboardDuckSecondaryMotionFlags KeyboardDuckSecondaryMotionFlags::landingSquash{true, true, false};
inline constexpr KeyboardDuckSecondaryMotionFlags KeyboardDuckSecondaryMotionFlags::hardContactFollowThrough{
    true, false, true};

// One live effect. Times are seconds on the owner's clock.
struct KeyboardDuckContactFXIntent {
    std::uint64_t id = 0;  // unique within its store, rising
    KeyboardDuckContactFXKind kind = KeyboardDuckContactFXKind::landingDust;
    double spawnedAt = 0;
    double lifetimeSeconds = 0;
    KeyboardDuckSecondaryMotionFlags secondaryMotion;
    std::optional<KeyboardDuckActionID> sourceActionID;  // the action that caused it

    // Expired at exactly the end of its lifetime.
    bool isExpired(double now) const { return now >= spawnedAt + lifetimeSeconds; }
    // Never below 0.
    double remainingLifetime(double now) const;

    bool operator==(const KeyboardDuckContactFXIntent&) const = default;
};

// The small, bounded store of the stage's contact effects: which actions make one, how long each lives
// and which one makes room when the store is full. Each live effect holds one contactFX lease of the
// shared runtime resource mirror, so that diagnostics can count them. A value owned by one caller on the
// main thread.
struct KeyboardDuckContactFX {
    static constexpr std::size_t maxConcurrent = 6;
    static constexpr double landingDustLifetime = 0.28;
    static constexpr double contactFuzzLifetime = 0.22;

    bool fxEnabled = true;
    std::vector<KeyboardDuckContactFXIntent> active;  // oldest first
    std::uint64_t nextID = 1;

    static double lifetime(KeyboardDuckContactFXKind kind);
    // The actions whose landing raises dust, and those that hit the keys hard enough for a fuzz.
    static bool suggestsLandingDust(KeyboardDuckActionID actionID);
    static bool suggestsHardContact(KeyboardDuckActionID actionID);

    std::size_t occupancy() const { return active.size(); }
    bool isEmpty() const { return active.empty(); }

    // None while effects are disabled, and then nothing is retired either. Otherwise expired effects go
    // first, then the oldest while the store is full.
    std::optional<KeyboardDuckContactFXIntent> spawn(
        KeyboardDuckContactFXKind kind, double at,
        KeyboardDuckSecondaryMotionFlags secondaryMotion = KeyboardDuckSecondaryMotionFlags::none,
        std::optional<KeyboardDuckActionID> sourceActionID = std::nullopt);
    // Retires every expired effect, keeping the order of the rest.
    void tick(double now);
    // Landing dust or contact fuzz for an action that qualifies; none and no change for any other.
    std::optional<KeyboardDuckContactFXIntent> onLanding(KeyboardDuckActionID actionID, double at);
    std::optional<KeyboardDuckContactFXIntent> onHardContact(KeyboardDuckActionID actionID, double at);

    // Four names for one operation: every live effect goes and its lease is released. Whether effects are
    // enabled and the next id stay, so ids never repeat within a store.
    void clear();
    void reset() { clear(); }
    void beginNewGeneration() { clear(); }
    void suspendForDirectManipulation() { clear(); }

    bool operator==(const KeyboardDuckContactFX&) const = default;
};

}  // namespace glimmets
