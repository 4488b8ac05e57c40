/*
 * Drives the coalescer and the light engine from a clock that only moves forward. Every input,
 * intent, cadence tick and light update is passed on at that clock. A physical code goes through
 * normalize: a mapped key becomes an exact event stamped with the coalescer's current generation,
 * so it is current when it is made. An unsupported key is either ignored or, when asked, sent as
 * an activity pulse. advance and setClock check their input before they assign, so a throw leaves
 * the clock as it was.
 */
#include "KeyboardSyntheticHarness.h"

#include <cmath>
#include <sstream>
#include <utility>

namespace glimmets {

namespace {

using Kind = KeyboardSyntheticHarnessError::Kind;

std::string describe(const char* what, double value, const char* rule) {
    std::ostringstream text;
    text.precision(17);
    text << "synthetic keyboard harness: " << what << ' ' << value << ' ' << rule;
    return text.str();
}

}  // namespace

KeyboardSyntheticHarness::KeyboardSyntheticHarness(double clock, KeyboardInputCoalescer coalescer,
                                                   KeyboardLightStateEngine lightEngine,
                                                   KeyboardSemanticInputSourceMode exactSourceMode)
    : clock_(clock),
      coalescer_(std::move(coalescer)),
      lightEngine_(std::move(lightEngine)),
      exactSourceMode_(exactSourceMode) {
    // Activity is refused because the reducer would then treat mapped keys as activity: no held
    // keys and no target.
    if (exactSourceMode == KeyboardSemanticInputSourceMode::activity) {
        throw KeyboardSyntheticHarnessError(
            Kind::activityExactSourceMode,
            "synthetic keyboard harness: the exact source mode must be exact or synthetic, not activity");
    }
    if (!std::isfinite(clock)) {
        throw KeyboardSyntheticHarnessError(Kind::nonFiniteClock, describe("clock", clock, "is not a finite time"));
    }
}

void KeyboardSyntheticHarness::advance(double seconds) {
    // Written as !(seconds >= 0) so that NaN, for which every comparison is false, is refused as
    // well. A step of -0.0 passes because it compares equal to 0.
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        throw KeyboardSyntheticHarnessError(
            Kind::invalidStep, describe("step", seconds, "is not a finite, non-negative number of seconds"));
    }
    const double next = clock_ + seconds;
    // A finite step can still overflow. Clock 1e308 plus step 1e308 gives infinity, and that is
    // refused here before the clock changes.
    if (!std::isfinite(next)) {
        throw KeyboardSyntheticHarnessError(Kind::nonFiniteClock,
                                            describe("step", seconds, "would take the clock past any finite time"));
    }
    clock_ = next;
}

void KeyboardSyntheticHarness::setClock(double time) {
    if (!std::isfinite(time)) {
        throw KeyboardSyntheticHarnessError(Kind::nonFiniteClock, describe("time", time, "is not a finite time"));
    }
    // An equal time is allowed, so setClock(clock()) changes nothing.
    if (time < clock_) {
        throw KeyboardSyntheticHarnessError(Kind::clockRunsBackwards,
                                            describe("time", time, "is earlier than the harness clock"));
    }
    clock_ = time;
}

KeyboardSyntheticIngestResult KeyboardSyntheticHarness::pressPhysical(std::uint16_t physicalKeyCode,
                                                                      bool activityFallbackOnUnsupported) {
    return ingestPhysical(physicalKeyCode, KeyboardSemanticInputPhase::down, activityFallbackOnUnsupported);
}

KeyboardSyntheticIngestResult KeyboardSyntheticHarness::releasePhysical(std::uint16_t physicalKeyCode,
                                                                        bool activityFallbackOnUnsupported) {
    return ingestPhysical(physicalKeyCode, KeyboardSemanticInputPhase::up, activityFallbackOnUnsupported);
}

