#include "GlimmetAmbientBlink.h"

#include <algorithm>
#include <cmath>

#include "MotionMath.h"

namespace glimmets {

GlimmetAmbientBlink::GlimmetAmbientBlink(GlimmetAmbientBlinkTuning tuning, std::function<double()> randomOpenInterval)
    : tuning(tuning), randomOpenInterval(std::move(randomOpenInterval)) {
    if (!this->randomOpenInterval) {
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

}  // namespace glimmets
