/*
 * Start checks that raw key edges can be heard, subscribes a listener whose callbacks are brought
 * to the main thread, and tags them with a run number. Stop bumps that number, so callbacks from
 * an earlier run are dropped. Each accepted edge feeds the aggregate engine, and its sample,
 * marked available, goes to the stored handler.
 */
#include "Runtime/Input/KeyboardObservation/NSEventGlobalKeyboardObserver.h"

#include <utility>

namespace glimmets {

using Outcome = KeyboardObservationStartOutcome;
using Edge = KeyboardObservationAggregateEngine::Edge;

NSEventGlobalKeyboardObserver::NSEventGlobalKeyboardObserver()
    : NSEventGlobalKeyboardObserver(KeyboardObserverEnvironment::live()) {}

NSEventGlobalKeyboardObserver::NSEventGlobalKeyboardObserver(KeyboardObserverEnvironment environment)
    : environment_(environment.completed()) {}

NSEventGlobalKeyboardObserver::~NSEventGlobalKeyboardObserver() { monitor_.reset(); }

KeyboardObservationStartOutcome NSEventGlobalKeyboardObserver::start(KeyboardObservationSampleHandler delivering) {
    if (isRunning_) return Outcome::alreadyObserving;
    KeyboardActivitySource& source = *environment_.source;
    if (!source.rawKeyEventsAvailable()) {
        // The flag lives in the shared record, so once any observer with that record has tried,
        // later ones return permissionUnavailable without trying again.
        bool& requested = environment_.accessRequests->hasAttemptedAccessibilityRequest;
        if (!allowAccessibilityRequest || requested) return Outcome::permissionUnavailable;
        requested = true;
        // Asking shows nothing on this desktop; the answer is the same question again.
        if (!source.rawKeyEventsAvailable()) return Outcome::permissionUnavailable;
    }
    if (!source.rawKeyEventsAvailable()) return Outcome::permissionUnavailable;

    // The next run number is only committed once a listener exists, so a failed start leaves run_
    // and the previous state untouched.
    const std::uint64_t run = run_ + 1;
    auto monitor = source.listen(
        [this, run](const KeyboardRawKeyEdge& edge) {
            if (KeyboardObserverMainThread::isCurrent()) {
                handleEvent(run, edge);
            } else {
                // The posted work holds its own copy of the edge, so it does not depend on the
                // callback's reference after the callback returns.
                mainThread_.post([this, run, edge] { handleEvent(run, edge); });
            }
        },
        nullptr);
    if (!monitor) return Outcome::permissionUnavailable;

    run_ = run;
    handler_ = std::make_shared<const KeyboardObservationSampleHandler>(std::move(delivering));
    engine_.reset();
    monitor_ = std::move(monitor);
    isRunning_ = true;
    return Outcome::started;
}

void NSEventGlobalKeyboardObserver::stop() {
    // Returns early only when there is nothing to tear down, so a repeated stop does nothing.
    if (!isRunning_ && !monitor_ && !handler_) return;
    isRunning_ = false;
    ++run_;
    handler_.reset();
    engine_.reset();
    monitor_.reset();
}

void NSEventGlobalKeyboardObserver::handleEvent(std::uint64_t run, const KeyboardRawKeyEdge& edge) {
    // Drops edges from before a stop: callbacks tagged with run 3 are ignored once stop has moved
    // run_ to 4.
    if (!isRunning_ || run != run_) return;
    const double now = environment_.uptime();
    engine_.apply(edge.kind == KeyboardRawKeyEdge::Kind::release ? Edge::release(true, now) : Edge::press(true, now));
    KeyboardObservationSample sample = engine_.sample;
    sample.capability = KeyboardObservationCapability::available;
    // Held for the call: the handler may stop or destroy the observer.
    if (const auto handler = handler_) (*handler)(sample);
}

}  // namespace glimmets
