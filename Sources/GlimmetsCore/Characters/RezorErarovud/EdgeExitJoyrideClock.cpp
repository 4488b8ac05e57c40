/*
 * Runs the phase machine of one joyride and its counters. `begin` clears everything and starts the
 * departure. Each `enter…` call sets the phase and zeroes the pause counter, and each `advance…`
 * call adds a step and reports whether its pause has run out. `passDelta` turns uptime stamps into
 * bounded steps. `isOverdue` compares the time since `begin` with the base watchdog plus any
 * crossing extension.
 */
#include "EdgeExitJoyrideClock.h"

#include <algorithm>
#include <cmath>

namespace glimmets {

void EdgeExitJoyrideClock::begin(double now) {
    // Resetting first keeps the counters and the watchdog extension of an earlier ride from
    // carrying into this one.
    reset();
    phase_ = Phase::passengerDeparting;
    startedUptime_ = now;
}

void EdgeExitJoyrideClock::reset() {
    phase_ = Phase::inactive;
    pauseElapsed_ = 0;
    departElapsed_ = 0;
    watchdogExtension_ = 0;
    lastPassUptime_.reset();
    startedUptime_.reset();
}

std::optional<double> EdgeExitJoyrideClock::passDelta(double now) {
    if (!isRunning()) {
        lastPassUptime_.reset();
        return std::nullopt;
    }
    // With no previous stamp, which is the first pass after `begin` or after idle passes, one
    // frame's worth is used.
    double dt = lastPassUptime_ ? now - *lastPassUptime_ : firstPassDelta;
    lastPassUptime_ = now;
    // A clock that went backwards or gave nonsense counts as no time.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    // A 0.5 s gap between passes yields a step of 0.1.
    return std::min(dt, maximumPassDelta);
}

bool EdgeExitJoyrideClock::isOverdue(double now) const {
    // Before `begin` there is no start stamp, so the ride is never overdue.
    return startedUptime_ && now - *startedUptime_ >= watchdog();
}

bool EdgeExitJoyrideClock::advanceDeparture(double dt) {
    departElapsed_ += dt;
    return departureTimedOut();
}

void EdgeExitJoyrideClock::enterAwaitingEntrance() {
    phase_ = Phase::awaitingEntrance;
    pauseElapsed_ = 0;
}

bool EdgeExitJoyrideClock::advanceEntrancePause(double dt) {
    pauseElapsed_ += dt;
    return pauseElapsed_ >= timing_.entrancePause;
}

void EdgeExitJoyrideClock::enterCrossing(double crossingDuration) {
    phase_ = Phase::crossing;
    pauseElapsed_ = 0;
    // A non-finite or non-positive duration leaves the extension unchanged. It is still 0 after
    // `begin`'s reset.
    if (std::isfinite(crossingDuration) && crossingDuration > 0) watchdogExtension_ = crossingDuration;
}

void EdgeExitJoyrideClock::enterSettling() {
    phase_ = Phase::settling;
    pauseElapsed_ = 0;
}

bool EdgeExitJoyrideClock::advanceSettling(double dt) {
    pauseElapsed_ += dt;
    return pauseElapsed_ >= timing_.settlePause;
}

}  // namespace glimmets
