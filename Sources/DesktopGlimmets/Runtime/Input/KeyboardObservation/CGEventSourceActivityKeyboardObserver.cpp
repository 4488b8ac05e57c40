#include "Runtime/Input/KeyboardObservation/CGEventSourceActivityKeyboardObserver.h"

#include "Runtime/Input/KeyboardObservation/KeyboardObservationLiveProbes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace glimmets {

using Outcome = KeyboardObservationStartOutcome;

CGEventSourceActivityKeyboardObserver::CGEventSourceActivityKeyboardObserver()
    : CGEventSourceActivityKeyboardObserver(KeyboardObserverEnvironment::live()) {}

CGEventSourceActivityKeyboardObserver::CGEventSourceActivityKeyboardObserver(KeyboardObserverEnvironment environment)
    : environment_(environment.completed()) {
    secureInputProbe = std::make_shared<LiveSecureEventInputProbe>();
}

CGEventSourceActivityKeyboardObserver::~CGEventSourceActivityKeyboardObserver() {
    timer_.reset();
    counters_.reset();
}

double CGEventSourceActivityKeyboardObserver::pollInterval(double sampleInterval) {
    if (!std::isfinite(sampleInterval)) return defaultSampleInterval;
    return sampleInterval <= shortestPollInterval ? shortestPollInterval : sampleInterval;
}

KeyboardObservationStartOutcome CGEventSourceActivityKeyboardObserver::start(
    KeyboardObservationSampleHandler delivering) {
    if (isRunning_) return Outcome::alreadyObserving;
    if (!productObservationEnabled) return Outcome::productDisabled;
    if (secureInputProbe && secureInputProbe->isSecureEventInputEnabled()) return Outcome::secureInputActive;
    // Counting only: no key edge reaches this observer.
    auto counters = environment_.source->listen(nullptr, nullptr);
    if (!counters) return Outcome::permissionUnavailable;

    const std::uint64_t run = ++run_;
    handler_ = std::make_shared<const KeyboardObservationSampleHandler>(std::move(delivering));
    engine_.reset();
    counters_ = std::move(counters);
    isRunning_ = true;

    const std::weak_ptr<int> alive = lifetime_;
    sampleNow();
    // The first sample's receiver may have stopped or destroyed the observer.
    if (alive.expired() || run_ != run) return Outcome::started;
    timer_ = environment_.timers->repeating(pollInterval(sampleInterval), [this, run] { tick(run); });
    return Outcome::started;
}

void CGEventSourceActivityKeyboardObserver::stop() {
    if (!isRunning_ && !timer_ && !handler_) return;
    isRunning_ = false;
    ++run_;
    timer_.reset();
    handler_.reset();
    engine_.reset();
    onSecureInputActive = nullptr;
    counters_.reset();
}

void CGEventSourceActivityKeyboardObserver::tick(std::uint64_t run) {
    if (!isRunning_ || run != run_) return;
    if (secureInputProbe && secureInputProbe->isSecureEventInputEnabled()) {
        auto secureInputActive = onSecureInputActive;
        stop();
        if (secureInputActive) secureInputActive();
        return;
    }
    sampleNow();
}

void CGEventSourceActivityKeyboardObserver::sampleNow() {
    const KeyboardActivityCounters counters = counters_->counters();
    const double now = environment_.uptime();
    const double sinceKeyDown = counters.lastKeyDownAt ? std::max(0.0, now - *counters.lastKeyDownAt)
                                                       : std::numeric_limits<double>::infinity();
    engine_.apply({counters.keyDownCount, counters.keyUpCount, sinceKeyDown, now});
    KeyboardObservationSample sample = engine_.sample();
    sample.hasOpaqueKeyIdentity = false;
    sample.capability = KeyboardObservationCapability::available;
    // Held for the call: the handler may stop or destroy the observer.
    if (const auto handler = handler_) (*handler)(sample);
}

}  // namespace glimmets
