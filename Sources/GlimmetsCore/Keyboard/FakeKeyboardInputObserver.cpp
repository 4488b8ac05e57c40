/*
 * Stands in for a keyboard observer so tests can drive the observation pipeline by hand. start
 * keeps the handler only when the configured startOutcome is started. stop drops the handler. emit
 * and emitHighRateBurst push samples to the handler only while it is running. Each delivery is
 * bracketed by begin and end calls on the optional performance tracker.
 */
#include "FakeKeyboardInputObserver.h"

#include <utility>

namespace glimmets {

KeyboardObservationStartOutcome FakeKeyboardInputObserver::start(KeyboardObservationSampleHandler delivering) {
    ++startCount_;
    if (startOutcome == KeyboardObservationStartOutcome::started) {
        handler_ = std::move(delivering);
        isRunning_ = true;
        return KeyboardObservationStartOutcome::started;
    }
    // A failed start also clears a handler kept from an earlier successful start, so a later emit
    // delivers nothing.
    handler_ = nullptr;
    isRunning_ = false;
    return startOutcome;
}

void FakeKeyboardInputObserver::stop() {
    ++stopCount_;
    isRunning_ = false;
    handler_ = nullptr;
    if (performanceTracker) performanceTracker->recordEnableDisableCycle();
}

void FakeKeyboardInputObserver::emit(const KeyboardObservationSample& sample) {
    if (!isRunning_ || !handler_) return;
    // Held locally: the receiver may stop this observer, which lets go of the handler.
    const auto tracker = performanceTracker;
    const auto handler = handler_;
    if (tracker) tracker->beginDelivery();
    handler(sample);
    if (tracker) tracker->endDelivery();
}

// The samples are cumulative: with eventCount 3, interval 0.1 and startAt 0, the handler sees
// event counts 1, 2 and 3. It sees press counts 1, 1 and 2 and release counts 0, 1 and 1, and the
// cadence records two 0.1 s intervals.
double FakeKeyboardInputObserver::emitHighRateBurst(std::int64_t eventCount, double interval, double startAt) {
    const double began = uptime ? uptime() : 0;
    KeyboardObservationSample sample = KeyboardObservationSample::cleared;
    sample.hasOpaqueKeyIdentity = true;
    sample.capability = KeyboardObservationCapability::available;
    double eventTime = startAt;
    double previousTime = startAt;
    for (std::int64_t i = 0; i < eventCount; ++i) {
        if (i > 0) {
            eventTime += interval;
            sample.cadenceBuckets.recordInterval(eventTime - previousTime);
        }
        previousTime = eventTime;
        ++sample.eventCount;
        if (i % 2 == 0) {
            ++sample.pressCount;
        } else {
            ++sample.releaseCount;
        }
        emit(sample);
    }
    // The measured time includes building each sample and whatever the handler does during
    // delivery.
    const double duration = (uptime ? uptime() : 0) - began;
    if (performanceTracker) performanceTracker->recordBurstDuration(duration);
    return duration;
}

}  // namespace glimmets
