/*
 * Keeps one cached intensity tier that input pulses move and reads test against idleSilence. Every
 * input first goes through notePulse, which forgets the escalation after a long enough silence. An
 * escalating pulse then updates the smoothed interval and burst count and recomputes the tier
 * through tier(). A repeat skips that step and can only lift the cached tier up to maxRepeatTier.
 * intensity and tick both read the cache, and tick also clears all history once the tier has
 * lapsed.
 */
#include "KeyboardActivityCadenceProjector.h"

#include <algorithm>

namespace glimmets {

namespace {

using Tier = KeyboardSemanticActivityIntensityTier;

}  // namespace

void KeyboardActivityCadenceProjector::recordPulse(double now) {
    notePulse(now);
    escalate(now);
}

void KeyboardActivityCadenceProjector::recordExactEdge(double now, bool isRepeat) {
    const auto previous = notePulse(now);
    if (!isRepeat) {
        escalate(now);
        return;
    }

    // Repeats leave the escalation alone: holding a key down is not typing faster.
    const Tier cap = thresholds_.maxRepeatTier;
    // With no earlier pulse, or right after a silence, a repeat gives singleTap, or idle when the
    // cap itself is idle.
    if (!previous || cachedTier_ == Tier::idle) {
        cachedTier_ = cap == Tier::idle ? Tier::idle : Tier::singleTap;
        return;
    }
    // The interval is measured raw from the previous pulse of any kind, and a clock step backwards
    // counts as 0.
    const double interval = std::max(now - *previous, 0.0);
    Tier candidate = Tier::slow;
    if (interval < thresholds_.fastMinInterval) {
        // Repeats never add to the burst count, so frenzy is possible here only when
        // frenzyMinEscalatingPulses is 0 or less, and even then the cap still applies.
        candidate = thresholds_.frenzyMinEscalatingPulses <= 0 ? Tier::frenzy : Tier::fast;
    } else if (interval < thresholds_.mediumMinInterval) {
        candidate = Tier::fast;
    } else if (interval < thresholds_.slowMinInterval) {
        candidate = Tier::medium;
    }
    candidate = std::min(candidate, cap);
    // Repeats only raise the tier, within the cap. With defaults, a cached medium tier and a fast
    // candidate give fast, and a slow candidate leaves medium. A cached frenzy is lowered to fast.
    cachedTier_ = std::min(std::max(cachedTier_, candidate), cap);
}

KeyboardSemanticActivityIntensityTier KeyboardActivityCadenceProjector::intensity(double now) const {
    // A silence of exactly idleSilence already reads as idle.
    if (!lastAnyPulseAt_ || now - *lastAnyPulseAt_ >= thresholds_.idleSilence) return Tier::idle;
    return cachedTier_;
}

KeyboardSemanticActivityIntensityTier KeyboardActivityCadenceProjector::tick(double now) {
    if (lastAnyPulseAt_ && now - *lastAnyPulseAt_ < thresholds_.idleSilence && cachedTier_ != Tier::idle) {
        return cachedTier_;
    }
    reset();
    return Tier::idle;
}

void KeyboardActivityCadenceProjector::reset() {
    lastAnyPulseAt_.reset();
    lastEscalatingAt_.reset();
    smoothedEscalatingInterval_.reset();
    escalatingBurstCount_ = 0;
    cachedTier_ = Tier::idle;
}

KeyboardSemanticActivityIntensityTier KeyboardActivityCadenceProjector::tier(double interval,
                                                                            std::int64_t escalatingCount,
                                                                            const Thresholds& thresholds) {
    // With defaults, an interval of 0.03 gives frenzy at count 3 and fast at count 2. An interval
    // of 0.1 gives fast, 0.3 gives medium and 0.5 gives slow.
    if (interval < thresholds.fastMinInterval) {
        return escalatingCount >= thresholds.frenzyMinEscalatingPulses ? Tier::frenzy : Tier::fast;
    }
    if (interval < thresholds.mediumMinInterval) return Tier::fast;
    if (interval < thresholds.slowMinInterval) return Tier::medium;
    return Tier::slow;
}

std::optional<double> KeyboardActivityCadenceProjector::notePulse(double now) {
    std::optional<double> previous = lastAnyPulseAt_;
    // After the silence, the previous pulse is reported as absent, so callers treat this pulse as
    // a fresh start.
    if (previous && now - *previous >= thresholds_.idleSilence) {
        lastEscalatingAt_.reset();
        smoothedEscalatingInterval_.reset();
        escalatingBurstCount_ = 0;
        cachedTier_ = Tier::idle;
        previous.reset();
    }
    lastAnyPulseAt_ = now;
    return previous;
}

void KeyboardActivityCadenceProjector::escalate(double now) {
    if (!lastEscalatingAt_) {
        // This is the first escalating pulse since a reset or a silence, so there is no interval
        // yet to rank.
        escalatingBurstCount_ = 1;
        smoothedEscalatingInterval_.reset();
        cachedTier_ = Tier::singleTap;
    } else {
        double interval = std::max(now - *lastEscalatingAt_, 0.0);
        // The first interval is taken raw; smoothing starts with the second.
        if (smoothedEscalatingInterval_) {
            // With alpha 0.55, a raw 0.04 s interval after a smoothed 0.2 s gives 0.022 + 0.09 =
            // 0.112, which ranks as fast.
            interval = thresholds_.emaAlpha * interval + (1 - thresholds_.emaAlpha) * *smoothedEscalatingInterval_;
        }
        smoothedEscalatingInterval_ = interval;
        // The count stops at maxEscalatingBurstCount (8 by default), which stays above the default
        // frenzy threshold of 3.
        escalatingBurstCount_ = std::min(escalatingBurstCount_ + 1, thresholds_.maxEscalatingBurstCount);
        cachedTier_ = tier(interval, escalatingBurstCount_, thresholds_);
    }
    lastEscalatingAt_ = now;
}

}  // namespace glimmets
