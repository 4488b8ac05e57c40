#pragma once

#include "Foundation/RawValueHash.h"
#include "KeyboardBitSet.h"
#include "KeyboardKeyID.h"
#include "KeyboardObservationSample.h"
#include "KeyboardSemanticActivityIntensityTier.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <unordered_set>

namespace glimmets {

enum class KeyboardSemanticInputPhase : std::uint8_t { down, up, repeat, modifierTransition };

enum class KeyboardSemanticInputSourceMode : std::uint8_t {
    exact,      // per-key edges
    activity,   // typing pulses without key identity
    synthetic,  // scripted events
};

// The modifier keys that are down, as a bit set.
struct KeyboardSemanticModifierFlags : KeyboardBitSet<KeyboardSemanticModifierFlags> {
    using Set = KeyboardSemanticModifierFlags;
    using KeyboardBitSet::KeyboardBitSet;

    static const Set shift;
    static const Set control;
    static const Set option;
    static const Set command;
    static const Set capsLock;

    bool operator==(const KeyboardSemanticModifierFlags&) const = default;
};
inline constexpr KeyboardSemanticModifierFlags KeyboardSemanticModifierFlags::shift(std::uint8_t{1});
inline constexpr KeyboardSemanticModifierFlags KeyboardSemanticModifierFlags::control(std::uint8_t{2});
inline constexpr KeyboardSemanticModifierFlags KeyboardSemanticModifierFlags::option(std::uint8_t{4});
inline constexpr KeyboardSemanticModifierFlags KeyboardSemanticModifierFlags::command(std::uint8_t{8});
inline constexpr KeyboardSemanticModifierFlags KeyboardSemanticModifierFlags::capsLock(std::uint8_t{16});

// Every interruption of observation starts a new generation; input stamped with an older one is stale.
struct KeyboardSemanticInputGeneration {
    std::uint64_t rawValue = 0;

    static const KeyboardSemanticInputGeneration zero;

    // Wraps at the end of the range.
    constexpr KeyboardSemanticInputGeneration next() const { return {rawValue + 1}; }

    bool operator==(const KeyboardSemanticInputGeneration&) const = default;
    auto operator<=>(const KeyboardSemanticInputGeneration&) const = default;
};
inline constexpr KeyboardSemanticInputGeneration KeyboardSemanticInputGeneration::zero{0};

// One key event of any source. Times are seconds on the source's monotonic clock.
struct KeyboardSemanticInputEvent {
    double monotonicTimestamp = 0;
    std::optional<KeyboardKeyID> keyID;  // absent for events without key identity
    KeyboardSemanticInputPhase phase = KeyboardSemanticInputPhase::down;
    std::optional<KeyboardKeyRole> role;
    // Present when the source reports the whole modifier state with the event.
    std::optional<KeyboardSemanticModifierFlags> modifiers;
    KeyboardSemanticInputSourceMode sourceMode = KeyboardSemanticInputSourceMode::exact;
    KeyboardSemanticInputGeneration generation;

    bool operator==(const KeyboardSemanticInputEvent&) const = default;
};

// What the keyboard looks like after the events so far. Held keys live only here, briefly, for the
// stage's lights; they are never logged or stored.
struct KeyboardSemanticInputState {
    std::unordered_set<KeyboardKeyID> pressedKeyIDs;  // at most maxPressedKeyCount
    KeyboardSemanticModifierFlags modifiers;
    std::optional<KeyboardKeyID> recentTargetKeyID;  // the latest key an exact or synthetic press aimed at
    KeyboardSemanticActivityIntensityTier activityIntensity = KeyboardSemanticActivityIntensityTier::idle;
    KeyboardObservationCapability capability = KeyboardObservationCapability::unknown;
    KeyboardSemanticInputSourceMode sourceMode = KeyboardSemanticInputSourceMode::synthetic;
    KeyboardSemanticInputGeneration generation;

    static const KeyboardSemanticInputState idle;

    bool accepts(const KeyboardSemanticInputEvent& event) const { return event.generation == generation; }
    // Applies the event to this state when its generation is current; gives whether it applied.
    bool applyIfCurrent(const KeyboardSemanticInputEvent& event);
    void beginNewGeneration(std::optional<KeyboardObservationCapability> capability = std::nullopt,
                            std::optional<KeyboardSemanticInputSourceMode> sourceMode = std::nullopt);

    bool operator==(const KeyboardSemanticInputState&) const = default;
};
inline const KeyboardSemanticInputState KeyboardSemanticInputState::idle{};

// What an event asks of the key lights and the duck's choreography.
struct KeyboardSemanticLightChoreographyIntent {
    bool reinforceHeld = false;   // a held key repeats: accent it
    bool noJumpRequired = false;  // nothing new to jump to

    static const KeyboardSemanticLightChoreographyIntent none;

    bool operator==(const KeyboardSemanticLightChoreographyIntent&) const = default;
};
inline constexpr KeyboardSemanticLightChoreographyIntent KeyboardSemanticLightChoreographyIntent::none{};

struct KeyboardSemanticInputApplyOutcome {
    KeyboardSemanticInputState state;
    bool didApply = false;
    KeyboardSemanticLightChoreographyIntent intent;

    bool operator==(const KeyboardSemanticInputApplyOutcome&) const = default;
};

// The pure reducer of semantic key events. It reads no clock; generations make stale events harmless.
namespace KeyboardSemanticInputReducer {

inline constexpr std::size_t maxPressedKeyCount = 16;

KeyboardSemanticInputApplyOutcome apply(const KeyboardSemanticInputEvent& event,
                                        const KeyboardSemanticInputState& state);

// The same as apply(), on `state` in place; gives whether the event applied and its intent.
struct InPlaceOutcome {
    bool didApply = false;
    KeyboardSemanticLightChoreographyIntent intent;

    bool operator==(const InPlaceOutcome&) const = default;
};
InPlaceOutcome applyInPlace(const KeyboardSemanticInputEvent& event, KeyboardSemanticInputState& state);

// No keys, no modifiers, no target, intensity idle; capability, source mode and generation stay.
void clearHolds(KeyboardSemanticInputState& state);
// The next generation (wrapping), then clearHolds; capability and source mode change only when given.
void beginNewGeneration(KeyboardSemanticInputState& state,
                        std::optional<KeyboardObservationCapability> capability = std::nullopt,
                        std::optional<KeyboardSemanticInputSourceMode> sourceMode = std::nullopt);

}  // namespace KeyboardSemanticInputReducer

}  // namespace glimmets

template <>
struct std::hash<glimmets::KeyboardSemanticInputGeneration> : glimmets::RawValueHash {};
