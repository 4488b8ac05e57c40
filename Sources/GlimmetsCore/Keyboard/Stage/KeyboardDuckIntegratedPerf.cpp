/*
 * Runs the keyboard duck stress harness through product-mode transitions and synthetic input, and
 * keeps peak figures as performance evidence. Each user action goes to the mode controller first,
 * and apply then replays the returned effects onto the harness: an interruption, then the rear
 * view. The flood, pulse and autoplay loops advance the clock in fixed steps and publish frames.
 * After each step, raisePeaks folds the harness high-water marks into the session's peaks.
 * evidence reports those peaks with the cycle counters and a redraw obligation derived from the
 * mode state.
 */
#include "KeyboardDuckIntegratedPerf.h"

#include "Keyboard/KeyboardDuckLayouts.h"
#include "Keyboard/KeyboardPhysicalKeyNormalization.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace glimmets {

namespace {

using Tier = KeyboardSemanticActivityIntensityTier;
using InputPhase = KeyboardSemanticInputPhase;

// The spacing of a flood: a key is held 4 ms, and the next one follows 3 ms after its release.
constexpr double floodHoldSeconds = 0.004;
constexpr double floodGapSeconds = 0.003;
// Activity pulses are 20 ms apart, which is 50 per simulated second.
constexpr double activityPulseSpacing = 0.02;
// Autoplay steps are 180 ms apart, much slower than a flood edge.
constexpr double autoplayStepSpacing = 0.18;

// Zero is allowed and makes a loop do nothing; only a negative count throws, with the count in the
// message.
void requireCount(int count, const char* what) {
    if (count < 0) {
        throw std::invalid_argument(std::string("keyboard duck performance session: ") + what + " " +
                                    std::to_string(count) + " is negative");
    }
}

}  // namespace

namespace KeyboardDuckIntegratedPerfContract {

KeyboardDuckStageRedrawObligation stageRedrawObligation(const KeyboardDuckProductModeState& state,
                                                        KeyboardSemanticActivityIntensityTier intensity) {
    // A hidden stage never redraws. A visible stage follows the shared cadence when a mode is on
    // or typing is not idle; only visible, off and idle gives a static frame.
    if (!state.stageVisible) return KeyboardDuckStageRedrawObligation::none;
    if (state.mode != KeyboardDuckUserMode::off || intensity != Tier::idle) {
        return KeyboardDuckStageRedrawObligation::sharedCadenceDriven;
    }
    return KeyboardDuckStageRedrawObligation::staticIdle;
}

bool observationAllowedWhenIdleOff(const KeyboardDuckProductModeState& state) {
    // Not wanting observation is always allowed. Wanting it is allowed only with a mode on and the
    // stage visible.
    if (!state.observationWanted) return true;
    return state.mode != KeyboardDuckUserMode::off && state.stageVisible;
}

}  // namespace KeyboardDuckIntegratedPerfContract

KeyboardDuckIntegratedPerfSession::KeyboardDuckIntegratedPerfSession(KeyboardDuckApprovedCapability capability,
                                                                     KeyboardDuckVisualComfortPolicy visualComfort,
                                                                     std::optional<KeyboardKeyID> currentKeyID)
    : mode_(capability, KeyboardDuckProductModeState::initial),
      harness_(KeyboardDuckCompactLayout::v1(), KeyboardSemanticInputGeneration{1}, std::move(currentKeyID), 1),
      visualComfort_(visualComfort) {
    // Reduced motion disables contact effects once, at construction, so later spawns return none
    // and leave the store unchanged.
    if (visualComfort_.reducedMotion) harness_.performance().contactFX.fxEnabled = false;
}

KeyboardDuckIntegratedPerfEvidence KeyboardDuckIntegratedPerfSession::evidence() const {
    // Generation and intensity are read from the input's current presentation intent, not from the
    // recorded peaks.
    const KeyboardInputPresentationIntent intent = harness_.input().presentationIntent();
    const KeyboardDuckProductModeState& state = mode_.state();
    KeyboardDuckIntegratedPerfEvidence made;
    made.pendingHighWater = peakPendingHighWater_;
    made.fxHighWater = peakFXHighWater_;
    made.mailboxHighWater = peakMailboxHighWater_;
    made.liveSyncCycleCount = liveSyncCycleCount_;
    made.showHideCycleCount = showHideCycleCount_;
    made.framesPublished = harness_.framesPublished();
    made.generationRawValue = intent.generation.rawValue;
    made.observationWanted = state.observationWanted;
    made.stageVisible = state.stageVisible;
    made.mode = state.mode;
    made.stageRedrawObligation = KeyboardDuckIntegratedPerfContract::stageRedrawObligation(state, intent.intensityTier);
    return made;
}

