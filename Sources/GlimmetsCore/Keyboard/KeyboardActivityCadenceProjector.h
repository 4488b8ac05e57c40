#pragma once

#include "KeyboardSemanticActivityIntensityTier.h"

#include <cstdint>
#include <optional>

namespace glimmets {

// Turns a stream of typing pulses (counter changes, exact key edges, key repeats) into an intensity tier,
// with an idle-silence timeout, an exponentially smoothed interval between escalating pulses and a
// bounded burst count. Times are seconds on the caller's monotonic clock.
class KeyboardActivityCadenceProjector {
public:
    struct Thresholds {
        double idleSilence = 1.0;
        double slowMinInterval = 0.4;     // an interval below this is at least medium
        double mediumMinInterval = 0.15;  // below this, fast
        double fastMinInterval = 0.05;    // below this, fast or frenzy
        std::int64_t frenzyMinEscalatingPulses = 3;
        double emaAlpha = 0.55;
        KeyboardSemanticActivityIntensityTier maxRepeatTier = KeyboardSemanticActivityIntensityTier::fast;
        std::int64_t maxEscalatingBurstCount = 8;

        static const Thresholds defaultThresholds;

        bool operator==(const Thresholds&) const = default;
    };

    explicit KeyboardActivityCadenceProjector(const Thresholds& thresholds = Thresholds::defaultThresholds)
        : thresholds_(thresholds) {}

    // One escalating pulse (the two are the same).
    void recordPulse(double now);
    void recordAggregateUpdate(double now) { recordPulse(now); }
    // One key edge; a repeat (automatic key repeat) never escalates and never goes above maxRepeatTier.
    void recordExactEdge(double now, bool isRepeat);

    // Read without change.
    KeyboardSemanticActivityIntensityTier intensity(double now) const;
    // Read, and forget everything once the tier has run out.
    KeyboardSemanticActivityIntensityTier tick(double now);
    // Back to no history; the thresholds stay.
    void reset();

    static KeyboardSemanticActivityIntensityTier tier(double interval, std::int64_t escalatingCount,
                                                      const Thresholds& thresholds);

    const Thresholds& thresholds() const { return thresholds_; }
    std::optional<double> lastAnyPulseAt() const { return lastAnyPulseAt_; }
    std::optional<double> lastEscalatingAt() const { return lastEscalatingAt_; }
    std::optional<double> smoothedEscalatingInterval() const { return smoothedEscalatingInterval_; }
    std::int64_t escalatingBurstCount() const { return escalatingBurstCount_; }
    KeyboardSemanticActivityIntensityTier cachedTier() const { return cachedTier_; }

    bool operator==(const KeyboardActivityCadenceProjector&) const = default;

private:
    // Clears the escalation after a silence and stamps the pulse; gives the previous pulse time, if any.
    std::optional<double> notePulse(double now);
    void escalate(double now);

    Thresholds thresholds_;
    std::optional<double> lastAnyPulseAt_;
    std::optional<double> lastEscalatingAt_;
    std::optional<double> smoothedEscalatingInterval_;
    std::int64_t escalatingBurstCount_ = 0;
    KeyboardSemanticActivityIntensityTier cachedTier_ = KeyboardSemanticActivityIntensityTier::idle;
};
inline constexpr KeyboardActivityCadenceProjector::Thresholds
    KeyboardActivityCadenceProjector::Thresholds::defaultThresholds{};

}  // namespace glimmets