KeyboardSyntheticIngestResult KeyboardSyntheticHarness::repeatPhysical(std::uint16_t physicalKeyCode,
                                                                       bool activityFallbackOnUnsupported) {
    return ingestPhysical(physicalKeyCode, KeyboardSemanticInputPhase::repeat, activityFallbackOnUnsupported);
}

KeyboardSyntheticIngestResult KeyboardSyntheticHarness::pulseActivity() {
    // Stamped with the coalescer's own generation, so a pulse is never stale when sent. A
    // rejection comes from the coalescer's other rules.
    if (coalescer_.ingestActivityPulse(clock_, coalescer_.state().generation)) {
        return KeyboardSyntheticIngestResult::activityPulseApplied();
    }
    return KeyboardSyntheticIngestResult::rejected();
}

bool KeyboardSyntheticHarness::ingestExactEvent(const KeyboardSemanticInputEvent& event) {
    return coalescer_.ingestExact(event);
}

KeyboardInputPresentationIntent KeyboardSyntheticHarness::presentationIntent() const {
    return coalescer_.presentationIntent(clock_);
}

std::optional<KeyboardInputPresentationIntent> KeyboardSyntheticHarness::drainPresentationIntent() {
    return coalescer_.drainPresentationIntent(clock_);
}

KeyboardSemanticActivityIntensityTier KeyboardSyntheticHarness::tickCadence() { return coalescer_.tick(clock_); }

const KeyboardPresentationSnapshot& KeyboardSyntheticHarness::publishSnapshot() {
    // Takes the current intent at the clock without draining it, then hands it to the engine at
    // the same time.
    return lightEngine_.apply(coalescer_.presentationIntent(clock_), clock_);
}

const KeyboardPresentationSnapshot& KeyboardSyntheticHarness::tickLights() { return lightEngine_.tick(clock_); }

// Only the coalescer and the engine are reset; clock_ and exactSourceMode_ keep their values.
void KeyboardSyntheticHarness::reset() {
    coalescer_.reset();
    lightEngine_.reset();
}

void KeyboardSyntheticHarness::beginNewGeneration(std::optional<KeyboardObservationCapability> capability,
                                                  std::optional<KeyboardSemanticInputSourceMode> sourceMode) {
    // The coalescer moves to its next generation first, and then the engine is reset, so no light
    // from the old generation stays on.
    coalescer_.beginNewGeneration(capability, sourceMode);
    lightEngine_.reset();
}

KeyboardSyntheticIngestResult KeyboardSyntheticHarness::ingestPhysical(std::uint16_t physicalKeyCode,
                                                                       KeyboardSemanticInputPhase phase,
                                                                       bool activityFallbackOnUnsupported) {
    const auto normalized = KeyboardPhysicalKeyNormalization::normalize(physicalKeyCode);
    if (const auto* mapped = normalized.mappedKey()) {
        // Modifier keys go through as ordinary edges with their roles; no modifier snapshot is invented.
        const KeyboardSemanticInputEvent event{clock_,          mapped->keyID,    phase,
                                               mapped->role,    std::nullopt,     exactSourceMode_,
                                               coalescer_.state().generation};
        if (coalescer_.ingestExact(event)) return KeyboardSyntheticIngestResult::appliedExact(mapped->keyID);
        return KeyboardSyntheticIngestResult::rejected();
    }
    // The result is unmapped here, so unsupportedClass() always has a value. The unknown default
    // only unwraps the optional.
    const auto unsupportedClass = normalized.unsupportedClass().value_or(KeyboardPhysicalKeyUnsupportedClass::unknown);
    // With the fallback set, an unsupported key still counts as a typing pulse. If the coalescer
    // refuses the pulse the call gives rejected; otherwise it gives unsupportedIgnored. Without
    // the fallback, nothing reaches the coalescer.
    if (activityFallbackOnUnsupported && !coalescer_.ingestActivityPulse(clock_, coalescer_.state().generation)) {
        return KeyboardSyntheticIngestResult::rejected();
    }
    return KeyboardSyntheticIngestResult::unsupportedIgnored(unsupportedClass);
}

}  // namespace glimmets
