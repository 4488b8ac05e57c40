#pragma once

#include "CompanionStageLifecycle.h"
#include "KeyboardDuckInterruptPolicy.h"
#include "KeyboardDuckProductMode.h"

#include "Keyboard/KeyboardInputCoalescer.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace glimmets {

class KeyboardObservationSession;

// Host events after which the stage's place on screen can no longer be trusted. Stored by a raw text
// equal to the case name.
enum class KeyboardDuckHostTopologySignal : std::uint8_t {
    displayTopologyLost,
    sleepWillInvalidate,
    wakeRequiresRevalidate,
    stageOwnerScreenLost,
};

inline constexpr std::array<KeyboardDuckHostTopologySignal, 4> allKeyboardDuckHostTopologySignals{
    KeyboardDuckHostTopologySignal::displayTopologyLost, KeyboardDuckHostTopologySignal::sleepWillInvalidate,
    KeyboardDuckHostTopologySignal::wakeRequiresRevalidate, KeyboardDuckHostTopologySignal::stageOwnerScreenLost};

std::string_view toString(KeyboardDuckHostTopologySignal signal);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardDuckHostTopologySignal> keyboardDuckHostTopologySignalFromString(std::string_view raw);

// Ways live observation is lost while Live Sync runs. Stored by a raw text equal to the case name.
enum class KeyboardDuckMidSessionLiveFault : std::uint8_t { permissionRevoked, systemDisabled, secureInputActive };

inline constexpr std::array<KeyboardDuckMidSessionLiveFault, 3> allKeyboardDuckMidSessionLiveFaults{
    KeyboardDuckMidSessionLiveFault::permissionRevoked, KeyboardDuckMidSessionLiveFault::systemDisabled,
    KeyboardDuckMidSessionLiveFault::secureInputActive};

std::string_view toString(KeyboardDuckMidSessionLiveFault fault);
// Exact, case-sensitive; none for any other text.
std::optional<KeyboardDuckMidSessionLiveFault> keyboardDuckMidSessionLiveFaultFromString(std::string_view raw);

enum class KeyboardDuckStageDeployOutcome : std::uint8_t { presented, failed };

// What recovering from one fault asks of the application beyond the product state.
struct KeyboardDuckLifecycleFaultPlan {
    KeyboardDuckProductModeEffects productEffects;  // to apply to the live stage
    bool bumpSemanticGeneration = false;            // the input generation advanced
    KeyboardDuckInterruptReason interruptReason = KeyboardDuckInterruptReason::reset;
    bool stopObservationSession = false;
    bool clearsLiveTruth = false;               // what was known of the live keys is void
    bool parksLiveWithoutClearingMode = false;  // Live Sync pauses, the mode stays selected

    bool operator==(const KeyboardDuckLifecycleFaultPlan&) const = default;
};

// Turns each fault of the stage's surroundings into one recovery plan and, where asked, carries it out on
// the product mode, the input coalescer and the performance so that the three agree afterwards. Stateless.
namespace KeyboardDuckLifecycleFaultRecovery {

// The four host signals all give the same plan.
KeyboardDuckLifecycleFaultPlan plan(KeyboardDuckHostTopologySignal signal);
KeyboardDuckLifecycleFaultPlan plan(KeyboardDuckMidSessionLiveFault fault);
KeyboardDuckLifecycleFaultPlan plan(KeyboardDuckStageDeployOutcome deployOutcome);

// Ends the performance, starts a new input generation in the coalescer and the choreography, and gives
// the plan with the mode effects that resulted.
KeyboardDuckLifecycleFaultPlan apply(KeyboardDuckHostTopologySignal signal, KeyboardDuckProductModeController& mode,
                                     KeyboardInputCoalescer& coalescer, KeyboardDuckPerformanceTransient& performance);
// Tells an observing session (only) of the fault. A revocation or system disable leaves Live Sync for an
// idle stage and starts a new generation; secure input only parks Live Sync, keeping mode and generation.
KeyboardDuckLifecycleFaultPlan apply(KeyboardDuckMidSessionLiveFault fault, KeyboardDuckProductModeController& mode,
                                     KeyboardObservationSession* session, KeyboardInputCoalescer& coalescer,
                                     KeyboardDuckPerformanceTransient& performance);
// The stage could not be shown: everything is put away, a new generation begins and a pending deployment
// of `stageLifecycle`, when given, is dropped.
KeyboardDuckLifecycleFaultPlan applyStageDeployFailure(KeyboardDuckProductModeController& mode,
                                                       KeyboardInputCoalescer& coalescer,
                                                       KeyboardDuckPerformanceTransient& performance,
                                                       CompanionStageLifecycle* stageLifecycle = nullptr);

// Ends whatever performance is active but keeps the stage, bringing it up when Live Sync was wanted with
// the stage hidden. The rear view is never changed.
KeyboardDuckProductModeEffects clearActivePerformanceKeepingStage(KeyboardDuckProductModeController& mode);

// Each flag set in either; the rear view of `second` when it says one, else that of `first`.
KeyboardDuckProductModeEffects merge(const KeyboardDuckProductModeEffects& first,
                                     const KeyboardDuckProductModeEffects& second);

}  // namespace KeyboardDuckLifecycleFaultRecovery

}  // namespace glimmets
