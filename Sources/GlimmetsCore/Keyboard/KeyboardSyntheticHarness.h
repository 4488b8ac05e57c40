#pragma once

#include "KeyboardInputCoalescer.h"
#include "KeyboardLightStateEngine.h"
#include "KeyboardPhysicalKeyNormalization.h"
#include "KeyboardSemanticInput.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace glimmets {

// What became of one synthetic input.
struct KeyboardSyntheticIngestResult {
    struct AppliedExact {
        KeyboardKeyID keyID;
        bool operator==(const AppliedExact&) const = default;
    };
    struct UnsupportedIgnored {
        KeyboardPhysicalKeyUnsupportedClass unsupportedClass = KeyboardPhysicalKeyUnsupportedClass::unknown;
        bool operator==(const UnsupportedIgnored&) const = default;
    };
    struct ActivityPulseApplied {
        bool operator==(const ActivityPulseApplied&) const = default;
    };
    struct Rejected {
        bool operator==(const Rejected&) const = default;
    };

    std::variant<AppliedExact, UnsupportedIgnored, ActivityPulseApplied, Rejected> value;

    // The key was normalised and the coalescer took the event.
    static KeyboardSyntheticIngestResult appliedExact(KeyboardKeyID keyID) { return {AppliedExact{std::move(keyID)}}; }
    // The key has no place on the stage, for this reason.
    static KeyboardSyntheticIngestResult unsupportedIgnored(KeyboardPhysicalKeyUnsupportedClass unsupportedClass) {
        return {UnsupportedIgnored{unsupportedClass}};
    }
    static KeyboardSyntheticIngestResult activityPulseApplied() { return {ActivityPulseApplied{}}; }
    // The coalescer refused the event or pulse.
    static KeyboardSyntheticIngestResult rejected() { return {Rejected{}}; }

    bool operator==(const KeyboardSyntheticIngestResult&) const = default;
};

// A call the harness refuses because it would break its own rules; the harness is left as it was.
class KeyboardSyntheticHarnessError : public std::invalid_argument {
public:
    enum class Kind : std::uint8_t {
        activityExactSourceMode,  // exact events cannot claim to be activity pulses
        nonFiniteClock,           // a time that is not a finite number
        invalidStep,              // a negative or non-finite step
        clockRunsBackwards,       // a time earlier than the harness clock
    };

    KeyboardSyntheticHarnessError(Kind kind, const std::string& message)
        : std::invalid_argument(message), kind_(kind) {}

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// Drives the stage's input pipeline without a keyboard and without wall-clock time: physical key codes go
// through the normalisation table into semantic events stamped with the harness clock and the coalescer's
// generation; intents and light snapshots are taken at the harness clock. The same calls in the same order
// give the same intents and snapshots.
class KeyboardSyntheticHarness {
public:
    // Throws KeyboardSyntheticHarnessError for an activity source mode or a clock that is not finite.
    KeyboardSyntheticHarness(double clock, KeyboardInputCoalescer coalescer, KeyboardLightStateEngine lightEngine,
                             KeyboardSemanticInputSourceMode exactSourceMode);

    double clock() const { return clock_; }
    const KeyboardInputCoalescer& coalescer() const { return coalescer_; }
    const KeyboardLightStateEngine& lightEngine() const { return lightEngine_; }
    KeyboardSemanticInputSourceMode exactSourceMode() const { return exactSourceMode_; }

    // Time only moves forward. Both throw KeyboardSyntheticHarnessError and change nothing for a negative
    // or non-finite step, or a time earlier than the clock or not finite.
    void advance(double seconds);
    void setClock(double time);

    // One physical edge with the phase down, up or repeat.
    KeyboardSyntheticIngestResult pressPhysical(std::uint16_t physicalKeyCode,
                                                bool activityFallbackOnUnsupported = false);
    KeyboardSyntheticIngestResult releasePhysical(std::uint16_t physicalKeyCode,
                                                  bool activityFallbackOnUnsupported = false);
    KeyboardSyntheticIngestResult repeatPhysical(std::uint16_t physicalKeyCode,
                                                 bool activityFallbackOnUnsupported = false);
    KeyboardSyntheticIngestResult pulseActivity();
    // Passes the event to the coalescer unchanged; whether it was taken.
    bool ingestExactEvent(const KeyboardSemanticInputEvent& event);

    // At the harness clock; nothing is drained.
    KeyboardInputPresentationIntent presentationIntent() const;
    std::optional<KeyboardInputPresentationIntent> drainPresentationIntent();
    KeyboardSemanticActivityIntensityTier tickCadence();
    // Applies the current intent to the lights.
    const KeyboardPresentationSnapshot& publishSnapshot();
    const KeyboardPresentationSnapshot& tickLights();
    const KeyboardPresentationSnapshot& snapshot() const { return lightEngine_.lastSnapshot(); }

    // Empties the pipeline; the clock and the source mode stay.
    void reset();
    // Earlier events become stale and the lights go out.
    void beginNewGeneration(std::optional<KeyboardObservationCapability> capability = std::nullopt,
                            std::optional<KeyboardSemanticInputSourceMode> sourceMode = std::nullopt);

    bool operator==(const KeyboardSyntheticHarness&) const = default;

private:
    KeyboardSyntheticIngestResult ingestPhysical(std::uint16_t physicalKeyCode, KeyboardSemanticInputPhase phase,
                                                 bool activityFallbackOnUnsupported);

    double clock_ = 0;
    KeyboardInputCoalescer coalescer_;
    KeyboardLightStateEngine lightEngine_;
    KeyboardSemanticInputSourceMode exactSourceMode_ = KeyboardSemanticInputSourceMode::synthetic;
};

}  // namespace glimmets
