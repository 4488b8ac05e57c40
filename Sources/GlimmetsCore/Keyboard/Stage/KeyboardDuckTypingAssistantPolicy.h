#pragma once

#include "KeyboardDuckActionLibrary.h"
#include "KeyboardDuckChoreographyStateMachine.h"

#include "Keyboard/KeyboardLayout.h"
#include "Keyboard/KeyboardSemanticInput.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// How settled the duck is as typing pauses. Stored by a raw text equal to the case name.
enum class KeyboardDuckTypingAssistantRestPhase : std::uint8_t { active, lookUp, relaxed, idle };

inline constexpr std::array<KeyboardDuckTypingAssistantRestPhase, 4> allKeyboardDuckTypingAssistantRestPhases{
    KeyboardDuckTypingAssistantRestPhase::active, KeyboardDuckTypingAssistantRestPhase::lookUp,
    KeyboardDuckTypingAssistantRestPhase::relaxed, KeyboardDuckTypingAssistantRestPhase::idle};

std::string_view toString(KeyboardDuckTypingAssistantRestPhase phase);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardDuckTypingAssistantRestPhase> keyboardDuckTypingAssistantRestPhaseFromString(
    std::string_view raw);

struct KeyboardDuckTypingAssistantMemory {
    std::optional<double> lastActivityAt;
    bool nextTapUsesLeftWing = true;

    static const KeyboardDuckTypingAssistantMemory empty;

    void clear() { *this = KeyboardDuckTypingAssistantMemory{}; }

    bool operator==(const KeyboardDuckTypingAssistantMemory&) const = default;
};
inline const KeyboardDuckTypingAssistantMemory KeyboardDuckTypingAssistantMemory::empty{};

struct KeyboardDuckTypingAssistantDecision {
    std::optional<KeyboardDuckActionID> actionOverride;
    bool suppressTravel = false;
    KeyboardDuckTypingAssistantRestPhase restPhase = KeyboardDuckTypingAssistantRestPhase::idle;
    KeyboardDuckTypingAssistantMemory memory;

    bool operator==(const KeyboardDuckTypingAssistantDecision&) const = default;
};

// How the duck keeps the typist company: wing slaps in turn, stomps when typing races, a look up and then a
// rest as it pauses, a wing press when typing is seen from behind. Pure: the memory comes in and the next
// one goes out with the decision.
namespace KeyboardDuckTypingAssistantPolicy {

inline constexpr double lookUpAfter = 0.7;
inline constexpr double relaxAfter = 2.5;
inline constexpr double idleAfter = 10.0;

KeyboardDuckTypingAssistantDecision evaluate(const KeyboardDuckChoreographySnapshot& snapshot,
                                             KeyboardSemanticModifierFlags modifiers, const KeyboardLayout& layout,
                                             const KeyboardDuckTypingAssistantMemory& memory, double now,
                                             std::uint64_t seed);

}  // namespace KeyboardDuckTypingAssistantPolicy

}  // namespace glimmets
