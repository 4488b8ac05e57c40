/*
 * Runs a two-phase blink timer: open for nextOpenInterval_, then closed for tuning.closedDuration.
 * elapsed_ counts from the start of the current phase and resets at each switch. The constructor
 * fills in a default source before openWithFreshDraw, which needs it for the first draw.
 */
#include "GlimmetAmbientBlink.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "MotionMath.h"

namespace glimmets {

GlimmetAmbientBlink::GlimmetAmbientBlink(GlimmetAmbientBlinkTuning tuning, std::function<double()> randomOpenInterval)
    : tuning(tuning), randomOpenInterval(std::move(randomOpenInterval)) {
    if (!this->randomOpenInterval) {
        // Ordering the bounds lets a tuning with min and max swapped still draw.
        const double lo = std::min(tuning.minOpenInterval, tuning.maxOpenInterval);
        const double hi = std::max(tuning.minOpenInterval, tuning.maxOpenInterval);
        this->randomOpenInterval = [lo, hi] { return motion::drawFromRange(lo, hi, motion::systemUnitRandom()); };
    }
    openWithFreshDraw();
}

void GlimmetAmbientBlink::openWithFreshDraw() {
    eyesClosed_ = false;
    elapsed_ = 0;
    nextOpenInterval_ = randomOpenInterval();
}

double GlimmetAmbientBlink::secondsUntilChange(bool active) const {
    // An inactive step would open the eyes, so closed eyes change at once and open ones never.
    if (!active) return eyesClosed_ ? 0 : std::numeric_limits<double>::infinity();
    // E.g. an open interval of 0.9 with 0.4 elapsed leaves 0.5.
    return std::max(0.0, (eyesClosed_ ? tuning.closedDuration : nextOpenInterval_) - elapsed_);
}

void GlimmetAmbientBlink::step(double deltaTime, bool active) {
    if (!active) {
        openWithFreshDraw();
        return;
    }
    elapsed_ += std::isfinite(deltaTime) && deltaTime > 0 ? deltaTime : 0;
    if (eyesClosed_) {
        if (elapsed_ >= tuning.closedDuration) openWithFreshDraw();
    } else if (elapsed_ >= nextOpenInterval_) {
        eyesClosed_ = true;
        elapsed_ = 0;
    }
}

bool GlimmetAmbientBlink::stepTogglesEyes(double deltaTime, bool active) {
    const bool wasClosed = eyesClosed_;
    step(deltaTime, active);
    return eyesClosed_ != wasClosed;
}

}  // namespace glimmets
