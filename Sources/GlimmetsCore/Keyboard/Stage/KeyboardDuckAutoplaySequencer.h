#pragma once

#include "Keyboard/KeyboardKeyID.h"
#include "Keyboard/KeyboardSemanticInput.h"

#include <array>
#include <optional>
#include <utility>

namespace glimmets {

// One step of Autoplay: the synthetic event and the pattern index it reports.
struct KeyboardDuckAutoplayStep {
    KeyboardSemanticInputEvent event;
    int sequenceIndex = 0;

    bool operator==(const KeyboardDuckAutoplayStep&) const = default;
};

// Types a fixed pattern of eight keys without watching the keyboard, one press and one release at a
// time; the events feed the choreography as `synthetic` input. The caller sets the tempo. A value owned
// by its caller.
class KeyboardDuckAutoplaySequencer {
public:
    struct Target {
        KeyboardKeyID keyID;
        KeyboardKeyRole role = KeyboardKeyRole::character;

        Target(KeyboardKeyID id, KeyboardKeyRole keyRole) : keyID(std::move(id)), role(keyRole) {}

        bool operator==(const Target&) const = default;
    };

    static constexpr int patternLength = 8;
    // "a", "space", "return", "w", "tab", "delete", "z", "slash".
    static const std::array<Target, patternLength> defaultPattern;

    // A negative index is stored as 0.
    explicit KeyboardDuckAutoplaySequencer(int patternIndex = 0, std::optional<Target> heldTarget = std::nullopt);

    // The index of the next target to press.
    int patternIndex() const { return patternIndex_; }
    // The key pressed and not yet released.
    const std::optional<Target>& heldTarget() const { return heldTarget_; }
    bool hasHeldKey() const { return heldTarget_.has_value(); }

    // Releases the held key, or else presses the next one. A release reports the index of the next press.
    KeyboardDuckAutoplayStep next(double now, KeyboardSemanticInputGeneration generation);
    // Back to the start with nothing held; a held key is dropped without a release.
    void reset();

    bool operator==(const KeyboardDuckAutoplaySequencer&) const = default;

private:
    int patternIndex_ = 0;
    std::optional<Target> heldTarget_;
};

inline const std::array<KeyboardDuckAutoplaySequencer::Target, KeyboardDuckAutoplaySequencer::patternLength>
    KeyboardDuckAutoplaySequencer::defaultPattern{{
        {KeyboardKeyID("a"), KeyboardKeyRole::character},
        {KeyboardKeyID("space"), KeyboardKeyRole::space},
        {KeyboardKeyID("return"), KeyboardKeyRole::return_},
        {KeyboardKeyID("w"), KeyboardKeyRole::character},
        {KeyboardKeyID("tab"), KeyboardKeyRole::tab},
        {KeyboardKeyID("delete"), KeyboardKeyRole::delete_},
        {KeyboardKeyID("z"), KeyboardKeyRole::character},
        {KeyboardKeyID("slash"), KeyboardKeyRole::character},
    }};

}  // namespace glimmets
