#pragma once

#include "KeyboardDuckAutoplaySequencer.h"
#include "KeyboardDuckPerformanceSelector.h"
#include "KeyboardDuckProductMode.h"
#include "KeyboardDuckStressHarness.h"
#include "KeyboardDuckVisualComfortPolicy.h"

#include "Keyboard/KeyboardKeyID.h"
#include "Keyboard/KeyboardSemanticActivityIntensityTier.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace glimmets {

// How often the stage must be drawn.
enum class KeyboardDuckStageRedrawObligation : std::uint8_t {
    none,                 // nothing on screen
    staticIdle,           // drawn once; nothing moves
    sharedCadenceDriven,  // redrawn on the shared host cadence
};

// The bounds the whole keyboard-stage pipeline is built to, however the user types.
namespace KeyboardDuckIntegratedPerfContract {

inline constexpr int pendingDestinationCapacity = 1;
inline constexpr int contactFXCapacity = 6;
inline constexpr int coalescerMailboxCapacity = 1;
inline constexpr int lightFadeMaxKeys = 16;
// Declarations of how the stage is built; no code checks them.
inline constexpr bool autoplayUsesSharedHostCadence = true;
inline constexpr bool reduceMotionAddsPerKeyTimers = false;

KeyboardDuckStageRedrawObligation stageRedrawObligation(const KeyboardDuckProductModeState& state,
                                                        KeyboardSemanticActivityIntensityTier intensity);
// A state that wants observation must have a mode on and the stage shown.
bool observationAllowedWhenIdleOff(const KeyboardDuckProductModeState& state);

}  // namespace KeyboardDuckIntegratedPerfContract

// What one headless run measured, to be judged against the contract.
struct KeyboardDuckIntegratedPerfEvidence {
    std::int64_t pendingHighWater = 0;
    std::int64_t fxHighWater = 0;
    std::int64_t mailboxHighWater = 0;
    std::int64_t liveSyncCycleCount = 0;
    std::int64_t showHideCycleCount = 0;
    std::uint64_t framesPublished = 0;
    std::uint64_t generationRawValue = 0;
    bool observationWanted = false;
    bool stageVisible = false;
    KeyboardDuckUserMode mode = KeyboardDuckUserMode::off;
    KeyboardDuckStageRedrawObligation stageRedrawObligation = KeyboardDuckStageRedrawObligation::none;

    bool pendingWithinBound() const {
        return pendingHighWater <= KeyboardDuckIntegratedPerfContract::pendingDestinationCapacity;
    }
    bool fxWithinBound() const { return fxHighWater <= KeyboardDuckIntegratedPerfContract::contactFXCapacity; }
    bool mailboxWithinBound() const {
        return mailboxHighWater <= KeyboardDuckIntegratedPerfContract::coalescerMailboxCapacity;
    }
    bool allResourceBoundsWithinContract() const {
        return pendingWithinBound() && fxWithinBound() && mailboxWithinBound();
    }
    bool observationIdleWhenOff() const {
        return !observationWanted || (mode != KeyboardDuckUserMode::off && stageVisible);
    }

    bool operator==(const KeyboardDuckIntegratedPerfEvidence&) const = default;
};

// Drives the product's whole pipeline headlessly (mode controller, stress harness, autoplay sequencer)
// through floods of key edges, activity pulses, autoplay steps and show, hide and Live Sync cycles, and
// keeps the high-water marks of its bounded stores. A plain value on the harness clock. A negative count
// is refused with std::invalid_argument and changes nothing.
class KeyboardDuckIntegratedPerfSession {
public:
    // The key codes a Live Sync cycle floods with: A, S, D, F, G, H, Q, W, E and P of the ANSI board.
    static constexpr std::array<std::uint16_t, 10> liveSyncCycleCodes{0, 1, 2, 3, 5, 4, 12, 13, 14, 35};

    explicit KeyboardDuckIntegratedPerfSession(
        KeyboardDuckApprovedCapability capability = KeyboardDuckApprovedCapabilities::currentDesktopShipping,
        KeyboardDuckVisualComfortPolicy visualComfort = KeyboardDuckVisualComfortPolicy::full,
        std::optional<KeyboardKeyID> currentKeyID = std::nullopt);

    const KeyboardDuckProductModeController& mode() const { return mode_; }
    const KeyboardDuckStressHarness& harness() const { return harness_; }
    const KeyboardDuckVisualComfortPolicy& visualComfort() const { return visualComfort_; }
    const KeyboardDuckAutoplaySequencer& autoplaySequencer() const { return autoplaySequencer_; }
    std::int64_t liveSyncCycleCount() const { return liveSyncCycleCount_; }
    std::int64_t showHideCycleCount() const { return showHideCycleCount_; }

    KeyboardDuckIntegratedPerfEvidence evidence() const;

    // Each applies and returns the effects of the mode controller's command of the same name.
    KeyboardDuckProductModeEffects showKeyboard();
    KeyboardDuckProductModeEffects hideKeyboard();
    KeyboardDuckProductModeEffects putAway();
    KeyboardDuckProductModeEffects selectAutoplay();
    KeyboardDuckProductModeEffects selectLiveSync();
    KeyboardDuckProductModeEffects stopPerformance();
    KeyboardDuckProductModeEffects toggleRearView();

    // Key-down and key-up of the codes in turn, a frame on every even edge and one more at the end;
    // nothing at all without codes.
    void floodExact(int edges, const std::vector<std::uint16_t>& codes);
    // Starts a new activity generation, then one pulse and one frame per pulse; the last frame's result.
    std::optional<KeyboardDuckStressPublishResult> floodActivity(int pulses);
    void tickAutoplay(int steps);
    void cycleLiveSyncStartStop(int cycles, int floodEdgesPerCycle);
    // Show and hide without a frame.
    void cycleShowHideStatic(int cycles);

    // One frame, and the selector's choice for it under the comfort policy.
    KeyboardDuckPerformanceSelection publishComfortResolved();

    bool operator==(const KeyboardDuckIntegratedPerfSession&) const = default;

private:
    void apply(const KeyboardDuckProductModeEffects& effects);
    void raisePeaks();

    KeyboardDuckProductModeController mode_;
    KeyboardDuckStressHarness harness_;
    KeyboardDuckVisualComfortPolicy visualComfort_;
    KeyboardDuckAutoplaySequencer autoplaySequencer_;
    std::int64_t liveSyncCycleCount_ = 0;
    std::int64_t showHideCycleCount_ = 0;
    std::int64_t peakPendingHighWater_ = 0;
    std::int64_t peakFXHighWater_ = 0;
    std::int64_t peakMailboxHighWater_ = 0;
};

}  // namespace glimmets