void KeyboardDuckIntegratedPerfSession::apply(const KeyboardDuckProductModeEffects& effects) {
    // At most one interruption runs. Teardown wins over put-away, and clearing applies only when
    // neither is asked for. Any interruption also restarts the autoplay sequencer.
    bool interrupted = true;
    if (effects.stopObservation && !effects.teardownStage) harness_.interruptPutAway();
    else if (effects.teardownStage) harness_.interruptTeardown();
    else if (effects.clearLightsAndChoreography) harness_.reset();
    else interrupted = false;
    if (interrupted) autoplaySequencer_.reset();

    // The field is optional: absent leaves the rear view alone, true enters rear typing and false
    // exits it. It is applied after any interruption.
    if (effects.setRearViewEnabled) {
        if (*effects.setRearViewEnabled) harness_.enterRearTyping();
        else harness_.exitRearTyping();
    }
    // Peaks are sampled on every mode call, even one with no effects.
    raisePeaks();
}

void KeyboardDuckIntegratedPerfSession::raisePeaks() {
    // Each peak only grows. The mailbox high water is cast to signed 64-bit so std::max compares
    // like types.
    peakPendingHighWater_ = std::max(peakPendingHighWater_, harness_.pendingHighWater());
    peakFXHighWater_ = std::max(peakFXHighWater_, harness_.fxHighWater());
    peakMailboxHighWater_ =
        std::max(peakMailboxHighWater_, static_cast<std::int64_t>(harness_.input().coalescer().mailboxHighWater()));
}

