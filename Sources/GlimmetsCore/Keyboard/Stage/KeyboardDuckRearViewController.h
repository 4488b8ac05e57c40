#pragma once

#include "KeyboardDuckActionLibrary.h"
#include "KeyboardDuckChoreographyStateMachine.h"

#include "Keyboard/KeyboardKeyID.h"
#include "Keyboard/KeyboardLayout.h"
#include "Keyboard/KeyboardSemanticActivityIntensityTier.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace glimmets {

// The side the duck leans to when seen from behind. Stored by a raw text equal to the case name.
enum class KeyboardDuckRearWingSide : std::uint8_t { left, right, center };

inline constexpr std::array<KeyboardDuckRearWingSide, 3> allKeyboardDuckRearWingSides{
    KeyboardDuckRearWingSide::left, KeyboardDuckRearWingSide::right, KeyboardDuckRearWingSide::center};

std::string_view toString(KeyboardDuckRearWingSide side);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardDuckRearWingSide> keyboardDuckRearWingSideFromString(std::string_view raw);

// How strongly the duck moves from behind, in this order.
enum class KeyboardDuckRearMotionIntensity : std::uint8_t { idle, soft, medium, strong };

// idle → idle; singleTap and slow → soft; medium → medium; fast and frenzy → strong.
KeyboardDuckRearMotionIntensity keyboardDuckRearMotionIntensity(KeyboardSemanticActivityIntensityTier tier);

// What the duck does from behind for one choreography snapshot.
struct KeyboardDuckRearViewDecision {
    bool isActive = false;
    KeyboardDuckActionID primaryActionID = KeyboardDuckActionID::rearIdle;
    std::optional<KeyboardDuckActionID> tailActionID;
    KeyboardDuckRearWingSide wingSide = KeyboardDuckRearWingSide::center;
    KeyboardDuckRearMotionIntensity motionIntensity = KeyboardDuckRearMotionIntensity::idle;
    std::optional<KeyboardKeyID> exactTargetKeyID;  // the key struck, when the input names keys
    std::vector<KeyboardDuckActionID> preferredActions;

    static const KeyboardDuckRearViewDecision inactive;

    bool operator==(const KeyboardDuckRearViewDecision&) const = default;
};
inline const KeyboardDuckRearViewDecision KeyboardDuckRearViewDecision::inactive{
    false,
    KeyboardDuckActionID::rearIdle,
    std::nullopt,
    KeyboardDuckRearWingSide::center,
    KeyboardDuckRearMotionIntensity::idle,
    std::nullopt,
    {KeyboardDuckActionID::rearIdle}};

// In rear view the duck is seen from behind and types along: it presses with its wings, wiggles its tail
// toward the struck key's side and rests when typing stops. This small state enters and leaves the mode on
// the choreography state machine and turns each snapshot into a decision. A value owned by its caller; the
// operations never fail.
struct KeyboardDuckRearViewController {
    bool isActive = false;
    std::uint64_t alternationTick = 0;  // wing alternations while no key side is known
    KeyboardDuckRearViewDecision lastDecision = KeyboardDuckRearViewDecision::inactive;

    static const KeyboardDuckRearViewController inactive;

    // Refused (false, nothing changed) while the machine is hopping, landing or suspended; entering again
    // from rear typing starts afresh.
    bool enterRearMode(KeyboardDuckChoreographyStateMachine& stateMachine);
    // A machine in rear typing returns to idle without a target; the controller becomes inactive in any case.
    void exitRearMode(KeyboardDuckChoreographyStateMachine& stateMachine);

    // The decision for one snapshot; the seed takes no part. A snapshot in any phase but rear typing
    // deactivates the controller; an inactive controller keeps answering its last decision.
    KeyboardDuckRearViewDecision apply(const KeyboardDuckChoreographySnapshot& snapshot, const KeyboardLayout& layout,
                                       std::uint64_t seed);

    // Each back to inactive; the state machine is not touched.
    void clearTransient();
    void reset() { clearTransient(); }
    void suspendForDirectManipulation() { clearTransient(); }

    // None for activity input, which names no keys.
    static std::optional<KeyboardKeyID> exactTarget(const KeyboardDuckChoreographySnapshot& snapshot);
    // A known key turns the duck to its side of the board; otherwise a moving duck alternates right, left, …
    KeyboardDuckRearWingSide resolveWingSide(const std::optional<KeyboardKeyID>& exactKey,
                                             const KeyboardLayout& layout, KeyboardDuckRearMotionIntensity motion);
    static const std::vector<KeyboardDuckActionID>& preferredActions(const KeyboardDuckRearViewDecision& decision) {
        return decision.preferredActions;
    }

    bool operator==(const KeyboardDuckRearViewController&) const = default;
};
inline const KeyboardDuckRearViewController KeyboardDuckRearViewController::inactive{};

}  // namespace glimmets
