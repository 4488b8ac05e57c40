/*
 * Runs a three-phase cycle for one creature. waitingFirst counts up to the first delay, showing
 * holds a line for the visible time, and gap counts up to the gap before the next line. Every
 * restart clears the line and returns to waitingFirst but keeps lineIndex_.
 */
#include "World/GlimmetWalkingSpeechCadence.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

// Example: (NaN, -1, 0) gives 0.7, 0.01, 0.01. A first delay of 0 lets a line appear on the first
// positive step.
GlimmetWalkingSpeechTiming::GlimmetWalkingSpeechTiming(double firstDelay, double visibleDuration, double gapDuration)
    : firstDelay_(std::isfinite(firstDelay) ? std::max(firstDelay, 0.0) : 0.7),
      visibleDuration_(std::isfinite(visibleDuration) ? std::max(visibleDuration, 0.01) : 1.6),
      gapDuration_(std::isfinite(gapDuration) ? std::max(gapDuration, 0.01) : 2.8) {}

GlimmetWalkingSpeechCadence::GlimmetWalkingSpeechCadence(GlimmetWalkingSpeechTiming timing) : timing_(timing) {}

void GlimmetWalkingSpeechCadence::restart() {
    text_.reset();
    phase_ = Phase::waitingFirst;
    elapsed_ = 0;
}

void GlimmetWalkingSpeechCadence::beginWalking() { restart(); }

void GlimmetWalkingSpeechCadence::stop() { restart(); }

void GlimmetWalkingSpeechCadence::setEnabled(bool enabled, bool isWalking) {
    (void)isWalking;
    // A repeated call with the same value returns early, so it neither cuts a wait short nor hides
    // a shown line.
    if (enabled == isEnabled_) return;
    isEnabled_ = enabled;
    restart();
}

void GlimmetWalkingSpeechCadence::step(double deltaTime, const LineAt& lineAt) {
    if (!isEnabled_ || !std::isfinite(deltaTime) || !(deltaTime > 0)) return;
    elapsed_ += deltaTime;
    if (phase_ == Phase::showing) {
        // elapsed_ restarts at zero rather than carrying the overshoot. After a 1.0 s step into a
        // 0.7 s delay, the line still shows for the full visible time.
        if (elapsed_ >= timing_.visibleDuration()) {
            text_.reset();
            phase_ = Phase::gap;
            elapsed_ = 0;
        }
        return;
    }
    const double threshold = phase_ == Phase::waitingFirst ? timing_.firstDelay() : timing_.gapDuration();
    if (elapsed_ < threshold) return;
    // With no provider the bubble shows an ellipsis, but the index still advances.
    text_ = lineAt ? lineAt(lineIndex_) : std::string("\u2026");
    ++lineIndex_;
    phase_ = Phase::showing;
    elapsed_ = 0;
}

}  // namespace glimmets