KeyboardDuckProductModeEffects KeyboardDuckIntegratedPerfSession::showKeyboard() {
    const KeyboardDuckProductModeEffects effects = mode_.showKeyboard();
    apply(effects);
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckIntegratedPerfSession::hideKeyboard() {
    const KeyboardDuckProductModeEffects effects = mode_.hideKeyboard();
    apply(effects);
    // Both hideKeyboard and putAway count a show-hide cycle, whatever effects the mode returned.
    ++showHideCycleCount_;
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckIntegratedPerfSession::putAway() {
    const KeyboardDuckProductModeEffects effects = mode_.putAway();
    apply(effects);
    ++showHideCycleCount_;
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckIntegratedPerfSession::selectAutoplay() {
    const KeyboardDuckProductModeEffects effects = mode_.selectAutoplay();
    apply(effects);
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckIntegratedPerfSession::selectLiveSync() {
    const KeyboardDuckProductModeEffects effects = mode_.selectLiveSync();
    apply(effects);
    // Counted only when the returned effects start observation.
    if (effects.startObservation) ++liveSyncCycleCount_;
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckIntegratedPerfSession::stopPerformance() {
    const KeyboardDuckProductModeEffects effects = mode_.stopPerformance();
    apply(effects);
    return effects;
}

KeyboardDuckProductModeEffects KeyboardDuckIntegratedPerfSession::toggleRearView() {
    const KeyboardDuckProductModeEffects effects = mode_.toggleRearView();
    apply(effects);
    return effects;
}

void KeyboardDuckIntegratedPerfSession::floodExact(int edges, const std::vector<std::uint16_t>& codes) {
    requireCount(edges, "edge count");
    // An empty code list returns before any publish. Zero edges with codes still publishes once
    // after the loop.
    if (codes.empty()) return;
    KeyboardSyntheticHarness& input = harness_.input();
    const KeyboardSemanticInputSourceMode sourceMode = input.exactSourceMode();
    for (int index = 0; index < edges; ++index) {
        // Codes are used in turn: with 3 codes and 7 edges the sequence is code 0, 1, 2, 0, 1, 2,
        // 0.
        const auto normalized = KeyboardPhysicalKeyNormalization::normalize(codes[index % codes.size()]);
        // A code that maps to no key still takes clock time and may publish, but ingests nothing.
        const auto* mapped = normalized.mappedKey();
        // The generation is read fresh for each event, and read again for the up edge, so events
        // carry the coalescer's current generation.
        const KeyboardSemanticInputGeneration generation = input.coalescer().state().generation;
        if (mapped) {
            input.ingestExactEvent(
                {input.clock(), mapped->keyID, InputPhase::down, mapped->role, std::nullopt, sourceMode, generation});
        }
        // Each edge takes 7 ms of clock: 4 ms held, then a 3 ms gap.
        input.advance(floodHoldSeconds);
        // Frames are published only on even indexes, in the middle of the hold, so input gathers
        // between frames. Ten edges publish at 0, 2, 4, 6 and 8, then once more after the loop.
        if (index % 2 == 0) harness_.publish();
        if (mapped) {
            input.ingestExactEvent({input.clock(), mapped->keyID, InputPhase::up, mapped->role, std::nullopt, sourceMode,
                                    input.coalescer().state().generation});
        }
        input.advance(floodGapSeconds);
        raisePeaks();
    }
    harness_.publish();
    raisePeaks();
}

std::optional<KeyboardDuckStressPublishResult> KeyboardDuckIntegratedPerfSession::floodActivity(int pulses) {
    requireCount(pulses, "pulse count");
    // The realignment runs once before the loop, even for zero pulses.
    harness_.realignGenerationAfterActivityMode();
    // Keeps only the last publish result; it stays none when pulses is 0.
    std::optional<KeyboardDuckStressPublishResult> result;
    for (int index = 0; index < pulses; ++index) {
        harness_.advance(activityPulseSpacing);
        harness_.pulseActivity();
        result = harness_.publish();
        raisePeaks();
    }
    return result;
}

void KeyboardDuckIntegratedPerfSession::tickAutoplay(int steps) {
    requireCount(steps, "step count");
    for (int index = 0; index < steps; ++index) {
        harness_.advance(autoplayStepSpacing);
        // The sequencer gets the current clock and generation, so each synthetic event matches the
        // coalescer's generation.
        const KeyboardDuckAutoplayStep step =
            autoplaySequencer_.next(harness_.clock(), harness_.input().coalescer().state().generation);
        harness_.ingestExactEvent(step.event);
        harness_.publish();
        raisePeaks();
    }
}

void KeyboardDuckIntegratedPerfSession::cycleLiveSyncStartStop(int cycles, int floodEdgesPerCycle) {
    requireCount(cycles, "cycle count");
    requireCount(floodEdgesPerCycle, "edge count");
    for (int index = 0; index < cycles; ++index) {
        showKeyboard();
        // An autoplay-only capability skips live sync and only samples peaks; the flood still runs
        // against it.
        if (mode_.capability() == KeyboardDuckApprovedCapability::autoplayOnly) raisePeaks();
        else selectLiveSync();
        // The vector is rebuilt from liveSyncCycleCodes on each cycle, and hideKeyboard then adds
        // one show-hide cycle.
        floodExact(floodEdgesPerCycle, {liveSyncCycleCodes.begin(), liveSyncCycleCodes.end()});
        hideKeyboard();
    }
}

void KeyboardDuckIntegratedPerfSession::cycleShowHideStatic(int cycles) {
    requireCount(cycles, "cycle count");
    // Mode transitions only, with no input in between; each pass adds one show-hide cycle.
    for (int index = 0; index < cycles; ++index) {
        showKeyboard();
        hideKeyboard();
    }
}

KeyboardDuckPerformanceSelection KeyboardDuckIntegratedPerfSession::publishComfortResolved() {
    // Publishing first lets the selector read the choreography of this same frame.
    const KeyboardDuckStressPublishResult published = harness_.publish();
    raisePeaks();
    const KeyboardDuckPerformanceTransient& performance = harness_.performance();
    KeyboardDuckPerformanceSelection selection = KeyboardDuckPerformanceSelector::select(
        published.choreography, harness_.layout(), harness_.currentKeyID(), performance.pendingDestination.pendingKeyID,
        published.presentationIntent.modifiers, performance.typingAssistantMemory, performance.acrobaticsMemory,
        performance.gagMemory, visualComfort_, harness_.acrobaticsSeed(), harness_.clock());
    // Reduced motion remaps the chosen action after selection, even though the selector also
    // received the comfort policy.
    if (visualComfort_.reducedMotion) selection.actionID = visualComfort_.resolvedAction(selection.actionID);
    return selection;
}

}  // namespace glimmets
