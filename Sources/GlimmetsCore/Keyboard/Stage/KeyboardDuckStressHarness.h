#pragma once

#include "KeyboardDuckAcrobaticsGraph.h"
#include "KeyboardDuckContactFX.h"
#include "KeyboardDuckInterruptPolicy.h"
#include "KeyboardDuckMovementPlanner.h"
#include "KeyboardDuckSpecialKeyGagCatalog.h"

#include "Keyboard/KeyboardInputCoalescer.h"
#include "Keyboard/KeyboardKeyID.h"
#include "Keyboard/KeyboardLayout.h"
#include "Keyboard/KeyboardLightStateEngine.h"
#include "Keyboard/KeyboardSemanticInput.h"
#include "Keyboard/KeyboardSyntheticHarness.h"

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_set>

namespace glimmets {

// What one published frame produced at every stage of the pipeline.
struct KeyboardDuckStressPublishResult {
    KeyboardInputPresentationIntent presentationIntent;
    KeyboardPresentationSnapshot lightSnapshot;
    KeyboardDuckChoreographySnapshot choreography;  // after the frame's promotion to hopping
    KeyboardDuckMovementPlan plan;
    KeyboardDuckSpecialKeyGagDecision gag;
    std::optional<KeyboardDuckAcrobaticsSelection> acrobatics;  // none unless the plan rolls or flips
    std::int64_t pendingOccupancy = 0;                           // 1 while a destination still waits
    std::int64_t fxOccupancy = 0;                                // live contact effects
    bool skippedStale = false;  // a stale target was skipped, or the waiting destination replaced

    bool operator==(const KeyboardDuckStressPublishResult&) const = default;
};

// The occupancy of every bounded store of the pipeline against its fixed capacity.
struct KeyboardDuckStressBounds {
    std::int64_t pendingOccupancy = 0;
    std::int64_t pendingCapacity = 1;
    std::int64_t pendingHighWater = 0;
    std::int64_t fxOccupancy = 0;
    std::int64_t fxCapacity = static_cast<std::int64_t>(KeyboardDuckContactFX::maxConcurrent);
    std::int64_t fxHighWater = 0;
    std::int64_t coalescerMailboxHighWater = 0;
    std::int64_t coalescerMailboxCapacity = KeyboardInputCoalescer::mailboxSlotCount;
    std::uint64_t staleSkipsObserved = 0;
    std::uint64_t framesPublished = 0;

    bool pendingWithinBound() const {
        return pendingCapacity >= pendingOccupancy && pendingCapacity >= pendingHighWater;
    }
    bool fxWithinBound() const { return fxCapacity >= fxOccupancy && fxCapacity >= fxHighWater; }
    bool mailboxWithinBound() const { return coalescerMailboxCapacity >= coalescerMailboxHighWater; }
    bool allWithinBound() const { return pendingWithinBound() && fxWithinBound() && mailboxWithinBound(); }

    bool operator==(const KeyboardDuckStressBounds&) const = default;
};

// Drives the whole keyboard-stage pipeline on an injected clock: synthetic key input through the coalescer
// and the key lights, the choreography, the movement plan, the one-slot pending destination, acrobatics,
// special-key gags, contact effects and the rear view. Floods, stalls, grabs, put-aways and generation
// changes can be played against it and the bounded stores read back afterwards. It selects more narrowly
// than the performance selector: no typing assistant and no visual comfort. A plain value; it reads no
// clock and draws nothing. Time and input calls refuse what the synthetic harness refuses, with its error.
class KeyboardDuckStressHarness {
public:
    KeyboardDuckStressHarness(KeyboardLayout layout, KeyboardSemanticInputGeneration generation,
                              std::optional<KeyboardKeyID> currentKeyID = std::nullopt,
                              std::uint64_t acrobaticsSeed = 0);

    const KeyboardLayout& layout() const { return layout_; }
    const KeyboardSyntheticHarness& input() const { return input_; }
    KeyboardSyntheticHarness& input() { return input_; }
    const KeyboardDuckPerformanceTransient& performance() const { return performance_; }
    KeyboardDuckPerformanceTransient& performance() { return performance_; }
    const std::optional<KeyboardKeyID>& currentKeyID() const { return currentKeyID_; }
    const KeyboardDuckMovementPlan& lastPlan() const { return lastPlan_; }
    const KeyboardDuckSpecialKeyGagDecision& lastGag() const { return lastGag_; }
    const std::optional<KeyboardDuckAcrobaticsSelection>& lastAcrobatics() const { return lastAcrobatics_; }
    const std::optional<KeyboardDuckStressPublishResult>& lastPublish() const { return lastPublish_; }
    std::uint64_t framesPublished() const { return framesPublished_; }
    std::uint64_t staleSkipsObserved() const { return staleSkipsObserved_; }
    std::int64_t pendingHighWater() const { return pendingHighWater_; }
    std::int64_t fxHighWater() const { return fxHighWater_; }
    std::uint64_t acrobaticsSeed() const { return acrobaticsSeed_; }
    void setAcrobaticsSeed(std::uint64_t seed) { acrobaticsSeed_ = seed; }

