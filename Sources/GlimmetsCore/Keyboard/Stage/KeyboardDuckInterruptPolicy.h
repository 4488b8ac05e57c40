#pragma once

#include "KeyboardDuckAcrobaticsGraph.h"
#include "KeyboardDuckChoreographyStateMachine.h"
#include "KeyboardDuckContactFX.h"
#include "KeyboardDuckPendingDestinationSlot.h"
#include "KeyboardDuckRearViewController.h"
#include "KeyboardDuckSpecialKeyGagCatalog.h"
#include "KeyboardDuckTypingAssistantPolicy.h"

#include "Keyboard/KeyboardInputCoalescer.h"
#include "Keyboard/KeyboardSemanticInput.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

// What interrupts the keyboard choreography. Stored by a raw text equal to the case name.
enum class KeyboardDuckInterruptReason : std::uint8_t {
    directManipulation,  // the user grabs the duck
    putAway,
    stageTeardown,
    reset,
    beginNewGeneration,
    observationUnavailable,
};

inline constexpr std::array<KeyboardDuckInterruptReason, 6> allKeyboardDuckInterruptReasons{
    KeyboardDuckInterruptReason::directManipulation, KeyboardDuckInterruptReason::putAway,
    KeyboardDuckInterruptReason::stageTeardown,      KeyboardDuckInterruptReason::reset,
    KeyboardDuckInterruptReason::beginNewGeneration, KeyboardDuckInterruptReason::observationUnavailable,
};

std::string_view toString(KeyboardDuckInterruptReason reason);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardDuckInterruptReason> keyboardDuckInterruptReasonFromString(std::string_view raw);

// What one interrupt does to the performance.
struct KeyboardDuckInterruptEffects {
    KeyboardDuckChoreographyPhase smPhase = KeyboardDuckChoreographyPhase::idle;  // the machine is left in
    bool clearPendingDestination = false;
    bool clearGagMemory = false;
    bool clearAcrobaticsMemory = false;
    bool clearContactFX = false;  // every live effect goes and its lease is released
    bool clearRearTransient = false;
    bool clearTypingAssistantMemory = false;
    bool bumpGeneration = false;  // the choreography's input generation advances by one
    bool parkSuspended = false;   // parked, to be resumed later

    bool operator==(const KeyboardDuckInterruptEffects&) const = default;
};

// The short-lived performance state kept beside the choreography, cleared as one by every interrupt.
struct KeyboardDuckPerformanceTransient {
    KeyboardDuckChoreographyStateMachine stateMachine;
    KeyboardDuckContactFX contactFX;
    KeyboardDuckRearViewController rearView;
    KeyboardDuckPendingDestinationSlot pendingDestination;
    KeyboardDuckSpecialKeyGagMemory gagMemory;
    KeyboardDuckAcrobaticsMemory acrobaticsMemory;
    KeyboardDuckTypingAssistantMemory typingAssistantMemory;

    static constexpr double intensityHysteresis = 0.12;

    // The bundle for a new input generation: a fresh machine, effects on with none live and ids from 1,
    // the inactive rear view, the empty slot and the three empty memories.
    static KeyboardDuckPerformanceTransient fresh(KeyboardSemanticInputGeneration generation);

    bool operator==(const KeyboardDuckPerformanceTransient&) const = default;
};

// The one place that decides what an interrupt of the keyboard choreography clears, whether the input
// generation advances and whether the performance is parked for a later resume. Stateless.
namespace KeyboardDuckInterruptPolicy {

// Higher outranks lower: a grab 100, observation becoming unavailable 60, the rest 80.
int priorityRank(KeyboardDuckInterruptReason reason);
// Every interrupt wins over the keyboard choreography.
bool outranksKeyboardChoreography(KeyboardDuckInterruptReason reason);
KeyboardDuckInterruptEffects effects(KeyboardDuckInterruptReason reason);

// Performs the interrupt on the bundle, as effects() describes it.
void apply(KeyboardDuckInterruptReason reason, KeyboardDuckPerformanceTransient& performance);
// Ends a parked interrupt (back to idle, never to the phase it interrupted), then applies the newest
// intent as the machine's own apply() would; an intent of another generation is counted as stale.
void resume(KeyboardDuckPerformanceTransient& performance,
            const std::optional<KeyboardInputPresentationIntent>& latestIntent, double now);

}  // namespace KeyboardDuckInterruptPolicy

}  // namespace glimmets
