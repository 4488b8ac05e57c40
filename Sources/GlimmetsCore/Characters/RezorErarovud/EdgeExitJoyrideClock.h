#pragma once

#include "Characters/RezorErarovud/VuziSoapboxJoyrideEdgeExit.h"

#include <optional>

namespace glimmets {

// The pauses of an edge-exit joyride, in seconds.
struct EdgeExitJoyrideTiming {
    double passengerDepartTimeout = 0;
    double entrancePause = 0;
    double settlePause = 0;
    double rideWatchdog = 0;
};

// The phase clock shared by the penguins' edge-exit joyrides: which act runs, how long it has run, and
// the watchdog that ends a stuck ride. Time comes in as uptime stamps of world passes. The watchdog
// counts from the start and is extended by the crossing's own length once the vehicle sets off, so a
// wide screen does not cut a good crossing short while a stalled one still ends. Pure.
class EdgeExitJoyrideClock {
public:
    using Phase = VuziSoapboxJoyrideEdgeExit::Phase;

    // The first pass of a ride counts as one frame; a long gap between passes as at most this.
    static constexpr double firstPassDelta = 1.0 / 60;
    static constexpr double maximumPassDelta = 0.1;

    explicit EdgeExitJoyrideClock(EdgeExitJoyrideTiming timing) : timing_(timing) {}

    Phase phase() const { return phase_; }
    bool isRunning() const { return phase_ != Phase::inactive; }
    double pauseElapsed() const { return pauseElapsed_; }
    double departElapsed() const { return departElapsed_; }
    std::optional<double> startedUptime() const { return startedUptime_; }
    double watchdog() const { return timing_.rideWatchdog + watchdogExtension_; }

    // The passenger sets off.
    void begin(double now);
    // Back to inactive with every counter cleared.
    void reset();

    // The time step of a world pass at `now`: none while no ride runs (and the previous pass is
    // forgotten); 1/60 s on a ride's first pass, else the time since the previous pass, at most 0.1 s.
    std::optional<double> passDelta(double now);
    // The ride has run longer than the watchdog allows.
    bool isOverdue(double now) const;

    // Departure: true once the passenger has had its full time to leave.
    bool advanceDeparture(double dt);
    bool departureTimedOut() const { return departElapsed_ >= timing_.passengerDepartTimeout; }
    void enterAwaitingEntrance();
    // True once the entrance pause has run out.
    bool advanceEntrancePause(double dt);
    // The vehicle sets off on a crossing of that length (seconds); the watchdog grows by it.
    void enterCrossing(double crossingDuration);
    void enterSettling();
    // True once the settle pause has run out.
    bool advanceSettling(double dt);

private:
    EdgeExitJoyrideTiming timing_;
    Phase phase_ = Phase::inactive;
    double pauseElapsed_ = 0;
    double departElapsed_ = 0;
    double watchdogExtension_ = 0;
    std::optional<double> lastPassUptime_;
    std::optional<double> startedUptime_;
};

}  // namespace glimmets