    // Input and time, as the synthetic harness takes them.
    double clock() const { return input_.clock(); }
    void advance(double seconds) { input_.advance(seconds); }
    void setClock(double time) { input_.setClock(time); }
    KeyboardSyntheticIngestResult pressPhysical(std::uint16_t physicalKeyCode,
                                                bool activityFallbackOnUnsupported = false) {
        return input_.pressPhysical(physicalKeyCode, activityFallbackOnUnsupported);
    }
    KeyboardSyntheticIngestResult releasePhysical(std::uint16_t physicalKeyCode,
                                                  bool activityFallbackOnUnsupported = false) {
        return input_.releasePhysical(physicalKeyCode, activityFallbackOnUnsupported);
    }
    KeyboardSyntheticIngestResult repeatPhysical(std::uint16_t physicalKeyCode,
                                                 bool activityFallbackOnUnsupported = false) {
        return input_.repeatPhysical(physicalKeyCode, activityFallbackOnUnsupported);
    }
    KeyboardSyntheticIngestResult pulseActivity() { return input_.pulseActivity(); }
    bool ingestExactEvent(const KeyboardSemanticInputEvent& event) { return input_.ingestExactEvent(event); }
    std::optional<KeyboardInputPresentationIntent> drainPresentationIntent() {
        return input_.drainPresentationIntent();
    }

    // One presentation frame through the pipeline at the harness clock. During a burst the duck lands on
    // no new key: the newest destination waits in the one slot until a calmer frame commits it.
    KeyboardDuckStressPublishResult publish();
    KeyboardDuckStressBounds bounds() const;
    // At rest with nothing waiting, nothing live and no typing.
    bool isIdleCheap() const;

    // A frame that comes `stall` seconds late, with the key codes pressed and released 2 ms apart in the
    // meantime; codes that name no key are skipped. Publishes nothing. A negative or non-finite stall is
    // refused with KeyboardSyntheticHarnessError and changes nothing.
    void simulateDelayedFrame(double stall, std::span<const std::uint16_t> floodPhysicalCodes);
    // Typing stops for `duration` seconds and the stage settles, effects included (0.33 s more).
    // A negative or non-finite duration is refused with KeyboardSyntheticHarnessError and changes nothing.
    void quiesce(double duration);

    void interruptGrab();
    void resumeAfterGrab(bool applyLatest);
    void interruptPutAway();
    void interruptTeardown();
    // Back to rest; the frame count, the skip count and the high-water marks stay.
    void reset();
    void realignGenerationAfterActivityMode();

    bool enterRearTyping();
    void exitRearTyping();

    // Seeding the pipeline into a chosen state.
    void seedGagMemoryForTests(KeyboardKeyRole role, KeyboardDuckActionID action);
    std::optional<KeyboardDuckContactFXIntent> seedContactFXForTests(KeyboardDuckContactFXKind kind);
    KeyboardDuckPendingDestinationSlot::OfferResult offerPendingDestination(const std::optional<KeyboardKeyID>& keyID,
                                                                            bool allowSkipStale);
    void beginHoppingForTests();
    // Straight to the state machine as an exact intent at the clock; neither the coalescer nor the lights
    // see it.
    void applyExactIntentForTests(const std::optional<KeyboardKeyID>& target,
                                  KeyboardSemanticActivityIntensityTier intensity,
                                  const std::optional<std::unordered_set<KeyboardKeyID>>& pressed = std::nullopt);

    bool operator==(const KeyboardDuckStressHarness&) const = default;

private:
    void rebuildStateMachine();
    static void requireDuration(double seconds, const char* what);

    KeyboardLayout layout_;
    KeyboardSyntheticHarness input_;
    KeyboardDuckPerformanceTransient performance_;
    std::optional<KeyboardKeyID> currentKeyID_;
    KeyboardDuckMovementPlan lastPlan_ = KeyboardDuckMovementPlan::idle;
    KeyboardDuckSpecialKeyGagDecision lastGag_;
    std::optional<KeyboardDuckAcrobaticsSelection> lastAcrobatics_;
    std::optional<KeyboardDuckStressPublishResult> lastPublish_;
    std::uint64_t framesPublished_ = 0;
    std::uint64_t staleSkipsObserved_ = 0;
    std::int64_t pendingHighWater_ = 0;
    std::int64_t fxHighWater_ = 0;
    std::uint64_t acrobaticsSeed_ = 0;
};

}  // namespace glimmets
