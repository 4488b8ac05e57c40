#pragma once

#include "KeyboardInputObserving.h"
#include "KeyboardObservationPerformance.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace glimmets {

// An observer that answers from stored values and delivers samples on request, so the observation
// pipeline runs and can be measured without a keyboard. One thread.
class FakeKeyboardInputObserver final : public KeyboardInputObserving {
public:
    FakeKeyboardInputObserver() = default;

    KeyboardObservationStartOutcome start(KeyboardObservationSampleHandler delivering) override;
    // Counts an enable-disable cycle on the tracker every time, running or not.
    void stop() override;

    // Delivers only while running, between the tracker's begin and end of a delivery.
    void emit(const KeyboardObservationSample& sample);
    // Delivers `eventCount` cumulative samples of a burst whose edges are `interval` seconds apart from
    // `startAt`, alternating press and release, and returns how long that took by `uptime` (recorded on
    // the tracker). The samples are built, but not delivered, while the observer is not running.
    double emitHighRateBurst(std::int64_t eventCount, double interval, double startAt);

    bool isRunning() const { return isRunning_; }
    std::int64_t startCount() const { return startCount_; }
    std::int64_t stopCount() const { return stopCount_; }
    bool retainsHandler() const { return static_cast<bool>(handler_); }

    KeyboardObservationStartOutcome startOutcome = KeyboardObservationStartOutcome::started;
    std::shared_ptr<KeyboardObservationPerformanceTracker> performanceTracker;
    // Seconds on a monotonic clock, to time bursts with; without one a burst takes 0 s.
    std::function<double()> uptime;

private:
    bool isRunning_ = false;
    std::int64_t startCount_ = 0;
    std::int64_t stopCount_ = 0;
    KeyboardObservationSampleHandler handler_;
};

}  // namespace glimmets
